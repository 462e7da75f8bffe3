#include "ui/kept_look.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <utility>

namespace zh {
namespace {

struct IdleWork {
  QPointer<QObject> context;
  std::function<void()> work;
};

std::deque<IdleWork>& idle_work() {
  static std::deque<IdleWork> queue;
  return queue;
}

// One piece as the loop is about to wait; with more to do, the loop is woken
// to go round once more (handling what came meanwhile) and wait again.
void run_idle_work() {
  std::deque<IdleWork>& queue = idle_work();
  while (!queue.empty()) {
    IdleWork next = std::move(queue.front());
    queue.pop_front();
    if (!next.context) continue;
    next.work();
    break;
  }
  if (!queue.empty())
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

}  // namespace

void when_idle(QObject* context, std::function<void()> work) {
  // The application's loop, once per application (a test may make another).
  static QPointer<QAbstractEventDispatcher> watched;
  QAbstractEventDispatcher* d =
      QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  if (d && watched != d) {
    watched = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, run_idle_work);
  }
  idle_work().push_back({context, std::move(work)});
}

void wait_until_idle() {
  QEventLoop loop;
  when_idle(&loop, [&loop] { loop.quit(); });
  loop.exec();
}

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
