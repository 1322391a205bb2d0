#include "common/pigeons.h"
#include "platform/db/database.h"
#include "support/program_folder.h"
#include "support/rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One look-up of a ring of the register for every window: letter case and blanks around the
// stored or typed ring ignored, the sex compared by its letter.
TEST(RegisterRing, OneLookUpForEveryWindow)
{
    QTemporaryDir dir;
    const auto database = testsupport::freshPalomar(dir.filePath(QStringLiteral("Palomar.mdb")));
    const auto pigeon = [&](const char* ring, const char* sex) {
        testsupport::insertRow(*database, QStringLiteral("Palomas"), {{"panilla", ring}, {"psexo", sex}});
    };
    pigeon("25-1005 ", "Macho");  // as older lofts hold it
    pigeon("25-1006", "HEMBRA");  // as the clock import stores a sex
    pigeon("25-1007", "Sin Sexo");
    pigeon("25-1008", "");
    pigeon("24-7", "Hembra");
    pigeon("24-7 ", "Macho");  // a twin with a blank: the ring as typed comes first
    const struct {
        const char* ring;
        const char* sex;
        common::UnknownRing lacking;
        const char* fault;  // nullptr: none
    } cases[] = {
        {"25-1005", "Macho", common::UnknownRing::Refused, nullptr},
        {" 25-1005 ", "", common::UnknownRing::Refused, nullptr},
        {"25-1005", "Hembra", common::UnknownRing::Accepted,
         "La Anilla 25-1005 está en el Registro como Macho, y aquí va una Hembra"},
        {"25-1006", "Hembra", common::UnknownRing::Refused, nullptr},
        {"25-1006", "Macho", common::UnknownRing::Refused,
         "La Anilla 25-1006 está en el Registro como HEMBRA, y aquí va un Macho"},
        {"25-1007", "Macho", common::UnknownRing::Accepted,
         "La Anilla 25-1007 está en el Registro como Sin Sexo, y aquí va un Macho"},
        {"25-1008", "Hembra", common::UnknownRing::Accepted,
         "La Anilla 25-1008 está en el Registro como Sin Sexo, y aquí va una Hembra"},
        {"25-1008", "", common::UnknownRing::Refused, nullptr},
        {"24-7", "Hembra", common::UnknownRing::Refused, nullptr},
        {"99-1", "Macho", common::UnknownRing::Refused, "La Anilla 99-1 no está en el Registro"},
        {"99-1", "Macho", common::UnknownRing::Accepted, nullptr},
        {"  ", "Macho", common::UnknownRing::Refused, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fault = common::registerRingFault(*database, QString::fromUtf8(c.ring),
                                                                       QString::fromUtf8(c.sex), c.lacking);
        EXPECT_EQ(fault.value_or(QString()), QString::fromUtf8(c.fault ? c.fault : "")) << c.ring << " " << c.sex;
    }

    // The row it finds, as a statement over many rings does.
    const QString rowOf = QStringLiteral("select panilla from palomas where rowid = ") + common::registerRowSql("?1");
    EXPECT_EQ(database->scalar(rowOf, {QStringLiteral("25-1005")}).toText(), "25-1005 ");
    EXPECT_EQ(database->scalar(rowOf, {QStringLiteral("25-1006 ")}).toText(), "25-1006");
    EXPECT_TRUE(database->scalar(rowOf, {QString()}).isNull());
}

}  // namespace
