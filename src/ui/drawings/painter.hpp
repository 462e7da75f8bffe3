#pragma once
// A picture's primitives painted with QPainter, as the SVG writer writes
// them: the same strokes, fills, hatching and texts, each text in the room
// its estimate gives it.

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <optional>

#include "drawing/picture.hpp"

namespace zh {

// The picture scaled to fit `into` (keeping its proportions, centred), on its
// background when it has one. Given `exposed`, the part of the device to
// paint, it paints only the items whose ink reaches into it.
void paint(QPainter& p, const drawing::Picture& picture, const QRectF& into,
           const std::optional<QRect>& exposed = std::nullopt);

// Where a box of the picture stands when it is painted into `into`: on the
// device's pixels, with a pixel around it for the painter's smoothing.
QRect device_rect(const drawing::Picture& picture, const QRectF& into, const drawing::Rect& box);

}  // namespace zh
