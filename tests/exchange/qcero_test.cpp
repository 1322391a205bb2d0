/*
 * Tests the Qcero window. It asks whether to strip the leading zeros from rings; its first button
 * cleans the pigeon table and then the pairs table, showing progress in place of the notice, and
 * its second button closes the window. The fixture's rows include a collision: 07-0456 would clean
 * to 07-456, which already exists, so that ring must stay and be reported in a message box.
 */
#include "exchange/Qcero.h"
#include "exchange_support.h"
#include "support/rows.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>

using namespace exchangetest;

namespace {

class QceroTest : public ExchangeWindowTest {
protected:
    void SetUp() override
    {
        database = folder.open();
        // 05-00123 is also named as a father and in Parejas, so the cleaned value must follow into
        // both places.
        insertRow(*database, "Palomas", {{"panilla", "05-00123"}});
        insertRow(*database, "Palomas", {{"panilla", "06-1"}, {"ppadre", "05-00123"}});
        insertRow(*database, "Palomas", {{"panilla", "07-0456"}});
        insertRow(*database, "Palomas", {{"panilla", "07-456"}});
        insertRow(*database, "Parejas", {{"anillap", "05-00123"}, {"anillam", "07-0456"}});
        window = show<Qcero>("Qcero");
        ASSERT_NE(window, nullptr);
    }
    template <class T>
    T* get(const char* name) { return control<T>(window, name); }
    // The state the window opens in and returns to: the question and both buttons.
    void expectAsking()
    {
        EXPECT_TRUE(get<QGroupBox>("Frame1")->isVisible());
        EXPECT_FALSE(get<QLabel>("Label2")->isVisible());
        EXPECT_FALSE(get<QProgressBar>("ProgressBar1")->isVisible());
        EXPECT_TRUE(get<QPushButton>("Command1")->isEnabled());
        EXPECT_TRUE(get<QPushButton>("Command2")->isEnabled());
    }

    std::shared_ptr<db::Database> database;
    QPointer<Qcero> window;
};

TEST_F(QceroTest, SiCleansEveryTableAndAsksAgain)
{
    expectAsking();
    EXPECT_EQ(get<QLabel>("Label1")->text(),
              "Esta Aplicacón quita los ceros que estan delante de las Anillas , ¿ Deseas Comenzar ?");
    // What the window shows while each table is worked; it keeps its size, the progress taking
    // the notice's place.
    QStringList seen;
    const QSize asking = window->size();
    // Every message box is answered Ok, so the click returns without waiting on a dialog.
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Ok; });
    QObject::connect(get<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, window, [&](int value) {
        // A value of 1 happens once per table, so exactly one entry is recorded for each table,
        // along with whether Command1 was disabled.
        if (value == 1)
            seen << get<QLabel>("Label2")->text() + (get<QPushButton>("Command1")->isEnabled() ? " on" : " off");
        // Checked on every progress step: the progress bar takes the notice's place without
        // resizing the window.
        EXPECT_EQ(window->size(), asking);
    });
    click(get<QPushButton>("Command1"));

    EXPECT_EQ(seen, (QStringList{"Analizando Anillas de las Palomas off", "Analizando Anillas delas Parejas off"}));
    expectAsking();
    // After the run, focus moves to Command2.
    EXPECT_EQ(focused(window), "Command2");
    QStringList rows;
    for (const auto& row : database->rows("select panilla, ifnull(ppadre, '') from Palomas order by rowid"))
        rows << row[0].toText() + u'/' + row[1].toText();
    // 06-1 has no leading zero and stays, its father follows to 05-123, and 07-0456 keeps its
    // zeros.
    EXPECT_EQ(rows, (QStringList{"05-123/", "06-1/05-123", "07-0456/", "07-456/"}));
    EXPECT_EQ(database->rows("select anillap, anillam from Parejas")[0][0].toText(), "05-123");
    EXPECT_EQ(database->rows("select anillap, anillam from Parejas")[0][1].toText(), "07-0456");
    // The ring left as it was is told at the end.
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts()[0],
              "Estas anillas no se han cambiado porque otra paloma ya tiene la anilla sin ceros:\n07-0456");

    click(get<QPushButton>("Command2"));
    // Command2 unloads the window, so it can no longer be found.
    EXPECT_EQ(ui::findForm("Qcero"), nullptr);
}

TEST_F(QceroTest, EscapeDoesNotClose)
{
    press(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

// A race line kept so that its race does not hold the ring twice is told with its race, after
// the pigeons kept, in the same message.
TEST_F(QceroTest, ARingKeptForItsRaceIsToldWithTheRace)
{
    // Race 3 would end up holding 08-10 twice, so 08-010 keeps its zeros.
    insertRow(*database, "coldeta", {{"codigo", "3"}, {"anilla", "08-010"}});
    insertRow(*database, "coldeta", {{"codigo", "3"}, {"anilla", "08-10"}});
    ui::testing::onMsgBox([](const ui::MsgBoxCall&) { return ui::MsgResult::Ok; });
    click(get<QPushButton>("Command1"));
    EXPECT_EQ(boxTexts(), QStringList{"Estas anillas no se han cambiado porque otra paloma ya tiene la anilla sin "
                                      "ceros:\n07-0456\n\nEstas anillas no se han cambiado porque su concurso ya "
                                      "tiene la anilla sin ceros y tendría la paloma dos veces:\n08-010 (concurso 3)"});
    // Both race lines are unchanged after the run.
    EXPECT_EQ(database->scalar("select group_concat(anilla, ' ') from coldeta").toText(), "08-010 08-10");
}

}  // namespace
