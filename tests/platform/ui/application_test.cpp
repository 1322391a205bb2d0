#include "platform/ui/application.h"
#include "platform/ui/testing.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Application, AFailingHandlerIsToldAndGoesNoFurther)
{
    bool after = false;
    EXPECT_FALSE(ui::runReported([&] {
        throw std::runtime_error("disco lleno");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const auto& box = ui::testing::record().msgBoxes.front();
    EXPECT_EQ(box.text, QStringLiteral("No se ha podido completar la operación: disco lleno"));
    EXPECT_EQ(box.title, QStringLiteral("Aviso"));

    EXPECT_TRUE(ui::runReported([] {}));
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 1);
}

}  // namespace

namespace {

// An object whose events fail, as an unguarded handler would.
class Failing : public QObject {
    bool event(QEvent*) override { throw std::runtime_error("evento"); }
};

TEST(Application, AFailureThatEscapesAnEventIsToldAndTheProgramGoesOn)
{
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes.front().text, QStringLiteral("No se ha podido completar la operación: evento"));
}

}  // namespace
