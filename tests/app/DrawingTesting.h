// Reading a rendered sheet drawing back: whether a colour lies at a place.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cstdlib>

// A colour within a pixel of a place, up to the blending of antialiased edges: a pixel
// that an edge covers by half or more shows the colour mixed with the white paper.
inline bool ColourNear(const QImage& image, QPointF at, const QColor& colour) {
    const auto mixed = [](int channel, double cover) {
        return static_cast<int>(channel * cover + 255 * (1 - cover) + 0.5);
    };
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor seen =
                image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            for (double cover = 0.5; cover <= 1.001; cover += 0.05)
                if (std::abs(seen.red() - mixed(colour.red(), cover)) +
                        std::abs(seen.green() - mixed(colour.green(), cover)) +
                        std::abs(seen.blue() - mixed(colour.blue(), cover)) <
                    60)
                    return true;
        }
    return false;
}
