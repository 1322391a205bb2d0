/*
 * Converts a Value to text, a number, yes/no or a date on demand. Each method switches on kind()
 * and reads the matching variant alternative with std::get. kind() casts the variant's index to
 * Kind, so the enum's order must match the order of the variant's alternatives.
 */
#include "platform/db/value.h"

#include "platform/vb/vb.h"

namespace db {

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Text:
        return std::get<QString>(m_v);
    case Kind::Number:
        return vb::CStr(std::get<double>(m_v));
    case Kind::Date:
        return std::get<QDate>(m_v).toString(u"dd/MM/yyyy");
    case Kind::Bool:
        return std::get<bool>(m_v) ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    }
    // Reached only for a kind outside the five cases.
    return {};
}

double Value::toNumber() const
{
    switch (kind()) {
    case Kind::Text:
        return vb::Val(std::get<QString>(m_v));
    case Kind::Number:
        return std::get<double>(m_v);
    case Kind::Bool:
        return std::get<bool>(m_v) ? -1.0 : 0.0;
    case Kind::Null:
    case Kind::Date:
        break;
    }
    return 0.0;
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_v);
    case Kind::Number:
        return std::get<double>(m_v) != 0.0;
    case Kind::Text: {
        // Trimmed first, so " true " counts as "True".
        const QString t = std::get<QString>(m_v).trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0
            || t.compare(u"Verdadero", Qt::CaseInsensitive) == 0)
            return true;
        // An unparsable text gives an empty optional and so false: "abc" is false, "0.5" is true.
        const auto n = vb::tryCDbl(t);
        return n && *n != 0.0;
    }
    case Kind::Null:
    case Kind::Date:
        break;
    }
    return false;
}

QDate Value::toDate() const
{
    if (kind() == Kind::Date)
        return std::get<QDate>(m_v);
    if (kind() == Kind::Text)
        return vb::parseDate(std::get<QString>(m_v)).value_or(QDate());
    return {};
}

}  // namespace db
