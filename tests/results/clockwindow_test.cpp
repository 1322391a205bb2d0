#include "results/Idatosexc.h"

#include "results/DatosConcur.h"
#include "results/clockimport.h"
#include "results_fixture.h"
#include "common/variables.h"
#include "platform/sheet/sheet_support.h"
#include "platform/sheet/workbook.h"
#include "platform/ui/bars.h"
#include "platform/ui/listview.h"
#include "platform/ui/openers.h"
#include "support/windows.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

using namespace testsupport;

QString fixture(const QString& name) { return QStringLiteral(TEST_SOURCE_DIR "/fixtures/sheet/") + name; }

// The clock's workbooks lie on drive E:; drive A: is not ready. Today is 15/06/2026.
class ClockWindow : public resultstest::ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        drive = folder.file("Unidades/E");
        QDir().mkpath(drive);
        for (const char* name : {"reloj.xlsx", "reloj.xls", "template.xlsx"})
            QFile::copy(fixture(name), drive + "/" + name);
        QFile roto(drive + "/Roto.XLS");
        roto.open(QIODevice::WriteOnly);
        roto.write("no es un libro");
        roto.close();
        QFile(drive + "/notas.txt").open(QIODevice::WriteOnly);

        pigeon("05-12", "Hembra", "Encestada");
        insert("Psuelta", {{"suelta", "Cáceres"}, {"distancia", 300000}});
        insert("concurso", {{"codigo", "c1"}, {"suelta", "Cáceres"}, {"fsuelta", QDate(2026, 5, 3)},
                            {"hsuelta", "08:00"}, {"dias", "2"}, {"amanecer", "07:00"}, {"atardecer", "21:00"}});
        insert("concurso", {{"codigo", "c2"}, {"suelta", "Cáceres"}, {"fsuelta", QDate(2026, 7, 1)},
                            {"hsuelta", "08:00"}, {"dias", "1"}, {"amanecer", "07:00"}, {"atardecer", "21:00"}});
        result("C1", "06-6-77", {{"socio", "antes"}});
        db->exec("delete from config");
        insert("config", {{"licencia", "L-77"}});
    }

    // The desk on the race of that position of the year (2026 unless told), as the user leaves it.
    DatosConcur* desk(int raceIndex = 1, const QString& year = QStringLiteral("2026"))
    {
        EXPECT_TRUE(ui::openWindow(QStringLiteral("DatosConcur"), ui::ShowMode::Modeless));
        auto* w = dynamic_cast<DatosConcur*>(ui::findForm(QStringLiteral("DatosConcur")));
        EXPECT_TRUE(ui::testing::waitActive(w));
        runPosted();
        if (raceIndex > 0) {
            choose(w->Combo1, year);
            if (raceIndex != 1)
                clickItem(w->ListView2, raceIndex);
        }
        return w;
    }

    // Opens the import modal through its opener; `inside` drives it while it is up.
    void withImport(std::function<void(Idatosexc*)> inside)
    {
        whenUp(QStringLiteral("Idatosexc"), [inside](QWidget* w) {
            inside(static_cast<Idatosexc*>(w));
            if (ui::findForm(QStringLiteral("Idatosexc")))
                static_cast<Idatosexc*>(w)->unload();
        });
        ui::openWindow(QStringLiteral("Idatosexc"), ui::ShowMode::Modal);
    }

    // Chooses the drive, then the file with Enter, then reads it.
    static void read(Idatosexc* w, const QString& drive, const QString& file)
    {
        choose(w->Combo1, drive);
        if (!file.isEmpty())
            w->List1->setCurrentItem(w->List1->findItems(file, Qt::MatchExactly).value(0));
        focus(w->List1);
        press(w, Qt::Key_Return);
        click(w->Command1);
    }

    static QStringList rows(const ui::ListView* list)
    {
        QStringList out;
        for (int i = 1; i <= list->count(); ++i) {
            QStringList cells{list->text(i)};
            for (int c = 1; c < 8; ++c)
                cells << list->subItem(i, c);
            out << cells.join(u'|');
        }
        return out;
    }

    std::vector<std::string> table(const QString& sql) { return resultstest::table(*db, sql); }

    QString drive;
};

TEST_F(ClockWindow, OpensOnDriveAAndListsTheWorkbooksOfADrive)
{
    withImport([](Idatosexc* w) {
        EXPECT_EQ(w->windowTitle(), "Actualizar  Palomas desde Excel para Reloj Bencinz M1 solamente");
        EXPECT_EQ(boxTexts(), QStringList({"No existen Ficheros"}));
        EXPECT_EQ(lastBox().title, "Aviso");
        EXPECT_EQ(w->Label1->text(), "Ficheros en A:");
        EXPECT_EQ(w->List1->count(), 0);
        EXPECT_FALSE(w->Command1->isVisible());
        EXPECT_FALSE(w->Command3->isEnabled());

        choose(w->Combo1, "E:");
        EXPECT_EQ(w->Label1->text(), "Ficheros en E");
        QStringList names;
        for (int i = 0; i < w->List1->count(); ++i)
            names << w->List1->item(i)->text();
        EXPECT_EQ(names, QStringList({"reloj.xls", "reloj.xlsx", "Roto.XLS", "template.xlsx"}));
        EXPECT_EQ(w->List1->currentRow(), 0);

        // A double click accepts too, whatever the name.
        w->List1->setCurrentRow(3);
        emit w->List1->itemDoubleClicked(w->List1->item(3));
        runPosted();
        EXPECT_EQ(w->wfich, "template.xlsx");
        EXPECT_TRUE(w->Command1->isVisible());
        EXPECT_EQ(focused(w), "Command1");
    });
}

// Both writers' workbooks give the same list; saving writes into the desk's race once, the
// desk's pigeon list is refilled and the window closes.
TEST_F(ClockWindow, ReadsAndSavesIntoTheRaceOfTheDesk)
{
    const QStringList expected = {
        "1|ESP|05-0012345|MACHO|Azul|03/05/2026|10:15:30|123456",
        "2|ESP|06-6-77|HEMBRA|Rodado|03/05/2026|11:00:00|123456",
        "3||07-555|MACHO|Rojo|04/05/2026|00:00:00|999999",
        "4|ESP|05-12|HEMBRA|Gris|04/05/2026|09:30:00|123456",
    };
    DatosConcur* d = desk();
    for (const char* file : {"reloj.xls", "reloj.xlsx"}) {
        bool closed = false;
        withImport([&](Idatosexc* w) {
            read(w, "E:", file);
            EXPECT_EQ(rows(w->ListView1), expected) << file;
            EXPECT_EQ(w->Text1->text(), "Proceso Terminado");
            EXPECT_TRUE(w->Text1->isVisible());
            EXPECT_FALSE(w->ProgressBar1->isVisible());
            EXPECT_TRUE(w->Command3->isEnabled());
            click(w->Command3);
            closed = ui::findForm(QStringLiteral("Idatosexc")) == nullptr;
        });
        EXPECT_TRUE(closed) << file;
    }
    // Drive A: at each opening; the first save tells the pigeons it added to the register, the
    // second adds none and tells nothing.
    EXPECT_EQ(boxTexts(), QStringList({"No existen Ficheros",
                                       "Las 3 palomas de las anillas 05-0012345, 06-6-77, 07-555 no estaban en el "
                                       "registro de palomas y se han dado de alta en él con los datos de la hoja del "
                                       "reloj.",
                                       "No existen Ficheros"}));
    EXPECT_EQ(ui::testing::record().msgBoxes.value(1).title, "Aviso");
    // The basketed ring takes its clock time; the second read adds nothing: every ring is
    // already in the race with the sheet's time, and in the register.
    EXPECT_EQ(table("select codigo, socio, anilla, pais, sexo, comprobacion, dia, desig1 from coldeta order by rowid"),
              (std::vector<std::string>{
                  "C1|antes|06-6-77|·|·|11:00:00|1|·",
                  "C1|L-77|05-0012345|ESP|M|10:15:30|1|1",
                  "C1|L-77|07-555||M|00:00:00|2|3",
                  "C1|L-77|05-12|ESP|H|09:30:00|2|4",
              }));
    EXPECT_EQ(table("select panilla, pestado from palomas order by rowid"),
              (std::vector<std::string>{"05-12|Disponible", "05-0012345|Disponible", "06-6-77|Disponible",
                                        "07-555|Extraviada"}));
    EXPECT_EQ(d->ListView1->count(), 4);

    // A clock time the race holds already is kept, and the window says so before it closes.
    db->exec("update coldeta set comprobacion = '09:31:00' where anilla = '05-12'");
    ui::testing::clearRecord();
    withImport([&](Idatosexc* w) {
        read(w, "E:", "reloj.xlsx");
        click(w->Command3);
    });
    EXPECT_EQ(boxTexts().value(1), results::keptMessage({"05-12"}));
    EXPECT_EQ(db->scalar("select comprobacion from coldeta where anilla = '05-12'").toText(), "09:31:00");
}

TEST_F(ClockWindow, BasketingRaceGetsTheFirstFiveFieldsOnly)
{
    desk(2);
    withImport([&](Idatosexc* w) {
        read(w, "E:", "reloj.xlsx");
        click(w->Command3);
    });
    EXPECT_EQ(table("select codigo, socio, anilla, pais, sexo, comprobacion, dia, desig1 from coldeta"
                    " where codigo = 'C2' order by rowid"),
              (std::vector<std::string>{"C2|L-77|05-0012345|ESP|M|·|·|·", "C2|L-77|06-6-77|ESP|H|·|·|·",
                                        "C2|L-77|07-555||M|·|·|·", "C2|L-77|05-12|ESP|H|·|·|·"}));
}

// Aceptar reads the file the list shows selected: the selection moved by the keys after a file
// was accepted is read, and a list emptied by another drive reads nothing.
TEST_F(ClockWindow, AceptarReadsTheFileSelectedNow)
{
    withImport([&](Idatosexc* w) {
        choose(w->Combo1, "E:");
        w->List1->setCurrentRow(3);
        emit w->List1->itemDoubleClicked(w->List1->item(3));  // template.xlsx, without arrivals
        runPosted();
        ASSERT_TRUE(w->Command1->isVisible());
        focus(w->List1);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(w->List1, Qt::Key_Up);
        runPosted();
        ASSERT_EQ(w->List1->currentItem()->text(), "reloj.xlsx");
        click(w->Command1);
        EXPECT_EQ(w->ListView1->count(), 4);
        EXPECT_EQ(w->wfich, "reloj.xlsx");

        ui::testing::clearRecord();
        choose(w->Combo1, "G:");  // not ready: nothing listed
        click(w->Command1);
        EXPECT_EQ(lastBox().text, "No se ha elegido ningún fichero.");
        EXPECT_EQ(w->ListView1->count(), 0);
    });
}

// The open dialog for drive C:: a chosen file is listed and read; a cancel keeps the title
// chosen before, and a read with no file chosen in this opening is refused.
TEST_F(ClockWindow, DriveCUsesTheOpenDialog)
{
    ui::testing::answerOpenFileName(drive + "/reloj.xlsx");
    withImport([&](Idatosexc* w) {
        read(w, "C:", {});
        EXPECT_EQ(w->List1->item(0)->text(), "reloj.xlsx");
        EXPECT_EQ(w->dficher, drive + "/reloj.xlsx");
        EXPECT_EQ(w->ListView1->count(), 4);
    });
    EXPECT_EQ(ui::testing::record().fileDialogs.value(0).title, "Abrir");
    ui::testing::clearRecord();
    withImport([&](Idatosexc* w) {
        read(w, "C:", {});
        EXPECT_EQ(w->List1->item(0)->text(), "reloj.xlsx");
        EXPECT_EQ(w->ListView1->count(), 0);
        EXPECT_FALSE(w->Command3->isEnabled());
    });
    EXPECT_EQ(lastBox().text, "No se ha elegido ningún fichero.");
}

// What cannot be read or saved is told, and nothing is written.
TEST_F(ClockWindow, RefusalsWriteNothing)
{
    QFile bad(drive + "/malo.xlsx");
    {
        // A clock workbook whose third arrival is dated on no day.
        auto book = sheet::Workbook::open(drive + "/reloj.xlsx");
        book->sheet("Hoja4")->setText(4, 5, "31/02/2026");
        ASSERT_TRUE(book->saveAs(bad.fileName()));
    }
    {
        // One whose first and third arrivals are dated a year before the race's release.
        auto book = sheet::Workbook::open(drive + "/reloj.xlsx");
        book->sheet("Hoja4")->setText(2, 5, "03/05/2025");
        book->sheet("Hoja4")->setText(4, 5, "03/05/2025");
        ASSERT_TRUE(book->saveAs(drive + "/antes.xlsx"));
    }
    // An older loft's race without a release date.
    insert("concurso", {{"codigo", "c3"}, {"suelta", "Cáceres"}, {"hsuelta", "08:00"}, {"dias", "1"}});
    const struct {
        const char* file;
        int deskRace;  // -1: no desk; 0: a desk that shows no race
        QString message;
        const char* year = "2026";  // the desk's year
    } cases[] = {
        {"Roto.XLS", 1, "El archivo Roto.XLS no es una hoja de cálculo que se pueda leer."},
        {"template.xlsx", 1, "El archivo template.xlsx no tiene la hoja \"Hoja4\"."},
        {"reloj.xlsx", -1, "No hay ningún concurso elegido en Datos Concursos."},
        {"reloj.xlsx", 0, "No hay ningún concurso elegido en Datos Concursos."},
        {"reloj.xlsx", 1,
         "El concurso C3 no tiene fecha de suelta, y los días de llegada de la hoja del reloj se cuentan desde ella.\n"
         "No se ha grabado nada: elija «Sin fecha» en la lista de años de la ventana de Concursos y póngasela.",
         "Sin fecha"},
        {"malo.xlsx", 1, "La fecha de llegada \"31/02/2026\" de la fila 3 no es una fecha válida."},
        {"antes.xlsx", 1,
         "La fecha de llegada de las anillas 05-0012345, 07-555 es anterior a la fecha de suelta del concurso "
         "(03/05/2026).\nNo se ha grabado nada: revise la fecha de suelta del concurso o la hoja del reloj."},
    };
    for (const auto& c : cases) {
        ui::testing::clearRecord();
        if (c.deskRace >= 0)
            desk(c.deskRace, QString::fromUtf8(c.year));
        withImport([&](Idatosexc* w) {
            read(w, "E:", c.file);
            if (w->Command3->isEnabled())
                click(w->Command3);
            // The window stays open and usable after the message.
            EXPECT_NE(ui::findForm(QStringLiteral("Idatosexc")), nullptr) << c.file;
        });
        EXPECT_EQ(lastBox().text, c.message) << c.file;
        EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 1) << c.file;
        EXPECT_EQ(db->scalar("select count(*) from palomas").toNumber(), 1) << c.file;
        if (auto* d = ui::findForm(QStringLiteral("DatosConcur")))
            static_cast<ui::Form*>(d)->unload();
        runPosted();
    }
}

// What a window painted while a read held it: the values its bar showed (-1 for a busy bar) and
// how often the rest of it was painted, as a timer kept asking for paints.
class PaintsDuringRead : public QObject {
public:
    explicit PaintsDuringRead(Idatosexc* w) : m_window(w)
    {
        w->ProgressBar1->installEventFilter(this);
        w->Label1->installEventFilter(this);
        m_ask.setInterval(5);
        connect(&m_ask, &QTimer::timeout, w->Label1, qOverload<>(&QWidget::update));
        m_ask.start();
    }
    QList<int> bar;
    int others = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only what is painted while the bar is up, that is while the read runs.
        if (event->type() == QEvent::Paint && m_window->ProgressBar1->isVisible()) {
            if (watched == m_window->ProgressBar1)
                bar << (m_window->ProgressBar1->maximum() == 0 ? -1 : m_window->ProgressBar1->value());
            else
                ++others;
        }
        return false;
    }

private:
    Idatosexc* m_window;
    QTimer m_ask;
};

// Reading shows how far it has come on the bar, and the window is painted all the while: through
// a large workbook's cells and rows, and while the .xls helper works (the bar busy meanwhile).
TEST_F(ClockWindow, ReadingShowsItsProgressAndKeepsTheWindowPainted)
{
    QFile big(drive + "/grande.xlsx");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(sheettest::clockWorkbook(30000));
    big.close();
    const QString helper = sheet::xlsReader();
    QFile slow(folder.file("lento"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write(("#!/bin/sh\nsleep 0.4\nexec '" + helper + "' \"$@\"\n").toUtf8());
    slow.close();
    slow.setPermissions(slow.permissions() | QFile::ExeOwner);

    withImport([&](Idatosexc* w) {
        {
            PaintsDuringRead painted(w);
            read(w, "E:", "grande.xlsx");
            ASSERT_EQ(w->ListView1->count(), 30000);
            // Busy through the shared strings, whose share is not known before the cells are
            // unpacked; then forward only, to the end.
            QList<int> shown = painted.bar;
            shown.removeAll(-1);
            EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << QDebug::toString(painted.bar).toStdString();
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }));
            EXPECT_EQ(shown.value(shown.size() - 1), 100);
        }
        EXPECT_FALSE(w->ProgressBar1->isVisible());

        sheet::setXlsReader(slow.fileName());
        PaintsDuringRead painted(w);
        read(w, "E:", "reloj.xls");
        sheet::setXlsReader(helper);
        EXPECT_EQ(w->ListView1->count(), 4);
        EXPECT_TRUE(painted.bar.contains(-1));
        EXPECT_GE(painted.others, 3);
        EXPECT_FALSE(w->ProgressBar1->isVisible());
    });
}

TEST_F(ClockWindow, OpensFromTheDeskToolbarAndSalirCloses)
{
    DatosConcur* d = desk();
    bool up = false;
    whenUp(QStringLiteral("Idatosexc"), [&](QWidget* w) {
        up = true;
        click(static_cast<Idatosexc*>(w)->Command2);
    });
    // Press and release at once: the window opens on the release.
    QTest::mouseClick(d->Toolbar1->buttonWidget("col15"), Qt::LeftButton);
    EXPECT_TRUE(up);
    EXPECT_EQ(ui::findForm(QStringLiteral("Idatosexc")), nullptr);
}

}  // namespace
