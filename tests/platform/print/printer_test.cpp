#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/sys/fake_desktop.h"
#include "platform/ui/testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using print::printer;

print::RecordingBackend& rec()
{
    print::RecordingBackend* r = print::recording();
    EXPECT_NE(r, nullptr);
    return *r;
}

TEST(Printer, CourierMetricsAtEachSize)
{
    struct Case {
        double points;
        double line;
        double threeChars;
    };
    const Case cases[] = {
        {10, 226.5625, 3 * 1229.0 / 2048 * 200},
        {12, 271.875, 3 * 1229.0 / 2048 * 240},
        {8, 181.25, 3 * 1229.0 / 2048 * 160},
    };
    for (const Case& c : cases) {
        printer().setFontSize(c.points);
        EXPECT_DOUBLE_EQ(printer().lineHeight(), c.line) << c.points;
        EXPECT_DOUBLE_EQ(printer().textWidth("abc"), c.threeChars) << c.points;
    }
    EXPECT_EQ(printer().textWidth(""), 0);
    EXPECT_EQ(printer().scaleWidth(), 11186);
    EXPECT_EQ(printer().scaleHeight(), 16118);
}

TEST(Printer, PrintMovesDownOneLineAndBackToTheLeft)
{
    print::Printer& p = printer();
    p.setCurrentX(500);
    p.print("uno");
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), p.lineHeight());
    for (int n = 2; n <= 63; ++n)
        p.print("linea");
    EXPECT_EQ(p.currentY(), 63 * 226.5625);
    EXPECT_EQ(p.page(), 1);
    ASSERT_EQ(rec().pieces().size(), 63u);
    EXPECT_EQ(rec().pieces()[0].x, 500);
    EXPECT_EQ(rec().pieces()[62].y, 62 * 226.5625);
}

// A listing notes the position before each body line and breaks after the line when the
// noted position reaches 216 twips per line times 66 lines.
TEST(Printer, PositionsFeedTheListingPageLimit)
{
    const double limit = 216.0 * 66;
    print::Printer& p = printer();
    for (const double start : {14255.0, 14256.0}) {
        p.setCurrentY(start);
        const double noted = std::round(p.currentY());
        p.print("cuerpo");
        EXPECT_EQ(rec().pieces().back().y, start);
        EXPECT_EQ(rec().pieces().back().page, 1);
        EXPECT_EQ(noted >= limit, start == 14256.0);
    }

    // From the top of a page the first line noted at or past the limit is the 64th.
    p.newPage();
    int lineAtLimit = 0;
    for (int n = 1; lineAtLimit == 0; ++n) {
        if (std::round(p.currentY()) >= limit)
            lineAtLimit = n;
        p.print("cuerpo");
    }
    EXPECT_EQ(lineAtLimit, 64);
    EXPECT_EQ(rec().pieces().back().y, 63 * 226.5625);
}

TEST(Printer, LineBelowThePrintableHeightStartsANewPage)
{
    print::Printer& p = printer();
    // 71 lines of 10 points fit in 16118 twips; the 72nd begins the next page.
    for (int n = 1; n <= 72; ++n)
        p.print(QString::number(n));
    EXPECT_EQ(p.page(), 2);
    EXPECT_EQ(p.currentY(), p.lineHeight());
    const QStringList lines = rec().lines();
    ASSERT_EQ(lines.size(), 73);
    EXPECT_EQ(lines[70], "71");
    EXPECT_EQ(lines[71], "<<page 2>>");
    EXPECT_EQ(lines[72], "72");
    EXPECT_EQ(rec().pieces().back().y, 0);

    // A line that ends exactly at the bottom still fits; a hair lower does not.
    p.newPage();
    p.setCurrentY(p.scaleHeight() - p.lineHeight());
    p.printPart("fondo");
    EXPECT_EQ(p.page(), 3);
    p.setCurrentY(p.scaleHeight() - p.lineHeight() + 0.01);
    p.printPart("fuera");
    EXPECT_EQ(p.page(), 4);
    EXPECT_EQ(p.currentY(), 0);
    EXPECT_EQ(p.currentX(), p.textWidth("fuera"));
}

TEST(Printer, PiecesOfOneLineJoinAtTheirColumns)
{
    print::Printer& p = printer();
    const QString title = "Plan de vuelo";
    p.setFontSize(12);
    p.setFontBold(true);
    p.setCurrentX(p.scaleWidth() / 2 - p.textWidth(title) / 2);
    p.print(title);
    p.setFontSize(10);
    p.setFontBold(false);
    p.print();
    p.printPart("Nombre");
    p.setCurrentX(p.currentX() + p.textWidth("   "));
    p.printPart("Anilla");
    p.print(" fin" + print::Printer::numberText(2));

    // 11186 / 2 - 13 characters of 12 points / 2 is 32.3 characters of 12 points.
    EXPECT_EQ(rec().lines(), QStringList({QString(32, u' ') + title, "", "Nombre   Anilla fin 2 "}));
    EXPECT_TRUE(rec().pieces().front().bold);
    EXPECT_EQ(rec().pieces().front().size, 12);
    EXPECT_EQ(rec().pieces().front().font, "Courier New");
}

TEST(Printer, NumberTextKeepsThePlaceOfTheSign)
{
    EXPECT_EQ(print::Printer::numberText(2), " 2 ");
    EXPECT_EQ(print::Printer::numberText(0), " 0 ");
    EXPECT_EQ(print::Printer::numberText(-15), "-15 ");
}

TEST(Printer, EndDocLeavesThePrinterReadyForANewDocument)
{
    print::Printer& p = printer();
    print::setDocumentName("Plan de vuelo");
    p.print("primera");
    p.newPage();
    p.printPart("segunda");
    EXPECT_TRUE(p.endDoc());
    EXPECT_EQ(p.page(), 1);
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), 0);
    EXPECT_EQ(p.documentName(), print::defaultDocumentName());

    rec().setFailing(true);
    p.print("otra");
    EXPECT_FALSE(p.endDoc());
    EXPECT_EQ(p.page(), 1);

    EXPECT_EQ(rec().ended(), 2);
    EXPECT_EQ(rec().documentNames(), QStringList({"Plan de vuelo", "Listado"}));
    EXPECT_EQ(rec().lines(), QStringList({"primera", "<<page 2>>", "segunda", "<<document 2>>", "otra"}));
}

// A document wider than the page is scaled as a whole so that its widest line of text fits;
// a rule sets no scale and is cut at the printable width.
TEST(Printer, FitToWidthScalesByTheWidestLineOfText)
{
    const double width = rec().pageWidth();  // 11186 twips of A4
    const double char10 = 1229.0 / 2048 * 200;
    const struct {
        const char* name;
        std::function<void(print::Printer&)> print;
        double scale;
        double firstX;  // of the first piece as drawn
    } cases[] = {
        {"a listing that fits", [](print::Printer& p) { p.print(QString(90, u'x')); }, 1, 0},
        {"trailing blanks do not count", [](print::Printer& p) { p.print("abc" + QString(200, u' ')); }, 1, 0},
        {"97 characters of text at 10 points", [](print::Printer& p) { p.print(QString(97, u'x')); },
         width / (97 * char10), 0},
        {"a piece printed on beyond the end of a line",
         [=](print::Printer& p) {
             p.setCurrentX(width - char10);
             p.printPart("99,99");
         },
         width / (width + 4 * char10), (width - char10) * width / (width + 4 * char10)},
        {"a text begun left of the page is moved in",
         [](print::Printer& p) {
             const QString title(100, u'T');
             p.setCurrentX(p.scaleWidth() / 2 - p.textWidth(title) / 2);
             p.print(title);
         },
         width / (100 * char10), 0},
        {"a rule of 103 at 14 points under a narrow line",
         [](print::Printer& p) {
             p.print("corta");
             p.setFontSize(14);
             p.print(QString(103, u'_'));
         },
         1, 0},
        {"rules of any character but letters and digits",
         [](print::Printer& p) {
             for (const QChar c : {u'-', u'=', u'*', u'.'})
                 p.print("  " + QString(120, c) + "  ");
         },
         1, 0},
    };
    for (const auto& c : cases) {
        print::selectTarget(print::Target::Recording);
        c.print(printer());
        const std::vector<print::Piece> drawn = print::fitToWidth(rec().pieces(), width);
        ASSERT_EQ(drawn.size(), rec().pieces().size()) << c.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const print::Piece& piece = rec().pieces()[i];
            EXPECT_NEAR(drawn[i].size, piece.size * c.scale, 1e-9) << c.name;
            EXPECT_NEAR(drawn[i].y, piece.y * c.scale, 1e-6) << c.name;
            // Nothing is drawn past the printable width, blanks aside.
            const double right = drawn[i].x + drawn[i].text.trimmed().size() * 1229.0 / 2048 * 20 * drawn[i].size;
            EXPECT_LE(right, width + 1e-6) << c.name << ": " << drawn[i].text.toStdString();
        }
        EXPECT_NEAR(drawn.front().x, c.firstX, 1e-6) << c.name;
    }

    // A rule is cut where the printable width ends, and a line of text is never cut.
    print::selectTarget(print::Target::Recording);
    printer().setFontSize(14);
    printer().print(QString(103, u'_'));
    printer().print("  " + QString(60, u'-') + "x");
    const std::vector<print::Piece> drawn = print::fitToWidth(rec().pieces(), width);
    EXPECT_EQ(drawn[0].text, QString(int(width / (char10 * 1.4)), u'_'));
    EXPECT_EQ(drawn[1].text, rec().pieces()[1].text);
}

// A free text after a line's columns (a note) sets no scale: what runs past the widest line
// (or the page, when wider) goes on under the line from the column given, wrapped at blanks, a
// word longer than a line broken; the words come out whole and in order.
TEST(Printer, AFreeTextWrapsWithinTheWidestLineAndSetsNoScale)
{
    const double width = rec().pageWidth();
    const double char10 = 1229.0 / 2048 * 200;
    const int pageChars = int(width / char10);  // 93 at 10 points
    const QString longWord(200, u'x');
    const struct {
        const char* name;
        int widest;        // characters of the widest line printed before, 0 for none
        QString lead;
        QString freeText;
        int wrapColumn;
        QStringList expected;  // the lines of the note: the first after the lead, the rest from the column
    } cases[] = {
        {"fits on its line", 0, "  abc  ", "corta", 4, {"  abc  corta"}},
        {"wraps at the page", 0, QString(80, u'a'), "uno dos tres cuatro cinco seis", 4,
         {QString(80, u'a') + "uno dos tres", "    cuatro cinco seis"}},
        {"wraps at a wider line", 110, QString(107, u'a'), "ok luego sigue", 17,
         {QString(107, u'a') + "ok", QString(17, u' ') + "luego sigue"}},
        {"nothing fits after the lead", 110, QString(107, u'a'), "Primera", 17,
         {QString(107, u'a'), QString(17, u' ') + "Primera"}},
        {"a word longer than a line is broken", 0, "  a", longWord, 3,
         {"  a" + longWord.left(pageChars - 3), "   " + longWord.mid(pageChars - 3, pageChars - 3),
          "   " + longWord.mid(2 * pageChars - 6)}},
    };
    for (const auto& c : cases) {
        print::selectTarget(print::Target::Recording);
        print::Printer& p = printer();
        if (c.widest > 0)
            p.print(QString(c.widest, u'w'));
        p.printWithFreeText(c.lead, c.freeText, c.wrapColumn);
        QStringList lines = rec().lines();
        if (c.widest > 0)
            lines.removeFirst();
        EXPECT_EQ(lines, c.expected) << c.name;

        const std::vector<print::Piece> drawn = print::fitToWidth(rec().pieces(), width);
        const double scale = width / (std::max(c.widest, int(c.lead.trimmed().size())) * char10);
        EXPECT_NEAR(drawn.front().size, 10 * std::min(1.0, scale), 1e-9) << c.name;
        for (const print::Piece& piece : drawn) {
            const double right = piece.x + piece.text.size() * 1229.0 / 2048 * 20 * piece.size;
            EXPECT_LE(right, width + 1e-6) << c.name << ": " << piece.text.toStdString();
        }
    }

    // A free text placed past the page by hand is cut where the page ends.
    print::selectTarget(print::Target::Recording);
    rec().text(width - 3 * char10, 0, "cortada", "Courier New", 10, false, false, true);
    EXPECT_EQ(print::fitToWidth(rec().pieces(), width).front().text, "cor");
}

// A centred title stays in the middle of the page when the page is scaled down to fit its
// widest line, and where the printer put it when the page fits.
TEST(Printer, ACentredTitleIsCentredOnThePrintedWidth)
{
    const double width = rec().pageWidth();
    const double char10 = 1229.0 / 2048 * 200;
    for (const int widest : {80, 110, 140}) {
        print::selectTarget(print::Target::Recording);
        print::Printer& p = printer();
        p.setFontSize(12);
        p.printCentred("PLAN DE VUELO AÑO : 2026");
        p.setFontSize(10);
        p.print(QString(widest, u'x'));
        p.print(QString(97, u'_'));
        const double recordedX = rec().pieces()[0].x;
        EXPECT_NEAR(recordedX, width / 2 - p.textWidth("PLAN DE VUELO AÑO : 2026") * 1.2 / 2, 1e-6);

        const std::vector<print::Piece> drawn = print::fitToWidth(rec().pieces(), width);
        const double titleWidth = 24 * char10 * 1.2 * drawn[0].size / 12;
        EXPECT_NEAR(drawn[0].x + titleWidth / 2, width / 2, 1e-6) << widest;
        if (widest * char10 <= width) {
            EXPECT_NEAR(drawn[0].x, recordedX, 1e-6) << widest;
        }
    }

    // A title wider than everything else sets the scale itself, centred.
    print::selectTarget(print::Target::Recording);
    printer().printCentred(QString(120, u'T'));
    printer().print("corta");
    const std::vector<print::Piece> drawn = print::fitToWidth(rec().pieces(), width);
    EXPECT_NEAR(drawn[0].x, 0, 1e-6);
    EXPECT_NEAR(drawn[0].size, 10 * width / (120 * char10), 1e-9);
    EXPECT_EQ(rec().lines().front().trimmed(), QString(120, u'T'));
}

TEST(Printer, EndDocWithNothingPrintedSendsNoDocument)
{
    EXPECT_TRUE(printer().endDoc());
    EXPECT_EQ(rec().documents(), 0);
    EXPECT_TRUE(rec().lines().isEmpty());
}

// The system target with no printer writes a PDF in the documents folder and opens it.
class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_documents.isValid());
        sys::setDocumentsFolder(m_documents.path());
        sys::setFileOpener([this](const QString& path) {
            m_opened << path;
            return m_viewerOpens;
        });
        print::setPrinterLookup([] { return QString(); });
        print::selectTarget(print::Target::System);
    }

    QTemporaryDir m_documents;
    QStringList m_opened;
    bool m_viewerOpens = true;
};

TEST_F(PdfPrinter, WritesTheListingAndOpensIt)
{
    print::Printer& p = printer();
    EXPECT_EQ(print::recording(), nullptr);
    EXPECT_NEAR(p.scaleHeight(), 16118, 1);
    EXPECT_NEAR(p.scaleWidth(), 11186, 1);
    for (int document = 1; document <= 2; ++document) {
        print::setDocumentName("Plan de vuelo");
        p.print("Pagina uno");
        p.newPage();
        p.print("Pagina dos");
        EXPECT_TRUE(p.endDoc());
    }

    const QString first = m_documents.filePath("Plan de vuelo 2026-06-15 10.30.00.pdf");
    const QString second = m_documents.filePath("Plan de vuelo 2026-06-15 10.30.00 (2).pdf");
    EXPECT_EQ(m_opened, QStringList({first, second}));
    QFile pdf(first);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    EXPECT_TRUE(data.startsWith("%PDF"));
    EXPECT_EQ(data.count("/Type /Page\n"), 2);
    EXPECT_TRUE(ui::testing::record().msgBoxes.isEmpty());
}

// On a desktop with no application for PDF files the user is told at once, without waiting
// for the desktop's opener to give up.
TEST_F(PdfPrinter, WithNoViewerTheUserIsToldWhereTheListingIs)
{
    testsupport::FakeDesktop desktop;
    sys::setFileOpener({});
    print::setDocumentName("Plan de vuelo");
    QElapsedTimer clock;
    clock.start();
    printer().print("Pagina uno");
    EXPECT_TRUE(printer().endDoc());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(desktop.asked());
    EXPECT_TRUE(desktop.opened(0).isEmpty());
    const QString pdf = m_documents.filePath("Plan de vuelo 2026-06-15 10.30.00.pdf");
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    EXPECT_EQ(ui::testing::record().msgBoxes[0].text,
              "No se ha podido abrir el listado: ningún visor de PDF lo abrió.\nEl listado está guardado en " + pdf);
}

TEST_F(PdfPrinter, UnwritableFolderIsAFailure)
{
    QFile blocker(m_documents.filePath("archivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    sys::setDocumentsFolder(blocker.fileName() + "/dentro");
    printer().print("nada");
    EXPECT_FALSE(printer().endDoc());
    EXPECT_TRUE(m_opened.isEmpty());
}

}  // namespace
