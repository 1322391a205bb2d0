#pragma once
// A field's value: Null, text, number, date or yes/no. Null is a field never written, which is
// not the same value as "".

#include <QDate>
#include <QString>
#include <variant>

namespace db {

class Value {
public:
    enum class Kind { Null, Text, Number, Date, Bool };

    Value() = default;  // Null
    Value(const QString& text) : m_v(text) {}
    Value(const char16_t* text) : m_v(QString::fromUtf16(text)) {}
    Value(const char* text) : m_v(QString::fromUtf8(text)) {}
    Value(double number) : m_v(number) {}
    Value(int number) : m_v(double(number)) {}
    Value(long long number) : m_v(double(number)) {}
    Value(const QDate& date) : m_v(date) {}
    Value(bool flag) : m_v(flag) {}

    static Value null() { return {}; }

    Kind kind() const { return Kind(m_v.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Null reads as "" wherever the value is joined with text; numbers as CStr, dates as
    // "dd/mm/yyyy", yes/no as "Verdadero"/"Falso".
    QString toText() const;
    // Numbers as they are; text through Val; yes/no as -1/0; Null and dates as 0 (dates never
    // take part in arithmetic here).
    double toNumber() const;
    // True for a non-zero number or a True flag; text "True"/"Verdadero" or a non-zero number.
    bool toBool() const;
    // A date, or a day-first text; an invalid QDate otherwise.
    QDate toDate() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, QString, double, QDate, bool> m_v;
};

}  // namespace db
