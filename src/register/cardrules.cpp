/*
 * Plain-value helpers for the register: the list query, how rings, dates and observations show or
 * are stored, and distance classes. Each result depends only on its arguments, except ringYear
 * without a date, which reads today's date.
 */
#include "register/cardrules.h"

#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

namespace registro {

QString listQuery(bool viajada, const QString& filtro, db::Params& params)
{
    // Pigeons of one year and number (an older loft's two pigeons of one ring) in the order stored.
    static const QString order = QStringLiteral(" order by \"paño\", val(substr(panilla, 4, 7)), rowid");
    // Clearing first keeps values from an earlier call from staying bound.
    params.clear();
    if (viajada) {
        params.push_back(QStringLiteral("Viajera"));
        return QStringLiteral("select * from palomas where ptipo = ?") + order;
    }
    if (filtro == u"Todas")
        return QStringLiteral("select * from palomas") + order;
    params.push_back(filtro);
    return QStringLiteral("select * from palomas where pestado = ?") + order;
}

QString parentColumn(const QString& ring)
{
    // An empty or "-" ring shows a single blank, not an empty cell.
    return ring.isEmpty() || ring.startsWith(u'-') ? QStringLiteral(" ") : ring;
}

QString parentBox(const db::Value& ring)
{
    const QString text = ring.toText();
    return text.startsWith(u'-') ? QString() : text;
}

QString ancestorBox(const db::Value& ring)
{
    const QString text = ring.toText();
    // Unlike parentBox, the text is trimmed before the test, so " -" also reads empty.
    return text.trimmed().startsWith(u'-') ? QString() : text;
}

QString completaAno(const QString& maskText)
{
    // Two year digits typed: the year part's first "_" is its third character.
    const QString year = maskText.mid(6, 4);
    if (year.indexOf(u'_') != 2)
        return maskText;
    const auto full = vb::fullYear(year.left(2));
    if (!full)
        return maskText;
    return maskText.left(6) + QString::number(*full);
}

std::optional<QString> ringYear(const QString& ring) { return ringYear(ring, sys::today()); }

std::optional<QString> ringYear(const QString& ring, const QDate& today)
{
    // QChar::isDigit also accepts digits from other scripts, so the unicode test keeps only '0' to
    // '9'.
    if (ring.size() < 2 || !ring.at(0).isDigit() || !ring.at(1).isDigit()
        || ring.at(0).unicode() > '9' || ring.at(1).unicode() > '9')
        return std::nullopt;
    const auto full = vb::fullYear(ring.left(2), today);
    if (!full)
        return std::nullopt;
    return QString::number(*full);
}

std::optional<QDate> birthDate(const QString& maskText)
{
    // Any "_" left means the date is only partly typed, so nothing is returned.
    if (maskText == kEmptyDate || maskText.contains(u'_'))
        return std::nullopt;
    return vb::parseDate(maskText);
}

QString storedObservations(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString leavingDate(const QString& state, const QString& current, const QDate& today)
{
    if (state != u"Muerta" && state != u"Extraviada")
        return QString();
    // A leaving date already typed in is kept, so leaving the state box again does not move it to
    // today.
    if (vb::IsDate(current.trimmed()))
        return current;
    return vb::Format(today, u"dd/mm/yyyy");
}

int distanceClass(long long metres)
{
    // Each limit is excluded from both classes around it, so exactly 200000 falls through every
    // test and returns 0.
    if (metres < 200000)
        return 1;
    if (metres > 200000 && metres < 300000)
        return 2;
    if (metres > 300000 && metres < 500000)
        return 3;
    if (metres > 500000 && metres < 700000)
        return 4;
    if (metres > 700000)
        return 5;
    return 0;
}

QString kmsText(long long metres)
{
    return vb::Format(double(metres) / 1000.0, u"#,###0.000");
}

}  // namespace registro
