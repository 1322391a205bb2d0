#include "exchange/ringcleanup.h"

#include "common/pigeons.h"
#include "common/results.h"
#include "common/ring.h"
#include "common/sexes.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

#include <QJsonArray>
#include <QJsonDocument>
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

// The number of a ring's number part (UTF-8), appended to out: its digits from the start,
// spaces skipped, up to the first other character, without leading zeros; "0" when none.
void appendNumber(std::string_view part, std::string& out)
{
    const size_t start = out.size();
    for (const char c : part) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        if (out.size() > start || c != '0')
            out += c;
    }
    if (out.size() == start)
        out += '0';
}

// How often the engine tells how far a statement has gone, in its steps, and about how many
// of them making an index takes for each row of its table (counted on the big loft's tables).
constexpr int kStepsPerTick = 4000;
constexpr double kStepsPerIndexRow = 10;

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
    // made(done, count) is told as the indexes of a table of `rows` rows are made: whole after
    // each index, and in between as the engine works through its rows.
    void restore(qsizetype rows, const std::function<void(double made, int count)>& made = {})
    {
        // The definitions as the schema holds them, so each index is made exactly as before.
        const int count = int(m_indexes.size());
        int done = 0;
        for (const auto& [name, sql] : m_indexes) {
            long long steps = 0;
            std::optional<db::StepTicks> ticks;
            if (made) {
                ticks.emplace(m_database, kStepsPerTick, [&, done] {
                    steps += kStepsPerTick;
                    made(done + std::min(0.99, double(steps) / (kStepsPerIndexRow * double(std::max<qsizetype>(rows, 1)))),
                         count);
                });
            }
            m_database.exec(sql);
            ticks.reset();
            if (made)
                made(++done, count);
        }
        m_indexes.clear();
    }

private:
    db::Database& m_database;
    std::vector<std::pair<QString, QString>> m_indexes;
};

// Runs write, which changes `rows` of a table of `total` rows, with the table's indexes on the
// given columns set aside when that is many rows: measured on the big loft, keeping an index
// row by row costs about four times a rebuild. made is told as the indexes are made again.
template <class Write>
void writeRows(db::Database& database, const QString& table, const QStringList& columns, qsizetype rows,
               qsizetype total, Write write, const std::function<void(double made, int count)>& made = {})
{
    std::optional<IndexesSetAside> aside;
    if (rows * 4 > total)
        aside.emplace(database, table, columns);
    write();
    if (aside)
        aside->restore(total, made);
}

// Printable ASCII: each byte a character of its own (nearly every ring).
bool printableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The zero rule (quitaCeros) on a printable ASCII ring, written to out.
void zerosOffAscii(std::string_view ring, std::string& out)
{
    while (!ring.empty() && ring.front() == ' ')
        ring.remove_prefix(1);
    while (!ring.empty() && ring.back() == ' ')
        ring.remove_suffix(1);
    const std::string_view number = ring.size() > 3 ? ring.substr(3, 7) : std::string_view();
    if (number.empty() || number.front() != '0') {
        out.assign(ring);
        return;
    }
    out.assign(ring.substr(0, 2));
    out += '-';
    appendNumber(number, out);
}

// Rewrites the given ring fields of every row of a table by the zero rule, inside SQLite
// (function quitaceros, which rule also is): only the rows where a field changes are written.
// The rows are read once to find those, then written in parts, then the indexes set aside are
// made again; the progress goes through the three, a third each.
void cleanTable(db::Database& database, const QString& table, const QStringList& fields, int pass,
                const ZeroProgress& progress, const std::function<bool(std::string_view ring)>& changes)
{
    const int rows = int(database.scalar(QStringLiteral("select count(*) from %1").arg(table)).toNumber());
    const int total = 3 * rows;
    // Told when the thousandths change (a bar shows no finer step), at the start and at the end.
    int told = -1;
    const auto tell = [&](long long done) {
        const int thousandths = total > 0 ? int(done * 1000 / total) : 1000;
        if (progress && (thousandths != told || done == 0 || done == total)) {
            told = thousandths;
            progress(pass, int(done), total);
        }
    };
    tell(0);

    int count = 0;
    int done = 0;
    long long first = 0, last = 0;  // the least and greatest rowids of the rows that change
    for (db::Rows read = database.query(QStringLiteral("select rowid, %1 from %2").arg(fields.join(u", "), table));
         read.next();) {
        bool changed = false;
        for (int f = 1; f <= int(fields.size()) && !changed; ++f)
            changed = changes(read.utf8(f));  // a field without a value reads empty: it stays
        if (changed) {
            // The rows may come in any order (SQLite may read them through an index).
            const auto rowid = static_cast<long long>(read.value(0).toNumber());
            first = count == 0 ? rowid : std::min(first, rowid);
            last = count++ == 0 ? rowid : std::max(last, rowid);
        }
        tell(++done);
    }
    if (count == 0) {
        tell(total);
        return;
    }

    QStringList changed, sets;
    for (const QString& field : fields) {
        changed << QStringLiteral("quitaceros(%1) is not %1 collate binary").arg(field);
        sets << QStringLiteral("%1 = quitaceros(%1)").arg(field);
    }
    writeRows(
        database, table, fields, count, rows,
        [&] {
            // In parts by rowid, so that the bar moves while the rows are written.
            constexpr long long kParts = 20;
            const long long span = (last - first) / kParts + 1;
            for (long long from = first; from <= last; from += span) {
                database.exec(QStringLiteral("update %1 set %2 where rowid between ? and ? and (%3)")
                                  .arg(table, sets.join(u", "), changed.join(u" or ")),
                              {from, std::min(last, from + span - 1)});
                tell(rows + (std::min(last, from + span - 1) - first + 1) * rows / (last - first + 1));
            }
        },
        [&](double made, int indexes) { tell(2LL * rows + static_cast<long long>(made * rows / indexes)); });
    tell(total);
}

QString sexName(const QString& sexo)
{
    const QString s = common::sexLetter(sexo);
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

// An ASCII text without the blanks QString::trimmed() takes off.
std::string_view trimmedAscii(std::string_view t)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!t.empty() && space(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && space(t.back()))
        t.remove_suffix(1);
    return t;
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
    std::string_view t = trimmedAscii(anilla);
    const bool star = !t.empty() && t.front() == '*';
    if (star)
        t = trimmedAscii(t.substr(1));
    ring.assign(t);
    return star;
}

// A ring (UTF-8) without the blanks around it, as common::storedRing gives it.
std::string trimmedRing(std::string_view ring)
{
    return isAscii(ring) ? std::string(trimmedAscii(ring)) : toStd(common::storedRing(fromStd(ring)));
}

// A ring's identity: two rings are one when these keys are, as every look-up finds a ring
// (blanks around it and letter case ignored).
std::string ringKey(std::string_view ring)
{
    if (isAscii(ring))
        return db::noCaseKey(trimmedAscii(ring));
    return db::noCaseKey(trimmedRing(ring));
}

// A ring in a race as the columns compare them for a collision.
void inRace(std::string_view codigo, std::string_view ring, std::string& key)
{
    key = db::noCaseKey(codigo);
    key += '\x1f';
    key += ringKey(ring);
}

std::string inRace(const QString& codigo, const QString& ring)
{
    std::string key;
    inRace(toStd(codigo), toStd(ring), key);
    return key;
}

// The zero rule (quitaCeros) on a ring as SQLite holds it, written to out as asQString gives it.
void zerosOff(std::string_view ring, std::string& out)
{
    if (printableAscii(ring))
        zerosOffAscii(ring, out);
    else
        out = toStd(quitaCeros(fromStd(ring)));
}

// The registered rings that the zero rule would change into a ring another pigeon has, or would
// get (one ring as every look-up finds it: blanks and letter case ignored): their identities go
// into kept, and they are returned trimmed. Read on the bytes: a QString of each of the
// register's rings would cost more than the rest of the reading.
QStringList ringsThatWouldMeet(db::Database& database, std::unordered_set<std::string>& kept)
{
    struct Ring {
        std::string cleaned;  // its identity once cleaned
        std::string own;      // its identity as it is
        std::string text;     // trimmed
    };
    std::vector<Ring> rings;
    std::unordered_map<std::string, int> cleanedCount;
    std::string cleaned;
    for (db::Rows rows = database.query(QStringLiteral("select panilla from Palomas where panilla is not null"));
         rows.next();) {
        const std::string ring = asQString(rows.utf8(0));
        zerosOff(ring, cleaned);
        Ring r{db::noCaseKey(cleaned), ringKey(ring), trimmedRing(ring)};
        ++cleanedCount[r.cleaned];
        rings.push_back(std::move(r));
    }
    QSet<QString> named;
    for (const Ring& r : rings)
        if (cleanedCount[r.cleaned] > 1 && r.own != r.cleaned) {
            kept.insert(r.own);
            named.insert(fromStd(r.text));
        }
    QStringList list(named.cbegin(), named.cend());
    list.sort();
    return list;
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

// A text's key as the SQL's "=" matches texts (db::noCaseKey), appended to out; printable
// ASCII, nearly every ring and code, without a string of its own.
void appendKey(std::string_view text, std::string& out)
{
    if (!printableAscii(text)) {
        out += db::noCaseKey(text);
        return;
    }
    for (const char c : text)
        out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The race lines whose cleaned ring their race already holds, or would hold, in another line
// (a race holds a pigeon once): their rings' identities go into kept, whole, so that the pigeon
// and every line and link of the ring keep it. Returned as "ring (concurso code)", sorted. Rings
// kept already stay as they are; none of them is what another ring is cleaned into (a cleaned
// ring is cleaned already), so keeping these meets nothing new. The lines that change are found
// on one read of the race index; whether a line that stays holds what one of them becomes is
// asked of the same index for each, or, when they are many, found on a second read.
QStringList linesThatWouldMeet(db::Database& database, std::unordered_set<std::string>& kept)
{
    // What the lines that change become, by race and identity: how many lines become it, and
    // whether a line that stays holds it.
    struct Target {
        int lines = 0;
        bool held = false;
    };
    std::unordered_map<std::string, Target> targets;
    std::vector<std::pair<const Target*, qint64>> changed;  // each line that changes, with its row
    qsizetype staying = 0;
    std::string cleaned, key;
    const auto identityOf = [&key](std::string_view code, std::string_view ring) {
        key.clear();
        appendKey(code, key);
        key += '\x1f';
        appendKey(ring, key);
    };
    const QString lines = QStringLiteral(
        "select codigo, anilla, rowid from coldeta where codigo is not null and anilla is not null");
    // Whether the rule changes the line's ring into another ring (not only trims it, not a ring
    // kept); cleaned gets what it becomes.
    const auto changing = [&](std::string_view ring) {
        if (printableAscii(ring)) {
            if ((ring.empty() || (ring.front() != ' ' && ring.back() != ' ')) && (ring.size() < 4 || ring[3] != '0'))
                return false;
            const std::string_view own = trimmedAscii(ring);
            zerosOffAscii(ring, cleaned);
            const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
            const bool same = cleaned.size() == own.size()
                              && std::equal(own.begin(), own.end(), cleaned.begin(),
                                            [&upper](char a, char b) { return upper(a) == upper(b); });
            return !same && (kept.empty() || !kept.contains(db::noCaseKey(own)));
        }
        const std::string text = asQString(ring);
        const std::string own = ringKey(text);
        zerosOff(text, cleaned);
        return db::noCaseKey(cleaned) != own && !kept.contains(own);
    };
    for (db::Rows rows = database.query(lines); rows.next();) {
        if (!changing(rows.utf8(1))) {
            ++staying;
            continue;
        }
        identityOf(rows.utf8(0), cleaned);
        Target& target = targets[key];
        ++target.lines;
        changed.emplace_back(&target, static_cast<qint64>(rows.value(2).toNumber()));
    }
    if (targets.empty())
        return {};

    if (staying > 0 && qsizetype(targets.size()) * 8 < staying) {
        // Few: each asked of the index (the lines that stay are stored trimmed).
        QJsonArray asked;
        std::vector<Target*> order;
        for (auto& [k, target] : targets) {
            const qsizetype at = qsizetype(k.find('\x1f'));
            asked.append(QJsonArray{fromStd(std::string_view(k).substr(0, size_t(at))),
                                    fromStd(std::string_view(k).substr(size_t(at) + 1))});
            order.push_back(&target);
        }
        for (db::Rows found = database.query(
                 QStringLiteral("select j.key from json_each(?) as j where exists (select 1 from coldeta c where "
                                "c.codigo = json_extract(j.value, '$[0]') and c.anilla = json_extract(j.value, '$[1]'))"),
                 {QString::fromUtf8(QJsonDocument(asked).toJson(QJsonDocument::Compact))});
             found.next();)
            order[size_t(found.value(0).toNumber())]->held = true;
    } else if (staying > 0) {
        for (db::Rows rows = database.query(lines); rows.next();) {
            const std::string_view ring = rows.utf8(1);
            if (changing(ring))
                continue;
            if (printableAscii(ring)) {
                identityOf(rows.utf8(0), trimmedAscii(ring));
            } else {
                const std::string trimmed = trimmedRing(ring);
                identityOf(rows.utf8(0), trimmed);
            }
            if (const auto found = targets.find(key); found != targets.end())
                found->second.held = true;
        }
    }

    RowList keptLines;
    for (const auto& [target, row] : changed)
        if (target->held || target->lines > 1)
            keptLines.add(row);
    QStringList listed;
    for (const auto& row : database.rows(QStringLiteral("select anilla, codigo from coldeta where rowid in "
                                                        "(select value from json_each(?))"),
                                         {keptLines.json()})) {
        const QString ring = common::storedRing(row[0].toText());
        kept.insert(db::noCaseKey(toStd(ring)));
        listed << QStringLiteral("%1 (concurso %2)").arg(ring, row[1].toText().trimmed());
    }
    listed.sort();
    return listed;
}

}  // namespace

QString quitaCeros(const QString& ring)
{
    // Printable ASCII, nearly every ring: each unit is a character, cut as a byte.
    if (std::all_of(ring.cbegin(), ring.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; })) {
        const QByteArray ascii = ring.toLatin1();
        std::string out;
        zerosOffAscii(std::string_view(ascii.constData(), size_t(ascii.size())), out);
        return QString::fromLatin1(out.data(), qsizetype(out.size()));
    }
    const QString t = ring.trimmed();
    // Positions count characters, as the ring boxes do: an emoji is never cut in two.
    const common::Characters characters(t);
    const QString number = characters.mid(4, 7);
    if (!number.startsWith(u'0'))
        return t;
    const QByteArray utf8 = number.toUtf8();
    std::string digits;
    appendNumber(std::string_view(utf8.constData(), size_t(utf8.size())), digits);
    return characters.left(2) + u'-' + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

ZeroKept quitaCerosAnillas(db::Database& database, const ZeroProgress& progress)
{
    db::Transaction transaction(database);
    std::unordered_set<std::string> kept;
    ZeroKept told;
    told.pigeons = ringsThatWouldMeet(database, kept);
    told.lines = linesThatWouldMeet(database, kept);

    // A ring kept stays as it is, trimmed. A printable ASCII ring is cleaned on its bytes.
    const auto rule = [&kept](const QString& ring) {
        const QString trimmed = common::storedRing(ring);
        return kept.contains(db::noCaseKey(toStd(trimmed))) ? trimmed : quitaCeros(ring);
    };
    const auto asciiRule = [&kept](std::string_view ring, std::string& out) {
        if (!printableAscii(ring))
            return false;
        if (!kept.empty()) {
            const std::string_view trimmed = trimmedAscii(ring);
            if (kept.contains(db::noCaseKey(trimmed))) {
                out.assign(trimmed);
                return true;
            }
        }
        zerosOffAscii(ring, out);
        return true;
    };
    const db::TextFunction function(database, QStringLiteral("quitaceros"), rule, asciiRule);
    std::string cleaned;
    const auto changes = [&](std::string_view ring) {
        // No space at either end and no "0" where the number begins: as it is, whatever else.
        if (printableAscii(ring) && (ring.empty() || (ring.front() != ' ' && ring.back() != ' '))
            && (ring.size() < 4 || ring[3] != '0'))
            return false;
        if (!asciiRule(ring, cleaned)) {
            const QString text = QString::fromUtf8(ring.data(), qsizetype(ring.size()));
            return rule(text) != text;
        }
        return cleaned != ring;
    };
    cleanTable(database, QStringLiteral("Palomas"),
               {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}, 0, progress, changes);
    cleanTable(database, QStringLiteral("coldeta"), {QStringLiteral("anilla")}, 1, progress, changes);
    cleanTable(database, QStringLiteral("Parejas"), {QStringLiteral("anillap"), QStringLiteral("anillam")}, 2,
               progress, changes);
    transaction.commit();
    return told;
}

QStringList quitaster(db::Database& database, const StarProgress& progress)
{
    db::Transaction transaction(database);
    // The rules on one row's values, for the statements that write them inside SQLite.
    const db::TextFunction ringRule(database, QStringLiteral("quitaster_anilla"), starCleaned);
    const db::TextFunction sexRule(database, QStringLiteral("quitaster_sexo"), sexName);
    // Every row's year read on the same day.
    const QDate today = sys::today();
    const db::TextFunction yearRule(database, QStringLiteral("quitaster_anyo"), [today](const QString& ring) {
        // A ring without a two-digit year gets no year and no birth date.
        const std::optional<int> year = vb::fullYear(QStringView(ring).left(2), today);
        return year ? QString::number(*year) : QString();
    });

    // The rings registered, by identity (a ring in other letters is the same pigeon).
    std::unordered_set<std::string> registered;
    qsizetype pigeonRows = 0;
    for (db::Rows rows = database.query(QStringLiteral("select panilla from Palomas")); rows.next(); ++pigeonRows)
        registered.insert(ringKey(asQString(rows.utf8(0))));

    // Every result row in ring order, from the ring index alone (a row's race is read only when
    // its ring holds a "*"): the "*" rows, and the rows whose ring no pigeon has.
    struct StarRow {
        qint64 rowid;
        db::Value codigo;
        QString anilla;
    };
    struct Unregistered {
        qint64 rowid;
        std::string ring;  // its identity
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
            if (!ring.empty()) {
                std::string identity = ringKey(ring);
                if (!registered.contains(identity))
                    unregistered.push_back({rowid, std::move(identity)});
            }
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
                "case when %1 then 'Extraviada' else 'Disponible' end, 'Viajera' "
                "from json_each(?1) as j cross join coldeta as c on c.rowid = j.value")
                              .arg(common::lostByResultSql(QStringLiteral("c.comprobacion"), QStringLiteral("c.codigo"),
                                                           QStringLiteral("?3"))),
                {pigeons.json(), firstRowid, sys::today()});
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
