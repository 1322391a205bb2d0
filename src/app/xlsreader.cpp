// The .xls reading helper: reads one legacy workbook with FreeXL and writes its cells on the
// standard output (the reply of platform/sheet/xlsreply.h). FreeXL has memory faults, so it
// runs here, in a process that may crash or be stopped, under a memory and a processor-time
// limit, and never inside the main program.

#include "platform/sheet/xlsreply.h"

#include <freexl.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace sheet::xlsreply;

// Far above what a clock sheet or a template needs; a sheet that declares the format's largest
// size makes FreeXL allocate some 268 MB before any check.
constexpr rlim_t kMemoryBytes = rlim_t(128) << 20;
constexpr rlim_t kProcessorSeconds = 5;

void limit(int resource, rlim_t value)
{
    const rlimit l{value, value};
    setrlimit(resource, &l);
}

// The reply goes out as it is made; the main program bounds what it takes.
void u8(std::uint8_t v) { std::putchar(v); }
void u32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        u8(std::uint8_t(v >> (8 * i)));
}
void text(const char* t)
{
    const std::size_t n = t ? std::strlen(t) : 0;
    u32(std::uint32_t(n));
    std::fwrite(t ? t : "", 1, n, stdout);
}
void f64(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        u8(std::uint8_t(bits >> (8 * i)));
}

[[noreturn]] void end(Status status)
{
    u8(EndTag);
    u8(status);
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    limit(RLIMIT_AS, kMemoryBytes);
    limit(RLIMIT_CPU, kProcessorSeconds);
    limit(RLIMIT_CORE, 0);
    const unsigned long long maxCells = std::strtoull(argv[2], nullptr, 10);
    std::fputs(magic, stdout);

    // FreeXL allocates the cells of every sheet as large as the sheet declares itself while it
    // opens the file; the memory limit is what stops a file that declares the largest sheets.
    const void* handle = nullptr;
    const int opened = freexl_open(argv[1], &handle);
    if (opened != FREEXL_OK)
        end(opened == FREEXL_INSUFFICIENT_MEMORY ? TooLarge : NotReadable);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 || sheets > 65535)
        end(NotReadable);
    for (unsigned int i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle, (unsigned short)i) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            end(NotReadable);
        u8(SheetTag);
        text(name);
        // Only cells holding a value count, as in an .xlsx sheet; the size the sheet declares is
        // bounded by the memory limit, FreeXL having allocated it already. One cell past the
        // bound is enough for the program to refuse this sheet alone.
        unsigned long long written = 0;
        for (unsigned int r = 0; r < rows && written <= maxCells; ++r) {
            for (unsigned short c = 0; c < columns && written <= maxCells; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    end(NotReadable);
                Kind kind;
                switch (value.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE:
                    kind = Number;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    kind = Text;
                    break;
                case FREEXL_CELL_DATE:
                    kind = Date;
                    break;
                case FREEXL_CELL_DATETIME:
                    kind = DateTime;
                    break;
                case FREEXL_CELL_TIME:
                    kind = Time;
                    break;
                default:
                    continue;
                }
                ++written;
                u8(CellTag);
                u32(r);
                u32(c);
                u8(kind);
                if (kind == Number)
                    f64(value.type == FREEXL_CELL_INT ? double(value.value.int_value) : value.value.double_value);
                else
                    text(value.value.text_value);
            }
        }
    }
    freexl_close(handle);
    end(Read);
}
