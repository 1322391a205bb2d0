/*
 * Paints every picture the program shows, so no image file is needed. The background and the cover
 * are the same scene at two sizes. The scene clips a landscape, a flock of flying pigeons and a
 * loft to a rounded frame, then draws the border and the titles over it. Each icon is a function
 * drawing on a 32-unit square. drawnIcon renders it at several pixel sizes, and toolbarIcon picks
 * the function by button key, falling back to a plain tile for any key it does not know.
 */
#include "common/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <functional>

namespace common {

namespace {

// A pigeon in flight, facing right, in a box 100 wide and 50 high: body, head and beak, the
// near wing raised and the far wing behind it.
QPainterPath pigeonPath()
{
    // The outline starts at the tail, runs along the back and over the head to the beak tip at x
    // 100, and returns along the belly.
    QPainterPath body;
    body.moveTo(4, 40);
    body.lineTo(20, 33);
    body.cubicTo(38, 27, 60, 25, 76, 27);
    body.cubicTo(82, 21, 91, 21, 94, 26);
    body.lineTo(100, 28);
    body.lineTo(94, 31);
    body.cubicTo(88, 35, 80, 37, 70, 39);
    body.cubicTo(55, 43, 36, 43, 20, 41);
    body.lineTo(6, 47);
    body.closeSubpath();

    QPainterPath nearWing;
    // The near wing rises from the back to its tip on the box's top edge (y 0) and comes back down
    // to the body at x 60.
    nearWing.moveTo(42, 31);
    nearWing.cubicTo(46, 14, 58, 4, 74, 0);
    nearWing.cubicTo(66, 10, 62, 20, 60, 30);
    nearWing.closeSubpath();

    QPainterPath farWing;
    // The far wing sweeps back toward the tail, its tip at (14, 5).
    farWing.moveTo(50, 30);
    farWing.cubicTo(42, 16, 30, 8, 14, 5);
    farWing.cubicTo(26, 15, 34, 24, 40, 32);
    farWing.closeSubpath();

    // Uniting the three shapes gives one outline, so the single fill draws the bird as one
    // silhouette, with no inner edges where the wings overlap the body.
    return body.united(nearWing).united(farWing);
}

// Draws the pigeon with its box's top left corner at (x, y), `width` wide, mirrored when it
// flies to the left.
void drawPigeon(QPainter& p, double x, double y, double width, const QColor& colour, bool left = false)
{
    // The saved state is restored at the end, so the translation and scale never leak into the
    // caller's later drawing.
    p.save();
    p.translate(x, y);
    // The path is in units of its 100-wide box: a width of 26 gives a scale of 0.26 and a bird 13
    // high.
    const double s = width / 100.0;
    if (left) {
        // The box is moved right by its width first, and x is then scaled by -s: path x 0 lands at
        // x + width and path x 100 at x, so the mirrored bird fills the same box.
        p.translate(width, 0);
        p.scale(-s, s);
    } else {
        p.scale(s, s);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(pigeonPath());
    p.restore();
}

// The loft: a small house on legs with a pitched roof and a row of landing holes.
void drawLoft(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width();
    const double h = r.height();
    // The house takes the middle 80% of the width and spans 35% to 80% of the height. The roof
    // fills the space above it and the legs the space below.
    const QRectF house(r.left() + w * 0.1, r.top() + h * 0.35, w * 0.8, h * 0.45);
    // Legs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 40));
    // Each leg is 6% of the width, inset 8% from its side of the house, and reaches from the
    // house's bottom to the rectangle's bottom.
    p.drawRect(QRectF(house.left() + w * 0.08, house.bottom(), w * 0.06, h * 0.2));
    p.drawRect(QRectF(house.right() - w * 0.14, house.bottom(), w * 0.06, h * 0.2));
    // Walls.
    p.setBrush(QColor(236, 226, 205));
    // The outline is 1% of the width, but never thinner than one unit.
    p.setPen(QPen(QColor(110, 80, 55), std::max(1.0, w * 0.01)));
    p.drawRect(house);
    // Roof.
    QPainterPath roof;
    // The roof spans the whole rectangle, wider than the house, with its peak 5% below the top.
    roof.moveTo(r.left(), house.top());
    roof.lineTo(r.center().x(), r.top() + h * 0.05);
    roof.lineTo(r.right(), house.top());
    roof.closeSubpath();
    p.setBrush(QColor(164, 58, 40));
    p.drawPath(roof);
    // Landing board and holes.
    p.setBrush(QColor(60, 45, 35));
    const int holes = 4;
    // Four holes and five gaps share the wall's width equally. holeW is a ninth of it, and hole i
    // starts at an odd multiple of it: 1, 3, 5 and 7.
    const double holeW = house.width() / (holes * 2 + 1);
    for (int i = 0; i < holes; ++i) {
        const QRectF hole(house.left() + holeW * (1 + 2 * i), house.top() + house.height() * 0.3, holeW,
                          house.height() * 0.35);
        QPainterPath arch;
        arch.moveTo(hole.bottomLeft());
        // The side rises to the centre height of the circle whose top is the hole's top, so the
        // arc joins it smoothly.
        arch.lineTo(hole.left(), hole.top() + holeW / 2);
        // The arc starts at 180 degrees, the left side, and sweeps -180 degrees clockwise over the
        // top to the right side, giving a round-topped hole.
        arch.arcTo(QRectF(hole.left(), hole.top(), holeW, holeW), 180, -180);
        arch.lineTo(hole.bottomRight());
        arch.closeSubpath();
        p.drawPath(arch);
    }
    p.setBrush(QColor(140, 100, 70));
    // The landing board overhangs the wall by 3% of the width on each side and sits at 66% of the
    // wall's height, just below the holes, which end at 65%.
    p.drawRect(QRectF(house.left() - w * 0.03, house.top() + house.height() * 0.66, house.width() + w * 0.06,
                      h * 0.03));
    p.restore();
}

// Sky, sun, hills and meadow over the whole rectangle.
void drawLandscape(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, QColor(88, 138, 196));
    sky.setColorAt(0.65, QColor(196, 220, 236));
    sky.setColorAt(1.0, QColor(238, 226, 196));
    p.fillRect(r, sky);

    // The sun's centre is 18% across and 22% down. Its gradient fades to full transparency at its
    // radius, 16% of the height, so it has no hard rim against the sky.
    QRadialGradient sun(QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.22), r.height() * 0.16);
    sun.setColorAt(0.0, QColor(255, 246, 200));
    sun.setColorAt(0.45, QColor(255, 224, 140));
    sun.setColorAt(1.0, QColor(255, 224, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(sun.center(), r.height() * 0.16, r.height() * 0.16);

    // Each hill is a band from its baseline (top, a fraction of the height) down to the bottom
    // edge. Its crest is eight quadratic bumps whose control points alternate above and below the
    // baseline by amplitude times the height. An odd phase swaps which bumps rise.
    const auto hill = [&](double top, double amplitude, const QColor& colour, double phase) {
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + r.height() * top);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            const double x0 = r.left() + r.width() * (i - 1) / steps;
            const double x1 = r.left() + r.width() * i / steps;
            const double up = ((i + int(phase)) % 2 == 0 ? -1 : 1) * amplitude * r.height();
            path.quadTo((x0 + x1) / 2, r.top() + r.height() * top + up, x1, r.top() + r.height() * top);
        }
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    // Drawn back to front: each later hill starts lower, is darker and flatter, and covers the
    // foot of the one before it.
    hill(0.66, 0.05, QColor(150, 170, 150), 0);
    hill(0.74, 0.035, QColor(112, 148, 92), 1);
    hill(0.84, 0.02, QColor(92, 128, 70), 0);
}

// A flock crossing the sky from the loft.
void drawFlock(QPainter& p, const QRectF& r)
{
    // Each bird is given as fractions of the rectangle: its left edge, its top edge and its width,
    // from 0.11 down to 0.04.
    const struct {
        double x, y, w;
    } birds[] = {
        {0.30, 0.20, 0.11}, {0.44, 0.13, 0.08}, {0.52, 0.27, 0.07}, {0.60, 0.17, 0.055},
        {0.38, 0.34, 0.06}, {0.66, 0.30, 0.045}, {0.70, 0.22, 0.04},
    };
    for (const auto& b : birds)
        drawPigeon(p, r.left() + r.width() * b.x, r.top() + r.height() * b.y, r.width() * b.w,
                   QColor(62, 72, 96));
}

// Centred text with a soft shadow.
void drawTitle(QPainter& p, const QRectF& box, const QString& text, int pixelSize, bool bold, const QColor& colour)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 90));
    // The shadow is the same text drawn first in translucent black, offset down and right by
    // pixelSize/18 + 1. For the cover's 77-pixel title that is about 5.3.
    p.drawText(box.translated(pixelSize / 18.0 + 1, pixelSize / 18.0 + 1), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// The scene both pictures share, on a rounded frame.
QImage scene(QSize size, bool withFederation)
{
    QImage image(size, QImage::Format_RGB32);
    // Filling first leaves the background colour in the corners outside the rounded frame.
    image.fill(backgroundColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The margin, 3% of the width, is also the corner radius of the frame.
    const double margin = size.width() * 0.03;
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin, -margin, -margin);
    QPainterPath clip;
    clip.addRoundedRect(frame, margin, margin);
    // The clip is saved and restored, so the border and the titles drawn after it are not clipped.
    p.save();
    p.setClipPath(clip);
    drawLandscape(p, frame);
    drawFlock(p, frame);
    // The loft stands at the right, from 72% to 92% across and from 40% to 78% down the frame.
    drawLoft(p, QRectF(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.40,
                       frame.width() * 0.2, frame.height() * 0.38));
    p.restore();
    p.setBrush(Qt::NoBrush);
    // The border goes over the clip's edge and is at least 2 units wide. It grows with the image:
    // 1024/300 is about 3.4 for the cover.
    p.setPen(QPen(QColor(110, 86, 62), std::max(2.0, size.width() / 300.0)));
    p.drawPath(clip);

    // Titles are sized in units of the frame's height and kept in the left 72% of the frame, clear
    // of the loft.
    const double unit = frame.height();
    drawTitle(p, QRectF(frame.left(), frame.top() + unit * 0.62, frame.width() * 0.72, unit * 0.14),
              QStringLiteral("Quiromel"), int(unit * 0.11), true, QColor(255, 250, 236));
    drawTitle(p, QRectF(frame.left(), frame.top() + unit * 0.76, frame.width() * 0.72, unit * 0.08),
              QStringLiteral("Gestión de un Palomar"), int(unit * 0.055), false, QColor(255, 250, 236));
    // Only the cover carries the federation line; the background picture leaves that band empty.
    if (withFederation)
        drawTitle(p, QRectF(frame.left(), frame.top() + unit * 0.86, frame.width() * 0.72, unit * 0.07),
                  QStringLiteral("Federación Colombófila Ortevana"), int(unit * 0.04), false,
                  QColor(250, 240, 210));
    return image;
}

// Draws an icon at 32 by 32 logical units, at the size asked.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    // Each side gets its own pixmap drawn from the same 32-unit drawing, scaled by side/32 (0.5 at
    // 16, 2 at 64). Each size is rendered at its own resolution instead of being scaled from one
    // bitmap.
    for (int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        // A transparent start leaves only the drawn shapes visible on any toolbar.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        draw(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPen outline(const QColor& colour, double width = 1.4)
{
    // Round caps and joins keep short strokes from showing square ends at 16 pixels.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void heart(QPainter& p, const QPointF& centre, double size, const QColor& colour)
{
    QPainterPath path;
    const double s = size / 2;
    // Two mirrored cubics run from the point at centre.y + s to the notch 0.6·s above the centre.
    // The control points 2·s to either side round the lobes.
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - 2 * s, centre.y() - 0.2 * s, centre.x() - s, centre.y() - 1.6 * s, centre.x(),
                 centre.y() - 0.6 * s);
    path.cubicTo(centre.x() + s, centre.y() - 1.6 * s, centre.x() + 2 * s, centre.y() - 0.2 * s, centre.x(),
                 centre.y() + s);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A pigeon standing, facing right, its feet at (x, y); mirrored when it faces left.
void standingPigeon(QPainter& p, double x, double y, const QColor& colour, bool left)
{
    p.save();
    p.translate(x, y);
    // Only x is flipped, around the feet at the origin, so the bird turns in place.
    if (left)
        p.scale(-1, 1);
    QPainterPath body;
    body.moveTo(-9, -6);                      // tail tip
    body.cubicTo(-6, -12, 0, -14, 4, -12);    // back up to the neck
    body.cubicTo(5, -16, 7, -18, 9, -17.5);   // nape to crown
    body.lineTo(12, -16);                     // beak
    body.lineTo(9.5, -15);
    body.cubicTo(9, -12, 8, -8, 4, -4.5);     // throat and breast
    body.cubicTo(0, -2.5, -4, -3.5, -9, -6);  // belly back to the tail
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(body);
    p.setPen(outline(QColor(200, 90, 60), 1.2));
    // Two legs run from the belly down to the feet at y 0.
    p.drawLine(QPointF(0, -3.5), QPointF(0, 0));
    p.drawLine(QPointF(2.5, -4), QPointF(2.5, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The eye is a white dot just behind the beak.
    p.drawEllipse(QPointF(8.3, -15.8), 0.9, 0.9);
    p.restore();
}

void iconPairs(QPainter& p)
{
    // The two birds face each other, their feet on y 29, with the heart above and between them.
    standingPigeon(p, 7, 29, QColor(70, 90, 130), false);
    standingPigeon(p, 25, 29, QColor(150, 115, 95), true);
    heart(p, QPointF(16, 7), 9, QColor(210, 40, 50));
}

void iconPigeon(QPainter& p)
{
    // The ring is a light disc almost filling the square; the flying bird is drawn inside it, 26
    // wide and 13 high.
    p.setPen(outline(QColor(40, 90, 160), 2));
    p.setBrush(QColor(220, 232, 248));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    drawPigeon(p, 3, 8, 26, QColor(60, 72, 100));
}

void iconTrophy(QPainter& p)
{
    const QColor gold(224, 170, 30);
    p.setPen(outline(QColor(150, 105, 10)));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(8, 4);
    cup.lineTo(24, 4);
    cup.cubicTo(24, 15, 20, 19, 16, 19);
    cup.cubicTo(12, 19, 8, 15, 8, 4);
    cup.closeSubpath();
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree. The left handle sweeps counter-clockwise from the
    // top and the right one clockwise, so both halves bulge outward.
    p.drawArc(QRectF(3, 6, 7, 8), 90 * 16, 180 * 16);
    p.drawArc(QRectF(22, 6, 7, 8), 90 * 16, -180 * 16);
    p.setBrush(gold);
    p.drawRect(QRectF(14.5, 19, 3, 5));
    p.drawRoundedRect(QRectF(9, 24, 14, 5), 1.5, 1.5);
}

void iconClock(QPainter& p)
{
    p.setPen(outline(QColor(40, 40, 40), 2));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(outline(QColor(40, 40, 40), 1.2));
    // Twelve ticks, one every 30 degrees around (16, 16). Every third tick, at 12, 3, 6 and 9, is
    // 2.5 units long instead of 1.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -12), QPointF(0, i % 3 == 0 ? -9.5 : -11));
        p.restore();
    }
    p.setPen(outline(QColor(30, 30, 30), 2.2));
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
    p.setPen(outline(QColor(200, 30, 30), 1.2));
    // The thinner red hand is drawn last, so it lies over the two dark ones.
    p.drawLine(QPointF(16, 16), QPointF(10, 24));
}

void iconPin(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 100));
    // A folded map as a zigzag band along the bottom, with the pin standing on it.
    QPolygonF map({QPointF(2, 22), QPointF(11, 19), QPointF(21, 22), QPointF(30, 19), QPointF(30, 30),
                   QPointF(21, 31), QPointF(11, 28), QPointF(2, 31)});
    p.drawPolygon(map);
    QPainterPath pin;
    pin.moveTo(16, 28);
    // The outline goes from the point at (16, 28) up the left side, over a half circle 18 across,
    // and down the right side back to the point.
    pin.cubicTo(10, 19, 7, 15, 7, 11);
    pin.arcTo(QRectF(7, 2, 18, 18), 180, -180);
    pin.cubicTo(25, 15, 22, 19, 16, 28);
    p.setPen(outline(QColor(130, 20, 20)));
    p.setBrush(QColor(214, 48, 48));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 11), 3.5, 3.5);
}

void iconClipboard(QPainter& p)
{
    p.setPen(outline(QColor(110, 80, 40)));
    p.setBrush(QColor(196, 150, 90));
    p.drawRoundedRect(QRectF(5, 3, 22, 27), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 7, 16, 20));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(11, 1.5, 10, 4), 1, 1);
    for (int i = 0; i < 4; ++i) {
        // Four rows, 4 units apart from y 11, each a green check mark followed by a grey line of
        // text.
        const double y = 11 + i * 4;
        p.setPen(outline(QColor(40, 140, 60), 1.3));
        p.drawLine(QPointF(10, y), QPointF(11.5, y + 1.5));
        p.drawLine(QPointF(11.5, y + 1.5), QPointF(13.5, y - 1));
        p.setPen(outline(QColor(90, 90, 90), 1.2));
        p.drawLine(QPointF(15, y), QPointF(22, y));
    }
}

// A thick arrow between y 3 and 23 pointing down, or up (the same arrow turned over).
void arrow(QPainter& p, double x, bool down, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(x - 3, 3);
    path.lineTo(x + 3, 3);
    path.lineTo(x + 3, 15);
    path.lineTo(x + 7, 15);
    path.lineTo(x, 23);
    path.lineTo(x - 7, 15);
    path.lineTo(x - 3, 15);
    path.closeSubpath();
    if (!down)
        path = QTransform(1, 0, 0, -1, 0, 26).map(path);
    p.setPen(outline(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawPath(path);
}

void iconImportExport(QPainter& p)
{
    p.setPen(outline(QColor(90, 90, 90)));
    p.setBrush(QColor(210, 210, 210));
    // The tray both arrows meet; drawn first, so the arrows' tips lie over it.
    p.drawRoundedRect(QRectF(2, 24, 28, 6), 1.5, 1.5);
    arrow(p, 9.5, true, QColor(60, 160, 70));
    arrow(p, 22.5, false, QColor(50, 110, 200));
}

void iconPrinter(QPainter& p)
{
    p.setPen(outline(QColor(70, 70, 70)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 2, 14, 10));
    p.setBrush(QColor(120, 124, 132));
    p.drawRoundedRect(QRectF(2, 10, 28, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 18, 16, 12));
    p.setPen(outline(QColor(90, 90, 90), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(11, 22 + i * 2.6), QPointF(21, 22 + i * 2.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 220, 90));
    // A small green light on the printer's body.
    p.drawEllipse(QPointF(26, 14), 1.3, 1.3);
}

void iconDisk(QPainter& p)
{
    p.setPen(outline(QColor(20, 40, 90)));
    p.setBrush(QColor(50, 90, 170));
    // The body's top right corner is cut off. The label area below and the shutter above it are
    // drawn over the body.
    p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(25, 3), QPointF(29, 7), QPointF(29, 29), QPointF(3, 29)}));
    p.setBrush(QColor(220, 224, 232));
    p.drawRect(QRectF(8, 3, 15, 9));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(18, 4.5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 16, 20, 13));
    p.setPen(outline(QColor(150, 150, 160), 1));
    p.drawLine(QPointF(9, 20), QPointF(23, 20));
    p.drawLine(QPointF(9, 24), QPointF(23, 24));
}

void iconExit(QPainter& p)
{
    p.setPen(outline(QColor(90, 60, 40)));
    p.setBrush(QColor(160, 110, 70));
    p.drawRect(QRectF(4, 2, 16, 28));
    p.setBrush(QColor(230, 200, 150));
    p.drawEllipse(QPointF(16, 17), 1.4, 1.4);
    p.setPen(outline(QColor(140, 20, 20), 1));
    p.setBrush(QColor(220, 50, 40));
    // The arrow starts inside the door and points out past its right edge.
    p.drawPolygon(QPolygonF({QPointF(14, 14), QPointF(22, 14), QPointF(22, 9), QPointF(30, 16.5), QPointF(22, 24),
                             QPointF(22, 19), QPointF(14, 19)}));
}

void iconGeneric(QPainter& p)
{
    p.setPen(outline(QColor(90, 90, 90)));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
}

}  // namespace

QColor backgroundColour()
{
    // The same colour fills the corners of the scenes around their rounded frames.
    return QColor(191, 175, 157);
}

QImage backgroundPicture()
{
    // The background picture is 640 by 420; the cover is 1024 by 768 and adds the federation line.
    return scene(QSize(640, 420), false);
}

QImage coverPicture()
{
    return scene(QSize(1024, 768), true);
}

QIcon programIcon()
{
    return drawnIcon(iconPigeon);
}

QIcon toolbarIcon(const QString& key)
{
    // The table is built once. Keys are compared exactly, case included, with the button names.
    static const struct {
        const char* key;
        void (*draw)(QPainter&);
    } icons[] = {
        {"boton1", iconPairs},         {"boton2", iconPigeon},  {"boton4", iconTrophy},
        {"boton5", iconClock},         {"boton6", iconPin},     {"boton7", iconClipboard},
        {"boton8", iconImportExport},  {"boton9", iconPrinter}, {"boton10", iconDisk},
        {"boton12", iconExit},
    };
    // A linear search over the ten entries; any key not found, an empty one included, gets the
    // plain rounded tile.
    for (const auto& icon : icons)
        if (key == QLatin1String(icon.key))
            return drawnIcon(icon.draw);
    return drawnIcon(iconGeneric);
}

}  // namespace common
