#include "exchange/ringcleanup.h"

#include "platform/db/database.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace exchange {

namespace {

// Digits from the start, spaces skipped, up to the first other character; no leading zeros.
QString numberValue(QStringView part)
{
    QString digits;
    for (const QChar c : part) {
        if (c == u' ')
            continue;
        if (!c.isDigit() || c.unicode() > 127)
            break;
        if (!(digits.isEmpty() && c == u'0'))
            digits += c;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The indexes of a table that hold any of the given columns (every index when none are
// given), dropped while many of its rows are written and made again from their own definition
// before the transaction ends: building an index once costs far less than keeping it in order
// row by row. A failure before restore() leaves them to the transaction's rollback.
class IndexesSetAside {
public:
    IndexesSetAside(db::Database& database, const QString& table, const QStringList& columns)
        : m_database(database)
    {
        for (const auto& row : database.rows(QStringLiteral(
                 "select name, sql from sqlite_master where type = 'index' and tbl_name = ? collate nocase "
                 "and sql is not null order by name"), {table})) {
            const QString name = row[0].toText();
            bool holds = columns.isEmpty();
            for (const auto& column : database.rows(QStringLiteral("select name from pragma_index_info(?)"), {name}))
                holds = holds || columns.contains(column[0].toText(), Qt::CaseInsensitive);
            if (holds)
                m_indexes.push_back({name, row[1].toText()});
        }
        for (const auto& [name, sql] : m_indexes)
            database.exec(QStringLiteral("drop index \"%1\"").arg(QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\""))));
    }
    void restore()
    {
        // The definitions as the schema holds them, so each index is made exactly as before.
        for (const auto& [name, sql] : m_indexes)
            m_database.exec(sql);
        m_indexes.clear();
    }

private:
    db::Database& m_database;
    std::vector<std::pair<QString, QString>> m_indexes;
};

// Whether writing `rows` of a table of `total` rows is better done with its indexes set aside:
// measured on the big loft, keeping an index row by row costs about four times a rebuild.
bool manyRows(qsizetype rows, qsizetype total)
{
    return rows > 0 && rows * 4 > total;
}

// Rewrites the given ring fields of every row of a table by the zero rule, inside SQLite
// (function quitaceros): only the rows where a field changes are written.
void cleanTable(db::Database& database, const QString& table, const QStringList& fields, int pass,
                const ZeroProgress& progress)
{
    QStringList changes;
    QStringList sets;
    for (const QString& field : fields) {
        changes << QStringLiteral("quitaceros(%1) is not %1 collate binary").arg(field);
        sets << QStringLiteral("%1 = quitaceros(%1)").arg(field);
    }
    const QString changed = changes.join(u" or ");

    const int total = int(database.scalar(QStringLiteral("select count(*) from %1").arg(table)).toNumber());
    if (progress)
        progress(pass, 0, total);
    int count = 0;
    int done = 0;
    for (db::Rows rows = database.query(QStringLiteral("select %1 from %2").arg(changed, table)); rows.next();) {
        if (rows.value(0).toNumber() != 0)
            ++count;
        if (progress)
            progress(pass, ++done, total);
    }
    if (count == 0)
        return;

    std::optional<IndexesSetAside> aside;
    if (manyRows(count, total))
        aside.emplace(database, table, fields);
    database.exec(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(u", "), changed));
    if (aside)
        aside->restore();
}

QString sexName(const QString& sexo)
{
    const QString s = sexo.trimmed().left(1).toUpper();
    if (s == u"M")
        return QStringLiteral("Macho");
    if (s == u"H")
        return QStringLiteral("Hembra");
    return QStringLiteral("Sin Sexo");
}

}  // namespace

QString quitaCeros(const QString& ring)
{
    const QString t = ring.trimmed();
    const QStringView number = QStringView(t).mid(3).left(7);
    if (!number.startsWith(u'0'))
        return t;
    return t.left(2) + u'-' + numberValue(number);
}

QStringList quitaCerosAnillas(db::Database& database, const ZeroProgress& progress)
{
    db::Transaction transaction(database);

    // The pigeons whose cleaned rings meet: those that would change keep their ring.
    QHash<QString, QStringList> byCleaned;
    for (const auto& row : database.rows(QStringLiteral("select panilla from Palomas"))) {
        if (row[0].isNull())
            continue;
        const QString ring = row[0].toText();
        byCleaned[quitaCeros(ring)] << ring;
    }
    QSet<QString> kept;
    for (auto it = byCleaned.cbegin(); it != byCleaned.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (const QString& ring : it.value()) {
            if (ring != it.key())
                kept.insert(ring.trimmed());
        }
    }

    // A ring in kept stays exactly as stored.
    const db::TextFunction rule(database, QStringLiteral("quitaceros"), [&kept](const QString& ring) {
        return kept.contains(ring.trimmed()) ? ring : quitaCeros(ring);
    });
    cleanTable(database, QStringLiteral("Palomas"),
               {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}, 0, progress);
    cleanTable(database, QStringLiteral("coldeta"), {QStringLiteral("anilla")}, 1, progress);
    cleanTable(database, QStringLiteral("Parejas"), {QStringLiteral("anillap"), QStringLiteral("anillam")}, 2,
               progress);
    transaction.commit();

    QStringList list(kept.cbegin(), kept.cend());
    list.sort();
    return list;
}

QStringList quitaster(db::Database& database)
{
    db::Transaction transaction(database);

    QSet<QString> registered;
    qsizetype pigeonRows = 0;
    for (const auto& row : database.rows(QStringLiteral("select panilla from Palomas"))) {
        registered.insert(row[0].toText());
        ++pigeonRows;
    }

    struct Result {
        db::Value rowid;
        db::Value codigo;
        QString anilla;
        bool noRing;
        QString pais, sexo, comprobacion;
    };
    std::vector<Result> results;
    results.reserve(size_t(database.scalar(QStringLiteral("select count(*) from coldeta")).toNumber()));
    for (db::Rows rows = database.query(QStringLiteral(
             "select rowid, codigo, anilla, pais, sexo, comprobacion from coldeta order by anilla"));
         rows.next();) {
        const db::Value anilla = rows.value(2);
        results.push_back({rows.value(0), rows.value(1), anilla.toText(), anilla.isNull(), rows.text(3),
                           rows.text(4), rows.text(5)});
    }
    // The rows each race holds of each ring, in their current state, compared as the columns
    // compare (without regard to case).
    const auto inRace = [](const db::Value& codigo, const QString& ring) {
        return codigo.toText().toCaseFolded() + u'\x1f' + ring.toCaseFolded();
    };
    QHash<QString, int> held;
    for (const Result& r : results)
        if (!r.noRing && !r.codigo.isNull())
            ++held[inRace(r.codigo, r.anilla)];

    // The rows to fix and the pigeons to register (their first result row and ring), gathered
    // first: how they are written depends on how many there are.
    std::vector<std::pair<db::Value, QString>> fixes;
    std::vector<std::pair<const Result*, QString>> pigeons;
    QStringList kept;
    for (const Result& r : results) {
        QString ring = r.anilla.trimmed();
        if (ring.startsWith(u'*')) {
            const QString cleaned = ring.mid(1).trimmed();
            // A race without a code matches no other row.
            if (!r.codigo.isNull()) {
                if (held.value(inRace(r.codigo, cleaned)) > 0) {
                    kept << ring;
                    continue;
                }
                --held[inRace(r.codigo, r.anilla)];
                ++held[inRace(r.codigo, cleaned)];
            }
            ring = cleaned;
            fixes.emplace_back(r.rowid, ring);
        }
        // An empty ring names no pigeon.
        if (ring.isEmpty() || registered.contains(ring))
            continue;
        registered.insert(ring);
        pigeons.emplace_back(&r, ring);
    }

    const QString empty;
    if (!fixes.empty()) {
        std::optional<IndexesSetAside> aside;
        if (manyRows(qsizetype(fixes.size()), qsizetype(results.size())))
            aside.emplace(database, QStringLiteral("coldeta"), QStringList{QStringLiteral("anilla")});
        db::Prepared update(database, QStringLiteral("update coldeta set anilla = ?, nota = ? where rowid = ?"));
        for (const auto& [rowid, ring] : fixes)
            update.run({ring, empty, rowid});
        if (aside)
            aside->restore();
    }

    if (!pigeons.empty()) {
        std::optional<IndexesSetAside> aside;
        if (manyRows(qsizetype(pigeons.size()), pigeonRows))
            aside.emplace(database, QStringLiteral("Palomas"), QStringList());
        db::Prepared insert(database, QStringLiteral(
            "insert into Palomas (pais, psnombre, panilla, ppadre, pmadre, pobserv, psexo, pcolor, pestirpe, estirpep, "
            "estirpem, \"paño\", pbaja, pfechanac, pestado, ptipo) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const auto& [r, ring] : pigeons) {
            // A ring without a two-digit year gets no year and no birth date.
            const std::optional<int> year = vb::fullYear(QStringView(ring).left(2));
            insert.run({
                r->pais, empty, ring, empty, empty, empty, sexName(r->sexo), QStringLiteral(" "),
                empty, empty, empty,
                year ? db::Value(QString::number(*year)) : db::Value(),
                empty,
                year ? db::Value(QDate(*year, 1, 1)) : db::Value(),
                r->comprobacion == u"00:00:00" ? QStringLiteral("Extraviada") : QStringLiteral("Disponible"),
                QStringLiteral("Viajera")});
        }
        if (aside)
            aside->restore();
    }
    transaction.commit();
    return kept;
}

}  // namespace exchange
