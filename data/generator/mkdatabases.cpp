// Makes the empty databases the program ships with: Palomar.mdb in the current layout, and
// ortoocaso.mdb with the sunrise and sunset table of Madrid.
//
//   mkdatabases <output folder> <ortoocaso.sql>

#include "loftformat/loftformat.h"
#include "platform/db/database.h"
#include "suntable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Reads the whole file as UTF-8 text. A file that cannot be opened throws a db::Error naming the
// path, so main reports it and ends with code 1.
QString readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

std::shared_ptr<db::Database> makeFresh(const QString& path)
{
    // Any database already at the path is removed first, so the new one starts from nothing and
    // gains nothing from an earlier run.
    QFile::remove(path);
    return db::Database::open(path, true);
}

void fillSunTable(db::Database& database)
{
    // Builds one insert with 26 columns and 26 placeholders: diames, ort01 to ort12, oca01 to
    // oca12, and provincia. Months are padded to two digits, so month 3 gives "ort03".
    QString sql = QStringLiteral("insert into ortoocaso (diames");
    QString marks = QStringLiteral("?");
    for (int m = 1; m <= 12; ++m) {
        sql += QStringLiteral(", ort%1").arg(m, 2, 10, QLatin1Char('0'));
        marks += QStringLiteral(", ?");
    }
    for (int m = 1; m <= 12; ++m) {
        sql += QStringLiteral(", oca%1").arg(m, 2, 10, QLatin1Char('0'));
        marks += QStringLiteral(", ?");
    }
    sql += QStringLiteral(", provincia) values (") + marks + QStringLiteral(", ?)");

    // All 31 rows go in one transaction. If an insert throws, the commit is never reached.
    db::Transaction transaction(database);
    // Every day from 1 to 31 is written for every month. A day that a month lacks, such as 31
    // February, gets the empty text that suntable returns.
    for (int day = 1; day <= 31; ++day) {
        db::Params row{QString::number(day)};
        for (int m = 1; m <= 12; ++m)
            row.emplace_back(suntable::sunrise(m, day));
        for (int m = 1; m <= 12; ++m)
            row.emplace_back(suntable::sunset(m, day));
        row.emplace_back(QStringLiteral("MADRID"));
        database.exec(sql, row);
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A wrong argument count ends with code 2. A failure while building the databases ends with
    // code 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdatabases <output folder> <ortoocaso.sql>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        // The same tables and indexes the update makes.
        auto palomar = makeFresh(out.filePath(QStringLiteral("Palomar.mdb")));
        loftformat::makeTables(*palomar);
        loftformat::makeIndexes(*palomar);
        auto orto = makeFresh(out.filePath(QStringLiteral("ortoocaso.mdb")));
        // The script must run before fillSunTable, because the inserts need the ortoocaso table
        // that the script makes.
        loftformat::runScript(*orto, readFile(QString::fromLocal8Bit(argv[2])));
        fillSunTable(*orto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdatabases: %s\n", e.what());
        return 1;
    }
    return 0;
}
