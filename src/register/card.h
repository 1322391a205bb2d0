#pragma once
// A pigeon's card: the fields of one Palomas row as the register's card shows them, read and
// written here only. The window fills its boxes from a Card and makes one from its boxes; the
// printed card reads one too.

#include "common/shownrow.h"
#include "platform/db/recordset.h"

#include <QString>
#include <optional>

namespace db { class Database; }

namespace registro {

struct Card {
    QString country;        // pais
    QString ring;           // panilla
    QString name;           // psnombre
    QString colour;         // pcolor
    QString strain;         // pestirpe
    QString birthDate;      // pfechanac as "dd/mm/yyyy"; "" when it has none; a value that is
                            // no date as it is stored
    QString sex;            // psexo
    QString state;          // pestado
    QString type;           // ptipo
    QString leavingDate;    // pbaja
    QString observations;   // pobserv
    QString fatherCountry;  // paisp
    QString father;         // ppadre
    QString motherCountry;  // paism
    QString mother;         // pmadre
};

// The Palomas rows carrying the ring (blanks around it and letter case ignored, as every
// look-up asks for a ring: common::storedRing), in the order they were stored.
db::Recordset pigeonRows(db::Database& database, const QString& ring);
// The Palomas row a list of the register names (none when it no longer holds that pigeon).
db::Recordset pigeonRow(db::Database& database, const common::ShownRow& shown);

// A card as read, with the row it came from.
struct StoredCard {
    Card card;
    common::ShownRow row;
};

// The card of the pigeon of this row; nothing when the row no longer holds it. A field that is Null, or
// that the file's layout lacks, reads "". A parent's ring beginning with "-" reads ""
// (parentBox).
std::optional<StoredCard> loadCard(db::Database& database, const common::ShownRow& shown);

// The sixteen fields a card stores: its fifteen, with pfechanac the birth date as a date (Null
// when it is not one), pobserv by storedObservations and the rings by common::storedRing, plus
// paño, the ring's year (Null when the ring has none). A parent's country is stored only with
// the parent's ring.
//
// addCard adds a row and returns it as a list reads it. saveCard writes over the row the list
// showed, only while it still holds that pigeon (a birth date the card holds as the row does, in
// whatever form, is left as stored): false, and nothing written, when it was deleted or re-ringed
// meanwhile. A new ring takes the
// pigeon's links along (carryRing) as a ring change does, when it has links of its own to take
// (common::RegisterPigeon::carriesLinks). Both throw db::Error when the write fails, and then
// nothing is written.
common::ShownRow addCard(db::Database& database, const Card& card);
bool saveCard(db::Database& database, const Card& card, const common::ShownRow& shown);

}  // namespace registro
