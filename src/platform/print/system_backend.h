#pragma once
// The system printer: the default CUPS destination, or a PDF in the documents folder opened in
// the desktop's viewer when there is no printer. A document is drawn when it ends, fitted to the
// printable width (fitToWidth): its widest line is known only then.

#include "platform/print/printer.h"

#include <QPainter>
#include <memory>
#include <vector>

class QPrinter;

namespace print {

class SystemBackend : public Backend {
public:
    SystemBackend();
    ~SystemBackend() override;

    double pageWidth() const override;
    double pageHeight() const override;
    bool begin(const QString& documentName) override;
    void text(double x, double y, const QString& text, const QString& font, double size, bool bold,
              bool centred, bool freeText) override;
    void newPage() override;
    bool end() override;

    // The PDF the last document was written to; empty when it went to a printer.
    QString pdfFile() const { return m_pdfFile; }

    // The default CUPS destination's name, empty when there is none.
    static QString cupsDefault();

private:
    // Chooses the destination for the next document and reads its printable area.
    void prepare() const;
    double toDevice(double twips) const;
    void draw(const Piece& piece);

    mutable std::unique_ptr<QPrinter> m_printer;
    mutable double m_width = 0;
    mutable double m_height = 0;
    QPainter m_painter;
    QString m_pdfFile;
    std::vector<Piece> m_pieces;  // the document's text, page by page, until it ends
    int m_page = 1;
};

}  // namespace print
