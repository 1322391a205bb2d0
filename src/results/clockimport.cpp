#include "results/clockimport.h"

#include "platform/db/database.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace results {

namespace {

// The refusal of arrivals dated before the release, naming their rings; a long list names
// the first few and counts the rest, so that the message fits the screen.
QString earlyArrivals(const QStringList& rings, const QDate& release)
{
    constexpr qsizetype kNamed = 10;
    QString named = rings.mid(0, kNamed).join(QStringLiteral(", "));
    if (rings.size() > kNamed)
        named += QStringLiteral(" y %1 más").arg(rings.size() - kNamed);
    return QStringLiteral("La fecha de llegada %1 %2 es anterior a la fecha de suelta del concurso (%3).\n"
                          "No se ha grabado nada: revise la fecha de suelta del concurso o la hoja del reloj.")
        .arg(rings.size() == 1 ? QStringLiteral("de la anilla") : QStringLiteral("de las anillas"), named,
             vb::Format(release, u"dd/mm/yyyy"));
}

}  // namespace

std::vector<ClockRow> leehoja(const sheet::Sheet& sheet)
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
        c.anilla = trimmed.mid(3, 2) + u'-' + code.mid(12, 12).trimmed();
        c.club = trimmed.mid(5, 6);
        c.color = sheet.text(row, 3).trimmed();
        c.sexo = sheet.text(row, 4).trimmed() == QStringLiteral("M") ? QStringLiteral("MACHO") : QStringLiteral("HEMBRA");
        c.dia = date.mid(0, 2) + u'/' + date.mid(3, 2) + u'/' + date.mid(6, 4);
        c.hora = sheet.text(row, 6).left(8).trimmed();
        rows.push_back(c);
    }
    return rows;
}

ClockSaved grabahoja(db::Database& database, const DeskRace& race, const std::vector<ClockRow>& rows,
                     const QString& licencia)
{
    const QString codigo = race.code();
    const QDate release = race.race.fsuelta.toDate();
    if (codigo.trimmed().isEmpty() || !release.isValid())
        throw ClockError(QStringLiteral("No hay ningún concurso elegido en Datos Concursos."));

    // Each row's day of arrival, 1 for the release day. A clocked arrival before the release
    // would store a negative day and flight: such rows are named and nothing is saved.
    std::vector<qint64> days;
    days.reserve(rows.size());
    QStringList early;
    for (const ClockRow& row : rows) {
        const std::optional<QDate> arrival = vb::parseDate(row.dia);
        if (!arrival)
            throw ClockError(QStringLiteral("La fecha de llegada \"%1\" de la fila %2 no es una fecha válida.")
                                .arg(row.dia)
                                .arg(row.numero));
        days.push_back(1 + release.daysTo(*arrival));
        if (days.back() < 1 && !race.basketing)
            early << row.anilla;
    }
    if (!early.isEmpty())
        throw ClockError(earlyArrivals(early, release));

    ClockSaved saved;
    db::Transaction transaction(database);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ClockRow& row = rows[i];
        const QString tdiat = QString::number(days[i]);
        const Flight flight = flightOf(race.flight, row.hora, tdiat);

        const bool held = database
                              .scalar(QStringLiteral("select count(*) from coldeta where codigo = ? and anilla = ?"),
                                      {codigo, row.anilla})
                              .toNumber() > 0;
        if (!held) {
            const QString sexo = row.sexo.left(1);
            if (race.basketing) {
                database.exec(QStringLiteral("insert into coldeta (codigo, socio, anilla, pais, sexo) values (?, ?, ?, ?, ?)"),
                              {codigo, licencia, row.anilla, row.inicial, sexo});
            } else {
                database.exec(QStringLiteral("insert into coldeta (codigo, socio, anilla, pais, sexo, comprobacion, dia,"
                                             " velocidad, tireal, desig1, desig2, desig3, nota)"
                                             " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', ' ')"),
                              {codigo, licencia, row.anilla, row.inicial, sexo, row.hora, tdiat, flight.wveloc,
                               flight.wreal, row.numero});
            }
            ++saved.results;
        }

        const QString ring = row.anilla.trimmed();
        if (database.scalar(QStringLiteral("select count(*) from Palomas where panilla = ?"), {ring}).toNumber() > 0)
            continue;
        const std::optional<QDate> born = vb::parseDate(QStringLiteral("01/01/") + row.anilla.left(2));
        if (!born)
            throw ClockError(QStringLiteral("El año de la anilla \"%1\" de la fila %2 no se puede leer.")
                                .arg(row.anilla)
                                .arg(row.numero));
        database.exec(QStringLiteral("insert into Palomas (panilla, \"paño\", psexo, pcolor, pais, pfechanac, pestado, ptipo)"
                                     " values (?, ?, ?, ?, ?, ?, ?, 'Viajera')"),
                      {row.anilla, QString::number(born->year()), row.sexo, row.color,
                       row.inicial.isEmpty() ? QStringLiteral("Esp") : row.inicial, QDate(born->year(), 1, 1),
                       row.hora == QStringLiteral("00:00:00") ? QStringLiteral("Extraviada") : QStringLiteral("Disponible")});
        ++saved.pigeons;
    }
    transaction.commit();
    return saved;
}

}  // namespace results
