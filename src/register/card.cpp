#include "register/card.h"

#include "platform/db/database.h"
#include "platform/vb/vb.h"
#include "register/cardrules.h"

namespace registro {

namespace {

void setFields(db::Recordset& rs, const Card& card)
{
    const std::optional<QString> year = ringYear(card.ring);
    const std::optional<QDate> born = birthDate(card.birthDate);
    try {
        rs.set(QStringLiteral("panilla"), card.ring);
        rs.set(QStringLiteral("paño"), year ? db::Value(*year) : db::Value());
        rs.set(QStringLiteral("psnombre"), card.name);
        rs.set(QStringLiteral("ppadre"), card.father);
        rs.set(QStringLiteral("pmadre"), card.mother);
        rs.set(QStringLiteral("pfechanac"), born ? db::Value(*born) : db::Value());
        rs.set(QStringLiteral("psexo"), card.sex);
        rs.set(QStringLiteral("pcolor"), card.colour);
        rs.set(QStringLiteral("pais"), card.country);
        rs.set(QStringLiteral("pestirpe"), card.strain);
        rs.set(QStringLiteral("pestado"), card.state);
        rs.set(QStringLiteral("pbaja"), card.leavingDate);
        rs.set(QStringLiteral("ptipo"), card.type);
        rs.set(QStringLiteral("pobserv"), storedObservations(card.observations));
        rs.set(QStringLiteral("paisp"), card.father.isEmpty() ? QString() : card.fatherCountry);
        rs.set(QStringLiteral("paism"), card.mother.isEmpty() ? QString() : card.motherCountry);
        rs.update();
    } catch (const std::exception&) {
        rs.cancelUpdate();
        throw;
    }
}

}  // namespace

db::Recordset pigeonRows(db::Database& database, const QString& ring)
{
    return database.openRecordset(QStringLiteral("select * from palomas where panilla = ?"), {ring});
}

std::optional<StoredCard> loadCard(db::Database& database, const QString& ring)
{
    const db::Recordset rs = pigeonRows(database, ring);
    if (rs.eof())
        return std::nullopt;
    const auto text = [&rs](const char* name) { return db::fieldOrNull(rs, QString::fromUtf8(name)).toText(); };
    StoredCard stored;
    Card& c = stored.card;
    c.country = text("pais");
    c.ring = text("panilla");
    c.name = text("psnombre");
    c.colour = text("pcolor");
    c.strain = text("pestirpe");
    const QDate born = db::fieldOrNull(rs, QStringLiteral("pfechanac")).toDate();
    c.birthDate = born.isValid() ? vb::Format(born, u"dd/mm/yyyy") : QString();
    c.sex = text("psexo");
    c.state = text("pestado");
    c.type = text("ptipo");
    c.leavingDate = text("pbaja");
    c.observations = text("pobserv");
    c.fatherCountry = text("paisp");
    c.father = parentBox(db::fieldOrNull(rs, QStringLiteral("ppadre")));
    c.motherCountry = text("paism");
    c.mother = parentBox(db::fieldOrNull(rs, QStringLiteral("pmadre")));
    stored.rowId = rs.rowId();
    return stored;
}

void addCard(db::Database& database, const Card& card)
{
    db::Recordset rs = pigeonRows(database, card.ring);
    rs.addNew();
    setFields(rs, card);
}

bool saveCard(db::Database& database, const Card& card, long long rowId, const QString& storedRing)
{
    db::Recordset rs = pigeonRows(database, storedRing);
    while (!rs.eof() && rs.rowId() != rowId)
        rs.moveNext();
    if (rs.eof())
        return false;
    rs.edit();
    setFields(rs, card);
    return true;
}

}  // namespace registro
