#pragma once
// A program folder with fresh databases, opened into vars() as start-up does, with short
// ways to put rows in and read values back.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace regtest {

using Row = std::vector<std::pair<QString, db::Value>>;

class RegisterDb : public ::testing::Test {
protected:
    void SetUp() override;

    db::Database& database() { return *m_db; }
    std::shared_ptr<db::Database> handle() { return m_db; }

    void insert(const QString& table, const Row& row);
    // A pigeon with its ring and the given fields; pestado "Disponible" unless given.
    void pigeon(const QString& ring, const Row& fields = {});
    // One result row of a ring in a race.
    void result(const QString& code, const QString& ring, const Row& fields = {});
    // The value of one field of the first row a query returns (Null when none).
    db::Value value(const QString& sql, const db::Params& params = {});
    QString text(const QString& sql, const db::Params& params = {}) { return value(sql, params).toText(); }
    int count(const QString& sql, const db::Params& params = {});
    // A field of the first pigeon with this ring.
    db::Value pigeonField(const QString& ring, const QString& field);

private:
    testsupport::ProgramFolder m_folder;
    std::shared_ptr<db::Database> m_db;
};

}  // namespace regtest
