#include "platform/db/recordset.h"

#include "platform/db/statement.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace db {

using detail::ColumnKind;
using detail::Statement;
using detail::TableInfo;

namespace {

// The position after a missed find: no row is current.
constexpr int kNoCurrent = -2;

QString unquoteIdentifier(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(u'"'))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (name.size() >= 2 && (name.startsWith(u'[') || name.startsWith(u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// The value a find compares with: a day-first text becomes a date, a number's text a number, so
// the comparison is made on what the column holds.
Value comparable(const Value& value, ColumnKind kind)
{
    if (kind == ColumnKind::Text || value.kind() != Value::Kind::Text)
        return value;
    try {
        return detail::convertForColumn(value, kind == ColumnKind::Whole ? ColumnKind::Number : kind, {});
    } catch (const Error&) {
        return value;
    }
}

// The cursors reading through an open statement, by connection. The data layer is used from
// the GUI thread only, like the windows that own the cursors.
std::unordered_map<sqlite3*, std::vector<Recordset::Impl*>>& streams()
{
    static std::unordered_map<sqlite3*, std::vector<Recordset::Impl*>> open;
    return open;
}

// A walk from the top reads through one statement once it has read this many rows in order.
constexpr int kWalkBeforeStream = 8;
// How far from the top such a walk may have come: the statement steps past those rows again.
constexpr int kLatestStreamStart = 64;

}  // namespace

struct Recordset::Impl {
    enum class Mode { Browse, Edit, AddNew };

    std::shared_ptr<Database> db;
    std::shared_ptr<const TableInfo> info;
    std::vector<long long> rowids;
    std::unordered_map<long long, int> positions;  // row id -> position, made by the first find
    int pos = 0;
    bool noMatch = false;
    Mode mode = Mode::Browse;
    std::vector<std::optional<Value>> pending;

    // What the cursor was opened on, for the walk's statement.
    QString tail;
    Params params;
    // Field positions by the names asked, found once per cursor.
    QHash<QString, int> names;

    // A walk read through one statement: while it stands on the current row, fields come from
    // it, converted only as they are asked. Any write on the connection closes it first.
    std::unique_ptr<Statement> stream;
    int streamPos = -1;
    long long streamStamp = -1;
    bool streamRefused = false;  // its rows did not come in the cursor's order
    int lastRead = -1;
    int walked = 0;

    ~Impl() { dropStream(); }

    // Rows read around the current one, valid while the connection's change count stays the
    // same. A cursor walked in order reads growing windows of rows with one statement each.
    int windowFirst = 0;
    std::vector<std::optional<std::vector<Value>>> window;  // nullopt: the row is gone
    long long windowStamp = -1;
    int windowGrowth = 0;

    int size() const { return int(rowids.size()); }
    bool hasCurrent() const { return pos >= 0 && pos < size(); }

    void requireCurrent(const QString& action) const
    {
        if (!hasCurrent())
            throw Error(QStringLiteral("%1 on %2: no current row%3")
                            .arg(action, info->name,
                                 pos == kNoCurrent ? QStringLiteral(" (the find found nothing)") : QString()));
    }

    void dropEdit()
    {
        mode = Mode::Browse;
        pending.clear();
    }

    int column(const QString& field)
    {
        const auto known = names.constFind(field);
        if (known != names.cend())
            return *known;
        const int index = info->indexOf(field);
        if (index < 0)
            throw Error(QStringLiteral("No field %1 in %2").arg(field, info->name));
        names.insert(field, index);
        return index;
    }

    void dropStream()
    {
        if (!stream)
            return;
        stream.reset();
        auto& list = streams()[db->handle()];
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (list.empty())
            streams().erase(db->handle());
    }

    // The walk's statement standing on the current row, or nullptr (read the row by its id).
    const Statement* streamedRow()
    {
        walked = pos == lastRead + 1 ? walked + 1 : pos == lastRead ? walked : 0;
        lastRead = pos;
        const long long stamp = db->changeCount();
        if (stream) {
            if (stamp == streamStamp && (pos == streamPos || (pos == streamPos + 1 && stepStream())))
                return stream.get();
            dropStream();
        }
        if (streamRefused || walked < kWalkBeforeStream || pos > kLatestStreamStart)
            return nullptr;
        openStream(stamp);
        return stream.get();
    }

    void openStream(long long stamp)
    {
        stream = std::make_unique<Statement>(db->handle(), QStringLiteral("select rowid, * from ") + info->quoted + tail);
        stream->bind(params);
        streams()[db->handle()].push_back(this);
        streamStamp = stamp;
        streamPos = -1;
        while (stream && streamPos < pos)
            stepStream();
    }

    // Moves the walk's statement one row on; false (and closed) when its row is not the
    // cursor's next one.
    bool stepStream()
    {
        const int next = streamPos + 1;
        if (next < size() && stream->step() && stream->int64(0) == rowids[size_t(next)]) {
            streamPos = next;
            return true;
        }
        streamRefused = true;
        dropStream();
        return false;
    }

    void checkIndex(int index) const
    {
        if (index < 0 || index >= int(info->columns.size()))
            throw Error(QStringLiteral("No field number %1 in %2").arg(index).arg(info->name));
    }

    // The current row's values, or nullptr when the row is gone.
    const std::vector<Value>* currentRow()
    {
        const long long stamp = db->changeCount();
        const int end = windowFirst + int(window.size());
        if (stamp != windowStamp || pos < windowFirst || pos >= end)
            loadWindow(stamp, end);
        const auto& row = window[size_t(pos - windowFirst)];
        return row ? &*row : nullptr;
    }

    void loadWindow(long long stamp, int end)
    {
        constexpr int kLargest = 64;
        // Walking on from the last window (either way), or starting at the top, reads ahead.
        const bool onward = !window.empty() && (pos == end || pos == windowFirst - 1);
        if (onward)
            windowGrowth = std::min(std::max(windowGrowth, 1) * 2, kLargest);
        else if (pos != windowFirst || window.empty())
            windowGrowth = pos == 0 ? 8 : 1;
        const int count = std::min(windowGrowth, size());
        const int first = (!window.empty() && pos == windowFirst - 1) ? std::max(pos - count + 1, 0)
                                                                       : std::min(pos, size() - count);

        // As many places as the window's growth (a power of two), so few texts get prepared.
        QString sql = QStringLiteral("select rowid, * from %1 where rowid in (?").arg(info->quoted);
        sql += QStringLiteral(", ?").repeated(windowGrowth - 1) + u')';
        Statement& statement = db->cachedStatement(sql);
        Params ids;
        ids.reserve(size_t(windowGrowth));
        for (int p = 0; p < windowGrowth; ++p)
            ids.push_back(Value(rowids[size_t(first + std::min(p, count - 1))]));
        statement.bind(ids);

        window.assign(size_t(count), std::nullopt);
        const int fields = int(info->kinds.size());
        while (statement.step()) {
            const long long id = statement.int64(0);
            for (int p = 0; p < count; ++p) {
                if (rowids[size_t(first + p)] != id)
                    continue;
                auto& row = window[size_t(p)].emplace();
                row.reserve(size_t(fields));
                for (int i = 0; i < fields && i + 1 < statement.columnCount(); ++i)
                    row.push_back(statement.column(i + 1, info->kinds[size_t(i)]));
            }
        }
        windowFirst = first;
        windowStamp = stamp;
    }

    int positionOf(long long rowid)
    {
        if (positions.empty())
            for (int i = 0; i < size(); ++i)
                positions.emplace(rowids[size_t(i)], i);
        const auto found = positions.find(rowid);
        return found == positions.end() ? INT_MAX : found->second;
    }

    // Runs a write on the current row; throws when the row is no longer there.
    void writeCurrentRow(const QString& sql, Params params)
    {
        params.push_back(Value(rowids[size_t(pos)]));
        const long long before = db->changeCount();
        Statement& statement = db->cachedStatement(sql);
        statement.bind(params);
        statement.step();
        if (sqlite3_changes(db->handle()) == 0)
            throw Error(QStringLiteral("The row of %1 was deleted").arg(info->name));
        // When this row was all that changed, the rows read around it stay good: a pass that
        // writes as it walks goes on reading them.
        if (windowStamp == before && db->changeCount() == before + 1 && pos >= windowFirst
            && pos < windowFirst + int(window.size())) {
            auto& row = window[size_t(pos - windowFirst)];
            row.reset();
            Statement& reread = db->cachedStatement(
                QStringLiteral("select rowid, * from %1 where rowid = ?").arg(info->quoted));
            reread.bind({Value(rowids[size_t(pos)])});
            if (reread.step()) {
                auto& values = row.emplace();
                for (int i = 0; i < int(info->kinds.size()) && i + 1 < reread.columnCount(); ++i)
                    values.push_back(reread.column(i + 1, info->kinds[size_t(i)]));
                reread.reset();
            }
            windowStamp = db->changeCount();
        }
    }
};

namespace detail {

void closeStreams(sqlite3* db)
{
    const auto found = streams().find(db);
    if (found == streams().end())
        return;
    // Each drop takes the cursor off the list being walked.
    const std::vector<Recordset::Impl*> reading = found->second;
    for (Recordset::Impl* cursor : reading)
        cursor->dropStream();
}

}  // namespace detail

Recordset Database::openRecordset(const QString& sql, const Params& params)
{
    static const QRegularExpression form(
        QStringLiteral(R"re(^\s*select\s+\*\s+from\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[^\s;()"\[`]+)(\s.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = form.match(sql);
    if (!match.hasMatch())
        throw Error(QStringLiteral("A cursor opens \"select * from <table> ...\", not \"%1\"").arg(sql));

    auto impl = std::make_unique<Recordset::Impl>();
    impl->db = shared_from_this();
    impl->info = tableInfo(unquoteIdentifier(match.captured(1)));
    impl->tail = match.captured(2);
    impl->params = params;
    Statement& ids = cachedStatement(QStringLiteral("select rowid from ") + impl->info->quoted + match.captured(2));
    ids.bind(params);
    while (ids.step())
        impl->rowids.push_back(ids.int64(0));
    return Recordset(std::move(impl));
}

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

namespace {
Recordset::Impl& opened(const std::unique_ptr<Recordset::Impl>& d)
{
    if (!d)
        throw Error(QStringLiteral("The recordset is not open"));
    return *d;
}
}  // namespace

bool Recordset::isOpen() const
{
    return d != nullptr;
}

QString Recordset::table() const
{
    return opened(d).info->name;
}

int Recordset::recordCount() const
{
    return opened(d).size();
}

bool Recordset::eof() const
{
    const Impl& r = opened(d);
    return r.size() == 0 || r.pos >= r.size() || r.pos == kNoCurrent;
}

bool Recordset::bof() const
{
    const Impl& r = opened(d);
    return r.size() == 0 || r.pos < 0;
}

bool Recordset::hasCurrent() const
{
    return opened(d).hasCurrent();
}

void Recordset::moveFirst()
{
    Impl& r = opened(d);
    r.dropStream();
    r.dropEdit();
    r.pos = 0;
}

void Recordset::moveLast()
{
    Impl& r = opened(d);
    r.dropStream();
    r.dropEdit();
    r.pos = std::max(r.size() - 1, 0);
}

void Recordset::moveNext()
{
    Impl& r = opened(d);
    r.requireCurrent(QStringLiteral("moveNext"));
    r.dropEdit();
    ++r.pos;
    if (r.pos == r.size())  // the walk is over: no read is left open
        r.dropStream();
}

void Recordset::movePrevious()
{
    Impl& r = opened(d);
    r.dropStream();
    if (r.pos != r.size() || r.size() == 0)  // from eof it goes to the last row
        r.requireCurrent(QStringLiteral("movePrevious"));
    r.dropEdit();
    --r.pos;
}

int Recordset::absolutePosition() const
{
    const Impl& r = opened(d);
    return r.hasCurrent() ? r.pos : -1;
}

void Recordset::setAbsolutePosition(int position)
{
    Impl& r = opened(d);
    if (position < 0 || position >= r.size())
        throw Error(QStringLiteral("Position %1 is outside %2 rows").arg(position).arg(r.size()));
    r.dropEdit();
    r.dropStream();
    r.pos = position;
}

int Recordset::fieldCount() const
{
    return int(opened(d).info->columns.size());
}

QString Recordset::fieldName(int index) const
{
    const Impl& r = opened(d);
    r.checkIndex(index);
    return r.info->columns[index];
}

bool Recordset::hasField(const QString& name) const
{
    return opened(d).info->indexOf(name) >= 0;
}

Value Recordset::field(const QString& name) const
{
    return field(opened(d).column(name));
}

Value Recordset::field(int index) const
{
    Impl& r = opened(d);
    r.checkIndex(index);
    if (r.mode != Impl::Mode::Browse) {
        if (const auto& set = r.pending[size_t(index)])
            return *set;
        if (r.mode == Impl::Mode::AddNew)
            return {};
    }
    if (!r.hasCurrent())
        r.requireCurrent(QStringLiteral("Reading %1").arg(r.info->columns[index]));
    if (const Statement* walk = r.streamedRow(); walk && index + 1 < walk->columnCount())
        return walk->column(index + 1, r.info->kinds[size_t(index)]);
    const auto* row = r.currentRow();
    return row && index < int(row->size()) ? (*row)[size_t(index)] : Value();
}

bool Recordset::findFirst(const QString& field, const QString& op, const Value& value, bool trim)
{
    Impl& r = opened(d);
    const int index = r.column(field);
    const QString comparison = op.trimmed().toLower();
    static const QStringList operators{"=", "<>", "<", ">", "<=", ">=", "like"};
    if (!operators.contains(comparison))
        throw Error(QStringLiteral("findFirst: unknown comparison \"%1\"").arg(op));
    r.dropEdit();
    r.dropStream();

    const QString column = detail::quoteIdentifier(r.info->columns[index]);
    QString sql = QStringLiteral("select rowid from %1 where %2 %3 ?")
                      .arg(r.info->quoted, trim ? QStringLiteral("trim(%1)").arg(column) : column, comparison);
    // Only a bare column carries its own collation.
    if (trim && comparison != u"like")
        sql += QStringLiteral(" collate nocase");
    Statement& statement = r.db->cachedStatement(sql);
    const ColumnKind kind = r.info->kinds[size_t(index)];
    statement.bind({comparison == u"like" ? value : comparable(value, kind)});
    int best = INT_MAX;
    while (statement.step())
        best = std::min(best, r.positionOf(statement.int64(0)));

    r.noMatch = best == INT_MAX;
    r.pos = r.noMatch ? kNoCurrent : best;
    return !r.noMatch;
}

bool Recordset::noMatch() const
{
    return opened(d).noMatch;
}

void Recordset::addNew()
{
    Impl& r = opened(d);
    r.dropEdit();
    r.mode = Impl::Mode::AddNew;
    r.pending.assign(r.info->columns.size(), std::nullopt);
}

void Recordset::edit()
{
    Impl& r = opened(d);
    r.dropEdit();
    r.requireCurrent(QStringLiteral("edit"));
    if (!r.currentRow())
        throw Error(QStringLiteral("edit on %1: the row was deleted").arg(r.info->name));
    r.mode = Impl::Mode::Edit;
    r.pending.assign(r.info->columns.size(), std::nullopt);
}

void Recordset::set(const QString& field, const Value& value)
{
    Impl& r = opened(d);
    const int index = r.column(field);
    if (r.mode == Impl::Mode::Browse)
        throw Error(QStringLiteral("set(%1) on %2 needs edit or addNew first").arg(field, r.info->name));
    r.pending[size_t(index)] =
        detail::convertForColumn(value, r.info->kinds[size_t(index)], r.info->columns[index]);
}

void Recordset::update()
{
    Impl& r = opened(d);
    if (r.mode == Impl::Mode::Browse)
        throw Error(QStringLiteral("update on %1 without edit or addNew").arg(r.info->name));
    QStringList columns;
    Params values;
    for (size_t i = 0; i < r.pending.size(); ++i) {
        if (r.pending[i]) {
            columns << detail::quoteIdentifier(r.info->columns[int(i)]);
            values.push_back(*r.pending[i]);
        }
    }

    if (r.mode == Impl::Mode::Edit) {
        r.requireCurrent(QStringLiteral("update"));
        if (columns.isEmpty()) {
            if (!r.currentRow())
                throw Error(QStringLiteral("update on %1: the row was deleted").arg(r.info->name));
        } else {
            r.writeCurrentRow(QStringLiteral("update %1 set %2 = ? where rowid = ?")
                                  .arg(r.info->quoted, columns.join(QStringLiteral(" = ?, "))),
                              values);
        }
    } else {
        const QString sql = columns.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(r.info->quoted)
            : QStringLiteral("insert into %1 (%2) values (?%3)")
                  .arg(r.info->quoted, columns.join(QStringLiteral(", ")),
                       QStringLiteral(", ?").repeated(columns.size() - 1));
        // Rows added one after another (imports, the installer's copies) reuse one statement.
        Statement& statement = r.db->cachedStatement(sql);
        statement.bind(values);
        statement.step();
        const long long id = sqlite3_last_insert_rowid(r.db->handle());
        r.rowids.push_back(id);
        if (!r.positions.empty())
            r.positions.emplace(id, r.size() - 1);
        r.pos = r.size() - 1;
    }
    r.dropEdit();
}

void Recordset::cancelUpdate()
{
    opened(d).dropEdit();
}

bool Recordset::editing() const
{
    return opened(d).mode != Impl::Mode::Browse;
}

void Recordset::remove()
{
    Impl& r = opened(d);
    r.dropEdit();
    r.requireCurrent(QStringLiteral("remove"));
    r.writeCurrentRow(QStringLiteral("delete from %1 where rowid = ?").arg(r.info->quoted), {});
}

long long Recordset::rowId() const
{
    const Impl& r = opened(d);
    r.requireCurrent(QStringLiteral("rowId"));
    return r.rowids[size_t(r.pos)];
}

Value fieldOrNull(const Recordset& rs, const QString& name)
{
    if (!rs.isOpen() || !rs.hasCurrent() || !rs.hasField(name))
        return Value();
    return rs.field(name);
}

}  // namespace db
