#include "register/ringchange.h"

#include "common/sexes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

Sex sexOf(const QString& text)
{
    const QString letter = common::sexLetter(text);
    if (letter == u"M")
        return Sex::Male;
    if (letter == u"H")
        return Sex::Female;
    return Sex::Other;
}

bool ringExists(db::Database& database, const QString& ring)
{
    return pigeonRows(database, ring).recordCount() > 0;
}

void changeRing(db::Database& database, const QString& oldRing, const QString& newRing, const QString& sex)
{
    db::Transaction transaction(database);
    const db::Params rings{newRing, oldRing};
    database.exec(QStringLiteral("update coldeta set anilla = ? where anilla = ?"), rings);
    switch (sexOf(sex)) {
    case Sex::Male:
        database.exec(QStringLiteral("update Parejas set anillap = ? where anillap = ?"), rings);
        database.exec(QStringLiteral("update Palomas set ppadre = ? where ppadre = ?"), rings);
        break;
    case Sex::Female:
        database.exec(QStringLiteral("update Parejas set anillam = ? where anillam = ?"), rings);
        database.exec(QStringLiteral("update Palomas set pmadre = ? where pmadre = ?"), rings);
        break;
    case Sex::Other:
        break;
    }
    // Only the first row with the old ring is the pigeon being re-ringed.
    db::Recordset own = pigeonRows(database, oldRing);
    if (!own.eof()) {
        own.edit();
        own.set(QStringLiteral("panilla"), newRing);
        own.update();
    }
    transaction.commit();
}

}  // namespace registro
