// What a keystroke costs in the window over what it costs the form alone: a
// typed spacing in the stair window, with the widgets brought up to date and
// the window repainted, against the same typing into the bare form.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace {

const zh::Today kDay{2003, 7, 15, "/"};

void typed_spacing_form(benchmark::State& state) {
  auto form = zh::make_form("form_lt");
  form->open(kDay);
  form->click("command1");
  bool odd = false;
  for (auto _ : state) benchmark::DoNotOptimize(form->type("Text14", (odd = !odd) ? "150" : "160"));
}
BENCHMARK(typed_spacing_form);

void typed_spacing_window(benchmark::State& state) {
  zh::FormWindow w(zh::make_form("form_lt"), kDay);
  w.show();
  w.click("command1");
  QApplication::processEvents();
  bool odd = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.type("Text14", (odd = !odd) ? "150" : "160"));
    QApplication::processEvents();  // the repaint of what changed
  }
}
BENCHMARK(typed_spacing_window);

// The same, widgets brought up to date but nothing painted yet.
void typed_spacing_widgets(benchmark::State& state) {
  zh::FormWindow w(zh::make_form("form_lt"), kDay);
  w.show();
  w.click("command1");
  QApplication::processEvents();
  bool odd = false;
  for (auto _ : state) benchmark::DoNotOptimize(w.type("Text14", (odd = !odd) ? "150" : "160"));
}
BENCHMARK(typed_spacing_widgets);

// The floor: repainting what a typed spacing changes (the two result fields
// and the report view), with nothing computed.
void repaint_of_what_changed(benchmark::State& state) {
  zh::FormWindow w(zh::make_form("form_lt"), kDay);
  w.show();
  w.click("command1");
  QApplication::processEvents();
  const QList<QWidget*> changed = {w.findChild<QWidget*>("Text15"), w.findChild<QWidget*>("Text17"),
                                   w.findChild<QWidget*>("RichTextBox1")};
  for (auto _ : state) {
    for (QWidget* c : changed) c->update();
    QApplication::processEvents();
  }
}
BENCHMARK(repaint_of_what_changed);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
