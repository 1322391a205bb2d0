/*
 * Tests the updater's per-table copies from an earlier-layout database into the current one, and
 * the whole migration that chains them. Each test fills the fixture's `old` database through
 * add(), runs a copy that reads `old` by its path and writes into `target`, then reads `target`
 * back through rows() or count() and compares it field by field with an expected table. Together
 * the tests fix how layouts are told apart, how texts, numbers, dates and missing values convert,
 * which rows are carried, skipped or named as undated, the order rows keep, and that a refused
 * copy leaves `target` as it was.
 */
#include "migration_fixture.h"

#include "platform/sys/password.h"
#include "updater/migration.h"

using namespace updatertest;
using db::Value;
using Rows = std::vector<std::vector<Value>>;

namespace {

// A default-constructed Value, used in the expected rows for fields that must arrive as Null
// rather than as empty text.
const Value null;

TEST_F(MigrationTest, VersionMarkTellsTheLayouts)
{
    EXPECT_TRUE(updater::isCurrentLayout(*target));
    EXPECT_FALSE(updater::isCurrentLayout(*old));
    EXPECT_EQ(updater::layoutMark(*old), "estirpem");

    // Letter case counts, and a table too short for a sixteenth column is the earlier layout.
    old->exec("alter table Palomas rename column estirpem to PAISP");
    // Renaming the marker column to upper case PAISP still reads as the earlier layout, so the
    // mark is compared with its letter case.
    EXPECT_FALSE(updater::isCurrentLayout(*old));
    old->exec("create table Short (a TEXT); drop table Palomas; alter table Short rename to Palomas");
    // A Palomas table with a single column gives an empty mark rather than an error.
    EXPECT_EQ(updater::layoutMark(*old), "");
    old->exec("drop table Palomas");
    // Only a database with no Palomas table at all makes layoutMark throw.
    EXPECT_THROW(updater::layoutMark(*old), db::Error);
}

TEST_F(MigrationTest, PigeonsCarryTheirFieldsAndTheirParentsCountries)
{
    add("Palomas", {{"panilla", "05-1"}, {"pais", "BEL"}, {"psexo", "Hembra"}, {"pobserv", "buena"},
                    {"pfechanac", QDate(2005, 3, 2)}, {"paño", 2005}, {"ppadre", "05-3"}, {"pmadre", "05-9"}});
    // Father 05-1 is recorded as a female: its country is passed on all the same.
    add("Palomas", {{"panilla", "06-2"}, {"pais", "ESP"}, {"ppadre", "05-1"}, {"pmadre", "05-1"}});
    add("Palomas", {{"panilla", "05-3"}, {"pfechanac", QDate(2005, 1, 1)}});  // Null pais
    add("Palomas", {{"panilla", "07-4"}, {"ppadre", "05-3"}, {"pmadre", "NADA"}, {"pfechanac", "no es fecha"}});
    add("Palomas", {{"panilla", "07-5"}, {"pais", "FRA"}, {"pfechanac", "15/06/2007"}});

    const updater::CopyCount count = updater::pasaPalomas(old->path(), *target);
    EXPECT_EQ(count.carried, 5);
    EXPECT_EQ(count.skipped, 0);
    EXPECT_EQ(count.undated, (std::vector<updater::Undated>{{"07-4", "no es fecha"}}));

    // Traced: 05-1's father 05-3 exists with a Null country, so paisp is "", while its mother 05-9
    // is not in the table, so paism is a single space. 06-2 takes BEL from 05-1 for both parents.
    // A non-empty pobserv gains a trailing space and an empty one becomes " ". Year 2005 arrives
    // as text, "15/06/2007" is read day first, and "no es fecha" arrives Null and is named.
    const Rows expected{
        {"05-1", "BEL", "Hembra", "buena ", QDate(2005, 3, 2), "2005", "05-3", "05-9", "", " "},
        {"05-3", "", "", " ", QDate(2005, 1, 1), "", "", "", " ", " "},
        {"06-2", "ESP", "", " ", null, "", "05-1", "05-1", "BEL", "BEL"},
        {"07-4", "", "", " ", null, "", "05-3", "NADA", "", " "},
        {"07-5", "FRA", "", " ", QDate(2007, 6, 15), "", "", "", " ", " "},
    };
    EXPECT_EQ(rows("Palomas", {"panilla", "pais", "psexo", "pobserv", "pfechanac", "paño", "ppadre", "pmadre",
                               "paisp", "paism"},
                   "panilla"),
              expected);
    EXPECT_TRUE(updater::isCurrentLayout(*target));
}

TEST_F(MigrationTest, ParentLookUpTakesTheFirstRowOfARingInAnyCase)
{
    add("Palomas", {{"panilla", "05-A"}, {"pais", "POR"}});
    add("Palomas", {{"panilla", "05-a"}, {"pais", "ITA"}});
    add("Palomas", {{"panilla", ""}, {"pais", "VACIO"}});  // an empty ring: the Null parent's match
    add("Palomas", {{"panilla", "08-1"}, {"ppadre", "05-a"}, {"pmadre", "o'brien"}});

    // Parents are looked up by ring ignoring letter case.
    updater::pasaPalomas(old->path(), *target);
    const Rows got = rows("Palomas", {"paisp", "paism"});
    ASSERT_EQ(got.size(), 4u);
    // 05-A has Null parents, and these match the row with the empty ring, so both countries are
    // VACIO.
    EXPECT_EQ(got[0], (std::vector<Value>{"VACIO", "VACIO"}));
    // 08-1's father "05-a" finds the first matching row, 05-A (POR), not 05-a. Its mother
    // "o'brien" finds no row and gets a space, so a quote in the ring does not break the lookup.
    EXPECT_EQ(got[3], (std::vector<Value>{"POR", " "}));
}

TEST_F(MigrationTest, PairsAreTexts)
{
    add("parejas", {{"numero", 12}, {"inicialp", "A"}, {"anillap", "05-1"}, {"anillam", "05-2"}});
    add("parejas", {{"numero", 2.5}, {"nota", "segunda"}});

    EXPECT_EQ(updater::pasaParejas(old->path(), *target).carried, 2);
    // The number 2.5 becomes the text "2,5", with a comma as decimal mark. Fields the old row
    // lacks become "".
    const Rows expected{{"12", "A", "", "05-1", "05-2", ""}, {"2,5", "", "", "", "", "segunda"}};
    EXPECT_EQ(rows("Parejas", {"numero", "inicialp", "inicialm", "anillap", "anillam", "nota"}), expected);
}

TEST_F(MigrationTest, RacesGetDefaultsAndARaceWithoutADateIsCarriedAndNamed)
{
    add("Concurso", {{"codigo", "C1"}, {"fsuelta", QDate(2005, 5, 1)}, {"huso", 30}});
    add("Concurso", {{"codigo", "C1"}, {"suelta", "Toledo"}, {"provincia", "Madrid"}, {"enceste", "30/04/2005"},
                     {"fsuelta", "02/05/2005"}, {"dias", 1.5}, {"distancia", 123456.5}, {"palomar", 7},
                     {"ordenada", 4400000.25}, {"tipo", "Social"}});
    add("Concurso", {{"codigo", "C2"}});                             // no release date
    add("Concurso", {{"codigo", "C3"}, {"fsuelta", "sin fecha"}});  // not a date

    const updater::CopyCount count = updater::pasaConcursos(old->path(), *target);
    // Both rows coded C1 are carried; codes are not made unique.
    EXPECT_EQ(count.carried, 4);
    EXPECT_EQ(count.skipped, 0);
    EXPECT_EQ(count.undated, (std::vector<updater::Undated>{{"C2", ""}, {"C3", "sin fecha"}}));
    const QStringList fields{"codigo", "suelta", "provincia", "enceste", "fsuelta", "dias", "distancia",
                             "palomar", "club", "feder", "ordenada", "abcisa", "huso", "tipo", "tiempo"};
    // "02/05/2005" is read day first as 2 May. dias is 2.0 both where it was absent and where it
    // held 1.5. huso 30 becomes the text "30". An absent provincia or enceste stays Null, while an
    // absent suelta becomes "".
    const Rows expected{
        {"C1", "", null, null, QDate(2005, 5, 1), 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "30", "", ""},
        {"C1", "Toledo", "Madrid", "30/04/2005", QDate(2005, 5, 2), 2.0, 123456.5, 7.0, 0.0, 0.0, 4400000.25, 0.0,
         "", "Social", ""},
        {"C2", "", null, null, null, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "", "", ""},
        {"C3", "", null, null, null, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "", "", ""},
    };
    EXPECT_EQ(rows("concurso", fields), expected);
}

TEST_F(MigrationTest, ResultsKeepNullNumbersAndLeaveTheClockFieldsAtTheirDefaults)
{
    add("coldeta", {{"codigo", "C1"}, {"anilla", "05-1"}, {"tireal", 101.25}, {"palenv", 2.5}, {"desig1", 3},
                    {"nreloj", 4}, {"clasifc", "S"}, {"velocidad", 1200.5}});
    // A time that is not a number cannot go into its field: the row is still carried.
    add("coldeta", {{"codigo", "C1"}, {"anilla", "05-2"}, {"sexo", "M"}, {"tireal", "mucho"}, {"palenv", 3.5}});

    EXPECT_EQ(updater::pasaColdeta(old->path(), *target).carried, 2);
    const QStringList fields{"anilla", "sexo", "tireal", "palenv", "desig1", "desig2", "dia", "velocidad",
                             "desviacion1", "distancia", "nreloj", "clasifc"};
    // palenv 2.5 becomes 2.0 and 3.5 becomes 4.0, so halves round to the even number. The time
    // "mucho" arrives Null, yet its row is carried. nreloj and clasifc arrive Null even though the
    // first row gave them.
    const Rows expected{
        {"05-1", "", 101.25, 2.0, 3.0, "", "", 1200.5, null, null, null, null},
        {"05-2", "M", null, 4.0, null, "", "", null, null, null, null, null},
    };
    EXPECT_EQ(rows("coldeta", fields), expected);
}

TEST_F(MigrationTest, ReleasePointsAreAddedToTheNewOnesWithoutEo)
{
    target->exec("insert into Psuelta (suelta, eo) values (?, ?)", {"Ya estaba", "E"});
    add("Psuelta", {{"suelta", "Toledo"}, {"huso", 30}, {"eo", "O"}, {"distancia", 98765.4}, {"coordx", 400000.5}});
    add("Psuelta", {{"suelta", "Toledo"}, {"provincia", "Toledo"}});

    EXPECT_EQ(updater::pasaSueltas(old->path(), *target).carried, 2);
    // The row already in `target` stays first and the old rows are appended after it, both Toledo
    // rows included. eo is not carried, and a missing huso or provincia becomes "".
    const Rows expected{
        {"Ya estaba", "E", null, null, null, null, null},
        {"Toledo", null, "30", 98765.4, 400000.5, null, ""},
        {"Toledo", null, "", null, null, null, "Toledo"},
    };
    EXPECT_EQ(rows("Psuelta", {"suelta", "eo", "huso", "distancia", "coordx", "coordy", "provincia"}), expected);
}

TEST_F(MigrationTest, ColoursReplaceTheNewListOnlyWhenThereAreAny)
{
    target->exec("insert into color (color) values (?)", {"Nuevo"});
    updater::pasaColores(old->path(), *target);
    // An old colour table with no rows leaves the new list untouched.
    EXPECT_EQ(rows("color", {"color"}), (Rows{{"Nuevo"}}));

    add("color", {{"color", "Azul"}});
    add("color", {});
    EXPECT_EQ(updater::pasaColores(old->path(), *target).carried, 2);
    // Once the old table has rows it replaces the new list entirely, and a row with no colour
    // becomes "".
    EXPECT_EQ(rows("color", {"color"}), (Rows{{"Azul"}, {""}}));
}

TEST_F(MigrationTest, SettingsCarryTheFirstRowWithNewLicencesAndAHashedPassword)
{
    target->exec("insert into config (socio) values (?)", {"del blanco"});
    updater::pasaConfig(old->path(), *target);
    // Unlike colours, an empty old config still empties the new table.
    EXPECT_EQ(count("config"), 0);

    add("config", {{"licencia", "L1"}, {"licencia2", "L2"}, {"salto", 66}, {"confclave", "abc"}, {"coma", true},
                   {"confcocon", 1}, {"abcisa", "no numero"}, {"huso", 30}});
    add("config", {{"licencia", "L0"}, {"socio", "segundo"}});
    const updater::CopyCount count = updater::pasaConfig(old->path(), *target);
    EXPECT_EQ(count.carried, 1);
    EXPECT_EQ(count.skipped, 0);

    const QStringList fields{"licencia", "licencia2", "salto", "coma", "confcocon", "abcisa", "ordenada",
                             "huso", "socio", "tipe", "licnac1", "licnac2", "licreg2"};
    // Only the first old row is carried; L0 is dropped without being counted as skipped. 66 and 30
    // become texts, true and 1 become true, the non-number abcisa becomes Null, and licnac1,
    // licnac2 and licreg2 are set to "0".
    EXPECT_EQ(rows("config", fields), (Rows{{"L1", "L2", "66", true, true, null, null, "30", "", null, "0", "0", "0"}}));
    const QString stored = rows("config", {"confclave"})[0][0].toText();
    EXPECT_TRUE(sys::isHashedPassword(stored));
    // "abc" was hashed so that the upper-case ABC matches it.
    EXPECT_TRUE(sys::passwordMatches("ABC", stored));
}

// The password as the main program keeps it: one in the clear is hashed, one the main program
// hashed already (the loft opened before its update) is carried as it is, none stays none.
TEST_F(MigrationTest, SettingsKeepThePasswordTheMainProgramAccepts)
{
    const QString hashed = sys::hashPassword("ab1");
    struct Case {
        const char* name;
        Value stored;
        QString after;  // "" when none, "hash" when hashed anew
    };
    const std::vector<Case> cases{
        {"in the clear", "ab1", "hash"}, {"hashed", hashed, hashed}, {"empty", "", ""}, {"null", null, ""}};
    add("config", {{"licencia", "L1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pasaConfig run replaces the single config row in `target`, so row [0] read below
        // belongs to this case.
        old->exec("update config set confclave = ?", {c.stored});
        updater::pasaConfig(old->path(), *target);
        const QString stored = rows("config", {"confclave"})[0][0].toText();
        // A password hashed anew is checked by its form and by matching, not by its text.
        if (c.after == "hash")
            EXPECT_TRUE(sys::isHashedPassword(stored));
        else
            EXPECT_EQ(stored, c.after);
        // An empty and a Null password both arrive as "", and no text matches them.
        EXPECT_EQ(sys::passwordMatches("AB1", stored), !c.after.isEmpty());
    }
}

// A date is read as the older program could hold it, a number of days from 30/12/1899 too;
// what still cannot be read arrives empty and is named, with what it held.
TEST_F(MigrationTest, DatesHeldAsDayNumbersAreReadAndTheUnreadableOnesNamed)
{
    struct Case {
        const char* key;
        Value held;
        Value read;  // Null: not read
    };
    // Day numbers count from 30/12/1899, so 38423 is 12/03/2005 and 38423.75 drops its fraction to
    // land on the same day. 20050312, an impossible 30 February, a word and -700000 are not read.
    const std::vector<Case> cases{
        {"1", 38423, QDate(2005, 3, 12)},      {"2", 38423.75, QDate(2005, 3, 12)},
        {"3", "12/03/2005", QDate(2005, 3, 12)}, {"4", QDate(2005, 3, 12), QDate(2005, 3, 12)},
        {"5", 20050312, null},                   {"6", "2005-02-30", null},
        {"7", "basura", null},                   {"8", -700000, null},
        {"9", null, null}};
    for (const Case& c : cases) {
        add("Palomas", {{"panilla", c.key}, {"pfechanac", c.held}});
        add("Concurso", {{"codigo", c.key}, {"fsuelta", c.held}});
    }
    const std::vector<updater::Undated> unreadable{
        {"5", "20050312"}, {"6", "2005-02-30"}, {"7", "basura"}, {"8", "-700000"}};
    // A pigeon may have no birth date; a race needs its release date.
    std::vector<updater::Undated> undated = unreadable;
    // A Null date is named only for races, and with an empty held text.
    undated.push_back({"9", ""});
    EXPECT_EQ(updater::pasaPalomas(old->path(), *target).undated, unreadable);
    EXPECT_EQ(updater::pasaConcursos(old->path(), *target).undated, undated);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(target->scalar("select pfechanac from Palomas where panilla = ?", {c.key}), c.read);
        EXPECT_EQ(target->scalar("select fsuelta from concurso where codigo = ?", {c.key}), c.read);
    }
}

TEST_F(MigrationTest, WholeMigrationRunsInOrderAndReportsProgressAndUndatedRaces)
{
    testsupport::fillOldLoft(*old, 40, 6, 100);
    add("Concurso", {{"codigo", "SIN"}});
    std::vector<int> seen;
    int total = 0;
    const updater::MigrationReport report = updater::traspaso(old->path(), *target, [&](int done, int all) {
        seen.push_back(done);
        total = all;
    });

    EXPECT_EQ(count("Palomas"), 40);
    EXPECT_EQ(count("concurso"), 7);
    EXPECT_EQ(count("coldeta"), 100);
    EXPECT_EQ(count("color"), 5);
    EXPECT_EQ(report.skipped(), 0);
    ASSERT_EQ(report.copies.size(), 7u);
    // In the report's order of copies, races come fourth (index 3) and results fifth.
    EXPECT_EQ(report.copies[3].table, "Concurso");
    EXPECT_EQ(report.copies[3].undated, (std::vector<updater::Undated>{{"SIN", ""}}));
    // 154 steps in all: 40 pigeons, 7 races (6 filled plus SIN), 100 results and 5 colours, then
    // one step each for the two other copies.
    EXPECT_EQ(total, 40 + 7 + 100 + 5 + 1 + 1);
    // Progress never goes back and ends exactly at the total it announced.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), total);
}

TEST_F(MigrationTest, AFailureAnywhereLeavesTheNewDatabaseAsItWas)
{
    testsupport::fillOldLoft(*old, 10, 2, 10);
    target->exec("insert into color (color) values (?)", {"Nuevo"});
    add("parejas", {{"numero", 7}, {"nota", "buena"}});
    add("parejas", {{"numero", 12}, {"nota", "rota"}});
    // A pair the new table refuses: the pairs copy does not skip, so everything goes back, and
    // the user is told which pair, in Spanish.
    target->exec("create trigger refuse before insert on Parejas when new.nota = 'rota' "
                 "begin select raise(abort, 'pareja rechazada'); end");
    // The pairs copy does not skip a refused row, so the trigger's abort reaches traspaso as a
    // Refusal naming the pair.
    try {
        updater::traspaso(old->path(), *target);
        FAIL();
    } catch (const updater::Refusal& e) {
        EXPECT_EQ(e.message(), "No se ha podido pasar a la nueva Base de Datos el registro de Parejas con numero 12");
    }
    // The rollback also undoes the colour replacement, so the earlier "Nuevo" is back and no
    // pigeons remain.
    EXPECT_EQ(rows("color", {"color"}), (Rows{{"Nuevo"}}));
    EXPECT_EQ(count("Palomas"), 0);
    EXPECT_EQ(count("Parejas"), 0);

    // Result rows refused where the copy skips are counted and named, and the rest is carried.
    target->exec("drop trigger refuse");
    target->exec("create trigger refuse before insert on coldeta when new.anilla in ('00-0', '08-8') "
                 "begin select raise(abort, 'refused'); end");
    const updater::MigrationReport report = updater::traspaso(old->path(), *target);
    EXPECT_EQ(report.skipped(), 2);
    EXPECT_EQ(report.copies[4].refused, (QStringList{"codigo C0000, anilla 00-0", "codigo C0000, anilla 08-8"}));
    // The results copy skips the refused rows instead: 10 rows less the 2 refused leave 8, and
    // each refused row is named by race code and ring.
    EXPECT_EQ(count("coldeta"), 8);
}

// Rules break ties by the order the rows were entered: every table keeps it, whatever index
// the old file holds and wherever rows were deleted.
TEST_F(MigrationTest, RowsKeepTheOrderTheyWereEnteredIn)
{
    // Indexes on the old tables must not change the order in which rows are read.
    old->exec("create index coldeta_anilla on coldeta (anilla)");
    old->exec("create index Palomas_pmadre on Palomas (pmadre)");
    for (const char* ring : {"05-3", "05-1", "05-9", "05-2", "05-7"})
        add("Palomas", {{"panilla", ring}, {"pmadre", QString(ring).replace("05", "04")}});
    for (const char* ring : {"05-7", "05-1", "05-3", "05-2"})
        add("coldeta", {{"codigo", "C1"}, {"anilla", ring}});
    add("parejas", {{"numero", 3}});
    add("parejas", {{"numero", 1}});
    old->exec("delete from Palomas where panilla = '05-9'");

    updater::traspaso(old->path(), *target);
    const auto inOrder = [&](const QString& table, const QString& field) {
        QStringList values;
        for (const auto& row : rows(table, {field}))
            values << row[0].toText();
        return values;
    };
    // 05-9 was deleted, and the rest keep their entry order rather than ring or mother order.
    EXPECT_EQ(inOrder("Palomas", "panilla"), (QStringList{"05-3", "05-1", "05-2", "05-7"}));
    EXPECT_EQ(inOrder("coldeta", "anilla"), (QStringList{"05-7", "05-1", "05-3", "05-2"}));
    // Pairs keep 3 before 1, not sorted by number.
    EXPECT_EQ(inOrder("Parejas", "numero"), (QStringList{"3", "1"}));
}

TEST_F(MigrationTest, AnOldDatabaseWithoutATableOrFieldIsRefusedByName)
{
    old->exec("drop table Psuelta");
    // A missing table is named on its own.
    EXPECT_EQ(updater::missingOldField(*old), "Psuelta");
    old->exec("alter table coldeta drop column palenv");
    // With both faults present, coldeta.palenv is named, so results are checked before release
    // points.
    EXPECT_EQ(updater::missingOldField(*old), "coldeta.palenv");
    try {
        updater::traspaso(old->path(), *target);
        FAIL();
    } catch (const db::Error& e) {
        // traspaso refuses with the missing field in its Spanish message.
        EXPECT_EQ(e.message(), "A la Base de Datos antigua le falta coldeta.palenv");
    }
    // Nothing is copied once a field is missing.
    EXPECT_EQ(count("coldeta"), 0);
}

}  // namespace
