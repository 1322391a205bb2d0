#include "updater/migration.h"

#include "platform/db/recordset.h"
#include "platform/sys/password.h"

#include <QHash>
#include <QStringList>
#include <utility>

namespace updater {

namespace {

// The earlier layout as the copies read it: table and fields, in reading order.
struct OldTable {
    const char* table;
    QStringList fields;
};

const std::vector<OldTable>& oldLayout()
{
    static const std::vector<OldTable> tables{
        {"color", {"color"}},
        {"parejas", {"inicialp", "inicialm", "anillap", "anillam", "nota", "numero"}},
        {"Palomas", {"ppadre", "pmadre", "pobserv", "panilla", "psnombre", "pais", "psexo", "pcolor", "pestado",
                     "pfechanac", "pestirpe", "ptipo", "estirpep", "estirpem", QStringLiteral("paño"), "pbaja"}},
        {"Concurso", {"codigo", "suelta", "provincia", "modalidad", "enceste", "ordenada", "abcisa", "huso",
                      "distancia", "palomar", "club", "feder", "amanecer", "atardecer", "dias", "hsuelta",
                      "fsuelta", "tcesta", "rmarcha", "tipo", "tiempo"}},
        {"coldeta", {"anilla", "codigo", "pais", "sexo", "comprobacion", "desviacion1", "velocidad", "tireal",
                     "desig1", "desig2", "desig3", "palenv", "dia", "nota", "socio", "distancia"}},
        {"Psuelta", {"coordx", "coordy", "provincia", "modalidad", "nota", "distancia", "suelta", "huso"}},
        {"config", {"licencia", "socio", "calle", "poblacion", "codpostal", "provincia", "telefono", "nclub",
                    "cclub", "dni", "correo", "coma", "salto", "registro", "licreg", "confclave", "confcocon",
                    "ordenada", "abcisa", "huso", "socio2", "licencia2", "dni2", "tipe", "bencin", "unicon",
                    "bricon", "licreloj", "papel", "copia"}},
    };
    return tables;
}

const QStringList& oldFields(const char* table)
{
    for (const OldTable& t : oldLayout())
        if (QLatin1String(t.table) == QLatin1String(table))
            return t.fields;
    throw db::Error(QStringLiteral("No table %1 in the earlier layout").arg(QLatin1String(table)));
}

// How an old value becomes the value written.
enum class Kind {
    Text,       // joined to an empty text: Null gives ""
    TextBlank,  // joined to one blank: Null gives " "
    Same,       // as it is; the new column converts it, and refuses what is not its kind
    Date,       // a date, or Null
};

db::Value convert(const db::Value& old, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return old.toText();
    case Kind::TextBlank:
        return old.toText() + u' ';
    case Kind::Same:
        return old;
    case Kind::Date: {
        const QDate date = old.toDate();
        return date.isValid() ? db::Value(date) : db::Value();
    }
    }
    return {};
}

// One field written: its new name and its value.
using Fields = std::vector<std::pair<QString, db::Value>>;

// The old rows of one table, read field by field through a dynaset, the field positions
// looked up once.
class OldRows {
public:
    OldRows(db::Database& old, const char* table)
        : m_rs(old.openRecordset(QStringLiteral("select * from %1 ").arg(QLatin1String(table))))
    {
        const QStringList& fields = oldFields(table);
        for (const QString& f : fields)
            m_index.insert(f, position(f));
        if (m_rs.recordCount() > 0)
            m_rs.moveFirst();
    }
    int count() const { return m_rs.recordCount(); }
    bool atEnd() const { return m_rs.eof(); }
    void next() { m_rs.moveNext(); }
    db::Value operator[](const QString& field) const { return m_rs.field(m_index.value(field)); }

private:
    int position(const QString& field) const
    {
        for (int i = 0; i < m_rs.fieldCount(); ++i)
            if (m_rs.fieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        throw db::Error(QStringLiteral("No field %1 in %2").arg(field, m_rs.table()));
    }

    db::Recordset m_rs;
    QHash<QString, int> m_index;
};

enum class OnRefusal { Skip, Fail };

// Adds one row to the new table. A value its field refuses leaves the field Null. A row the
// table refuses is counted as skipped, or fails the copy where the copy does not skip.
void addRow(db::Recordset& target, const Fields& fields, OnRefusal onRefusal, CopyCount& count)
{
    try {
        target.addNew();
        for (const auto& [name, value] : fields) {
            try {
                target.set(name, value);
            } catch (const db::Error&) {
                // the field keeps the new table's default
            }
        }
        target.update();
        ++count.carried;
    } catch (const db::Error&) {
        if (target.editing())
            target.cancelUpdate();
        if (onRefusal == OnRefusal::Fail)
            throw;
        ++count.skipped;
    }
}

void tick(const Progress& progress, int done, int total)
{
    if (progress)
        progress(done, total);
}

// The common walk: every old row made into the new row's fields (or nullopt to leave it out,
// counted as skipped) and added.
template <typename MakeRow>
CopyCount copyTable(db::Database& old, db::Database& target, const char* oldTable, const QString& newQuery,
                    OnRefusal onRefusal, const Progress& progress, MakeRow makeRow)
{
    CopyCount count{QString::fromLatin1(oldTable)};
    OldRows rows(old, oldTable);
    db::Recordset destination = target.openRecordset(newQuery);
    const int total = rows.count();
    int done = 0;
    for (; total > 0 && !rows.atEnd(); rows.next()) {
        std::optional<Fields> fields = makeRow(rows);
        if (fields)
            addRow(destination, *fields, onRefusal, count);
        else
            ++count.skipped;
        tick(progress, ++done, total);
    }
    return count;
}

Fields texts(const OldRows& row, const QStringList& names)
{
    Fields fields;
    for (const QString& name : names)
        fields.emplace_back(name, convert(row[name], Kind::Text));
    return fields;
}

}  // namespace

QString layoutMark(db::Database& database)
{
    const QStringList columns = database.columns(QStringLiteral("Palomas"));
    if (columns.isEmpty())
        throw db::Error(QStringLiteral("No table Palomas"));
    return columns.size() > 15 ? columns[15] : QString();
}

bool isCurrentLayout(db::Database& database)
{
    return layoutMark(database) == u"paisp";
}

int MigrationReport::skipped() const
{
    int total = 0;
    for (const CopyCount& c : copies)
        total += c.skipped;
    return total;
}

QString missingOldField(db::Database& old)
{
    for (const OldTable& t : oldLayout()) {
        const QStringList columns = old.columns(QLatin1String(t.table));
        if (columns.isEmpty())
            return QLatin1String(t.table);
        for (const QString& f : t.fields)
            if (!columns.contains(f, Qt::CaseInsensitive))
                return QLatin1String(t.table) + u'.' + f;
    }
    return QString();
}

CopyCount pasaColores(db::Database& old, db::Database& target, const Progress& progress)
{
    // The new list is replaced only by a list that has colours.
    if (old.scalar(QStringLiteral("select count(*) from color")).toNumber() > 0)
        target.exec(QStringLiteral("delete from color"));
    return copyTable(old, target, "color", QStringLiteral("select * from color order by color"), OnRefusal::Skip,
                     progress, [](const OldRows& row) -> std::optional<Fields> {
                         return Fields{{QStringLiteral("color"), convert(row[QStringLiteral("color")], Kind::Text)}};
                     });
}

CopyCount pasaParejas(db::Database& old, db::Database& target, const Progress& progress)
{
    return copyTable(old, target, "parejas", QStringLiteral("select * from parejas "), OnRefusal::Fail, progress,
                     [](const OldRows& row) -> std::optional<Fields> {
                         return texts(row, {"inicialp", "inicialm", "anillap", "anillam", "nota", "numero"});
                     });
}

CopyCount pasaPalomas(db::Database& old, db::Database& target, const Progress& progress)
{
    // Each ring's country from the first row of that ring in ring order; rings compare as the
    // store's NOCASE does (upper-cased). A Null ring is no ring at all.
    QHash<QString, QString> countries;
    {
        db::Recordset byRing = old.openRecordset(QStringLiteral("select * from Palomas order by panilla"));
        if (byRing.recordCount() > 0)
            for (byRing.moveFirst(); !byRing.eof(); byRing.moveNext()) {
                const db::Value ring = byRing.field(QStringLiteral("panilla"));
                if (!ring.isNull() && !countries.contains(ring.toText().toUpper()))
                    countries.insert(ring.toText().toUpper(), byRing.field(QStringLiteral("pais")).toText());
            }
    }
    auto country = [&](const QString& ring) { return countries.value(ring.toUpper(), QStringLiteral(" ")); };

    return copyTable(old, target, "Palomas", QStringLiteral("select * from Palomas "), OnRefusal::Skip, progress,
                     [&](const OldRows& row) -> std::optional<Fields> {
                         Fields f = texts(row, {"ppadre", "pmadre", "psexo", "pcolor"});
                         f.emplace_back(QStringLiteral("pobserv"), convert(row["pobserv"], Kind::TextBlank));
                         for (const char* name : {"panilla", "psnombre", "pestirpe", "pestado"})
                             f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text));
                         f.emplace_back(QStringLiteral("pfechanac"), convert(row["pfechanac"], Kind::Date));
                         for (const QString& name : {QStringLiteral("pais"), QStringLiteral("ptipo"),
                                                     QStringLiteral("estirpep"), QStringLiteral("estirpem"),
                                                     QStringLiteral("paño"), QStringLiteral("pbaja")})
                             f.emplace_back(name, convert(row[name], Kind::Text));
                         f.emplace_back(QStringLiteral("paisp"), country(f[0].second.toText()));
                         f.emplace_back(QStringLiteral("paism"), country(f[1].second.toText()));
                         return f;
                     });
}

CopyCount pasaConcursos(db::Database& old, db::Database& target, const Progress& progress)
{
    return copyTable(
        old, target, "Concurso", QStringLiteral("select * from Concurso "), OnRefusal::Skip, progress,
        [](const OldRows& row) -> std::optional<Fields> {
            // The main program lists and filters races by their release date.
            const db::Value date = convert(row["fsuelta"], Kind::Date);
            if (date.isNull())
                return std::nullopt;
            auto orDefault = [&](const char* name, int fallback) {
                const db::Value v = row[QLatin1String(name)];
                return v.isNull() ? db::Value(fallback) : v;
            };
            Fields f;
            auto text = [&](const char* name) { f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text)); };
            auto same = [&](const char* name) { f.emplace_back(QLatin1String(name), row[QLatin1String(name)]); };
            auto numberOr = [&](const char* name, int fallback) { f.emplace_back(QLatin1String(name), orDefault(name, fallback)); };
            text("codigo");
            text("suelta");
            same("provincia");
            text("modalidad");
            same("enceste");
            numberOr("ordenada", 0);
            numberOr("abcisa", 0);
            text("huso");
            numberOr("distancia", 0);
            numberOr("palomar", 0);
            numberOr("club", 0);
            numberOr("feder", 0);
            text("amanecer");
            text("atardecer");
            numberOr("dias", 2);
            text("hsuelta");
            f.emplace_back(QStringLiteral("fsuelta"), date);
            for (const char* name : {"tcesta", "rmarcha", "tipo", "tiempo"})
                text(name);
            return f;
        });
}

CopyCount pasaColdeta(db::Database& old, db::Database& target, const Progress& progress)
{
    return copyTable(old, target, "coldeta", QStringLiteral("select * from Coldeta "), OnRefusal::Skip, progress,
                     [](const OldRows& row) -> std::optional<Fields> {
                         Fields f = texts(row, {"anilla", "codigo", "pais", "sexo", "comprobacion"});
                         for (const char* name : {"desviacion1", "velocidad", "tireal"})
                             f.emplace_back(QLatin1String(name), row[QLatin1String(name)]);
                         for (const char* name : {"desig1", "desig2", "desig3"})
                             f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text));
                         f.emplace_back(QStringLiteral("palenv"), row["palenv"]);
                         f.emplace_back(QStringLiteral("distancia"), row["distancia"]);
                         for (const char* name : {"socio", "nota", "dia"})
                             f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text));
                         return f;
                     });
}

CopyCount pasaSueltas(db::Database& old, db::Database& target, const Progress& progress)
{
    return copyTable(old, target, "Psuelta", QStringLiteral("select * from Psuelta "), OnRefusal::Skip, progress,
                     [](const OldRows& row) -> std::optional<Fields> {
                         Fields f{{QStringLiteral("coordx"), row["coordx"]}, {QStringLiteral("coordy"), row["coordy"]}};
                         for (const char* name : {"provincia", "modalidad", "nota"})
                             f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text));
                         f.emplace_back(QStringLiteral("distancia"), row["distancia"]);
                         for (const char* name : {"suelta", "huso"})
                             f.emplace_back(QLatin1String(name), convert(row[QLatin1String(name)], Kind::Text));
                         return f;
                     });
}

CopyCount pasaConfig(db::Database& old, db::Database& target, const Progress& progress)
{
    target.exec(QStringLiteral("delete from config"));
    bool first = true;
    CopyCount count = copyTable(
        old, target, "config", QStringLiteral("select * from config order by licencia "), OnRefusal::Fail, progress,
        [&](const OldRows& row) -> std::optional<Fields> {
            if (!first)
                return std::nullopt;
            first = false;
            static const QStringList same{"coma", "confcocon", "ordenada", "abcisa", "tipe",
                                          "bencin", "unicon", "bricon", "copia"};
            Fields f;
            for (const QString& name : oldFields("config")) {
                if (same.contains(name))
                    f.emplace_back(name, row[name]);
                else if (name == u"confclave")
                    // The earlier layout keeps the password in the clear; the current one
                    // keeps only its hash.
                    f.emplace_back(name, sys::hashPassword(row[name].toText()));
                else
                    f.emplace_back(name, convert(row[name], Kind::Text));
            }
            for (const char* name : {"licnac1", "licnac2", "licreg2"})
                f.emplace_back(QLatin1String(name), QStringLiteral("0"));
            return f;
        });
    // Only the first settings row is carried; the others were never in use.
    count.skipped = 0;
    return count;
}

MigrationReport traspaso(db::Database& old, db::Database& target, const Progress& progress)
{
    const QString missing = missingOldField(old);
    if (!missing.isEmpty())
        throw db::Error(QStringLiteral("A la Base de Datos antigua le falta %1").arg(missing));

    int total = 0;
    for (const OldTable& t : oldLayout())
        total += int(old.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t.table))).toNumber());

    using Copy = CopyCount (*)(db::Database&, db::Database&, const Progress&);
    const Copy copies[] = {pasaColores, pasaParejas, pasaPalomas, pasaConcursos, pasaColdeta, pasaSueltas,
                           pasaConfig};
    MigrationReport report;
    db::Transaction transaction(target);
    int base = 0;
    for (Copy copy : copies) {
        int last = 0;
        report.copies.push_back(copy(old, target, [&](int done, int) {
            last = done;
            tick(progress, base + done, total);
        }));
        base += last;
    }
    transaction.commit();
    return report;
}

}  // namespace updater
