/*
 * Drives the Pedigri window end to end over the fixture's loft. Each test fills the database,
 * opens the window, types rings into Text2 and leaves the box with Tab. It then checks the labels,
 * the fourteen ancestor boxes, the message boxes, the printed lines and the written spreadsheets.
 * The PedigriWindow helpers share the one window pointer w that open() sets, so open() must come
 * before lookUp() or boxes(). Tests that loop open a fresh window on each pass and unload or
 * delete it at the end of the pass. Modal previews are answered by a QTimer that polls
 * activeModalWidget while the click that raised them runs.
 */
#include "pedigree/Pedigri.h"
#include "pedigree_fixture.h"

#include "common/variables.h"
#include "platform/print/printer.h"
#include "platform/sheet/workbook.h"
#include "platform/sys/sys.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "platform/sheet/sheet_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

using namespace pedigreetest;
using namespace testsupport;

namespace {

class PedigriWindow : public PedigreeTest {
protected:
    // Waits until the window is active so that the focus checks hold. It then runs posted events
    // so that any work the window queued on opening has run before the test looks at it.
    Pedigri* open()
    {
        w = new Pedigri;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        return w;
    }
    // Typing alone starts no search: leaving the box with Tab does. The third way in
    // ARefusedRingNeverKeepsTheUserIn types without leaving the box and relies on this.
    void lookUp(const QString& typed)
    {
        typeInto(w->Text2, typed);
        tab();
    }
    // Index 0 of Text1 is skipped, so the list follows the same 1 to 14 numbering as
    // pedigree::Tree::boxes in tree_test.
    QStringList boxes() const
    {
        QStringList out;
        for (int i = 1; i <= 14; ++i)
            out << w->Text1[size_t(i)]->text();
        return out;
    }
    // Distances are in metres: 150000 and 250500 show as 150 and 250,5 km, which sum to 400,5.
    // Pigeon 05-123 placed third in 0501 and first in 0502.
    void flights()
    {
        point(QStringLiteral("Toledo"), 150000);
        point(QStringLiteral("Cordoba"), 250500);
        race(QStringLiteral("0501"), QStringLiteral("Toledo"), QDate(2005, 4, 3));
        race(QStringLiteral("0502"), QStringLiteral("Cordoba"), QDate(2005, 4, 17));
        result(QStringLiteral("0501"), QStringLiteral("05-123"), 3);
        // Only race 0501 gets a velocity. result() takes none, so it is set here by SQL, and only
        // 0501's printed row carries one.
        db->exec("update coldeta set velocidad = 1163.9745 where codigo = '0501'");
        result(QStringLiteral("0502"), QStringLiteral("05-123"), 1);
    }
    Pedigri* w = nullptr;
};

TEST_F(PedigriWindow, ShowsTheTreeOfTheRingTypedAndNothingElseOnAnUnknownOne)
{
    family();
    pigeon({{"panilla", "06-9"}, {"pais", "ESP"}, {"pmadre", "04-888"}});
    open();
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Historial->isVisible());

    // A ring typed without a dash is rewritten as year-dash-number and shown after the pigeon's
    // stored country.
    lookUp(QStringLiteral("05123"));
    EXPECT_EQ(w->Text2->text(), "ESP 05-123");
    EXPECT_EQ(QStringList({w->Label1->text(), w->Label2->text(), w->Label3->text()}),
              QStringList({"Macho", "Janssen", "Azul"}));
    // Parents are joined to their country by a dash, so the father with an empty paisp shows
    // "-04-777". Further ancestors are joined by a space. An ancestor of an unregistered pigeon,
    // such as either parent of 03-2, shows a single space.
    EXPECT_EQ(boxes(), QStringList({"-04-777", "BE-04-888", "ESP 03-1", "FRA 03-3", "DE 03-4", "ESP 02-1", " ", " ",
                                    " ", "FRA 02-5", "FRA 02-6", " ", " ", "NL 03-2"}));
    EXPECT_EQ(QStringList({w->Label4->text(), w->Label5->text(), w->Label11->text(), w->Label12->text()}),
              QStringList({"Van Loon", "Rodado", "Delbar", "Gris"}));
    EXPECT_EQ(w->Text4->toPlainText(), "Buen fondista");
    EXPECT_EQ(common::vars().wobserv, "Buen fondista");
    EXPECT_EQ(QApplication::focusWidget(), w->Text4);
    EXPECT_TRUE(w->Historial->isVisible());
    EXPECT_TRUE(w->Command1->isEnabled());

    // A pigeon without a father right after one with: the father's labels are emptied.
    lookUp(QStringLiteral("06-9"));
    // 06-9 has neither a father nor a stored mother's country. Box 1 is therefore a bare "-" and
    // box 2 is "-04-888". Box 3 is empty rather than a space because there is no father whose
    // parents could be looked up.
    EXPECT_EQ(boxes().mid(0, 3), QStringList({"-", "-04-888", ""}));
    EXPECT_EQ(QStringList({w->Label4->text(), w->Label5->text()}), QStringList({"", ""}));

    // An unknown ring: a message, the focus back, the tree left as it was.
    lookUp(QStringLiteral("99-1"));
    // The refusal leaves the tree of 06-9 in place but disables Command1 and hides Historial.
    EXPECT_EQ(boxTexts().last(), "Anilla Inexistente");
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(QApplication::focusWidget(), w->Text2);
    EXPECT_EQ(w->Text1[2]->text(), "-04-888");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Historial->isVisible());

    // Leaving an empty box does nothing.
    const int boxesShown = int(boxTexts().size());
    typeInto(w->Text2, QString());
    tab();
    EXPECT_EQ(int(boxTexts().size()), boxesShown);
    EXPECT_FALSE(w->Command1->isEnabled());
}

// A ring the register lacks never keeps the user in: Salir and Escape leave at once, whether
// the box was left and refused or not left at all, and tell nothing more.
TEST_F(PedigriWindow, ARefusedRingNeverKeepsTheUserIn)
{
    family();
    // When leftFirst is set, the ring box is left with Tab before leaving the window, so the
    // refusal has already been shown. Otherwise the unchecked ring is still sitting in the box.
    struct Way {
        const char* name;
        bool leftFirst;
        std::function<void(Pedigri*)> leave;
    };
    const Way ways[] = {
        {"Salir after the refusal", true, [](Pedigri* p) { click(p->Command3); }},
        {"Escape after the refusal", true, [](Pedigri* p) { press(p, Qt::Key_Escape); }},
        {"Salir from the box", false, [](Pedigri* p) { click(p->Command3); }},
    };
    for (const Way& way : ways) {
        open();
        if (way.leftFirst) {
            lookUp(QStringLiteral("99-1"));
            ASSERT_EQ(boxTexts(), QStringList{"Anilla Inexistente"}) << way.name;
        } else {
            typeInto(w->Text2, QStringLiteral("99-1"));
        }
        // Clears the record so that only messages raised by leaving the window are counted.
        ui::testing::clearRecord();
        // The QPointer turns null if the window deletes itself on leaving. The check accepts
        // either that or a window that is merely unloaded.
        const QPointer<Pedigri> window(w);
        way.leave(w);
        EXPECT_TRUE(!window || window->isUnloaded()) << way.name;
        EXPECT_EQ(boxTexts(), QStringList()) << way.name;
        // Deleting a null pointer does nothing, so this frees the window only when it survived
        // leaving. Each pass then opens its own window.
        delete window.data();
    }
}

// A template whose sheet is there but cannot be read says so; only a sheet it lacks is missing.
TEST_F(PedigriWindow, ATemplateSheetThatCannotBeReadIsToldApartFromAMissingOne)
{
    // The shipped template is read once. copyWith rewrites it part by part into the program
    // folder, and the Excel button then reads that altered copy.
    QFile shipped(QStringLiteral(TEST_SOURCE_DIR "/../data/templates/Pedigri Paloma.xlsx"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray package = shipped.readAll();
    const auto copyWith = [&](const std::function<QByteArray(const QString&, QByteArray)>& change) {
        sheettest::Parts parts;
        for (const QString& name : sheettest::partNames(package))
            parts.push_back({name, change(name, sheettest::readPart(package, name))});
        QFile copy(folder.file(QStringLiteral("Pedigri Paloma.xlsx")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(sheettest::zipParts(parts));
    };
    family();
    open();
    lookUp(QStringLiteral("05-123"));

    // Each worksheet part is replaced by truncated XML, so Hoja1 is still listed in the workbook
    // but cannot be parsed.
    copyWith([](const QString& name, QByteArray data) {
        return name.startsWith(u"xl/worksheets/") ? QByteArray("<worksheet><sheetData><row") : data;
    });
    click(w->Command2);
    EXPECT_TRUE(lastBox().text.startsWith(u"La hoja \"Hoja1\" de la plantilla \"Pedigri Paloma.xlsx\" no se puede leer: "))
        << lastBox().text.toStdString();

    // Renaming Hoja2 in workbook.xml keeps every part readable but leaves no sheet by that name.
    copyWith([](const QString& name, QByteArray data) {
        return name == u"xl/workbook.xml" ? data.replace("name=\"Hoja2\"", "name=\"Otra\"") : data;
    });
    click(w->Command2);
    EXPECT_EQ(lastBox().text, u"La plantilla \"Pedigri Paloma.xlsx\" no tiene la hoja \"Hoja2\".");
    // Neither failure leaves a filled workbook in the documents folder.
    EXPECT_TRUE(QDir(sys::documentsFolder()).entryList({QStringLiteral("Pedigri Paloma *.xlsx")}).isEmpty());
}

TEST_F(PedigriWindow, HistoryIsListedPrintedAndFilledOnlyForThePigeonShown)
{
    family();
    flights();
    insert(QStringLiteral("config"), {{"socio", "Pepe"}});
    QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/../data/templates/Pedigri Paloma.xlsx"),
                folder.file(QStringLiteral("Pedigri Paloma.xlsx")));
    open();
    lookUp(QStringLiteral("05-123"));
    // Historial shows the history frame Frame2 in place of Frame4.
    click(w->Historial);
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(w->Frame2->title(), "Nº de Vuelos : 2");
    // Column 3 holds the distance in km with a decimal comma. The total below is 150 + 250,5 =
    // 400,5.
    EXPECT_EQ(column(w->ListView1, 3), QStringList({"150", "250,5"}));
    EXPECT_EQ(w->Text3->text(), "400,5");
    EXPECT_TRUE(w->Option2->isEnabled());

    click(w->Option2);
    EXPECT_EQ(w->Command1->text(), "Imprimir Historial");
    click(w->Command1);
    const QStringList printed = print::recording()->lines();
    EXPECT_TRUE(printed.contains("         Historial de la Paloma anilla    ESP 05-123"));
    // The printed row holds the code, the date as dd/MM/yy, the point, the km and the velocity
    // 1163.9745 shown to two decimals as 1163,97, followed by the placing.
    EXPECT_TRUE(printed.filter(QStringLiteral("  0501  03/04/05 Toledo                               150  1163,97 3/")).size() == 1)
        << printed.join('\n').toStdString();
    // The total 400,5 km prints as 400. In printedtree_test 301,5 km prints as 302, so a half goes
    // to the even neighbour.
    EXPECT_EQ(printed.last(), " Kms recorido :  400 ");

    // The opener reports failure, so the message must give the path of the written file.
    ui::testing::setOpenDocumentResult(false);  // no spreadsheet program takes it: the user is told where it is
    click(w->Command2);
    // The written name carries a suffix after "Pedigri Paloma ", and exactly one such file must
    // exist.
    const QStringList files = QDir(sys::documentsFolder()).entryList({QStringLiteral("Pedigri Paloma *.xlsx")});
    ASSERT_EQ(files.size(), 1);
    const QString written = sys::documentsFolder() + u'/' + files.first();
    EXPECT_EQ(ui::testing::record().openedDocuments, QStringList({written}));
    EXPECT_EQ(lastBox().text, "La hoja de cálculo se ha grabado en " + written + ", pero no se ha podido abrir.");
    auto book = sheet::Workbook::open(sys::documentsFolder() + u'/' + files.first());
    ASSERT_TRUE(book);
    // Hoja1 row 16 holds the total with its decimal. Hoja2 row 8 holds the second flight, since
    // the first flight fills row 7.
    EXPECT_EQ(book->sheet(QStringLiteral("Hoja1"))->text(16, 2), "Km : 400,5");
    EXPECT_EQ(book->sheet(QStringLiteral("Hoja2"))->text(8, 5), "250,5");

    // Hiding the history empties the total and keeps the rows; printing then prints the
    // history of the pigeon shown, and says so when it has flown in no race.
    click(w->Historial);
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(w->ListView1->count(), 2);
    EXPECT_FALSE(w->Option2->isEnabled());
    print::recording()->clear();
    click(w->Command1);
    EXPECT_TRUE(print::recording()->lines().contains("         Historial de la Paloma anilla    ESP 05-123"));
    // 04-777 has no result in flights(), so printing its history gives a message and no document.
    lookUp(QStringLiteral("04-777"));
    print::recording()->clear();
    click(w->Command1);
    EXPECT_EQ(print::recording()->documents(), 0);
    EXPECT_EQ(lastBox().text, "La Paloma ESP 04-777 no tiene vuelos: no hay Historial Deportivo que imprimir.");
}

// The history shown, another ring is typed and left: the history of the pigeon before goes,
// however the user came back into the ring box, even when its got-focus rule did not run (a
// click into the window while another was active reaches the box as an activation). Shown
// again, printed, it is the new pigeon's.
TEST_F(PedigriWindow, TheHistoryIsThePigeonShownsWhateverReachedTheRingBox)
{
    family();
    flights();
    // Gives 04-777 a single flight, so its history can be told apart from the two flights of
    // 05-123.
    result(QStringLiteral("0502"), QStringLiteral("04-777"), 7);
    // Back into the ring box by a click, the window activated by it when it was not active.
    const auto clickIntoRing = [this] {
        QTest::mouseClick(w->Text2, Qt::LeftButton);
        if (!w->isActiveWindow()) {
            w->activateWindow();
            EXPECT_TRUE(ui::testing::waitActive(w));
        }
        runPosted();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"after the preview left with Escape",
         [&] {
             // The poll closes the modal preview with Escape as soon as it appears.
             QTimer poll;
             QObject::connect(&poll, &QTimer::timeout, [] {
                 if (QWidget* preview = QApplication::activeModalWidget())
                     QTest::keyClick(preview, Qt::Key_Escape);
             });
             poll.start(20);
             // With Option1 chosen, Command1 brings up the modal preview, and the poll above
             // leaves it.
             click(w->Option1);
             click(w->Command1);
             clickIntoRing();
         }},
        {"from another program's window",
         [&] {
             // The other window lives only until the end of this lambda. Clicking into Pedigri
             // after it reaches the ring box through an activation.
             QWidget other;
             other.setGeometry(0, 0, 100, 100);
             other.show();
             other.activateWindow();
             EXPECT_TRUE(ui::testing::waitActive(&other));
             clickIntoRing();
         }},
    };
    for (const auto& [name, backToRing] : ways) {
        open();
        lookUp(QStringLiteral("05-123"));
        click(w->Historial);
        ASSERT_EQ(w->Frame2->title(), "Nº de Vuelos : 2") << name;
        backToRing();
        // Selects the old ring so that the typed one replaces it instead of being appended.
        w->Text2->selectAll();
        QTest::keyClicks(w->Text2, QStringLiteral("04-777"));
        tab();
        ASSERT_EQ(w->Text2->text(), "ESP 04-777") << name;
        // The toggle stays available but unchecked, and the list of the previous pigeon is
        // emptied, not just hidden.
        EXPECT_TRUE(w->Historial->isVisible()) << name;
        EXPECT_FALSE(w->Historial->isChecked()) << name;
        EXPECT_FALSE(w->Frame2->isVisible()) << name;
        EXPECT_TRUE(w->Frame4->isVisible()) << name;
        EXPECT_EQ(w->Text3->text(), "") << name;
        EXPECT_EQ(w->ListView1->count(), 0) << name;
        EXPECT_FALSE(w->Option2->isEnabled()) << name;

        click(w->Historial);
        EXPECT_EQ(w->Frame2->title(), "Nº de Vuelos : 1") << name;
        EXPECT_EQ(column(w->ListView1, 0), QStringList({"0502"})) << name;
        EXPECT_EQ(w->Text3->text(), "250,5") << name;
        click(w->Option2);
        print::recording()->clear();
        click(w->Command1);
        const QStringList printed = print::recording()->lines();
        EXPECT_TRUE(printed.contains("         Historial de la Paloma anilla    ESP 04-777")) << name;
        // Matches every printed row whose race code begins 050. Exactly one is allowed, and it
        // must be 0502.
        const QStringList rows = printed.filter(QRegularExpression(QStringLiteral("^  050\\d ")));
        ASSERT_EQ(rows.size(), 1) << printed.join(u'\n').toStdString();
        EXPECT_TRUE(rows[0].startsWith(u"  0502 ")) << rows[0].toStdString();
        w->unload();
        runPosted();
    }
}

// The history shows the longest values of its columns whole on both screens: a ring of ten
// characters, a race code of five, the widest date, distance, velocity (unrounded, as the clock
// import stores it) and placings. Only the release point's name and the notes may give up room.
TEST_F(PedigriWindow, HistoryShowsItsLongestValuesWhole)
{
    // A ring of ten characters and, below, the widest code, date, distance, velocity and placings.
    pigeon({{"panilla", "26-8888888"}, {"pais", "ESP"}});
    point(QStringLiteral("Valdepeñas de la Sierra"), 39999999);
    insert(QStringLiteral("concurso"), {{"codigo", "26888"}, {"suelta", "Valdepeñas de la Sierra"},
                                        {"fsuelta", QDate(2026, 8, 28)}, {"palomar", 88888}, {"club", 88888},
                                        {"feder", 88888}});
    insert(QStringLiteral("coldeta"), {{"codigo", "26888"}, {"anilla", "26-8888888"}, {"dia", "28"},
                                       {"velocidad", 1888.88888888889}, {"desig1", 88888}, {"desig2", "88888"},
                                       {"desig3", "88888"}, {"nota", "Llegó con el ala tocada"}});
    // Each screen size gets its own window, which is unloaded before the next pass.
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        sys::setScreenSize(screen);
        open();
        lookUp(QStringLiteral("26-8888888"));
        click(w->Historial);
        // The stored velocity 1888.88888888889 is shown rounded to two decimals as 1888,89.
        ASSERT_EQ(column(w->ListView1, 5), QStringList({"1888,89"}));
        EXPECT_EQ(column(w->ListView1, 2), QStringList({"28/08/2026"}));
        // The predicate names the columns that may be cut, so any other column that does not fit
        // is reported.
        const QStringList cut = cutColumns(w->ListView1, [this](int c) {
            return w->ListView1->headerItem()->text(c) == u"Suelta" || w->ListView1->headerItem()->text(c) == u"Notas";
        });
        EXPECT_TRUE(cut.isEmpty()) << screen.width() << ": " << cut.join(u"; ").toStdString();
        w->unload();
        runPosted();
    }
}

TEST_F(PedigriWindow, PreviewStoresTheRowTheReportReads)
{
    family();
    open();
    lookUp(QStringLiteral("05-123"));
    // The preview is modal: it is read and closed once it is up.
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            title = preview->windowTitle();
            preview->close();
        }
    });
    poll.start(20);
    click(w->Command1);
    // The work table row read by the report holds the ring with its country, km as "0,000" when no
    // history was summed, and the father's ring without a country.
    EXPECT_EQ(db->scalar(QStringLiteral("select anilla || '|' || km || '|' || padre from pedigri")).toText(),
              "ESP 05-123|0,000|04-777");
    EXPECT_EQ(title, "Informe generado: - ");
}

TEST_F(PedigriWindow, OpensByNameAndAsksForPigeonsOnF1)
{
    // ui::openWindow with ShowMode::Modal does not return while the window is up, so the checks
    // run from the callback.
    whenUp("Pedigri", [](QWidget* window) {
        auto* ring = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
        // F1 in the ring box asks for the list of pigeons. This database holds none, so a message
        // says so.
        QTest::keyClick(ring, Qt::Key_F1);
        runPosted();
        EXPECT_EQ(boxTexts(), QStringList({" No Existen Palomas "}));
        window->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    });
    EXPECT_TRUE(ui::openWindow(QStringLiteral("Pedigri"), ui::ShowMode::Modal));
    // Once closed through Command3, the form is no longer found by name.
    EXPECT_EQ(ui::findForm(QStringLiteral("Pedigri")), nullptr);
}

}  // namespace

