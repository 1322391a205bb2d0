#include "platform/db/carry.h"

#include "platform/db/statement.h"
#include "platform/vb/vb.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <sqlite3.h>

namespace db {

using detail::ColumnKind;

namespace {

// A value read as a date: a date, a day-first text, or a number of days (vb::dayNumberDate), as
// the older program could hold its dates.
std::optional<QDate> dateOf(const Value& read)
{
    if (read.kind() == Value::Kind::Number)
        return vb::dayNumberDate(read.toNumber());
    if (const QDate date = read.toDate(); date.isValid())
        return date;
    return std::nullopt;
}

// The copy of one value, after it was read from its old column.
Value carried(const Value& read, Taken taken, ColumnKind to)
{
    Value value;
    switch (taken) {
    case Taken::AsIs:
        value = read;
        break;
    case Taken::Text:
        value = read.toText();
        break;
    case Taken::TextBlank:
        value = read.toText() + u' ';
        break;
    case Taken::Date:
        if (const std::optional<QDate> date = dateOf(read))
            value = *date;
        break;
    }
    try {
        return detail::convertForColumn(value, to, QString());
    } catch (const Error&) {
        return {};  // the field the new column refuses stays empty
    }
}

// carry(x, code): code packs the old column's kind, what is taken and the new column's kind.
int packed(ColumnKind from, Taken taken, ColumnKind to)
{
    return int(from) * 100 + int(taken) * 10 + int(to);
}

void carryFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int code = sqlite3_value_int(argv[1]);
    try {
        const Value read = detail::storedValue(argv[0], ColumnKind(code / 100));
        detail::setResult(context, carried(read, Taken(code / 10 % 10), ColumnKind(code % 10)));
    } catch (...) {
        // Nothing may leave through SQLite's frames as an exception.
        sqlite3_result_error(context, "carry: the value could not be copied", -1);
    }
}

}  // namespace

QString carryCall(const QString& source, const QString& fromType, Taken taken, const QString& toType)
{
    return QStringLiteral("carry((%1), %2)")
        .arg(source)
        .arg(packed(detail::kindOfDeclaredType(fromType), taken, detail::kindOfDeclaredType(toType)));
}

Expression carryExpression(const QString& source, const QString& fromType, Taken taken, const QString& toType,
                           const std::optional<Value>& ifNull)
{
    const ColumnKind from = detail::kindOfDeclaredType(fromType);
    const ColumnKind to = detail::kindOfDeclaredType(toType);
    const QString s = u'(' + source + u')';
    const Value onNull = ifNull ? carried(*ifNull, Taken::AsIs, to) : carried(Value(), taken, to);

    // The values most rows hold, where SQL gives what the cursors would: a text stays that
    // text, a number that fits its new column stays that number, a valid day stays that day.
    const bool numeric = from == ColumnKind::Number || from == ColumnKind::Whole;
    const bool plain = numeric || from == ColumnKind::Text;
    const bool asText = taken == Taken::AsIs || taken == Taken::Text;
    QStringList cases{QStringLiteral("WHEN %1 IS NULL THEN ?").arg(s)};
    if (to == ColumnKind::Text && plain && asText)
        cases << QStringLiteral("WHEN typeof(%1) = 'text' THEN %1").arg(s);
    if (to == ColumnKind::Text && plain && taken == Taken::TextBlank)
        cases << QStringLiteral("WHEN typeof(%1) = 'text' THEN %1 || ' '").arg(s);
    if (to == ColumnKind::Text && numeric && asText)
        cases << QStringLiteral("WHEN typeof(%1) = 'integer' AND %1 BETWEEN -999999999999999 AND 999999999999999 "
                                "THEN CAST(%1 AS TEXT)")
                     .arg(s);
    if (to == ColumnKind::Number && numeric && taken == Taken::AsIs)
        cases << QStringLiteral("WHEN typeof(%1) IN ('integer', 'real') THEN %1").arg(s);
    if (to == ColumnKind::Whole && numeric && asText)
        cases << QStringLiteral("WHEN typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647 THEN %1").arg(s);
    if (to == ColumnKind::Date && from == ColumnKind::Date && (taken == Taken::AsIs || taken == Taken::Date))
        // date() alone keeps a 30 February; a modifier makes it give the real day.
        cases << QStringLiteral("WHEN typeof(%1) = 'text' AND %1 >= '0001-01-01' AND date(%1, '+0 days') IS %1 "
                                "THEN %1")
                     .arg(s);
    return {QStringLiteral("CASE %1 ELSE %2 END").arg(cases.join(u' '), carryCall(source, fromType, taken, toType)),
            {onNull}};
}

Expression carryConstant(const Value& value, const QString& toType)
{
    return {QStringLiteral("?"), {carried(value, Taken::AsIs, detail::kindOfDeclaredType(toType))}};
}

void registerCarry(Database& database)
{
    if (sqlite3_create_function_v2(database.handle(), "carry", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   carryFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw detail::sqlError(database.handle(), QStringLiteral("Registering carry"));
}

ReadOnlyAttachment::ReadOnlyAttachment(Database& database, const QString& path, const QString& schema)
    : m_database(database), m_schema(schema)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw Error(QStringLiteral("No database file %1").arg(path));
    // mode=ro: SQLite itself refuses every write to the file.
    const QString uri = QStringLiteral("file:%1?mode=ro")
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(file.absoluteFilePath(), "/")));
    database.exec(QStringLiteral("ATTACH DATABASE ? AS ") + detail::quoteIdentifier(schema), {uri});
    try {
        if (sqlite3_db_readonly(database.handle(), schema.toUtf8().constData()) != 1)
            throw Error(QStringLiteral("%1 was not attached for reading only").arg(path));
        // Reading the schema tells a database from another file.
        database.scalar(QStringLiteral("select count(*) from %1.sqlite_master").arg(detail::quoteIdentifier(schema)));
    } catch (const Error&) {
        database.exec(QStringLiteral("DETACH DATABASE ") + detail::quoteIdentifier(schema));
        throw;
    }
}

ReadOnlyAttachment::~ReadOnlyAttachment()
{
    try {
        m_database.exec(QStringLiteral("DETACH DATABASE ") + detail::quoteIdentifier(m_schema));
    } catch (const Error& e) {
        qWarning("Detaching %s: %s", qUtf8Printable(m_schema), e.what());
    }
}

bool isAttached(Database& database, const QString& schema)
{
    return database.scalar(QStringLiteral("select count(*) from pragma_database_list where name = ?"), {schema})
               .toNumber()
           > 0;
}

}  // namespace db
