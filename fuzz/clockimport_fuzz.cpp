// The clock import end to end: arbitrary bytes become the arrival sheet, either as the sheet part
// of the committed clock workbook (.xlsx) or as the .xls reading helper's reply; the sheet is
// read, cut into arrivals and saved into a race of a loft database inside a transaction that is
// rolled back. The first byte chooses the route and the race's mode. A crash, a sanitizer report
// or an exception other than the import's own refusals is a fault.

#include "fuzz_support.h"
#include "platform/sheet/sheet_support.h"
#include "platform/db/database.h"
#include "platform/sheet/workbook.h"
#include "results/clockimport.h"

#include <QBuffer>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The parts of the committed clock workbook, by name.
const sheettest::Parts& clockParts()
{
    static const auto parts = [] {
        QByteArray package = fuzzsupport::sourceFile("tests/fixtures/sheet/reloj.xlsx");
        QBuffer buffer(&package);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdUnzip))
            std::abort();
        sheettest::Parts out;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile file(&zip);
            file.open(QIODevice::ReadOnly);
            out.push_back({zip.getCurrentFileName(), file.readAll()});
        }
        return out;
    }();
    return parts;
}

// The clock workbook with its arrival sheet's part replaced by `sheetXml`.
QByteArray clockWorkbook(const QByteArray& sheetXml)
{
    sheettest::Parts parts = clockParts();
    for (auto& [name, data] : parts)
        if (name == u"xl/worksheets/sheet2.xml")
            data = sheetXml;
    return sheettest::zipParts(parts, 0);  // no compression: the fuzzer's time goes to the reader
}

db::Database& loft()
{
    static std::shared_ptr<db::Database> database = [] {
        auto d = fuzzsupport::freshLoft(QStringLiteral("clockimport_fuzz"));
        d->exec(QStringLiteral("insert into Palomas (panilla, pestado) values (?, ?)"),
                {QStringLiteral("05-0012345"), QStringLiteral("Encestada")});
        d->exec(QStringLiteral("insert into coldeta (codigo, anilla) values (?, ?)"),
                {QStringLiteral("0712"), QStringLiteral("06-6-77")});
        return d;
    }();
    return *database;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    (void)clockParts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString error;
    std::unique_ptr<sheet::Workbook> book = data[0] & 1
                                                ? sheet::Workbook::fromXlsReply(body, QStringLiteral("reloj.xls"), &error)
                                                : sheet::Workbook::fromXlsx(clockWorkbook(body), QStringLiteral("reloj.xlsx"), &error);
    sheet::Sheet* hoja = book ? book->sheet(QStringLiteral("Hoja4"), &error) : nullptr;
    if (!hoja) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const std::vector<results::ClockRow> rows = results::leehoja(*hoja);
    // Row 2 always, then at most every row the sheet holds.
    if (rows.empty() || int(rows.size()) > std::max(1, hoja->lastRow() - 1))
        std::abort();

    results::DeskRace race;
    race.race.codigo = QStringLiteral("0712");
    race.race.fsuelta = QDate(2026, 5, 3);
    race.basketing = data[0] & 2;
    race.flight = {QStringLiteral("07:30"), QStringLiteral("2"), QStringLiteral("06:45"), QStringLiteral("21:10"),
                   QStringLiteral("123456,78")};
    db::Database& database = loft();
    db::Transaction undo(database);  // never committed: every input starts from the same loft
    try {
        const results::ClockSaved saved = results::grabahoja(database, race, rows, QStringLiteral("12345"));
        // Each ring once: added, clocked now or kept, and at most once into the register.
        const qsizetype count = qsizetype(rows.size());
        if (saved.results + saved.clocked + saved.kept.size() > count || saved.pigeons.size() > count)
            std::abort();
        // A clocked row never goes in with a day before the release day.
        if (!race.basketing
            && database
                       .scalar(QStringLiteral("select count(*) from coldeta where codigo = ? and socio = ? and "
                                              "cast(dia as integer) < 1"),
                               {race.race.codigo, QStringLiteral("12345")})
                       .toNumber()
                   > 0)
            std::abort();
    } catch (const results::ClockError&) {
    } catch (const db::Error&) {
    }
    return 0;
}
