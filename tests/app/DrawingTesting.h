// Reading a rendered sheet drawing back: whether a colour lies at a place.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cstdlib>

// A colour within a pixel of a place, up to the blending of antialiased edges.
inline bool ColourNear(const QImage& image, QPointF at, const QColor& colour) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor seen =
                image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                    std::abs(seen.blue() - colour.blue()) <
                60)
                return true;
        }
    return false;
}
