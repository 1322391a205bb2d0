#include "common/printing.h"
#include "platform/print/printer.h"

#include <gtest/gtest.h>

namespace {

TEST(PageLimit, FollowsTheConfiguredLinesPerPage)
{
    struct Case { const char* salto; int lines; };
    const int most = common::kMostLinesPerPage;
    const Case cases[] = {{"66", 66}, {" 60 ", 60}, {"", 66}, {"abc", 66}, {"0", 0}, {"40 lineas", 40},
                          // More lines than a page limit can count: as many as it can.
                          {"99999999999", most}, {"-99999999999", -most}, {"1e400", most}};
    for (const Case& c : cases) {
        EXPECT_EQ(common::linesPerPage(QString::fromLatin1(c.salto)), c.lines) << c.salto;
        EXPECT_EQ(common::pageLimit(QString::fromLatin1(c.salto)), 216 * c.lines) << c.salto;
    }
}

TEST(Saltopag, BreaksAtTheLimitWithTheListingsOwnHeader)
{
    print::Printer& printer = print::printer();
    common::PageBreak state{common::pageLimit(QStringLiteral("66")), 1, common::pageHeader(QStringLiteral("Historial"), 30, 2)};
    ASSERT_EQ(state.limit, 14256);

    // Just under the limit nothing happens; at it, an empty line, a new page and the header.
    EXPECT_FALSE(common::saltopag(printer, state, 14255));
    EXPECT_EQ(state.page, 1);
    EXPECT_TRUE(common::saltopag(printer, state, 14256));
    EXPECT_EQ(state.page, 2);
    EXPECT_EQ(printer.page(), 2);
    // Header line, then two empty lines.
    EXPECT_DOUBLE_EQ(printer.currentY(), 3 * printer.lineHeight());
    ASSERT_TRUE(printer.endDoc());

    const QStringList lines = print::recording()->lines();
    const QString header = QStringLiteral("     Historial") + QString(30, u' ') + QStringLiteral(" 2 ");
    ASSERT_TRUE(lines.contains(header)) << lines.join(u'\n').toStdString();
}

TEST(Saltopag, ZeroLinesPerPageBreaksAfterEveryLine)
{
    print::Printer& printer = print::printer();
    common::PageBreak state{common::pageLimit(QStringLiteral("0")), 1, common::pageHeader(QStringLiteral("Plan"), 50, 2)};
    for (int i = 0; i < 3; ++i) {
        const double before = printer.currentY();
        printer.print(QStringLiteral("linea"));
        EXPECT_TRUE(common::saltopag(printer, state, before));
    }
    EXPECT_EQ(state.page, 4);
}

TEST(PrintingFields, CutOrPadToTheWidth)
{
    EXPECT_EQ(common::field(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(common::field(QStringLiteral("AB"), 4), QStringLiteral("AB  "));
    EXPECT_EQ(common::fieldRight(QStringLiteral("12"), 5), QStringLiteral("   12"));
}

// A text longer than its column goes on beneath it: cut before a run of blanks where one starts
// within the width, at the width otherwise; put together the pieces give the text back.
TEST(PrintingFields, ColumnPiecesKeepTheWholeText)
{
    const struct {
        const char* text;
        int width;
        QStringList pieces;
    } cases[] = {
        {"", 5, {""}},
        {"TOLEDO", 10, {"TOLEDO"}},
        {"TOLEDO", 6, {"TOLEDO"}},
        {"VILLANUEVA DE LA SERENA Y DON BENITO SUR", 30, {"VILLANUEVA DE LA SERENA Y DON", " BENITO SUR"}},
        {"ALMODOVAR DEL CAMPO Y PUERTOLLANO", 30, {"ALMODOVAR DEL CAMPO Y", " PUERTOLLANO"}},
        // A cut within a word, where no blank comes in time, shows no indent: it does not print
        // as the text with a blank there.
        {"ABCDEFGH IJ", 5, {"ABCDE", "FGH", " IJ"}},
        {"ABCDE FGHIJ", 5, {"ABCDE", " FGHI", "J"}},
        // Two blanks: both go on the next line.
        {"ABC  DEF", 5, {"ABC", "  DEF"}},
        {"A B C D E F", 4, {"A B", " C D", " E F"}},
    };
    for (const auto& c : cases) {
        const QStringList pieces = common::columnPieces(QString::fromLatin1(c.text), c.width);
        EXPECT_EQ(pieces, c.pieces) << c.text;
        EXPECT_EQ(pieces.join(QString()), QString::fromLatin1(c.text)) << c.text;
    }
    EXPECT_EQ(common::rowLines("  1  ", "ABCDE FGHIJ", 5, "  after"),
              QStringList({"  1  ABCDE  after", "      FGHI", "     J"}));
    EXPECT_EQ(common::rowLines("  1  ", "AB", 5, "  after"), QStringList({"  1  AB     after"}));
}

}  // namespace
