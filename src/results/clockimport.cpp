#include "results/clockimport.h"

#include "common/kinds.h"
#include "common/pigeons.h"
#include "common/sexes.h"
#include "common/results.h"
#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/vb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

namespace results {

namespace {

// Rings as a message names them; a long list names the first few and counts the rest, so
// that the message fits the screen.
QString namedRings(const QStringList& rings)
{
    constexpr qsizetype kNamed = 10;
    QString named = rings.mid(0, kNamed).join(QStringLiteral(", "));
    if (rings.size() > kNamed)
        named += QStringLiteral(" y %1 más").arg(rings.size() - kNamed);
    return (rings.size() == 1 ? QStringLiteral("de la anilla ") : QStringLiteral("de las anillas ")) + named;
}

// The refusal of arrivals dated before the release, naming their rings.
QString earlyArrivals(const QStringList& rings, const QDate& release)
{
    return QStringLiteral("La fecha de llegada %1 es anterior a la fecha de suelta del concurso (%2).\n"
                          "No se ha grabado nada: revise la fecha de suelta del concurso o la hoja del reloj.")
        .arg(namedRings(rings), vb::Format(release, u"dd/mm/yyyy"));
}

// The texts as a JSON array, for a query that joins them as a table.
QString jsonTexts(const std::vector<ClockRow>& rows, QString (*text)(const ClockRow&))
{
    QJsonArray array;
    for (const ClockRow& row : rows)
        array.append(text(row));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// True the first time a text is seen, as the SQL's "=" tells texts apart.
class FirstSeen {
public:
    bool operator()(const QString& text) { return m_seen.insert(db::noCaseKey(text.toStdString())).second; }

private:
    std::unordered_set<std::string> m_seen;
};

}  // namespace

QString keptMessage(const QStringList& kept)
{
    if (kept.isEmpty())
        return {};
    return QStringLiteral("La hora de llegada %1 ya estaba grabada en el concurso y se ha dejado como estaba, "
                          "sin la de la hoja del reloj. Las demás llegadas se han grabado.")
        .arg(namedRings(kept));
}

QString addedMessage(const QStringList& pigeons)
{
    if (pigeons.isEmpty())
        return {};
    if (pigeons.size() == 1)
        return QStringLiteral("La paloma %1 no estaba en el registro de palomas y se ha dado de alta en él con los "
                              "datos de la hoja del reloj.")
            .arg(namedRings(pigeons));
    return QStringLiteral("Las %1 palomas %2 no estaban en el registro de palomas y se han dado de alta en él con "
                          "los datos de la hoja del reloj.")
        .arg(pigeons.size())
        .arg(namedRings(pigeons));
}

QString savedMessage(const ClockSaved& saved)
{
    QStringList told;
    for (const QString& message : {addedMessage(saved.pigeons), keptMessage(saved.kept)})
        if (!message.isEmpty())
            told << message;
    return told.join(QStringLiteral("\n\n"));
}

std::vector<ClockRow> leehoja(const sheet::Sheet& sheet, const sheet::Progress& progress)
{
    // Row 2 is always taken; the data end at the first row from row 3 on whose column A is
    // empty (past the sheet's last row every cell is).
    int r = 2;
    do
        ++r;
    while (!sheet.text(r, 1).isEmpty());

    std::vector<ClockRow> rows;
    rows.reserve(size_t(r - 2));
    for (int i = 1; i <= r - 2; ++i) {
        const int row = i + 1;
        const QString code = sheet.text(row, 2);
        const QString trimmed = code.trimmed();
        const QString date = sheet.text(row, 5).trimmed();
        ClockRow c;
        c.numero = i;
        // Each row's country is its own.
        c.inicial = trimmed.mid(0, 2) == QStringLiteral("ES") ? QStringLiteral("ESP") : QString();
        c.anilla = common::storedRing(trimmed.mid(3, 2) + u'-' + code.mid(12, 12).trimmed());
        c.club = trimmed.mid(5, 6);
        c.color = sheet.text(row, 3).trimmed();
        // A male as the one sex reader reads it ("M", "m", "Macho"); any other sex a hen.
        c.sexo = common::isMale(sheet.text(row, 4)) ? QStringLiteral("MACHO") : QStringLiteral("HEMBRA");
        c.dia = date.mid(0, 2) + u'/' + date.mid(3, 2) + u'/' + date.mid(6, 4);
        c.hora = sheet.text(row, 6).left(8).trimmed();
        rows.push_back(c);
        if (progress && i % 256 == 0)
            progress(i, r - 2);
    }
    return rows;
}

ClockSaved grabahoja(db::Database& database, const DeskRace& race, const std::vector<ClockRow>& rows,
                     const QString& licencia)
{
    const QString codigo = race.code();
    const QDate release = race.race.fsuelta.toDate();
    if (codigo.trimmed().isEmpty())
        throw ClockError(QStringLiteral("No hay ningún concurso elegido en Datos Concursos."));
    // An older loft's race may have none: the days of arrival are counted from it.
    if (!release.isValid())
        throw ClockError(QStringLiteral("El concurso %1 no tiene fecha de suelta, y los días de llegada de la hoja "
                                        "del reloj se cuentan desde ella.\nNo se ha grabado nada: %2 y póngasela.")
                             .arg(codigo.trimmed(), loftformat::undatedRaceAdvice()));

    // Each row's day of arrival, 1 for the release day. A clocked arrival before the release
    // would store a negative day and flight: such rows are named and nothing is saved.
    std::vector<qint64> days;
    days.reserve(rows.size());
    // Likewise a clock time on the release day before the release time.
    QStringList early;
    QStringList earlyTimes;
    const std::optional<int> releaseMinute = common::releaseTime(race.flight.hsuelta);
    for (const ClockRow& row : rows) {
        const std::optional<QDate> arrival = vb::parseDate(row.dia);
        if (!arrival)
            throw ClockError(QStringLiteral("La fecha de llegada \"%1\" de la fila %2 no es una fecha válida.")
                                .arg(row.dia)
                                .arg(row.numero));
        days.push_back(1 + release.daysTo(*arrival));
        if (race.basketing)
            continue;
        // An empty clock time is a pigeon not clocked, as "00:00:00" is.
        const std::optional<int> clock = common::clockTime(row.hora);
        if (!clock && !common::notClocked(row.hora))
            throw ClockError(QStringLiteral("La hora de llegada \"%1\" de la fila %2 tiene que ser %3.")
                                .arg(row.hora)
                                .arg(row.numero)
                                .arg(common::clockTimeRange()));
        if (days.back() < 1)
            early << row.anilla;
        else if (clock && *clock > 0 && releaseMinute
                 && common::beforeRelease(*clock, int(std::min<qint64>(days.back(), INT_MAX)), *releaseMinute))
            earlyTimes << row.anilla;
    }
    if (!early.isEmpty())
        throw ClockError(earlyArrivals(early, release));
    if (!earlyTimes.isEmpty())
        throw ClockError(QStringLiteral("La hora de llegada %1 es anterior a la hora de suelta del concurso (%2 del "
                                        "%3).\nNo se ha grabado nada: revise la hora de suelta del concurso o la hoja "
                                        "del reloj.")
                             .arg(namedRings(earlyTimes), race.flight.hsuelta, vb::Format(release, u"dd/mm/yyyy")));

    // What the race and the register hold of the sheet's rings, each in one query.
    struct Held {
        std::vector<db::Value> rowids;  // the race's rows of the ring
        QString clocked;                // the clock time one of them has, "" when none is clocked
    };
    std::vector<Held> held(rows.size());
    {
        db::Rows found = database.query(
            // The sheet's rows lead: each ring is then one look-up in the race's index.
            QStringLiteral("select j.key, c.rowid, c.comprobacion from json_each(?) as j"
                           " cross join coldeta as c on c.codigo = ? and c.anilla = j.value"),
            {jsonTexts(rows, [](const ClockRow& r) { return r.anilla; }), codigo});
        while (found.next()) {
            Held& h = held[size_t(found.value(0).toNumber())];
            h.rowids.push_back(found.value(1));
            if (!common::notClocked(found.value(2)))
                h.clocked = found.value(2).toText();
        }
    }
    // The pigeon of each ring, the first the register holds (as the desk finds it); Null for none.
    std::vector<db::Value> registered(rows.size());
    {
        db::Rows found = database.query(
            QStringLiteral("select j.key, %1 from json_each(?) as j").arg(common::registerRowSql(QStringLiteral("j.value"))),
            {jsonTexts(rows, [](const ClockRow& r) { return r.anilla.trimmed(); })});
        while (found.next())
            registered[size_t(found.value(0).toNumber())] = found.value(1);
    }

    // A ring written twice in the sheet is taken from its first row.
    ClockSaved saved;
    std::vector<std::vector<db::Value>> results;
    db::Params clockedRows;
    QStringList savedLines;  // the rings of the register whose lines the sheet saves
    std::vector<std::vector<db::Value>> pigeons;
    FirstSeen firstResult;
    FirstSeen firstPigeon;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ClockRow& row = rows[i];
        const QString tdiat = QString::number(days[i]);
        const QString sexo = common::sexLetter(row.sexo);
        if (firstResult(row.anilla)) {
            const Held& h = held[i];
            bool saves = false;  // a line of the ring is added, or takes the sheet's clock time
            if (h.rowids.empty()) {
                if (race.basketing) {
                    results.push_back({codigo, licencia, row.anilla, row.inicial, sexo});
                } else {
                    const Flight flight = flightOf(race.flight, row.hora, tdiat);
                    results.push_back({codigo, licencia, row.anilla, row.inicial, sexo, row.hora, tdiat,
                                       flight.wveloc, flight.wreal, row.numero, " ", " ", " ",
                                       storedDistance(flight)});
                }
                saves = true;
            } else if (!race.basketing && h.clocked.isEmpty()) {
                // Basketed earlier, or stored not clocked: the clock's time, day, flight, velocity
                // and distance complete the row.
                const Flight flight = flightOf(race.flight, row.hora, tdiat);
                for (const db::Value& rowid : h.rowids)
                    clockedRows.insert(clockedRows.end(),
                                       {rowid, row.hora, tdiat, flight.wveloc, flight.wreal, storedDistance(flight)});
                ++saved.clocked;
                saves = true;
            } else if (!race.basketing && h.clocked != row.hora) {
                saved.kept << row.anilla;
            }
            // The pigeon takes the state of its lines of the race once saved, as the desk gives it.
            if (saves && !registered[i].isNull())
                savedLines << row.anilla;
        }

        if (!registered[i].isNull() || !firstPigeon(row.anilla.trimmed()))
            continue;
        const std::optional<int> year = vb::fullYear(QStringView(row.anilla).left(2));
        if (!year)
            throw ClockError(QStringLiteral("El año de la anilla \"%1\" de la fila %2 no se puede leer.")
                                .arg(row.anilla)
                                .arg(row.numero));
        pigeons.push_back({row.anilla, QString::number(*year), row.sexo, row.color,
                           row.inicial.isEmpty() ? QStringLiteral("Esp") : row.inicial, QDate(*year, 1, 1),
                           savedState(race, row.hora), "Viajera"});
        saved.pigeons << row.anilla;
    }

    db::Transaction transaction(database);
    QStringList resultColumns = {"codigo", "socio", "anilla", "pais", "sexo"};
    if (!race.basketing)
        resultColumns << QStringList{"comprobacion", "dia",    "velocidad", "tireal",
                                     "desig1",       "desig2", "desig3",    "nota", "distancia"};
    if (!results.empty())
        db::insertRows(database, QStringLiteral("coldeta"), resultColumns, results);
    if (!clockedRows.empty())
        db::updateRows(database, QStringLiteral("coldeta"),
                       QStringLiteral("comprobacion = v.column2, dia = v.column3, velocidad = v.column4, "
                                      "tireal = v.column5, distancia = v.column6"),
                       6, clockedRows);
    storeSavedStates(database, race, savedLines);
    if (!pigeons.empty())
        db::insertRows(database, QStringLiteral("Palomas"),
                       {"panilla", "paño", "psexo", "pcolor", "pais", "pfechanac", "pestado", "ptipo"}, pigeons);
    saved.results = int(results.size());
    transaction.commit();
    return saved;
}

}  // namespace results
