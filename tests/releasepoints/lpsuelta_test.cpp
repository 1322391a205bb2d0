/*
 * Tests the Lpsuelta window, which lists release points nearest first (Option2, chosen on opening)
 * or by name (Option1), prints the list with Command2 and closes with Command3. The PointListing
 * fixture shows the window and runs posted events before any checks. When no point has a distance,
 * a warning box appears each time the distance order is chosen, and printing stays disabled.
 */
#include "releasepoints/Lpsuelta.h"

#include "platform/print/printer.h"
#include "points_fixture.h"
#include "register/window_helpers.h"
#include "platform/ui/openers.h"
#include "support/golden.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace registertest;

namespace {

class PointListing : public pointstest::PointsTest {
protected:
    Lpsuelta* open()
    {
        // Held in a QPointer, which becomes null if the window deletes itself; the close checks
        // rely on that.
        w = new Lpsuelta;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        // Runs whatever the window queued while showing, so its list is filled before the test
        // reads it.
        runPosted();
        return w;
    }
    QPointer<Lpsuelta> w;
};

TEST_F(PointListing, ByDistanceThenByNameAndPrinted)
{
    add({"Zafra", "badajoz ", 700000.0, 4250000.0, "29", {}, 12500.0, "Entrenamiento"});
    add({"Ávila", "Ávila", 350000.0, 4500000.0, "30", {}, 12499.0, "Entrenamiento"});
    // Distance 0: absent from the distance order, present in the name order.
    add({"Sin Medir", {}, 0.0, 0.0, "30"});
    db->exec("update config set salto = '10'");
    open();
    EXPECT_EQ(w->windowTitle(), "Listado de Puntos de Sueltas");
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(column(w->ListView1), QStringList({"ÁVILA", "ZAFRA"}));
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"ÁVILA", "BADAJOZ"}));
    // 12499 m shows 12 km and 12500 m shows 13.
    EXPECT_EQ(column(w->ListView1, 2), QStringList({"12", "13"}));
    EXPECT_TRUE(w->Command2->isEnabled());

    click(w->Option1);
    EXPECT_EQ(column(w->ListView1), QStringList({"ÁVILA", "SIN MEDIR", "ZAFRA"}));
    click(w->Command2);
    EXPECT_EQ(w->ListView1->selectedIndex(), 1);
    EXPECT_EQ(focused(w), "ListView1");
    testsupport::expectGolden(print::recording()->lines(), "releasepoints_listing_window.txt");

    // Enter moves on; Escape does not close.
    press(w, Qt::Key_Escape);
    // isUnloaded covers a window that was unloaded but not yet deleted.
    EXPECT_FALSE(w.isNull() || w->isUnloaded());
    click(w->Command3);
    EXPECT_TRUE(w.isNull() || w->isUnloaded());
}

TEST_F(PointListing, NoDistanceOpensEmptyAndPrintStaysOff)
{
    add({"Sin Medir", {}, 0.0, 0.0, "30"});
    // A modal openWindow does not return until the window closes, so the checks run from inside,
    // once it is up.
    whenUp("Lpsuelta", [](QWidget* window) {
        auto* l = static_cast<Lpsuelta*>(window);
        EXPECT_EQ(lastBox().text, "No Hay Puntos de Suelta");
        EXPECT_EQ(lastBox().title, "Aviso");
        EXPECT_EQ(l->ListView1->count(), 0);
        EXPECT_FALSE(l->Command2->isEnabled());
        click(l->Option1);
        EXPECT_EQ(column(l->ListView1), QStringList({"SIN MEDIR"}));
        EXPECT_FALSE(l->Command2->isEnabled());
        // Back to the distance order: the message, and the list as it was.
        click(l->Option2);
        // Two boxes: one on opening and one on choosing the distance order again.
        EXPECT_EQ(ui::testing::record().msgBoxes.size(), 2);
        EXPECT_EQ(column(l->ListView1), QStringList({"SIN MEDIR"}));
        // Unloading ends the modal run, so openWindow can return.
        l->unload();
    });
    EXPECT_TRUE(ui::openWindow("Lpsuelta", ui::ShowMode::Modal));
}

}  // namespace
