// The drawing of the sheet card: the sheet's frame as the trapezoid its corners make on the
// paper, its corner labels, the printed grid with its labels and the point, fitted to a
// size; beside it the three north arrows where the card has a compass. One scene of device
// coordinates feeds every output: the card's view and PNG through QPainter, SVG through an XML
// writer.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QSizeF>
#include <QString>

#include "SheetCard.h"

class QPainter;

struct TDrawingLabel {
    QPointF anchor;  // the point of the text that its alignment names
    Qt::Alignment alignment;
    QString text;
};

// In device units of the size it was made for; y grows downwards.
struct TSheetScene {
    QSizeF size;
    QPolygonF frame;       // south-west, north-west, north-east, south-east
    QList<QLineF> grid;    // each cut at the frame
    QList<QLineF> arrows;  // true, grid and magnetic north with its head; empty without a compass
    QList<TDrawingLabel> labels;
    QPointF point;
};

inline const QColor kFrameColour(0, 0, 0), kGridColour(40, 90, 170), kPointColour(210, 0, 0);

TSheetScene SheetScene(const TSheetCard& card, QSizeF size);

void PaintSheetScene(QPainter& painter, const TSheetScene& scene);

// The scene as an SVG document (UTF-8), titled with the sheet's name.
QByteArray SheetSceneSvg(const TSheetScene& scene, const QString& title);

// The scene drawn on a white image of size * ratio pixels.
QImage SheetSceneImage(const TSheetScene& scene, qreal ratio);
