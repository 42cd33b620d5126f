#include "SheetDrawing.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "SheetCardText.h"

namespace {

// Room for the labels around the frame: grid labels beside the west and south edges,
// corner labels above and below, the caption below them.
constexpr qreal kMarginLeft = 52, kMarginRight = 20, kMarginTop = 26, kMarginBottom = 52;
constexpr qreal kLabelGap = 4, kCornerLabelDrop = 18;
constexpr qreal kFontPixels = 11, kPointRadius = 4;
// The width of a digit or blank of the labels' font, a little over Arial's and Liberation
// Sans's 6.1 pixels at 11, so that labels placed by it never touch.
constexpr qreal kDigitWidth = 6.5;
// Liberation Sans's and Arial's ascent and descent (0.905 and 0.212 of the em), by which
// the SVG places each label's baseline itself: not every SVG reader honours
// dominant-baseline, and one that does not sets the text on the frame's line.
constexpr qreal kAscent = 0.905 * kFontPixels, kDescent = 0.212 * kFontPixels;
// A line of labels, with a pixel between lines.
constexpr qreal kLineHeight = kAscent + kDescent + 1.5;

qreal LabelWidth(const QString& text) { return text.size() * kDigitWidth; }

// The north arrows beside the frame, as the sheets print them below theirs: true north
// up, grid and magnetic north turned by their angles (to scale up to kArrowMostDegrees,
// beyond it at that angle, their labels giving the angles). Their tips stand at
// different heights, so that their labels never meet.
constexpr qreal kArrowsWidth = 110, kArrowsFromRight = 55;
constexpr qreal kTrueArrow = 90, kGridArrow = 68, kMagneticArrow = 46, kArrowHead = 6;
constexpr double kArrowMostDegrees = 25;

qreal MarginRight(const TSheetCard& card) { return card.compass ? kArrowsWidth : kMarginRight; }

// The paper (millimetres, north up) fitted into the size, centred, with room for as many
// more lines of labels above and below the frame.
QTransform PaperToDevice(const QRectF& paper, QSizeF size, int moreLines, qreal marginRight) {
    const qreal marginTop = kMarginTop + moreLines * kLineHeight;
    const qreal marginBottom = kMarginBottom + moreLines * kLineHeight;
    const qreal scale = std::min((size.width() - kMarginLeft - marginRight) / paper.width(),
                                 (size.height() - marginTop - marginBottom) / paper.height());
    const qreal left =
        kMarginLeft + (size.width() - kMarginLeft - marginRight - paper.width() * scale) / 2;
    const qreal top =
        marginTop + (size.height() - marginTop - marginBottom - paper.height() * scale) / 2;
    return QTransform(scale, 0, 0, -scale, left - paper.left() * scale,
                      top + paper.bottom() * scale);
}

QPointF Device(const TSheetCard& card, const QTransform& toDevice, TGridPoint point) {
    const TPaperPoint paper = PaperPoint(card, point);
    return toDevice.map(QPointF(paper.east, paper.north));
}

// The part of a line inside the frame (a convex quadrilateral), if any: from its first to
// its last crossing of the frame's edges. The lines are cut here rather than clipped by
// the renderer, since not every SVG reader clips.
std::optional<QLineF> InsideFrame(const QPolygonF& frame, const QLineF& line) {
    std::optional<QPointF> first, last;
    qreal firstAt = 0, lastAt = 0;
    for (int edge = 0; edge < 4; ++edge) {
        QPointF crossing;
        if (line.intersects(QLineF(frame[edge], frame[(edge + 1) % 4]), &crossing) !=
            QLineF::BoundedIntersection)
            continue;
        const qreal at = QLineF(line.p1(), crossing).length();
        if (!first || at < firstAt) first = crossing, firstAt = at;
        if (!last || at > lastAt) last = crossing, lastAt = at;
    }
    if (!first || firstAt == lastAt) return std::nullopt;
    return QLineF(*first, *last);
}

// One family of grid lines (northings or eastings) across the frame, each labelled where
// it leaves the frame's west or south edge while there is room; the first label carries
// the line's full value.
void AddGridLines(const TSheetCard& card, const QTransform& toDevice, bool northings,
                  TSheetScene& scene) {
    const double spacing = card.square->spacing;
    double low = INFINITY, high = -INFINITY, acrossLow = INFINITY, acrossHigh = -INFINITY;
    for (const TGridPoint& corner : card.corners) {
        const double along = northings ? corner.northing : corner.easting;
        const double across = northings ? corner.easting : corner.northing;
        low = std::min(low, along), high = std::max(high, along);
        acrossLow = std::min(acrossLow, across), acrossHigh = std::max(acrossHigh, across);
    }
    const QLineF edge =
        northings ? QLineF(scene.frame[0], scene.frame[1]) : QLineF(scene.frame[0], scene.frame[3]);
    std::optional<QPointF> lastExit;
    qreal lastWidth = 0;
    for (double value = std::ceil(low / spacing) * spacing; value <= high; value += spacing) {
        const auto at = [&](double across) {
            return northings ? TGridPoint{value, across} : TGridPoint{across, value};
        };
        const QLineF line(Device(card, toDevice, at(acrossLow - spacing)),
                          Device(card, toDevice, at(acrossHigh + spacing)));
        const std::optional<QLineF> inside = InsideFrame(scene.frame, line);
        if (!inside) continue;
        scene.grid.append(*inside);
        QPointF exit;
        if (line.intersects(edge, &exit) != QLineF::BoundedIntersection) continue;
        const QString text =
            lastExit ? GridLineLabel(value, spacing) : GridLineValue(value, spacing);
        const qreal width = LabelWidth(text);
        // A line too close to the last labelled one for its label to stand clear of it
        // keeps none.
        if (lastExit &&
            (northings ? std::fabs(exit.y() - lastExit->y()) < kFontPixels + 2
                       : std::fabs(exit.x() - lastExit->x()) < (width + lastWidth) / 2 + kLabelGap))
            continue;
        lastExit = exit;
        lastWidth = width;
        scene.labels.append(northings ? TDrawingLabel{exit - QPointF(kLabelGap, 0),
                                                      Qt::AlignRight | Qt::AlignVCenter, text}
                                      : TDrawingLabel{exit + QPointF(0, kLabelGap),
                                                      Qt::AlignHCenter | Qt::AlignTop, text});
    }
}

// A corner's label: its latitude and longitude.
QString CornerText(const TSheetCard& card, int corner) {
    const TSheetBounds& b = card.bounds;
    const bool south = corner == 0 || corner == 3, west = corner < 2;
    return CornerAngle(south ? b.south : b.north, true) + "  " +
           CornerAngle(west ? b.west : b.east, false);
}

// Whether the labels of the west and east corners of both edges fit side by side, each
// reaching inward from its corner.
bool CornerLabelsFitSideBySide(const TSheetCard& card, const QPolygonF& frame) {
    const auto fits = [&](int west, int east) {
        return frame[east].x() - frame[west].x() >= LabelWidth(CornerText(card, west)) +
                                                        LabelWidth(CornerText(card, east)) +
                                                        2 * kLabelGap;
    };
    return fits(1, 2) && fits(0, 3);
}

// Each label reaches inward from its corner, above the north corners and below the south
// ones; on a frame too narrow for two side by side, the east ones stand a line further out.
void AddCornerLabels(const TSheetCard& card, bool sideBySide, TSheetScene& scene) {
    const QPolygonF& f = scene.frame;
    for (int corner = 0; corner < 4; ++corner) {
        const bool south = corner == 0 || corner == 3;
        const bool west = corner < 2;
        QPointF anchor = f[corner] + QPointF(0, south ? kCornerLabelDrop : -kLabelGap);
        if (!sideBySide && !west)
            anchor.setY(south ? std::max(f[0].y(), f[3].y()) + kCornerLabelDrop + kLineHeight
                              : std::min(f[1].y(), f[2].y()) - kLabelGap - kLineHeight);
        scene.labels.append(
            {anchor,
             (west ? Qt::AlignLeft : Qt::AlignRight) | (south ? Qt::AlignTop : Qt::AlignBottom),
             CornerText(card, corner)});
    }
}

// The sheet and the grid it is drawn in, at the foot of the drawing, so that a saved
// drawing says which system, width and zone its grid belongs to.
void AddCaption(const TSheetCard& card, TSheetScene& scene) {
    scene.labels.append({QPointF(kLabelGap, scene.size.height() - kLabelGap),
                         Qt::AlignLeft | Qt::AlignBottom,
                         QString::fromStdString(card.sheet) + " · " + SheetGridCaption(card)});
}

// A rectangle of which the label's anchor is the point its alignment names.
QRectF LabelBox(const TDrawingLabel& label) {
    constexpr qreal kRoom = 1000;
    const Qt::Alignment a = label.alignment;
    const qreal x = a & Qt::AlignRight     ? label.anchor.x() - kRoom
                    : a & Qt::AlignHCenter ? label.anchor.x() - kRoom / 2
                                           : label.anchor.x();
    const qreal y = a & Qt::AlignBottom    ? label.anchor.y() - kRoom
                    : a & Qt::AlignVCenter ? label.anchor.y() - kRoom / 2
                                           : label.anchor.y();
    return QRectF(x, y, kRoom, kRoom);
}

QFont LabelFont() {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(kFontPixels));
    return font;
}

// A device coordinate in the SVG, to a hundredth of a pixel.
QString Coordinate(qreal value) { return QString::number(value, 'f', 2); }

QString Points(const QPolygonF& polygon) {
    QStringList points;
    for (const QPointF& p : polygon) points << Coordinate(p.x()) + "," + Coordinate(p.y());
    return points.join(' ');
}

// The label's baseline where QPainter sets it in the box its alignment names: the line's
// top at a top anchor, its middle at a centre one, its bottom at a bottom one.
qreal Baseline(const TDrawingLabel& label) {
    const Qt::Alignment a = label.alignment;
    const qreal y = label.anchor.y();
    return a & Qt::AlignBottom    ? y - kDescent
           : a & Qt::AlignVCenter ? y + (kAscent - kDescent) / 2
                                  : y + kAscent;
}

void WriteSvgLabel(QXmlStreamWriter& svg, const TDrawingLabel& label) {
    const Qt::Alignment a = label.alignment;
    svg.writeStartElement("text");
    svg.writeAttribute("x", Coordinate(label.anchor.x()));
    svg.writeAttribute("y", Coordinate(Baseline(label)));
    svg.writeAttribute("text-anchor", a & Qt::AlignRight     ? "end"
                                      : a & Qt::AlignHCenter ? "middle"
                                                             : "start");
    svg.writeCharacters(label.text);
    svg.writeEndElement();
}

void WriteSvgLines(QXmlStreamWriter& svg, const QList<QLineF>& lines, const QColor& colour,
                   const char* width) {
    svg.writeStartElement("g");
    svg.writeAttribute("stroke", colour.name());
    svg.writeAttribute("stroke-width", width);
    for (const QLineF& line : lines) {
        svg.writeEmptyElement("line");
        svg.writeAttribute("x1", Coordinate(line.x1()));
        svg.writeAttribute("y1", Coordinate(line.y1()));
        svg.writeAttribute("x2", Coordinate(line.x2()));
        svg.writeAttribute("y2", Coordinate(line.y2()));
    }
    svg.writeEndElement();
}

void WriteSvgShapes(QXmlStreamWriter& svg, const TSheetScene& scene) {
    WriteSvgLines(svg, scene.grid, kGridColour, "0.8");
    if (!scene.arrows.isEmpty()) WriteSvgLines(svg, scene.arrows, kFrameColour, "1");
    svg.writeEmptyElement("polygon");
    svg.writeAttribute("points", Points(scene.frame));
    svg.writeAttribute("fill", "none");
    svg.writeAttribute("stroke", kFrameColour.name());
    svg.writeAttribute("stroke-width", "1.5");
    svg.writeEmptyElement("circle");
    svg.writeAttribute("cx", Coordinate(scene.point.x()));
    svg.writeAttribute("cy", Coordinate(scene.point.y()));
    svg.writeAttribute("r", QString::number(kPointRadius));
    svg.writeAttribute("fill", kPointColour.name());
}

// An arrow from the base, turned clockwise from up by the angle, with its label above
// the tip.
void AddArrow(QPointF base, qreal length, double degrees, const QString& label, bool head,
              TSheetScene& scene) {
    const double drawn = std::clamp(degrees, -kArrowMostDegrees, kArrowMostDegrees);
    const double radians = drawn * std::numbers::pi / 180;
    const QPointF tip = base + QPointF(length * std::sin(radians), -length * std::cos(radians));
    scene.arrows.append(QLineF(base, tip));
    if (head)
        for (double side : {-1.0, 1.0}) {
            const double back = radians + std::numbers::pi + side * 0.45;
            scene.arrows.append(QLineF(
                tip, tip + QPointF(kArrowHead * std::sin(back), -kArrowHead * std::cos(back))));
        }
    scene.labels.append({tip - QPointF(0, 2), Qt::AlignHCenter | Qt::AlignBottom, label});
}

void AddNorthArrows(const TSheetCompass& compass, TSheetScene& scene) {
    const QPointF base(scene.size.width() - kArrowsFromRight,
                       scene.size.height() / 2 + kTrueArrow / 2);
    AddArrow(base, kTrueArrow, 0, NorthArrowLabel(TNorthArrow::True, compass), false, scene);
    AddArrow(base, kGridArrow, compass.convergence, NorthArrowLabel(TNorthArrow::Grid, compass),
             false, scene);
    if (compass.Known())
        AddArrow(base, kMagneticArrow, compass.magnetic.value.declination,
                 NorthArrowLabel(TNorthArrow::Magnetic, compass), true, scene);
}

}  // namespace

TSheetScene SheetScene(const TSheetCard& card, QSizeF size) {
    TSheetScene scene;
    scene.size = size;
    QPolygonF paper;
    for (const TGridPoint& corner : card.corners) {
        const TPaperPoint p = PaperPoint(card, corner);
        paper << QPointF(p.east, p.north);
    }
    QTransform toDevice = PaperToDevice(paper.boundingRect(), size, 0, MarginRight(card));
    scene.frame = toDevice.map(paper);
    const bool sideBySide = CornerLabelsFitSideBySide(card, scene.frame);
    if (!sideBySide) {
        toDevice = PaperToDevice(paper.boundingRect(), size, 1, MarginRight(card));
        scene.frame = toDevice.map(paper);
    }
    if (card.square) {
        AddGridLines(card, toDevice, true, scene);
        AddGridLines(card, toDevice, false, scene);
    }
    AddCornerLabels(card, sideBySide, scene);
    AddCaption(card, scene);
    if (card.compass) AddNorthArrows(*card.compass, scene);
    scene.point = Device(card, toDevice, card.plane);
    return scene;
}

void PaintSheetScene(QPainter& painter, const TSheetScene& scene) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGridColour, 0.8));
    painter.drawLines(scene.grid);
    painter.setPen(QPen(kFrameColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(scene.frame);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawLines(scene.arrows);
    painter.setFont(LabelFont());
    for (const TDrawingLabel& label : scene.labels)
        painter.drawText(LabelBox(label), static_cast<int>(label.alignment), label.text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPointColour);
    painter.drawEllipse(scene.point, kPointRadius, kPointRadius);
    painter.restore();
}

QByteArray SheetSceneSvg(const TSheetScene& scene, const QString& title) {
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter svg(&buffer);
    svg.setAutoFormatting(true);
    svg.writeStartDocument();
    svg.writeDefaultNamespace("http://www.w3.org/2000/svg");
    svg.writeStartElement("svg");
    svg.writeAttribute("width", QString::number(scene.size.width()));
    svg.writeAttribute("height", QString::number(scene.size.height()));
    svg.writeAttribute("viewBox",
                       QString("0 0 %1 %2").arg(scene.size.width()).arg(scene.size.height()));
    svg.writeTextElement("title", title);
    svg.writeEmptyElement("rect");
    svg.writeAttribute("width", "100%");
    svg.writeAttribute("height", "100%");
    svg.writeAttribute("fill", "white");
    WriteSvgShapes(svg, scene);
    svg.writeStartElement("g");
    svg.writeAttribute("font-family", "Liberation Sans, Arial, sans-serif");
    svg.writeAttribute("font-size", QString::number(kFontPixels));
    for (const TDrawingLabel& label : scene.labels) WriteSvgLabel(svg, label);
    svg.writeEndElement();
    svg.writeEndDocument();
    return document;
}

QImage SheetSceneImage(const TSheetScene& scene, qreal ratio) {
    QImage image((scene.size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSheetScene(painter, scene);
    return image;
}
