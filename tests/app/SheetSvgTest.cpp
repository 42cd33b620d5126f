// The drawing's SVG as another program reads it: librsvg renders the frame's corners, the
// grid and the point where the scene put them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "DrawingTesting.h"
#include "SheetDrawing.h"

namespace {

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

}  // namespace
