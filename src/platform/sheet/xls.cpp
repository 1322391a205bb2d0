// Legacy .xls workbooks: the reading helper runs on the file in a process of its own, with a
// deadline, and its reply is taken within the reader's bounds. A helper that crashes, hangs or
// replies anything but a whole reply means the file is not readable.

#include "platform/sheet/cells_p.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xlsreply.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstring>

namespace sheet {

using namespace detail;

namespace {

// A function-local static, empty until setXlsReader sets it; xlsReader and readXls read it from
// here.
QString& readerProgram()
{
    static QString program;
    return program;
}

// Reads the reply's fields in order; any read past the end leaves it failed for good.
class ReplyReader {
public:
    // Keeps a reference, so the reply must outlive the reader.
    explicit ReplyReader(const QByteArray& data) : m_data(data) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at >= m_data.size(); }

    // Each read is little-endian; once the reader has failed, every read gives 0.
    quint8 u8() { return quint8(little(1)); }
    quint32 u32() { return quint32(little(4)); }
    double f64()
    {
        // The eight bytes are the double's bit pattern, copied rather than cast.
        const quint64 bits = little(8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A text of at most `most` bytes; a longer one fails the reply.
    QString text(qint64 most)
    {
        // The length is checked against `most` before any bytes are taken, so a huge length fails
        // without being read.
        const quint32 n = u32();
        if (n > most)
            m_ok = false;
        if (!m_ok || !take(n))
            return {};
        return QString::fromUtf8(m_data.constData() + m_at - n, qsizetype(n));
    }

private:
    // The next n bytes as a little-endian number; 0 past the end.
    quint64 little(int n)
    {
        if (!take(n))
            return 0;
        quint64 v = 0;
        for (int i = 0; i < n; ++i)
            v |= quint64(quint8(m_data[m_at - n + i])) << (8 * i);
        return v;
    }

    bool take(qint64 n)
    {
        // Compared as n against the bytes left, so a length near 2^32 cannot overflow m_at + n.
        if (!m_ok || n > m_data.size() - m_at) {
            m_ok = false;
            return false;
        }
        m_at += n;
        return true;
    }

    const QByteArray& m_data;
    qint64 m_at = 0;
    bool m_ok = true;
};

}  // namespace

QString xlsReader()
{
    return readerProgram();
}

void setXlsReader(const QString& program)
{
    readerProgram() = program;
}

std::unique_ptr<Workbook> Workbook::fromXlsReply(const QByteArray& reply, const QString& name, QString* error,
                                                 const Limits& limits)
{
    // The private constructor is reachable here; on failure readXlsReply has already cleared the
    // sheets.
    std::unique_ptr<Workbook> book(new Workbook);
    book->m_name = name;
    book->m_limits = limits;
    if (!book->readXlsReply(reply, error))
        return nullptr;
    return book;
}

bool Workbook::readXls(const QString& path, QString* error, const Progress& progress)
{
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString program = xlsReader();
    if (program.isEmpty())
        return fail(QStringLiteral("No se puede leer el archivo %1 porque falta el programa que lee los libros .xls.")
                        .arg(m_name));
    if (!QFileInfo::exists(program))
        return fail(QStringLiteral("No se puede leer el archivo %1 porque falta el programa %2, que lee los libros .xls.")
                        .arg(m_name, program));
    QProcess helper;
    // The helper gets no input and its error output is discarded, so it neither waits on input nor
    // blocks on a pipe nobody reads.
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    // Given the cell bound, the helper writes at most one cell past it per sheet, enough for the
    // check below to refuse that sheet.
    helper.start(program, {path, QString::number(m_limits.sheetCells)}, QIODevice::ReadOnly);
    if (!helper.waitForStarted())
        return fail(QStringLiteral("No se puede leer el archivo %1 porque no se puede iniciar el programa %2, que lee "
                                   "los libros .xls.")
                        .arg(m_name, program));

    // The reply is taken as it comes, so that neither its size nor the helper's time is unbounded.
    const qint64 share = QFileInfo(path).size() * m_limits.xlsMillisecondsPerMegabyte >> 20;
    // The share is 3000 ms per MiB: a 4 MiB file gives 4 × 2^20 × 3000 >> 20 = 12000, a deadline
    // of 22000 ms.
    const QDeadlineTimer deadline(m_limits.xlsMilliseconds + share);
    QByteArray reply;
    bool tooLong = false;
    // The wait is cut in short slices, so that the caller is told the helper is still at work.
    constexpr qint64 kSliceMilliseconds = 40;
    for (;;) {
        // Each wait lasts at most 40 ms and at least 1 ms, and ends early when output arrives, so
        // progress is told that often.
        helper.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, kSliceMilliseconds)));
        reply += helper.readAllStandardOutput();
        if (progress)
            progress(reply.size(), 0);
        if (reply.size() > m_limits.packageBytes) {
            tooLong = true;
            break;
        }
        if (helper.state() == QProcess::NotRunning || deadline.hasExpired())
            break;
    }
    // Still running means too long a reply or a missed deadline; it is killed and waited for so no
    // process remains.
    if (helper.state() != QProcess::NotRunning) {
        helper.kill();
        helper.waitForFinished();
        return fail(tooLong ? tooLarge(m_name) : notReadable(m_name));
    }
    // Output written between the last read and the exit is still taken.
    reply += helper.readAllStandardOutput();
    // A crash or a non-zero exit refuses the file whatever the reply holds.
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return fail(notReadable(m_name));
    return readXlsReply(reply, error);
}

bool Workbook::readXlsReply(const QByteArray& reply, QString* error)
{
    namespace wire = xlsreply;
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        // A failed reply leaves no partial sheets behind.
        m_sheets.clear();
        return false;
    };
    // Checked again here because fromXlsReply takes replies that did not come through readXls.
    if (reply.size() > m_limits.packageBytes)
        return fail(tooLarge(m_name));
    if (!reply.startsWith(wire::magic))
        return fail(notReadable(m_name));
    ReplyReader in(reply);
    // Skips the magic bytes startsWith has already checked.
    for (size_t i = 0; i < std::strlen(wire::magic); ++i)
        in.u8();

    Sheet* sheet = nullptr;
    for (;;) {
        const quint8 tag = in.u8();
        // Any failed read since the last tag shows here, so a truncated reply, one without its end
        // record, is refused.
        if (!in.ok())
            return fail(notReadable(m_name));
        if (tag == wire::EndTag) {
            const quint8 status = in.u8();
            // The status must be the reply's last byte.
            if (!in.ok() || !in.atEnd())
                return fail(notReadable(m_name));
            if (status == wire::TooLarge)
                return fail(tooLarge(m_name));
            if (status != wire::Read || m_sheets.empty())
                return fail(notReadable(m_name));
            // Cells are sorted only once the whole reply is accepted.
            for (const auto& s : m_sheets)
                s->index();
            return true;
        }
        if (tag == wire::SheetTag) {
            // Sheets are bounded like the parts of an .xlsx package.
            if (qsizetype(m_sheets.size()) >= m_limits.packageEntries)
                return fail(tooLarge(m_name));
            auto s = std::make_unique<Sheet>();
            // A name longer than the bound fails the reader, and is caught at the next tag read.
            s->m_name = in.text(m_limits.cellChars);
            s->m_loaded = true;
            sheet = s.get();
            m_sheets.push_back(std::move(s));
            continue;
        }
        // A cell record before any sheet record is refused.
        if (tag != wire::CellTag || !sheet)
            return fail(notReadable(m_name));
        const quint32 row = in.u32();
        const quint32 column = in.u32();
        const quint8 kind = in.u8();
        Cell cell;
        switch (kind) {
        case wire::Number:
            cell.kind = Cell::Kind::Number;
            cell.number = in.f64();
            cell.text = numberText(cell.number);
            break;
        case wire::Text:
            cell.kind = Cell::Kind::Text;
            // A UTF-16 unit takes at most 3 UTF-8 bytes, so this byte bound admits every allowed
            // text; the character count is checked below.
            cell.text = in.text(qint64(m_limits.cellChars) * 3);
            break;
        case wire::Date:
        case wire::DateTime:
        case wire::Time:
            // The record kind alone chooses what the cell shows.
            cell = freexlDateCell(in.text(64), kind == wire::Date       ? Shows::Date
                                               : kind == wire::DateTime ? Shows::DateTime
                                                                        : Shows::Time);
            break;
        default:
            return fail(notReadable(m_name));
        }
        if (!in.ok())
            return fail(notReadable(m_name));
        // A sheet beyond the bounds is refused on its own, as an .xlsx sheet is.
        if (!sheet->m_error.isEmpty())
            continue;
        // The helper counts from 0, so row 65535 is stored as row 65536, the last allowed. A sheet
        // past any bound loses its cells and records why, but later records are still parsed so
        // the reply as a whole is checked.
        if (row >= quint32(m_limits.rows) || column >= quint32(m_limits.columns)
            || qint64(sheet->m_cells.size()) >= m_limits.sheetCells || cell.text.size() > m_limits.cellChars) {
            sheet->m_error = sheetTooLarge(sheet->m_name, m_name);
            sheet->m_cells.clear();
            continue;
        }
        // Cells stay in reply order until index() sorts them.
        sheet->m_cells.emplace_back(cellKey(int(row) + 1, int(column) + 1), std::move(cell));
    }
}

}  // namespace sheet
