/*
 * Reads a stored sex word or its own letter as "M", "H" or "S", and builds the male test and the
 * per-sex counts on that one reading, so they always agree.
 */
#include "common/sexes.h"

namespace common {

QString sexLetter(const QString& sexo)
{
    const QString s = sexo.trimmed();
    const auto is = [&](const char* word, const char* letter) {
        return s.compare(QLatin1String(word), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String(letter), Qt::CaseInsensitive) == 0;
    };
    if (is("Macho", "M"))
        return QStringLiteral("M");
    if (is("Hembra", "H"))
        return QStringLiteral("H");
    if (is("Sin Sexo", "S"))
        return QStringLiteral("S");
    // Any other text, empty included, gives an empty letter, which SexCounts::add counts as
    // unsexed.
    return QString();
}

bool isMale(const QString& sexo)
{
    return sexLetter(sexo) == u"M";
}

void SexCounts::add(const QString& sexo)
{
    const QString letter = sexLetter(sexo);
    if (letter == u"M")
        ++males;
    else if (letter == u"H")
        ++females;
    else
        ++unsexed;
}

}  // namespace common
