// Feeds arbitrary bytes to the program's side of the .xls path as the reading helper's reply
// (platform/sheet/xlsreply.h): whatever a crashed or misled helper writes, the workbook is
// within the reader's bounds or refused with a message, and it is never written back.

#include "fuzz_support.h"
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString target = QDir::temp().filePath(QStringLiteral("xls_fuzz_%1.xlsx").arg(getpid()));
    sheet::Limits limits;
    limits.rows = 1000;
    limits.columns = 50;
    limits.sheetCells = 5000;
    limits.cellChars = 500;
    QString error;
    auto book = sheet::Workbook::fromXlsReply(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                              QStringLiteral("fuzz.xls"), &error, limits);
    if (!book) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    for (const QString& name : book->sheetNames()) {
        sheet::Sheet* s = book->sheet(name, &error);
        if (!s)
            continue;
        if (s->lastRow() > limits.rows)
            std::abort();
        for (int row = 1; row <= s->lastRow() && row <= 3; ++row)
            for (int column = 1; column <= 6; ++column)
                if (s->text(row, column).size() > limits.cellChars)
                    std::abort();
        s->setText(1, 1, QStringLiteral("x"));
    }
    if (book->saveAs(target, &error))
        std::abort();
    return 0;
}
