#pragma once
// The breeding pairs and what the pair register shows of them: the pigeon behind a ring, the
// children of a pair with their counts, and the writes the register makes. A pair is written
// by its row id (the row of the list item the user chose), never by a number found in a box.

#include "common/sexes.h"
#include "common/shownrow.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Database;
class Recordset;
}

namespace pairs {

// What the windows show of one pigeon of the register (empty texts for empty fields).
struct Pigeon {
    QString ring;     // panilla
    QString country;  // pais
    QString name;     // psnombre
    QString sex;      // psexo
    QString colour;   // pcolor
    QString strain;   // pestirpe
    QString type;     // ptipo
    QString state;    // pestado
    QString father;   // ppadre
    QString mother;   // pmadre
};

// The register's pigeon with the ring, as every window finds it (common::registerRowSql: letter
// case and blanks around it ignored); none when the register lacks it.
std::optional<Pigeon> findPigeon(db::Database& database, const QString& ring);
// Every pigeon of an open cursor over Palomas, from its current row to its end.
QList<Pigeon> readPigeons(db::Recordset& rs);

// One stored pair as the list shows it.
struct Pair {
    long long rowId = 0;
    // As a list keys it: its row, known by its number (common::ShownRow).
    common::ShownRow listed() const { return common::ShownRow(common::Listed::Pair, rowId, numero); }
    QString numero;
    QString inicialp;
    QString anillap;
    QString inicialm;
    QString anillam;
};

// Every pair, by the number read as a number, or by the number as text (the order after a
// deletion). Ties keep the order in which the pairs were stored.
enum class PairOrder { Numeric, Text };
QList<Pair> listPairs(db::Database& database, PairOrder order);

// The pair stored in that row; none when it is gone.
std::optional<Pair> pairAt(db::Database& database, long long rowId);

int pairCount(db::Database& database);
// The number proposed for a new pair: the pairs stored plus one, or the first number above it
// that no pair holds.
int proposedNumber(db::Database& database);

// The number as stored from a number box: the whole number typed (common::pairNumber) in plain
// decimal form, "05" giving "5"; "" when the box holds no pair number.
QString pairNumber(const QString& boxText);

// What is wrong with a number typed for a pair, as a message naming the box: "" when it can be
// stored. It must be a pair number (common::pairNumber: a whole number from 0 to 99999, in the
// digits 0 to 9), and no pair but the one at exceptRowId (none for a new pair) may have it
// already.
QString pairNumberFault(db::Database& database, const QString& boxText, long long exceptRowId = 0);

// A new pair (numero as given); returns its row id. Throws db::Error when it cannot be stored.
long long addPair(db::Database& database, const Pair& pair);

// The outcome of a write on an existing pair.
enum class PairWrite { Done, Gone, NumberTaken };

// Writes number, countries and rings into the pair listed; Gone when its row no longer holds it
// (nothing is written).
PairWrite changePair(db::Database& database, const common::ShownRow& listed, const Pair& pair);
// Gives the pair listed a new number (as pairNumber writes it). NumberTaken when another pair
// already has that number (nothing is written); Gone when its row no longer holds it.
PairWrite changePairNumber(db::Database& database, const common::ShownRow& listed, const QString& numero);
// Deletes the pair listed; Gone when its row no longer holds it.
PairWrite deletePair(db::Database& database, const common::ShownRow& listed);

// One child of a pair as the children list shows it.
struct PairChild {
    QString tag;     // country, a blank, the trimmed ring
    QString sex;     // common::sexLetter
    QString colour;
    QString racing;     // "S" for the type "Viajera", else "N"
    QString available;  // "S" for the state "Disponible", else "N"
};

struct ChildCounts {
    int bred = 0;       // Criada
    common::SexCounts sexes;  // Machos, Hembras, Sin Sexo
    int racing = 0;     // Vijadas
    int available = 0;  // Disponible
};

struct PairChildren {
    QList<PairChild> rows;
    ChildCounts counts;
};

// The pigeons whose father is exactly male and mother exactly female (letter case ignored;
// an empty ring matches an empty parent, beside a ring: a pair of two empty rings has no
// children), by the first two characters of their ring (the year), with their counts. One
// query. The texts compared here (sex, type, state) are exact.
PairChildren pairChildren(db::Database& database, const QString& male, const QString& female);

}  // namespace pairs
