// tcArtIcons: folder and document shapes with small badges that tell the kinds apart.
#include "tcArtIcons.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace art {
namespace {
const QColor kFolder(0xe8, 0xb8, 0x4a);
const QColor kFolderDark(0xa8, 0x7a, 0x1e);
const QColor kPackage(0x5b, 0x8d, 0xd6);
const QColor kPackageDark(0x2c, 0x55, 0x96);
const QColor kPaper(0xfa, 0xfb, 0xfc);
const QColor kPaperEdge(0x6b, 0x74, 0x80);
const QColor kInk(0x9a, 0xa4, 0xb0);

// Draws in 1x icon pixels of about 15 by 13, with half-pixel coordinates so 1-pixel outlines fall
// on pixel centres. The back panel's raised tab is drawn first and darker, so the front shape
// drawn after it covers its lower part.
void paint_folder(QPainter& p, bool open, const QColor& fill, const QColor& edge)
{
    p.setPen(QPen(edge, 1.0));
    QPainterPath back;
    back.moveTo(0.5, 2.5);
    back.lineTo(5.5, 2.5);
    back.lineTo(7, 4);
    back.lineTo(14.5, 4);
    back.lineTo(14.5, 12.5);
    back.lineTo(0.5, 12.5);
    back.closeSubpath();
    p.setBrush(fill.darker(115));
    p.drawPath(back);
    QLinearGradient g(0, 5, 0, 13);
    g.setColorAt(0, fill.lighter(115));
    g.setColorAt(1, fill);
    p.setBrush(g);
    if (open) { // the front flap tilted forward
        QPainterPath flap;
        flap.moveTo(2.5, 6.5);
        flap.lineTo(15, 6.5);
        flap.lineTo(12.5, 12.5);
        flap.lineTo(0.5, 12.5);
        flap.closeSubpath();
        p.drawPath(flap);
    } else {
        p.drawRect(QRectF(0.5, 5.5, 14, 7));
    }
}

// The page's top right corner is cut from (9, 0.5) to (12.5, 4). The fold is left as an open path:
// its fill closes the triangle, while the pen strokes only the two inner edges.
void paint_doc(QPainter& p)
{
    QPainterPath page;
    page.moveTo(2.5, 0.5);
    page.lineTo(9, 0.5);
    page.lineTo(12.5, 4);
    page.lineTo(12.5, 13.5);
    page.lineTo(2.5, 13.5);
    page.closeSubpath();
    p.setPen(QPen(kPaperEdge, 1.0));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setBrush(QColor(0xd8, 0xdd, 0xe3));
    QPainterPath fold;
    fold.moveTo(9, 0.5);
    fold.lineTo(9, 4);
    fold.lineTo(12.5, 4);
    p.drawPath(fold);
    p.setPen(QPen(kInk, 1.0));
    // Three grey lines stand for text and stop short of the badge area only by their x range;
    // badges drawn afterwards paint over them.
    for (double y : {6.5, 8.5, 10.5})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
}

// A small package: a blue box with a light band, bottom right.
void badge_package(QPainter& p)
{
    // Badges are painted after the document, in its lower right corner, so they cover the page
    // beneath them.
    p.setPen(QPen(kPackageDark, 1.0));
    p.setBrush(kPackage);
    p.drawRect(QRectF(7.5, 7.5, 7, 6));
    p.setPen(QPen(QColor(0xd6, 0xe6, 0xfa), 1.0));
    p.drawLine(QPointF(11, 7.5), QPointF(11, 13.5));
}

void badge_lock(QPainter& p)
{
    p.setPen(QPen(QColor(0x55, 0x5d, 0x66), 1.3));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of the ellipse, from 0 to 180 degrees. The body drawn next
    // starts at y 8.5 and hides the arc's lower ends.
    p.drawArc(QRectF(8.5, 5.5, 5, 5.5), 0, 180 * 16);
    p.setPen(QPen(QColor(0x7a, 0x5a, 0x10), 1.0));
    p.setBrush(QColor(0xf0, 0xc0, 0x30));
    p.drawRect(QRectF(7.5, 8.5, 7, 5));
}

void badge_no_entry(QPainter& p)
{
    p.setPen(QPen(QColor(0x8a, 0x10, 0x10), 1.0));
    p.setBrush(QColor(0xe0, 0x2a, 0x20));
    p.drawEllipse(QPointF(10.5, 10), 4, 4);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(8.3, 10), QPointF(12.7, 10));
}

// A library mark: three book spines, bottom right.
void badge_library(QPainter& p)
{
    // Three 2-unit spines sit side by side at x 8.5, 10.5 and 12.5.
    const QColor spines[3] = {QColor(0x3f, 0xa3, 0x5b), QColor(0x5b, 0x8d, 0xd6), QColor(0xd9, 0x6a, 0x3a)};
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(spines[k].darker(150), 1.0));
        p.setBrush(spines[k]);
        p.drawRect(QRectF(8.5 + k * 2, 7.5, 2, 6));
    }
}

void paint_user(QPainter& p)
{
    p.setPen(QPen(QColor(0x2c, 0x55, 0x96), 1.0));
    p.setBrush(QColor(0x7d, 0xaa, 0xe8));
    p.drawEllipse(QPointF(7.5, 4.5), 3.2, 3.2);
    QPainterPath body;
    body.moveTo(1.5, 13.5);
    // The shoulders are one cubic curve, closed back along the bottom edge at y 13.5.
    body.cubicTo(1.5, 8.5, 13.5, 8.5, 13.5, 13.5);
    body.closeSubpath();
    p.drawPath(body);
}
} // namespace

// Lists the same names, in the same order, as the table in paint_icons.
QStringList icon_names()
{
    return {"folder", "ofolder", "pfolder", "opfolder", "doc", "pdoc",
            "updoc",  "mpdoc",   "ldoc",    "pldoc",    "user"};
}

bool paint_icons(tcArtCanvas& canvas)
{
    const std::pair<const char*, tcArtPaint> icons[] = {
        {"folder", [](QPainter& p) { paint_folder(p, false, kFolder, kFolderDark); }},
        {"ofolder", [](QPainter& p) { paint_folder(p, true, kFolder, kFolderDark); }},
        {"pfolder", [](QPainter& p) { paint_folder(p, false, kPackage, kPackageDark); }},
        {"opfolder", [](QPainter& p) { paint_folder(p, true, kPackage, kPackageDark); }},
        {"doc", [](QPainter& p) { paint_doc(p); }},
        {"pdoc",
         [](QPainter& p) {
             paint_doc(p);
             badge_package(p);
         }},
        {"updoc",
         [](QPainter& p) {
             paint_doc(p);
             badge_lock(p);
         }},
        {"mpdoc",
         [](QPainter& p) {
             paint_doc(p);
             badge_no_entry(p);
         }},
        {"ldoc",
         [](QPainter& p) {
             paint_doc(p);
             badge_library(p);
         }},
        {"pldoc",
         [](QPainter& p) {
             // The lock is painted after the package in the same corner, so it sits on top of it.
             paint_doc(p);
             badge_package(p);
             badge_lock(p);
         }},
        {"user", [](QPainter& p) { paint_user(p); }},
    };
    // Stops at the first picture that cannot be written and returns false; the pictures written so
    // far stay in the folder.
    for (const auto& [name, paint] : icons)
        if (!canvas.picture(name, kIcon, paint))
            return false;
    return true;
}
} // namespace art
