#pragma once
// The printer the listings print on: a current position in twips, a font, lines of
// fixed-width text, new page and end of document. Line height and text width follow the
// metrics of "Courier New" in every backend, so page breaks are the same on screen, on paper
// and in tests.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <QPageLayout>

namespace print {

constexpr double kTwipsPerInch = 1440.0;
// What every listing leaves blank at each edge of the paper.
constexpr double kMarginInches = 0.25;

// The page the listings are laid on: A4 upright with kMarginInches at each edge.
QPageLayout listingPage();

// Where the pages go. The printer hands each piece of text with its position and font.
class Backend {
public:
    virtual ~Backend() = default;
    // Printable area in twips.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    virtual bool begin(const QString& documentName) = 0;  // false: nothing can be printed
    // An empty text is an empty line; a backend that draws may skip it.
    // A centred text was placed in the middle of the printable width (centred()); a free text
    // ends a line and does not widen the page (printWithFreeText).
    virtual void text(double x, double y, const QString& text, const QString& font, double size, bool bold,
                      bool centred, bool freeText) = 0;
    virtual void newPage() = 0;
    virtual bool end() = 0;  // false when the document could not be written or sent
};

// One piece of printed text, as the recording backend keeps it.
struct Piece {
    int document = 1;  // counted from 1 since the recording was cleared
    int page = 1;      // within its document
    double x = 0;
    double y = 0;
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    bool centred = false;  // a title centred across the printed width
    bool freeText = false;  // a note or the like after a line's columns (printWithFreeText)
};

// A document laid on a page of the printable width, as drawn: when its lines run past the
// width, every position and size is scaled down so that the widest line of text fits, the
// layout kept character for character (a text begun left of the page, as a title wider than
// the page, is moved in); lines and pages stay where the printer put them. Trailing blanks do
// not count. A rule (one character, neither a letter nor a digit, repeated) and a free text
// set no scale: they are cut at the printable width. A centred title is centred on the text's
// width as printed, so it stays in the middle of a page scaled down. A document that fits is
// drawn as printed.
std::vector<Piece> fitToWidth(const std::vector<Piece>& pieces, double pageWidth);

// A4 with 0.25-inch margins (11186 x 16118 twips printable); keeps everything printed, for tests.
class RecordingBackend : public Backend {
public:
    double pageWidth() const override;
    double pageHeight() const override;
    bool begin(const QString& documentName) override;
    void text(double x, double y, const QString& text, const QString& font, double size, bool bold,
              bool centred, bool freeText) override;
    void newPage() override;
    bool end() override;

    const std::vector<Piece>& pieces() const { return m_pieces; }
    // The text of each printed line, in order down each page. Pieces with the same page and
    // vertical position make one line, each placed at its column (its x over the width of one
    // character at its own size, rounded), blanks filling the gaps; no blanks are added at the
    // end. Before page N (N >= 2) of a document comes the line "<<page N>>"; before document
    // N (N >= 2) the line "<<document N>>".
    QStringList lines() const;
    int pages() const { return m_pages.empty() ? 0 : m_pages.back(); }  // of the last document
    int documents() const { return int(m_pages.size()); }
    int ended() const { return m_ended; }  // documents ended
    QStringList documentNames() const { return m_names; }
    // When set, end() fails as a printer that cannot print would.
    void setFailing(bool failing) { m_failing = failing; }
    void clear();

private:
    std::vector<Piece> m_pieces;
    QStringList m_names;
    std::vector<int> m_pages;  // pages of each document begun
    int m_ended = 0;
    bool m_failing = false;
};

class Printer {
public:
    explicit Printer(std::unique_ptr<Backend> backend);

    void setFontName(const QString& name) { m_font = name; }
    void setFontSize(double points) { m_size = points; }
    void setFontBold(bool bold) { m_bold = bold; }
    void setPaperSize(int code) { m_paper = code; }  // 9 is A4; the only size used

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }

    double scaleWidth() const;   // printable width in twips
    double scaleHeight() const;  // printable height in twips
    double textWidth(const QString& text) const;
    double lineHeight() const;

    // Prints text at the current position and moves to the start of the next line. A line
    // that would begin below the printable height first starts a new page.
    void print(const QString& text = QString());
    // Prints text and stays on the line: the next text goes on after it.
    void printPart(const QString& text);
    // Prints text on a line of its own, centred: from the middle of the printable width less
    // half the text's width, and kept in the middle when the page is scaled to fit (fitToWidth).
    void printCentred(const QString& text);
    // Prints text and after it, on the same line, a free text (a note) that never widens the
    // page: the page is fitted to its lines without it. A free text that runs past the right edge
    // of the widest line printed so far in the document (the page's edge, when that is wider) is
    // wrapped at its blanks, a word longer than a line broken, and goes on, on the lines below,
    // from wrapColumn (characters of the current size from the left edge). So it is printed
    // whole at the page's own size. Its line breaks print as blanks.
    void printWithFreeText(const QString& text, const QString& freeText, int wrapColumn);
    // A number printed as a number: the place of the sign, CStr(n), a blank (" 2 ", "-2 ").
    static QString numberText(double n);

    void newPage();
    // Ends the document; false when it could not be printed or written. Either way the printer
    // is then ready for a new document: page 1, position 0, the default document name.
    bool endDoc();
    int page() const { return m_page; }

    // The name the document carries; taken when its first line is printed.
    void setDocumentName(const QString& name) { m_documentName = name; }
    QString documentName() const { return m_documentName; }

    Backend& backend() { return *m_backend; }

private:
    void ensureStarted();
    void breakPageIfFull();
    void put(const QString& text, bool centred = false, bool freeText = false);
    std::unique_ptr<Backend> m_backend;
    QString m_font = QStringLiteral("Courier New");
    double m_size = 10;
    bool m_bold = false;
    int m_paper = 9;
    double m_x = 0;
    double m_y = 0;
    int m_page = 1;
    double m_widest = 0;  // right edge of the widest line of the document so far, free texts aside
    bool m_started = false;
    bool m_ok = true;
    QString m_documentName;
};

// The name a document carries when nobody named it.
QString defaultDocumentName();

// The printer the program prints on: one Printer on the selected backend, kept between
// listings and ready for a new document after each endDoc.
Printer& printer();
// Chooses what printer() prints on: the system printer (or a PDF when there is none), or the
// recording backend that tests read. Either way a fresh Printer (and an empty recording).
enum class Target { System, Recording };
void selectTarget(Target target);
RecordingBackend* recording();  // the recording backend when selected, else nullptr
// The name the next document carries (the PDF file takes it: "<name> yyyy-mm-dd hh.mm.ss.pdf").
void setDocumentName(const QString& name);
// The same from what the listing is and what it is of (a race's code, a ring): "<what> <key>",
// or what alone when the key is empty.
void setDocumentName(const QString& what, const QString& key);

// The system printer's destination: the default CUPS printer's name, empty when there is none
// (then the document becomes a PDF in the documents folder). Tests replace the look-up.
using PrinterLookup = std::function<QString()>;
void setPrinterLookup(PrinterLookup lookup);  // an empty function gives the real look-up back
QString defaultPrinterName();

// Puts the real printer look-up and the System target back.
void resetSeams();

}  // namespace print
