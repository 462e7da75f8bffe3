// What a batch run costs over the bare work it does: opening each row's
// window, typing its cells, pressing, reading the results, all in memory.
// The batch adds reading the table, writing the output and the workbook;
// compare batch_* with bare_* of the same window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch.hpp"
#include "app/headless.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace {

// 10 000 rows each; ZH_BENCH_ROWS asks for another number (a profile of a few hundred).
const int kRows = [] {
  const char* rows = std::getenv("ZH_BENCH_ROWS");
  return rows ? std::max(1, std::atoi(rows)) : 10000;
}();

struct Table {
  const char* window;
  const char* press;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Rows that vary the inputs the way a floor of members does.
Table stair_rows() {
  Table t{"form_lt", "command1", {"text1", "text2", "text3", "Cmb_Hnt#"}, {}};
  for (int i = 0; i < kRows; ++i)
    t.rows.push_back({std::to_string(7 + i % 6), std::to_string(250 + i % 40),
                      std::to_string(1400 + i % 300), std::to_string(i % 7)});
  return t;
}

Table beam_rows() {
  Table t{"Form_zjpl", "Command1", {"Text2", "Text5", "Combo1#"}, {}};
  for (int i = 0; i < kRows; ++i)
    t.rows.push_back(
        {std::to_string(200 + i % 300), std::to_string(20 + i % 15), std::to_string(i % 9)});
  return t;
}

std::string csv_of(const Table& t) {
  std::string s;
  for (const auto& row : {t.header}) {
    for (std::size_t i = 0; i < row.size(); ++i) s += (i ? "," : "") + row[i];
    s += "\r\n";
  }
  for (const auto& row : t.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) s += (i ? "," : "") + row[i];
    s += "\r\n";
  }
  return s;
}

// The same forms in memory: open, type (or pick) the cells, press, read
// every visible result field.
void bare(benchmark::State& state, const Table& t) {
  const zh::Today today{2003, 7, 15, "/"};
  std::vector<std::string> results;
  const auto sample = zh::make_form(t.window);
  for (const zh::Control& c : sample->controls())
    if (c.options.result && c.visible && !c.options.report) results.push_back(c.name);
  for (auto _ : state) {
    std::size_t chars = 0;
    for (const auto& row : t.rows) {
      auto form = zh::make_form(t.window);
      form->open(today);
      for (std::size_t i = 0; i < row.size(); ++i) {
        std::string name = t.header[i];
        if (name.back() == '#')
          form->pick(name.substr(0, name.size() - 1), std::stoi(row[i]));
        else
          form->type(name, row[i]);
      }
      form->click(t.press);
      for (const std::string& r : results) chars += form->text_of(r).size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void batch(benchmark::State& state, const Table& t, const char* out_suffix) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zh-batch-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string table = (dir / "cases.csv").string();
  std::ofstream(table, std::ios::binary) << csv_of(t);
  zh::BatchRequest request{
      t.window, table, {std::string(t.press) + "!"}, {}, zh::Today{2003, 7, 15, "/"}, std::nullopt};
  if (*out_suffix) request.out = (dir / (std::string("out") + out_suffix)).string();
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(zh::run_batch(request, out, err));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  std::filesystem::remove_all(dir);
}

const Table& stairs() {
  static const Table t = stair_rows();
  return t;
}
const Table& beams() {
  static const Table t = beam_rows();
  return t;
}

void bare_form_lt(benchmark::State& s) {
  bare(s, stairs());
}
void batch_csv_form_lt(benchmark::State& s) {
  batch(s, stairs(), "");
}
void batch_xlsx_form_lt(benchmark::State& s) {
  batch(s, stairs(), ".xlsx");
}
void bare_Form_zjpl(benchmark::State& s) {
  bare(s, beams());
}
void batch_csv_Form_zjpl(benchmark::State& s) {
  batch(s, beams(), "");
}
void batch_xlsx_Form_zjpl(benchmark::State& s) {
  batch(s, beams(), ".xlsx");
}

BENCHMARK(bare_form_lt)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_csv_form_lt)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_xlsx_form_lt)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_Form_zjpl)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_csv_Form_zjpl)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_xlsx_Form_zjpl)->Unit(benchmark::kMillisecond);

}  // namespace
