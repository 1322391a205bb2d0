#pragma once
// The best-breeder ranking: every parent of the register by the share of its children that
// race ("Viajera") or are available ("Disponible"), kept in the work table informe.

#include "pairs/pairs.h"

#include <QList>
#include <QString>

namespace db { class Database; }

namespace pairs {

// "Mejor Macho" ranks fathers, "Mejor Hembra" mothers; any other text ranks nobody (its
// children are read by mother).
enum class BreederMode { Fathers, Mothers, Other };
BreederMode breederMode(const QString& wform);

struct RankRow {
    QString anilla;  // the ring as the last stored child writes it
    int criada = 0;
    int viajada = 0;
    int disponible = 0;
    double ciento = 0;  // disponible * 100 / criada
    QString color;
    QString raza;
};

// One row per pigeon of the register that has children in the mode, in the order informe holds
// them (the pigeons' entry order), counted in one read of the register. A ring's children are
// the pigeon's that owns the ring (common::LinkOwners): a later pigeon of a shared ring, and a
// pigeon without a ring, get no row. The type and state are compared exactly; the rings as the
// store compares them. Writes nothing.
QList<RankRow> rankParents(db::Database& database, BreederMode mode);

// Makes informe hold these rows in this order. informe is emptied and written again (one
// transaction) only when it holds anything else.
void storeInforme(db::Database& database, const QList<RankRow>& rows);

// The rows by percentage, then children bred, both descending; ties in the order given.
QList<RankRow> ranked(QList<RankRow> rows);

// rankParents, stored in informe; returned as the ranking reads them.
QList<RankRow> calcinforme(db::Database& database, BreederMode mode);

// informe by percentage, then children bred, both descending; ties in the order written.
QList<RankRow> ranking(db::Database& database);

// The first informe row whose ring equals ring; none when there is no such row.
std::optional<RankRow> rankRow(db::Database& database, const QString& ring);
// The same look-up among rows as informe would hold them (the ring compared as the store
// compares it).
std::optional<RankRow> rankRow(const QList<RankRow>& rows, const QString& ring);

// The children of ring (its father's ring for Fathers, its mother's otherwise), by ring; none of
// an empty ring.
QList<Pigeon> breederChildren(db::Database& database, const QString& ring, BreederMode mode);

}  // namespace pairs
