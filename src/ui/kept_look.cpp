#include "ui/kept_look.hpp"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <limits>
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

// Runs the pieces, one in each pass of a loop that waits for events (the
// application's, a dialog's), never in a pass driven from outside
// (processEvents, as a benchmark drives keystrokes back to back). As such a
// pass begins, one event is posted below every other priority, the repaints
// the window asked for included: its piece runs once what was pending then
// is done, and a keystroke that comes meanwhile waits for one piece at most.
class IdleRunner : public QObject {
 public:
  explicit IdleRunner(QCoreApplication* app) : QObject(app) {
    const auto* dispatcher = QAbstractEventDispatcher::instance(app->thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleRunner::pass);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != type()) return QObject::event(e);
    posted_ = false;
    std::deque<IdleWork>& queue = idle_work();
    while (!queue.empty()) {
      IdleWork next = std::move(queue.front());
      queue.pop_front();
      if (!next.context) continue;
      next.work();
      break;
    }
    return true;
  }

 private:
  void pass() {
    if (posted_ || idle_work().empty()) return;
    posted_ = true;
    QCoreApplication::postEvent(this, new QEvent(type()), std::numeric_limits<int>::min());
  }
  static QEvent::Type type() {
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
  }
  bool posted_ = false;
};

// One for the application (a test may make another application later).
void watch_passes() {
  static QPointer<IdleRunner> r;
  if (!r) r = new IdleRunner(QCoreApplication::instance());
}

}  // namespace

void when_idle(QObject* context, std::function<void()> work) {
  watch_passes();
  idle_work().push_back({context, std::move(work)});
}

// Ends the loop once nothing else is left to do: work asked for meanwhile (by
// what the loop painted) comes first.
void wait_until_idle() {
  QEventLoop loop;
  std::function<void()> quit;
  quit = [&] {
    const bool more = std::any_of(idle_work().begin(), idle_work().end(),
                                  [](const IdleWork& w) { return !w.context.isNull(); });
    if (more)
      when_idle(&loop, quit);
    else
      loop.quit();
  };
  when_idle(&loop, quit);
  loop.exec();
}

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
