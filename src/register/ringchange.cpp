/*
 * Moves a pigeon to a new ring. carryRing rewrites the old ring's copies in coldeta, Parejas and
 * the children's parent fields, and changeRing does that and sets the pigeon's own panilla in one
 * transaction. sharedRingNote and ringChangeQuestion build the confirmation text. sexChangeFault
 * blocks a sex change that would leave the pigeon as a father or mother in the wrong role.
 */
#include "register/ringchange.h"

#include "common/pigeons.h"
#include "common/sexes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "register/card.h"

namespace registro {

bool ringExists(db::Database& database, const QString& ring)
{
    return pigeonRows(database, ring).recordCount() > 0;
}

void carryRing(db::Database& database, const QString& oldRing, const QString& newRing)
{
    // An empty stored old ring would match every blank ring in those tables, so nothing is
    // carried.
    if (common::storedRing(oldRing).isEmpty())
        return;
    // Both rings are in stored form, the new one first to follow the parameter order of each
    // update.
    const db::Params rings{common::storedRing(newRing), common::storedRing(oldRing)};
    database.exec(QStringLiteral("update coldeta set anilla = ? where anilla = ?"), rings);
    database.exec(QStringLiteral("update Parejas set anillap = ? where anillap = ?"), rings);
    database.exec(QStringLiteral("update Parejas set anillam = ? where anillam = ?"), rings);
    database.exec(QStringLiteral("update Palomas set ppadre = ? where ppadre = ?"), rings);
    database.exec(QStringLiteral("update Palomas set pmadre = ? where pmadre = ?"), rings);
}

bool changeRing(db::Database& database, const common::ShownRow& shown, const QString& newRing)
{
    // Nothing is committed on the early return or when an update throws, so the carried links and
    // the new panilla change together or not at all.
    db::Transaction transaction(database);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    if (!pigeon)
        return false;
    // Links are carried only when this pigeon owns them; a shared ring keeps its races, pairs and
    // children with the other pigeon.
    if (pigeon->carriesLinks())
        carryRing(database, pigeon->ring, newRing);
    // Only this pigeon's own row takes the new ring; carryRing never touches panilla.
    db::Recordset own = pigeonRow(database, shown);
    own.edit();
    own.set(QStringLiteral("panilla"), common::storedRing(newRing));
    own.update();
    transaction.commit();
    return true;
}

QString sharedRingNote(db::Database& database, const common::ShownRow& shown)
{
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, shown);
    if (!pigeon || !pigeon->shared)
        return {};
    return QStringLiteral("Otra Paloma lleva también la Anilla %1: los Concursos, Hijos y Parejas de esa Anilla se "
                          "quedan con ella.")
        .arg(common::storedRing(pigeon->ring));
}

QString ringChangeQuestion(const QString& sharedNote)
{
    const QString question = QStringLiteral("¿Deseas Cambiar la Anilla?");
    return sharedNote.isEmpty() ? question : sharedNote + u'\n' + question;
}

std::optional<QString> sexChangeFault(db::Database& database, const common::ShownRow& row, const QString& storedSex,
                                      const QString& newSex)
{
    const QString letter = common::sexLetter(newSex);
    const std::optional<common::RegisterPigeon> pigeon = common::registerPigeon(database, row);
    // The ring whose links the pigeon owns; when it owns none it stands in no role, and any change
    // passes.
    const QString trimmed = pigeon ? common::storedRing(pigeon->linkRing()) : QString();
    if (letter == common::sexLetter(storedSex) || trimmed.isEmpty())
        return std::nullopt;
    // The places of each role, counted in one statement.
    const auto counts = database.rows(
        QStringLiteral("select (select count(*) from Palomas where ppadre = ?1), "
                       "(select count(*) from Parejas where anillap = ?1), "
                       "(select count(*) from Palomas where pmadre = ?1), "
                       "(select count(*) from Parejas where anillam = ?1)"),
        {trimmed});
    const auto count = [&](int i) { return int(counts.front()[size_t(i)].toNumber()); };
    // Under a new letter M the father places are no fault and count 0, under H the mother places;
    // any other letter counts all four.
    const int children = letter == u"M" ? 0 : count(0);
    const int pairs = letter == u"M" ? 0 : count(1);
    const int mothersChildren = letter == u"H" ? 0 : count(2);
    const int mothersPairs = letter == u"H" ? 0 : count(3);
    QStringList places;
    const auto place = [&](int n, const char* one, const char* many) {
        if (n > 0)
            places << (n == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(n));
    };
    place(children, "el Padre de 1 Paloma", "el Padre de %1 Palomas");
    place(pairs, "el Macho de 1 Pareja", "el Macho de %1 Parejas");
    place(mothersChildren, "la Madre de 1 Paloma", "la Madre de %1 Palomas");
    place(mothersPairs, "la Hembra de 1 Pareja", "la Hembra de %1 Parejas");
    if (places.isEmpty())
        return std::nullopt;
    // Three places read "A, B y C", two read "A y B", and one stands alone.
    const QString joined = places.size() == 1 ? places.front()
                                              : places.mid(0, places.size() - 1).join(QStringLiteral(", "))
                                                    + QStringLiteral(" y ") + places.back();
    // A blank new sex is named "Sin Sexo" in the message.
    const QString shown = newSex.trimmed().isEmpty() ? QStringLiteral("Sin Sexo") : newSex.trimmed();
    return QStringLiteral("No se puede cambiar el Sexo de la Paloma %1 a %2: es %3. Cambie antes el Padre o la "
                          "Madre de esas Palomas y las Parejas, o deje el Sexo como estaba.")
        .arg(trimmed, shown, joined);
}

}  // namespace registro
