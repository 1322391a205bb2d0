// The club race import on the big loft: a club file of 5,000 pigeon lines (half of them the
// loft's own, half of those rings the register lacks) imported into a copy of the loft, beside
// the same look-ups and writes made with SQLite's prepared statements alone. The "ratio"
// counter is the import's time over the raw pass's.

#include "common/variables.h"
#include "exchange/clubimport.h"
#include "exchange/ringcleanup.h"
#include "platform/db/database.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>

namespace {

constexpr int kLines = 5000;
const QString kRace = QStringLiteral("2699");

QString field(const QString& text, int width, bool right = false)
{
    return right ? text.rightJustified(width, u' ', true) : text.leftJustified(width, u' ', true);
}

struct Line {
    QString licence;
    QString ring;
};

// Every other line is the loft's; of the loft's lines, every other ring is one it has.
std::vector<Line> clubLines()
{
    std::vector<Line> lines;
    for (int i = 0; i < kLines; ++i) {
        const bool own = i % 2 == 0;
        const bool known = i % 4 == 0;
        lines.push_back({own ? QString::fromLatin1(bench::kLicence) : QStringLiteral("99999"),
                         known ? bench::ring(bench::kPigeons - 1 - i) : QStringLiteral("26-0%1").arg(50000 + i)});
    }
    return lines;
}

QByteArray clubFile()
{
    QStringList text = {QStringLiteral("CLUBG 2026"),
                        field(kRace, 5) + field(QStringLiteral("Punto de Prueba"), 30) + QStringLiteral("10/05/2026")
                            + field(QStringLiteral("1"), 2, true) + QStringLiteral("4365123,45 482345,10")
                            + QStringLiteral("08:303006:4121:15X 85002:1000:042400Ciudad Real"),
                        QStringLiteral("Concurso")};
    for (const Line& line : clubLines())
        text << field(kRace, 5) + field(line.licence, 5) + field(line.ring, 10) + QStringLiteral("10:15:22 0  12 20ESP  3S 1");
    return text.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// A fresh copy of the loft, opened as the program opens it.
struct Copy {
    Copy()
    {
        bench::bigLoft().copyTo(dir.path());
        bench::openProgram(dir.path());
    }
    ~Copy() { bench::closeProgram(); }
    QTemporaryDir dir;
};

double g_raw = 0;

double minimum(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return stmt;
}

void bind(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The import's writes with nothing between the program and SQLite: the rings already
// cleaned, the rows' values already made.
void rawImport(benchmark::State& state)
{
    const std::vector<Line> lines = clubLines();
    double total = 0;
    for (auto _ : state) {
        Copy copy;
        sqlite3* db = common::vars().dbPalomar->handle();
        const auto start = std::chrono::steady_clock::now();
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* findPigeon = prepare(db, "select 1 from Palomas where panilla = ?");
        sqlite3_stmt* addPigeon = prepare(db, "insert into Palomas (panilla, \"paño\", pais, pfechanac, pestado, ptipo) "
                                              "values (?, '2026', 'ESP', '2026-01-01', 'Disponible', 'Viajera')");
        sqlite3_stmt* findResult = prepare(db, "select rowid from coldeta where codigo = ? and anilla = ?");
        sqlite3_stmt* addResult = prepare(
            db, "insert into coldeta (codigo, socio, pais, anilla, comprobacion, nreloj, dia, desviacion1, desig1, "
                "desig2, desig3, clasifc) values (?, ?, 'ESP', ?, '10:15:22', 1, '0', 12, 1, '3', '0', 'S')");
        for (const Line& line : lines) {
            if (line.licence != QLatin1String(bench::kLicence))
                continue;
            const QString ring = exchange::quitaCeros(line.ring);
            sqlite3_reset(findPigeon);
            bind(findPigeon, 1, ring);
            if (sqlite3_step(findPigeon) != SQLITE_ROW) {
                sqlite3_reset(addPigeon);
                bind(addPigeon, 1, ring);
                sqlite3_step(addPigeon);
            }
            sqlite3_reset(findResult);
            bind(findResult, 1, kRace);
            bind(findResult, 2, ring);
            if (sqlite3_step(findResult) != SQLITE_ROW) {
                sqlite3_reset(addResult);
                bind(addResult, 1, kRace);
                bind(addResult, 2, line.licence);
                bind(addResult, 3, ring);
                sqlite3_step(addResult);
            }
        }
        for (sqlite3_stmt* s : {findPigeon, addPigeon, findResult, addResult})
            sqlite3_finalize(s);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_raw = total / double(state.iterations());
}
// Each iteration copies the loft first; only the pass is timed.
BENCHMARK(rawImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseManualTime()
    ->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

// The import of the whole file, as the window runs it, into a fresh copy each time.
void importClub(benchmark::State& state)
{
    const QByteArray bytes = clubFile();
    double total = 0;
    for (auto _ : state) {
        Copy copy;
        db::Database& database = *common::vars().dbPalomar;
        const auto settings = exchange::clubSettings(database);
        const auto start = std::chrono::steady_clock::now();
        const QString refused = exchange::importClubFile(database, bytes, QStringLiteral("bench.Pal"), *settings, false);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!refused.isEmpty())
            state.SkipWithError(refused.toStdString().c_str());
        else if (database.scalar(QStringLiteral("select count(*) from coldeta where codigo = ?"), {kRace}).toNumber() != kLines / 2)
            state.SkipWithError("not every line of the loft was stored");
    }
    if (g_raw > 0)
        state.counters["ratio"] = total / double(state.iterations()) / g_raw;
}
BENCHMARK(importClub)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseManualTime()
    ->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

}  // namespace

BENCH_QT_MAIN()
