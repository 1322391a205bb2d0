/*
 * Covers the report path. writePedigri stores a tree looked up by pedigree::lookUp as the single
 * row of the pedigri work table. readPedigri reads that row back, with the values keyed by
 * pedigriFields, and savePdf renders it to a file. drawReport is checked to keep every pixel
 * inside the printable area of the listing page.
 */
#include "pedigree/report.h"
#include "pedigree_fixture.h"
#include "platform/print/printer.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace pedigreetest;

class ReportTest : public PedigreeTest {};

TEST_F(ReportTest, StoresTheShownPedigreeAsTheOneRowOfTheWorkTable)
{
    family();
    pigeon({{"panilla", "06-9"}, {"pais", "ESP"}, {"pobserv", ""}});
    const auto tree = pedigree::lookUp(*db, QStringLiteral("05-123"));
    const auto orphan = pedigree::lookUp(*db, QStringLiteral("06-9"));
    ASSERT_TRUE(tree && orphan);

    // Written twice, the table still holds one row, so each write replaces the row before it.
    pedigree::writePedigri(*db, pedigree::pedigriRow(*tree, 1234567), *tree);
    pedigree::writePedigri(*db, pedigree::pedigriRow(*tree, 1234567), *tree);
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from pedigri")).toNumber(), 1);
    auto row = pedigree::readPedigri(*db);
    ASSERT_TRUE(row);
    QStringList values;
    // 1234567 metres is stored as "1.234,567" km, with a thousands dot and three decimals.
    for (const QString& field : pedigree::pedigriFields())
        values << row->value(field);
    // The father without a stored country is stored by his ring.
    EXPECT_EQ(values, QStringList({"ESP 05-123", "1.234,567", "04-777", "BE-04-888", "ESP 03-1", "FRA 03-3",
                                   "NL 03-2", "DE 03-4", "ESP 02-1", " ", " ", " ", "FRA 02-5", "FRA 02-6", " ", " ",
                                   "Macho", "Janssen", "Azul", "Van Loon", "Rodado", "Delbar", "Gris",
                                   "Buen fondista"}));

    pedigree::writePedigri(*db, pedigree::pedigriRow(*orphan, 0), *orphan);
    row = pedigree::readPedigri(*db);
    ASSERT_TRUE(row);
    // Zero metres gives "0,000".
    EXPECT_EQ(row->value("km"), "0,000");
    EXPECT_EQ(row->value("padre"), " ");  // the "-" of a father without ring or country
    // With no father there is no paternal grandfather, so that field is empty rather than a space.
    EXPECT_EQ(row->value("abuelop"), "");
    // Empty observations are stored as two spaces.
    EXPECT_EQ(row->value("observ"), "  ");

    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(pedigree::savePdf(*db, dir.filePath(QStringLiteral("p.pdf")), &error)) << error.toStdString();
    db->exec(QStringLiteral("delete from pedigri"));
    // With the work table emptied there is no row to render, so savePdf fails.
    EXPECT_FALSE(pedigree::savePdf(*db, dir.filePath(QStringLiteral("q.pdf")), &error));
}

// The report, its fields as long as they come, drawn on the listings' page: nothing lies in the
// margins that printers cannot print.
TEST_F(ReportTest, TheReportStaysInsideTheListingsMargins)
{
    // Every field is filled with long text and the notes with 2000 characters, so any overflow
    // would reach the margins.
    pedigree::PedigriRow row;
    for (const QString& field : pedigree::pedigriFields())
        row.insert(field, QStringLiteral("WWW 00-0000000 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    row.insert(QStringLiteral("observ"), QString(2000, u'W'));
    const pedigree::Heading heading{QStringLiteral("Palomar de ") + QString(80, u'W'),
                                    {QString(120, u'W'), QString(120, u'W'), QString(40, u'0')}};

    const QPageLayout page = print::listingPage();
    const QRect paper = page.fullRectPoints();
    // The image covers the whole paper at one pixel per point.
    QImage image(paper.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const QRectF area = page.paintRectPoints();
        // Moves the origin to the printable area, so the report draws from (0, 0) within it.
        painter.translate(area.topLeft());
        pedigree::drawReport(painter, QRectF(QPointF(0, 0), area.size()), row, heading);
    }
    // A pixel of anti-aliasing may fall on the margin's edge.
    const QRect inside = page.paintRectPoints().adjusted(-1, -1, 1, 1);
    // After the one-pixel widening the margins are 17 points, so the printable area itself starts
    // 18 points in on each side.
    EXPECT_EQ(inside, QRect(17, 17, paper.width() - 34, paper.height() - 34));
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                ++outside;
    EXPECT_EQ(outside, 0);
}
