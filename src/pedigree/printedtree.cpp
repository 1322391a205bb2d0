/*
 * Prints a pedigree as plain text lines: a centred loft title with the fancier's street, phone and
 * province, then the fifteen boxes of the tree. The boxes are ordered by their place in the window
 * and indented by generation. When there is a history it follows on a new page, and one endDoc
 * ends both parts.
 */
#include "pedigree/printedtree.h"

#include "common/printing.h"
#include "platform/print/printer.h"

#include <algorithm>

namespace pedigree {

namespace {

// One box of the printout: where the window shows it, its indent and its lines.
struct PrintedBox {
    // top and left are the box's place in the window and serve only to order the printout.
    int top = 0;
    int left = 0;
    int indent = 0;
    QStringList lines;
    // Marks the pigeon's own box, which is printed in 12 points and then set back to 10.
    bool pigeon = false;
};

}  // namespace

bool imppedig(print::Printer& printer, const Tree& tree, const LoftHeading& loft, const std::vector<Flight>& history)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setPaperSize(9);
    printer.setFontSize(14);
    printer.setFontBold(true);
    printer.printCentred(common::loftTitle(loft.socio.trimmed()));
    printer.setFontBold(false);
    printer.print();
    printer.print();
    printer.setFontSize(10);
    printer.print(QString(5, u' ') + loft.calle + QString(50, u' ') + loft.telefono);
    printer.print(QString(5, u' ') + loft.provincia);
    printer.print();
    printer.print(QString(103, u'_'));
    printer.print();

    // Places (top, left in the window's twips) of the boxes.
    const auto& b = tree.boxes;
    std::vector<PrintedBox> boxes = {
        {1680, 360, 5, {tree.pigeon.text, tree.sex, tree.strain, tree.colour}, true},
        {240, 4320, 30, {b[Father].text, tree.fatherStrain, tree.fatherColour}},
        {2280, 4320, 30, {b[Mother].text, tree.motherStrain, tree.motherColour}},
        {480, 7920, 60, {b[FathersFather].text}},
        {1440, 7920, 60, {b[FathersMother].text}},
        {2400, 7920, 60, {b[MothersFather].text}},
        {3360, 7920, 60, {b[MothersMother].text}},
    };
    // The eight great-grandparents (boxes 6 to 13) sit 480 apart, all at left 9960.
    const int greatTops[] = {240, 720, 1200, 1680, 2160, 2640, 3120, 3600};
    for (int i = 0; i < 8; ++i)
        boxes.push_back({greatTops[i], 9960, 80, {b[6 + i].text}});
    // Sorting by top, then by left, interleaves the generations. For example, the father at
    // 240/4320 comes before the great-grandparent at 240/9960, and both come before FathersFather
    // at 480.
    std::stable_sort(boxes.begin(), boxes.end(), [](const PrintedBox& x, const PrintedBox& y) {
        return x.top != y.top ? x.top < y.top : x.left < y.left;
    });

    for (const PrintedBox& box : boxes) {
        if (box.pigeon)
            printer.setFontSize(12);
        for (const QString& line : box.lines)
            printer.print(QString(box.indent, u' ') + line);
        printer.print();
        if (box.pigeon)
            printer.setFontSize(10);
    }
    printer.print(QString(103, u'_'));

    // printHistory does not end the document, so the single endDoc below covers the tree and the
    // history.
    if (!history.empty()) {
        printer.newPage();
        printHistory(printer, history, tree.pigeon.text, loft.socio);
    }
    return printer.endDoc();
}

}  // namespace pedigree
