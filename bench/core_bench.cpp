// How fast the shared rules and a full calculation are: a person types into a
// watched field and expects every result and the report to follow each keystroke.
#include <benchmark/benchmark.h>

#include "windows/registry.hpp"
#include "core/numeric.hpp"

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

}  // namespace
