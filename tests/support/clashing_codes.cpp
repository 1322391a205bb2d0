/*
 * Lays an older loft whose two races differ only by a trailing blank in their code, then walks the
 * roads that reach those races once the start has trimmed the codes. It also holds the start's
 * expected message and the expected results of the walk. layClashingCodes must run before the
 * start. clashingCodeRoads runs after it, and its output is compared with kClashingCodesApart.
 */
#include "support/clashing_codes.h"

#include "common/race.h"
#include "common/shownrow.h"
#include "pedigree/history.h"
#include "platform/sys/sys.h"
#include "races/races.h"
#include "results/deskrace.h"
#include "results/racelist.h"
#include "support/rows.h"

#include <QDate>

namespace testsupport {

void layClashingCodes(db::Database& loft)
{
    // Each race names one of these points in its suelta field, so both races have a release point
    // with a distance.
    insertRow(loft, "Psuelta", {{"suelta", "Mérida"}, {"distancia", 300000}});
    insertRow(loft, "Psuelta", {{"suelta", "Cáceres"}, {"distancia", 200000}});
    const struct {
        const char* code;
        const char* point;
        QDate released;
        const char* ring;
    } races[] = {{"7", "Mérida", QDate(2025, 5, 2), "25-1"}, {"7 ", "Cáceres", QDate(2026, 5, 2), "26-1"}};
    for (const auto& r : races) {
        insertRow(loft, "concurso", {{"codigo", r.code}, {"suelta", r.point}, {"fsuelta", r.released},
                                     {"hsuelta", "07:00"}, {"dias", 1}, {"tipo", "Social"}});
        insertRow(loft, "Palomas", {{"panilla", r.ring}, {"psexo", "Macho"}, {"pestado", "Disponible"}});
        // The line is keyed by the untrimmed code, so it must move with its race when the start
        // renames that race.
        insertRow(loft, "coldeta",
                  {{"codigo", r.code}, {"anilla", r.ring}, {"comprobacion", "10:00:00"}, {"dia", "1"}});
    }
}

const QString kClashingCodesTold = QStringLiteral(
    "Las Anillas y los códigos de los Concursos se guardan ahora sin blancos delante ni detrás, y así:\n"
    "- este Concurso llevaba un código con blancos que, sin ellos, es el de otro Concurso, y se le ha dado uno "
    "nuevo: «7 » (Cáceres, 02/05/2026) es ahora 7-2, con su línea (puede darle otro código con Camb Codigo, en la "
    "ventana de Concursos).\n"
    "No se ha juntado ni borrado nada.");

QStringList clashingCodeRoads(db::Database& loft)
{
    QStringList reached;
    std::vector<long long> races;
    // Races are picked by release date rather than by code, since the codes change at the start.
    // Ordering by rowid puts the race laid first, 2025, ahead.
    for (const auto& row : loft.rows("select rowid from concurso where fsuelta in (?, ?) order by rowid",
                                     {QDate(2025, 5, 2), QDate(2026, 5, 2)}))
        races.push_back(static_cast<long long>(row[0].toNumber()));
    // Maps a race's row to what the race list shows for it, so each race is reached by its row, as
    // a user chooses it.
    const auto listed = [&](long long row) { return common::shownNow(loft, common::Listed::Race, row); };
    // The desk's lines of each race, as it lists them for the race chosen by its row.
    const auto desk = [&] {
        for (const long long row : races) {
            const std::optional<common::RaceOfRow> shown = common::raceOfRow(loft, listed(row));
            QStringList rings;
            // A race that owns no lines gives an empty ring list, so its entry ends after the
            // colon.
            if (shown && shown->ownsLines)
                for (const results::ListRow& line :
                     results::listRows(loft, shown->linesCode(), results::ListOrder::Arrival,
                                       results::deskRace(loft, shown->race, sys::today()).flight))
                    rings << line.anilla;
            // A row that raceOfRow no longer resolves prints "<gone>" with an empty date instead
            // of failing the walk.
            reached << QStringLiteral("race %1 of %2: %3")
                           .arg(shown ? shown->race.codigo.toText() : QStringLiteral("<gone>"),
                                shown ? shown->race.fsuelta.toText() : QString(), rings.join(u','));
        }
    };
    desk();
    for (const char* ring : {"25-1", "26-1"}) {
        QStringList flown;
        for (const pedigree::Flight& flight : pedigree::flightHistory(loft, QString::fromUtf8(ring)).flights)
            flown << flight.code + u' ' + flight.date;
        reached << QStringLiteral("flights of %1: %2").arg(QString::fromUtf8(ring), flown.join(u','));
    }
    // The code change runs only when both races were found. With fewer, the list ends after the
    // flights and differs from kClashingCodesApart in length.
    if (races.size() > 1) {
        const bool changed = races::changeRaceCode(loft, listed(races[1]), "9");
        reached << QStringLiteral("Camb Codigo of the second race to 9: %1").arg(changed ? "done" : "refused");
        // Lists the desk again, showing which lines each code reaches after the change.
        desk();
    }
    return reached;
}

const QStringList kClashingCodesApart = {
    "race 7 of 02/05/2025: 25-1",
    "race 7-2 of 02/05/2026: 26-1",
    "flights of 25-1: 7 02/05/2025",
    "flights of 26-1: 7-2 02/05/2026",
    "Camb Codigo of the second race to 9: done",
    "race 7 of 02/05/2025: 25-1",
    "race 9 of 02/05/2026: 26-1",
};

}  // namespace testsupport
