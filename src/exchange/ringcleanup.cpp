#include "exchange/ringcleanup.h"

#include "common/ring.h"
#include "platform/db/database.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace exchange {

namespace {

// Digits from the start, spaces skipped, up to the first other character; no leading zeros.
QString numberValue(QStringView part)
{
    QString digits;
    digits.reserve(part.size());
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

// Runs write, which changes `rows` of a table of `total` rows, with the table's indexes on the
// given columns set aside when that is many rows: measured on the big loft, keeping an index
// row by row costs about four times a rebuild.
template <class Write>
void writeRows(db::Database& database, const QString& table, const QStringList& columns, qsizetype rows,
               qsizetype total, Write write)
{
    std::optional<IndexesSetAside> aside;
    if (rows * 4 > total)
        aside.emplace(database, table, columns);
    write();
    if (aside)
        aside->restore();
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

    writeRows(database, table, fields, count, total, [&] {
        database.exec(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(u", "), changed));
    });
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

// A result ring without its spaces and one leading "*" (and the spaces after it).
QString starCleaned(const QString& anilla)
{
    const QString ring = anilla.trimmed();
    return ring.startsWith(u'*') ? ring.mid(1).trimmed() : ring;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string toStd(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

QString fromStd(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The texts are compared as UTF-8 bytes without making a QString of each row; ASCII, nearly
// every ring, is handled on the bytes, anything else through QString so that the rules stay
// QString's.

// A text as QString holds it: two texts are equal here exactly when their QStrings are.
std::string asQString(std::string_view utf8)
{
    return isAscii(utf8) ? std::string(utf8) : toStd(fromStd(utf8));
}

// starCleaned of a result ring, written to ring as asQString gives it; whether the ring
// begins with "*".
bool resultRing(std::string_view anilla, std::string& ring)
{
    if (!isAscii(anilla)) {
        const QString text = fromStd(anilla);
        ring = toStd(starCleaned(text));
        return text.trimmed().startsWith(u'*');
    }
    // The ASCII characters QString::trimmed() takes off.
    const auto trim = [](std::string_view& t) {
        const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!t.empty() && space(t.front()))
            t.remove_prefix(1);
        while (!t.empty() && space(t.back()))
            t.remove_suffix(1);
    };
    std::string_view t = anilla;
    trim(t);
    const bool star = !t.empty() && t.front() == '*';
    if (star) {
        t.remove_prefix(1);
        trim(t);
    }
    ring.assign(t);
    return star;
}

// A text case folded as QString::toCaseFolded() does, appended to out.
void appendFolded(std::string_view text, std::string& out)
{
    if (!isAscii(text)) {
        out += toStd(fromStd(text).toCaseFolded());
        return;
    }
    for (const char c : text)
        out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// A ring in a race as the columns compare them for a collision (without regard to case).
void inRace(std::string_view codigo, std::string_view ring, std::string& key)
{
    key.clear();
    appendFolded(codigo, key);
    key += '\x1f';
    appendFolded(ring, key);
}

std::string inRace(const QString& codigo, const QString& ring)
{
    std::string key;
    inRace(toStd(codigo), toStd(ring), key);
    return key;
}

// A JSON array of row ids, the one parameter a statement over a list of rows takes.
class RowList {
public:
    void add(qint64 rowid)
    {
        m_json += m_json.isEmpty() ? '[' : ',';
        m_json += QByteArray::number(rowid);
        ++m_count;
    }
    qsizetype count() const { return m_count; }
    QString json() const { return m_count ? QString::fromLatin1(m_json + ']') : QStringLiteral("[]"); }

private:
    QByteArray m_json;
    qsizetype m_count = 0;
};

}  // namespace

QString quitaCeros(const QString& ring)
{
    const QString t = ring.trimmed();
    // Positions count characters, as the ring boxes do: an emoji is never cut in two.
    const common::Characters characters(t);
    const QString number = characters.mid(4, 7);
    if (!number.startsWith(u'0'))
        return t;
    return characters.left(2) + u'-' + numberValue(number);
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

QStringList quitaster(db::Database& database, const StarProgress& progress)
{
    db::Transaction transaction(database);
    // The rules on one row's values, for the statements that write them inside SQLite.
    const db::TextFunction ringRule(database, QStringLiteral("quitaster_anilla"), starCleaned);
    const db::TextFunction sexRule(database, QStringLiteral("quitaster_sexo"), sexName);
    const db::TextFunction yearRule(database, QStringLiteral("quitaster_anyo"), [](const QString& ring) {
        // A ring without a two-digit year gets no year and no birth date.
        const std::optional<int> year = vb::fullYear(QStringView(ring).left(2));
        return year ? QString::number(*year) : QString();
    });

    // The rings registered, exactly as stored.
    std::unordered_set<std::string> registered;
    qsizetype pigeonRows = 0;
    for (db::Rows rows = database.query(QStringLiteral("select panilla from Palomas")); rows.next(); ++pigeonRows)
        registered.insert(asQString(rows.utf8(0)));

    // Every result row in ring order, from the ring index alone (a row's race is read only when
    // its ring holds a "*"): the "*" rows, and the rows whose ring no pigeon has.
    struct StarRow {
        qint64 rowid;
        db::Value codigo;
        QString anilla;
    };
    struct Unregistered {
        qint64 rowid;
        std::string ring;
    };
    std::vector<StarRow> stars;
    std::vector<Unregistered> unregistered;
    const qsizetype resultRows = qsizetype(database.scalar(QStringLiteral("select count(*) from coldeta")).toNumber());
    const auto tell = [&](qsizetype done) {
        if (progress)
            progress(done, 2 * resultRows);
    };
    {
        tell(0);
        qsizetype read = 0;
        std::string ring;
        for (db::Rows rows = database.query(QStringLiteral(
                 "select rowid, anilla, case when instr(anilla, '*') then codigo end from coldeta "
                 "order by anilla, rowid"));
             rows.next();) {
            const qint64 rowid = vb::integerPart<qint64>(rows.value(0).toNumber()).value_or(-1);
            const std::string_view anilla = rows.utf8(1);
            if (resultRing(anilla, ring))
                stars.push_back({rowid, rows.value(2), fromStd(anilla)});
            // An empty ring names no pigeon.
            if (!ring.empty() && !registered.contains(ring))
                unregistered.push_back({rowid, ring});
            tell(++read);
        }
    }

    // The rows each race holds of each ring a "*" row can become, in their current state.
    std::unordered_map<std::string, int> held;
    for (const StarRow& r : stars)
        if (!r.codigo.isNull())
            held.emplace(inRace(r.codigo.toText(), starCleaned(r.anilla)), 0);
    if (!held.empty()) {
        std::string key;
        for (db::Rows rows = database.query(QStringLiteral(
                 "select codigo, anilla from coldeta where codigo is not null and anilla is not null"));
             rows.next();) {
            inRace(rows.utf8(0), rows.utf8(1), key);
            if (const auto found = held.find(key); found != held.end())
                ++found->second;
        }
    }

    // The "*" rows in order: a row whose cleaned ring its race already holds is left as it is.
    QStringList kept;
    std::unordered_set<qint64> keptRows;
    RowList fixes;
    for (const StarRow& r : stars) {
        // A race without a code matches no other row.
        if (!r.codigo.isNull()) {
            const QString code = r.codigo.toText();
            const auto target = held.find(inRace(code, starCleaned(r.anilla)));
            if (target->second > 0) {
                kept << r.anilla.trimmed();
                keptRows.insert(r.rowid);
                continue;
            }
            if (const auto source = held.find(inRace(code, r.anilla)); source != held.end())
                --source->second;
            ++target->second;
        }
        fixes.add(r.rowid);
    }

    // One pigeon for each ring no pigeon has yet, from the first row in ring order that names
    // it, written in that order with the row ids it would have got one by one; its values are
    // taken from that row inside SQLite.
    RowList pigeons;
    {
        std::unordered_set<std::string> added;
        added.reserve(unregistered.size());
        for (const Unregistered& u : unregistered)
            if (!keptRows.contains(u.rowid) && added.insert(u.ring).second)
                pigeons.add(u.rowid);
    }
    if (pigeons.count() > 0) {
        const db::Value firstRowid = database.scalar(QStringLiteral("select coalesce(max(rowid), 0) + 1 from Palomas"));
        writeRows(database, QStringLiteral("Palomas"), {}, pigeons.count(), pigeonRows, [&] {
            database.exec(QStringLiteral(
                "insert into Palomas (rowid, pais, psnombre, panilla, ppadre, pmadre, pobserv, psexo, pcolor, pestirpe, "
                "estirpep, estirpem, \"paño\", pbaja, pfechanac, pestado, ptipo) "
                "select ?2 + j.key, coalesce(c.pais, ''), '', quitaster_anilla(c.anilla), '', '', '', "
                "coalesce(quitaster_sexo(c.sexo), 'Sin Sexo'), ' ', '', '', '', "
                "nullif(quitaster_anyo(quitaster_anilla(c.anilla)), ''), '', "
                "nullif(quitaster_anyo(quitaster_anilla(c.anilla)), '') || '-01-01', "
                "case when c.comprobacion = '00:00:00' collate binary then 'Extraviada' else 'Disponible' end, 'Viajera' "
                "from json_each(?1) as j cross join coldeta as c on c.rowid = j.value"),
                {pigeons.json(), firstRowid});
        });
    }

    if (fixes.count() > 0) {
        writeRows(database, QStringLiteral("coldeta"), {QStringLiteral("anilla")}, fixes.count(), resultRows, [&] {
            database.exec(QStringLiteral("update coldeta set anilla = quitaster_anilla(anilla), nota = '' "
                                         "where rowid in (select value from json_each(?))"),
                          {fixes.json()});
        });
    }
    transaction.commit();
    tell(2 * resultRows);
    return kept;
}

}  // namespace exchange
