/*
 * Holds the db layer's prepared statement and the conversions between Value and what SQLite
 * stores. Writing goes one way: convertForColumn turns a set() value into the column's kind, then
 * bind or setResult encodes it. Whole numbers become integers, dates become yyyy-MM-dd text and
 * yes/no becomes 1 or 0. Reading goes the other way: readStored turns a stored value back into a
 * Value by the column's kind. It serves both a statement's columns and an SQL function's arguments
 * through two small source types with the same calls. A statement must be bound, then stepped
 * until step returns false or throws; either ending resets it.
 */
#include "platform/db/statement.h"

#include "platform/vb/vb.h"

#include <QFile>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace db::detail {
namespace {

// Day 0 of a date given as a number of days (1 is 31/12/1899, 2 is 01/01/1900).
const QDate kDayZero(1899, 12, 30);

// A whole number goes in as an integer so that a text column compares "5", not "5.0".
bool storedWhole(double n)
{
    // 5.0 gives true and binds as the integer 5, while 2.5 gives false and binds as a double. The
    // 9e15 bound stays below 2^53, where every whole double is exact and fits an int64. NaN fails
    // the equality and infinity fails the bound.
    return n == std::trunc(n) && std::abs(n) < 9e15;
}

// The day of a stored "yyyy-mm-dd..." read straight from its bytes: most dates are stored so,
// and parsing each through a format costs more than reading the row. Invalid otherwise.
QDate isoDay(const unsigned char* t, int bytes)
{
    // Needs ten bytes with dashes at offsets 4 and 7 and digits at 0-3, 5-6 and 8-9; anything
    // after the tenth byte, such as a time, is ignored.
    if (bytes < 10 || t[4] != '-' || t[7] != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return {};
            parts[p] = parts[p] * 10 + (t[i] - '0');
        }
    }
    // A month or day out of range yields an invalid QDate, which readStored treats as no match.
    return QDate(parts[0], parts[1], parts[2]);
}

// Always throws, so the cases of convertForColumn that call it need no return after it.
[[noreturn]] void refuse(const QString& field, const char* needs, const Value& value)
{
    throw Error(QStringLiteral("Field \"%1\" needs %2; \"%3\" does not convert")
                    .arg(field, QLatin1String(needs), value.toText()));
}

// The words match in any case after trimming; failing them, any text vb::tryCDbl reads as a number
// is true when non-zero. Anything else gives no answer, and the caller refuses it.
std::optional<bool> boolOfText(const QString& text)
{
    const QString t = text.trimmed();
    for (const auto* word : {u"True", u"Verdadero"})
        if (t.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return true;
    for (const auto* word : {u"False", u"Falso"})
        if (t.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return false;
    if (const auto n = vb::tryCDbl(t))
        return *n != 0.0;
    return std::nullopt;
}

}  // namespace

// The order of the tests decides mixed names: "BIGINT" is Whole, "DECIMAL(10,2)" is Number, "BIT"
// only when exact is Bool, and an empty or unknown type is Text.
ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(u"BOOL") || t == u"BIT")
        return ColumnKind::Bool;
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return ColumnKind::Date;
    if (t.contains(u"INT"))
        return ColumnKind::Whole;
    for (const auto* word : {u"REAL", u"FLOA", u"DOUB", u"NUM", u"DEC", u"CURR"})
        if (t.contains(QStringView(word)))
            return ColumnKind::Number;
    return ColumnKind::Text;
}

// Returns the first match, so of two names differing only in case the earlier one wins.
int TableInfo::indexOf(const QString& field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// a"b becomes "a""b", so any name can be used as an SQL identifier.
QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// These two extended codes are tested before masking; masked with 0xff they would fall into
// SQLITE_READONLY and read as plain ReadOnly.
Error::Cause causeOf(int code)
{
    // The file may be writable while its folder is not: SQLite then cannot make its journal.
    if (code == SQLITE_READONLY_DIRECTORY)
        return Error::Cause::FolderReadOnly;
    // Writing on would go into the file that was put aside, not the one the name now gives.
    if (code == SQLITE_READONLY_DBMOVED)
        return Error::Cause::Replaced;
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error::Cause::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Error::Cause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error::Cause::Locked;
    case SQLITE_FULL:
        return Error::Cause::DiskFull;
    default:
        return Error::Cause::Other;
    }
}

// The file name is asked for only with a connection; without one the error carries an empty path.
Error sqlError(sqlite3* db, const QString& context)
{
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return Error(QStringLiteral("%1: %2").arg(context, QString::fromUtf8(sqlite3_errmsg(db))),
                 causeOf(sqlite3_extended_errcode(db)), file ? QFile::decodeName(file) : QString());
}

// Null passes through unchanged for every kind.
Value convertForColumn(const Value& value, ColumnKind kind, const QString& field)
{
    using K = Value::Kind;
    if (value.isNull())
        return value;
    switch (kind) {
    case ColumnKind::Text:
        return value.kind() == K::Text ? value : Value(value.toText());
    case ColumnKind::Number:
    case ColumnKind::Whole: {
        double n = 0;
        switch (value.kind()) {
        case K::Text: {
            const auto parsed = vb::tryCDbl(value.toText());
            if (!parsed)
                refuse(field, "a number", value);
            n = *parsed;
            break;
        }
        case K::Date:
            // A date becomes its day count from kDayZero, so the day after day zero stores 1.
            n = double(kDayZero.daysTo(value.toDate()));
            break;
        default:
            n = value.toNumber();
        }
        if (kind == ColumnKind::Number)
            return n;
        n = std::nearbyint(n);  // half to even: 2.5 stores 2, 3.5 stores 4
        // The negated test also refuses NaN; 3e9 is refused because it exceeds int range after
        // rounding.
        if (!(n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()))
            refuse(field, "a whole number", value);
        return n;
    }
    case ColumnKind::Date:
        switch (value.kind()) {
        case K::Date:
            // An invalid date falls through to refuse, like text that vb::parseDate cannot read.
            if (value.toDate().isValid())
                return value;
            break;
        case K::Text:
            if (const auto d = vb::parseDate(value.toText()))
                return *d;
            break;
        case K::Number:
            if (const auto d = vb::dayNumberDate(value.toNumber()))
                return *d;
            break;
        default:
            break;
        }
        refuse(field, "a date", value);
    case ColumnKind::Bool:
        switch (value.kind()) {
        case K::Bool:
            return value;
        case K::Number:
            return value.toNumber() != 0.0;
        case K::Text:
            if (const auto b = boolOfText(value.toText()))
                return *b;
            break;
        default:
            break;
        }
        refuse(field, "yes or no", value);
    }
    // Reached only for a kind outside the enum.
    return value;
}

// The statement is prepared once; bind and step reuse it.
Statement::Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail) != SQLITE_OK)
        throw sqlError(db, sql);
    // Prepare succeeds with no statement when the text holds only blanks or SQL comments.
    if (!m_stmt)
        throw Error(QStringLiteral("No statement in \"%1\"").arg(sql));
    // Only spaces, semicolons, tabs and line ends may follow the first statement. The statement is
    // finalized here because a constructor that throws never runs the destructor.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != ';' && *tail != '\n' && *tail != '\t' && *tail != '\r') {
            sqlite3_finalize(m_stmt);
            throw Error(QStringLiteral("More than one statement in \"%1\"").arg(sql));
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(const Params& params)
{
    // Resetting first lets a statement already stepped be bound again; bindings not replaced would
    // otherwise stay.
    sqlite3_reset(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != int(params.size()))
        throw Error(QStringLiteral("\"%1\" takes %2 values, %3 given")
                        .arg(m_sql)
                        .arg(expected)
                        .arg(params.size()));
    for (int i = 0; i < expected; ++i)
        bind(i + 1, params[size_t(i)]);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, since each QByteArray dies at the end of its case.
// Dates go in as the yyyy-MM-dd text that isoDay reads back.
void Statement::bind(int index, const Value& value)
{
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case Value::Kind::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case Value::Kind::Text: {
        const QByteArray utf8 = value.toText().toUtf8();
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Number: {
        const double n = value.toNumber();
        if (storedWhole(n))
            rc = sqlite3_bind_int64(m_stmt, index, sqlite3_int64(n));
        else
            rc = sqlite3_bind_double(m_stmt, index, n);
        break;
    }
    case Value::Kind::Date: {
        const QByteArray iso = value.toDate().toString(u"yyyy-MM-dd").toUtf8();
        rc = sqlite3_bind_text(m_stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Bool:
        rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
        break;
    }
    if (rc != SQLITE_OK)
        throw sqlError(m_db, m_sql);
}

bool Statement::step()
{
    // Only before the first step of a writing statement: open reads are ended so this write's
    // transaction can commit when it finishes.
    if (!sqlite3_stmt_busy(m_stmt) && !sqlite3_stmt_readonly(m_stmt))
        closeStreams(m_db);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        // Resetting at the end leaves the statement ready for the next bind without a separate
        // reset.
        sqlite3_reset(m_stmt);
        recordCommits();
        return false;
    }
    // The message is taken before the reset so it describes the failed step.
    const Error error = sqlError(m_db, m_sql);
    sqlite3_reset(m_stmt);
    recordCommits();
    throw error;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

long long Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

namespace {

// A stored value as a column of a statement holds it, or as an argument of an SQL function.
struct ColumnSource {
    // Both sources offer the same four calls, so one readStored template serves columns and
    // function arguments.
    sqlite3_stmt* stmt;
    int column;
    int type() const { return sqlite3_column_type(stmt, column); }
    double number() const { return sqlite3_column_double(stmt, column); }
    const unsigned char* bytes() const { return sqlite3_column_text(stmt, column); }
    int size() const { return sqlite3_column_bytes(stmt, column); }
};

struct ArgumentSource {
    sqlite3_value* value;
    int type() const { return sqlite3_value_type(value); }
    double number() const { return sqlite3_value_double(value); }
    const unsigned char* bytes() const { return sqlite3_value_text(value); }
    int size() const { return sqlite3_value_bytes(value); }
};

// A stored value read as a column of the kind reads it.
template <typename Source>
Value readStored(const Source& source, ColumnKind kind)
{
    // A value the kind cannot hold comes back as stored: text in a number column stays text, and a
    // number in a date column stays a number. A Text column reads every stored value as text.
    const int type = source.type();
    if (type == SQLITE_NULL)
        return {};
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    const auto text = [&] {
        // The text pointer first: the size is that of the text it gives.
        const auto* t = reinterpret_cast<const char*>(source.bytes());
        return QString::fromUtf8(t, source.size());
    };
    switch (kind) {
    case ColumnKind::Text:
        return text();
    case ColumnKind::Number:
    case ColumnKind::Whole:
        if (numeric)
            return source.number();
        break;
    case ColumnKind::Date:
        // The byte read is tried first; the slower parse of the first ten characters runs only
        // when it fails.
        if (!numeric) {
            const unsigned char* t = source.bytes();
            if (const QDate day = isoDay(t, source.size()); day.isValid())
                return day;
            const QDate d = QDate::fromString(text().left(10), u"yyyy-MM-dd");
            if (d.isValid())
                return d;
        }
        break;
    case ColumnKind::Bool:
        if (numeric)
            return source.number() != 0.0;
        break;
    }
    // What the kind cannot hold comes back as it is stored.
    if (numeric)
        return source.number();
    return text();
}

}  // namespace

Value storedValue(sqlite3_value* value, ColumnKind kind)
{
    return readStored(ArgumentSource{value}, kind);
}

// Encodes a result exactly as bind encodes a parameter, so a function's output compares like
// stored data.
void setResult(sqlite3_context* context, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        sqlite3_result_null(context);
        return;
    case Value::Kind::Text: {
        const QByteArray utf8 = value.toText().toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    case Value::Kind::Number: {
        const double n = value.toNumber();
        if (storedWhole(n))
            sqlite3_result_int64(context, sqlite3_int64(n));
        else
            sqlite3_result_double(context, n);
        return;
    }
    case Value::Kind::Date: {
        const QByteArray iso = value.toDate().toString(u"yyyy-MM-dd").toUtf8();
        sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    case Value::Kind::Bool:
        sqlite3_result_int(context, value.toBool() ? 1 : 0);
        return;
    }
}

Value Statement::column(int column, ColumnKind kind) const
{
    return readStored(ColumnSource{m_stmt, column}, kind);
}

QString Statement::text(int column) const
{
    const std::string_view stored = utf8(column);
    // Null gives a null QString, which reads as "".
    return stored.data() ? QString::fromUtf8(stored.data(), qsizetype(stored.size())) : QString();
}

std::string_view Statement::utf8(int column) const
{
    // Null gives no text pointer: one call fewer than asking the type first.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The view points into SQLite's own buffer, so it must not be kept past the next step or
    // reset.
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

ColumnKind Statement::declaredKind(int column) const
{
    const char* declared = sqlite3_column_decltype(m_stmt, column);
    // An expression column has no declared type. Reading it as Number returns numbers as numbers
    // and text as text, which is reading it by what it holds.
    return declared ? kindOfDeclaredType(QString::fromUtf8(declared)) : ColumnKind::Number;
}

Value Statement::column(int column) const
{
    return this->column(column, declaredKind(column));
}

}  // namespace db::detail
