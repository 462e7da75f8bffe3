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

// The natural size, as far as the screen allows; views that scroll give way first.
void Window::place_centred() {
  ensurePolished();
  if (layout()) layout()->activate();
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    resize(size().boundedTo(room.size()).expandedTo(minimumSize()));
    move(room.center() - QPoint(width() / 2, height() / 2));
  }
}

void Window::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closing();
}

}  // namespace zh
