#pragma once
// What the printed listings share: the page limit from the configured lines per page, the
// page break after a body line, centred titles and fixed-width fields.

#include <QString>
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

}  // namespace common
