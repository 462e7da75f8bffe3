// What a batch run costs, against references measured in the same run:
//
// - bare_*: the window's own work for each row, in memory: its window made
//   a fresh opening again in place, its cells typed or picked, the press,
//   the result fields read, keeping nothing a batch row does not keep, as a
//   batch runs it; batch_csv_* and batch_xlsx_* add reading the table and
//   writing the output. Compare batch_* with bare_* of the same window.
// - io_*: reading the same table (both readings) and writing as many rows
//   of as many cells to CSV, the result cells of a row the batch wrote, and
//   no window at all: what the rows cost before any calculation.
// - model_*: zhuheng-cli and the same rules in plain Python (batch_model.py,
//   whose output is byte for byte the same) on one table, run alternately,
//   by the CPU time of each process; the counter `faster` is the ratio of
//   the model's time to zhuheng-cli's. model_xlsx_* has zhuheng-cli write a
//   workbook, the model still CSV.
// - memory_*: the peak memory of zhuheng-cli running 10⁶ rows (ZH_BENCH_MEMORY_ROWS)
//   to a CSV file and to a workbook.
// - sheets_*: zhuheng-cli on 10³ stair rows (ZH_BENCH_SHEET_ROWS) writing a
//   sheet a row with --sheets (HTML, JSON), run alternately with the plain
//   batch of the same rows to a CSV file, by wall time from fork to exit;
//   the counter `ratio` is the medians' ratio, sheets to plain; `files_ms`
//   the floor of the sheets' files, as many of the same bytes saved alike
//   with nothing computed.
//
// ZH_BENCH_ROWS sets the rows of the in-memory tables (10 000; a few hundred
// for a profile), ZH_BENCH_MODEL_ROWS those of the side-by-side runs (10⁵),
// ZH_BENCH_ITERATIONS the iterations of the in-memory runs (for a count of
// instructions: `ZH_BENCH_ROWS=2000 ZH_BENCH_ITERATIONS=1 valgrind
// --tool=callgrind batch_bench --benchmark_filter=^bare_form_lt$`, then the
// inclusive count of bare, io_rows or run_batch over the rows).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/batch.hpp"
#include "app/headless.hpp"
#include "app/table.hpp"
#include "core/save.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace {

int rows_from(const char* variable, int fallback) {
  const char* rows = std::getenv(variable);
  return rows ? std::max(1, std::atoi(rows)) : fallback;
}

const int kRows = rows_from("ZH_BENCH_ROWS", 10000);

struct Table {
  const char* window;
  const char* press;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Rows that vary the inputs the way a floor of members does.
Table stair_rows(int n) {
  Table t{"form_lt", "command1", {"text1", "text2", "text3", "Cmb_Hnt#"}, {}};
  for (int i = 0; i < n; ++i)
    t.rows.push_back({std::to_string(7 + i % 6), std::to_string(250 + i % 40),
                      std::to_string(1400 + i % 300), std::to_string(i % 7)});
  return t;
}

Table beam_rows(int n) {
  Table t{"Form_zjpl", "Command1", {"Text2", "Text5", "Combo1#"}, {}};
  for (int i = 0; i < n; ++i)
    t.rows.push_back(
        {std::to_string(200 + i % 300), std::to_string(20 + i % 15), std::to_string(i % 9)});
  return t;
}

void write_csv(const Table& t, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const auto line = [&out](const std::vector<std::string>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
    out << "\r\n";
  };
  line(t.header);
  for (const auto& row : t.rows) line(row);
}

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zh-batch-bench-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
};

const Folder& folder() {
  static const Folder f;
  return f;
}

// Reads only the fields a row's output holds, as a batch's host does.
struct ResultsHost : zh::FormHost {
  std::vector<std::string> read;
  bool shows(std::string_view name) const override {
    return std::find(read.begin(), read.end(), name) != read.end();
  }
};

// The same window in memory, as a batch runs it: made a fresh opening
// again, keeping nothing, opened, its cells typed or picked, pressed, every
// visible result field read.
void bare(benchmark::State& state, const Table& t) {
  const zh::Today today{2003, 7, 15, "/"};
  ResultsHost host;
  const zh::WindowEntry& window = *zh::find_window(t.window);
  const auto form = window.make();
  for (const zh::Control& c : form->controls())
    if (c.options.result && c.visible && !c.options.report) host.read.push_back(c.name);
  for (auto _ : state) {
    std::size_t chars = 0;
    for (const auto& row : t.rows) {
      window.reopen(*form);
      form->keep({.journal = false, .texts = false});
      form->set_host(&host);
      form->open(today);
      for (std::size_t i = 0; i < row.size(); ++i) {
        std::string name = t.header[i];
        if (name.back() == '#')
          form->pick(name.substr(0, name.size() - 1), std::stoi(row[i]));
        else
          form->type(name, row[i]);
      }
      form->click(t.press);
      for (const std::string& r : host.read) chars += form->text_of(r).size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(t.rows.size()));
}

// Reads the table, and writes each row with `results` after its cells.
[[gnu::noinline]] std::size_t io_rows(const std::string& table, const zh::Row& results) {
  zh::TableReader reader(table, 64, 1u << 28);
  zh::Row cells, line;
  std::string out;
  std::size_t written = 0;
  reader.next(cells);
  while (reader.next(cells)) {
    line = std::move(cells);
    line.insert(line.end(), results.begin(), results.end());
    zh::add_results_line(out, line);
    if (out.size() > (1 << 16)) {
      written += out.size();
      out.clear();
    }
  }
  return written + out.size();
}

// The table read as a batch reads it, and rows as wide as its output rows
// written as a batch writes them, their result cells those of a batch's row.
void io(benchmark::State& state, const Table& t) {
  const std::string table = (folder().path / (std::string(t.window) + "-io.csv")).string();
  write_csv(t, table);
  std::ostringstream one, err;
  zh::BatchRequest request{
      t.window, table, {std::string(t.press) + "!"}, {}, zh::Today{2003, 7, 15, "/"}, std::nullopt};
  zh::run_batch(request, one, err);
  const std::vector<zh::Row> written = zh::read_csv(one.str(), 64);
  const zh::Row results(written.at(1).begin() + static_cast<long>(t.header.size()),
                        written.at(1).end());
  for (auto _ : state) benchmark::DoNotOptimize(io_rows(table, results));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(t.rows.size()));
}

void batch(benchmark::State& state, const Table& t, const char* out_suffix) {
  const std::string table = (folder().path / (std::string(t.window) + ".csv")).string();
  write_csv(t, table);
  zh::BatchRequest request{
      t.window, table, {std::string(t.press) + "!"}, {}, zh::Today{2003, 7, 15, "/"}, std::nullopt};
  if (*out_suffix) request.out = (folder().path / (std::string("out") + out_suffix)).string();
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(zh::run_batch(request, out, err));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(t.rows.size()));
}

// ---- whole programs ----------------------------------------------------------

struct ChildCost {
  double cpu_seconds = 0;  // user and system time
  double peak_mib = 0;
  double wall_seconds = 0;  // from fork to exit
};

// Runs a program with its output going to /dev/null. It is forked, not
// spawned: a child made by vfork (as posix_spawn does) starts with the
// parent's memory, and the kernel counts that in the child's peak.
ChildCost run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::execvp(argv[0], argv.data());
    std::perror(argv[0]);
    ::_exit(127);
  }
  int status = 0;
  rusage use{};
  ::wait4(pid, &status, 0, &use);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
  return {seconds(use.ru_utime) + seconds(use.ru_stime), double(use.ru_maxrss) / 1024,
          wall.count()};
}

// This process's resident memory now: a forked child starts with it, so the
// children's peaks are at least this.
double resident_mib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key)
    if (key == "VmRSS:" && status >> kib) break;
  return kib / 1024;
}

std::vector<std::string> cli_args(const Table& t, const std::string& table,
                                  const char* out_suffix) {
  std::vector<std::string> args = {ZH_CLI, t.window, "--cases", table, std::string(t.press) + "!"};
  if (*out_suffix)
    args.insert(args.end(),
                {"--out", (folder().path / (std::string("model") + out_suffix)).string()});
  return args;
}

// zhuheng-cli and the model, alternately; medians of their CPU times. The
// model writes CSV; zhuheng-cli writes CSV or, with `out_suffix`, a workbook.
void model(benchmark::State& state, const Table& t, const char* out_suffix = "") {
  const std::string table = (folder().path / (std::string(t.window) + "-model.csv")).string();
  write_csv(t, table);
  std::vector<double> cli, py;
  for (auto _ : state) {
    cli.push_back(run(cli_args(t, table, out_suffix)).cpu_seconds);
    py.push_back(run({"python3", ZH_BATCH_MODEL, t.window, table}).cpu_seconds);
    state.SetIterationTime(cli.back());
  }
  std::sort(cli.begin(), cli.end());
  std::sort(py.begin(), py.end());
  const double rows = double(t.rows.size());
  state.counters["cli_us_per_row"] = cli[cli.size() / 2] / rows * 1e6;
  state.counters["model_us_per_row"] = py[py.size() / 2] / rows * 1e6;
  state.counters["faster"] = py[py.size() / 2] / cli[cli.size() / 2];
}

// The table is written a row at a time, so this process stays small and its
// forked children start small.
void memory(benchmark::State& state, int rows, const char* out_suffix) {
  const std::string table = (folder().path / "memory.csv").string();
  {
    std::ofstream out(table, std::ios::binary);
    out << "text1,text2,text3,Cmb_Hnt#\r\n";
    for (int i = 0; i < rows; ++i)
      out << 7 + i % 6 << ',' << 250 + i % 40 << ',' << 1400 + i % 300 << ',' << i % 7 << "\r\n";
  }
  ::malloc_trim(0);
  const std::vector<std::string> args = {
      ZH_CLI,
      "form_lt",
      "--cases",
      table,
      "command1!",
      "--out",
      (folder().path / (std::string("memory") + out_suffix)).string()};
  ChildCost cost;
  for (auto _ : state) {
    cost = run(args);
    state.SetIterationTime(cost.cpu_seconds);
  }
  state.counters["peak_MiB"] = cost.peak_mib;
  state.counters["floor_MiB"] = resident_mib();
  state.counters["rows"] = double(rows);
}

// The floor of the sheets' files: as many files of the first sheet's bytes
// saved into a folder of their own as the batch saves them (beside, renamed
// into place, synced once at the end), nothing computed; its wall time.
double same_files(const std::string& sheets, int rows) {
  std::string bytes;
  for (const auto& e : std::filesystem::directory_iterator(sheets))
    if (e.path().filename().string().starts_with("第2行.")) {
      std::ifstream in(e.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
  const std::string dir = (folder().path / "files").string();
  std::filesystem::remove_all(dir);
  const auto started = std::chrono::steady_clock::now();
  {
    zh::DurableTogether together;
    zh::make_folder(dir, "计算书");
    for (int i = 0; i < rows; ++i)
      zh::save_file(dir + "/" + std::to_string(i) + ".html", bytes, "计算书");
    together.finish("计算书", dir);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A sheet a row against the plain batch of the same rows, alternately, by
// wall time: each run into a folder of its own made anew, as a person's
// first run is.
void sheets(benchmark::State& state, int rows, const char* form) {
  const std::string table = (folder().path / "sheets.csv").string();
  write_csv(stair_rows(rows), table);
  const std::string plain_out = (folder().path / "plain.csv").string();
  const std::string dir = (folder().path / "sheets").string();
  const std::vector<std::string> plain = {ZH_CLI,      "form_lt", "--cases", table,
                                          "command1!", "--out",   plain_out};
  std::vector<std::string> with_sheets = plain;
  with_sheets.insert(with_sheets.end(), {"--sheets", dir, "--sheet-form", form});
  std::vector<double> p, s, f;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::remove(plain_out);
    p.push_back(run(plain).wall_seconds);
    s.push_back(run(with_sheets).wall_seconds);
    f.push_back(same_files(dir, rows));
    state.SetIterationTime(s.back());
  }
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["plain_ms"] = median(p) * 1e3;
  state.counters["sheets_ms"] = median(s) * 1e3;
  state.counters["files_ms"] = median(f) * 1e3;
  state.counters["ratio"] = median(s) / median(p);
}

const Table& stairs() {
  static const Table t = stair_rows(kRows);
  return t;
}
const Table& beams() {
  static const Table t = beam_rows(kRows);
  return t;
}
const int kModelRows = rows_from("ZH_BENCH_MODEL_ROWS", 100000);
const int kMemoryRows = rows_from("ZH_BENCH_MEMORY_ROWS", 1000000);

void bare_form_lt(benchmark::State& s) {
  bare(s, stairs());
}
void io_form_lt(benchmark::State& s) {
  io(s, stairs());
}
void io_Form_zjpl(benchmark::State& s) {
  io(s, beams());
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
void model_form_lt(benchmark::State& s) {
  model(s, stair_rows(kModelRows));
}
void model_Form_zjpl(benchmark::State& s) {
  model(s, beam_rows(kModelRows));
}
void model_xlsx_form_lt(benchmark::State& s) {
  model(s, stair_rows(kModelRows), ".xlsx");
}
void model_xlsx_Form_zjpl(benchmark::State& s) {
  model(s, beam_rows(kModelRows), ".xlsx");
}
const int kSheetRows = rows_from("ZH_BENCH_SHEET_ROWS", 1000);
void sheets_html_form_lt(benchmark::State& s) {
  sheets(s, kSheetRows, "html");
}
void sheets_json_form_lt(benchmark::State& s) {
  sheets(s, kSheetRows, "json");
}
void memory_csv_form_lt(benchmark::State& s) {
  memory(s, kMemoryRows, ".csv");
}
void memory_xlsx_form_lt(benchmark::State& s) {
  memory(s, kMemoryRows, ".xlsx");
}

// ZH_BENCH_ITERATIONS fixes the iterations of the in-memory runs, so that a
// count of instructions (valgrind --tool=callgrind) divides by known rows.
const int kIterations = rows_from("ZH_BENCH_ITERATIONS", 0);
void iterations(benchmark::internal::Benchmark* b) {
  if (kIterations > 0) b->Iterations(kIterations);
}

BENCHMARK(memory_csv_form_lt)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(memory_xlsx_form_lt)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(bare_form_lt)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(io_form_lt)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_csv_form_lt)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_xlsx_form_lt)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_Form_zjpl)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(io_Form_zjpl)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_csv_Form_zjpl)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(batch_xlsx_Form_zjpl)->Apply(iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(model_form_lt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(model_Form_zjpl)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(model_xlsx_form_lt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(model_xlsx_Form_zjpl)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(sheets_html_form_lt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(sheets_json_form_lt)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
