#include "register/updatepass.h"

#include "common/results.h"
#include "common/ring.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/vb.h"
#include "register/cardrules.h"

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

// The state the pigeon's last race gives, by the numeric race code; none without races.
std::optional<QString> stateFromLastRace(db::Database& database, const QString& ring)
{
    // Among equal numeric codes the row entered last counts as last.
    db::Recordset races = database.openRecordset(
        QStringLiteral("select * from coldeta where anilla = ? order by val(codigo), rowid"), {ring});
    if (races.recordCount() == 0)
        return std::nullopt;
    races.moveLast();
    return common::notClocked(races.field(QStringLiteral("comprobacion"))) ? kLost : kAvailable;
}

}  // namespace

int actualiza(db::Database& database, const QDate& today, const Progress& progress)
{
    db::Transaction transaction(database);
    db::Recordset pigeons = database.openRecordset(QStringLiteral("select * from Palomas order by paño"));
    const int total = pigeons.recordCount();
    int counter = 1;
    for (; !pigeons.eof(); pigeons.moveNext(), ++counter) {
        const QString ring = pigeons.field(QStringLiteral("panilla")).toText();
        const std::optional<QString> year = ringYear(ring);
        if (year)
            store(pigeons, QStringLiteral("paño"), *year);

        const QString noted = pigeons.field(QStringLiteral("pestado")).toText();
        if (pigeons.field(QStringLiteral("pestirpe")).isNull())
            store(pigeons, QStringLiteral("pestirpe"), QString());

        std::optional<QString> state;
        if (noted == kAvailable || noted == kLost)
            state = stateFromLastRace(database, ring);

        if (year && pigeons.field(QStringLiteral("pfechanac")).isNull())
            store(pigeons, QStringLiteral("pfechanac"), QDate(year->toInt(), 1, 1));

        if (state)
            store(pigeons, QStringLiteral("pestado"), *state);

        const db::Value leaving = pigeons.field(QStringLiteral("pbaja"));
        if (!leaving.isNull() && leaving.toText().isEmpty()) {
            const QString now = pigeons.field(QStringLiteral("pestado")).toText();
            if (now == kLost || now == QLatin1String("Muerta"))
                store(pigeons, QStringLiteral("pbaja"), vb::Format(today, u"dd/mm/yyyy"));
        }

        const QDate born = pigeons.field(QStringLiteral("pfechanac")).toDate();
        const QString type = pigeons.field(QStringLiteral("ptipo")).toText();
        if (born.isValid() && born.year() != today.year()
            && (type == QLatin1String("Pichon") || type == QStringLiteral("Pichón")))
            store(pigeons, QStringLiteral("ptipo"), QStringLiteral("Viajera"));

        if (progress)
            progress(counter, total);
    }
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
