/*
 * Checks the census of a loft from three sides: the query behind exchange::censusItems under each
 * state, type and year filter, the Censos window that lists it, and the club file of fixed-width
 * lines written from that list. The Census fixture seeds four pigeons of different states and
 * types, which every later case reads. ClubFile adds a fifth pigeon whose fields are longer than
 * their columns, sets the owner's licences, makes a folder standing for drive D:, and opens the
 * window's file panel. run then types a destination, queues the answer to the confirmation and
 * presses Command5, and messages are checked through the recorded boxes.
 */
#include "exchange/Censos.h"
#include "exchange/census.h"

#include "census_fixture.h"
#include "platform/sys/sys.h"
#include "platform/ui/bars.h"
#include "platform/ui/openers.h"
#include "support/golden.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

using namespace censustest;

namespace {

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as an empty array, so a missing file fails the comparison
    // instead of stopping the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Census : public CensusTest {
protected:
    void SetUp() override
    {
        CensusTest::SetUp();
        // Ring and country are stored padded and in small letters, so the expected "05-1" and
        // "ESP" show that the query trims and upper-cases them.
        pigeon({{"panilla", " 05-1 "}, {"paño", "2005"}, {"pestado", "Disponible"}, {"ptipo", "Viajera"},
                {"pais", " esp "}, {"psexo", "Macho"}, {"pcolor", "Azul"}, {"pestirpe", "Janssen"}});
        // 06-2 is dead and 07-3 lost, so each filter has a pigeon to keep or drop.
        pigeon({{"panilla", "06-2"}, {"paño", "2006"}, {"pestado", "Muerta"}, {"ptipo", "Viajera"}});
        pigeon({{"panilla", "07-3"}, {"paño", "2007"}, {"pestado", "Extraviada"}, {"ptipo", "Reproductor"}});
        pigeon({{"panilla", "08-4"}, {"paño", "2008"}, {"pestado", "Disponible"}, {"ptipo", "Reproductor"}});
    }
    QStringList rings(const QString& state, const QString& type, const QString& year)
    {
        // The rings keep the order censusItems returns, so each case also checks that order.
        QStringList out;
        for (const exchange::CensusItem& item : exchange::censusItems(*db, state, type, year))
            out << item.ring;
        return out;
    }
};

// The four queries: only "Todas"/"Todas" reads the year as a number and leaves the dead out;
// "Todas" is matched letter for letter; a typed filter is a value, never SQL.
TEST_F(Census, FiltersChooseTheQuery)
{
    const struct {
        const char* state;
        const char* type;
        const char* year;
        QStringList rings;
    } cases[] = {
        {"Todas", "Todas", "2007", {"05-1", "07-3"}},
        {"Todas", "Todas", "2007 y más", {"05-1", "07-3"}},
        {"Todas", "Todas", "año", {}},
        {"Todas", "Viajera", "2007", {"05-1", "06-2"}},
        {"Disponible", "Todas", "2008", {"05-1", "08-4"}},
        {"Disponible", "Reproductor", "2008", {"08-4"}},
        {"Muerta", "Viajera", "2006", {"06-2"}},
        {"Disponible", "Todas", "2007", {"05-1"}},
        {"todas", "Todas", "2026", {}},
        {"O'Hara", "Todas", "2026", {}},
        {"En Ficha", "Todas", "2026", {}},
    };
    // With "Todas"/"Todas" and 2007, 08-4 of 2008 is past the year and the dead 06-2 is left out,
    // leaving 05-1 and 07-3. "2007 y más" reads as 2007, and "año" gives nothing. With a type
    // chosen, the dead 06-2 is listed. "todas", "O'Hara" and "En Ficha" match no stored state, so
    // they list nothing.
    for (const auto& c : cases)
        EXPECT_EQ(rings(QString::fromUtf8(c.state), QString::fromUtf8(c.type), QString::fromUtf8(c.year)), c.rings)
            << c.state << " / " << c.type << " / " << c.year;

    // Year 2026 admits every stored year, so of the four pigeons only the dead one is missing.
    const auto items = exchange::censusItems(*db, "Todas", "Todas", "2026");
    ASSERT_EQ(items.size(), 3u);
    const exchange::CensusItem& first = items[0];
    EXPECT_EQ(QStringList({first.country, first.ring, first.sex, first.colour, first.strain, first.year, first.state,
                           first.type}),
              QStringList({"ESP", "05-1", "Macho", "Azul", "Janssen", "2005", "Disponible", "Viajera"}));
    // 07-3 was written without country, sex or colour, and these come back as empty strings.
    EXPECT_EQ(QStringList({items[1].country, items[1].sex, items[1].colour}), QStringList({"", "", ""}));
}

TEST_F(Census, WindowListsByTheFiltersAndTheYear)
{
    // whenUp runs these checks once the modal window is up; the final click on Command3 closes it
    // so that openWindow below can return.
    whenUp("Censos", [](QWidget* window) {
        auto* w = static_cast<Censos*>(window);
        EXPECT_EQ(w->windowTitle(), "Censo");
        EXPECT_EQ(w->Combo3->currentText(), "2026");
        // The year box offers twenty-one years, earliest first, so the chosen year is the last
        // item.
        EXPECT_EQ(w->Combo3->count(), 21);
        EXPECT_EQ(w->Combo3->itemText(0), "2006");
        EXPECT_EQ(w->Combo1->currentText(), "Todas");
        EXPECT_EQ(w->Combo2->currentText(), "Todas");
        EXPECT_EQ(w->ListView1->headerItem()->text(5), "Año");
        // Column 1 holds the rings and column 0 the countries; items count from 1, so tag(1) is
        // the first pigeon's country.
        EXPECT_EQ(column(w->ListView1, 1), QStringList({"05-1", "07-3", "08-4"}));
        EXPECT_EQ(column(w->ListView1), QStringList({"ESP", "", ""}));
        EXPECT_EQ(w->ListView1->tag(1), "ESP");
        EXPECT_EQ(w->Text2->text(), "3");
        // Before the panel is opened, Command2 is off and the panel Frame2 is hidden.
        EXPECT_FALSE(w->Command2->isEnabled());
        EXPECT_FALSE(w->Frame2->isVisible());

        // Choosing a type brings the dead 06-2 into the list and sends focus back to the list.
        choose(w->Combo2, "Viajera");
        EXPECT_EQ(column(w->ListView1, 1), QStringList({"05-1", "06-2"}));
        EXPECT_EQ(focused(w), "ListView1");
        // An empty list turns Command1 and Command4 off but leaves Command7 on.
        choose(w->Combo1, "En Ficha");
        EXPECT_EQ(w->ListView1->count(), 0);
        EXPECT_EQ(w->Text2->text(), "0");
        EXPECT_FALSE(w->Command1->isEnabled());
        EXPECT_FALSE(w->Command4->isEnabled());
        EXPECT_TRUE(w->Command7->isEnabled());

        // A typed year takes effect when the box is left.
        choose(w->Combo1, "Todas");
        choose(w->Combo2, "Todas");
        // Text2 still counts the three pigeons of the previous year until tab leaves the box;
        // after that only the pigeon of 2005 is at or before 2006.
        typeInto(w->Combo3, "2006");
        EXPECT_EQ(w->Text2->text(), "3");
        tab();
        EXPECT_EQ(column(w->ListView1, 1), QStringList({"05-1"}));
        EXPECT_TRUE(w->Command1->isEnabled());

        // A state typed in small letters stays as typed, and lists what that state gives.
        focus(w->Combo1);
        // Selecting the whole text first makes the typed letters replace it rather than add to it.
        w->Combo1->lineEdit()->selectAll();
        QTest::keyClicks(w->Combo1, "todas");
        tab();
        EXPECT_EQ(w->Combo1->currentText(), "todas");
        // Entering and leaving the year box rereads the list with the state as typed, which
        // matches no pigeon.
        focus(w->Combo3);
        tab();
        EXPECT_EQ(w->ListView1->count(), 0);
        click(w->Command3);
    });
    // Returns only after the callback's Command3 has closed the window, which is then no longer
    // found.
    EXPECT_TRUE(ui::openWindow("Censos", ui::ShowMode::Modal));
    EXPECT_EQ(ui::findForm("Censos"), nullptr);
}

TEST_F(CensusTest, EmptyRegisterOpensWithoutRefresh)
{
    // The window is built directly on an empty register rather than through the opener. Text2
    // stays empty instead of "0", and Command1 and Command4 stay on, unlike the list emptied by
    // "En Ficha".
    QPointer<Censos> w = new Censos;
    w->show();
    ASSERT_TRUE(ui::testing::waitActive(w));
    EXPECT_EQ(w->ListView1->count(), 0);
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    w->unload();
}

exchange::CensusItem listed(const char* country, const char* ring, const char* sex, const char* colour)
{
    // Only country, ring, sex and colour reach these lines; the other four fields stay empty.
    return {country, ring, sex, colour, {}, {}, {}, {}};
}

TEST(CensusLine, FixedWidthFields)
{
    const exchange::ClubFileOwner owner{"12345", "678", "Juan", "0042"};
    const exchange::CensusItem item = listed("ESP", "05-123", "Macho", "Azul");
    // The line's columns, counted from 0: ring 10 wide, first licence 5 at 10, name 30 at 15, club
    // 4 at 45, sex 6 at 49, colour 15 at 55, twenty blanks at 70, the mask at 90, country 3 at 98
    // and second licence 5 at 101, making 106 in all.
    const QString base = QStringLiteral("05-123    12345Juan                          0042Macho Azul           ")
        + QString(20, u' ') + QStringLiteral("__/__/__ESP678  ");
    EXPECT_EQ(exchange::lineaCenso(item, owner), base);
    // The guide line is as wide as each pigeon line.
    EXPECT_EQ(exchange::censusGuide().size(), 106);

    // By these cases, the second licence at 101 is left blank when it is empty, equal to the first
    // (also with a trailing blank), or six characters long. Longer fields are cut to their column,
    // so the 14-character ring becomes "05-1234567" and "Sin Sexo" becomes "Sin Se". An empty
    // owner leaves the licence at 10 blank.
    const struct {
        exchange::ClubFileOwner owner;
        exchange::CensusItem item;
        int from, width;  // 0-based slice of the line that the case changes
        const char* expected;
    } cases[] = {
        {{"12345", "", "Juan", "0042"}, item, 101, 5, "     "},
        {{"12345", "12345", "Juan", "0042"}, item, 101, 5, "     "},
        {{"12345", "123456", "Juan", "0042"}, item, 101, 5, "     "},
        {{"12", "12 ", "Juan", "0042"}, item, 101, 5, "     "},
        {{"12345", "678", "Juan Antonio de la Fuente Martínez", "0042"}, item, 15, 30,
         "Juan Antonio de la Fuente Mart"},
        {owner, listed("es", "05-12345678901", "Sin Sexo", "Azul Rodado Claro Oscuro"), 0, 10, "05-1234567"},
        {owner, listed("es", "05-12345678901", "Sin Sexo", "Azul Rodado Claro Oscuro"), 49, 21, "Sin SeAzul Rodado Cla"},
        {{"", "", "", ""}, item, 10, 5, "     "},
    };
    // Every case keeps the full width of 106, however long its fields are.
    for (const auto& c : cases) {
        const QString line = exchange::lineaCenso(c.item, c.owner);
        EXPECT_EQ(line.size(), 106) << c.expected;
        EXPECT_EQ(line.mid(c.from, c.width), QString::fromUtf8(c.expected).left(c.width)) << c.expected;
    }
}

TEST(CensusFileName, YearOfFourDigitsAndLicenceWithoutPath)
{
    QString error;
    // The name joins the year and the licence; with no licence it holds only the year.
    EXPECT_EQ(exchange::censusFileName("2026", "12345", &error), QString("Censo202612345.WIN"));
    EXPECT_EQ(exchange::censusFileName("2026", "", &error), QString("Censo2026.WIN"));
    // Two digits, a blank on either side, a letter or nothing are all refused with the same
    // message.
    for (const char* year : {"26", " 2026", "2026 ", "20a6", ""}) {
        EXPECT_FALSE(exchange::censusFileName(QString::fromUtf8(year), "12345", &error)) << year;
        EXPECT_EQ(error, "El año del censo debe tener cuatro cifras.");
    }
    // A licence holding a path separator or a drive colon is refused, so the name stays a bare
    // file name.
    for (const char* licence : {"../12", "12\\3", "C:12"}) {
        EXPECT_FALSE(exchange::censusFileName("2026", QString::fromUtf8(licence), &error)) << licence;
        EXPECT_EQ(error, "La licencia de la configuración no puede llevar los caracteres \\ / :");
    }
}

class ClubFile : public Census {
protected:
    void SetUp() override
    {
        Census::SetUp();
        // The ring, sex and colour are longer than their columns and the country is in small
        // letters, so the golden file shows how they are cut.
        pigeon({{"panilla", "09-12345678901"}, {"paño", "2009"}, {"pestado", "Disponible"}, {"ptipo", "Viajera"},
                {"pais", "bel"}, {"psexo", "Sin Sexo"}, {"pcolor", "Castaño rodado claro"}});
        // licencia and cclub name the file Censo202612345.WIN, and the owner fields fill each
        // line.
        config({{"licencia", "12345"}, {"licencia2", "678"}, {"socio", "José Núñez Peña"}, {"cclub", "0042"}});
        // The destination D: resolves under Unidades/D of the program folder, as file() below
        // shows; censos is for the typed-folder cases.
        QDir(folder.path()).mkpath("Unidades/D/censos");
        w = new Censos;
        w->show();
        EXPECT_TRUE(ui::testing::waitActive(w));
        click(w->Command1);
        EXPECT_TRUE(w->Frame2->isVisible());
        // The panel opens on the destination box, which shows A: first.
        EXPECT_EQ(focused(w), "Combo4");
        EXPECT_EQ(w->Combo4->currentText(), "A:");
    }
    void TearDown() override
    {
        // The QPointer guards against unloading a window that is already deleted.
        if (w)
            w->unload();
    }
    void run(const QString& destination, ui::MsgResult answer = ui::MsgResult::Yes)
    {
        typeInto(w->Combo4, destination);
        // The answer is queued before the click, for the "¿Deseas Empezar?" question the run asks
        // first.
        ui::testing::answerMsgBox(answer);
        click(w->Command5);
    }
    QString file(const QString& relative = "Censo202612345.WIN") const
    {
        // Paths are relative to the folder standing for D:.
        return folder.file("Unidades/D/" + relative);
    }
    QPointer<Censos> w;
};

TEST_F(ClubFile, WritesTheListByteForByte)
{
    run("D:");
    EXPECT_EQ(boxTexts(), QStringList({"¿Deseas Empezar?", "Proceso Terminado"}));
    EXPECT_EQ(ui::testing::record().msgBoxes[0].title, "Pregunta");
    EXPECT_EQ(ui::testing::record().msgBoxes[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(lastBox().title, "Aviso");
    EXPECT_EQ(lastBox().icon, ui::MsgIcon::Information);
    // The whole file is compared byte for byte with a stored golden copy.
    expectGoldenBytes(readAll(file()), "census_club.WIN");
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    // Four pigeons are written: with year 2026, only the dead 06-2 of the five is left out, and
    // the bar and the selection end on the fourth item.
    EXPECT_EQ(w->ProgressBar1->value(), 4);
    EXPECT_EQ(w->ListView1->selectedIndex(), 4);
    EXPECT_EQ(focused(w), "ListView1");

    // A typed folder, with or without its final backslash, and a file of that name in another
    // case: replaced, keeping its name.
    QFile::remove(file());
    QFile old(file("censos/CENSO202612345.win"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antiguo");
    old.close();
    click(w->Command1);
    run("D:\\censos\\");
    // 108 * 5 is the guide plus four pigeon lines, each 106 characters plus a carriage return and
    // line feed; the existing upper-case name is kept.
    EXPECT_EQ(readAll(file("censos/CENSO202612345.win")).size(), 108 * 5);
    QFile::remove(file("censos/CENSO202612345.win"));
    click(w->Command1);
    run("D:\\censos");
    // Without the final backslash the same folder is used, and with no file already there the name
    // comes out as built.
    EXPECT_EQ(readAll(file("censos/Censo202612345.WIN")).size(), 108 * 5);
}

TEST_F(ClubFile, ALineBreakInsideAFieldIsWrittenAsABlank)
{
    // Line breaks and a tab go into the first pigeon's ring and colour, and into the owner's name,
    // which is on every line.
    db->exec("update Palomas set panilla = ?, pcolor = ? where panilla = ' 05-1 '", {"05-1\r\n7", "Azul\nClaro\t"});
    config({{"socio", "José\rNúñez"}});
    choose(w->Combo1, "Todas");  // the list read again
    run("D:");
    EXPECT_EQ(lastBox().text, "Proceso Terminado");
    const QList<QByteArray> lines = readAll(file()).split('\n');
    ASSERT_EQ(lines.size(), 6);  // the guide, four pigeons, and nothing after the last line end
    EXPECT_EQ(lines.last(), "");
    for (const QByteArray& line : lines.mid(0, 5)) {
        EXPECT_EQ(line.size(), 107) << line.toStdString();
        EXPECT_TRUE(line.endsWith('\r'));
        EXPECT_FALSE(line.chopped(1).contains('\r')) << line.toStdString();
    }
    // Split on line feeds, element 1 is the first pigeon's line.
    const QString first = QString::fromLatin1(lines[1]);
    // The carriage return and the line feed each become a blank: "05-1", two blanks and "7",
    // padded to ten.
    EXPECT_EQ(first.left(10), "05-1  7   ");
    // The expected name is given as the file's single bytes read as Latin-1, since each letter is
    // one byte in the file.
    EXPECT_EQ(first.mid(15, 11), QString::fromLatin1(QByteArray("Jos\xe9 N\xfa\xf1" "ez ")));
    // "Azul Claro" with its tab gone, padded to fifteen.
    EXPECT_EQ(first.mid(55, 15), "Azul Claro     ");
}

TEST_F(ClubFile, NothingIsWrittenUnlessTheWholeFileIs)
{
    // No: nothing written, the panel stays.
    run("D:", ui::MsgResult::No);
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(w->Frame2->isVisible());

    // No diskette in A:.
    ui::testing::clearRecord();
    // The run asks once for a disk, then gives up with the second message, leaving the panel open
    // and focus on Command1.
    run("A:");
    EXPECT_EQ(boxTexts(), QStringList({"¿Deseas Empezar?", "Introducca Un Disco en La Unidad A",
                                       "No Hay Disco en la Unidad A"}));
    EXPECT_EQ(focused(w), "Command1");
    EXPECT_TRUE(w->Frame2->isVisible());

    // A year that cannot name the file.
    ui::testing::clearRecord();
    // The year box gives the census year the file is named for; it is set back afterwards for the
    // later runs.
    typeInto(w->Combo3, "26");
    run("D:");
    EXPECT_EQ(lastBox().text, "El año del censo debe tener cuatro cifras.");
    EXPECT_FALSE(QFile::exists(file("Censo2612345.WIN")));
    typeInto(w->Combo3, "2026");

    // A folder that does not exist, and a character Windows-1252 has no byte for: the message,
    // and the file already there stays as it was.
    ui::testing::clearRecord();
    // Unidades/D/no/existe is never created, so the file cannot be written there.
    run("D:\\no\\existe");
    EXPECT_TRUE(lastBox().text.startsWith("No se ha podido grabar el fichero del censo")) << lastBox().text.toStdString();
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antiguo");
    old.close();
    config({{"socio", "Łukasz"}});
    run("D:");
    EXPECT_EQ(lastBox().text, "El carácter «Ł» no se puede grabar en el fichero del censo (línea 2).");
    // The failure is found before anything is written, so the old content stays whole.
    EXPECT_EQ(readAll(file()), "antiguo");
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    // An empty list: no file, no message.
    ui::testing::clearRecord();
    QFile::remove(file());
    // "En Ficha" leaves the list empty; after the question nothing is written and no "Proceso
    // Terminado" follows.
    choose(w->Combo1, "En Ficha");
    click(w->Command1);
    run("D:");
    EXPECT_EQ(boxTexts(), QStringList({"¿Deseas Empezar?"}));
    EXPECT_FALSE(QFile::exists(file()));

    // Command6 closes the panel without writing.
    click(w->Command6);
    EXPECT_FALSE(w->Frame2->isVisible());
}

}  // namespace
