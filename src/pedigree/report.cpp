/*
 * Prepares and draws the graphical pedigree report. pedigriRow turns the shown tree and a distance
 * into a row keyed by the pedigri table's field names. writePedigri replaces the table's content
 * with that row plus the observations, and readPedigri reads it back. drawReport paints the
 * heading, a four-column tree joined by branches, and an observations box in point units.
 * paintPages scales a printer's painter for it, and both savePdf and the preview dialog use it.
 * The report therefore draws from whatever was last written to pedigri, not from the window.
 */
#include "pedigree/report.h"

#include "common/configrecord.h"
#include "common/pigeons.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/sys/sys.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screen.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <algorithm>

namespace pedigree {

namespace {

// The boxes of the tree in the order of the table's fields padre .. babuelo8.
constexpr int kBoxFields[14] = {Father, Mother, FathersFather, MothersFather, FathersMother, MothersMother,
                                6, 7, 8, 9, 10, 11, 12, 13};

// The configuration record's field as text.
QString config(const char* field)
{
    return common::configField(QString::fromLatin1(field)).toText();
}

QFont font(int points, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(points);  // the painter works in points
    f.setBold(bold);
    return f;
}

// A box of the tree: a rounded frame, the ring in bold and the lines under it.
QRectF drawBox(QPainter& p, const QPointF& leftCentre, double width, const QString& ring, const QStringList& lines,
               int ringPoints)
{
    // Box height is the ring size + 8 + 11 per line; a ring of 12 with four lines gives 12 + 8 +
    // 44 = 64.
    const double lineHeight = 11;
    const double height = ringPoints + 8 + lineHeight * double(lines.size());
    // The box is centred vertically on the given point and starts at its x.
    const QRectF frame(leftCentre.x(), leftCentre.y() - height / 2, width, height);
    p.setPen(QPen(QColor(0x80, 0, 0), 0.8));
    p.setBrush(QColor(0xFF, 0xFB, 0xF0));
    p.drawRoundedRect(frame, 4, 4);
    p.setPen(Qt::black);
    p.setFont(font(ringPoints, true));
    p.drawText(QRectF(frame.x() + 4, frame.y() + 3, width - 8, ringPoints + 3), Qt::AlignLeft | Qt::AlignVCenter,
               ring.trimmed());
    p.setFont(font(8));
    // Lines start ringPoints + 6 below the top, each in an 11-point band.
    double y = frame.y() + ringPoints + 6;
    for (const QString& line : lines) {
        p.drawText(QRectF(frame.x() + 4, y, width - 8, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    // Returns the frame so drawBranch can join the boxes' edges.
    return frame;
}

// The branch from a child's box to its two parents' boxes.
void drawBranch(QPainter& p, const QRectF& child, const QRectF& upper, const QRectF& lower)
{
    p.setPen(QPen(QColor(0x80, 0, 0), 0.6));
    // The vertical bar stands halfway between the child's right edge and the upper parent's left
    // edge; the lower parent is drawn at the same x in every call here.
    const double middle = (child.right() + upper.left()) / 2;
    p.drawLine(QPointF(child.right(), child.center().y()), QPointF(middle, child.center().y()));
    p.drawLine(QPointF(middle, upper.center().y()), QPointF(middle, lower.center().y()));
    p.drawLine(QPointF(middle, upper.center().y()), QPointF(upper.left(), upper.center().y()));
    p.drawLine(QPointF(middle, lower.center().y()), QPointF(lower.left(), lower.center().y()));
}

// Drops lines that are blank once trimmed, but keeps the other lines untrimmed.
QStringList present(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            out << line;
    return out;
}

void paintPages(QPrinter* printer, const PedigriRow& row, const Heading& heading)
{
    QPainter painter(printer);
    // The printable area in points; scaling by resolution / 72 makes one painter unit one point,
    // so 600 dpi gives a scale of about 8.33.
    const QRectF points = printer->pageLayout().paintRectPoints();
    const double scale = printer->resolution() / 72.0;
    painter.scale(scale, scale);
    // The page rectangle starts at 0,0 because a painter on a QPrinter has its origin at the
    // printable area's corner.
    drawReport(painter, QRectF(0, 0, points.width(), points.height()), row, heading);
}

}  // namespace

const QStringList& pedigriFields()
{
    // The order matters: index 0 is anilla, 1 is km, 2 to 15 are the boxes in kBoxFields order, 16
    // to 22 are the labels and 23 is observ. pedigriRow writes by these indexes, and readPedigri
    // reads its columns in this order.
    static const QStringList fields = {
        QStringLiteral("anilla"),   QStringLiteral("km"),       QStringLiteral("padre"),    QStringLiteral("madre"),
        QStringLiteral("abuelop"),  QStringLiteral("abuelom"),  QStringLiteral("abuelap"),  QStringLiteral("abuelam"),
        QStringLiteral("babuelo1"), QStringLiteral("babuelo2"), QStringLiteral("babuelo3"), QStringLiteral("babuelo4"),
        QStringLiteral("babuelo5"), QStringLiteral("babuelo6"), QStringLiteral("babuelo7"), QStringLiteral("babuelo8"),
        QStringLiteral("la1"),      QStringLiteral("la2"),      QStringLiteral("la3"),      QStringLiteral("la4"),
        QStringLiteral("la5"),      QStringLiteral("la11"),     QStringLiteral("la12"),     QStringLiteral("observ")};
    return fields;
}

PedigriRow pedigriRow(const Tree& shown, double metres)
{
    PedigriRow row;
    row[QStringLiteral("anilla")] = shown.pigeon.text;
    // Metres are divided by 1000 and formatted with three decimals, as vb::Format renders the
    // pattern.
    row[QStringLiteral("km")] = vb::Format(metres / 1000, u"#,###0.000");
    for (int i = 0; i < 14; ++i) {
        // A parent shown as "-" has neither ring nor country: one blank. One shown as "-ring"
        // has no stored country and is stored by its ring, so it still prints.
        const Box& box = shown.boxes[size_t(kBoxFields[i])];
        QString stored = box.text;
        if (stored.startsWith(u'-'))
            stored = box.ring.isEmpty() ? QStringLiteral(" ") : box.ring;
        row[pedigriFields()[i + 2]] = stored;
    }
    const QString labels[7] = {shown.sex, shown.strain, shown.colour, shown.fatherStrain, shown.fatherColour,
                               shown.motherStrain, shown.motherColour};
    for (int i = 0; i < 7; ++i)
        row[pedigriFields()[i + 16]] = labels[i].trimmed();
    // The observations start empty; only writePedigri sets them.
    row[QStringLiteral("observ")] = QString();
    return row;
}

void writePedigri(db::Database& database, PedigriRow row, const Tree& shown)
{
    // Looks up the pigeon by the ring of the shown pigeon box, through registerRowSql.
    db::Rows pigeon = database.query(
        QStringLiteral("select pobserv from palomas where rowid = ") + common::registerRowSql(QStringLiteral("?")),
        {shown.pigeon.ring});
    if (pigeon.next())
        row[QStringLiteral("observ")] = pigeon.text(0).isEmpty() ? QStringLiteral("  ") : shown.observations;

    db::Params values;
    QStringList marks;
    for (const QString& field : pedigriFields()) {
        values.emplace_back(row.value(field));
        marks << QStringLiteral("?");
    }
    // The delete and the insert run in one transaction, so after the commit pedigri holds only the
    // row just written.
    db::Transaction transaction(database);
    database.exec(QStringLiteral("delete from pedigri"));
    database.exec(QStringLiteral("insert into pedigri (%1) values (%2)")
                      .arg(pedigriFields().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
    transaction.commit();
}

std::optional<PedigriRow> readPedigri(db::Database& database)
{
    // Takes at most one row, the first by anilla.
    db::Rows rows = database.query(QStringLiteral("select %1 from pedigri order by anilla limit 1")
                                       .arg(pedigriFields().join(QStringLiteral(", "))));
    if (!rows.next())
        return std::nullopt;
    PedigriRow row;
    // Column i of the select is field i of pedigriFields.
    for (int i = 0; i < pedigriFields().size(); ++i)
        row[pedigriFields()[i]] = rows.text(i);
    return row;
}

Heading heading()
{
    Heading h;
    h.loft = QStringLiteral("Palomar de ") + config("socio").trimmed();
    // Postal code, town and province are joined by blanks and trimmed at the ends only; an empty
    // town still leaves two blanks in the middle.
    const QString town = (config("codpostal").trimmed() + u' ' + config("poblacion").trimmed() + u' '
                          + config("provincia").trimmed()).trimmed();
    // Empty address parts are dropped, so the heading grows only with the fields that are set.
    h.address = present({config("calle").trimmed(), town, config("telefono").trimmed(), config("correo").trimmed()});
    return h;
}

void drawReport(QPainter& p, const QRectF& page, const PedigriRow& row, const Heading& heading)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double left = page.left();
    const double width = page.width();

    // The fancier's heading and a rule under it.
    p.setPen(QColor(0x80, 0, 0));
    p.setFont(font(18, true));
    p.drawText(QRectF(left, page.top(), width, 24), Qt::AlignHCenter | Qt::AlignVCenter, heading.loft);
    p.setPen(Qt::black);
    p.setFont(font(9));
    // Address lines start 28 below the top and are 12 apart.
    double y = page.top() + 28;
    for (const QString& line : heading.address) {
        p.drawText(QRectF(left, y, width, 12), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += 12;
    }
    y += 6;
    p.setPen(QPen(QColor(0x80, 0, 0), 1.2));
    p.drawLine(QPointF(left, y), QPointF(page.right(), y));
    y += 10;
    p.setFont(font(14, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(left, y, width, 18), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Pedigrí"));
    y += 26;

    // Four columns: the pigeon, its parents, grandparents and great-grandparents; eight rows.
    const double gap = 14;
    // Four columns share the width less three gaps of 14; a width of 540 gives (540 - 42) / 4 =
    // 124.5.
    const double column = (width - 3 * gap) / 4;
    const double treeTop = y + 12;
    // A slot is at most 62 high and shrinks so that 150 points stay below the eight slots. For
    // example, treeTop 120 and bottom 770 give min(62, 62.5) = 62.
    const double slot = std::min(62.0, (page.bottom() - treeTop - 150) / 8);
    const auto x = [&](int generation) { return left + generation * (column + gap); };
    p.setFont(font(8, true));
    p.setPen(QColor(0x60, 0x60, 0x60));
    const QString captions[4] = {QStringLiteral("Paloma"), QStringLiteral("Padres"), QStringLiteral("Abuelos"),
                                 QStringLiteral("Bisabuelos")};
    for (int g = 0; g < 4; ++g)
        p.drawText(QRectF(x(g), y, column, 11), Qt::AlignLeft | Qt::AlignVCenter, captions[g]);

    double centres[8];
    // Each great-grandparent is centred in its own slot.
    for (int i = 0; i < 8; ++i)
        centres[i] = treeTop + (i + 0.5) * slot;
    const auto f = [&row](const QString& name) { return row.value(name); };

    QRectF great[8];
    for (int i = 0; i < 8; ++i)
        great[i] = drawBox(p, QPointF(x(3), centres[i]), column, f(QStringLiteral("babuelo%1").arg(i + 1)), {}, 9);
    const QString grandFields[4] = {QStringLiteral("abuelop"), QStringLiteral("abuelap"), QStringLiteral("abuelom"), QStringLiteral("abuelam")};
    QRectF grand[4];
    // Each grandparent is centred between its two great-grandparents: abuelop over babuelo1 and 2,
    // abuelap over 3 and 4, abuelom over 5 and 6, abuelam over 7 and 8.
    for (int i = 0; i < 4; ++i)
        grand[i] = drawBox(p, QPointF(x(2), (centres[2 * i] + centres[2 * i + 1]) / 2), column, f(grandFields[i]), {}, 9);
    // The father is centred between the first two grandparents and the mother between the last
    // two; the pigeon is centred between the father and the mother.
    const double fatherY = (grand[0].center().y() + grand[1].center().y()) / 2;
    const double motherY = (grand[2].center().y() + grand[3].center().y()) / 2;
    const QRectF father = drawBox(p, QPointF(x(1), fatherY), column, f(QStringLiteral("padre")), present({f(QStringLiteral("la4")), f(QStringLiteral("la5"))}), 10);
    const QRectF mother = drawBox(p, QPointF(x(1), motherY), column, f(QStringLiteral("madre")), present({f(QStringLiteral("la11")), f(QStringLiteral("la12"))}), 10);
    const QRectF pigeon = drawBox(p, QPointF(x(0), (fatherY + motherY) / 2), column, f(QStringLiteral("anilla")),
                                  present({f(QStringLiteral("la1")), f(QStringLiteral("la2")), f(QStringLiteral("la3"))}) << QStringLiteral("Km : ") + f(QStringLiteral("km")), 12);
    // The branches are drawn after the boxes, because they join the returned frames.
    drawBranch(p, pigeon, father, mother);
    drawBranch(p, father, grand[0], grand[1]);
    drawBranch(p, mother, grand[2], grand[3]);
    for (int i = 0; i < 4; ++i)
        drawBranch(p, grand[i], great[2 * i], great[2 * i + 1]);

    // The observations under the tree.
    const QRectF notes(left, treeTop + 8 * slot + 16, width, std::max(60.0, page.bottom() - (treeTop + 8 * slot + 16)));
    p.setPen(QPen(QColor(0x80, 0, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(notes, 4, 4);
    p.setPen(Qt::black);
    p.setFont(font(9, true));
    p.drawText(QRectF(notes.x() + 6, notes.y() + 4, notes.width() - 12, 12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Observaciones"));
    p.setFont(font(9));
    p.drawText(QRectF(notes.x() + 6, notes.y() + 20, notes.width() - 12, notes.height() - 24),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, f(QStringLiteral("observ")).trimmed());
    // Restores the pen, brush, font and render hint that the caller had.
    p.restore();
}

bool savePdf(db::Database& database, const QString& path, QString* error)
{
    const std::optional<PedigriRow> row = readPedigri(database);
    // Without a prepared row no file is written.
    if (!row) {
        if (error)
            *error = QStringLiteral("No hay ningún pedigrí preparado para el informe.");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(print::listingPage());
    printer.setDocName(QStringLiteral("Pedigri"));
    paintPages(&printer, *row, heading());
    // Painting reports no error, so success is judged by the file existing and not being empty.
    if (!QFileInfo(path).exists() || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("No se ha podido grabar el fichero ") + path + u'.';
        return false;
    }
    return true;
}

void preview(db::Database& database, QWidget* parent)
{
    const std::optional<PedigriRow> row = readPedigri(database);
    // Without a prepared row the preview simply does not open.
    if (!row)
        return;
    // The heading is read once and reused each time the dialog asks for the pages to be painted.
    const Heading head = heading();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(print::listingPage());
    printer.setDocName(QStringLiteral("Pedigri"));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("Vista Previa"));
    dialog.setWindowTitle(QStringLiteral("Informe generado: - "));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { paintPages(target, *row, head); });
    // The PDF button and the sizing are applied only when the dialog's toolbar is found.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        QAction* pdf = bar->addAction(QStringLiteral("Guardar PDF"));
        pdf->setObjectName(QStringLiteral("GuardarPdf"));
        pdf->setToolTip(QStringLiteral("Guardar el informe como PDF en la carpeta de documentos"));
        // The ring is taken when the dialog opens, while savePdf reads pedigri again when the
        // button is pressed.
        ui::connectGuarded(pdf, &QAction::triggered, &dialog, [&database, ring = row->value(QStringLiteral("anilla"))] {
            // The file says whose pedigree it is.
            const QString pigeon = QString(ring).replace(u'/', u'-').trimmed();
            // The name holds the ring, the date and the time to the second, so each save within a
            // different second gets its own file.
            const QString path = sys::documentsFolder() + QStringLiteral("/Pedigri ")
                                 + (pigeon.isEmpty() ? QString() : pigeon + u' ')
                                 + vb::Format(sys::now().date(), u"yyyy-mm-dd")
                                 + sys::now().time().toString(QStringLiteral(" hh.mm.ss")) + QStringLiteral(".pdf");
            QString error;
            if (savePdf(database, path, &error))
                ui::openWritten(path, QStringLiteral("El informe"));
            else
                ui::msgBox(error, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("Aviso"));
        });
        // Wide enough for every button of the toolbar (none behind its arrow): two thirds of the
        // screen as usual, wider where the toolbar needs it, the whole of a small screen.
        const QSize room = ui::windowRoom().size();
        const int needed = bar->sizeHint().width() + 40;
        // For example, a room 1280 wide with a toolbar of 700 gives needed = 740 and a width of
        // max(740, 853) = 853.
        if (needed > room.width())
            dialog.resize(room);
        else
            dialog.resize(std::max(needed, room.width() * 2 / 3), room.height() * 2 / 3);
        ui::placeOnScreen(&dialog);
    }
    dialog.exec();
}

}  // namespace pedigree
