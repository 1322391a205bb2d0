#include "updater/migration.h"

#include "loftformat/loftformat.h"
#include "platform/db/carry.h"
#include "platform/sys/password.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <set>

namespace updater {

namespace {

// The schema name the old file is attached under.
const QString kOld = QStringLiteral("old");
// Row ids per statement: the bar moves between two statements.
constexpr long long kChunk = 8192;

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A table's name as declared and its columns (name as declared, declared type) by folded name.
struct Columns {
    QString table;
    QHash<QString, std::pair<QString, QString>> byName;

    const std::pair<QString, QString>& operator[](const QString& column) const
    {
        const auto found = byName.constFind(column.toCaseFolded());
        if (found == byName.constEnd())
            throw db::Error(QStringLiteral("No field %1 in %2").arg(column, table));
        return *found;
    }
};

Columns columnsOf(db::Database& target, const QString& table, const QString& schema)
{
    Columns c;
    c.table = target
                  .scalar(QStringLiteral("select name from %1.sqlite_master where type = 'table' and name = ? "
                                         "collate nocase")
                              .arg(quoted(schema)),
                          {table})
                  .toText();
    if (c.table.isEmpty())
        throw db::Error(QStringLiteral("No table %1").arg(table));
    const QString sql = QStringLiteral("select name, type from pragma_table_info(?, ?)");
    for (const auto& row : target.rows(sql, {c.table, schema}))
        c.byName.insert(row[0].toText().toCaseFolded(), {row[0].toText(), row[1].toText()});
    return c;
}

// One new field and how its value is made from the old row.
struct Field {
    QString column;  // the new column, read from the old column of the same name
    db::Taken taken = db::Taken::Text;
    std::optional<db::Value> ifNull = std::nullopt;  // set in place of an old Null
    QString constant = {};                           // a text written whatever the old row holds
    QString parentRing = {};                         // the country of the parent whose ring is this old field
};

// Which rows carried without their date are named.
enum class Dated {
    NotNamed,      // the copy names none
    Unreadable,    // those whose old date was there but could not be read
    NeedsOne,      // those too whose old row held none
};

struct CopyPlan {
    const char* oldTable;
    const char* newTable;
    std::vector<Field> fields;
    QStringList key;  // the old fields that name a row for the user
    bool skips;       // a refused row is counted and named; else it fails the copy
    bool firstOnly = false;
    Dated dated = Dated::NotNamed;  // the rows named by their date field (the one of kind Date)
};

// The parents' countries: the first row entered of each ring (letter case ignored), looked up
// by the pigeons' copy.
const QString kCountries = QStringLiteral("temp.carry_paises");

// Adds an expression's values after those of what stands before it in the statement.
void bindAfter(db::Params& params, const db::Expression& expression)
{
    params.insert(params.end(), expression.params.begin(), expression.params.end());
}

db::Expression text(const Columns& old, const QString& column)
{
    const auto& [name, type] = old[column];
    return db::carryExpression(QStringLiteral("o.") + quoted(name), type, db::Taken::Text, QStringLiteral("TEXT"));
}

db::Expression valueOf(const Columns& old, const Columns& target, const Field& f)
{
    if (!f.constant.isNull())
        return db::carryConstant(f.constant, target[f.column].second);
    if (!f.parentRing.isEmpty()) {
        const db::Expression ring = text(old, f.parentRing);
        db::Expression country{
            QStringLiteral("coalesce((select d.pais from %1 as d where d.anilla = %2), ?)").arg(kCountries, ring.sql),
            ring.params};
        country.params.push_back(QStringLiteral(" "));
        return country;
    }
    const auto& [name, type] = old[f.column];
    return db::carryExpression(QStringLiteral("o.") + quoted(name), type, f.taken, target[f.column].second, f.ifNull);
}

void tick(const Progress& progress, int done, int total)
{
    if (progress)
        progress(done, total);
}

// A count or a row id as SQLite gives it.
long long whole(const db::Value& value)
{
    return vb::integerPart<long long>(value.toNumber()).value_or(0);
}

int changes(db::Database& target)
{
    return int(whole(target.scalar(QStringLiteral("select changes()"))));
}

// The words that name an old row for the user: "codigo C1, anilla 05-1".
QString rowKey(db::Database& target, const Columns& old, const CopyPlan& plan, long long rowid)
{
    QStringList parts;
    for (const QString& k : plan.key) {
        const QString value = target
                                  .scalar(QStringLiteral("select o.%1 from old.%2 as o where o.rowid = ?")
                                              .arg(quoted(old[k].first), quoted(old.table)),
                                          {rowid})
                                  .toText();
        parts << k + u' ' + (value.isEmpty() ? QStringLiteral("(vacío)") : value);
    }
    return parts.join(QStringLiteral(", "));
}

// The rows carried without their date (the plan's field of kind Date), by the first field of
// their key, in row-id order: the old rows whose date the copy's own expression makes Null, but
// the refused ones. One statement.
std::vector<Undated> undatedRows(db::Database& target, const Columns& old, const Columns& into,
                                 const CopyPlan& plan, const std::set<long long>& refused)
{
    std::vector<Undated> rows;
    const auto field = std::find_if(plan.fields.begin(), plan.fields.end(),
                                    [](const Field& f) { return f.taken == db::Taken::Date; });
    if (plan.dated == Dated::NotNamed || field == plan.fields.end())
        return rows;
    const db::Expression key = text(old, plan.key.front());
    const db::Expression held = text(old, field->column);
    const db::Expression date = valueOf(old, into, *field);
    db::Params params = key.params;
    bindAfter(params, held);
    bindAfter(params, date);
    const QString heldOnly = plan.dated == Dated::Unreadable
                                 ? QStringLiteral(" and o.%1 is not null").arg(quoted(old[field->column].first))
                                 : QString();
    const QString sql = QStringLiteral("select o.rowid, %1, %2 from old.%3 as o where (%4) is null%5 order by o.rowid")
                            .arg(key.sql, held.sql, quoted(old.table), date.sql, heldOnly);
    for (const auto& r : target.rows(sql, params))
        if (!refused.count(whole(r[0])))
            rows.push_back({r[1].toText(), r[2].toText()});
    return rows;
}

// A write the new table refused (a rule of its own), as opposed to a file that cannot be
// written (a full disk, a read-only folder), which fails the whole update.
bool refusedRow(const db::Error& error)
{
    return error.cause() == db::Error::Cause::Other;
}

// Carries the old table's rows by row-id ranges, each one statement in its own savepoint. A
// range the new table refuses is carried again row by row, to find and name the refused rows.
CopyCount copyRows(db::Database& target, const CopyPlan& plan, const Progress& progress)
{
    const Columns old = columnsOf(target, QLatin1String(plan.oldTable), kOld);
    const Columns into = columnsOf(target, QLatin1String(plan.newTable), QStringLiteral("main"));
    QStringList columns, values;
    db::Params bound;  // the values' own, then the row-id range
    for (const Field& f : plan.fields) {
        columns << quoted(into[f.column].first);
        const db::Expression value = valueOf(old, into, f);
        values << value.sql;
        bindAfter(bound, value);
    }
    const QString insert = QStringLiteral("insert into main.%1 (%2) select %3 from old.%4 as o "
                                          "where o.rowid > ? and o.rowid <= ? order by o.rowid%5")
                               .arg(quoted(into.table), columns.join(QStringLiteral(", ")),
                                    values.join(QStringLiteral(", ")), quoted(old.table),
                                    plan.firstOnly ? QStringLiteral(" limit 1") : QString());

    CopyCount count;
    count.table = QLatin1String(plan.oldTable);
    const std::vector<db::Value> span =
        target.rows(QStringLiteral("select min(rowid), max(rowid), count(*) from old.%1").arg(quoted(old.table)))[0];
    if (span[2].toNumber() == 0)
        return count;
    const long long first = whole(span[0]);
    const long long last = whole(span[1]);
    const int total = int(whole(span[2]));
    const long long step = plan.firstOnly ? last - first + 1 : kChunk;

    const auto range = [&bound](long long from, long long to) {
        db::Params params = bound;
        params.push_back(from);
        params.push_back(to);
        return params;
    };
    std::set<long long> refusedRows;
    auto carryOne = [&](long long rowid) {
        try {
            db::Transaction row(target);
            target.exec(insert, range(rowid - 1, rowid));
            count.carried += changes(target);
            row.commit();
        } catch (const db::Error& e) {
            if (!refusedRow(e))
                throw;
            const QString key = rowKey(target, old, plan, rowid);
            if (!plan.skips)
                throw Refusal(QStringLiteral("No se ha podido pasar a la nueva Base de Datos el registro de %1 con %2")
                                  .arg(QLatin1String(plan.newTable), key));
            ++count.skipped;
            count.refused << key;
            refusedRows.insert(rowid);
        }
    };

    for (long long from = first - 1; from < last; from += step) {
        const long long to = std::min(from + step, last);
        try {
            db::Transaction chunk(target);
            target.exec(insert, range(from, to));
            count.carried += changes(target);
            chunk.commit();
        } catch (const db::Error& e) {
            if (!refusedRow(e))
                throw;
            const auto rowids = target.rows(
                QStringLiteral("select rowid from old.%1 where rowid > ? and rowid <= ? order by rowid%2")
                    .arg(quoted(old.table), plan.firstOnly ? QStringLiteral(" limit 1") : QString()),
                {from, to});
            for (const auto& r : rowids)
                carryOne(whole(r[0]));
        }
        tick(progress, plan.firstOnly ? total : count.carried + count.skipped, total);
    }
    count.undated = undatedRows(target, old, into, plan, refusedRows);
    return count;
}

// The old file attached to the new database's connection while a copy runs, unless the
// caller attached it already.
class OldFile {
public:
    OldFile(db::Database& target, const QString& path)
    {
        if (!db::isAttached(target, kOld))
            m_attachment.emplace(target, path, kOld);
        db::registerCarry(target);
    }

private:
    std::optional<db::ReadOnlyAttachment> m_attachment;
};

std::vector<Field> texts(std::initializer_list<const char*> names)
{
    std::vector<Field> fields;
    for (const char* name : names)
        fields.push_back({QLatin1String(name)});
    return fields;
}

Field same(const char* name, std::optional<db::Value> ifNull = std::nullopt)
{
    return {QLatin1String(name), db::Taken::AsIs, ifNull};
}

}  // namespace

QString layoutMark(db::Database& database)
{
    if (!database.hasTable(QStringLiteral("Palomas")))
        throw db::Error(QStringLiteral("No table Palomas"));
    return loftformat::layoutMark(database);
}

bool isCurrentLayout(db::Database& database)
{
    return layoutMark(database) == u"paisp";
}

int MigrationReport::skipped() const
{
    int total = 0;
    for (const CopyCount& c : copies)
        total += c.skipped;
    return total;
}

QString missingOldField(db::Database& old)
{
    return loftformat::firstMissing(old, loftformat::earlierLayout());
}

CopyCount pasaColores(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    // The new list is replaced only by a list that has colours.
    if (target.scalar(QStringLiteral("select count(*) from old.color")).toNumber() > 0)
        target.exec(QStringLiteral("delete from main.color"));
    return copyRows(target, {"color", "color", texts({"color"}), {"color"}, true}, progress);
}

CopyCount pasaParejas(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    return copyRows(target,
                    {"parejas", "Parejas", texts({"inicialp", "inicialm", "anillap", "anillam", "nota", "numero"}),
                     {"numero"}, false},
                    progress);
}

CopyCount pasaPalomas(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    const Columns oldPigeons = columnsOf(target, QStringLiteral("Palomas"), kOld);
    // A Null ring is no ring at all; an empty one is a ring, the Null parent's match.
    target.exec(QStringLiteral("drop table if exists %1").arg(kCountries));
    target.exec(QStringLiteral("create table %1 (anilla TEXT COLLATE NOCASE PRIMARY KEY, pais TEXT)").arg(kCountries));
    const db::Expression ring = text(oldPigeons, QStringLiteral("panilla"));
    const db::Expression country = text(oldPigeons, QStringLiteral("pais"));
    db::Params params = ring.params;
    bindAfter(params, country);
    target.exec(QStringLiteral("insert or ignore into %1 select %2, %3 from old.%4 as o where o.%5 is not null "
                               "order by o.rowid")
                    .arg(kCountries, ring.sql, country.sql, quoted(oldPigeons.table),
                         quoted(oldPigeons[QStringLiteral("panilla")].first)),
                params);

    std::vector<Field> fields = texts({"ppadre", "pmadre", "psexo", "pcolor"});
    fields.push_back({QStringLiteral("pobserv"), db::Taken::TextBlank});
    for (const Field& f : texts({"panilla", "psnombre", "pestirpe", "pestado"}))
        fields.push_back(f);
    fields.push_back({QStringLiteral("pfechanac"), db::Taken::Date});
    for (const QString& name : {QStringLiteral("pais"), QStringLiteral("ptipo"), QStringLiteral("estirpep"),
                                QStringLiteral("estirpem"), QStringLiteral("paño"), QStringLiteral("pbaja")})
        fields.push_back({name});
    fields.push_back({QStringLiteral("paisp"), db::Taken::Text, std::nullopt, QString(), QStringLiteral("ppadre")});
    fields.push_back({QStringLiteral("paism"), db::Taken::Text, std::nullopt, QString(), QStringLiteral("pmadre")});
    const CopyCount count =
        copyRows(target, {"Palomas", "Palomas", fields, {"panilla"}, true, false, Dated::Unreadable}, progress);
    target.exec(QStringLiteral("drop table %1").arg(kCountries));
    return count;
}

CopyCount pasaConcursos(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    const db::Value zero(0);
    std::vector<Field> fields = texts({"codigo", "suelta"});
    fields.push_back(same("provincia"));
    fields.push_back({QStringLiteral("modalidad")});
    fields.push_back(same("enceste"));
    fields.push_back(same("ordenada", zero));
    fields.push_back(same("abcisa", zero));
    fields.push_back({QStringLiteral("huso")});
    for (const char* name : {"distancia", "palomar", "club", "feder"})
        fields.push_back(same(name, zero));
    for (const Field& f : texts({"amanecer", "atardecer"}))
        fields.push_back(f);
    fields.push_back(same("dias", 2));
    fields.push_back({QStringLiteral("hsuelta")});
    fields.push_back({QStringLiteral("fsuelta"), db::Taken::Date});
    for (const Field& f : texts({"tcesta", "rmarcha", "tipo", "tiempo"}))
        fields.push_back(f);

    // The main program lists and filters races by their release date: the user must give one.
    return copyRows(target, {"Concurso", "concurso", fields, {"codigo"}, true, false, Dated::NeedsOne}, progress);
}

CopyCount pasaColdeta(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    std::vector<Field> fields = texts({"anilla", "codigo", "pais", "sexo", "comprobacion"});
    for (const char* name : {"desviacion1", "velocidad", "tireal"})
        fields.push_back(same(name));
    for (const Field& f : texts({"desig1", "desig2", "desig3"}))
        fields.push_back(f);
    fields.push_back(same("palenv"));
    fields.push_back(same("distancia"));
    for (const Field& f : texts({"socio", "nota", "dia"}))
        fields.push_back(f);
    return copyRows(target, {"coldeta", "coldeta", fields, {"codigo", "anilla"}, true}, progress);
}

CopyCount pasaSueltas(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    std::vector<Field> fields{same("coordx"), same("coordy")};
    for (const Field& f : texts({"provincia", "modalidad", "nota"}))
        fields.push_back(f);
    fields.push_back(same("distancia"));
    for (const Field& f : texts({"suelta", "huso"}))
        fields.push_back(f);
    return copyRows(target, {"Psuelta", "Psuelta", fields, {"suelta"}, true}, progress);
}

CopyCount pasaConfig(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    target.exec(QStringLiteral("delete from main.config"));
    static const QStringList kept{"coma",   "confcocon", "ordenada", "abcisa", "tipe",
                                  "bencin", "unicon",    "bricon",   "copia"};
    std::vector<Field> fields;
    for (const QString& name : loftformat::earlierLayout().back().columns)
        fields.push_back({name, kept.contains(name) ? db::Taken::AsIs : db::Taken::Text});
    for (const char* name : {"licnac1", "licnac2", "licreg2"})
        fields.push_back({QLatin1String(name), db::Taken::AsIs, std::nullopt, QStringLiteral("0")});
    const CopyCount count = copyRows(target, {"config", "config", fields, {"licencia"}, false, true}, progress);

    // The earlier layout keeps the password in the clear, unless the main program opened the
    // loft before its update and hashed it then; the current one keeps only its hash.
    if (count.carried > 0) {
        const auto row =
            target.rows(QStringLiteral("select rowid, confclave from main.config order by rowid desc limit 1"));
        target.exec(QStringLiteral("update main.config set confclave = ? where rowid = ?"),
                    {sys::keptPassword(row[0][1].toText()), row[0][0]});
    }
    return count;
}

MigrationReport traspaso(const QString& oldPath, db::Database& target, const Progress& progress)
{
    const OldFile old(target, oldPath);
    const QString missing = loftformat::firstMissing(target, loftformat::earlierLayout(), kOld);
    if (!missing.isEmpty())
        throw Refusal(QStringLiteral("A la Base de Datos antigua le falta %1").arg(missing));

    struct Step {
        CopyCount (*copy)(const QString&, db::Database&, const Progress&);
        const char* oldTable;
        const char* newTable;
    };
    const Step steps[] = {{pasaColores, "color", "color"},     {pasaParejas, "parejas", "Parejas"},
                          {pasaPalomas, "Palomas", "Palomas"}, {pasaConcursos, "Concurso", "concurso"},
                          {pasaColdeta, "coldeta", "coldeta"}, {pasaSueltas, "Psuelta", "Psuelta"},
                          {pasaConfig, "config", "config"}};
    const auto countOf = [&](const QString& schema, const char* table) {
        const QString sql = QStringLiteral("select count(*) from %1.%2").arg(schema, quoted(QLatin1String(table)));
        return int(whole(target.scalar(sql)));
    };
    int total = 0;
    for (const Step& s : steps)
        total += countOf(kOld, s.oldTable);

    MigrationReport report;
    db::Transaction transaction(target);
    int base = 0;
    for (const Step& s : steps) {
        const int oldRows = countOf(kOld, s.oldTable);
        // The colour list (when the old one has colours) and the settings are replaced.
        const bool replaced = s.copy == pasaConfig || (s.copy == pasaColores && oldRows > 0);
        const int kept = replaced ? 0 : countOf(QStringLiteral("main"), s.newTable);
        const CopyCount count = s.copy(oldPath, target, [&](int done, int) { tick(progress, base + done, total); });
        base += oldRows;
        tick(progress, base, total);

        // Every row the new table holds was carried, and every old row was carried or named.
        const int expected = s.copy == pasaConfig ? std::min(oldRows, 1) : oldRows;
        const int held = countOf(QStringLiteral("main"), s.newTable);
        if (held != kept + count.carried || count.carried + count.skipped != expected)
            throw Refusal(QStringLiteral("La comprobación de la tabla %1 ha fallado: tiene %2 registros y debía "
                                         "tener %3")
                              .arg(QLatin1String(s.newTable))
                              .arg(held)
                              .arg(kept + expected - count.skipped));
        report.copies.push_back(count);
    }
    transaction.commit();
    return report;
}

}  // namespace updater
