#pragma once
// The register listed by year of birth, sex, state and type, and its printout.

#include "platform/ui/listview.h"

#include <QString>
#include <set>
#include <vector>

namespace db { class Database; }
namespace print { class Printer; }

namespace pedigree {

// The texts of the four filter boxes; "Todas" filters nothing.
struct PigeonFilter {
    QString year = QStringLiteral("Todas");
    QString sex = QStringLiteral("Todas");
    QString state = QStringLiteral("Todas");
    QString type = QStringLiteral("Todas");
};

// The pigeons that pass the filter, ordered by ring: the columns Pais, Anilla (in capitals),
// Nombre, Sexo, Color, Padre, Madre, Raza, the country also as the tag. A year keeps the pigeons
// born in it (a pigeon without a birth date belongs to no year); every text is a bound value and
// is compared as stored, letter case ignored. A year text that is not a year lists nothing.
// With years, also the years of birth of the rows listed (a date read as the field reads), so a
// window listing every pigeon learns its years without another pass over the register.
std::vector<ui::ListItem> listPigeons(db::Database& database, const PigeonFilter& filter,
                                      std::set<int>* years = nullptr);

// Prints the rows under the filter's lines, breaking pages every `salto` lines with the title
// line and the page number. Returns what endDoc returns.
bool implist(print::Printer& printer, const std::vector<ui::ListItem>& rows, const PigeonFilter& filter,
             const QString& title, const QString& salto);

}  // namespace pedigree
