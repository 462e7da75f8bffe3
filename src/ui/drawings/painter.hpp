#pragma once
// A picture's primitives painted with QPainter, as the SVG writer writes
// them: the same strokes, fills, hatching and texts, each text in the room
// its estimate gives it.

#include <QPainter>
#include <QRectF>

#include "drawing/picture.hpp"

namespace zh {

// The picture scaled to fit `into` (keeping its proportions, centred), on its
// background when it has one.
void paint(QPainter& p, const drawing::Picture& picture, const QRectF& into);

}  // namespace zh
