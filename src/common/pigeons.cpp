#include "common/pigeons.h"

#include "common/sexes.h"
#include "platform/db/database.h"

#include <vector>

namespace common {

namespace {

// The characters QString::trimmed takes off, as SQLite's char() writes them.
QString blanksSql()
{
    QStringList codes;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (QChar::isSpace(c))
            codes << QString::number(c);
    return QStringLiteral("char(%1)").arg(codes.join(u','));
}

// Each table that holds rings, with its ring columns.
struct RingColumns {
    const char* table;
    QStringList columns;
};

const RingColumns kRingColumns[] = {
    {"Palomas", {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}},
    {"coldeta", {QStringLiteral("anilla")}},
    {"Parejas", {QStringLiteral("anillap"), QStringLiteral("anillam")}},
};

// "a row of the table holds a ring with blanks around it", for a where clause.
QString untrimmedSql(const QStringList& columns)
{
    QStringList any;
    for (const QString& column : columns)
        any << QStringLiteral("%1 <> %2 collate binary").arg(column, trimmedSql(column));
    return any.join(QStringLiteral(" or "));
}

}  // namespace

QString storedRing(const QString& ring)
{
    return ring.trimmed();
}

QString trimmedSql(const QString& text)
{
    static const QString blanks = blanksSql();
    return QStringLiteral("trim(%1, %2)").arg(text, blanks);
}

QString registerRowSql(const QString& ring)
{
    // Rings are stored trimmed: one search of the ring index, whose entries of one ring stand
    // in the order they were stored.
    return QStringLiteral("(select q.rowid from palomas q where q.panilla = nullif(%1, '') order by q.rowid limit 1)")
        .arg(trimmedSql(ring));
}

std::optional<QString> registerRingFault(db::Database& database, const QString& ring, const QString& sex,
                                         UnknownRing unknown)
{
    const QString trimmed = storedRing(ring);
    if (trimmed.isEmpty())
        return std::nullopt;
    db::Rows pigeon = database.query(
        QStringLiteral("select psexo from palomas where rowid = ") + registerRowSql(QStringLiteral("?1")), {trimmed});
    if (!pigeon.next()) {
        if (unknown == UnknownRing::Accepted)
            return std::nullopt;
        return QStringLiteral("La Anilla %1 no está en el Registro").arg(trimmed);
    }
    const QString stored = pigeon.text(0).trimmed();
    if (sex.isEmpty() || (!sexLetter(stored).isEmpty() && sexLetter(stored) == sexLetter(sex)))
        return std::nullopt;
    const QString asked = sexLetter(sex) == u"H" ? QStringLiteral("una Hembra") : QStringLiteral("un Macho");
    const QString registered = stored.isEmpty() ? QStringLiteral("Sin Sexo") : stored;
    return QStringLiteral("La Anilla %1 está en el Registro como %2, y aquí va %3").arg(trimmed, registered, asked);
}

QStringList trimStoredRings(db::Database& database)
{
    // The ring columns the file has (a loft of the earlier layout, kept when its update was
    // declined, may lack some).
    std::vector<RingColumns> held;
    for (const RingColumns& t : kRingColumns) {
        const QString table = QString::fromLatin1(t.table);
        if (!database.hasTable(table))
            continue;
        const QStringList columns = database.columns(table);
        RingColumns found{t.table, {}};
        for (const QString& column : t.columns)
            if (columns.contains(column, Qt::CaseInsensitive))
                found.columns << column;
        if (!found.columns.isEmpty())
            held.push_back(found);
    }
    QStringList anyTable;
    for (const RingColumns& t : held)
        anyTable << QStringLiteral("exists (select 1 from %1 where %2)")
                        .arg(QString::fromLatin1(t.table), untrimmedSql(t.columns));
    if (anyTable.isEmpty()
        || database.scalar(QStringLiteral("select ") + anyTable.join(QStringLiteral(" or "))).toNumber() == 0)
        return {};

    db::Transaction transaction(database);
    // The rings the trim brings together, read before it: two pigeons keep two rows.
    QStringList shared;
    const RingColumns& first = held.front();  // Palomas, when the file has it
    if (QString::fromLatin1(first.table) == u"Palomas" && first.columns.contains(QStringLiteral("panilla"))) {
        const QString ring = trimmedSql(QStringLiteral("panilla"));
        for (const auto& row : database.rows(
                 QStringLiteral("select min(%1) from Palomas where %1 <> '' group by %1 collate nocase "
                                "having count(*) > 1 and max(panilla <> %1 collate binary) order by 1 collate nocase")
                     .arg(ring)))
            shared << row[0].toText();
    }
    for (const RingColumns& t : held) {
        QStringList sets;
        for (const QString& column : t.columns)
            sets << QStringLiteral("%1 = %2").arg(column, trimmedSql(column));
        database.exec(QStringLiteral("update %1 set %2 where %3")
                          .arg(QString::fromLatin1(t.table), sets.join(QStringLiteral(", ")), untrimmedSql(t.columns)));
    }
    transaction.commit();
    return shared;
}

QStringList keepRingsTrimmed(db::Database& database)
{
    if (!database.writtenUnderOtherRules())
        return {};
    const QStringList shared = trimStoredRings(database);
    database.rulesKept();
    return shared;
}

QString sharedRingsMessage(const QStringList& rings)
{
    if (rings.isEmpty())
        return {};
    return QStringLiteral("Las Anillas se guardan ahora sin blancos delante ni detrás, y así %1 más de una "
                          "Paloma del Registro: %2.\nNo se ha juntado ni borrado ninguna Paloma; cambie la Anilla o "
                          "borre la Paloma que no la deba llevar.")
        .arg(rings.size() == 1 ? QStringLiteral("esta Anilla la lleva") : QStringLiteral("estas Anillas las lleva"),
             rings.join(QStringLiteral(", ")));
}

QString ringsNotTrimmedMessage()
{
    return QStringLiteral("No se han podido guardar las Anillas sin los blancos de delante y de detrás; quedan como "
                          "estaban y algunas ventanas no encontrarán esas Palomas hasta que se guarden.");
}

std::optional<RegisterPigeon> registerPigeon(db::Database& database, long long row)
{
    db::Rows found = database.query(
        QStringLiteral("select p.panilla, p.rowid = %1, exists (select 1 from palomas s where s.panilla = "
                       "nullif(%2, '') and s.rowid <> p.rowid) from palomas p where p.rowid = ?")
            .arg(registerRowSql(QStringLiteral("p.panilla")), trimmedSql(QStringLiteral("p.panilla"))),
        {row});
    if (!found.next())
        return std::nullopt;
    return RegisterPigeon{row, found.text(0), found.value(1).toNumber() != 0, found.value(2).toNumber() != 0};
}

}  // namespace common
