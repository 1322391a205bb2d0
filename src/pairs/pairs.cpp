/*
 * Reads and writes the breeding pairs of the Parejas table and the pigeons of the Palomas table
 * they refer to. Each row is turned into a Pigeon or Pair value by field name. A changed,
 * renumbered or deleted pair is found again through the ShownRow the list showed, and each write
 * reports Gone when nothing matches. Pair numbers are compared trimmed and without regard to case,
 * both when a new number is proposed and when a typed one is checked. A pair's children are the
 * pigeons whose father and mother rings equal the pair's, and their counts are gathered in the
 * same pass.
 */
#include "pairs/pairs.h"

#include "common/kinds.h"
#include "common/pigeons.h"
#include "common/sexes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include <QSet>

namespace pairs {

namespace {

// Every field is read as text, whatever type the column holds.
QString text(const db::Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name)).toText();
}

Pigeon pigeonOf(const db::Recordset& rs)
{
    // Brace initialisation assigns by position, so these fields must stay in the order of Pigeon's
    // members.
    return Pigeon{text(rs, "panilla"), text(rs, "pais"),    text(rs, "psnombre"), text(rs, "psexo"),
                  text(rs, "pcolor"),  text(rs, "pestirpe"), text(rs, "ptipo"),    text(rs, "pestado"),
                  text(rs, "ppadre"),  text(rs, "pmadre")};
}

Pair pairOf(const db::Recordset& rs)
{
    // The row id is kept with the pair, so pairAt can find the pair again; the fields are assigned
    // by position, as in pigeonOf.
    return Pair{rs.rowId(), text(rs, "numero"), text(rs, "inicialp"), text(rs, "anillap"),
                text(rs, "inicialm"), text(rs, "anillam")};
}

// Whether a pair other than the one at exceptRowId has the number.
bool numberTaken(db::Database& database, const QString& numero, long long exceptRowId)
{
    // Both sides are trimmed and compared without case, so a stored " 12" clashes with a typed
    // "12"; the row at exceptRowId is left out of the count.
    return database.scalar(QStringLiteral("select count(*) from Parejas where rowid <> ? and "
                                          "trim(numero) = ? collate nocase"),
                           {exceptRowId, numero.trimmed()})
               .toNumber() > 0;
}

// The stored fields of a pair (nota is left alone), written into the row being edited or added.
void writePair(db::Recordset& rs, const Pair& pair)
{
    rs.set(QStringLiteral("numero"), pair.numero);
    rs.set(QStringLiteral("inicialp"), pair.inicialp);
    // Rings go through common::storedRing before they are stored; the initials and the number are
    // written as given.
    rs.set(QStringLiteral("anillap"), common::storedRing(pair.anillap));
    rs.set(QStringLiteral("inicialm"), pair.inicialm);
    rs.set(QStringLiteral("anillam"), common::storedRing(pair.anillam));
    // update finishes both an edit and an addNew, so changePair and addPair share this step.
    rs.update();
}

db::Recordset pairRow(db::Database& database, const common::ShownRow& listed)
{
    // The condition and its parameters both come from listed; when no row matches, the recordset
    // is at eof, which callers report as Gone.
    return database.openRecordset(QStringLiteral("select * from Parejas where ") + listed.whereSql(), listed.params());
}

}  // namespace

std::optional<Pigeon> findPigeon(db::Database& database, const QString& ring)
{
    // The ring is bound as ?1 inside the rowid expression that common::registerRowSql builds; an
    // unknown ring gives nullopt.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from Palomas where rowid = ") + common::registerRowSql(QStringLiteral("?1")), {ring});
    if (rs.eof())
        return std::nullopt;
    return pigeonOf(rs);
}

QList<Pigeon> readPigeons(db::Recordset& rs)
{
    QList<Pigeon> out;
    out.reserve(rs.recordCount());
    // Reads from the recordset's current position to its end and leaves it at eof.
    for (; !rs.eof(); rs.moveNext())
        out << pigeonOf(rs);
    return out;
}

QList<Pair> listPairs(db::Database& database, PairOrder order)
{
    // Numeric order sorts by val(numero), so "2" comes before "10"; the other order compares the
    // texts, which puts "10" before "2". rowid breaks ties in both.
    db::Recordset rs = database.openRecordset(order == PairOrder::Numeric
                                                  ? QStringLiteral("select * from Parejas order by val(numero), rowid")
                                                  : QStringLiteral("select * from Parejas order by numero, rowid"));
    QList<Pair> out;
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out << pairOf(rs);
    return out;
}

std::optional<Pair> pairAt(db::Database& database, long long rowId)
{
    db::Recordset rs = database.openRecordset(QStringLiteral("select * from Parejas where rowid = ?"), {rowId});
    if (rs.eof())
        return std::nullopt;
    return pairOf(rs);
}

int pairCount(db::Database& database)
{
    return int(database.scalar(QStringLiteral("select count(*) from Parejas")).toNumber());
}

int proposedNumber(db::Database& database)
{
    // The count plus one, or the next number above it that no pair holds (numberTaken's
    // reading of a stored number).
    QSet<QString> taken;
    // Null numbers are skipped, and each stored number is case-folded to match the nocase
    // comparison.
    for (const auto& row : database.rows(QStringLiteral("select trim(numero) from Parejas where numero is not null")))
        taken.insert(row[0].toText().toCaseFolded());
    // Example: pairs numbered 1, 2 and 4 give a count of 3, so 4 is tried first; it is taken, so 5
    // is proposed.
    int number = pairCount(database) + 1;
    while (taken.contains(QString::number(number)))
        ++number;
    return number;
}

QString pairNumber(const QString& boxText)
{
    const std::optional<int> number = common::pairNumber(boxText);
    // Text the parser rejects gives an empty string; accepted text comes back in plain decimal
    // form.
    return number ? QString::number(*number) : QString();
}

QString pairNumberFault(db::Database& database, const QString& boxText, long long exceptRowId)
{
    const std::optional<int> number = common::pairNumber(boxText);
    if (!number)
        return QStringLiteral("El Nº de Pareja tiene que ser ") + common::pairNumberRange();
    const QString numero = QString::number(*number);
    // The check uses the normalised number, so the message names the number as it would be stored.
    if (numberTaken(database, numero, exceptRowId))
        return QStringLiteral("El Nº de Pareja ") + numero + QStringLiteral(" ya lo tiene otra Pareja");
    return {};
}

long long addPair(db::Database& database, const Pair& pair)
{
    // "where 0" opens an empty recordset whose only use is to add a row.
    db::Recordset rs = database.openRecordset(QStringLiteral("select * from Parejas where 0"));
    rs.addNew();
    writePair(rs, pair);
    // The id of the row just written by update.
    return rs.rowId();
}

PairWrite changePair(db::Database& database, const common::ShownRow& listed, const Pair& pair)
{
    db::Recordset rs = pairRow(database, listed);
    if (rs.eof())
        return PairWrite::Gone;
    rs.edit();
    writePair(rs, pair);
    return PairWrite::Done;
}

PairWrite changePairNumber(db::Database& database, const common::ShownRow& listed, const QString& numero)
{
    // The lookup, the duplicate check and the write are committed together; each early return
    // leaves without calling commit.
    db::Transaction unit(database);
    db::Recordset rs = pairRow(database, listed);
    if (rs.eof())
        return PairWrite::Gone;
    // The pair's own row is excluded, so keeping its present number is not a clash.
    if (numberTaken(database, numero, listed.row))
        return PairWrite::NumberTaken;
    rs.edit();
    rs.set(QStringLiteral("numero"), numero);
    rs.update();
    unit.commit();
    return PairWrite::Done;
}

PairWrite deletePair(db::Database& database, const common::ShownRow& listed)
{
    db::Recordset rs = pairRow(database, listed);
    if (rs.eof())
        return PairWrite::Gone;
    rs.remove();
    return PairWrite::Done;
}

PairChildren pairChildren(db::Database& database, const QString& male, const QString& female)
{
    // Two empty rings are no parents: the pigeons with neither parent are nobody's children.
    if (common::storedRing(male).isEmpty() && common::storedRing(female).isEmpty())
        return {};
    // Father and mother are matched as passed, not through storedRing; the children come ordered
    // by the first two characters of their ring.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("select * from Palomas where ppadre = ? and pmadre = ? order by substr(panilla, 1, 2)"),
        {male, female});
    PairChildren out;
    out.rows.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const Pigeon p = pigeonOf(rs);
        // Each row shows the country and the trimmed ring, the sex letter, the colour, and S or N
        // for racing type and for availability.
        out.rows << PairChild{p.country + u' ' + p.ring.trimmed(), common::sexLetter(p.sex),
                              p.colour, p.type == u"Viajera" ? QStringLiteral("S") : QStringLiteral("N"),
                              p.state == u"Disponible" ? QStringLiteral("S") : QStringLiteral("N")};
        ChildCounts& c = out.counts;
        // Every child found counts as bred, and sexes.add tallies its sex; only the Disponible
        // state adds to available and only the Viajera type adds to racing.
        ++c.bred;
        c.sexes.add(p.sex);
        if (p.state == u"Disponible")
            ++c.available;
        if (p.type == u"Viajera")
            ++c.racing;
    }
    return out;
}

}  // namespace pairs
