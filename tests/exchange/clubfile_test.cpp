/*
 * Tests for reading and importing club race files. clubTextLines splits raw bytes into lines, and
 * readClubFile uses the first line's marker to pick a long or short layout and cuts a header and
 * pigeon lines into text fields. coma, clubSettings and clubDistance are the helpers the import
 * relies on. importClubFile writes a file into the Psuelta, concurso, Palomas and coldeta tables
 * and returns an empty string on success or a Spanish message otherwise. Most import tests
 * snapshot all four tables before a refused file and compare afterwards, to show that a refusal
 * stores nothing.
 */
#include "exchange/clubfile.h"
#include "exchange/clubimport.h"
#include "platform/sys/sys.h"

#include "support/program_folder.h"
#include "support/rows.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using testsupport::Row;

// Reads a fixture from the source tree's fixtures/club folder. If the file fails to open, the
// EXPECT records a failure that names the file, and the test carries on with whatever readAll
// returns.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/club/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The loft every import here is measured against, given in the struct's declared order. Import
// tests pass it directly instead of reading it from the config table.
const exchange::ClubSettings kLoft{QStringLiteral("12345"), QStringLiteral("67890"), 4474000, 440000, false, 30};

// The rows of a query, fields joined by "|", Null as "<null>".
QStringList dump(db::Database& database, const QString& sql)
{
    // Null is printed as "<null>" so that it stays distinct from an empty text, which prints as
    // nothing between two bars. The expected rows rely on this difference.
    QStringList out;
    for (const auto& row : database.rows(sql)) {
        QStringList fields;
        for (const db::Value& v : row)
            fields << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        out << fields.join(u'|');
    }
    return out;
}

// Rows are ordered by rowid, so the snapshot records insertion order as well as content. Two equal
// snapshots mean an import neither added, changed nor reordered anything in these four tables.
QStringList everyTable(db::Database& database)
{
    QStringList out;
    for (const char* table : {"Psuelta", "concurso", "Palomas", "coldeta"})
        out << dump(database, QStringLiteral("select * from %1 order by rowid").arg(QString::fromUtf8(table)));
    return out;
}

// A line ends at CR LF or at a lone CR, while a lone LF stays inside the line. A final line end
// does not open an empty line, but a blank line before it counts. Bytes decode as code page 1252,
// as the last case's expected text shows, with the unassigned 0x81 kept as U+0081.
TEST(ClubFileReader, LinesAndCharacters)
{
    using L = QStringList;
    const std::pair<QByteArray, L> cases[] = {
        {"a\r\nb\rc\nd\r\n", L{"a", "b", "c\nd"}},  // a lone LF does not end a line
        {"a\r\n\r\n", L{"a", ""}},                  // a blank last line is a line
        {"a", L{"a"}},
        {"", L{}},
        {"\x80\xe1\xf1\x81", L{QStringLiteral(u"€áñ\u0081")}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(exchange::clubTextLines(bytes), lines) << bytes.toStdString();
}

// The layout is Long only when the first line starts with CLUB followed by G in either case;
// anything else, even an empty first line, gives Short.
TEST(ClubFileReader, LayoutMarker)
{
    const std::pair<const char*, exchange::ClubLayout> cases[] = {
        {"CLUBG", exchange::ClubLayout::Long},
        {"CLUBg 2007", exchange::ClubLayout::Long},
        {"CLUBX", exchange::ClubLayout::Short},
        {"CLUB", exchange::ClubLayout::Short},
        {"", exchange::ClubLayout::Short},
    };
    // Each case is a minimal file of the marker line, a header "h" and a blank line, so the layout
    // is decided with no pigeon lines at all.
    for (const auto& [first, layout] : cases)
        EXPECT_EQ(exchange::readClubFile(QByteArray(first) + "\r\nh\r\n\r\n").layout, layout) << first;
}

TEST(ClubFileReader, BothLayoutsCutTheSamePigeon)
{
    // The two fixtures hold the same race in the two layouts. Comparing them field by field checks
    // that both cut their columns at matching places.
    const exchange::ClubFile longFile = exchange::readClubFile(fixture(QStringLiteral("largo.Pal")));
    const exchange::ClubFile shortFile = exchange::readClubFile(fixture(QStringLiteral("corto.Pal")));
    // Both fixtures must give eight pigeon lines, or the paired loop below would compare lines
    // that do not belong together.
    ASSERT_EQ(longFile.lines.size(), 8u);
    ASSERT_EQ(shortFile.lines.size(), 8u);
    for (size_t i = 0; i < longFile.lines.size(); ++i) {
        const exchange::ClubLine& a = longFile.lines[i];
        const exchange::ClubLine& b = shortFile.lines[i];
        EXPECT_EQ(QStringList({a.codigo, a.socio, a.anilla, a.comprobacion, a.dia, a.desviacion, a.enviadas,
                               a.pais, a.puesto, a.clasificada, a.orden}),
                  QStringList({b.codigo, b.socio, b.anilla, b.comprobacion, b.dia, b.desviacion, b.enviadas,
                               b.pais, b.puesto, b.clasificada, b.orden}))
            << i;
    }
    const exchange::ClubLine& first = longFile.lines.front();
    EXPECT_EQ(QStringList({first.codigo, first.socio, first.anilla, first.comprobacion, first.dia,
                           first.desviacion, first.enviadas, first.pais, first.puesto, first.clasificada,
                           first.orden}),
              QStringList({"0712", "12345", "07-0012345", "10:15:22", "0", "12", "20", "ESP", "3", "S", "1"}));

    // The suelta name comes back trimmed of blanks, but the abscissa keeps its leading blank
    // ("␠482345.10"). The import's error messages later quote that leading blank back.
    const exchange::ClubHeader& h = longFile.header;
    EXPECT_EQ(QStringList({h.codigo, h.suelta, h.fsuelta, h.dias, h.ordenada, h.abcisa, h.hsuelta, h.huso,
                           h.amanecer, h.atardecer, h.club, h.tcesta, h.rmarcha, h.feder, h.provincia}),
              QStringList({"0712", QStringLiteral(u"Alcázar de San Juan"), "12/05/2007", "1", "4365123.45",
                           " 482345.10", "08:30", "30", "06:41", "21:15", "850", "02:10", "00:04", "2400",
                           "Ciudad Real"}));
}

TEST(ClubFileReader, ShortLinesGiveShortOrEmptyFields)
{
    // The header is built by hand with fixed columns. The zone "30" sits at columns 73 to 74, the
    // unused "X" at column 85, and "Ciud" starts the province at column 104.
    const QByteArray header = "0712 Sitio\t                        12/05/2007 1"
                              "4365123.45 482345.1008:303006:4121:15X 85002:1000:042400Ciud";
    const exchange::ClubFile file = exchange::readClubFile(
        "CLUBG\r\n" + header + "\r\n\r\n"
        "0712 1234507-001234510:15:22 0  12 20ESP  3\r\n"
        "0712 1234507-0012345\r\n");
    // The suelta field is trimmed of spaces only, so its tab survives.
    EXPECT_EQ(file.header.suelta, QStringLiteral("Sitio\t"));  // tabs are not trimmed
    EXPECT_EQ(file.header.provincia, QStringLiteral("Ciud"));
    // The first 103 bytes end right after the federation "2400", so nothing of the province's
    // columns is left and the province is empty rather than an error.
    EXPECT_EQ(exchange::readClubFile("CLUBG\r\n" + header.left(103)).header.provincia, QString());
    // The first pigeon line stops after its position "3", so the fields after it are empty. The
    // second stops after its ring, so its arrival time is empty. The reader accepts both; the
    // import decides later whether such a cut is allowed.
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0].puesto, QStringLiteral("3"));
    EXPECT_EQ(file.lines[0].clasificada, QString());
    EXPECT_EQ(file.lines[1].anilla, QStringLiteral("07-0012345"));
    EXPECT_EQ(file.lines[1].comprobacion, QString());
}

// When the text holds no comma, only the first point turns into a comma, as " 45.12.3" giving "
// 45,12.3" shows. Text that already holds a comma, such as "4.512.345,67", is left as it is.
TEST(ClubImport, DecimalPointExchange)
{
    const std::pair<const char*, const char*> cases[] = {
        {"4512345.67", "4512345,67"}, {"4512345,67", "4512345,67"}, {"4512345", "4512345"},
        {"4.512.345,67", "4.512.345,67"}, {" 45.12.3", " 45,12.3"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(exchange::coma(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(ClubImport, Settings)
{
    testsupport::ProgramFolder folder;
    auto db = folder.open();
    // A fresh folder has no config row, so the optional comes back empty.
    EXPECT_FALSE(exchange::clubSettings(*db));  // no configuration record

    // Cases that give no settings: an empty licencia with no licencia2, a missing coordinate, or
    // coordinates with no zone or zone "0". licencia2 alone with both coordinates zero is enough,
    // and then no zone is needed.
    const std::pair<Row, bool> cases[] = {
        {{{"licencia", "12345"}, {"ordenada", 4474000}, {"abcisa", 440000}, {"coma", true}, {"huso", "30"}}, true},
        {{{"licencia2", "67890"}, {"ordenada", 0}, {"abcisa", 0}}, true},
        {{{"licencia", ""}, {"ordenada", 4474000}, {"abcisa", 440000}, {"huso", "30"}}, false},
        {{{"licencia", "12345"}, {"abcisa", 440000}, {"huso", "30"}}, false},
        {{{"licencia", "12345"}, {"ordenada", 4474000}, {"huso", "30"}}, false},
        // A loft with coordinates and no zone measures no point of a zone.
        {{{"licencia", "12345"}, {"ordenada", 4474000}, {"abcisa", 440000}}, false},
        {{{"licencia", "12345"}, {"ordenada", 4474000}, {"abcisa", 440000}, {"huso", "0"}}, false},
    };
    for (const auto& [row, complete] : cases) {
        // The table is emptied first so that each case is read as the only config row.
        db->exec(QStringLiteral("delete from config"));
        testsupport::insertRow(*db, QStringLiteral("config"), row);
        // On failure, the value of the case's first column names which case failed.
        EXPECT_EQ(exchange::clubSettings(*db).has_value(), complete) << row.front().second.toText().toStdString();
    }
    db->exec(QStringLiteral("delete from config"));
    testsupport::insertRow(*db, QStringLiteral("config"),
                           {{"licencia", "12345"}, {"ordenada", 4474000}, {"abcisa", 440000}, {"coma", true},
                            {"huso", "29"}});
    // A full row read back: the absent licencia2 becomes an empty string, and the zone stored as
    // the text "29" becomes the number 29.
    const auto settings = exchange::clubSettings(*db);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->licencia2, QString());
    EXPECT_EQ(settings->abcisa, 440000);
    EXPECT_TRUE(settings->coma);
    EXPECT_EQ(settings->huso, 29);
}

// A new release point of the file is measured on the loft's grid, carried into the loft's zone
// when the file gives it another.
TEST(ClubImport, DistanceOfAPointOfAnotherZone)
{
    // A loft placed near the centre of zone 30, so that a point given in zone 29 has to be carried
    // across zones.
    exchange::ClubSettings loft = kLoft;
    loft.abcisa = 469114.19;
    loft.ordenada = 4481376.34;
    loft.huso = 30;
    // A Coruña, 526773 m away on the ellipsoid.
    EXPECT_NEAR(exchange::clubDistance(547687.12, 4801304.01, "29", loft), 526773, 526773 * 0.005);
    // The same zone keeps the straight line between the coordinates; a loft without a zone
    // measures no point of a zone.
    EXPECT_EQ(exchange::clubDistance(547687.12, 4801304.01, "30", loft), 329435);
    // With the loft's zone set to 0, no point is measured and the distance is 0.
    loft.huso = 0;
    EXPECT_EQ(exchange::clubDistance(547687.12, 4801304.01, "29", loft), 0);
    // A point with a zero abscissa also gives 0, even in a valid zone.
    EXPECT_EQ(exchange::clubDistance(0, 4801304.01, "29", loft), 0);
}

// Each test gets its own program folder, which already holds pigeon 05-12345 as a male that is
// Encestada. This shows how an import treats a pigeon the loft already has.
class ClubImportRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.open();
        testsupport::insertRow(*db, QStringLiteral("Palomas"),
                               {{"panilla", "05-12345"}, {"psexo", "Macho"}, {"pestado", "Encestada"}});
    }
    // The name "x.Pal" is the one quoted in every expected message. exchangePoint defaults to
    // true, so points in the file's coordinates become commas.
    QString import(const QByteArray& bytes, bool exchangePoint = true)
    {
        return exchange::importClubFile(*db, bytes, QStringLiteral("x.Pal"), kLoft, exchangePoint);
    }

    testsupport::ProgramFolder folder;
    // Declared after folder, so the database is released before the folder is destroyed.
    std::shared_ptr<db::Database> db;
};

TEST_F(ClubImportRows, BothLayoutsImportedTwiceGiveTheSameRows)
{
    // The expected snapshot holds one release point, one race, four pigeons (the seeded one with
    // its state untouched, plus three new ones) and four race lines. The fixture has eight lines,
    // but only four of them end up in coldeta. Coordinates appear with decimal commas because
    // exchangePoint is true.
    const QStringList expected = {
        QStringLiteral(u"Alcázar de San Juan|Ciudad Real|482345,1|4365123,45|30|<null>|116821|<null>|<null>"),
        QStringLiteral(u"0712|Alcázar de San Juan|Ciudad Real|<null>|__/__/____|12/05/2007|08:30|1|06:41|"
                       u"21:15|4365123,45|482345,1|30|<null>|20|850|2400|02:10|00:04|Social|<null>"),
        "05-12345|<null>|<null>|Macho|<null>|<null>|Encestada|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
        "<null>|<null>|<null>|<null>",
        "07-12345|ESP|<null>|<null>|<null>|<null>|Disponible|Viajera|01/01/2007|2007|<null>|<null>|<null>|<null>|"
        "<null>|<null>|<null>|<null>",
        "06-77|Esp|<null>|<null>|<null>|<null>|Extraviada|Viajera|01/01/2006|2006|<null>|<null>|<null>|<null>|"
        "<null>|<null>|<null>|<null>",
        "07-12399|ESP|<null>|<null>|<null>|<null>|Extraviada|Viajera|01/01/2007|2007|<null>|<null>|<null>|<null>|"
        "<null>|<null>|<null>|<null>",
        "0712|07-12345|ESP|<null>|12345|10:15:22|0|<null>|<null>|1|3|0|<null>|<null>|12|<null>|1|S",
        "0712|06-77||<null>|12345|00:00:00||<null>|<null>|<null>|0|0|<null>|<null>|<null>|<null>|1|",
        "0712|05-12345|BEL|<null>|67890|11:02:03|0|<null>|<null>|2|40|0|<null>|<null>|7|<null>|1|S",
        "0712|07-12399|ESP|<null>|12345||0|<null>|<null>|3|0|0|<null>|<null>|<null>|<null>|1|",
    };
    const QByteArray file = fixture(QStringLiteral("largo.Pal"));
    ASSERT_EQ(import(file), QString());
    EXPECT_EQ(everyTable(*db), expected);
    // A second import of the same file must leave identical rows, so the import rewrites existing
    // rows rather than adding them again.
    ASSERT_EQ(import(file), QString());
    EXPECT_EQ(everyTable(*db), expected);

    // The short layout goes into a second folder seeded the same way and must give exactly the
    // long layout's rows.
    testsupport::ProgramFolder other;
    auto shortDb = other.open();
    testsupport::insertRow(*shortDb, QStringLiteral("Palomas"),
                           {{"panilla", "05-12345"}, {"psexo", "Macho"}, {"pestado", "Encestada"}});
    ASSERT_EQ(exchange::importClubFile(*shortDb, fixture(QStringLiteral("corto.Pal")), QStringLiteral("corto.Pal"),
                                       kLoft, true),
              QString());
    EXPECT_EQ(everyTable(*shortDb), expected);
}

// A file of a race released after today holds baskets, whatever its arrivals say: the pigeons
// it adds are available, not lost before they fly.
TEST_F(ClubImportRows, ANewPigeonOfARaceNotFlownYetIsAvailable)
{
    // The clock is set to the evening before the release date, 12/05/2007. The pigeons the file
    // adds then become Disponible rather than the Extraviada that the first test's expected rows
    // show, while the seeded pigeon stays Encestada.
    sys::setClock(QDateTime(QDate(2007, 5, 11), QTime(20, 0)));  // the race is released on the 12th
    ASSERT_EQ(import(fixture(QStringLiteral("largo.Pal"))), QString());
    EXPECT_EQ(db->scalar("select group_concat(panilla || ' ' || pestado, ', ') from Palomas").toText(),
              "05-12345 Encestada, 07-12345 Disponible, 06-77 Disponible, 07-12399 Disponible");
}

TEST_F(ClubImportRows, RewritingKeepsWhatTheFileDoesNotCarry)
{
    // The existing release point differs from the file's name only in case and surrounding blanks.
    // The count of one below shows the import matches it instead of adding a second point.
    testsupport::insertRow(*db, QStringLiteral("Psuelta"), {{"suelta", QStringLiteral(u"  alcázar de san juan ")}});
    testsupport::insertRow(*db, QStringLiteral("concurso"),
                           {{"codigo", "0712"}, {"enceste", "10/05/2007"}, {"tipo", "Nac/Feder"},
                            {"modalidad", "Fondo"}, {"distancia", 117}, {"tiempo", "x"}, {"club", 7}});
    testsupport::insertRow(*db, QStringLiteral("coldeta"),
                           {{"codigo", "0712"}, {"anilla", "07-12345"}, {"sexo", "M"}, {"tireal", 100},
                            {"velocidad", 1234.5}, {"distancia", 117}, {"palenv", 3}, {"nota", "n"}});
    QByteArray file = fixture(QStringLiteral("largo.Pal"));
    // The club count field no longer reads as a number. Instead of refusing the file, the import
    // keeps the race's stored club 7.
    file.replace(" 85002:10", " x8502:10");  // a club count that is not a number
    file.replace("4365123.45 482345.10", "4365123,45 482345,10");  // decimal commas need no exchange

    // With exchangePoint false and commas already in the file, the stored ordinate still reads
    // 4365123,45.
    ASSERT_EQ(import(file, false), QString());
    EXPECT_EQ(dump(*db, QStringLiteral("select count(*) from Psuelta")), QStringList{"1"});
    // Race fields the file does not carry (enceste, tipo, modalidad, distancia, tiempo) survive
    // the rewrite, while ordenada and palomar come from the file.
    EXPECT_EQ(dump(*db, QStringLiteral("select enceste, tipo, modalidad, distancia, tiempo, club, ordenada, "
                                       "palomar from concurso")),
              QStringList{"10/05/2007|Nac/Feder|Fondo|117|x|7|4365123,45|20"});
    // The existing line keeps its own sex, time, speed, distance, count and note. Only the arrival
    // check time comes from the file.
    EXPECT_EQ(dump(*db, QStringLiteral("select sexo, tireal, velocidad, distancia, palenv, nota, comprobacion "
                                       "from coldeta where anilla = '07-12345'")),
              QStringList{"M|100|1234,5|117|3|n|10:15:22"});
}

TEST_F(ClubImportRows, NoRaceCodeStoresOnlyTheLoftsLines)
{
    QByteArray file = fixture(QStringLiteral("largo.Pal"));
    // Blanking the header's race code turns the file into one with no race. The date is blanked
    // too, to show it is then not checked.
    file.replace("0712 Alc", "     Alc");
    file.replace("12/05/2007", "          ");  // no race, so no date is needed
    ASSERT_EQ(import(file), QString());
    // Expected: no release point and no race, but still four lines in coldeta and four pigeons.
    EXPECT_EQ(dump(*db, QStringLiteral("select (select count(*) from Psuelta), (select count(*) from concurso), "
                                       "(select count(*) from coldeta), (select count(*) from Palomas)")),
              QStringList{"0|0|4|4"});
}

TEST_F(ClubImportRows, MalformedFilesStoreNothing)
{
    // Each malformed variant below changes one thing in the good fixture.
    const QByteArray good = fixture(QStringLiteral("largo.Pal"));
    QByteArray blank = good;
    blank.replace("4365123.45", "          ");
    QByteArray letters = good;
    letters.replace(" 482345.10", " 4823x5.10");
    QByteArray noDate = good;
    noDate.replace("12/05/2007", "31/02/2007");
    // The first case keeps everything before the first pigeon line, which is three lines. The
    // count in the message is singular for one line. The coordinate messages quote both fields
    // after the decimal point exchange, leading blanks included.
    const std::pair<QByteArray, QString> cases[] = {
        {good.left(good.indexOf("0712 12345")),
         QStringLiteral(u"El fichero x.Pal no es un concurso del club: tiene 3 líneas, y necesita la cabecera del "
                        u"concurso en la línea 2 y las palomas desde la línea 4. No se ha grabado nada.")},
        {"", QStringLiteral(u"El fichero x.Pal no es un concurso del club: tiene 0 líneas, y necesita la cabecera "
                            u"del concurso en la línea 2 y las palomas desde la línea 4. No se ha grabado nada.")},
        {"CLUB 2007\r\n", QStringLiteral(u"El fichero x.Pal no es un concurso del club: tiene 1 línea, y necesita la "
                                          u"cabecera del concurso en la línea 2 y las palomas desde la línea 4. No se "
                                          u"ha grabado nada.")},
        {blank, QStringLiteral(u"Las coordenadas de la suelta del fichero x.Pal no son números (ordenada "
                               u"\"          \", abcisa \" 482345,10\"). No se ha grabado nada.")},
        {letters, QStringLiteral(u"Las coordenadas de la suelta del fichero x.Pal no son números (ordenada "
                                 u"\"4365123,45\", abcisa \" 4823x5,10\"). No se ha grabado nada.")},
        {noDate, QStringLiteral(u"La fecha de suelta del fichero x.Pal no es una fecha (\"31/02/2007\"). "
                                u"No se ha grabado nada.")},
    };
    const QStringList before = everyTable(*db);
    // Each refused file must leave the tables exactly as they were before the loop, so a refusal
    // found partway through a file writes nothing.
    for (const auto& [bytes, message] : cases) {
        EXPECT_EQ(import(bytes), message);
        EXPECT_EQ(everyTable(*db), before);
    }
}

TEST_F(ClubImportRows, ControlCharactersAndUnicodeAreRefused)
{
    const QByteArray good = fixture(QStringLiteral("largo.Pal"));
    // Each variant replaces one text of the good fixture with other bytes.
    const auto with = [&good](const char* from, const QByteArray& to) { return QByteArray(good).replace(from, to); };
    // Builds the refusal for a control character, given as line number, character code and 1-based
    // column.
    const auto control = [](int line, int code, int column) {
        return QStringLiteral(u"El fichero x.Pal no es un concurso del club: la línea %1 tiene un carácter de "
                              u"control (código %2) en la columna %3. No se ha grabado nada.")
            .arg(line)
            .arg(code)
            .arg(column);
    };
    const QString unicode = QStringLiteral(u"El fichero x.Pal no es un concurso del club: está escrito en Unicode "
                                           u"(UTF-16), y un concurso del club es texto de Windows, un byte por "
                                           u"carácter. No se ha grabado nada.");
    // The fixture decoded byte for byte, then encoded as UTF-16. This gives the same text in each
    // byte order, with and without a byte order mark.
    const QString text = QString::fromLatin1(good);
    QStringEncoder littleEndian(QStringEncoder::Utf16LE);
    QStringEncoder bigEndian(QStringEncoder::Utf16BE);
    // Columns are 1-based within the line. For example, the tab replaces the blank after "Ciudad",
    // and since the province starts at column 104 and "Ciudad" is six characters, the tab lands at
    // column 110.
    const std::pair<QByteArray, QString> cases[] = {
        // A ring that would look like 05-12345, a release point's name like another's.
        {with("05-12345  ", QByteArray("05-12345\0 ", 10)), control(7, 0, 19)},
        {with("de San Juan  ", QByteArray("de San Juan\0 ", 13)), control(2, 0, 25)},
        {with("Ciudad Real", "Ciudad\tReal"), control(2, 9, 110)},
        {with("10:15:22", "10:15\x7f" "22"), control(4, 127, 26)},
        {with("0712 9999907-0054322", "0712 9999\n07-0054322"),
         QStringLiteral(u"El fichero x.Pal no es un concurso del club: la línea 10 termina con un salto de línea LF "
                        u"sin CR (como los escribe Linux), y las líneas de un concurso del club terminan con CR LF. "
                        u"No se ha grabado nada.")},
        // The bytes code page 1252 leaves unassigned read as C1 controls.
        {with("Ciudad Real", "Ciudad\x81Real"), control(2, 0x81, 110)},
        {with("de San Juan", "de San\x8dJuan"), control(2, 0x8d, 20)},
        {with("05-12345", "05-\x8f" "2345"), control(7, 0x8f, 14)},
        {with("10:15:22", "10:15\x90" "22"), control(4, 0x90, 26)},
        {with("ESP  3S 1", "ESP  3S\x9d" "1"), control(4, 0x9d, 45)},
        {"\xff\xfe" + QByteArray(littleEndian.encode(text)), unicode},
        {QByteArray(littleEndian.encode(text)), unicode},
        {QByteArray(bigEndian.encode(text)), unicode},
    };
    const QStringList before = everyTable(*db);
    for (const auto& [bytes, message] : cases) {
        EXPECT_EQ(import(bytes), message);
        EXPECT_EQ(everyTable(*db), before);
    }

    // Outside the fields (line 2's column 85, past a pigeon line's last field) nothing is read.
    QByteArray outside = with("21:15X 850", "21:15\x01 850");
    outside.replace("3S 1\r\n", "3S 1\x1a\r\n");
    ASSERT_EQ(import(outside), QString());
    // Importing the good file after the accepted variant still leaves four pigeons, so the second
    // import added none.
    ASSERT_EQ(import(good), QString());
    EXPECT_EQ(dump(*db, QStringLiteral("select count(*) from Palomas")), QStringList{"4"});
}

TEST_F(ClubImportRows, CutFilesLineEndsAndEncodingsAreNamed)
{
    const QByteArray good = fixture(QStringLiteral("largo.Pal"));
    // The file without its closing blank line, cut after `keep` characters of its last line.
    const qsizetype last = good.lastIndexOf("0712 99999");
    const auto cutAt = [&](int keep) { return good.left(last + keep); };
    const auto cut = [](int column, const char* field, int first, int lastColumn) {
        return QStringLiteral(u"El fichero x.Pal está cortado: su última línea, la 10, acaba en la columna %1, dentro "
                              u"del campo %2 (columnas %3 a %4). No se ha grabado nada.")
            .arg(column)
            .arg(QString::fromUtf8(field))
            .arg(first)
            .arg(lastColumn);
    };
    const auto zone = [](const char* text) {
        return QStringLiteral(u"El huso de la suelta del fichero x.Pal (línea 2, columnas 73 a 74: \"%1\") tiene que "
                              u"ser un número entero entre 1 y 60. No se ha grabado nada.")
            .arg(QString::fromUtf8(text));
    };
    // Changes the header's days from 1 to 3 before applying a second replacement, so that days up
    // to 3 become valid.
    const auto threeDays = [&good](const char* from, const char* to) {
        return QByteArray(good).replace("12/05/2007 14365123", "12/05/2007 34365123").replace(from, to);
    };
    const auto day = [](int line, const char* text) {
        return QStringLiteral(u"El día de llegada de la línea %1 del fichero x.Pal (\"%2\") tiene que ser un número "
                              u"entero entre 0 y 3. No se ha grabado nada.")
            .arg(line)
            .arg(QString::fromUtf8(text));
    };
    // Replaces the two-character zone field between the release time 08:30 and sunrise 06:41.
    const auto withZone = [&good](const char* text) {
        return QByteArray(good).replace("08:303006:41", QByteArray("08:30") + text + "06:41");
    };
    QByteArray unixEnds = good;
    unixEnds.replace("\r\n", "\n");
    QByteArray oneUnixEnd = good;
    oneUnixEnd.replace("3S 1\r\n0712 99999", "3S 1\n0712 99999");
    const QString utf8 = QStringLiteral(u"El fichero x.Pal no es un concurso del club: está escrito en Unicode (UTF-8), "
                                        u"con las letras acentuadas en dos bytes, y un concurso del club es texto de "
                                        u"Windows, un byte por carácter. No se ha grabado nada.");
    // A line inside the file that stops inside such a field is as cut, whoever's it is.
    const auto cutLine = [&good](const char* line, const char* kept, int number, int column, const char* field,
                                 int first, int lastColumn) {
        // Replaces a whole line inside the file with its first characters. The message differs
        // from a cut last line because the file goes on after it.
        return std::pair(QByteArray(good).replace(line, kept),
                         QStringLiteral(u"El fichero x.Pal tiene una línea cortada: la línea %1 acaba en la columna "
                                        u"%2, dentro del campo %3 (columnas %4 a %5). No se ha grabado nada.")
                             .arg(number)
                             .arg(column)
                             .arg(QString::fromUtf8(field))
                             .arg(first)
                             .arg(lastColumn));
    };
    // A cut ending inside a required field is refused, with the field and its columns named. For
    // example, cutAt(18) ends inside the ring at columns 11 to 20. The zone is quoted trimmed, so
    // " 0" shows as "0" and two blanks show as an empty text.
    const std::pair<QByteArray, QString> cases[] = {
        {cutAt(18), cut(18, "anilla", 11, 20)},
        {cutAt(24), cut(24, "hora de llegada", 21, 28)},
        cutLine("0712 9999907-005432110:14:00 0   5 15ESP  1S 1", "60   1234 25-61", 5, 15, "anilla", 11, 20),
        cutLine("0712 1234506/000007700:00:00       20     9   ", "0712 1234506/000007700:00", 6, 25,
                "hora de llegada", 21, 28),
        cutLine("0712 1234507-001234510:15:22 0  12 20ESP  3S 1", "071", 4, 3, "código del concurso", 1, 5),
        {unixEnds, QStringLiteral(u"El fichero x.Pal no es un concurso del club: la línea 1 termina con un salto de "
                                  u"línea LF sin CR (como los escribe Linux), y las líneas de un concurso del club "
                                  u"terminan con CR LF. No se ha grabado nada.")},
        {oneUnixEnd, QStringLiteral(u"El fichero x.Pal no es un concurso del club: la línea 4 termina con un salto "
                                    u"de línea LF sin CR (como los escribe Linux), y las líneas de un concurso del "
                                    u"club terminan con CR LF. No se ha grabado nada.")},
        {QString::fromLatin1(good).toUtf8(), utf8},
        {"\xef\xbb\xbf" + good, utf8},
        {withZone("99"), zone("99")},
        {withZone("-1"), zone("-1")},
        {withZone("ab"), zone("ab")},
        {withZone(" 0"), zone("0")},
        {withZone("  "), zone("")},
        // Times bounded as where they are typed, named by line and field.
        {QByteArray(good).replace("08:303006:4121:15", "25:003006:4121:15"),
         QStringLiteral(u"La hora de suelta de la línea 2 del fichero x.Pal (\"25:00\") tiene que ser una hora entre "
                        u"00:00 y 23:59. No se ha grabado nada.")},
        {QByteArray(good).replace("08:303006:4121:15", "08:303099:9921:15"),
         QStringLiteral(u"El amanecer de la línea 2 del fichero x.Pal (\"99:99\") tiene que ser una hora entre "
                        u"00:00 y 23:59. No se ha grabado nada.")},
        {QByteArray(good).replace("11:02:03", "11:4    "),
         QStringLiteral(u"La hora de llegada de la línea 7 del fichero x.Pal (\"11:4\") tiene que ser una hora "
                        u"entre 00:00:00 y 23:59:59. No se ha grabado nada.")},
        // A day is a whole number from 0 to the race's days (3 here), like an arrival named by line.
        {threeDays("10:15:22 0", "10:15:22 X"), day(4, "X")},
        {threeDays("10:15:22 0", "10:15:22-1"), day(4, "-1")},
        {threeDays("11:02:03 0", "11:02:0399"), day(7, "99")},
        {threeDays("11:02:03 0", "11:02:03 4"), day(7, "4")},
        {threeDays("00:00:00      ", "00:00:00 X    "), day(6, "X")},  // not clocked, yet not a day
    };
    const QStringList before = everyTable(*db);
    // As before, every refusal is checked against the snapshot taken before the loop.
    for (const auto& [bytes, message] : cases) {
        EXPECT_EQ(import(bytes), message);
        EXPECT_EQ(everyTable(*db), before);
    }

    // A last line needs no line end, ending after its arrival or among the fields after it, and
    // any line may end so; a line of blanks is one with every field empty; a UTF-8 mark before
    // plain ASCII is read past; a day up to the race's last is one.
    QByteArray ascii = good;
    // Removes the file's only accented byte, so that a UTF-8 mark followed by pure ASCII is
    // accepted rather than refused as UTF-8.
    ascii.replace("Alc\xe1zar", "Alcazar");
    // The first pigeon line now stops right after its day field.
    const QByteArray shortLine = QByteArray(good).replace("07-001234510:15:22 0  12 20ESP  3S 1", "07-001234510:15:22 0");
    // A pigeon line becomes three blanks and is accepted as a line with every field empty.
    const QByteArray blankLine = QByteArray(good).replace("0712 12345          10:20:00 0     20ESP      ", "   ");
    // Each accepted variant goes into a fresh folder with no seeded pigeon. The check only looks
    // at the race's palomar value (20) and the four lines stored.
    for (const QByteArray& bytes : {cutAt(28), cutAt(44), cutAt(45), cutAt(46), shortLine, blankLine,
                                    "\xef\xbb\xbf" + ascii, withZone("60"), withZone(" 1"),
                                    threeDays("11:02:03 0", "11:02:03 3")}) {
        testsupport::ProgramFolder other;
        auto loft = other.open();
        ASSERT_EQ(exchange::importClubFile(*loft, bytes, QStringLiteral("x.Pal"), kLoft, true), QString());
        EXPECT_EQ(dump(*loft, QStringLiteral("select palomar, (select count(*) from coldeta) from concurso")),
                  QStringList{"20|4"});
    }
}

// The club's program may end the file with a pigeon line that stops after its classified flag
// (the loft's order blank, no blanks after it) and no line end: it reads as the same short line
// with one.
TEST_F(ClubImportRows, ALastLineEndingAmongItsOptionalFieldsNeedsNoLineEnd)
{
    const QByteArray good = fixture(QStringLiteral("largo.Pal"));
    // The last line is replaced by one that ends right after its classified flag "S", with no line
    // end.
    const QByteArray lines = good.left(good.lastIndexOf("0712 99999")) + "0712 1234507-005432210:30:00 0   3 30ESP  2S";
    ASSERT_EQ(import(lines), QString());
    testsupport::ProgramFolder other;
    auto ended = other.open();
    // The second folder gets the same seed as the fixture, so that its snapshot can be compared
    // with db's in full.
    testsupport::insertRow(*ended, QStringLiteral("Palomas"),
                           {{"panilla", "05-12345"}, {"psexo", "Macho"}, {"pestado", "Encestada"}});
    // The same bytes plus CR LF must produce exactly the same rows as the version with no line
    // end.
    ASSERT_EQ(exchange::importClubFile(*ended, lines + "\r\n", QStringLiteral("x.Pal"), kLoft, true), QString());
    EXPECT_EQ(everyTable(*db), everyTable(*ended));
    // The line's order field is empty and its classified flag is "S"; the value 30 is the file's
    // palomar.
    EXPECT_EQ(dump(*db, QStringLiteral("select comprobacion, dia, desig1, desig2, clasifc, "
                                       "(select palomar from concurso) from coldeta where anilla = '07-54322'")),
              QStringList{"10:30:00|0|<null>|2|S|30"});
}

// A line of another race than the header's is stored in that race, and its day is one of that
// race's: the header's days for the header's race, the loft's race's days for a race it holds,
// and any whole number from 0 for a race it lacks.
TEST_F(ClubImportRows, EachLinesDayIsOneOfItsOwnRace)
{
    // The header's race 0712 is of one day (the loft's race of that code, of three, is rewritten);
    // the loft holds race 0713 of two days and no race 0799.
    testsupport::insertRow(*db, QStringLiteral("concurso"), {{"codigo", "0712"}, {"dias", 3}});
    // Race 0713 exists in the loft with two days, while race 0799 does not exist at all.
    testsupport::insertRow(*db, QStringLiteral("concurso"),
                           {{"codigo", "0713"}, {"fsuelta", QDate(2007, 5, 5)}, {"dias", 2}});
    const QByteArray good = fixture(QStringLiteral("largo.Pal"));
    // Rewrites the first pigeon line's race code and its two-character day field.
    const auto line = [&good](const char* code, const char* day) {
        return QByteArray(good).replace("0712 1234507-001234510:15:22 0",
                                        QByteArray(code) + " 1234507-001234510:15:22" + day);
    };
    const auto refused = [](const char* day, int last) {
        return QStringLiteral(u"El día de llegada de la línea 4 del fichero x.Pal (\"%1\") tiene que ser un número "
                              u"entero entre 0 y %2. No se ha grabado nada.")
            .arg(QString::fromUtf8(day))
            .arg(last);
    };
    // The bounds in the messages are 1 for the header's own race, even though the loft's 0712 had
    // 3 days; 2 for the loft's 0713; and 99 for the unknown 0799, where even "X" is refused.
    const std::pair<QByteArray, QString> cases[] = {
        {line("0712", " 2"), refused("2", 1)},
        {line("0713", " 3"), refused("3", 2)},
        {line("0799", " X"), refused("X", 99)},
    };
    const QStringList before = everyTable(*db);
    for (const auto& [bytes, message] : cases) {
        EXPECT_EQ(import(bytes), message);
        EXPECT_EQ(everyTable(*db), before);
    }
    // A day within its own race's range is accepted. Each import stores the line under its own
    // race code.
    for (const QByteArray& bytes : {line("0713", " 2"), line("0799", " 3")})
        ASSERT_EQ(import(bytes), QString());
    // Both imports leave a row for 07-12345, one per race, in the order they were imported.
    EXPECT_EQ(dump(*db, QStringLiteral("select codigo, dia from coldeta where anilla = '07-12345' order by rowid")),
              (QStringList{"0713|2", "0799|3"}));
}

TEST_F(ClubImportRows, AFailedWriteLeavesNothing)
{
    // A trigger that aborts every insert into coldeta, so the import fails partway through
    // writing.
    db->exec(QStringLiteral("create trigger stop before insert on coldeta begin select raise(abort, 'disk'); end"));
    // A failed write is thrown as db::Error, unlike a malformed file, which is reported through
    // the returned message.
    EXPECT_THROW(import(fixture(QStringLiteral("largo.Pal"))), db::Error);
    // Nothing the import would have stored remains: Psuelta stays empty and Palomas holds only the
    // seeded pigeon.
    EXPECT_EQ(dump(*db, QStringLiteral("select (select count(*) from Psuelta), (select count(*) from Palomas)")),
              QStringList{"0|1"});
}

}  // namespace
