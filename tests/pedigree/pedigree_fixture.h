#pragma once
// A program folder with a small loft: a pigeon with registered and unregistered ancestors, races,
// release points and results.

#include "platform/db/database.h"
#include "support/program_folder.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QDate>
#include <gtest/gtest.h>

namespace pedigreetest {

using testsupport::Row;

class PedigreeTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    void insert(const QString& table, const Row& row) { testsupport::insertRow(*db, table, row); }
    void pigeon(const Row& row) { insert(QStringLiteral("palomas"), row); }

    // The family of 05-123 (ESP): a father 04-777 without a stored country, found in the register,
    // whose father 03-1 is registered and whose mother 03-2 is not; a mother 04-888 of the
    // two-letter country BE whose father 03-3 (FRA) is registered and whose mother 03-4 is not.
    void family()
    {
        pigeon({{"panilla", "05-123"}, {"pais", "ESP"}, {"psexo", "Macho"}, {"pestirpe", "Janssen"},
                {"pcolor", "Azul"}, {"paisp", ""}, {"ppadre", "04-777"}, {"paism", "BE"}, {"pmadre", "04-888"},
                {"pobserv", "Buen fondista"}});
        pigeon({{"panilla", "04-777"}, {"pais", "ESP"}, {"pestirpe", "Van Loon"}, {"pcolor", "Rodado"},
                {"paisp", "ESP"}, {"ppadre", "03-1"}, {"paism", "NL"}, {"pmadre", "03-2"}});
        pigeon({{"panilla", "04-888"}, {"pais", "BE"}, {"pestirpe", "Delbar"}, {"pcolor", "Gris"},
                {"paisp", "BE"}, {"ppadre", "03-3"}, {"paism", "DE"}, {"pmadre", "03-4"}});
        pigeon({{"panilla", "03-1"}, {"pais", "ESP"}, {"paisp", "ESP"}, {"ppadre", "02-1"}});
        pigeon({{"panilla", "03-3"}, {"pais", "FRA"}, {"paisp", "FRA"}, {"ppadre", "02-5"}, {"paism", "FRA"},
                {"pmadre", "02-6"}});
    }

    void point(const QString& name, const db::Value& metres)
    {
        insert(QStringLiteral("psuelta"), {{"suelta", name}, {"distancia", metres}});
    }
    void race(const QString& code, const QString& point, const QDate& released, int sent = 20)
    {
        insert(QStringLiteral("concurso"), {{"codigo", code}, {"suelta", point}, {"fsuelta", released},
                                            {"palomar", sent}, {"club", 300}, {"feder", 2000}});
    }
    void result(const QString& code, const QString& ring, const db::Value& placing = 1)
    {
        insert(QStringLiteral("coldeta"), {{"codigo", code}, {"anilla", ring}, {"desig1", placing}});
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace pedigreetest
