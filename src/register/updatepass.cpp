#include "register/updatepass.h"

#include "common/pigeons.h"
#include "common/results.h"
#include "common/ring.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/db/recordset.h"
#include "platform/vb/vb.h"
#include "register/cardrules.h"

#include <optional>
#include <string>
#include <tuple>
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

// The last race row of a ring, as far as the rows read so far tell.
struct LastRace {
    bool raced = false;       // a row was found
    bool lost = false;        // a result that says so (common::lostByResult)
    bool unreadable = false;  // a race code too large to read as a number: no order
    // Its order: val(codigo), a race without a code first; among equals the row entered last.
    bool coded = false;
    double number = 0;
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

// Fills in the last race row of each ring of races (by noCaseKey: the rings "anilla = ring"
// finds alike), every race row read once, in entry order.
void findLastRaces(db::Database& database, const QDate& today, std::unordered_map<std::string, LastRace>& races)
{
    // val of each race code, read once per code: a loft has far fewer races than rows.
    std::unordered_map<std::string, std::optional<double>> numbers;
    for (db::Rows rows = database.query(
             QStringLiteral("select anilla, codigo, codigo is null, %1 from coldeta where anilla is not null order by rowid")
                 .arg(common::lostByResultSql(QStringLiteral("coldeta.comprobacion"),
                                              QStringLiteral("coldeta.codigo"), QStringLiteral("?"))),
             {today});
         rows.next();) {
        const auto found = races.find(db::noCaseKey(rows.utf8(0)));
        if (found == races.end())
            continue;
        LastRace& last = found->second;
        const bool coded = rows.value(2).toNumber() == 0;
        double number = 0;
        if (coded) {
            const std::string_view code = rows.utf8(1);
            auto [value, fresh] = numbers.try_emplace(std::string(code));
            if (fresh)
                value->second = vb::tryVal(QString::fromUtf8(code.data(), qsizetype(code.size())));
            if (!value->second) {
                last.unreadable = true;
                continue;
            }
            number = *value->second;
        }
        if (!last.raced || std::tie(coded, number) >= std::tie(last.coded, last.number))
            last = {true, rows.value(3).toNumber() != 0, last.unreadable, coded, number};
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
            if (p.race->raced && p.race->lost != p.lost) {
                lost = p.race->lost;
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
