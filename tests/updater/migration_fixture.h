#pragma once
// An earlier-layout database and a blank current-layout one, side by side in a temporary folder.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/old_layout.h"
#include "support/program_folder.h"
#include "support/windows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    static const char* const kinds[] = {"Null", "Text", "Number", "Date", "Bool"};
    *os << kinds[int(v.kind())] << "(" << v.toText().toStdString() << ")";
}
}  // namespace db

namespace updatertest {

using testsupport::OldRow;

class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        old = testsupport::makeOldLayout(dir.filePath("old.mdb"));
        target = testsupport::freshPalomar(dir.filePath("new.mdb"));
    }

    void add(const QString& table, const OldRow& row) { testsupport::insertRow(*old, table, row); }

    // Every row of a new table in insertion order (or the order given), the fields named, as stored.
    std::vector<std::vector<db::Value>> rows(const QString& table, const QStringList& fields,
                                             const QString& order = QStringLiteral("rowid"))
    {
        std::vector<std::vector<db::Value>> result;
        db::Recordset rs = target->openRecordset(QStringLiteral("select * from %1 order by %2").arg(table, order));
        if (rs.recordCount() == 0)
            return result;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> row;
            for (const QString& f : fields)
                row.push_back(rs.field(f));
            result.push_back(row);
        }
        return result;
    }
    int count(const QString& table)
    {
        return int(target->scalar(QStringLiteral("select count(*) from %1").arg(table)).toNumber());
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> old;
    std::shared_ptr<db::Database> target;
};

}  // namespace updatertest
