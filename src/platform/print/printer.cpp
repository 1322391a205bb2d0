/*
 * Implements the fixed-width printer. Printer keeps a position in twips and a font, and hands each
 * piece of text through put() to a Backend. The recording backend keeps the pieces for tests and
 * joins them into text lines; fitToWidth rescales a finished document's pieces to the page width.
 * Printer begins a document lazily on its first output or page break, breaks pages before a line
 * that would not fit, and endDoc() resets it for the next document. One Printer per process lives
 * in a function-local State and is rebuilt whenever the target changes.
 */
#include "platform/print/printer.h"

#include "platform/print/system_backend.h"
#include "platform/vb/vb.h"

#include <QCoreApplication>
#include <cmath>
#include <algorithm>
#include <map>
#include <tuple>

namespace print {

namespace {

// "Courier New": 2048 units to the em, a line of 2320 units, every character 1229 units wide.
constexpr double kLineUnits = 2320.0 / 2048.0;
// At 10 points one character is 1229/2048 × 10 × 20 ≈ 120.02 twips, and a line (kLineUnits) is
// about 226.56 twips.
constexpr double kCharUnits = 1229.0 / 2048.0;
constexpr double kTwipsPerPoint = 20.0;

double charWidth(double points)
{
    return kCharUnits * points * kTwipsPerPoint;
}

// A4 (210 x 297 mm) less a quarter inch on every side, in whole twips.
constexpr double kA4Width = 11906.0;
constexpr double kA4Height = 16838.0;
// 0.25 × 1440 = 360 twips, taken off both edges of each dimension.
constexpr double kRecordingMargin = kMarginInches * kTwipsPerInch;

}  // namespace

// ---- Fitting a document to the page ----

namespace {

// The characters of a text up to its last one that is not blank.
qsizetype shownLength(const QString& text)
{
    // "abc  " gives 3; a text of blanks only gives 0.
    qsizetype shown = text.size();
    while (shown > 0 && text[shown - 1].isSpace())
        --shown;
    return shown;
}

bool isRule(const QString& text)
{
    const QString rule = text.trimmed();
    // "----" and " == " are rules; "-" (too short), "ab" (begins with a letter) and "-=-" (mixed
    // characters) are not.
    if (rule.size() < 2 || rule[0].isLetterOrNumber())
        return false;
    return std::all_of(rule.begin(), rule.end(), [&](QChar c) { return c == rule[0]; });
}

// Whether a piece's width sets the page's scale.
bool setsWidth(const QString& text, bool centred, bool freeText)
{
    // A text with no shown characters never sets the width.
    return !centred && !freeText && shownLength(text) > 0 && !isRule(text);
}

// The lines of a free text: as many words as fit in firstRoom characters on the first, then
// room characters on each further one; a word longer than room is broken where a line ends.
// The first line may be empty.
QStringList wrapped(const QString& text, qsizetype firstRoom, qsizetype room)
{
    // Keeping room at least 1 means each pass on a fresh line takes at least one character of an
    // overlong word, so the loop always advances.
    room = std::max<qsizetype>(room, 1);
    QStringList lines{QString()};
    qsizetype fits = firstRoom;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        while (!word.isEmpty()) {
            QString& line = lines.back();
            const QString blank = line.isEmpty() ? QString() : QStringLiteral(" ");
            const qsizetype space = fits - line.size() - blank.size();
            // A word no longer than room moves whole to the next line; a longer one fills what is
            // left first. Example: firstRoom 5, room 4, text "ab cdefgh". "ab" fits; "cdefgh" has
            // 2 spaces left and is longer than 4, so "cd" joins the line and "efgh" takes the next
            // one. The result is ["ab cd", "efgh"].
            if (word.size() <= space || (word.size() > room && space > 0)) {
                line += blank + word.left(space);
                word.remove(0, space);
            }
            if (!word.isEmpty()) {
                lines.append(QString());
                fits = room;
            }
        }
    }
    return lines;
}

}  // namespace

std::vector<Piece> fitToWidth(const std::vector<Piece>& pieces, double pageWidth)
{
    // Only shown characters count, so trailing blanks never widen the span.
    const auto width = [](const Piece& piece) { return shownLength(piece.text) * charWidth(piece.size); };
    // The span of the text, rules and centred titles aside.
    double left = 0;
    double right = pageWidth;
    for (const Piece& piece : pieces) {
        if (!setsWidth(piece.text, piece.centred, piece.freeText))
            continue;
        left = std::min(left, piece.x);
        right = std::max(right, piece.x + width(piece));
    }
    // A centred title wider than that widens it by as much on either side.
    const double middle = (left + right) / 2;
    for (const Piece& piece : pieces) {
        if (piece.centred) {
            left = std::min(left, middle - width(piece) / 2);
            right = std::max(right, middle + width(piece) / 2);
        }
    }
    // Example: pageWidth 11186 with a span of 22372 gives a scale of 0.5; a span within the page
    // gives 1.
    const double scale = pageWidth > 0 && right - left > pageWidth ? pageWidth / (right - left) : 1.0;

    std::vector<Piece> laid;
    laid.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        Piece& out = laid.emplace_back(piece);
        if (piece.centred)
            out.x = middle - width(piece) / 2;
        // left is 0 or negative, so subtracting it moves a piece begun left of the page into view.
        // y and size are scaled with x so that lines keep their proportions.
        out.x = (out.x - left) * scale;
        out.y *= scale;
        out.size *= scale;
        if (piece.freeText || isRule(piece.text)) {
            // The room is counted in characters at the scaled size. The 1e-9 keeps a quotient like
            // 2.9999999 from flooring one short, and the clamp turns a piece starting past the
            // edge into an empty text.
            const double room = (pageWidth - out.x) / charWidth(out.size);
            out.text.truncate(qsizetype(std::clamp(std::floor(room + 1e-9), 0.0, double(out.text.size()))));
        }
    }
    return laid;
}

// ---- RecordingBackend ----

double RecordingBackend::pageWidth() const
{
    return kA4Width - 2 * kRecordingMargin;
}

double RecordingBackend::pageHeight() const
{
    return kA4Height - 2 * kRecordingMargin;
}

bool RecordingBackend::begin(const QString& documentName)
{
    // A document's number is its position in m_pages, and each new document starts on page 1.
    m_pages.push_back(1);
    m_names.append(documentName);
    return true;
}

void RecordingBackend::text(double x, double y, const QString& text, const QString& font, double size, bool bold,
                            bool centred, bool freeText)
{
    // Text or a page break before any begin() opens an unnamed document.
    if (m_pages.empty())
        begin(QString());
    // Every piece belongs to the last document begun.
    m_pieces.push_back(Piece{int(m_pages.size()), m_pages.back(), x, y, text, font, size, bold, centred, freeText});
}

void RecordingBackend::newPage()
{
    if (m_pages.empty())
        begin(QString());
    ++m_pages.back();
}

bool RecordingBackend::end()
{
    // Counts every call, failing or not.
    ++m_ended;
    return !m_failing;
}

QStringList RecordingBackend::lines() const
{
    // (document, page, y in whole twips) -> the line's text, its pieces laid in print order.
    std::map<std::tuple<int, int, long long>, QString> byLine;
    for (const Piece& piece : m_pieces) {
        // The map orders lines by document, page, then rounded y. The entry is made even for an
        // empty text, so an empty line appears as "".
        QString& line = byLine[{piece.document, piece.page, std::llround(piece.y)}];
        if (piece.text.isEmpty())
            continue;
        // At 10 points, x = 1200 gives 1200 / 120.02 ≈ 9.998, so column 10; a negative x is
        // clamped to column 0.
        const qsizetype column = std::max(0LL, std::llround(piece.x / charWidth(piece.size)));
        if (line.size() < column)
            line += QString(column - line.size(), u' ');
        // Gaps are padded first; replace then overwrites what is already at those columns, so a
        // later overlapping piece wins.
        line.replace(column, piece.text.size(), piece.text);
    }
    QStringList out;
    // One iterator serves all documents because the map's key order matches the document and page
    // loops.
    auto it = byLine.begin();
    for (int document = 1; document <= documents(); ++document) {
        if (document > 1)
            out << QStringLiteral("<<document %1>>").arg(document);
        // Every page begun shows its marker, even one that got nothing.
        for (int page = 1; page <= m_pages[document - 1]; ++page) {
            if (page > 1)
                out << QStringLiteral("<<page %1>>").arg(page);
            for (; it != byLine.end() && std::get<0>(it->first) == document && std::get<1>(it->first) == page; ++it)
                out << it->second;
        }
    }
    return out;
}

void RecordingBackend::clear()
{
    m_pieces.clear();
    m_names.clear();
    m_pages.clear();
    m_ended = 0;
    m_failing = false;
}

// ---- Printer ----

Printer::Printer(std::unique_ptr<Backend> backend)
    : m_backend(std::move(backend)), m_documentName(defaultDocumentName())
{
}

double Printer::scaleWidth() const
{
    // Delegating lets a SystemBackend choose its destination on the first query.
    return m_backend->pageWidth();
}

double Printer::scaleHeight() const
{
    return m_backend->pageHeight();
}

double Printer::textWidth(const QString& text) const
{
    // Every character counts, trailing blanks included, unlike the widths fitToWidth measures.
    return text.size() * charWidth(m_size);
}

double Printer::lineHeight() const
{
    return kLineUnits * m_size * kTwipsPerPoint;
}

void Printer::print(const QString& text)
{
    // put() may start a new page before writing; the line advance comes after.
    put(text);
    m_x = 0;
    m_y += lineHeight();
}

void Printer::printPart(const QString& text)
{
    put(text);
    m_x += textWidth(text);
}

void Printer::printCentred(const QString& text)
{
    // Centred on the page width, not on m_widest; fitToWidth recentres it on the text span when
    // the document is drawn.
    m_x = scaleWidth() / 2 - textWidth(text) / 2;
    put(text, true);
    m_x = 0;
    m_y += lineHeight();
}

void Printer::printWithFreeText(const QString& text, const QString& freeText, int wrapColumn)
{
    // "\r\n" is replaced first so a Windows line break becomes one blank, not two.
    QString flat = freeText;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(u'\n', u' ');
    flat.replace(u'\r', u' ');
    put(text);
    const double after = m_x + textWidth(text);
    // The wrap edge is the widest line so far or the page, whichever is larger.
    const double right = std::max(scaleWidth(), m_widest);
    const double cw = charWidth(m_size);
    double wrapX = wrapColumn * cw;
    // A wrap column with less than one character of room to its right falls back to the left edge.
    if (right - wrapX < cw)
        wrapX = 0;
    // Example: right 11186, x 6000, cw 120.02 gives 5186 / 120.02 ≈ 43.2, so 43 characters.
    const auto room = [&](double x) { return qsizetype(std::max(0.0, std::floor((right - x) / cw + 1e-9))); };
    // A free text whose shown length fits after the text stays on one line; otherwise it is
    // wrapped.
    const QStringList lines =
        shownLength(flat) <= room(after) ? QStringList{flat} : wrapped(flat, room(after), room(wrapX));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each wrapped line advances a line even when empty, so when nothing fit after the text
        // the note starts on the line below.
        m_x = i == 0 ? after : wrapX;
        if (!lines[i].isEmpty())
            put(lines[i], false, true);
        m_x = 0;
        m_y += lineHeight();
    }
}

QString Printer::numberText(double n)
{
    // The sign takes the leading blank's place.
    return (n < 0 ? QString() : QStringLiteral(" ")) + vb::CStr(n) + u' ';
}

void Printer::newPage()
{
    // A page break before any text still begins the document. m_page counts on even when the
    // backend failed to begin.
    ensureStarted();
    if (m_ok)
        m_backend->newPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

bool Printer::endDoc()
{
    bool ok = true;
    // The backend is ended only for a begun document, and a failed begin makes the result false.
    if (m_started)
        ok = m_backend->end() && m_ok;
    m_started = false;
    m_ok = true;
    m_page = 1;
    m_x = 0;
    m_y = 0;
    m_widest = 0;
    // The name is reset so that a name set for one document does not carry over to the next.
    m_documentName = defaultDocumentName();
    return ok;
}

void Printer::ensureStarted()
{
    if (m_started)
        return;
    m_started = true;
    // When begin fails, later puts and page breaks skip the backend, but the position still
    // advances.
    m_ok = m_backend->begin(m_documentName);
}

void Printer::breakPageIfFull()
{
    // Example at 10 points: y 15900 + 226.56 passes a height of 16118, so the line goes on a new
    // page.
    if (m_y + lineHeight() > scaleHeight())
        newPage();
}

void Printer::put(const QString& text, bool centred, bool freeText)
{
    ensureStarted();
    breakPageIfFull();
    // The right edge is measured from the current x; centred titles, free texts, rules and blank
    // texts leave m_widest as it is.
    if (setsWidth(text, centred, freeText))
        m_widest = std::max(m_widest, m_x + shownLength(text) * charWidth(m_size));
    if (m_ok)
        m_backend->text(m_x, m_y, text, m_font, m_size, m_bold, centred, freeText);
}

// ---- The program's printer ----

namespace {

struct State {
    Target target = Target::System;
    std::unique_ptr<Printer> printer;
    PrinterLookup lookup;
};

State& state()
{
    static State s;
    return s;
}

std::unique_ptr<Backend> makeBackend(Target target)
{
    if (target == Target::Recording)
        return std::make_unique<RecordingBackend>();
    return std::make_unique<SystemBackend>();
}

}  // namespace

QString defaultDocumentName()
{
    return QStringLiteral("Listado");
}

Printer& printer()
{
    State& s = state();
    // Built lazily on the first call after start-up or after selectTarget.
    if (!s.printer) {
        s.printer = std::make_unique<Printer>(makeBackend(s.target));
        // A system printer must not outlive the application's print support.
        static bool routineAdded = false;
        // The routine is registered at most once, and only once an application object exists; if
        // none exists yet, registration waits for a later call that builds a printer.
        if (!routineAdded && QCoreApplication::instance()) {
            routineAdded = true;
            qAddPostRoutine([] { state().printer.reset(); });
        }
    }
    return *s.printer;
}

void selectTarget(Target target)
{
    State& s = state();
    s.target = target;
    // Drops the current printer with any unfinished document; the next printer() call builds one
    // on the new target.
    s.printer.reset();
}

RecordingBackend* recording()
{
    // Builds the printer if needed; the cast yields nullptr when the backend is a SystemBackend.
    return dynamic_cast<RecordingBackend*>(&printer().backend());
}

void setDocumentName(const QString& name)
{
    printer().setDocumentName(name);
}

void setDocumentName(const QString& what, const QString& key)
{
    const QString k = key.trimmed();
    // ("Carrera", " 12 ") gives "Carrera 12"; a key of blanks gives what alone.
    setDocumentName(k.isEmpty() ? what : what + u' ' + k);
}

void setPrinterLookup(PrinterLookup lookup)
{
    state().lookup = std::move(lookup);
}

QString defaultPrinterName()
{
    // An empty std::function tests false, so the CUPS default is used.
    if (const PrinterLookup& lookup = state().lookup)
        return lookup();
    return SystemBackend::cupsDefault();
}

void resetSeams()
{
    setPrinterLookup({});
    selectTarget(Target::System);
}

}  // namespace print
