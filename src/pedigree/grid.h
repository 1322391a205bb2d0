#pragma once
// The flights of one season as a grid: a column per race of the year (by race code), a row per
// pigeon basketed in at least one of them, the loft placing in each cell.

#include <QString>
#include <QStringList>
#include <vector>

namespace db { class Database; }

namespace pedigree {

struct GridRow {
    QString ring;
    QStringList cells;  // one per race: desig1 as text, "" when the pigeon has no row there
};

struct FlightGrid {
    QStringList codes;  // the races of the year in code order
    QStringList sent;   // the "Encestada" row: each race's palomar as text
    std::vector<GridRow> rows;
};

// Rebuilds the work table informe with the rings of the pigeons (in ring order, one row per
// pigeon) that have a result row in a race released in the year, a ring's rows being the
// pigeon's that owns it (common::ownsLinksSql); one transaction.
void llenainf(db::Database& database, int year);

// The grid of the year from its races and the rows of informe, in the order they were added.
// A race code found twice takes the first result row of that code and ring.
FlightGrid listinf(db::Database& database, int year);

}  // namespace pedigree
