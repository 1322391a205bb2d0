#pragma once
// A program folder with fresh databases, and release points put into it and read back.

#include "common/shownrow.h"
#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/program_folder.h"

#include <QString>
#include <gtest/gtest.h>

#include "register/window_helpers.h"

namespace pointstest {

// A release point as stored; a field left as Null stays Null.
struct Point {
    QString name;
    db::Value province{};
    db::Value x{};
    db::Value y{};
    db::Value zone{};
    db::Value side{};
    db::Value distance{};
    db::Value category{};
    db::Value notes{};
};

class PointsTest : public ::testing::Test {
protected:
    void SetUp() override { db = folder.open(); }

    // Stores the point and returns its row.
    long long add(const Point& p)
    {
        db->exec(QStringLiteral("insert into psuelta (suelta, provincia, coordx, coordy, huso, eo, distancia, "
                                "modalidad, nota) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p.name, p.province, p.x, p.y, p.zone, p.side, p.distance, p.category, p.notes});
        return (long long)db->scalar(QStringLiteral("select max(rowid) from psuelta")).toNumber();
    }
    // The point of that row as the points window lists it now (none when it is gone).
    common::ShownRow listed(long long row) { return common::shownNow(*db, common::Listed::Point, row); }
    // The loft's place; its zone stays Null unless given.
    void loft(double x, double y, const db::Value& zone = {})
    {
        db->exec(QStringLiteral("delete from config"));
        db->exec(QStringLiteral("insert into config (abcisa, ordenada, huso) values (?, ?, ?)"), {x, y, zone});
    }
    // One field of the point of that row.
    db::Value field(long long row, const QString& name)
    {
        db::Recordset rs = db->openRecordset(QStringLiteral("select * from psuelta where rowid = ?"), {row});
        return rs.eof() ? db::Value() : rs.field(name);
    }
    // Every stored point as "name|province|x|y|zone|side|distance|category|notes", by row.
    QStringList stored()
    {
        QStringList out;
        db::Recordset rs = db->openRecordset(QStringLiteral("select * from psuelta order by rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (const char* name : {"suelta", "provincia", "coordx", "coordy", "huso", "eo", "distancia",
                                     "modalidad", "nota"})
                f << rs.field(QString::fromUtf8(name)).toText();
            out << f.join(u'|');
        }
        return out;
    }

    testsupport::ProgramFolder folder;
    std::shared_ptr<db::Database> db;
};

}  // namespace pointstest
