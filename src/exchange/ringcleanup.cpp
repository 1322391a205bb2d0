#include "exchange/ringcleanup.h"

#include "platform/db/database.h"
#include "platform/vb/vb.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace exchange {

namespace {

// Digits from the start, spaces skipped, up to the first other character; no leading zeros.
QString numberValue(QStringView part)
{
    QString digits;
    for (const QChar c : part) {
        if (c == u' ')
            continue;
        if (!c.isDigit() || c.unicode() > 127)
            break;
        if (!(digits.isEmpty() && c == u'0'))
            digits += c;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The zero rule on a field; Null stays Null, a ring in `kept` stays exactly as stored.
db::Value cleanField(const db::Value& field, const QSet<QString>& kept)
{
    if (field.isNull())
        return field;
    const QString text = field.toText();
    if (kept.contains(text.trimmed()))
        return field;
    return quitaCeros(text);
}

// Rewrites the given ring fields of every row of a table by the zero rule; only rows whose
// text changes are written.
void cleanTable(db::Database& database, const QString& table, const QStringList& fields,
                const QSet<QString>& kept, int pass, const ZeroProgress& progress)
{
    const QString select =
        QStringLiteral("select rowid, %1 from %2").arg(fields.join(u", "), table);
    QStringList sets;
    for (const QString& field : fields)
        sets << field + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("update %1 set %2 where rowid = ?").arg(table, sets.join(u", "));

    const auto rows = database.rows(select);
    const int total = int(rows.size());
    if (progress)
        progress(pass, 0, total);
    int done = 0;
    for (const auto& row : rows) {
        if (progress)
            progress(pass, ++done, total);
        db::Params params;
        bool changed = false;
        for (int i = 1; i < int(row.size()); ++i) {
            params.push_back(cleanField(row[i], kept));
            changed = changed || !(params.back() == row[i]);
        }
        if (!changed)
            continue;
        params.push_back(row[0]);
        database.exec(update, params);
    }
}

QString sexName(const QString& sexo)
{
    const QString s = sexo.trimmed().left(1).toUpper();
    if (s == u"M")
        return QStringLiteral("Macho");
    if (s == u"H")
        return QStringLiteral("Hembra");
    return QStringLiteral("Sin Sexo");
}

}  // namespace

QString quitaCeros(const QString& ring)
{
    const QString t = ring.trimmed();
    const QStringView number = QStringView(t).mid(3).left(7);
    if (!number.startsWith(u'0'))
        return t;
    return t.left(2) + u'-' + numberValue(number);
}

QStringList quitaCerosAnillas(db::Database& database, const ZeroProgress& progress)
{
    db::Transaction transaction(database);

    // The pigeons whose cleaned rings meet: those that would change keep their ring.
    QHash<QString, QStringList> byCleaned;
    for (const auto& row : database.rows(QStringLiteral("select panilla from Palomas"))) {
        if (row[0].isNull())
            continue;
        const QString ring = row[0].toText();
        byCleaned[quitaCeros(ring)] << ring;
    }
    QSet<QString> kept;
    for (auto it = byCleaned.cbegin(); it != byCleaned.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (const QString& ring : it.value()) {
            if (ring != it.key())
                kept.insert(ring.trimmed());
        }
    }

    cleanTable(database, QStringLiteral("Palomas"),
               {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}, kept, 0, progress);
    cleanTable(database, QStringLiteral("coldeta"), {QStringLiteral("anilla")}, kept, 1, progress);
    cleanTable(database, QStringLiteral("Parejas"),
               {QStringLiteral("anillap"), QStringLiteral("anillam")}, kept, 2, progress);
    transaction.commit();

    QStringList list(kept.cbegin(), kept.cend());
    list.sort();
    return list;
}

QStringList quitaster(db::Database& database)
{
    db::Transaction transaction(database);

    QSet<QString> registered;
    for (const auto& row : database.rows(QStringLiteral("select panilla from Palomas")))
        registered.insert(row[0].toText());

    QStringList kept;
    const auto results = database.rows(QStringLiteral(
        "select rowid, codigo, anilla, pais, sexo, comprobacion from coldeta order by anilla"));
    for (const auto& row : results) {
        QString ring = row[2].toText().trimmed();
        if (ring.startsWith(u'*')) {
            const QString cleaned = ring.mid(1).trimmed();
            const bool taken = !database.scalar(
                QStringLiteral("select 1 from coldeta where codigo = ? and anilla = ? and rowid <> ?"),
                {row[1], cleaned, row[0]}).isNull();
            if (taken) {
                kept << ring;
                continue;
            }
            ring = cleaned;
            database.exec(QStringLiteral("update coldeta set anilla = ?, nota = ? where rowid = ?"),
                          {ring, QString(), row[0]});
        }
        // An empty ring names no pigeon.
        if (ring.isEmpty() || registered.contains(ring))
            continue;

        // A ring without a two-digit year gets no year and no birth date.
        const std::optional<int> year = vb::fullYear(QStringView(ring).left(2));
        const QString empty;
        database.exec(
            QStringLiteral("insert into Palomas (pais, psnombre, panilla, ppadre, pmadre, pobserv, "
                           "psexo, pcolor, pestirpe, estirpep, estirpem, \"paño\", pbaja, pfechanac, "
                           "pestado, ptipo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row[3].toText(), empty, ring, empty, empty, empty, sexName(row[4].toText()),
             QStringLiteral(" "), empty, empty, empty,
             year ? db::Value(QString::number(*year)) : db::Value(),
             empty,
             year ? db::Value(QDate(*year, 1, 1)) : db::Value(),
             row[5].toText() == u"00:00:00" ? QStringLiteral("Extraviada") : QStringLiteral("Disponible"),
             QStringLiteral("Viajera")});
        registered.insert(ring);
    }
    transaction.commit();
    return kept;
}

}  // namespace exchange
