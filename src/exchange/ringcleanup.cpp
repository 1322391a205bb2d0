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

// Rows written with one statement per batch, "insert into <into> values (?, ...), (?, ...)",
// as many rows as fit the statement's limit of parameters: a statement per row would cost more
// to prepare than to write.
class RowsInsert {
public:
    RowsInsert(db::Database& database, const QString& into, int columns)
        : m_database(database), m_into(into), m_columns(columns), m_perBatch(std::max(1, 8000 / columns))
    {
        m_row = QStringLiteral("(?");
        for (int i = 1; i < columns; ++i)
            m_row += QStringLiteral(", ?");
        m_row += u')';
        m_values.reserve(size_t(m_perBatch) * size_t(columns));
    }

    void add(std::initializer_list<db::Value> row)
    {
        m_values.insert(m_values.end(), row.begin(), row.end());
        if (int(m_values.size()) >= m_perBatch * m_columns)
            flush();
    }
    // Writes the rows gathered so far.
    void flush()
    {
        const int rows = int(m_values.size()) / m_columns;
        if (rows == 0)
            return;
        QStringList placeholders;
        for (int i = 0; i < rows; ++i)
            placeholders << m_row;
        m_database.exec(QStringLiteral("insert into %1 values %2").arg(m_into, placeholders.join(u", ")), m_values);
        m_values.clear();
    }

private:
    db::Database& m_database;
    QString m_into;
    QString m_row;
    int m_columns;
    int m_perBatch;
    db::Params m_values;
};

// Rewrites the given ring fields of every row of a table by the zero rule: the rings that
// change go into the temporary map ringmap (stored text -> cleaned text) and one statement
// rewrites every field found there, exactly as stored.
void cleanTable(db::Database& database, const QString& table, const QStringList& fields,
                const QSet<QString>& kept, QSet<QString>& mapped, int pass, const ZeroProgress& progress)
{
    const auto rows = database.rows(QStringLiteral("select %1 from %2").arg(fields.join(u", "), table));
    const int total = int(rows.size());
    if (progress)
        progress(pass, 0, total);
    RowsInsert changes(database, QStringLiteral("temp.ringmap"), 2);
    int done = 0;
    for (const auto& row : rows) {
        if (progress)
            progress(pass, ++done, total);
        for (const db::Value& field : row) {
            if (field.isNull())
                continue;
            const QString text = field.toText();
            if (mapped.contains(text))
                continue;
            mapped.insert(text);
            const db::Value cleaned = cleanField(field, kept);
            if (!(cleaned == field))
                changes.add({text, cleaned});
        }
    }
    changes.flush();

    QStringList sets;
    QStringList found;
    for (const QString& field : fields) {
        sets << QStringLiteral("%1 = coalesce((select cleaned from temp.ringmap where stored = %2.%1 collate binary), %1)")
                    .arg(field, table);
        found << QStringLiteral("%1 collate binary in (select stored from temp.ringmap)").arg(field);
    }
    database.exec(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(u", "), found.join(u" or ")));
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

    database.exec(QStringLiteral("create temp table if not exists ringmap (stored text primary key, cleaned text)"));
    database.exec(QStringLiteral("delete from temp.ringmap"));
    QSet<QString> mapped;
    cleanTable(database, QStringLiteral("Palomas"),
               {QStringLiteral("panilla"), QStringLiteral("ppadre"), QStringLiteral("pmadre")}, kept, mapped, 0,
               progress);
    cleanTable(database, QStringLiteral("coldeta"), {QStringLiteral("anilla")}, kept, mapped, 1, progress);
    cleanTable(database, QStringLiteral("Parejas"),
               {QStringLiteral("anillap"), QStringLiteral("anillam")}, kept, mapped, 2, progress);
    database.exec(QStringLiteral("drop table temp.ringmap"));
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

    struct Result {
        db::Value rowid;
        db::Value codigo;
        QString anilla;
        bool noRing;
        QString pais, sexo, comprobacion;
    };
    std::vector<Result> results;
    for (db::Rows rows = database.query(QStringLiteral(
             "select rowid, codigo, anilla, pais, sexo, comprobacion from coldeta order by anilla"));
         rows.next();) {
        const db::Value anilla = rows.value(2);
        results.push_back({rows.value(0), rows.value(1), anilla.toText(), anilla.isNull(), rows.text(3),
                           rows.text(4), rows.text(5)});
    }
    // The rows each race holds of each ring, in their current state, compared as the columns
    // compare (without regard to case).
    const auto inRace = [](const db::Value& codigo, const QString& ring) {
        return codigo.toText().toCaseFolded() + u'\x1f' + ring.toCaseFolded();
    };
    QHash<QString, int> held;
    for (const Result& r : results)
        if (!r.noRing && !r.codigo.isNull())
            ++held[inRace(r.codigo, r.anilla)];

    database.exec(QStringLiteral("create temp table if not exists starfix (id integer primary key, anilla text)"));
    database.exec(QStringLiteral("delete from temp.starfix"));
    RowsInsert fixes(database, QStringLiteral("temp.starfix"), 2);
    RowsInsert pigeons(database,
                        QStringLiteral("Palomas (pais, psnombre, panilla, ppadre, pmadre, pobserv, psexo, pcolor, "
                                       "pestirpe, estirpep, estirpem, \"paño\", pbaja, pfechanac, pestado, ptipo)"),
                        16);
    QStringList kept;
    const QString empty;
    for (const Result& r : results) {
        QString ring = r.anilla.trimmed();
        if (ring.startsWith(u'*')) {
            const QString cleaned = ring.mid(1).trimmed();
            // A race without a code matches no other row.
            if (!r.codigo.isNull()) {
                if (held.value(inRace(r.codigo, cleaned)) > 0) {
                    kept << ring;
                    continue;
                }
                --held[inRace(r.codigo, r.anilla)];
                ++held[inRace(r.codigo, cleaned)];
            }
            ring = cleaned;
            fixes.add({r.rowid, ring});
        }
        // An empty ring names no pigeon.
        if (ring.isEmpty() || registered.contains(ring))
            continue;

        // A ring without a two-digit year gets no year and no birth date.
        const std::optional<int> year = vb::fullYear(QStringView(ring).left(2));
        pigeons.add({
            r.pais, empty, ring, empty, empty, empty, sexName(r.sexo), QStringLiteral(" "),
            empty, empty, empty,
            year ? db::Value(QString::number(*year)) : db::Value(),
            empty,
            year ? db::Value(QDate(*year, 1, 1)) : db::Value(),
            r.comprobacion == u"00:00:00" ? QStringLiteral("Extraviada") : QStringLiteral("Disponible"),
            QStringLiteral("Viajera")});
        registered.insert(ring);
    }

    fixes.flush();
    pigeons.flush();
    database.exec(QStringLiteral(
        "update coldeta set anilla = (select anilla from temp.starfix where id = coldeta.rowid), nota = ? "
        "where rowid in (select id from temp.starfix)"), {empty});
    database.exec(QStringLiteral("drop table temp.starfix"));
    transaction.commit();
    return kept;
}

}  // namespace exchange
