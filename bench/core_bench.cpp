// How fast the shared rules and a full calculation are: a person types into a
// watched field and expects every result and the report to follow each keystroke.
#include <benchmark/benchmark.h>

#include "core/numeric.hpp"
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

}  // namespace
