/*
 * Reads and writes one Palomas row as a Card. loadCard reads the row a ShownRow names and turns
 * the birth date and parent rings into what the card's boxes show. addCard and saveCard both write
 * through setFields, which sets every field and then updates. If any step throws, setFields
 * cancels the pending edit and rethrows. saveCard works inside one transaction, so moving the
 * links to a changed ring and writing the row are committed together.
 */
#include "register/card.h"

#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/vb/vb.h"
#include "register/cardrules.h"
#include "register/ringchange.h"

namespace registro {

namespace {

// The birth date as the card shows it: a date as "dd/mm/yyyy", any other value as it is stored
// (an older loft's text the date box cannot show), "" for none.
QString birthDateText(const db::Value& stored)
{
    const QDate born = stored.toDate();
    // A stored date 2024-03-05 reads "05/03/2024". A stored text that is no date comes back
    // exactly as stored.
    return born.isValid() ? vb::Format(born, u"dd/mm/yyyy") : stored.toText();
}

// keepBirthDate: the row holds the card's birth date already, in whatever form it was stored.
void setFields(db::Recordset& rs, const Card& card, bool keepBirthDate = false)
{
    const QString ring = common::storedRing(card.ring);
    // The year is taken from the stored form of the ring, the same text that is written to
    // panilla.
    const std::optional<QString> year = ringYear(ring);
    const std::optional<QDate> born = birthDate(card.birthDate);
    try {
        rs.set(QStringLiteral("panilla"), ring);
        // A ring without two leading digits leaves paño Null.
        rs.set(QStringLiteral("paño"), year ? db::Value(*year) : db::Value());
        rs.set(QStringLiteral("psnombre"), card.name);
        rs.set(QStringLiteral("ppadre"), common::storedRing(card.father));
        rs.set(QStringLiteral("pmadre"), common::storedRing(card.mother));
        // Skipping pfechanac keeps a stored value that is not a date. Otherwise birthDate would
        // fail to parse it and it would be overwritten with Null.
        if (!keepBirthDate)
            rs.set(QStringLiteral("pfechanac"), born ? db::Value(*born) : db::Value());
        rs.set(QStringLiteral("psexo"), card.sex);
        rs.set(QStringLiteral("pcolor"), card.colour);
        rs.set(QStringLiteral("pais"), card.country);
        rs.set(QStringLiteral("pestirpe"), card.strain);
        rs.set(QStringLiteral("pestado"), card.state);
        rs.set(QStringLiteral("pbaja"), card.leavingDate);
        rs.set(QStringLiteral("ptipo"), card.type);
        rs.set(QStringLiteral("pobserv"), storedObservations(card.observations));
        // A parent's country is written only with that parent's ring. With no ring the country is
        // cleared.
        rs.set(QStringLiteral("paisp"), common::storedRing(card.father).isEmpty() ? QString() : card.fatherCountry);
        rs.set(QStringLiteral("paism"), common::storedRing(card.mother).isEmpty() ? QString() : card.motherCountry);
        rs.update();
    } catch (const std::exception&) {
        // Cancelling takes the recordset out of add or edit mode before the error reaches the
        // caller.
        rs.cancelUpdate();
        throw;
    }
}

}  // namespace

db::Recordset pigeonRows(db::Database& database, const QString& ring)
{
    return database.openRecordset(QStringLiteral("select * from palomas where panilla = ?"), {common::storedRing(ring)});
}

db::Recordset pigeonRow(db::Database& database, const common::ShownRow& shown)
{
    return database.openRecordset(QStringLiteral("select * from palomas where ") + shown.whereSql(), shown.params());
}

std::optional<StoredCard> loadCard(db::Database& database, const common::ShownRow& shown)
{
    const db::Recordset rs = pigeonRow(database, shown);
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
    c.birthDate = birthDateText(db::fieldOrNull(rs, QStringLiteral("pfechanac")));
    c.sex = text("psexo");
    c.state = text("pestado");
    c.type = text("ptipo");
    c.leavingDate = text("pbaja");
    c.observations = text("pobserv");
    c.fatherCountry = text("paisp");
    c.father = parentBox(db::fieldOrNull(rs, QStringLiteral("ppadre")));
    c.motherCountry = text("paism");
    c.mother = parentBox(db::fieldOrNull(rs, QStringLiteral("pmadre")));
    // Keeping the row lets a later saveCard write back to the same row it was read from.
    stored.row = shown;
    return stored;
}

common::ShownRow addCard(db::Database& database, const Card& card)
{
    db::Recordset rs = pigeonRows(database, card.ring);
    rs.addNew();
    setFields(rs, card);
    // The rowid is read after setFields has run update, so it names the row just added.
    return common::shownNow(database, common::Listed::Pigeon, rs.rowId());
}

bool saveCard(db::Database& database, const Card& card, const common::ShownRow& shown)
{
    db::Transaction transaction(database);
    db::Recordset rs = pigeonRow(database, shown);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    // Either the row is gone or the register no longer finds the pigeon. The early return leaves
    // the transaction uncommitted.
    if (rs.eof() || !pigeon)
        return false;
    // A ring typed over the stored one is a ring change: what names the pigeon follows it.
    if (common::storedRing(card.ring) != pigeon->ring && pigeon->carriesLinks())
        carryRing(database, pigeon->ring, card.ring);
    // The stored birth date is turned back into card text the way loadCard shows it. If the card
    // still holds that exact text, the stored value is left alone.
    const bool keepBirthDate = birthDateText(db::fieldOrNull(rs, QStringLiteral("pfechanac"))) == card.birthDate;
    rs.edit();
    setFields(rs, card, keepBirthDate);
    transaction.commit();
    return true;
}

}  // namespace registro
