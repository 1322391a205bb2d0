#pragma once
// The printer object of the original runtime: a current position in twips, a font, lines of
// fixed-width text, new page and end of document. Line height and text width follow the
// metrics of "Courier New" in every backend, so page breaks are the same on screen, on paper
// and in tests.

#include <QString>
#include <memory>
#include <vector>

namespace print {

constexpr double kTwipsPerInch = 1440.0;

// Where the pages go. The printer hands each piece of text with its position and font.
class Backend {
public:
    virtual ~Backend() = default;
    // Printable area in twips.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    virtual bool begin(const QString& documentName) = 0;  // false: nothing can be printed
    virtual void text(double x, double y, const QString& text, const QString& font, double size, bool bold) = 0;
    virtual void newPage() = 0;
    virtual bool end() = 0;  // false when the document could not be written or sent
};

// One piece of printed text, as the recording backend keeps it.
struct Piece {
    int page = 1;
    double x = 0;
    double y = 0;
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
};

// A4 with 0.25-inch margins (16118 twips high); keeps everything printed, for tests.
class RecordingBackend : public Backend {
public:
    double pageWidth() const override;
    double pageHeight() const override;
    bool begin(const QString& documentName) override;
    void text(double x, double y, const QString& text, const QString& font, double size, bool bold) override;
    void newPage() override;
    bool end() override;

    const std::vector<Piece>& pieces() const { return m_pieces; }
    // The text of each printed line, page by page, pieces on one line joined at their columns;
    // a new page is marked by a line "<<page N>>".
    QStringList lines() const;
    int pages() const { return m_page; }
    int documents() const { return m_documents; }
    void clear();

private:
    std::vector<Piece> m_pieces;
    int m_page = 1;
    int m_documents = 0;
};

class Printer {
public:
    explicit Printer(std::unique_ptr<Backend> backend);

    void setFontName(const QString& name) { m_font = name; }
    void setFontSize(double points) { m_size = points; }
    void setFontBold(bool bold) { m_bold = bold; }
    QString fontName() const { return m_font; }
    double fontSize() const { return m_size; }
    bool fontBold() const { return m_bold; }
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
    // Prints text and stays on the line (the original's trailing ";").
    void printPart(const QString& text);
    // " " + CStr(n) + " ": a number printed as a number.
    static QString numberText(double n);

    void newPage();
    // Ends the document; false when it could not be printed or written.
    bool endDoc();
    int page() const { return m_page; }

    Backend& backend() { return *m_backend; }

private:
    void ensureStarted();
    std::unique_ptr<Backend> m_backend;
    QString m_font = QStringLiteral("Courier New");
    double m_size = 10;
    bool m_bold = false;
    int m_paper = 9;
    double m_x = 0;
    double m_y = 0;
    int m_page = 1;
    bool m_started = false;
    bool m_ok = true;
};

// The printer the program prints on. A fresh Printer on the selected backend for each document
// (the original's Printer object after EndDoc).
Printer& printer();
// Chooses what printer() prints on: the system printer (or a PDF when there is none), or the
// recording backend that tests read.
enum class Target { System, Recording };
void selectTarget(Target target);
RecordingBackend* recording();  // the recording backend when selected, else nullptr
// The name the next document carries (the PDF file takes it: "<name> yyyy-mm-dd hh.mm.ss.pdf").
void setDocumentName(const QString& name);

}  // namespace print
