// How fast the shared rules and a full calculation are: a person types into a
// watched field and expects every result and the report to follow each keystroke.
#include <benchmark/benchmark.h>

#include <functional>

#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace {

void number_to_text(benchmark::State& state) {
  double x = 250 / 1.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zh::text(x));
    x += 0.001;
  }
}
BENCHMARK(number_to_text);

void strict_parse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zh::strict(" 1,500.25e-1 "));
}
BENCHMARK(strict_parse);

// Making a window's model and running its opening events, for every window:
// what each batch row and each opening of a window pays first.
void open_window(benchmark::State& state, const std::string& window) {
  for (auto _ : state) {
    auto form = zh::make_form(window);
    benchmark::DoNotOptimize(form->open(zh::Today{2003, 7, 15, "/"}));
  }
}
BENCHMARK_CAPTURE(open_window, Form_zjpl, std::string("Form_zjpl"));
BENCHMARK_CAPTURE(open_window, Form_gjpl, std::string("Form_gjpl"));
BENCHMARK_CAPTURE(open_window, Form_yj, std::string("Form_yj"));
BENCHMARK_CAPTURE(open_window, Form_lpgl, std::string("Form_lpgl"));
BENCHMARK_CAPTURE(open_window, Form_kkl, std::string("Form_kkl"));
BENCHMARK_CAPTURE(open_window, Form_fjgj, std::string("Form_fjgj"));
BENCHMARK_CAPTURE(open_window, Form_zlgj, std::string("Form_zlgj"));
BENCHMARK_CAPTURE(open_window, form_lt, std::string("form_lt"));
BENCHMARK_CAPTURE(open_window, Form_nd, std::string("Form_nd"));
BENCHMARK_CAPTURE(open_window, Form_lf, std::string("Form_lf"));
BENCHMARK_CAPTURE(open_window, Form_ysgj, std::string("Form_ysgj"));
BENCHMARK_CAPTURE(open_window, Form_jg, std::string("Form_jg"));
BENCHMARK_CAPTURE(open_window, form_lmhz, std::string("form_lmhz"));
BENCHMARK_CAPTURE(open_window, Form_tyl, std::string("Form_tyl"));

// Opening a window with its defaults and pressing its calculate button.
void open_and_calculate(benchmark::State& state, const std::string& window,
                        const std::string& button) {
  for (auto _ : state) {
    auto form = zh::make_form(window);
    form->open(zh::Today{2003, 7, 15, "/"});
    benchmark::DoNotOptimize(form->click(button));
  }
}
BENCHMARK_CAPTURE(open_and_calculate, Form_zjpl, std::string("Form_zjpl"), std::string("Command1"));
BENCHMARK_CAPTURE(open_and_calculate, form_lt, std::string("form_lt"), std::string("command1"));

// One press of the stair's 计 算 after a changed input, model only: the
// whole design with its checks and the report.
void stair_press(benchmark::State& state) {
  auto form = zh::make_form("form_lt");
  form->open(zh::Today{2003, 7, 15, "/"});
  bool odd = false;
  for (auto _ : state) {
    form->type("text1", (odd = !odd) ? "8" : "9");
    benchmark::DoNotOptimize(form->click("command1"));
  }
}
BENCHMARK(stair_press);

// One typed spacing after a calculation: the chosen bars, the checks and the report.
void stair_typed_spacing(benchmark::State& state) {
  auto form = zh::make_form("form_lt");
  form->open(zh::Today{2003, 7, 15, "/"});
  form->click("command1");
  bool odd = false;
  for (auto _ : state) benchmark::DoNotOptimize(form->type("Text14", (odd = !odd) ? "150" : "160"));
}
BENCHMARK(stair_typed_spacing);

// The timed step of a benchmark, a function of its own that is never
// inlined: `python3 bench/instructions.py build/bench/bench/core_bench NAME`
// counts its instructions a call.
[[gnu::noinline]] void timed(const std::function<void()>& step) {
  step();
}

// The stair's defaults pressed with its sheet recorded, as a batch row with
// --sheets runs it.
std::unique_ptr<zh::Form> recorded_stair() {
  auto form = zh::make_form("form_lt");
  form->record_sheet(true);
  form->open(zh::Today{2003, 7, 15, "/"});
  form->click("command1");
  return form;
}

// The floor of a sheet: the press it is the sheet of, recorded.
void stair_press_recorded(benchmark::State& state) {
  auto form = recorded_stair();
  bool odd = false;
  for (auto _ : state) {
    timed([&] {
      form->type("text1", (odd = !odd) ? "8" : "9");
      benchmark::DoNotOptimize(form->click("command1"));
    });
  }
}
BENCHMARK(stair_press_recorded);

// A sheet of that press: the document collected (lines, checks, picture) and
// written in one form, as --sheets writes each row's. The counter `bytes` is
// its size.
void stair_sheet(benchmark::State& state, zh::SheetForm form) {
  auto stair = recorded_stair();
  std::size_t bytes = 0;
  for (auto _ : state) {
    timed([&] {
      const zh::SheetDocument d = zh::sheet_document(*stair, {});
      bytes = zh::write_sheet(d, form).size();
    });
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK_CAPTURE(stair_sheet, html, zh::SheetForm::Html);
BENCHMARK_CAPTURE(stair_sheet, json, zh::SheetForm::Json);
BENCHMARK_CAPTURE(stair_sheet, text, zh::SheetForm::Text);

}  // namespace
