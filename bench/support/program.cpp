/*
 * Gives benchmarks the program's global state over a loft folder and a few measuring helpers.
 * openProgram fills common::vars() with the folder paths and open connections and must come before
 * any program code runs; closeProgram resets those variables. rawRead runs one query on its own
 * read-only connection with the same NOCASE collation and val function. settle flushes pending Qt
 * events, runInChild reruns one benchmark in a child process with an extra environment variable,
 * and peakMemoryMb reports this process's peak resident memory.
 */
#include "support/program.h"

#include "common/variables.h"
#include "platform/db/database.h"
#include "platform/db/nocase.h"
#include "platform/sys/sys.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>

namespace bench {

void openProgram(const QString& folder)
{
    sys::setProgramFolder(folder);
    common::Variables& v = common::vars();
    v.wruta = folder;
    // wrutab and wdatos end in a slash, so code can append file names to them directly.
    v.wrutab = folder + u'/';
    v.wdatos = folder + QStringLiteral("/Datos/");
    v.dbPalomar = db::Database::open(folder + QStringLiteral("/Datos/Palomar.mdb"), false,
                                     db::Database::Check::WhenAccepted);
    // A rebuild would read the whole file first and leave the timed work running warm.
    if (v.dbPalomar->indexesNeedRebuild())
        throw std::runtime_error("bench: the loft needs its indexes rebuilt; it was not left as the program leaves it");
    v.dbPalomar->acceptFile();
    // The config connection is the same object as the Palomar one.
    v.dbConfig = v.dbPalomar;
    v.dbOrto = db::Database::open(folder + QStringLiteral("/Datos/ortoocaso.mdb"));
}

void closeProgram()
{
    common::resetVars();
}

int rawRead(const QString& databasePath, const QString& sql, const QStringList& params)
{
    sqlite3* db = nullptr;
    // The same folding and val as the program's connections: only the layers above differ.
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("raw read: cannot open");
    // Replaces SQLite's built-in NOCASE on this connection, so comparisons and sorts match
    // db::compareNoCase.
    sqlite3_create_collation_v2(
        db, "NOCASE", SQLITE_UTF8, nullptr,
        [](void*, int na, const void* a, int nb, const void* b) {
            return db::compareNoCase(std::string_view(static_cast<const char*>(a), size_t(na)),
                                     std::string_view(static_cast<const char*>(b), size_t(nb)));
        },
        nullptr);
    sqlite3_create_function_v2(
        db, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            // Text goes through vb::Val; every other type is returned unchanged.
            if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
                sqlite3_result_double(ctx, vb::Val(QString::fromUtf8(reinterpret_cast<const char*>(
                                                                         sqlite3_value_text(argv[0])),
                                                                     sqlite3_value_bytes(argv[0]))));
            else
                sqlite3_result_value(ctx, argv[0]);
        },
        nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("raw read: " + message);
    }
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray value = params[i].toUtf8();
        // Every parameter is bound as text, numbered from 1.
        sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    int rows = 0;
    QStringList row;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        row.clear();
        // Each column is read as text, so the count includes the cost of fetching values even
        // though rows are discarded.
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                     sqlite3_column_bytes(stmt, c));
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void settle()
{
    // Repeating lets events posted by an earlier round's handlers run too.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        // Windows closed by the benchmark are deleted here, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QJsonObject runInChild(const QString& benchmark, const char* variable, const QString& value)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(environment);
    // Runs this same executable; the anchored filter "^Open/" matches "Open/…" but not
    // "OpenAll/…".
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=^%1/").arg(benchmark),
                                                          QStringLiteral("--benchmark_format=json")});
    child.waitForFinished(-1);
    const QJsonArray results =
        QJsonDocument::fromJson(child.readAllStandardOutput()).object().value(QStringLiteral("benchmarks")).toArray();
    // Output that does not parse or holds no benchmarks gives an empty object.
    return results.isEmpty() ? QJsonObject() : results.first().toObject();
}

double peakMemoryMb()
{
    rusage usage{};
    // RUSAGE_SELF covers only this process, not the children started by runInChild.
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so this is mebibytes there.
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
