#include "ui/window.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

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

namespace {

// How long a window waits, at most, for the window manager to tell its frame.
constexpr int kFrameTries = 20;
constexpr int kFrameWait = 25;  // ms

// What a window manager adds around a window (its title bar and borders),
// before the window is shown and the real frame can be measured.
QSize frame_allowance(const QWidget& w) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
  const int title = std::max(w.style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
  return {8, title + 8};
}

}  // namespace

// A window taller than the screen first lets its drawings and report views
// give up room; one that still does not fit scrolls vertically, and is made
// wider by the scroll bar so that nothing needs a horizontal one.
QSize Window::within(QSize natural, const QSize& room) const {
  if (natural.height() > room.height() && least_height() > room.height())
    natural.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return natural.boundedTo(room);
}

// The natural size, as far as the screen allows, title bar included; views
// that scroll give way first. (adjustSize() would cap a window at two thirds
// of the screen.)
void Window::place_centred() {
  ensurePolished();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    arrange_for(screen->availableGeometry().size() - frame_allowance(*this));
  if (layout()) layout()->activate();
  const QSize natural = sizeHint().expandedTo(minimumSizeHint());
  natural_ = natural;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    const QSize frame = frame_allowance(*this);
    take_size(within(natural, room.size() - frame).expandedTo(minimumSizeHint()));
    // A window's position is its frame's.
    const QSize whole = size() + frame;
    move(room.left() + std::max(0, (room.width() - whole.width()) / 2),
         room.top() + std::max(0, (room.height() - whole.height()) / 2));
  } else {
    take_size(natural);
  }
}

void Window::take_size(QSize size) {
  if (resizable_) {
    resize(size);
    return;
  }
  setFixedSize(size);
}

QSize Window::wanted_size() const {
  QSize need = sizeHint().expandedTo(size());
  if (layout()->hasHeightForWidth())
    need.setHeight(std::max(need.height(), layout()->totalHeightForWidth(width())));
  return need;
}

void Window::fit_to_contents() {
  if (!placed_ || !layout()) return;
  // Rows shown or hidden have asked their layouts to be done again; done now,
  // the size hints say what the window holds.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  layout()->activate();
  const QSize need = wanted_size();
  if (need == size()) return;
  const QScreen* screen = this->screen();
  if (!screen) return take_size(need);
  const QRect room = screen->availableGeometry();
  const QSize frame = isVisible() ? frameGeometry().size() - size() : frame_allowance(*this);
  natural_ = natural_.expandedTo(need);
  take_size(within(need, room.size() - frame).expandedTo(least_size()));
  // Grown past the screen's foot or its right edge, it moves up or left as
  // far as it must, so its close box stays in reach.
  const QRect outer = isVisible() ? frameGeometry() : QRect(pos(), size() + frame);
  const int left = outer.right() > room.right()
                       ? std::max(room.left(), outer.left() - (outer.right() - room.right()))
                       : outer.left();
  const int top = outer.bottom() > room.bottom()
                      ? std::max(room.top(), outer.top() - (outer.bottom() - room.bottom()))
                      : outer.top();
  if (left != outer.left() || top != outer.top()) move(left, top);
}

// Once shown the real frame is known: a window that still stands past the
// screen's edge is brought inside it.
void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (fitted_) return;
  fitted_ = true;
  QTimer::singleShot(0, this, [this] { fit_to_frame(0); });
}

// Once shown, the real frame is known: a window capped by the guess of it
// takes the room that is really there, and one standing past the screen's
// edge is brought inside. A window manager tells its frame a moment after the
// window appears, so the window waits for it a little.
void Window::fit_to_frame(int tries) {
  const QScreen* screen = this->screen();
  if (!screen || !placed_) return;
  const bool framed = frameGeometry() != geometry();
  if (!framed && tries < kFrameTries && !frame_allowance(*this).isNull()) {
    QTimer::singleShot(kFrameWait, this, [this, tries] { fit_to_frame(tries + 1); });
    return;
  }
  {
    const QRect room = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const QSize frame = framed ? outer.size() - size() : frame_allowance(*this);
    const QSize fits = within(natural_, room.size() - frame).expandedTo(minimumSizeHint());
    if (room.contains(outer) && fits == size()) return;
    take_size(fits);
    const QSize whole = size() + frame;
    move(room.left() + std::max(0, (room.width() - whole.width()) / 2),
         room.top() + std::max(0, (room.height() - whole.height()) / 2));
  }
}

void Window::close_quietly() {
  quietly_ = true;
  close();
}

void Window::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closing();
}

}  // namespace zh
