// Feeds arbitrary bytes to the club race file reader, checks what it cuts, and imports them
// into a loft database inside a transaction that is rolled back. A crash, a sanitizer report
// or an exception escaping the import is a fault.

#include "fuzz_support.h"
#include "exchange/clubfile.h"
#include "exchange/clubimport.h"
#include "platform/db/database.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

db::Database& loft()
{
    static std::shared_ptr<db::Database> database = [] {
        auto d = fuzzsupport::freshLoft(QStringLiteral("clubfile_fuzz"));
        d->exec(QStringLiteral("insert into Palomas (panilla, pestado) values (?, ?)"),
                {QStringLiteral("07-12345"), QStringLiteral("Encestada")});
        d->exec(QStringLiteral("insert into concurso (codigo, enceste) values (?, ?)"),
                {QStringLiteral("0712"), QStringLiteral("01/05/2007")});
        return d;
    }();
    return *database;
}

// A field as the reader must give it: within its width, no spaces round it.
void checkField(const QString& field, int width)
{
    if (field.size() > width || field.startsWith(u' ') || field.endsWith(u' '))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const exchange::ClubFile file = exchange::readClubFile(bytes);
    if (file.lines.size() != size_t(std::max(0, file.lineCount - 3)))
        std::abort();
    if (file.header.ordenada.size() > 10 || file.header.abcisa.size() > 10)
        std::abort();
    checkField(file.header.codigo, 5);
    checkField(file.header.provincia, 25);
    for (const exchange::ClubLine& line : file.lines) {
        checkField(line.codigo, 5);
        checkField(line.anilla, 10);
        checkField(line.orden, 2);
    }

    const exchange::ClubSettings settings{QStringLiteral("12345"), QStringLiteral("67890"), 4474000, 440000, false, 30};
    db::Database& database = loft();
    db::Transaction undo(database);  // never committed: every input starts from the same loft
    (void)exchange::importClubFile(database, bytes, QStringLiteral("fuzz.Pal"), settings, size % 2 == 0);
    return 0;
}
