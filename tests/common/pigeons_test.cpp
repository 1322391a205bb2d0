#include "common/pigeons.h"
#include "common/shownrow.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The trim on a loft it has stored trimmed: nothing to tell, and not a row written.
void expectOnlyRead(db::Database& database)
{
    const double written = database.scalar(QStringLiteral("select total_changes()")).toNumber();
    EXPECT_TRUE(common::trimStoredRings(database).isEmpty());
    EXPECT_EQ(database.scalar(QStringLiteral("select total_changes()")).toNumber(), written);
}

// One look-up of a ring of the register for every window, on a loft as it is opened (its rings
// stored trimmed): letter case and blanks around the typed ring ignored, the sex compared by its
// letter.
TEST(RegisterRing, OneLookUpForEveryWindow)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    const auto pigeon = [&](const char* ring, const char* sex) {
        testsupport::insertRow(*database, QStringLiteral("Palomas"), {{"panilla", ring}, {"psexo", sex}});
    };
    pigeon("25-1005 ", "Macho");  // as older lofts hold it
    pigeon("25-1006", "HEMBRA");  // as the clock import stores a sex
    pigeon("25-1007", "Sin Sexo");
    pigeon("25-1008", "");
    pigeon("24-7", "Hembra");
    pigeon("24-7 ", "Macho");  // a twin with a blank: the first stored comes first
    EXPECT_EQ(common::trimStoredRings(*database).sharedRings, QStringList{"24-7"});
    const struct {
        const char* ring;
        const char* sex;
        common::UnknownRing lacking;
        const char* fault;  // nullptr: none
    } cases[] = {
        {"25-1005", "Macho", common::UnknownRing::Refused, nullptr},
        {" 25-1005 ", "", common::UnknownRing::Refused, nullptr},
        {"25-1005", "Hembra", common::UnknownRing::Accepted,
         "La Anilla 25-1005 está en el Registro como Macho, y aquí va una Hembra"},
        {"25-1006", "Hembra", common::UnknownRing::Refused, nullptr},
        {"25-1006", "Macho", common::UnknownRing::Refused,
         "La Anilla 25-1006 está en el Registro como HEMBRA, y aquí va un Macho"},
        {"25-1007", "Macho", common::UnknownRing::Accepted,
         "La Anilla 25-1007 está en el Registro como Sin Sexo, y aquí va un Macho"},
        {"25-1008", "Hembra", common::UnknownRing::Accepted,
         "La Anilla 25-1008 está en el Registro como Sin Sexo, y aquí va una Hembra"},
        {"25-1008", "", common::UnknownRing::Refused, nullptr},
        {"24-7", "Hembra", common::UnknownRing::Refused, nullptr},
        {"99-1", "Macho", common::UnknownRing::Refused, "La Anilla 99-1 no está en el Registro"},
        {"99-1", "Macho", common::UnknownRing::Accepted, nullptr},
        {"  ", "Macho", common::UnknownRing::Refused, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fault = common::registerRingFault(*database, QString::fromUtf8(c.ring),
                                                                       QString::fromUtf8(c.sex), c.lacking);
        EXPECT_EQ(fault.value_or(QString()), QString::fromUtf8(c.fault ? c.fault : "")) << c.ring << " " << c.sex;
    }

    // The row it finds, as a statement over many rings does.
    const QString rowOf = QStringLiteral("select panilla from palomas where rowid = ") + common::registerRowSql("?1");
    EXPECT_EQ(database->scalar(rowOf, {QStringLiteral("25-1005")}).toText(), "25-1005");
    EXPECT_EQ(database->scalar(rowOf, {QStringLiteral("25-1006 ")}).toText(), "25-1006");
    EXPECT_TRUE(database->scalar(rowOf, {QString()}).isNull());
}

// Which pigeon owns a ring's race lines, children and pairs, by each form of the rule: the
// condition a statement tests, a pass over the register in stored order, and the register's
// pigeon of a row. Only the first stored pigeon of a ring that is not empty owns them.
TEST(RegisterRing, EveryFormOfTheRuleFindsTheSameOwners)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    for (const db::Value& ring : {db::Value("25-1"), db::Value("25-1"), db::Value("ab-12"), db::Value("AB-12"),
                                  db::Value(""), db::Value(), db::Value("25-2")})
        testsupport::insertRow(*database, QStringLiteral("Palomas"), {{"panilla", ring}});
    const QString owners = QStringLiteral("1010001");
    QString bySql, byPass, byRow;
    common::LinkOwners pass;
    for (db::Rows rows = database->query(
             QStringLiteral("select p.rowid, p.panilla, %1 from Palomas p order by p.rowid").arg(common::ownsLinksSql("p")));
         rows.next();) {
        bySql += QString::number(rows.value(2).toNumber());
        byPass += pass.owns(db::noCaseKey(rows.utf8(1))) ? u'1' : u'0';
        const auto pigeon = common::registerPigeon(
            *database, common::shownNow(*database, common::Listed::Pigeon, static_cast<long long>(rows.value(0).toNumber())));
        byRow += pigeon && pigeon->ownsLinks ? u'1' : u'0';
    }
    EXPECT_EQ(bySql, owners);
    EXPECT_EQ(byPass, owners);
    EXPECT_EQ(byRow, owners);
}

// An older loft's rings are stored without the blanks around them, in every place a ring
// stands, once: the loft opened again is only read. What the trim brings together (two pigeons
// holding one ring, a race holding one ring on two lines) or empties (a ring of blanks only) is
// named, and every row is kept.
TEST(RegisterRing, AnOlderLoftsRingsAreStoredTrimmedOnce)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    const auto insert = [&](const char* table, const testsupport::Row& row) {
        testsupport::insertRow(*database, QString::fromLatin1(table), row);
    };
    insert("Palomas", {{"panilla", "25-1005 "}, {"ppadre", " 24-1"}, {"pmadre", "24-2\t"}});
    insert("Palomas", {{"panilla", " 25-1006"}, {"ppadre", " "}});
    insert("Palomas", {{"panilla", "24-7"}});
    insert("Palomas", {{"panilla", "24-7 "}});
    insert("Palomas", {{"panilla", "AB-12"}});
    insert("Palomas", {{"panilla", "ab-12\u00a0"}});
    insert("Palomas", {{"psnombre", "sin anilla"}});
    insert("Palomas", {{"panilla", "  "}, {"psnombre", "Blanca "}});
    insert("Palomas", {{"panilla", "\t"}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", " 25-1005 "}, {"comprobacion", "00:00:00"}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", "25-1006"}});
    insert("coldeta", {{"codigo", "1"}, {"anilla", "25-1005"}, {"comprobacion", "10:15:00"}});
    // Two lines that were one ring before: not the trim's doing, not named.
    insert("coldeta", {{"codigo", "2"}, {"anilla", "25-1006"}, {"comprobacion", "09:00:00"}});
    insert("coldeta", {{"codigo", "2"}, {"anilla", "25-1006"}});
    insert("Parejas", {{"numero", "1"}, {"anillap", "25-1005 "}, {"anillam", " 25-1006"}});

    const common::TrimmedRings trimmed = common::trimStoredRings(*database);
    EXPECT_EQ(trimmed.sharedRings, (QStringList{"24-7", "AB-12"}));
    EXPECT_EQ(trimmed.emptiedPigeons, (QStringList{"Blanca", ""}));
    ASSERT_EQ(trimmed.doubledLines.size(), 1u);
    EXPECT_EQ(trimmed.doubledLines[0].race, "1");
    EXPECT_EQ(trimmed.doubledLines[0].ring, "25-1005");
    EXPECT_EQ(trimmed.doubledLines[0].arrivals, (QStringList{"", "10:15:00"}));
    const auto column = [&](const char* table, const char* field) {
        QStringList out;
        for (const auto& row : database->rows(QStringLiteral("select %1 from %2 order by rowid").arg(field, table)))
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toText());
        return out.join(u'|');
    };
    EXPECT_EQ(column("Palomas", "panilla"), "25-1005|25-1006|24-7|24-7|AB-12|ab-12|<null>||");
    EXPECT_EQ(column("Palomas", "ppadre"), "24-1||<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(column("Palomas", "pmadre"), "24-2|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(column("coldeta", "anilla"), "25-1005|25-1006|25-1005|25-1006|25-1006");
    EXPECT_EQ(column("Parejas", "anillap") + '|' + column("Parejas", "anillam"), "25-1005|25-1006");

    expectOnlyRead(*database);

    EXPECT_EQ(common::sharedRingsMessage(trimmed),
              "Las Anillas se guardan ahora sin blancos delante ni detrás, y así:\n"
              "- estas Anillas las lleva más de una Paloma del Registro: 24-7, AB-12 (cambie la Anilla de la Paloma "
              "que no la deba llevar, o bórrela, en Mantenimiento de Palomas);\n"
              "- estas Palomas se quedan sin Anilla: Blanca, una sin nombre (póngales su Anilla con Cambio de Anilla, "
              "o bórrelas, en Mantenimiento de Palomas);\n"
              "- este Concurso lleva la misma Anilla en más de una línea: Concurso 1, Anilla 25-1005, llegadas sin "
              "comprobar y 10:15:00 (borre la línea que sobre en Datos Concursos).\n"
              "No se ha juntado ni borrado nada.");
}

// An older loft's race codes are stored without the blanks around them too, in the races and
// in their lines, once: a race whose code would then be another's is given one of its own, and
// so is named, with what went with it; so is a race that then holds a ring on two lines; every
// row is kept, and the report says that codes were trimmed.
TEST(RegisterRing, AnOlderLoftsRaceCodesAreStoredTrimmedOnce)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    const auto insert = [&](const char* table, const testsupport::Row& row) {
        testsupport::insertRow(*database, QString::fromLatin1(table), row);
    };
    insert("concurso", {{"codigo", "8"}, {"suelta", "Mérida"}, {"fsuelta", QDate(2025, 5, 2)}});
    insert("concurso", {{"codigo", "8 "}, {"suelta", "Cáceres "}, {"fsuelta", QDate(2026, 5, 2)}});
    insert("concurso", {{"codigo", "\t9"}});
    insert("concurso", {{"codigo", "a1"}});
    insert("concurso", {{"codigo", "A1\u00a0"}});
    insert("concurso", {{"codigo", "2"}});
    insert("concurso", {{"codigo", "2"}});  // shared before: not the trim's doing, not named
    insert("concurso", {});
    insert("coldeta", {{"codigo", "8 "}, {"anilla", "25-1"}, {"comprobacion", "10:15:00"}});
    insert("coldeta", {{"codigo", "8"}, {"anilla", "25-1"}, {"comprobacion", "00:00:00"}});
    insert("coldeta", {{"codigo", " 9"}, {"anilla", "25-1"}, {"comprobacion", "10:15:00"}});
    insert("coldeta", {{"codigo", "9"}, {"anilla", "25-1"}, {"comprobacion", "00:00:00"}});
    insert("coldeta", {{"anilla", "25-3"}});

    const common::TrimmedRings trimmed = common::trimStoredRings(*database);
    EXPECT_TRUE(trimmed.codesTrimmed);
    ASSERT_EQ(trimmed.doubledLines.size(), 1u);
    EXPECT_EQ(trimmed.doubledLines[0].race, "9");
    EXPECT_EQ(trimmed.doubledLines[0].ring, "25-1");
    EXPECT_EQ(trimmed.doubledLines[0].arrivals, (QStringList{"10:15:00", ""}));
    const auto column = [&](const char* table) {
        QStringList out;
        for (const auto& row : database->rows(QStringLiteral("select codigo from %1 order by rowid").arg(table)))
            out << (row[0].isNull() ? QStringLiteral("<null>") : row[0].toText());
        return out.join(u'|');
    };
    EXPECT_EQ(column("concurso"), "8|8-2|9|a1|A1-2|2|2|<null>");
    EXPECT_EQ(column("coldeta"), "8-2|8|9|9|<null>");

    expectOnlyRead(*database);

    EXPECT_EQ(common::sharedRingsMessage(trimmed),
              "Las Anillas y los códigos de los Concursos se guardan ahora sin blancos delante ni detrás, y así:\n"
              "- estos Concursos llevaban un código con blancos que, sin ellos, es el de otro Concurso, y se les "
              "ha dado uno nuevo: «8 » (Cáceres, 02/05/2026) es ahora 8-2, con su línea; «A1\u00a0» (sin Punto de "
              "Suelta, sin fecha) es ahora A1-2, sin líneas (puede darles otro código con Camb Codigo, en la ventana "
              "de Concursos);\n"
              "- este Concurso lleva la misma Anilla en más de una línea: Concurso 9, Anilla 25-1, llegadas 10:15:00 "
              "y sin comprobar (borre la línea que sobre en Datos Concursos).\n"
              "No se ha juntado ni borrado nada.");
}

// Races whose codes would be one code once trimmed keep their own lines: those whose codes were
// one code as stored stay together, the one whose code is trimmed already keeps it (else the first
// stored), each other gets a code of its own that no race or line holds, and the lines of its
// code as stored go with it. A line of a code no race holds joins the race that keeps its code
// trimmed, which every road found for it before.
TEST(RegisterRing, ARaceWhoseTrimmedCodeAnotherHoldsGetsACodeOfItsOwnWithItsLines)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    const struct {
        const char* what;
        std::vector<const char*> races, lines;  // codes, in the order stored
        const char* racesAfter;
        const char* linesAfter;
        const char* renamed;  // each code as stored > its new code: its races / its lines
    } cases[] = {
        {"a blank after the code of a race stored before", {"7", "7 "}, {"7", "7 "}, "7|7-2", "7|7-2", "«7 »>7-2:1/1"},
        {"the race stored first has the blank: the one without keeps the code", {"7 ", "7"}, {"7", "7 "}, "7-2|7", "7|7-2", "«7 »>7-2:1/1"},
        {"two codes with blanks: the race stored first keeps it", {" 7", "7 "}, {"7 ", " 7", "7\t"}, "7|7-2", "7-2|7|7", "«7 »>7-2:1/1"},
        {"three ways, and a line of a code no race holds",
         {"7", "7 ", " 7"}, {" 7", "7 ", "7", "7\t"}, "7|7-2|7-3", "7-3|7-2|7|7", "«7 »>7-2:1/1 « 7»>7-3:1/1"},
        {"two races of one code with a blank share it still",
         {"7", "7 ", "7 "}, {"7 ", "7 ", "7"}, "7|7-2|7-2", "7-2|7-2|7", "«7 »>7-2:2/2"},
        {"a code of five characters", {"12345", "12345 "}, {"12345 "}, "12345|123-2", "123-2", "«12345 »>123-2:1/1"},
        {"a code a race or a line of no race holds is not given",
         {"7", "7 ", "7-2"}, {"7-3 "}, "7|7-4|7-2", "7-3", "«7 »>7-4:1/0"},
        {"letter case", {"a1", "A1 ", "b1", "B1 ", "b1 "}, {"A1 ", "a1", "b1 ", "B1"}, "a1|A1-2|b1|B1-2|B1-2",
         "A1-2|a1|B1-2|B1", "«A1 »>A1-2:1/1 «B1 »>B1-2:2/1"},
        {"codes one as stored, or alone, are only trimmed", {"2", "2", " 9"}, {"2", " 9"}, "2|2|9", "2|9", ""},
    };
    const auto codes = [&](const char* table) {
        QStringList out;
        for (const auto& row : database->rows(QStringLiteral("select codigo from %1 order by rowid").arg(table)))
            out << row[0].toText();
        return out.join(u'|');
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        database->exec("delete from concurso");
        database->exec("delete from coldeta");
        for (const char* code : c.races)
            testsupport::insertRow(*database, "concurso", {{"codigo", code}});
        for (const char* code : c.lines)
            testsupport::insertRow(*database, "coldeta", {{"codigo", code}, {"anilla", "25-1"}});
        const common::TrimmedRings trimmed = common::trimStoredRings(*database);
        QStringList renamed;
        for (const common::TrimmedRings::RenamedCode& r : trimmed.renamedCodes)
            renamed << QStringLiteral("«%1»>%2:%3/%4").arg(r.code, r.newCode).arg(r.races.size()).arg(r.lines);
        EXPECT_EQ(renamed.join(u' '), QString::fromUtf8(c.renamed));
        EXPECT_EQ(codes("concurso"), QString::fromUtf8(c.racesAfter));
        EXPECT_EQ(codes("coldeta"), QString::fromUtf8(c.linesAfter));
    }
}

// A long report names the first of each list in its message and keeps the whole of it in a file
// beside the loft; a short one writes no file.
TEST(RegisterRing, ALongTrimReportKeepsItsWholeListInAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Anillas para revisar.txt"));
    common::TrimmedRings few;
    few.sharedRings = QStringList{"24-7"};
    EXPECT_EQ(common::sharedRingsMessage(few, file),
              "Las Anillas se guardan ahora sin blancos delante ni detrás, y así:\n"
              "- esta Anilla la lleva más de una Paloma del Registro: 24-7 (cambie la Anilla de la Paloma que no la "
              "deba llevar, o bórrela, en Mantenimiento de Palomas).\nNo se ha juntado ni borrado nada.");
    EXPECT_FALSE(QFile::exists(file));

    common::TrimmedRings many;
    for (int i = 1; i <= 12; ++i)
        many.doubledLines.push_back({QString::number(i), QStringLiteral("25-%1").arg(i), {"10:00:00", ""}});
    const QStringList told = common::sharedRingsMessage(many, file).split(u'\n');
    ASSERT_EQ(told.size(), 4);
    EXPECT_TRUE(told[1].endsWith("Concurso 10, Anilla 25-10, llegadas 10:00:00 y sin comprobar y 2 más (borre la "
                                 "línea que sobre en Datos Concursos)."))
        << told[1].toStdString();
    EXPECT_EQ(told[3], "La lista entera está en " + file);
    QFile whole(file);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(whole.readAll());
    EXPECT_TRUE(kept.contains("Concurso 11, Anilla 25-11, llegadas 10:00:00 y sin comprobar; Concurso 12, Anilla "
                              "25-12, llegadas 10:00:00 y sin comprobar (borre"))
        << kept.toStdString();
    EXPECT_FALSE(kept.contains(u"más ("));
}

}  // namespace
