#include "results/clockimport.h"

#include "platform/db/database.h"
#include "platform/sheet/workbook.h"
#include "results_fixture.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace {

QString fixture(const QString& name) { return QStringLiteral(TEST_SOURCE_DIR "/fixtures/sheet/") + name; }

std::string rowText(const results::ClockRow& r)
{
    return QStringList{QString::number(r.numero), r.inicial, r.anilla, r.sexo, r.color, r.dia, r.hora, r.club}
        .join(u'|')
        .toStdString();
}

// The clock's workbook as both writers save it: rows until column A is empty, the ring cut
// from the trimmed code but its number from the code as written, each row's own country, a
// male's sex however its letter is written.
TEST(ClockImport, ReadsTheArrivalSheet)
{
    const std::vector<std::string> expected = {
        "1|ESP|05-0012345|MACHO|Azul|03/05/2026|10:15:30|123456",
        "2|ESP|06-6-77|HEMBRA|Rodado|03/05/2026|11:00:00|123456",
        "3||07-555|MACHO|Rojo|04/05/2026|00:00:00|999999",
        "4|ESP|05-12|HEMBRA|Gris|04/05/2026|09:30:00|123456",
    };
    for (const char* file : {"reloj.xlsx", "reloj.xls"}) {
        QString error;
        auto book = sheet::Workbook::open(fixture(file), &error);
        ASSERT_TRUE(book) << error.toStdString();
        sheet::Sheet* hoja = book->sheet("Hoja4", &error);
        ASSERT_TRUE(hoja) << file;
        std::vector<std::string> rows;
        for (const auto& r : results::leehoja(*hoja))
            rows.push_back(rowText(r));
        EXPECT_EQ(rows, expected) << file;
    }
}

// The sex is read as the register reads a sex: a male however the clock writes it, any other a
// hen.
TEST(ClockImport, ReadsTheSexAsTheRegisterDoes)
{
    auto book = sheet::Workbook::open(fixture("reloj.xlsx"));
    ASSERT_TRUE(book);
    sheet::Sheet* hoja = book->sheet("Hoja4");
    ASSERT_TRUE(hoja);
    const std::pair<const char*, const char*> cases[] = {
        {"M", "MACHO"}, {"m", "MACHO"}, {" Macho ", "MACHO"}, {"H", "HEMBRA"}, {"S", "HEMBRA"}, {"", "HEMBRA"}};
    for (const auto& [cell, sexo] : cases) {
        hoja->setText(2, 4, QString::fromUtf8(cell));
        EXPECT_EQ(results::leehoja(*hoja).at(0).sexo, sexo) << cell;
    }
}

TEST(ClockImport, RowTwoIsReadEvenWhenEmpty)
{
    auto book = sheet::Workbook::open(fixture("cells.xlsx"));
    ASSERT_TRUE(book);
    const auto rows = results::leehoja(*book->sheet("Hoja1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rowText(rows[0]), "1||-|HEMBRA||//||");
}

class ClockSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.open();
        db->exec("insert into palomas (panilla, pestado, psexo) values ('05-12', 'Encestada', 'Hembra')");
        db->exec("insert into coldeta (codigo, anilla, socio, comprobacion) values ('C1', '06-6-77', 'antes', '10:00:00')");
        auto book = sheet::Workbook::open(fixture("reloj.xlsx"));
        rows = results::leehoja(*book->sheet("Hoja4"));
        race.race.codigo = "c1";
        race.race.fsuelta = QDate(2026, 5, 3);
        race.flight = {"08:00", "2", "07:00", "21:00", "300000"};
    }
    std::vector<std::string> table(const QString& sql) { return resultstest::table(*db, sql); }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
    std::vector<results::ClockRow> rows;
    results::DeskRace race;
};

TEST_F(ClockSaveTest, AddsResultsAndPigeonsOnceAndNeverOverwrites)
{
    const results::ClockSaved saved = results::grabahoja(*db, race, rows, "L-77");
    EXPECT_EQ(saved.results, 3);
    EXPECT_EQ(saved.pigeons, QStringList({"05-0012345", "06-6-77", "07-555"}));
    EXPECT_EQ(table("select codigo, socio, anilla, pais, sexo, comprobacion, dia, round(tireal, 4),"
                    " round(velocidad, 4), desig1, desig2, desig3, nota, distancia from coldeta order by rowid"),
              (std::vector<std::string>{
                  "C1|antes|06-6-77|·|·|10:00:00|·|·|·|·|·|·|·|·",
                  "C1|L-77|05-0012345|ESP|M|10:15:30|1|135,5|2214,0221|1| | | |300000",
                  "C1|L-77|07-555||M|00:00:00|2|0|0|3| | | |300000",
                  "C1|L-77|05-12|ESP|H|09:30:00|2|990|303,0303|4| | | |300000",
              }));
    EXPECT_EQ(table("select panilla, \"paño\", psexo, pcolor, pais, pfechanac, pestado, ptipo, psnombre"
                    " from palomas order by rowid"),
              (std::vector<std::string>{
                  "05-12|·|Hembra|·|·|·|Disponible|·|·",  // basketed, clocked by the sheet
                  "05-0012345|2005|MACHO|Azul|ESP|01/01/2005|Disponible|Viajera|·",
                  "06-6-77|2006|HEMBRA|Rodado|ESP|01/01/2006|Disponible|Viajera|·",
                  "07-555|2007|MACHO|Rojo|Esp|01/01/2007|Extraviada|Viajera|·",
              }));

    EXPECT_EQ(saved.kept, QStringList{"06-6-77"});

    // Saved again, only the ring whose time differs from the sheet's is named.
    const results::ClockSaved again = results::grabahoja(*db, race, rows, "L-77");
    EXPECT_EQ(again.results, 0);
    EXPECT_TRUE(again.pigeons.isEmpty());
    EXPECT_EQ(again.kept, QStringList{"06-6-77"});
    EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 4);
    EXPECT_EQ(db->scalar("select count(*) from palomas").toNumber(), 4);
}

// Basketed first, clocked from the sheet later: the rows not clocked (no clock time, an empty
// one, "00:00:00") take the sheet's times, and a ring already clocked keeps its time and is named.
TEST_F(ClockSaveTest, BasketedPigeonsTakeTheSheetsTimes)
{
    db->exec("delete from coldeta");
    db->exec("insert into coldeta (codigo, anilla, socio, comprobacion, desig1, nota) values"
             " ('C1', '05-0012345', 'L-77', '', 0, 'cesta'), ('C1', '06-6-77', 'L-77', null, 0, null),"
             " ('C1', '07-555', 'L-77', '09:00:00', 2, null), ('C2', '05-12', 'L-77', null, 0, null),"
             " ('C1', '05-12', 'L-77', '00:00:00', 0, null)");
    const results::ClockSaved saved = results::grabahoja(*db, race, rows, "L-77");
    EXPECT_EQ(saved.results, 0);
    EXPECT_EQ(saved.clocked, 3);
    EXPECT_EQ(saved.kept, QStringList{"07-555"});
    EXPECT_EQ(results::keptMessage(saved.kept),
              QStringLiteral(u"La hora de llegada de la anilla 07-555 ya estaba grabada en el concurso y se ha dejado "
                             u"como estaba, sin la de la hoja del reloj. Las demás llegadas se han grabado."));
    EXPECT_EQ(table("select codigo, anilla, comprobacion, dia, round(tireal, 4), round(velocidad, 4), desig1, nota,"
                    " distancia from coldeta order by rowid"),
              (std::vector<std::string>{
                  "C1|05-0012345|10:15:30|1|135,5|2214,0221|0|cesta|300000",
                  "C1|06-6-77|11:00:00|1|180|1666,6667|0|·|300000",
                  "C1|07-555|09:00:00|·|·|·|2|·|·",
                  "C2|05-12|·|·|·|·|0|·|·",
                  "C1|05-12|09:30:00|2|990|303,0303|0|·|300000",
              }));
    EXPECT_EQ(table("select panilla, pestado from palomas where panilla = '05-12'"),
              std::vector<std::string>{"05-12|Disponible"});
    EXPECT_EQ(results::keptMessage({}), QString());
}

// What the window tells once saved: the pigeons it added to the register, counted and named
// (the first ten), then the rings whose clock time it kept; nothing when there is neither.
TEST(ClockMessages, CountTheAddedPigeonsAndNameTheKeptRings)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("05-%1").arg(i);
    const struct {
        QStringList pigeons, kept;
        const char16_t* message;
    } cases[] = {
        {{}, {}, u""},
        {{"07-555"}, {},
         u"La paloma de la anilla 07-555 no estaba en el registro de palomas y se ha dado de alta en él con los "
         u"datos de la hoja del reloj."},
        {twelve, {},
         u"Las 12 palomas de las anillas 05-1, 05-2, 05-3, 05-4, 05-5, 05-6, 05-7, 05-8, 05-9, 05-10 y 2 más no "
         u"estaban en el registro de palomas y se han dado de alta en él con los datos de la hoja del reloj."},
        {{"05-0012345", "07-555"}, {"06-6-77"},
         u"Las 2 palomas de las anillas 05-0012345, 07-555 no estaban en el registro de palomas y se han dado de "
         u"alta en él con los datos de la hoja del reloj.\n\nLa hora de llegada de la anilla 06-6-77 ya estaba "
         u"grabada en el concurso y se ha dejado como estaba, sin la de la hoja del reloj. Las demás llegadas se han "
         u"grabado."},
    };
    for (const auto& c : cases) {
        results::ClockSaved saved;
        saved.pigeons = c.pigeons;
        saved.kept = c.kept;
        EXPECT_EQ(results::savedMessage(saved), QString::fromUtf16(c.message));
    }
}

// At the release itself, not clocked, or with no clock time, an arrival on the release day is
// taken; a pigeon added with no clock time is lost, as one with "00:00:00" is.
TEST_F(ClockSaveTest, ArrivalsFromTheReleaseOnAreTaken)
{
    rows[0].hora = "08:00:00";
    rows[1].hora = "00:00:00";
    rows[2].hora = "";
    rows[2].dia = "03/05/2026";
    results::grabahoja(*db, race, rows, "L-77");
    EXPECT_EQ(table("select anilla, comprobacion, dia from coldeta where socio = 'L-77' order by rowid"),
              (std::vector<std::string>{"05-0012345|08:00:00|1", "07-555||1", "05-12|09:30:00|2"}));
    EXPECT_EQ(table("select panilla, pestado from palomas where panilla <> '05-12' order by rowid"),
              (std::vector<std::string>{"05-0012345|Disponible", "06-6-77|Extraviada", "07-555|Extraviada"}));
}

TEST_F(ClockSaveTest, BasketingWritesTheFirstFiveFieldsOnly)
{
    race.basketing = true;
    rows[0].dia = "02/05/2026";  // basketed the day before: no day is stored, nothing to refuse
    results::grabahoja(*db, race, rows, "L-77");
    EXPECT_EQ(table("select codigo, socio, anilla, pais, sexo, comprobacion, dia, tireal, velocidad, desig1, desig2"
                    " from coldeta where socio = 'L-77' order by rowid"),
              (std::vector<std::string>{"C1|L-77|05-0012345|ESP|M|·|·|·|·|·|·", "C1|L-77|07-555||M|·|·|·|·|·|·",
                                        "C1|L-77|05-12|ESP|H|·|·|·|·|·|·"}));
    EXPECT_EQ(db->scalar("select count(*) from palomas").toNumber(), 4);
}

// A bad row or no race: a message, and nothing of the rows before it is kept.
TEST_F(ClockSaveTest, FailuresWriteNothing)
{
    const char* const kUndated = "El concurso C1 no tiene fecha de suelta, y los días de llegada de la hoja del reloj "
                                 "se cuentan desde ella.\nNo se ha grabado nada: elija «Sin fecha» en la lista de "
                                 "años de la ventana de Concursos y póngasela.";
    const struct {
        const char* what;
        std::function<void(results::DeskRace&, std::vector<results::ClockRow>&)> change;
        const char* message;
    } cases[] = {
        {"date", [](auto&, auto& r) { r[2].dia = "31/02/2026"; },
         "La fecha de llegada \"31/02/2026\" de la fila 3 no es una fecha válida."},
        {"year", [](auto&, auto& r) { r[1].anilla = "X6-6-77"; },
         "El año de la anilla \"X6-6-77\" de la fila 2 no se puede leer."},
        {"no race", [](auto& race, auto&) { race.race.codigo = ""; }, "No hay ningún concurso elegido en Datos Concursos."},
        // An older loft's race without a release date, stored as none or as an empty mask.
        {"no date", [](auto& race, auto&) { race.race.fsuelta = db::Value(); }, kUndated},
        {"empty date", [](auto& race, auto&) { race.race.fsuelta = "__/__/____"; }, kUndated},
        // Arrivals dated before the release would store a day below 1 and a negative flight.
        {"before release",
         [](auto&, auto& r) {
             r[0].dia = "03/05/2025";
             r[2].dia = "02/05/2026";
         },
         "La fecha de llegada de las anillas 05-0012345, 07-555 es anterior a la fecha de suelta del concurso "
         "(03/05/2026).\nNo se ha grabado nada: revise la fecha de suelta del concurso o la hoja del reloj."},
        {"one before release", [](auto&, auto& r) { r[3].dia = "01/05/2026"; },
         "La fecha de llegada de la anilla 05-12 es anterior a la fecha de suelta del concurso "
         "(03/05/2026).\nNo se ha grabado nada: revise la fecha de suelta del concurso o la hoja del reloj."},
        // On the release day before the release time (08:00), or at no time of day.
        {"before release time",
         [](auto&, auto& r) {
             r[0].hora = "07:12:00";
             r[1].hora = "07:59:59";
         },
         "La hora de llegada de las anillas 05-0012345, 06-6-77 es anterior a la hora de suelta del concurso (08:00 "
         "del 03/05/2026).\nNo se ha grabado nada: revise la hora de suelta del concurso o la hoja del reloj."},
        {"no time of day", [](auto&, auto& r) { r[3].hora = "99:99:99"; },
         "La hora de llegada \"99:99:99\" de la fila 4 tiene que ser una hora entre 00:00:00 y 23:59:59."},
        {"minutes only", [](auto&, auto& r) { r[0].hora = "25:00"; },
         "La hora de llegada \"25:00\" de la fila 1 tiene que ser una hora entre 00:00:00 y 23:59:59."},
        // A whole sheet of another year: the first ten rings are named, the rest counted.
        {"many before release",
         [](auto&, auto& r) {
             r.resize(12, r[0]);
             for (size_t i = 0; i < r.size(); ++i) {
                 r[i].anilla = QStringLiteral("05-%1").arg(i + 1);
                 r[i].dia = "03/05/2025";
             }
         },
         "La fecha de llegada de las anillas 05-1, 05-2, 05-3, 05-4, 05-5, 05-6, 05-7, 05-8, 05-9, 05-10 y 2 más es "
         "anterior a la fecha de suelta del concurso (03/05/2026).\nNo se ha grabado nada: revise la fecha de suelta "
         "del concurso o la hoja del reloj."},
    };
    for (const auto& c : cases) {
        results::DeskRace r = race;
        std::vector<results::ClockRow> rs = rows;
        c.change(r, rs);
        try {
            results::grabahoja(*db, r, rs, "L-77");
            ADD_FAILURE() << c.what;
        } catch (const results::ClockError& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        EXPECT_EQ(db->scalar("select count(*) from coldeta").toNumber(), 1) << c.what;
        EXPECT_EQ(db->scalar("select count(*) from palomas").toNumber(), 1) << c.what;
    }
}

}  // namespace
