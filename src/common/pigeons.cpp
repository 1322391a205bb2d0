#include "common/pigeons.h"

#include "common/race.h"
#include "common/results.h"
#include "common/sexes.h"
#include "common/shownrow.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/sys/sys.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace common {

namespace {

// The characters QString::trimmed takes off, as SQLite's char() writes them.
QString blanksSql()
{
    QStringList codes;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (QChar::isSpace(c))
            codes << QString::number(c);
    return QStringLiteral("char(%1)").arg(codes.join(u','));
}

// Each table that holds rings or race codes, with those columns.
struct TrimmedColumns {
    const char* table;
    QStringList rings;
    QStringList codes;
};

const TrimmedColumns kTrimmedColumns[] = {
    {"Palomas", {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}, {}},
    {"coldeta", {QStringLiteral("anilla")}, {QStringLiteral("codigo")}},
    {"Parejas", {QStringLiteral("anillap"), QStringLiteral("anillam")}, {}},
    {"concurso", {}, {QStringLiteral("codigo")}},
};

// "a row of the table holds a text with blanks around it in one of the columns", for a where
// clause.
QString untrimmedSql(const QStringList& columns)
{
    QStringList any;
    for (const QString& column : columns)
        any << QStringLiteral("%1 <> %2 collate binary").arg(column, trimmedSql(column));
    return any.join(QStringLiteral(" or "));
}

// The texts of a column that more than one row holds once trimmed (letter case ignored), where
// one of them is not trimmed yet: each once, as trimmed, in the store's order.
QString sharedOnceTrimmedSql(const QString& table, const QString& column)
{
    return QStringLiteral("select min(%1) from %2 where %1 <> '' group by %1 collate nocase having count(*) > 1 and "
                          "max(%3 <> %1 collate binary) order by 1 collate nocase")
        .arg(trimmedSql(column), table, column);
}

// The races the trim would give the code of another race, by their code as stored: every class
// of races whose codes as stored are one code (letter case ignored) but the class that keeps their
// code once trimmed, where one of those codes is not trimmed yet. The class whose code is trimmed
// already keeps it, as every road found its races and the lines of its code trimmed before; where
// none is, the class of the first stored race. Each with the rows of its races. Read before the
// trim, by one statement.
struct CodeClass {
    TrimmedRings::RenamedCode told;
    std::vector<long long> rows;
};
std::vector<CodeClass> clashingCodes(db::Database& database)
{
    std::vector<CodeClass> renamed;
    // The class that keeps each code once trimmed, and where each renamed class stands.
    std::unordered_map<std::string, std::string> keeping;
    std::unordered_map<std::string, std::size_t> renamedAt;
    for (db::Rows races = database.query(
             QStringLiteral("select c.rowid, c.codigo, c.suelta, %1 from concurso c where %2 collate nocase in (%3) "
                            "order by c.codigo <> %2 collate binary, c.rowid")
                 .arg(releaseDaySql(QStringLiteral("c.fsuelta")), trimmedSql(QStringLiteral("c.codigo")),
                      sharedOnceTrimmedSql(QStringLiteral("concurso"), QStringLiteral("codigo"))));
         races.next();) {
        const QString code = races.text(1);
        const std::string asStored = db::noCaseKey(races.utf8(1));
        const auto kept = keeping.try_emplace(codeKey(code), asStored).first;
        if (kept->second == asStored)
            continue;
        const auto at = renamedAt.try_emplace(asStored, renamed.size());
        if (at.second)
            renamed.emplace_back().told.code = code;
        CodeClass& c = renamed[at.first->second];
        const QDate released = QDate::fromString(races.text(3), Qt::ISODate);
        c.told.races.push_back(
            {races.text(2).trimmed(), released.isValid() ? db::Value(released).toText() : QString()});
        c.rows.push_back(static_cast<long long>(races.value(0).toNumber()));
    }
    return renamed;
}

// Gives each class its code of its own: its races, by row, and the lines of its code as stored,
// which are counted into it. Each code is free of every code a race or a line holds once trimmed
// (letter case ignored), and of those given before it.
void renameClashingCodes(db::Database& database, std::vector<CodeClass>& classes, bool lineCodes)
{
    std::unordered_set<std::string> taken;
    for (db::Rows held = database.query(lineCodes ? QStringLiteral("select codigo from concurso union select codigo "
                                                                   "from coldeta")
                                                  : QStringLiteral("select codigo from concurso"));
         held.next();)
        taken.insert(codeKey(held.text(0)));
    std::unordered_map<std::string, CodeClass*> byNewCode;
    for (CodeClass& c : classes) {
        const std::optional<QString> code = freshCode(c.told.code, taken);
        if (!code)
            throw db::Error(QStringLiteral("No free race code for %1").arg(c.told.code));
        c.told.newCode = *code;
        taken.insert(codeKey(*code));
        byNewCode[codeKey(*code)] = &c;
    }
    // What each class is given, for json_each: [its race's row, its code], [its lines' code, its code].
    QJsonArray races, lines;
    for (const CodeClass& c : classes) {
        for (const long long row : c.rows)
            races.append(QJsonArray{row, c.told.newCode});
        lines.append(QJsonArray{c.told.code, c.told.newCode});
    }
    const auto json = [](const QJsonArray& list) {
        return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    };
    database.exec(QStringLiteral("update concurso set codigo = json_extract(j.value, '$[1]') from json_each(?) j "
                                 "where concurso.rowid = json_extract(j.value, '$[0]')"),
                  {json(races)});
    if (!lineCodes)
        return;
    // A line's code as stored is compared as the store compares it (its column's collation).
    for (db::Rows moved = database.query(
             QStringLiteral("update coldeta set codigo = json_extract(j.value, '$[1]') from json_each(?) j "
                            "where coldeta.codigo = json_extract(j.value, '$[0]') returning codigo"),
             {json(lines)});
         moved.next();)
        ++byNewCode.at(codeKey(moved.text(0)))->told.lines;
}

}  // namespace

QString storedRing(const QString& ring)
{
    return ring.trimmed();
}

QString trimmedSql(const QString& text)
{
    static const QString blanks = blanksSql();
    return QStringLiteral("trim(%1, %2)").arg(text, blanks);
}

QString registerRowSql(const QString& ring)
{
    // Rings are stored trimmed: one search of the ring index, whose entries of one ring stand
    // in the order they were stored.
    return QStringLiteral("(select q.rowid from palomas q where q.panilla = %1 order by q.rowid limit 1)")
        .arg(linkRingSql(ring));
}

QString linkRingSql(const QString& ring)
{
    return QStringLiteral("nullif(%1, '')").arg(trimmedSql(ring));
}

QString ownsLinksSql(const QString& pigeon)
{
    return QStringLiteral("(%1.rowid is %2)").arg(pigeon, registerRowSql(pigeon + QStringLiteral(".panilla")));
}

std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex,
                                         UnknownRing unknown)
{
    const QString trimmed = storedRing(ring);
    if (trimmed.isEmpty())
        return std::nullopt;
    db::Rows pigeon = database.query(
        QStringLiteral("select psexo from palomas where rowid = ") + registerRowSql(QStringLiteral("?1")), {trimmed});
    if (!pigeon.next()) {
        if (unknown == UnknownRing::Accepted)
            return std::nullopt;
        return QStringLiteral("La Anilla %1 no está en el Registro").arg(trimmed);
    }
    const QString stored = pigeon.text(0).trimmed();
    if (sex.isEmpty() || (!sexLetter(stored).isEmpty() && sexLetter(stored) == sexLetter(sex)))
        return std::nullopt;
    const QString asked = sexLetter(sex) == u"H" ? QStringLiteral("una Hembra") : QStringLiteral("un Macho");
    const QString registered = stored.isEmpty() ? QStringLiteral("Sin Sexo") : stored;
    return QStringLiteral("La Anilla %1 está en el Registro como %2, y aquí va %3").arg(trimmed, registered, asked);
}

TrimmedRings trimStoredRings(db::Database& database, const TrimProgress& progress)
{
    // The columns the file has (a loft of the earlier layout, kept when its update was declined,
    // may lack some).
    std::vector<TrimmedColumns> held;
    for (const TrimmedColumns& t : kTrimmedColumns) {
        const QString table = QString::fromLatin1(t.table);
        if (!database.hasTable(table))
            continue;
        const QStringList columns = database.columns(table);
        const auto present = [&columns](const QStringList& wanted) {
            QStringList found;
            for (const QString& column : wanted)
                if (columns.contains(column, Qt::CaseInsensitive))
                    found << column;
            return found;
        };
        TrimmedColumns found{t.table, present(t.rings), present(t.codes)};
        if (!found.rings.isEmpty() || !found.codes.isEmpty())
            held.push_back(found);
    }
    QStringList anyTable;
    for (const TrimmedColumns& t : held)
        anyTable << QStringLiteral("exists (select 1 from %1 where %2)")
                        .arg(QString::fromLatin1(t.table), untrimmedSql(t.rings + t.codes));
    if (anyTable.isEmpty()
        || database.scalar(QStringLiteral("select ") + anyTable.join(QStringLiteral(" or "))).toNumber() == 0)
        return {};

    const auto holds = [&](const char* table, const char* column) {
        return std::any_of(held.begin(), held.end(), [&](const TrimmedColumns& t) {
            return qstrcmp(t.table, table) == 0
                   && (t.rings + t.codes).contains(QString::fromLatin1(column), Qt::CaseInsensitive);
        });
    };
    const auto rows = [&](const char* table) {
        return static_cast<long long>(
            database.scalar(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))).toNumber());
    };
    const bool pigeons = holds("Palomas", "panilla");
    const bool races = holds("concurso", "codigo");
    const bool lineCodes = holds("coldeta", "codigo");
    const bool lines = holds("coldeta", "anilla") && lineCodes;
    // Each update: a table's rings, or its codes.
    struct Update {
        const char* table;
        const QStringList* columns;
        bool codes;
        long long rows;
    };
    std::vector<Update> updates;
    // The bar counts the rows each statement goes through: the reads of what the trim brings
    // together, then each update.
    long long total = 0, pigeonRows = 0, raceRows = 0, lineRows = 0;
    for (const TrimmedColumns& t : held) {
        const long long count = rows(t.table);
        if (qstrcmp(t.table, "Palomas") == 0)
            pigeonRows = count;
        else if (qstrcmp(t.table, "concurso") == 0)
            raceRows = count;
        else if (qstrcmp(t.table, "coldeta") == 0)
            lineRows = count;
        for (const bool codes : {false, true}) {
            const QStringList& columns = codes ? t.codes : t.rings;
            if (!columns.isEmpty()) {
                updates.push_back({t.table, &columns, codes, count});
                total += count;
            }
        }
    }
    db::Transaction transaction(database);
    // The races the trim would bring together under one code, read before it (a few rows of a
    // short table): they are given codes of their own, with their lines, before the codes are
    // trimmed.
    std::vector<CodeClass> clashes = races ? clashingCodes(database) : std::vector<CodeClass>();
    const long long renaming = clashes.empty() ? 0 : raceRows + (lineCodes ? 2 * lineRows : 0);
    db::RowsProgress told(database, total + (pigeons ? pigeonRows : 0) + renaming + lineRows, progress);

    // What the trim brings together, read before it: two pigeons keep two rows, a race its two
    // lines.
    TrimmedRings trimmed;
    if (pigeons)
        told.step(pigeonRows, [&] {
            for (const auto& row : database.rows(sharedOnceTrimmedSql(QStringLiteral("Palomas"), QStringLiteral("panilla"))))
                trimmed.sharedRings << row[0].toText();
            for (const auto& row : database.rows(
                     QStringLiteral("select coalesce(psnombre, '') from Palomas where panilla <> '' and %1 = '' "
                                    "order by rowid")
                         .arg(trimmedSql(QStringLiteral("panilla")))))
                trimmed.emptiedPigeons << row[0].toText().trimmed();
        });
    if (!clashes.empty()) {
        told.step(renaming, [&] { renameClashingCodes(database, clashes, lineCodes); });
        for (CodeClass& c : clashes)
            trimmed.renamedCodes.push_back(std::move(c.told));
        trimmed.codesTrimmed = true;
    }
    // Each update; the lines they change are kept to tell the lines the trim doubles from those
    // that were doubled before, which are looked for once stored trimmed, along the race's index.
    std::unordered_set<long long> changedLines;
    for (const Update& u : updates) {
        const QString table = QString::fromLatin1(u.table);
        QStringList sets;
        for (const QString& column : *u.columns)
            sets << QStringLiteral("%1 = %2").arg(column, trimmedSql(column));
        const QString update = QStringLiteral("update %1 set %2 where %3")
                                   .arg(table, sets.join(QStringLiteral(", ")), untrimmedSql(*u.columns));
        const bool theLines = lines && qstrcmp(u.table, "coldeta") == 0;
        told.step(u.rows, [&] {
            if (!theLines && !u.codes) {
                database.exec(update);
                return;
            }
            for (db::Rows changed = database.query(update + QStringLiteral(" returning rowid")); changed.next();) {
                trimmed.codesTrimmed = trimmed.codesTrimmed || u.codes;
                if (!theLines)
                    return;
                changedLines.insert(static_cast<long long>(changed.value(0).toNumber()));
            }
        });
    }
    if (!changedLines.empty())
        told.step(lineRows, [&] {
            for (db::Rows doubled = database.query(QStringLiteral(
                     "select codigo, anilla, group_concat(rowid) from coldeta where anilla <> '' group by codigo, "
                     "anilla having count(*) > 1"));
                 doubled.next();) {
                const QStringList rows = doubled.text(2).split(u',');
                if (std::any_of(rows.cbegin(), rows.cend(),
                                [&](const QString& row) { return changedLines.contains(row.toLongLong()); }))
                    trimmed.doubledLines.push_back({doubled.text(0), doubled.text(1), {}});
            }
        });
    // Each doubled line's arrival, by the race's index.
    for (TrimmedRings::DoubledLine& line : trimmed.doubledLines)
        for (const auto& row : database.rows(
                 QStringLiteral("select comprobacion from coldeta where codigo = ? and anilla = ? order by rowid"),
                 {line.race, line.ring}))
            line.arrivals << (notClocked(row[0]) ? QString() : row[0].toText().trimmed());
    transaction.commit();
    return trimmed;
}

TrimmedRings keepRingsTrimmed(db::Database& database, const TrimProgress& progress)
{
    if (!database.writtenUnderOtherRules())
        return {};
    TrimmedRings trimmed = trimStoredRings(database, progress);
    database.rulesKept();
    return trimmed;
}

namespace {

// The report of the trim, each list whole or cut to its first names (sys::someOf).
QString trimReport(const TrimmedRings& trimmed, bool whole)
{
    const auto list = [whole](const QStringList& names, const QString& separator) {
        return whole ? names.join(separator) : sys::someOf(names, separator);
    };
    QStringList told;
    // What several records hold once trimmed: "<one or many> <holders>: <names> (<mend>)".
    const auto shared = [&](const QStringList& names, const QString& one, const QString& many, const QString& holders,
                            const QString& mend) {
        if (!names.isEmpty())
            told << QStringLiteral("%1 %2: %3 (%4)")
                        .arg(names.size() == 1 ? one : many, holders, list(names, QStringLiteral(", ")), mend);
    };
    shared(trimmed.sharedRings, QStringLiteral("esta Anilla la lleva"), QStringLiteral("estas Anillas las lleva"),
           QStringLiteral("más de una Paloma del Registro"),
           QStringLiteral("cambie la Anilla de la Paloma que no la deba llevar, o bórrela, en Mantenimiento de Palomas"));
    if (const qsizetype n = trimmed.emptiedPigeons.size()) {
        QStringList names;
        for (const QString& name : trimmed.emptiedPigeons)
            names << (name.isEmpty() ? QStringLiteral("una sin nombre") : name);
        told << (n == 1 ? QStringLiteral("esta Paloma se queda sin Anilla: %1 (póngale su Anilla con Cambio de "
                                         "Anilla, o bórrela, en Mantenimiento de Palomas)")
                        : QStringLiteral("estas Palomas se quedan sin Anilla: %1 (póngales su Anilla con Cambio de "
                                         "Anilla, o bórrelas, en Mantenimiento de Palomas)"))
                    .arg(list(names, QStringLiteral(", ")));
    }
    if (!trimmed.renamedCodes.empty()) {
        std::size_t races = 0;
        QStringList codes;
        for (const TrimmedRings::RenamedCode& code : trimmed.renamedCodes) {
            races += code.races.size();
            QStringList held;
            for (const TrimmedRings::RenamedCode::Race& race : code.races)
                held << QStringLiteral("%1, %2").arg(
                    race.point.isEmpty() ? QStringLiteral("sin Punto de Suelta") : race.point,
                    race.released.isEmpty() ? QStringLiteral("sin fecha") : race.released);
            const QString lines = code.lines == 0   ? QStringLiteral("sin líneas")
                                  : code.lines == 1 ? QStringLiteral("con su línea")
                                                    : QStringLiteral("con sus %1 líneas").arg(code.lines);
            codes << QStringLiteral("«%1» (%2) es ahora %3, %4")
                         .arg(code.code, held.join(QStringLiteral("; ")), code.newCode, lines);
        }
        told << (races == 1 ? QStringLiteral("este Concurso llevaba un código con blancos que, sin ellos, es el de otro "
                                             "Concurso, y se le ha dado uno nuevo: %1 (puede darle otro código con "
                                             "Camb Codigo, en la ventana de Concursos)")
                            : QStringLiteral("estos Concursos llevaban un código con blancos que, sin ellos, es el de "
                                             "otro Concurso, y se les ha dado uno nuevo: %1 (puede darles otro código "
                                             "con Camb Codigo, en la ventana de Concursos)"))
                    .arg(list(codes, QStringLiteral("; ")));
    }
    if (const std::size_t n = trimmed.doubledLines.size()) {
        QStringList lines;
        for (const TrimmedRings::DoubledLine& line : trimmed.doubledLines) {
            QStringList arrivals;
            for (const QString& arrival : line.arrivals)
                arrivals << (arrival.isEmpty() ? QStringLiteral("sin comprobar") : arrival);
            const QString last = arrivals.isEmpty() ? QString() : arrivals.takeLast();
            lines << QStringLiteral("Concurso %1, Anilla %2, llegadas %3 y %4")
                         .arg(line.race.trimmed(), line.ring, arrivals.join(QStringLiteral(", ")), last);
        }
        told << QStringLiteral("%1 la misma Anilla en más de una línea: %2 (borre la línea que sobre en Datos "
                               "Concursos)")
                    .arg(n == 1 ? QStringLiteral("este Concurso lleva") : QStringLiteral("estos Concursos llevan"),
                         list(lines, QStringLiteral("; ")));
    }
    return QStringLiteral("%1 se guardan ahora sin blancos delante ni detrás, y así:\n- %2.\nNo se ha juntado ni "
                          "borrado nada.")
        .arg(trimmed.codesTrimmed ? QStringLiteral("Las Anillas y los códigos de los Concursos")
                                  : QStringLiteral("Las Anillas"),
             told.join(QStringLiteral(";\n- ")));
}

}  // namespace

QString sharedRingsMessage(const TrimmedRings& trimmed, const QString& wholeListPath)
{
    if (trimmed.isEmpty())
        return {};
    return sys::withWholeList(trimReport(trimmed, false), trimReport(trimmed, true), wholeListPath);
}

QString ringsNotTrimmedMessage()
{
    return QStringLiteral("No se han podido guardar las Anillas y los códigos de los Concursos sin los blancos de "
                          "delante y de detrás; quedan como estaban y algunas ventanas no encontrarán esas Palomas o "
                          "esos Concursos hasta que se guarden.");
}

std::optional<RegisterPigeon> registerPigeon(db::Database& database, const ShownRow& shown)
{
    db::Rows found = database.query(
        QStringLiteral("select p.panilla, %1, exists (select 1 from palomas s where s.panilla = %2 and "
                       "s.rowid <> p.rowid) from palomas p where %3")
            .arg(ownsLinksSql(QStringLiteral("p")), linkRingSql(QStringLiteral("p.panilla")),
                 shown.whereSql(QStringLiteral("p"))),
        shown.params());
    if (!found.next())
        return std::nullopt;
    return RegisterPigeon{shown.row, found.text(0), found.value(1).toNumber() != 0, found.value(2).toNumber() != 0};
}

}  // namespace common
