#pragma once
// What the printed listings share: the page limit from the configured lines per page, the
// page break after a body line, centred titles and fixed-width fields.

#include <QString>
#include <QStringList>
#include <functional>

namespace print { class Printer; }

namespace common {

// Twips allowed for one printed line; a page is full at kLineTwips times the lines per page.
constexpr int kLineTwips = 216;

// The most lines per page counted: a page limit in twips stays an int.
constexpr int kMostLinesPerPage = 2147483647 / kLineTwips;

// Lines per page from the configuration's text: 66 when it reads no digit ("" or "abc"),
// otherwise its leading number ("0" is 0: every line then breaks), within
// ±kMostLinesPerPage.
int linesPerPage(const QString& salto);
// 216 twips times the lines per page.
int pageLimit(const QString& salto);

// One listing's page break state: its limit, its page counter (1 on the first page, which
// carries no number) and what it prints at the top of each further page.
struct PageBreak {
    int limit = 0;
    int page = 1;
    std::function<void(print::Printer&, int page)> header;
};

// The common page header: 5 blanks, the title, a run of blanks and the page number printed as
// a number, then the given number of empty lines.
std::function<void(print::Printer&, int)> pageHeader(const QString& title, int blanks, int emptyLines);

// The page break, applied after a body line with the vertical position to test (noted before
// the line, or the current one, as each listing does). At or past the limit: an empty line, a
// new page, the counter raised, the header. Returns true when it started a new page.
bool saltopag(print::Printer& printer, PageBreak& state, double position);

// The heading that names the loft on the listings: "Palomar de : " and the fancier's name as
// given. A listing printed in capitals prints loftTitle(socio).toUpper().
QString loftTitle(const QString& socio);

// A date as the listings print it in an eight-character column: a "dd/mm/yyyy" text becomes
// "dd/mm/yy" (cutting it would print 12/04/2006 as 12/04/20); any other text stays as it is.
QString printedDate(const QString& date);

// The width of a printed field that holds every value of a format whole: the length of its
// widest value (common/columns.h).
int widthOf(const QString& widest);
int widthOf(const QStringList& widest);

// A fixed-width field: the text from the left, cut to the width or filled with blanks.
QString field(const QString& text, int width);
// The same, right-aligned in its width (cut from the left when longer).
QString fieldRight(const QString& text, int width);

// A free text printed whole in a column of the given width: the pieces the column shows on
// successive lines, each of at most that width. A piece ends before a run of blanks that starts
// within the width (the run opens the next piece, so a cut between words shows as an indent), and
// at the width when none does; put together the pieces are the text, so two texts never print
// alike. An empty text is one empty piece.
QStringList columnPieces(const QString& text, int width);

// The lines of a row whose column, after `before`, holds a text that may be longer than its
// width: the row's line (before, the first piece filled to the width, after), then each further
// piece on a line of its own, beneath in the same column.
QStringList rowLines(const QString& before, const QString& text, int width, const QString& after);

// Where a listing notes the position saltopag tests: before its body line, or after it.
enum class Noted { BeforeLine, AfterLine };
// Prints a row's lines and then applies saltopag once, as after a one-line row, with the
// position before or after the row's last line: a row is never parted across two pages. A free
// text (a note), when given, ends the row's first line without widening the page, wrapping from
// wrapColumn (Printer::printWithFreeText). Returns true when it started a new page.
bool printRow(print::Printer& printer, PageBreak& state, const QStringList& lines, Noted noted,
              const QString& freeText = {}, int wrapColumn = 0);
// Where a row's note wraps: under the column of a name (at nameColumn) when the name fits on one
// line, else from past the name's column (nameColumn + nameWidth + 1), clear of its pieces.
int noteColumn(const QStringList& rowLines, int nameColumn, int nameWidth);

}  // namespace common
