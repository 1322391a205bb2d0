/*
 * Tests the Listado window, which shows four tab pages, each holding a list of listings. The
 * fixture stubs every window a listing can open and shows Listado. Each test then selects rows the
 * way a user does and checks the results: the labels, the caption, the main window's status text,
 * the focus, and which window was asked to open with which markers. Closing the window must hand
 * the main window back its resting state, and with no database the window refuses to open at all.
 */
#include "exchange/Listado.h"
#include "exchange_support.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace exchangetest;

namespace {

class ListadoTest : public ExchangeWindowTest {
protected:
    void SetUp() override
    {
        folder.open();
        // Each listing window is stubbed, so an open shows up as an entry in opened rather than as
        // a real window.
        stubWindows({"Lmachoh", "Lmmacho", "listpalo", "LMejorP", "Pedigri", "Lisconc", "Lpsuelta"});
        window = show<Listado>("Listado");
        ASSERT_NE(window, nullptr);
    }
    // Lists are numbered from 1, like their pages, while tab indexes start at 0; List1 sits on
    // page index 0.
    QListWidget* list(int n) { return control<QListWidget>(window, QStringLiteral("List%1").arg(n)); }
    QTabWidget* tabs() { return control<QTabWidget>(window, "TabStrip1"); }
    QString label(const char* name) { return control<QLabel>(window, name)->text(); }
    // The page of the list shown, the list focused and the row chosen as the user does.
    void select(int n, int row)
    {
        tabs()->setCurrentIndex(n - 1);
        focus(list(n));
        list(n)->setCurrentRow(row);
        // Selection handlers may be posted, so they must run before the caller checks labels or
        // opens.
        runPosted();
    }

    QPointer<Listado> window;
};

TEST_F(ListadoTest, OpensOnThePairsPageWithNoSelection)
{
    EXPECT_EQ(window->windowTitle(), "Listados Generales");
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(main.texto->text(), "Listados");
    EXPECT_EQ(label("Label1"), "Macho con Hembras");
    // Only lists 2 to 4 are checked; list 1 sits on the page shown at open.
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(list(n)->currentRow(), -1) << n;
}

TEST_F(ListadoTest, DoubleClickAndEnterOpenEachListingWithItsMarkers)
{
    struct Case {
        int list;
        int row;
        const char* opens;  // "" for an entry without a listing
    };
    // Every row of every list appears here, so a row that opens nothing is proven silent, not
    // skipped.
    const Case cases[] = {
        {1, 0, "Lmachoh|Macho con Hembras|Macho"}, {1, 1, "Lmachoh|Hembra con Machos|Hembra"},
        {1, 2, "Lmmacho|Mejor Macho|"},           {1, 3, "Lmmacho|Mejor Hembra|"},
        {1, 4, ""},                               {1, 5, ""},
        {2, 0, "listpalo||"},                     {2, 1, "LMejorP||"},
        {2, 2, "Pedigri||"},                      {2, 3, ""},
        {3, 0, "Lisconc||"},                      {3, 1, ""},
        {4, 0, "Lpsuelta||"},
    };
    // Each case runs once by double click and once by Enter, with the same expected result.
    for (const bool enter : {false, true})
        for (const Case& c : cases) {
            // Both markers and the record are cleared before each case, so no value is left over
            // from an earlier case.
            common::vars().wform.clear();
            common::vars().wsexob.clear();
            opened.clear();
            select(c.list, c.row);
            QListWidget* l = list(c.list);
            if (enter) {
                // Enter reaches the list's handler only if that list holds focus, so a wrong focus
                // would fail here rather than as a missing open.
                ASSERT_EQ(focused(window), l->objectName());
                press(window, Qt::Key_Return);
            } else {
                // The signal is emitted directly instead of simulating a mouse; runPosted lets any
                // posted open happen.
                emit l->itemDoubleClicked(l->currentItem());
                runPosted();
            }
            // An empty opens string expects no entry at all, for example list 1 row 4.
            const QStringList expected = *c.opens ? QStringList{QString::fromUtf8(c.opens)} : QStringList{};
            EXPECT_EQ(opened, expected) << c.list << " " << c.row << (enter ? " Enter" : " double click");
        }
}

TEST_F(ListadoTest, LabelsFollowTheSelection)
{
    // Selecting row 0 gives "Machos con Hembras", while the label shown at open reads "Macho con
    // Hembras".
    const QStringList pairs = {"Machos con Hembras", "Hembras con Machos", "Mejor Macho", "Mejor Hembra",
                               "Mejor Pareja", "Listado General de Pareja"};
    for (int row = 0; row < pairs.size(); ++row) {
        select(1, row);
        EXPECT_EQ(label("Label1"), pairs[row]);
    }
    select(2, 3);
    EXPECT_EQ(label("Label2"), "Estadistica Vuelos");
    select(3, 1);
    EXPECT_EQ(label("Label6"), "Listado de un Concurso");
    select(4, 0);
    EXPECT_EQ(label("Label3"), "Puntos de Sueltas");
    // A double click on an entry without a listing changes no marker.
    common::vars().wform = "x";
    select(2, 3);
    emit list(2)->itemDoubleClicked(list(2)->currentItem());
    EXPECT_EQ(common::vars().wform, "x");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ListadoTest, PageChangeSetsCaptionStatusAndFocus)
{
    const char* captions[] = {"Machos con Hembras", "Listados de Palomas", "Listados de Concursos",
                              "Listados de Puntos de Sueltas"};
    const char* texts[] = {"Listados de Parejas , haga clik en la opción que desees",
                           "Listado de Palomas , haga clik en la opción que desees",
                           "Listados de Concursos , haga clik en la opción que desees",
                           "Listados de Puntos de Sueltas , haga clik en la opción que desees"};
    // Page 0 comes last because the window opens on it; setting it first would change nothing and
    // fire no handler.
    for (const int page : {1, 2, 3, 0}) {
        tabs()->setCurrentIndex(page);
        runPosted();
        EXPECT_EQ(window->windowTitle(), captions[page]);
        EXPECT_EQ(main.texto->text(), QString::fromUtf8(texts[page]));
        EXPECT_EQ(focused(window), QStringLiteral("List%1").arg(page + 1));
        // Every page change selects the first entry of its list and focuses that list.
        EXPECT_EQ(list(page + 1)->currentRow(), 0);
    }
}

TEST_F(ListadoTest, FocusBackFromAListingSelectsTheFirstEntry)
{
    // The ranking opens a window of its own; when it closes the list has its first entry again.
    ui::registerWindowOpener(QStringLiteral("Lmmacho"), [](ui::ShowMode, QWidget* owner) {
        auto* other = new ui::Form(QStringLiteral("Lmmacho"), owner);
        whenUp(QStringLiteral("Lmmacho"), [](QWidget* w) { static_cast<ui::Form*>(w)->unload(); });
        ui::showModal(other);
    });
    select(1, 2);
    press(window, Qt::Key_Return);
    runPosted();
    // Focus and selection are restored only when Listado is active again, so the test waits for
    // that before checking.
    ASSERT_TRUE(ui::testing::waitActive(window));
    EXPECT_EQ(focused(window), "List1");
    EXPECT_EQ(list(1)->currentRow(), 0);
    EXPECT_EQ(label("Label1"), "Machos con Hembras");
}

TEST_F(ListadoTest, EscapeDoesNothingAndEveryCloseTellsTheMainWindow)
{
    select(1, 0);
    press(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // Closing through close() takes the close-box path, unlike Escape above, which leaves the
    // window open.
    window->close();  // the close box
    runPosted();
    // After any close the main window shows its title text again and its exit menu entry is
    // enabled.
    EXPECT_EQ(main.texto->text(), "FEDERACION COLOMBOFILA ORTEVANA");
    EXPECT_TRUE(main.m1salir->isEnabled());
}

TEST(ListadoWithoutDatabase, RefusesToOpen)
{
    // A folder opened with None has no database, which must make the load fail with the message
    // below.
    ProgramFolder folder(ProgramFolder::None);
    QPointer<Listado> window = ui::load<Listado>();
    runPosted();
    // The window either never came into being or is already unloaded; both count as refusing.
    EXPECT_TRUE(!window || window->isUnloaded());
    EXPECT_EQ(boxTexts(), QStringList{"La Base de Datos Palomar se ha Borrado,retaurala "});
}

}  // namespace
