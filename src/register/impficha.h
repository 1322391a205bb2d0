#pragma once
// The printed pigeon card: the pigeon's data with its pedigree tree and racing summary, as the
// register's card shows them, then its race history from the data store.

#include "register/card.h"

#include <QString>
#include <array>

namespace db { class Database; }
namespace print { class Printer; }

namespace registro {

// The card as its boxes show it at the moment of printing (sex, state and type are not
// printed), with the summary beside it.
struct FichaCard : Card {
    std::array<QString, 12> ancestors;  // Text10(0)..Text10(11)
    std::array<QString, 7> summary;     // Text11(0)..Text11(6): flights, km, the five classes
    QString children;                   // Text12
};

// Prints the card and, when the pigeon of the Palomas row has race rows (those of the ring
// whose links it owns, common::RegisterPigeon::linkRing; none for no row), its history
// (imphistp), and ends the document. socio is the fancier's name for the title, salto the
// configured lines per page. False when the document could not be printed or written.
bool impficha(print::Printer& printer, db::Database& database, const FichaCard& card, const common::ShownRow& shown,
              const QString& socio, const QString& salto);

}  // namespace registro
