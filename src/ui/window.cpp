#include "ui/window.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "ui/look.hpp"

namespace zh {

Window::Window(const QString& name, const QString& caption) : QWidget(nullptr) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowIcon(program_icon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
}

void Window::present() {
  if (!placed_) {
    place_centred();
    placed_ = true;
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

// The natural size, as far as the screen allows; views that scroll give way
// first. (adjustSize() would cap a window at two thirds of the screen.)
void Window::place_centred() {
  ensurePolished();
  if (layout()) layout()->activate();
  const QSize natural = sizeHint().expandedTo(minimumSizeHint());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    resize(natural.boundedTo(room.size()).expandedTo(minimumSizeHint()));
    move(room.center() - QPoint(width() / 2, height() / 2));
  } else {
    resize(natural);
  }
}

void Window::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closing();
}

}  // namespace zh
