#include "platform/db/nocase.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <vector>

namespace db {
namespace {

// Per code point: the upper-case letter (the tie-break key) and the primary weight (accents
// stripped, case folded, Ñ between N and O; 0 for a combining mark, which the primary key skips).
struct Fold {
    char32_t upper;
    char32_t primary;
};

Fold computeFold(char32_t cp)
{
    const char32_t upper = QChar::toUpper(cp);
    if (upper == U'Ñ')
        return {upper, U'N' * 2 + 1};
    if (QChar::category(upper) == QChar::Mark_NonSpacing)
        return {upper, 0};
    char32_t base = upper;
    while (QChar::decompositionTag(base) == QChar::Canonical) {
        const QString parts = QChar::decomposition(base);
        const char32_t first = parts.at(0).isHighSurrogate() && parts.size() > 1
            ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
            : parts.at(0).unicode();
        if (first == base)
            break;
        base = first;
    }
    return {upper, QChar::toUpper(base) * 2};
}

// Latin, Greek and Cyrillic from a table; anything further is computed when met.
constexpr char32_t kTableSize = 0x2000;

const std::array<Fold, kTableSize>& foldTable()
{
    static const auto table = [] {
        std::array<Fold, kTableSize> t{};
        for (char32_t cp = 0; cp < kTableSize; ++cp)
            t[cp] = computeFold(cp);
        return t;
    }();
    return table;
}

inline Fold fold(char32_t cp)
{
    return cp < kTableSize ? foldTable()[cp] : computeFold(cp);
}

// Decodes one code point of UTF-8; a malformed byte stands for itself in a private range so
// that the order stays total.
inline char32_t nextCodePoint(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    char32_t cp = b0 & (0x3F >> extra);
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80)
            break;
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (extra == 0 || j != i + 1 + size_t(extra)) {
        ++i;
        return 0xF0000 + b0;
    }
    i = j;
    return cp;
}

inline char32_t asciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? char32_t(c - 32) : char32_t(c);
}

// Primary weight of the next code point, skipping combining marks; 0 at the end.
inline char32_t nextPrimary(std::string_view s, size_t& i, bool& ascii)
{
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            return asciiUpper(b) * 2 + 2;  // +2 keeps every weight above the end marker
        }
        ascii = false;
        const char32_t w = fold(nextCodePoint(s, i)).primary;
        if (w != 0)
            return w + 2;
    }
    return 0;
}

inline char32_t nextUpper(std::string_view s, size_t& i)
{
    if (i >= s.size())
        return 0;
    return fold(nextCodePoint(s, i)).upper + 1;
}

std::u32string upperCodePoints(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size())
        out.push_back(fold(nextCodePoint(s, i)).upper);
    return out;
}

}  // namespace

int compareNoCase(std::string_view a, std::string_view b)
{
    // The same ASCII bytes weigh the same in both passes: a shared start (rings share their
    // year and more) is passed over at once.
    size_t same = 0;
    const size_t shorter = std::min(a.size(), b.size());
    while (same < shorter && a[same] == b[same] && static_cast<unsigned char>(a[same]) < 0x80)
        ++same;
    a.remove_prefix(same);
    b.remove_prefix(same);
    size_t i = 0, j = 0;
    bool ascii = true;
    for (;;) {
        const char32_t wa = nextPrimary(a, i, ascii);
        const char32_t wb = nextPrimary(b, j, ascii);
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (wa == 0)
            break;
    }
    // ASCII primary weights are the upper-case letters themselves: nothing left to break.
    if (ascii)
        return 0;
    i = j = 0;
    for (;;) {
        const char32_t ua = nextUpper(a, i);
        const char32_t ub = nextUpper(b, j);
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua == 0)
            return 0;
    }
}

int compareNoCase(QStringView a, QStringView b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareNoCase(std::string_view(ua.constData(), size_t(ua.size())),
                         std::string_view(ub.constData(), size_t(ub.size())));
}

std::string noCaseKey(std::string_view utf8)
{
    // The upper-cased letters, written again as UTF-8 (a malformed byte as its private code point).
    std::string key;
    key.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            key += char(asciiUpper(b));
            ++i;
            continue;
        }
        const char32_t cp = fold(nextCodePoint(utf8, i)).upper;
        if (cp < 0x80) {
            key += char(cp);
        } else if (cp < 0x800) {
            key += char(0xC0 | (cp >> 6));
            key += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            key += char(0xE0 | (cp >> 12));
            key += char(0x80 | ((cp >> 6) & 0x3F));
            key += char(0x80 | (cp & 0x3F));
        } else {
            key += char(0xF0 | (cp >> 18));
            key += char(0x80 | ((cp >> 12) & 0x3F));
            key += char(0x80 | ((cp >> 6) & 0x3F));
            key += char(0x80 | (cp & 0x3F));
        }
    }
    return key;
}

bool likeMatch(std::string_view pattern, std::string_view text, std::optional<char32_t> escape)
{
    // The pattern as tokens: a literal (upper-cased), "_" or "%".
    enum Kind : char { Literal, One, Any };
    struct Token {
        Kind kind;
        char32_t cp;
    };
    std::vector<Token> tokens;
    tokens.reserve(pattern.size());
    const std::u32string p = upperCodePoints(pattern);
    const char32_t esc = escape ? fold(*escape).upper : 0;
    for (size_t k = 0; k < p.size(); ++k) {
        if (escape && p[k] == esc && k + 1 < p.size())
            tokens.push_back({Literal, p[++k]});
        else if (p[k] == U'%')
            tokens.push_back({Any, 0});
        else if (p[k] == U'_')
            tokens.push_back({One, 0});
        else
            tokens.push_back({Literal, p[k]});
    }
    const std::u32string t = upperCodePoints(text);

    // Greedy match with one back-track point: the last "%" seen.
    size_t ti = 0, pi = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < tokens.size() && tokens[pi].kind == Any) {
            starP = pi++;
            starT = ti;
        } else if (pi < tokens.size()
                   && (tokens[pi].kind == One || tokens[pi].cp == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < tokens.size() && tokens[pi].kind == Any)
        ++pi;
    return pi == tokens.size();
}

QString likePrefix(const QString& userText)
{
    QString out;
    out.reserve(userText.size() * 2 + 1);
    for (const QChar c : userText) {
        if (c == u'%' || c == u'_' || c == likeEscape)
            out += likeEscape;
        out += c;
    }
    out += u'%';
    return out;
}

}  // namespace db
