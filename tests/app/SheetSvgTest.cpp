// The drawing's SVG as another program reads it: librsvg renders the frame's corners, the
// grid and the point where the scene put them, and its labels, like the window's own
// painting of them, clear of each other and of the frame.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "DrawingTesting.h"
#include "SheetDrawing.h"

namespace {

// The scene's SVG rendered by librsvg at the scene's size.
QImage RenderedSvg(const TSheetScene& scene) {
    QTemporaryDir folder;
    QFile svg(folder.filePath("sheet.svg"));
    EXPECT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(SheetSceneSvg(scene, "sheet"));
    svg.close();
    const QString png = folder.filePath("sheet.png");
    EXPECT_EQ(QProcess::execute(RSVG_CONVERT_PATH, {"-o", png, svg.fileName()}), 0);
    return QImage(png);
}

TEST(SheetSvg, LibrsvgDrawsTheFrameTheGridAndThePointWhereTheSceneHasThem) {
    const struct {
        double lat, lon;
        int zone;
        bool north;
        TSheetScale scale;
    } examples[] = {{55.74996354, 37.62187323, 7, true, TSheetScale::S50k},
                    {-33.86, 151.21, 26, false, TSheetScale::S10k},
                    {77.3, 61.2, 11, true, TSheetScale::S100k}};
    for (const auto& example : examples) {
        SCOPED_TRACE(example.lat);
        TConvertedPoint point;
        point.lat = example.lat, point.lon = example.lon, point.zone = example.zone;
        point.north = example.north;
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(point, example.scale, card, reason)) << reason;
        const TSheetScene scene = SheetScene(card, QSizeF(600, 500));

        QTemporaryDir folder;
        QFile svg(folder.filePath("sheet.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(SheetSceneSvg(scene, QString::fromStdString(card.sheet)));
        svg.close();
        const QString png = folder.filePath("sheet.png");
        ASSERT_EQ(QProcess::execute(RSVG_CONVERT_PATH, {"-o", png, svg.fileName()}), 0);
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(600, 500));

        EXPECT_TRUE(ColourNear(image, scene.point, kPointColour));
        for (const QPointF& corner : scene.frame)
            EXPECT_TRUE(ColourNear(image, corner, kFrameColour));
        ASSERT_FALSE(scene.grid.isEmpty());
        const QLineF& line = scene.grid[scene.grid.size() / 2];
        // A thin line blends with the paper: blue, however light.
        const auto blueNear = [&image](QPointF at) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const QColor seen = image.pixelColor(static_cast<int>(at.x()) + dx,
                                                         static_cast<int>(at.y()) + dy);
                    if (seen.blue() - seen.red() > 40) return true;
                }
            return false;
        };
        EXPECT_TRUE(blueNear(line.pointAt(0.3)));
        // Nothing of the grid outside the frame, left of its west edge.
        const QPointF outside = scene.frame[0] + QPointF(-8, -40);
        EXPECT_TRUE(ColourNear(image, outside, Qt::white));
    }
}

// The box of what a renderer inks for a label drawn alone: every pixel darker than the
// paper's blending with the text's edges.
QRectF InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

// The frame's line is 1.5 pixels wide; a label keeps a pixel clear of it and of the others.
constexpr qreal kClearPixels = 1;

TEST(SheetLabels, StandClearOfEachOtherAndOfTheFrameInBothRenderers) {
    const struct {
        const char* what;
        double lat, lon;
        int zone;
        TSheetScale scale;
        QSizeF size;
        bool compass = false;
        bool sameAngles = false;  // magnetic north drawn over grid north
    } examples[] = {
        {"Moscow", 55.74996354, 37.62187323, 7, TSheetScale::S50k, QSizeF(600, 500)},
        {"the window's smallest view", 55.74996354, 37.62187323, 7, TSheetScale::S100k,
         QSizeF(360, 360)},
        // Four sheets joined, 2 degrees wide and 20' high: a tall and narrow frame.
        {"88 degrees", 87.9, 37.6, 7, TSheetScale::S100k, QSizeF(600, 500)},
        {"88 degrees at 1:50,000", 87.9, 37.6, 7, TSheetScale::S50k, QSizeF(900, 900)},
        {"south", -33.86, 151.21, 26, TSheetScale::S10k, QSizeF(600, 500)},
        {"Moscow with its north arrows", 55.74996354, 37.62187323, 7, TSheetScale::S50k,
         QSizeF(600, 500), true},
        {"the smallest view with the arrows", 55.74996354, 37.62187323, 7, TSheetScale::S100k,
         QSizeF(360, 360), true},
        // Declination and convergence alike: the labels at the arrows' tips still part.
        {"north arrows over each other", 55.74996354, 37.62187323, 7, TSheetScale::S100k,
         QSizeF(600, 500), true, true},
    };
    const std::function<QImage(const TSheetScene&)> renderers[] = {
        [](const TSheetScene& scene) { return SheetSceneImage(scene, 1); }, RenderedSvg};
    for (const auto& example : examples) {
        SCOPED_TRACE(example.what);
        TConvertedPoint point;
        point.lat = example.lat, point.lon = example.lon, point.zone = example.zone;
        point.north = example.lat > 0;
        TSheetCard card;
        std::string reason;
        ASSERT_TRUE(MakeSheetCard(point, example.scale, card, reason)) << reason;
        if (example.compass)
            card.compass = MakeSheetCompass(card.point, card.convergence, {2026, 6, 1});
        if (example.sameAngles) card.compass->magnetic.value.declination = card.convergence;
        const TSheetScene scene = SheetScene(card, example.size);
        ASSERT_GE(scene.labels.size(), 5);
        for (int renderer = 0; renderer < 2; ++renderer) {
            SCOPED_TRACE(renderer == 0 ? "QPainter" : "librsvg");
            QList<QRectF> boxes;
            for (const TDrawingLabel& label : scene.labels) {
                TSheetScene alone;
                alone.size = scene.size;
                alone.point = QPointF(-100, -100);
                alone.labels = {label};
                const QRectF box = InkBox(renderers[renderer](alone));
                ASSERT_FALSE(box.isEmpty()) << label.text.toStdString();
                EXPECT_TRUE(QRectF(QPointF(0, 0), scene.size).contains(box))
                    << label.text.toStdString();
                const QRectF clear =
                    box.adjusted(-kClearPixels, -kClearPixels, kClearPixels, kClearPixels);
                EXPECT_FALSE(QPolygonF(clear).intersects(scene.frame)) << label.text.toStdString();
                for (int other = 0; other < boxes.size(); ++other)
                    EXPECT_FALSE(clear.intersects(boxes[other]))
                        << label.text.toStdString() << " and "
                        << scene.labels[other].text.toStdString();
                boxes.append(box);
            }
        }
    }
}

}  // namespace
