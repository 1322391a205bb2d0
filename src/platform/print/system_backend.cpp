#include "platform/print/system_backend.h"

#include "platform/sys/sys.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

namespace {

// The faces the listings name ("Courier New", "Arial", "Times New Roman") drawn with the
// Liberation face of the same metrics, so text widths match the printer's own measure.
QString deviceFamily(const QString& family)
{
    if (family.compare(u"Courier New", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (family.compare(u"Arial", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(u"Times New Roman", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return family;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// "<name> yyyy-mm-dd hh.mm.ss.pdf" in the documents folder; " (2)" and on when that is taken.
QString pdfPath(QString name)
{
    name.replace(u'/', u'-');
    const QDateTime t = sys::now();
    const QString stem = sys::documentsFolder() + u'/' + name + u' ' + QString::number(t.date().year()) + u'-'
        + twoDigits(t.date().month()) + u'-' + twoDigits(t.date().day()) + u' ' + twoDigits(t.time().hour()) + u'.'
        + twoDigits(t.time().minute()) + u'.' + twoDigits(t.time().second());
    QString path = stem + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").pdf");
    return path;
}

}  // namespace

SystemBackend::SystemBackend() = default;

SystemBackend::~SystemBackend()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPageLayout listingPage()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches), QPageLayout::Inch);
}

QString SystemBackend::cupsDefault()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QString() : info.printerName();
}

void SystemBackend::prepare() const
{
    if (m_printer)
        return;
    const QString destination = defaultPrinterName();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (destination.isEmpty())
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    else
        m_printer->setPrinterName(destination);
    if (destination.isEmpty()) {
        m_printer->setPageLayout(listingPage());
    } else {
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setPageOrientation(QPageLayout::Portrait);
    }
    // In millimetres, which A4 is defined in (points are rounded to whole points): the PDF gets
    // the recording backend's printable area, so it breaks pages where the tests do.
    const QRectF area = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    m_width = area.width() / 25.4 * kTwipsPerInch;
    m_height = area.height() / 25.4 * kTwipsPerInch;
}

double SystemBackend::pageWidth() const
{
    prepare();
    return m_width;
}

double SystemBackend::pageHeight() const
{
    prepare();
    return m_height;
}

double SystemBackend::toDevice(double twips) const
{
    return twips / kTwipsPerInch * m_printer->resolution();
}

bool SystemBackend::begin(const QString& documentName)
{
    prepare();
    m_printer->setDocName(documentName);
    m_pdfFile.clear();
    m_pieces.clear();
    m_page = 1;
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        m_pdfFile = pdfPath(documentName);
        m_printer->setOutputFileName(m_pdfFile);
    }
    return m_painter.begin(m_printer.get());
}

void SystemBackend::text(double x, double y, const QString& text, const QString& font, double size, bool bold,
                         bool centred, bool freeText)
{
    if (!m_painter.isActive() || text.isEmpty())
        return;
    m_pieces.push_back(Piece{1, m_page, x, y, text, font, size, bold, centred, freeText});
}

void SystemBackend::newPage()
{
    if (m_painter.isActive())
        ++m_page;
}

void SystemBackend::draw(const Piece& piece)
{
    QFont face(deviceFamily(piece.font));
    face.setPointSizeF(piece.size);
    face.setBold(piece.bold);
    m_painter.setFont(face);
    // The position is the top-left corner of the text, not its baseline.
    const QRectF box(toDevice(piece.x), toDevice(piece.y), toDevice(m_width), toDevice(m_height));
    m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, piece.text);
}

bool SystemBackend::end()
{
    if (m_painter.isActive()) {
        int page = 1;
        for (const Piece& piece : fitToWidth(m_pieces, m_width)) {
            for (; page < piece.page; ++page)
                m_printer->newPage();
            draw(piece);
        }
        for (; page < m_page; ++page)
            m_printer->newPage();
        m_pieces.clear();
    }
    bool ok = m_painter.isActive() && m_painter.end();
    if (ok && !m_pdfFile.isEmpty()) {
        ok = QFileInfo(m_pdfFile).size() > 0;
        // Without a viewer the listing would vanish silently into the documents folder.
        if (ok && !sys::openInDesktop(m_pdfFile))
            ui::msgBox(QStringLiteral("No se ha podido abrir el listado: ningún visor de PDF lo abrió.\n"
                                      "El listado está guardado en ")
                           + QDir::toNativeSeparators(m_pdfFile),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Aviso"));
    }
    // The next document looks for the printer again.
    m_printer.reset();
    return ok;
}

}  // namespace print
