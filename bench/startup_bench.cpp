// Time to a usable window: the launcher at program start, and a calculator
// window the first time its button is pressed. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/window_manager.hpp"

namespace {

void open_window(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    zh::WindowManager windows([] { return zh::Today{2003, 7, 15, "/"}; });
    zh::Window* w = windows.open(name);
    QApplication::processEvents();
    benchmark::DoNotOptimize(w);
    windows.end_program();
    QApplication::processEvents();
  }
}
BENCHMARK_CAPTURE(open_window, Form1, "Form1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(open_window, form_lt, "form_lt")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
