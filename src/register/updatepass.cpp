#include "register/updatepass.h"

#include "common/pigeons.h"
#include "common/race.h"
#include "common/results.h"
#include "common/ring.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/db/recordset.h"
#include "platform/vb/vb.h"
#include "register/cardrules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace registro {

namespace {

const QString kAvailable = QStringLiteral("Disponible");
const QString kLost = QStringLiteral("Extraviada");

// Writes one field of the current row when its value changes (one edit, one update).
void store(db::Recordset& row, const QString& field, const db::Value& value)
{
    if (row.field(field) == value)
        return;
    row.edit();
    row.set(field, value);
    row.update();
}

// The last race of a ring, as far as the rows read so far tell, and what its lines say.
struct LastRace {
    bool raced = false;       // a row was found
    bool unreadable = false;  // a race code too large to read as a number: no order
    int place = 0;            // its race's place in the order of races
    int race = 0;             // its race: its code, as the store compares codes
    common::RaceLines lines;  // what its lines say together
};

// A pigeon as the pass keeps it between its reads: only what its last race may still change.
// Everything else is decided as it is read, so that the pass holds little memory: the first
// run after a start meets each new page of memory with a fault.
struct PigeonLeft {
    long long rowid = 0;
    LastRace* race = nullptr;  // its ring's last race, when that gives its state
    bool lost = false;         // noted "Extraviada"
    bool dead = false;         // noted "Muerta"
    bool leavingEmpty = false; // pbaja is "" (not Null)
};

// A race row of a ring that gives its pigeon's state, kept in entry order until the order of
// the races is known.
struct RaceRow {
    LastRace* race;
    int code;  // into the codes read; 0 for a row without a code
    bool clocked;
    bool lost;
};

// The place of each code read in the order of races (common::raceOrderSql), one statement for
// them all: equal places for races the order does not tell apart. A code too large to read as
// a number has none (its number would stop the statement).
std::vector<std::optional<int>> racePlaces(db::Database& database, const QStringList& codes)
{
    // Code 0, the rows without one: Null, which no race has and which has no number.
    QJsonArray readable{QJsonValue::Null};
    std::vector<int> ofReadable{0};
    for (int code = 1; code < codes.size(); ++code) {
        if (vb::tryVal(codes[code])) {
            readable.append(codes[code]);
            ofReadable.push_back(code);
        }
    }
    std::vector<std::optional<int>> places(size_t(codes.size()));
    for (db::Rows ranked = database.query(
             QStringLiteral("select j.key, dense_rank() over (order by %1) from json_each(?) j")
                 .arg(common::raceOrderSql(QStringLiteral("j.value"))),
             {QString::fromUtf8(QJsonDocument(readable).toJson(QJsonDocument::Compact))});
         ranked.next();)
        places[size_t(ofReadable[size_t(ranked.value(0).toNumber())])] = int(ranked.value(1).toNumber());
    return places;
}

// Fills in the last race of each ring of races (by noCaseKey: the rings "anilla = ring" finds
// alike), every race row read once, in entry order; the rows of those rings are kept, and each
// code once (one code as the store compares codes, common::codeKey), until the races' order is
// read for the codes. The last race is the latest in the order of races, of equal ones the one
// whose line was entered last; its lines are then read together.
void findLastRaces(db::Database& database, const QDate& today, std::unordered_map<std::string, LastRace>& races)
{
    std::vector<RaceRow> kept;
    QStringList codes{QString()};
    std::unordered_map<std::string, int> codeOf;  // by the code as stored, then
    std::unordered_map<std::string, int> raceOf;  // by the code as the store compares it
    for (db::Rows rows = database.query(
             QStringLiteral("select anilla, codigo, codigo is null, %1 from coldeta where anilla is not null "
                            "order by rowid")
                 .arg(common::lineResultSql(QStringLiteral("coldeta.comprobacion"), QStringLiteral("coldeta.codigo"),
                                            QStringLiteral("?"))),
             {today});
         rows.next();) {
        const auto found = races.find(db::noCaseKey(rows.utf8(0)));
        if (found == races.end())
            continue;
        int code = 0;
        if (rows.value(2).toNumber() == 0) {
            const auto [entry, fresh] = codeOf.try_emplace(std::string(rows.utf8(1)), 0);
            if (fresh) {
                const QString stored = common::storedCode(rows.text(1));
                const auto race = raceOf.try_emplace(common::codeKey(stored), int(codes.size())).first;
                if (race->second == codes.size())
                    codes.append(stored);
                entry->second = race->second;
            }
            code = entry->second;
        }
        const int said = int(rows.value(3).toNumber());
        kept.push_back({&found->second, code, said == common::kLineClocked, said == common::kLineLost});
    }

    const std::vector<std::optional<int>> places = racePlaces(database, codes);
    for (const RaceRow& row : kept) {
        LastRace& last = *row.race;
        const std::optional<int> place = places[size_t(row.code)];
        if (!place)
            last.unreadable = true;
        else if (!last.raced || *place >= last.place)
            last = {.raced = true, .unreadable = last.unreadable, .place = *place, .race = row.code, .lines = {}};
    }
    // What the lines of each ring's last race say, together.
    for (const RaceRow& row : kept) {
        LastRace& last = *row.race;
        if (last.raced && row.code == last.race)
            last.lines.add(row.clocked, row.lost);
    }
}

}  // namespace

int actualiza(db::Database& database, const QDate& today, const Progress& progress)
{
    db::Transaction transaction(database);

    // Each field that changes is kept with its row, one list per field, written at the end in
    // a few statements.
    db::Params years, strains, births, states, leavings, types;
    const auto keep = [](db::Params& list, long long rowid, const db::Value& value) {
        list.emplace_back(rowid);
        list.emplace_back(value);
    };

    // What does not depend on the races is decided as each pigeon is read.
    std::vector<PigeonLeft> pigeons;
    std::unordered_map<std::string, LastRace> races;
    for (db::Rows rows = database.query(
             QStringLiteral("select p.rowid, p.panilla, p.\"paño\", p.pestirpe, p.pestado, p.pfechanac, p.pbaja, "
                            "p.ptipo, %1 from Palomas p order by p.rowid")
                 .arg(common::ownsLinksSql(QStringLiteral("p"))));
         rows.next();) {
        PigeonLeft p;
        p.rowid = static_cast<long long>(rows.value(0).toNumber());
        const std::optional<QString> year = ringYear(rows.text(1), today);
        if (year && rows.value(2) != db::Value(*year))
            keep(years, p.rowid, *year);
        if (rows.value(3).isNull())
            keep(strains, p.rowid, QString());

        // Only these take their state from their last race. The race lines of a ring are those
        // of the pigeon every road finds for it (common::registerRowSql): a later row of the
        // ring, and a pigeon without a ring, have none.
        const db::Value state = rows.value(4);
        const QString noted = state.toText();
        p.lost = noted == kLost;
        p.dead = noted == QLatin1String("Muerta");
        if (rows.value(8).toNumber() != 0 && (noted == kAvailable || p.lost))
            p.race = &races.try_emplace(db::noCaseKey(rows.utf8(1))).first->second;

        db::Value born = rows.value(5);
        if (year && born.isNull()) {
            born = QDate(year->toInt(), 1, 1);
            keep(births, p.rowid, born);
        }

        const db::Value leaving = rows.value(6);
        p.leavingEmpty = !leaving.isNull() && leaving.toText().isEmpty();

        // A squab born before this year is a racer; one of a ring of next year (read so early
        // in January) is still a squab.
        const QDate birth = born.toDate();
        const QString type = rows.text(7);
        if (birth.isValid() && birth.year() < today.year()
            && (type == QLatin1String("Pichon") || type == QStringLiteral("Pichón")))
            keep(types, p.rowid, QStringLiteral("Viajera"));
        pigeons.push_back(p);
    }
    if (!races.empty())
        findLastRaces(database, today, races);

    // The state from the last race, and the leaving date of the state the pigeon ends with.
    const QString leavingToday = vb::Format(today, u"dd/mm/yyyy");
    const int total = int(pigeons.size());
    int counter = 1;
    for (const PigeonLeft& p : pigeons) {
        bool lost = p.lost;
        if (p.race) {
            if (p.race->unreadable)
                throw db::Error(QStringLiteral("val: number too large"));
            if (p.race->raced && p.race->lines.lostTogether() != p.lost) {
                lost = p.race->lines.lostTogether();
                keep(states, p.rowid, lost ? kLost : kAvailable);
            }
        }
        if (p.leavingEmpty && (lost || p.dead))
            keep(leavings, p.rowid, leavingToday);
        if (progress)
            progress(counter++, total);
    }

    const std::pair<const char*, const db::Params*> writes[] = {
        {"\"paño\"", &years}, {"pestirpe", &strains}, {"pfechanac", &births},
        {"pestado", &states},  {"pbaja", &leavings},   {"ptipo", &types}};
    for (const auto& [column, values] : writes)
        db::updateRows(database, QStringLiteral("Palomas"), QString::fromUtf8(column) + QStringLiteral(" = v.column2"),
                       2, *values);
    transaction.commit();
    return total;
}

void cerani(db::Database& database)
{
    db::Transaction transaction(database);
    db::Recordset pigeons = database.openRecordset(QStringLiteral("select * from Palomas"));
    for (; !pigeons.eof(); pigeons.moveNext()) {
        const db::Value stored = pigeons.field(QStringLiteral("panilla"));
        if (stored.isNull())
            continue;
        QString ring = stored.toText().trimmed();
        const common::Characters c(ring);
        if (c.mid(4, 1) == u"0") {
            try {
                ring = c.left(2) + u'-' + common::ringNumber(c.mid(4, 7));
            } catch (const vb::Overflow&) {
                continue;  // a number too large to be one stays as it was stored
            }
        }
        store(pigeons, QStringLiteral("panilla"), ring);
    }
    transaction.commit();
}

}  // namespace registro
