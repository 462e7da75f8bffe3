// What a keystroke costs in the window over what it costs the form alone: a
// typed spacing in the stair window, with the widgets brought up to date and
// the window repainted, against the same typing into the bare form.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "core/step.hpp"
#include "ui/form_window.hpp"
#include "ui/kept_look.hpp"
#include "ui/settings.hpp"
#include "windows/registry.hpp"

namespace {

const zh::Today kDay{2003, 7, 15, "/"};

// One keystroke in a field, as a person makes it: a 0 typed after the text,
// or the last character taken back (250 and 2500 in turn).
void keystroke(QWidget* field, bool odd) {
  const int key = odd ? Qt::Key_0 : Qt::Key_Backspace;
  const QString text = odd ? QStringLiteral("0") : QString();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QApplication::sendEvent(field, &release);
}

// What the window does before a person's next keystroke can reach it: the
// events the last one left, then what it draws while idle.
void settle() {
  zh::wait_until_idle();
}

// The stair window on screen, its results computed and painted once. It
// stands at the size it asks for, all of it in view as on an engineer's
// screen: the test platform's screen is smaller, and a window fitted to it
// would scroll the results, the picture and most of the report out of view.
std::unique_ptr<zh::FormWindow> pressed_stair() {
  auto w = std::make_unique<zh::FormWindow>(zh::make_form("form_lt"), kDay);
  w->resize(w->sizeHint());
  w->show();
  w->click("command1");
  QApplication::processEvents();
  return w;
}

// The timed step of a benchmark, a function of its own that is never
// inlined: `bench/instructions.py` counts its instructions alone under
// callgrind, whatever the benchmark does around it.
[[gnu::noinline]] void timed(const std::function<void()>& step) {
  step();
}

// The first steps in a new window load faces and fill caches that every
// later keystroke finds filled: they are made first, neither timed nor
// counted.
constexpr int kWarmUp = 3;

// Each step timed; with `between`, that comes first, untimed: what happens
// before a person's next keystroke reaches the window.
void run(benchmark::State& state, const std::function<void()>& step,
         const std::function<void()>& between = {}) {
  for (int i = 0; i < kWarmUp; ++i) {
    if (between) between();
    step();
  }
  for (auto _ : state) {
    if (between) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
    timed(step);
  }
}

QWidget* steps_field(zh::FormWindow& w) {
  auto* field = w.findChild<QLineEdit*>("text2");
  field->end(false);
  return field;
}

void typed_spacing_form(benchmark::State& state) {
  auto form = zh::make_form("form_lt");
  form->open(kDay);
  form->click("command1");
  bool odd = false;
  run(state, [&] { benchmark::DoNotOptimize(form->type("Text14", (odd = !odd) ? "150" : "160")); });
}
BENCHMARK(typed_spacing_form);

// Spacings typed into the pressed stair window back to back, the widgets
// brought up to date and what changed repainted: what the window draws once
// idle has no moment to run, and is not part of a keystroke.
void typed_spacing_window(benchmark::State& state) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  bool odd = false;
  run(state, [&] {
    benchmark::DoNotOptimize(w.type("Text14", (odd = !odd) ? "150" : "160"));
    QApplication::processEvents();  // the repaint of what changed
  });
}
BENCHMARK(typed_spacing_window);

// A person's pause between keystrokes: the window is idle, the processor
// cools and its caches go to other work, as before every keystroke a person
// types. Back to back, the next keystroke finds everything it touches still
// in the caches, which no keystroke of a person does.
constexpr auto kPause = std::chrono::milliseconds(30);

// How a timed keystroke into the pressed stair window comes: right after a
// press, so that it greys the results (else they are grey already from the
// keystroke before); after a person's pause or at once; with its repaint, or
// with its widgets only brought up to date. The press, the pause and the
// moment the window is idle after them are not timed.
struct Keystroke {
  bool after_press = false;
  bool paced = false;
  bool painted = true;
};

void keystrokes(benchmark::State& state, Keystroke k) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  QWidget* field = steps_field(w);
  bool odd = false;
  const auto between = [&] {
    settle();  // the last keystroke painted, where that was not timed
    if (k.after_press) w.click("command1");
    settle();
    if (k.paced) std::this_thread::sleep_for(kPause);
  };
  run(
      state,
      [&] {
        keystroke(field, odd = !odd);
        if (k.painted) QApplication::processEvents();
      },
      between);
}
BENCHMARK_CAPTURE(keystrokes, first_after_press, Keystroke{.after_press = true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystrokes, first_after_press_widgets,
                  Keystroke{.after_press = true, .painted = false})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystrokes, paced_first_after_press,
                  Keystroke{.after_press = true, .paced = true})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(keystrokes, paced_next, Keystroke{.paced = true})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(150);

// The next keystroke back to back, the floor of the first: nothing between
// keystrokes but their repaint.
void next_keystroke(benchmark::State& state) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  QWidget* field = steps_field(w);
  bool odd = false;
  run(state, [&] {
    keystroke(field, odd = !odd);
    QApplication::processEvents();
  });
}
BENCHMARK(next_keystroke)->Unit(benchmark::kMicrosecond);

// A press after a keystroke, with its repaint; and the same with what the
// window then draws while idle (the looks it keeps for when the results go
// out of date), against the press alone.
void press(benchmark::State& state, bool until_idle) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  QWidget* field = steps_field(w);
  bool odd = false;
  const auto between = [&] {
    keystroke(field, odd = !odd);
    settle();
  };
  run(
      state,
      [&] {
        w.click("command1");
        if (until_idle)
          settle();
        else
          QApplication::processEvents();
      },
      between);
}
BENCHMARK_CAPTURE(press, until_idle, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(press, with_its_repaint, false)->Unit(benchmark::kMicrosecond);

// A typed spacing in the window, widgets brought up to date but nothing
// painted yet.
void typed_spacing_widgets(benchmark::State& state) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  bool odd = false;
  run(state, [&] { benchmark::DoNotOptimize(w.type("Text14", (odd = !odd) ? "150" : "160")); });
}
BENCHMARK(typed_spacing_widgets);

// The floor: repainting what a typed spacing changes (the two result fields
// and the report's text), with nothing computed. The report's text is its
// viewport's: the view's own update() repaints only its frame.
void repaint_of_what_changed(benchmark::State& state) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  const QList<QWidget*> changed = {w.findChild<QWidget*>("Text15"), w.findChild<QWidget*>("Text17"),
                                   w.findChild<QPlainTextEdit*>("RichTextBox1")->viewport()};
  run(state, [&] {
    for (QWidget* c : changed) c->update();
    QApplication::processEvents();
  });
}
BENCHMARK(repaint_of_what_changed);

// A keystroke with 输入时自动计算 on: the typed number, the stair's press made
// again, and the repaint, against a bare repaint of the whole window; back
// to back, as typed_spacing_window. One frame is 16 ms.
void live_keystroke_window(benchmark::State& state) {
  zh::Settings::instance().set_live_calculation(true);
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  bool odd = false;
  run(state, [&] {
    benchmark::DoNotOptimize(w.type("text2", (odd = !odd) ? "250" : "260"));
    QApplication::processEvents();
  });
  zh::Settings::instance().set_live_calculation(false);
}
BENCHMARK(live_keystroke_window)->Unit(benchmark::kMillisecond);

// The floor: every widget of the window painted once, into an image of the
// window's size, nothing computed. (The window's own repaint() paints its
// menu bar, scroll bar and status line but nothing its scroll area holds.)
void repaint_of_the_window(benchmark::State& state) {
  const auto window = pressed_stair();
  zh::FormWindow& w = *window;
  QPixmap image = zh::image_for(w);
  run(state, [&] { w.render(&image); });
}
BENCHMARK(repaint_of_the_window)->Unit(benchmark::kMillisecond);

// A case of 10⁴ steps (a width typed, the stair pressed, again and again)
// replayed in the window, against the same steps on the bare form.
std::vector<zh::Step> long_case() {
  std::vector<zh::Step> steps;
  for (int i = 0; i < 2500; ++i) {
    steps.push_back(zh::parse_step(i % 2 ? "text2=250" : "text2=260"));
    steps.push_back(zh::parse_step("command1!"));
    steps.push_back(zh::parse_step(i % 2 ? "text4=1500" : "text4=1400"));
    steps.push_back(zh::parse_step("Text14=150"));
  }
  return steps;
}

void replay_in_the_window(benchmark::State& state) {
  const std::vector<zh::Step> steps = long_case();
  for (auto _ : state) {
    zh::FormWindow w(zh::make_form("form_lt"), kDay);
    w.show();
    w.replay(steps, QString());
    QApplication::processEvents();
  }
}
BENCHMARK(replay_in_the_window)->Unit(benchmark::kMillisecond);

void replay_headless(benchmark::State& state) {
  const std::vector<zh::Step> steps = long_case();
  for (auto _ : state) {
    auto form = zh::make_form("form_lt");
    form->open(kDay);
    for (const zh::Step& s : steps) benchmark::DoNotOptimize(zh::apply_step(*form, s));
  }
}
BENCHMARK(replay_headless)->Unit(benchmark::kMillisecond);

// The same, recording the calculation sheet as the window does.
void replay_headless_recorded(benchmark::State& state) {
  const std::vector<zh::Step> steps = long_case();
  for (auto _ : state) {
    auto form = zh::make_form("form_lt");
    form->record_sheet(true);
    form->open(kDay);
    for (const zh::Step& s : steps) benchmark::DoNotOptimize(zh::apply_step(*form, s));
  }
}
BENCHMARK(replay_headless_recorded)->Unit(benchmark::kMillisecond);

// The benchmark prints its figures: Qt's note that it makes up a runtime
// folder, where none is set, is no figure.
void quiet_runtime_note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, text) + '\n'), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quiet_runtime_note);
  QApplication app(argc, argv);
  // A blinking text cursor repaints its field from a timer, whenever that
  // falls: no figure of a keystroke.
  QApplication::setCursorFlashTime(0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
