// Reading a clock's workbook: sheets of 5,000 and 65,535 arrivals as .xlsx, the small .xls
// fixture through the reading helper, the crafted workbooks the reader refuses (each one's time
// is the time to the refusal), and the slowest workbooks within every bound.

#include "platform/sheet/workbook.h"
#include "platform/sheet/sheet_support.h"
#include "platform/ui/listview.h"
#include "platform/ui/testing.h"
#include "results/Idatosexc.h"
#include "results/clockimport.h"
#include "support/program.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A club's sheet, and a federation's that holds as many rows as the format's sheet can.
constexpr int kArrivals[] = {5000, 65535};

void minimum(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(7)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

// The arrivals of sheet "Hoja4" of the package, or the reader's message.
std::optional<size_t> arrivals(const QByteArray& data, QString* error)
{
    auto book = sheet::Workbook::fromXlsx(data, QStringLiteral("reloj.xlsx"), error);
    sheet::Sheet* hoja = book ? book->sheet(QStringLiteral("Hoja4"), error) : nullptr;
    if (!hoja)
        return std::nullopt;
    return results::leehoja(*hoja).size();
}

void readClockXlsx(benchmark::State& state)
{
    const int count = kArrivals[state.range(0)];
    const QByteArray data = sheettest::clockWorkbook(count);
    for (auto _ : state) {
        QString error;
        const auto rows = arrivals(data, &error);
        if (!rows || *rows != size_t(count)) {
            state.SkipWithError(rows ? "arrivals missing" : error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(*rows);
    }
    state.counters["rows"] = count;
    state.counters["KB"] = double(data.size()) / 1024;
}
BENCHMARK(readClockXlsx)->DenseRange(0, std::size(kArrivals) - 1)->Apply(minimum);

// The reading helper lies beside this program, as it lies beside the main one.
void readClockXls(benchmark::State& state)
{
    sheet::setXlsReader(QCoreApplication::applicationDirPath() + QStringLiteral("/tarvelin-xls"));
    for (auto _ : state) {
        QString error;
        auto book = sheet::Workbook::open(QStringLiteral(BENCH_SHEET_FIXTURES "/reloj.xls"), &error);
        sheet::Sheet* hoja = book ? book->sheet(QStringLiteral("Hoja4"), &error) : nullptr;
        if (!hoja) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(results::leehoja(*hoja).size());
    }
}
BENCHMARK(readClockXls)->Apply(minimum);

// The clock import window's read of the federation's sheet: the workbook file read, its rows
// cut and listed, as "Aceptar" does it, the window shown.
void readClockWindow(benchmark::State& state)
{
    constexpr int count = 65535;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reloj.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sheettest::clockWorkbook(count)) < 0) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    file.close();
    // The boxes of the window's opening (no loft, no drive A:) are answered, not shown.
    ui::testing::install();
    Idatosexc window;
    window.show();
    window.Combo1->setEditText(QStringLiteral("C:"));
    window.dficher = path;
    for (auto _ : state) {
        window.leehoja();
        if (window.ListView1->count() != count) {
            state.SkipWithError("arrivals missing");
            return;
        }
    }
    state.counters["rows"] = count;
}
BENCHMARK(readClockWindow)->Apply(minimum);

struct Crafted {
    const char* name;
    QByteArray (*make)();
};

// The crafted workbooks; each must be refused.
const Crafted kCrafted[] = {
    {"a million attributes", [] { return sheettest::manyAttributes(1000000); }},
    {"300,000 attributes", [] { return sheettest::manyAttributes(300000); }},
    {"12.5 M empty shared strings", [] { return sheettest::emptySharedStrings(12500000); }},
    {"600,000 empty shared strings", [] { return sheettest::emptySharedStrings(600000); }},
    {"1,048,576 rows", [] { return sheettest::manyRows(1048576); }},
    {"70,000 rows", [] { return sheettest::manyRows(70000); }},
    {"a cell of 60 M characters", [] { return sheettest::longCell(60000000); }},
    {"a cell of 40,000 characters", [] { return sheettest::longCell(40000); }},
    {"namespaces 50 deep", [] { return sheettest::nestedNamespaces(50, 64, 5000); }},
};

// Reads the crafted workbook over and over; it must be refused or read, as `refused` says.
void readCrafted(benchmark::State& state, const Crafted& crafted, bool refused)
{
    state.SetLabel(crafted.name);
    const QByteArray data = crafted.make();
    for (auto _ : state) {
        QString error;
        if (arrivals(data, &error).has_value() == refused) {
            state.SkipWithError(refused ? "the crafted workbook was read" : error.toStdString().c_str());
            return;
        }
    }
    state.counters["KB"] = double(data.size()) / 1024;
}

void refuseCrafted(benchmark::State& state)
{
    readCrafted(state, kCrafted[state.range(0)], true);
}
BENCHMARK(refuseCrafted)->DenseRange(0, std::size(kCrafted) - 1)->Apply(minimum);

// Rows 1 to 65,536 of eight cells each, as `cell(row, column)` writes them, and a run of cells
// that hold nothing after them, as long as the part may be.
QByteArray fullSheet(const std::function<QByteArray(int row, int column)>& cell, int padTo = 0)
{
    QByteArray rows;
    for (int r = 1; r <= 65536; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 1; c <= 8; ++c)
            rows += cell(r, c);
        rows += "</row>";
    }
    const QByteArray empty = R"(<row r="65536"><c r="IV65536" s="1"/></row>)";
    if (padTo > rows.size())
        rows += empty.repeated((padTo - rows.size()) / empty.size());
    return rows;
}

QByteArray sharedStrings(int count, int chars)
{
    QByteArray sst = "<sst>";
    sst.reserve(qsizetype(count) * (chars + 20));
    for (int i = 0; i < count; ++i)
        sst += "<si><t>" + QByteArray::number(i).rightJustified(chars, 'x') + "</t></si>";
    return sst + "</sst>";
}

const QByteArray kStyles = R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="21"/></cellXfs></styleSheet>)";

// The slowest workbooks within every bound: as much XML as the reader is given, in the
// elements that cost it most, and every cell a sheet may hold in the kinds that cost most.
const Crafted kWorst[] = {
    {"cells without values", [] {
         const QByteArray cell = R"(<c r="A1" s="1"/>)";
         return sheettest::package("<row r=\"1\">" + cell.repeated((32 << 20) / cell.size() - 100) + "</row>", {}, {},
                                   sheettest::fast);
     }},
    {"cells of 64 attributes", [] {
         QByteArray cell = R"(<c r="A1")";
         for (int i = 0; i < 62; ++i)
             cell += " a" + QByteArray::number(i) + "=\"\"";
         cell += "/>";
         return sheettest::package("<row r=\"1\">" + cell.repeated((32 << 20) / cell.size() - 10) + "</row>", {}, {},
                                   sheettest::fast);
     }},
    {"200,000 shared strings of 150 characters", [] {
         return sheettest::package(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
                                   {{"sharedStrings.xml", sharedStrings(200000, 150)}}, {}, sheettest::fast);
     }},
    {"524,288 numbers", [] {
         return sheettest::package(fullSheet([](int r, int c) { return "<c><v>" + QByteArray::number(r * 8 + c) + ".25</v></c>"; }),
                                   {}, {}, sheettest::fast);
     }},
    {"524,288 dates and times", [] {
         return sheettest::package(fullSheet([](int r, int c) {
                                       return "<c s=\"" + QByteArray(c % 2 ? "1" : "2") + "\"><v>" + QByteArray::number(40000 + r)
                                              + ".4375</v></c>";
                                   }),
                                   {{"styles.xml", kStyles}}, {}, sheettest::fast);
     }},
    {"all at once: 524,288 cells, 200,000 strings, 40 MB", [] {
         const auto cell = [](int r, int c) -> QByteArray {
             const QByteArray ref = "r=\"" + QByteArray(1, char('A' + c - 1)) + QByteArray::number(r) + "\"";
             if (c >= 2 && c <= 4)
                 return "<c " + ref + " t=\"s\"><v>" + QByteArray::number((r * 3 + c) % 200000) + "</v></c>";
             if (c == 5 || c == 6)
                 return "<c " + ref + " s=\"" + QByteArray::number(c - 4) + "\"><v>46145.43086805555555</v></c>";
             return "<c " + ref + "><v>" + QByteArray::number(r) + ".123456789012345</v></c>";
         };
         return sheettest::package(fullSheet(cell, (32 << 20) - 1000),
                                   {{"sharedStrings.xml", sharedStrings(200000, (8 << 20) / 200000 - 20)},
                                    {"styles.xml", kStyles}},
                                   {}, sheettest::fast);
     }},
};

void readWorstWithinBounds(benchmark::State& state)
{
    readCrafted(state, kWorst[state.range(0)], false);
}
BENCHMARK(readWorstWithinBounds)->DenseRange(0, std::size(kWorst) - 1)->Apply(minimum);

}  // namespace

BENCH_QT_MAIN()
