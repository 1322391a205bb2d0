// Reading a clock's workbook: a sheet of 5,000 arrivals as .xlsx, the small .xls fixture
// through the reading helper, and the crafted workbooks the reader refuses (each one's time is
// the time to the refusal).

#include "platform/sheet/workbook.h"
#include "platform/sheet/sheet_support.h"
#include "results/clockimport.h"
#include "support/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <optional>

namespace {

constexpr int kArrivals = 5000;

// A sheet as a spreadsheet program writes it: shared strings for the ring, colour and sex,
// styled serials for the date and the time.
QByteArray clockWorkbook()
{
    QByteArray rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>N</t></si>)";
    for (int i = 0; i < kArrivals; ++i) {
        const QByteArray r = QByteArray::number(i + 2);
        strings += "<si><t>ES 05 123456 " + QByteArray::number(1000000 + i) + "</t></si>";
        rows += "<row r=\"" + r + "\" spans=\"1:6\"><c r=\"A" + r + "\"><v>" + QByteArray::number(i + 1)
                + "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + QByteArray::number(i + 1) + "</v></c><c r=\"C" + r
                + "\" t=\"s\"><v>" + QByteArray::number(kArrivals + 1 + i % 2) + "</v></c><c r=\"D" + r
                + "\" t=\"s\"><v>" + QByteArray::number(kArrivals + 3 + i % 2) + "</v></c><c r=\"E" + r
                + "\" s=\"1\"><v>46145</v></c><c r=\"F" + r + "\" s=\"2\"><v>0." + QByteArray::number(40000 + i)
                + "</v></c></row>";
    }
    strings += "<si><t>Azul</t></si><si><t>Rodado</t></si><si><t>M</t></si><si><t>H</t></si></sst>";
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="21"/></cellXfs></styleSheet>)";
    return sheettest::package(rows, {{"sharedStrings.xml", strings}, {"styles.xml", styles}});
}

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
    const QByteArray data = clockWorkbook();
    for (auto _ : state) {
        QString error;
        const auto rows = arrivals(data, &error);
        if (!rows) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(*rows);
    }
    state.counters["rows"] = kArrivals;
    state.counters["KB"] = double(data.size()) / 1024;
}
BENCHMARK(readClockXlsx)->Apply(minimum);

// The reading helper lies beside this program, as it lies beside the main one.
void readClockXls(benchmark::State& state)
{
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

// The slowest workbooks within every bound: as much XML as the reader is given, in the
// elements that cost it most.
const Crafted kWorst[] = {
    {"cells without values", [] {
         return sheettest::package("<row r=\"1\">" + QByteArray(R"(<c r="A1" s="1"/>)").repeated(240000) + "</row>");
     }},
    {"cells of 64 attributes", [] {
         QByteArray cell = R"(<c r="A1")";
         for (int i = 0; i < 62; ++i)
             cell += " a" + QByteArray::number(i) + "=\"\"";
         cell += "/>";
         return sheettest::package("<row r=\"1\">" + cell.repeated((4 << 20) / cell.size() - 10) + "</row>");
     }},
    {"shared strings", [] {
         return sheettest::package(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
                                   {{"sharedStrings.xml", "<sst>" + QByteArray("<si><t>x</t></si>").repeated(199000) + "</sst>"}});
     }},
    {"numbers", [] {
         QByteArray rows;
         for (int r = 1; r <= 7600; ++r) {
             rows += "<row r=\"" + QByteArray::number(r) + "\">";
             for (int c = 0; c < 26; ++c)
                 rows += "<c><v>1</v></c>";
             rows += "</row>";
         }
         return sheettest::package(rows);
     }},
};

void readWorstWithinBounds(benchmark::State& state)
{
    readCrafted(state, kWorst[state.range(0)], false);
}
BENCHMARK(readWorstWithinBounds)->DenseRange(0, std::size(kWorst) - 1)->Apply(minimum);

}  // namespace

BENCH_QT_MAIN()
