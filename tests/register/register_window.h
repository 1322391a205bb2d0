#pragma once
// The register window opened over a fresh register, and what its toolbar and legend offer.

#include "register/Palomas1.h"
#include "register_fixture.h"
#include "support/windows.h"

#include <QGroupBox>
#include <QLabel>

namespace registertest {

using namespace testsupport;

inline const QStringList kAllButtons = {"p1", "p2", "p3", "p4", "p5", "p7", "p8", "p9", "p10", "p11", "p12"};

class RegisterWindowTest : public RegisterTest {
protected:
    Palomas1* openRegister()
    {
        Palomas1* w = Palomas1::open(nullptr, false);
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    static QStringList enabledLegend(Palomas1* w)
    {
        QStringList out;
        for (QLabel* l : w->Frame1->findChildren<QLabel*>())
            if (l->isEnabled())
                out << l->text();
        return out;
    }
};

}  // namespace registertest
