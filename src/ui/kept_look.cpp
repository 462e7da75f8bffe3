/*
 * Tells whether an image drawn ahead still matches its widget, and makes blank images that do.
 */
#include "ui/kept_look.hpp"

#include <QEvent>
#include <QWidget>

namespace zh {

// Sizes compare in window units: 800×400 pixels at ratio 2 fit a 400×200 widget.
bool KeptLook::fits(const QWidget& w) const {
  return !image_.isNull() && image_.deviceIndependentSize() == QSizeF(w.size()) &&
         image_.devicePixelRatio() == w.devicePixelRatioF();
}

bool changes_look(const QEvent& e) {
  return e.type() == QEvent::FontChange || e.type() == QEvent::PaletteChange ||
         e.type() == QEvent::StyleChange;
}

QPixmap image_for(const QWidget& w, const QColor& fill) {
  const qreal ratio = w.devicePixelRatioF();
  QPixmap image(w.size() * ratio);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

}  // namespace zh
