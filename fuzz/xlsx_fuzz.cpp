// Feeds arbitrary bytes to the .xlsx reader as a workbook, reads every sheet and writes a filled
// copy of it; any crash, hang or sanitizer report is a fault of the reader.

#include "fuzz_support.h"
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QtGlobal>
#include <QString>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString target = QDir::temp().filePath(QStringLiteral("xlsx_fuzz_%1.xlsx").arg(getpid()));
    sheet::Limits limits;
    limits.partBytes = 4 << 20;
    limits.packageBytes = 16 << 20;
    limits.sheetCells = 100000;
    QString error;
    auto book = sheet::Workbook::fromXlsx(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                          QStringLiteral("fuzz.xlsx"), &error, limits);
    if (!book)
        return 0;
    for (const QString& name : book->sheetNames()) {
        sheet::Sheet* s = book->sheet(name, &error);
        if (!s)
            continue;
        (void)s->text(1, 1);
        (void)s->lastRow();
        s->setText(2, 2, QStringLiteral("a & <b>"));
        s->setNumber(1, 3, 2025);
        s->setText(s->lastRow() + 1, 1, QStringLiteral("fin"));
    }
    book->saveAs(target, &error);
    return 0;
}
