/*
 * Tests Ortoca, the sunrise and sunset table read from the ortoocaso table of the separate dbOrto
 * database, and showSunTable, which opens that table over the races form and reports which sun box
 * gets the focus back. Days are stored as text, padded or not, yet shown in numeric order; a
 * missing or empty table leaves the grid empty. The SunTable fixture shows a form named Concurso1
 * first, so the table always has a window to open over.
 */
#include "releasepoints/Ortoca.h"

#include "common/suntable.h"
#include "points_fixture.h"
#include "register/window_helpers.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace registertest;

namespace {

class SunTable : public pointstest::PointsTest {
protected:
    Ortoca* open()
    {
        w = new Ortoca(races);
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    void SetUp() override
    {
        PointsTest::SetUp();
        // A stand-in for the races window, over which the table opens.
        races = new ui::Form(QStringLiteral("Concurso1"));
        races->show();
        EXPECT_TRUE(ui::testing::waitActive(races));
    }
    QPointer<ui::Form> races;
    QPointer<Ortoca> w;
};

TEST_F(SunTable, DaysInNumericOrderWithNullTimesAsBlanks)
{
    db::Database& orto = *common::vars().dbOrto;
    orto.exec("delete from ortoocaso");
    // The day " 1 " has blanks around it and still sorts as 1; "10" must come after "2", so the
    // order is numeric, not textual.
    for (const char* day : {"10", "2", " 1 ", "31"})
        orto.exec("insert into ortoocaso (diames, ort01, oca01, ort07, oca07, provincia) values (?, ?, ?, ?, ?, ?)",
                  {QString::fromUtf8(day), QStringLiteral("08:3%1").arg(day[0]), db::Value(), "06:40", "21:50",
                   "Madrid"});
    orto.exec("update ortoocaso set ort01 = null, oca01 = '17:40' where diames = '31'");
    open();
    EXPECT_EQ(w->windowTitle(), "Orto / Ocaso ");
    EXPECT_EQ(w->Label1->text(), "Madrid");
    EXPECT_EQ(column(w->ListView1), QStringList({"1", "2", "10", "31"}));
    // A cell is sunrise, four blanks, then sunset, and a Null time gives nothing: day " 1 " gets
    // sunrise "08:3 " (the day's first character is a blank) and no sunset.
    EXPECT_EQ(column(w->ListView1, 1), QStringList({"08:3     ", "08:32    ", "08:31    ", "    17:40"}));
    EXPECT_EQ(column(w->ListView1, 7).first(), "06:40    21:50");
    // No times are stored for that column, which leaves just the four blanks.
    EXPECT_EQ(column(w->ListView1, 2).first(), "    ");

    // Salir gives the focus back to the sunrise box only on its exact name; the close box to
    // neither.
    const struct {
        const char* wcontrol;
        bool salir;
        common::SunBox back;
    } cases[] = {
        {"Amanecer", true, common::SunBox::Sunrise},
        {"amanecer", true, common::SunBox::Sunset},
        {"Atardecer", true, common::SunBox::Sunset},
        {"Amanecer", false, common::SunBox::None},
    };
    // Closed first, so that showSunTable opens a table of its own.
    w->unload();
    for (const auto& c : cases) {
        // Only the exact name "Amanecer" sends the focus back to the sunrise box; "amanecer" and
        // "Atardecer" both return Sunset.
        common::vars().wcontrol = QString::fromUtf8(c.wcontrol);
        whenUp("Ortoca", [&](QWidget* table) {
            if (c.salir)
                click(static_cast<Ortoca*>(table)->Command1);
            else
                table->close();
        });
        EXPECT_EQ(common::showSunTable(races), c.back) << c.wcontrol;
        // The table is gone once showSunTable returns, whichever way it was closed.
        EXPECT_EQ(ui::findForm("Ortoca"), nullptr);
    }
}

TEST_F(SunTable, MissingTableIsSaid)
{
    common::vars().dbOrto.reset();
    open();
    EXPECT_EQ(w->Label1->text(), "No se encuentra la tabla de Orto / Ocaso (Datos/ortoocaso.mdb)");
    EXPECT_EQ(w->ListView1->count(), 0);
    // An empty table shows an empty grid and no title.
    w->unload();
    // Opening the folder again brings back the orto database that the first half removed.
    folder.open();
    common::vars().dbOrto->exec("delete from ortoocaso");
    open();
    // An empty table gives no province for the label.
    EXPECT_EQ(w->Label1->text(), "");
    EXPECT_EQ(w->ListView1->count(), 0);
}

}  // namespace
