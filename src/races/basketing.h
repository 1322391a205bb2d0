#pragma once
// The pigeons basketed for a race: rows of coldeta under the race's code, begun here with the
// ring and the fancier's licence and completed later by the results desk.

#include "common/shownrow.h"

#include <QString>
#include <vector>

namespace db { class Database; }

namespace races {

// One listed row: its line (its row and mark, which the window's commands act on: a race may hold
// one ring on two lines), the ring as stored, the register's country (only when the row holds a
// country of its own) and the register's sex; both empty for a ring the register lacks.
struct BasketRow {
    common::ShownRow line;
    QString ring;
    QString country;
    QString sex;
};
// The race's rows ordered by ring; one query.
std::vector<BasketRow> basketRows(db::Database& database, const QString& code);

// Whether the race already lists the ring (blanks around it and case ignored), leaving out one
// ring (the row being changed).
bool ringBasketed(db::Database& database, const QString& code, const QString& ring,
                  const QString& except = QString());

// The configuration's licence, trimmed; "" when there is none.
QString licence(db::Database& database);

// Adds the race's row for the ring, stored trimmed (an empty ring stores nothing), and marks the
// register's pigeon of that ring "Encestada", whatever its state. One transaction; throws
// db::Error.
void basket(db::Database& database, const QString& code, const QString& ring, const QString& licence);
// Rewrites the race's line, as listed (common::ShownRow), with the new ring and the licence and
// marks the new ring's pigeon "Encestada"; the old ring's pigeon keeps its state. Nothing is
// written, and false returned, when the row no longer holds the line listed. One transaction.
bool changeBasketed(db::Database& database, const QString& code, const common::ShownRow& line, const QString& newRing,
                    const QString& licence);
// Deletes the race's line, as listed (common::deleteRaceLine); the pigeon keeps its state. False
// when the row no longer holds it. Throws db::Error on failure.
bool unbasket(db::Database& database, const common::ShownRow& line);

}  // namespace races
