#pragma once
// The text rules the store registers on every connection: the NOCASE order and the
// case-insensitive like. Exposed for code that must sort or match exactly as the SQL does.

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

namespace db {

// NOCASE order: letters compared first without their accents (ñ a letter of its own after n),
// then the upper-cased texts. Two texts are equal only when their upper-cased forms are:
// "ÑANDU" = "ñandu", "Á" = "á", but "á" sorts after "a" and differs from it.
// Returns <0, 0 or >0. Works on UTF-8 as SQLite hands it over.
int compareNoCase(std::string_view a, std::string_view b);
int compareNoCase(QStringView a, QStringView b);
// A key of a text (UTF-8) that two texts share exactly when compareNoCase finds them equal:
// for grouping or looking up texts in a hash as the SQL's "=" matches them.
std::string noCaseKey(std::string_view utf8);

// SQL like with "%" (any run) and "_" (one character), letter case ignored (accents count);
// an escape character, when given, makes the next pattern character literal.
bool likeMatch(std::string_view pattern, std::string_view text, std::optional<char32_t> escape = {});

// The escape character that likePrefix uses; write "x like ? escape '\'" in the SQL.
inline constexpr char16_t likeEscape = u'\\';

// A pattern that matches every text starting with what the user typed, taken literally: the
// user's "%", "_" and "\" are escaped and "%" is appended.
QString likePrefix(const QString& userText);

}  // namespace db
