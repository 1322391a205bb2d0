/*
 * Builds the list of pigeons from the four filter texts and prints it as fixed-width text lines.
 * listPigeons turns each filter that is not "Todas" into a bound condition on palomas and reads
 * the rows ordered by ring. It makes each row a ListItem of eight texts and, when asked, collects
 * the years of birth in the same pass. implist takes those items as the window holds them and
 * prints a heading with the filter values, a column header and one line per pigeon, breaking pages
 * as common::saltopag decides.
 */
#include "pedigree/listing.h"

#include "common/columns.h"
#include "common/printing.h"
#include "common/years.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"

namespace pedigree {

namespace {

// The text a filter box shows when it filters nothing; a filter equal to it adds no condition.
const QString kAll = QStringLiteral("Todas");

// A year box text: four digits, nothing else.
std::optional<int> yearOf(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const int year = t.toInt(&ok);
    // Only a trimmed text of exactly four characters that parses as a number of at least 100
    // passes: "1998" gives 1998, while "98", "1998a" and "abcd" give nothing.
    if (!ok || t.size() != 4 || year < 100)
        return std::nullopt;
    return year;
}

}  // namespace

std::vector<ui::ListItem> listPigeons(db::Database& database, const PigeonFilter& filter, std::set<int>* years)
{
    QStringList conditions;
    db::Params params;
    if (filter.year != kAll) {
        const std::optional<int> year = yearOf(filter.year);
        // A year text that is not a year lists nothing rather than being ignored.
        if (!year)
            return {};
        // common::yearBounds gives the two bounds that pfechanac is compared against; both are
        // bound as parameters.
        const auto [first, last] = common::yearBounds(*year);
        conditions << QStringLiteral("pfechanac between ? and ?");
        params.emplace_back(first);
        params.emplace_back(last);
    }
    // Sex, state and type follow one pattern: a literal field name paired with the box text it
    // must equal, so only the texts are bound.
    const std::pair<const char*, const QString*> others[3] = {
        {"psexo", &filter.sex}, {"pestado", &filter.state}, {"ptipo", &filter.type}};
    for (const auto& [field, text] : others) {
        if (*text == kAll)
            continue;
        conditions << QStringLiteral("%1 = ?").arg(QString::fromLatin1(field));
        params.emplace_back(*text);
    }
    // With no conditions the where clause is empty and every pigeon is read.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // pfechanac is added as a ninth column only when years is given, which is why value(8) is read
    // only then. rowid as the second key keeps equal rings in stored order.
    db::Rows rows = database.query(QStringLiteral("select pais, panilla, psnombre, psexo, pcolor, ppadre, pmadre, pestirpe%1 "
                                                  "from palomas%2 order by panilla, rowid")
                                       .arg(years ? QStringLiteral(", pfechanac") : QString(), where),
                                   params);
    std::vector<ui::ListItem> items;
    items.reserve(1024);
    while (rows.next()) {
        // A row whose date does not read as valid adds no year.
        if (years)
            if (const QDate born = rows.value(8).toDate(); born.isValid())
                years->insert(born.year());
        ui::ListItem item;
        item.texts.reserve(8);
        for (int c = 0; c < 8; ++c)
            item.texts << (c == 1 ? rows.text(c).toUpper() : rows.text(c));
        item.tag = item.texts.front();
        items.push_back(std::move(item));
    }
    return items;
}

bool implist(print::Printer& printer, const std::vector<ui::ListItem>& rows, const PigeonFilter& filter,
             const QString& title, const QString& salto)
{
    using common::field;
    // The page counter starts at 0, and the page header built from the title heads every later
    // page.
    common::PageBreak pages{common::pageLimit(salto), 0, common::pageHeader(title, 30, 2)};
    const QString ten(10, u' ');
    const QString forty(40, u' ');

    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(14);
    printer.print();
    printer.setFontBold(true);
    printer.printCentred(QStringLiteral("Listado de Palomas"));
    printer.print(QString(103, u'_'));
    printer.setFontSize(10);
    printer.print();
    printer.print(ten + QStringLiteral("Año : ") + filter.year + forty + QStringLiteral("Estado : ") + filter.state);
    printer.print(ten + QStringLiteral("Sexo : ") + filter.sex + forty + QStringLiteral("Tipo : ") + filter.type);
    printer.print();
    printer.print();
    printer.print(
        QStringLiteral("  Pais Anilla       Nombre                    Sexo       Color            Padre       Madre     "));
    printer.setFontBold(false);
    printer.print(QString(97, u'-'));

    // The Sexo column is as wide as the widest sex name; the other columns have fixed widths.
    const int sex = common::widthOf(common::widest::kSexes);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ui::ListItem& r = rows[i];
        // Only the first seven texts are printed; the Raza text (index 7) is left out.
        printer.print(QStringLiteral("  ") + field(r.tag, 3) + QStringLiteral("  ") + field(r.text(1), 10)
                      + QStringLiteral("  ") + field(r.text(2), 25) + QStringLiteral("  ") + field(r.text(3), sex)
                      + QStringLiteral("  ") + field(r.text(4), 15) + QStringLiteral("  ") + field(r.text(5), 10)
                      + QStringLiteral("  ") + field(r.text(6), 10));
        // A page break is checked only between rows, never after the last one.
        if (i + 1 < rows.size())
            common::saltopag(printer, pages, printer.currentY());
    }
    printer.print();
    printer.print();
    return printer.endDoc();
}

}  // namespace pedigree
