#include "app/batch.hpp"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <ostream>

#include "app/headless.hpp"
#include "app/table.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// A column of the table: the control it types into, or the list it picks from.
struct Column {
  std::string control;
  bool pick = false;
};

// Far more rows than a batch is run for; a larger file is no table of cases.
constexpr std::size_t kMaxTableBytes = 256u << 20;

std::vector<Column> columns_of(const Row& header, const Form& fresh) {
  std::vector<Column> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    std::string name = header[i];
    const bool pick = !name.empty() && name.back() == '#';
    if (pick) name.pop_back();
    const std::string where = "表格第 " + std::to_string(i + 1) + " 列的表头“" + header[i] + "”";
    if (!fresh.has(name)) throw UsageError(where + "不是窗口 " + fresh.name() + " 的控件");
    try {
      check_step(fresh, pick ? Step{Step::Op::Pick, name, {}, 0} : Step{Step::Op::Type, name});
    } catch (const UsageError& e) {
      throw UsageError(where + "：" + e.what());
    }
    columns.push_back({name, pick});
  }
  return columns;
}

// The controls whose texts the output rows hold.
std::vector<std::string> asked(const BatchRequest& r, const Form& fresh) {
  if (!r.get.empty()) {
    for (const std::string& name : r.get) fresh.control(name);
    return r.get;
  }
  std::vector<std::string> names;
  for (const Control& c : fresh.controls())
    if (c.options.result && c.visible && !c.options.report) names.push_back(c.name);
  return names;
}

std::string header_of(const Form& fresh, const std::string& name) {
  const Control& c = fresh.control(name);
  return c.caption.empty() ? name : c.caption + "(" + name + ")";
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " | ") + p;
  return out;
}

// The steps of one row's cells; a cell no person could enter stops the row.
std::vector<Step> cell_steps(const Row& cells, const std::vector<Column>& columns,
                             const Form& fresh) {
  std::vector<Step> steps;
  steps.reserve(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    if (i >= columns.size()) throw UsageError("第 " + std::to_string(i + 1) + " 格在表头之外");
    const Column& col = columns[i];
    if (!col.pick) {
      steps.push_back({Step::Op::Type, col.control, cells[i]});
      continue;
    }
    int k = -1;
    const auto [p, ec] = std::from_chars(cells[i].data(), cells[i].data() + cells[i].size(), k);
    const int items = static_cast<int>(fresh.control(col.control).items.size());
    if (ec != std::errc() || p != cells[i].data() + cells[i].size() || k < 0 || k >= items)
      throw UsageError("“" + col.control + "#”列的“" + cells[i] + "”不是列表的项号（0 到 " +
                       std::to_string(items - 1) + "）");
    steps.push_back({Step::Op::Pick, col.control, {}, k});
  }
  return steps;
}

// Rows done, the total and the rate, on a terminal, once the batch has taken
// a second.
class Progress {
 public:
  Progress(std::ostream& err, std::size_t total)
      : err_(err), total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}
  void row_done(std::size_t done) {
    if (!shown_) return;
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start_).count();
    if (seconds < 1 || (done < total_ && now - last_ < std::chrono::milliseconds(200))) return;
    last_ = now;
    err_ << "\r已完成 " << done << "/" << total_ << " 行，每秒 "
         << static_cast<long>(static_cast<double>(done) / seconds) << " 行" << std::flush;
    printed_ = true;
  }
  ~Progress() {
    if (printed_) err_ << '\n';
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  std::size_t total_;
  bool shown_, printed_ = false;
  Clock::time_point start_ = Clock::now(), last_ = start_;
};

// The window, its table and the steps, checked against a fresh window
// before any row runs: a wrong name anywhere is a usage error.
struct Batch {
  std::unique_ptr<Form> fresh;
  std::vector<Row> table;  // the header first
  std::vector<Column> columns;
  std::vector<Step> steps;
  std::vector<std::string> results;  // the controls each output row holds
};

Batch prepare(const BatchRequest& r) {
  Batch b;
  b.fresh = make_form(r.window);
  if (!b.fresh) throw UsageError(unknown_window(r.window));
  const std::string bytes = read_named_file(r.table, "表格", kMaxTableBytes);
  try {
    // No window has more than two columns per control (NAME and NAME#).
    b.table = read_csv(table_text(bytes), 2 * b.fresh->controls().size() + 1);
  } catch (const UsageError& e) {
    throw UsageError("表格“" + r.table + "”：" + e.what());
  }
  if (b.table.empty()) throw UsageError("表格“" + r.table + "”是空的，没有表头");
  b.columns = columns_of(b.table.front(), *b.fresh);
  for (const std::string& s : r.steps) b.steps.push_back(parse_step(s));
  for (const Step& s : b.steps) check_step(*b.fresh, s);
  b.results = asked(r, *b.fresh);
  return b;
}

// One output row a table row, after the output's header; `stopped` tells
// whether any row stopped.
std::vector<Row> run_rows(Batch& b, const BatchRequest& r, std::ostream& err, bool& stopped) {
  Row header = b.table.front();
  for (const std::string& name : b.results) header.push_back(header_of(*b.fresh, name));
  header.insert(header.end(), {"messages", "stopped", "ignored"});
  std::vector<Row> output{header};
  Progress progress(err, b.table.size() - 1);
  for (std::size_t i = 1; i < b.table.size(); ++i) {
    HeadlessRun run = open_headless(make_form(r.window), r.today);
    std::vector<std::string> stops, ignored;
    try {
      // The header and the steps were checked against the window before any row.
      run.apply(cell_steps(b.table[i], b.columns, *b.fresh), true);
      run.apply(b.steps, true);
    } catch (const UsageError& e) {
      stops.push_back(e.what());
    }
    // The row's own cells begin its output row.
    Row line = std::move(b.table[i]);
    line.resize(std::max(line.size(), b.columns.size()));
    line.reserve(line.size() + b.results.size() + 3);
    for (const StepError& e : run.errors) stops.push_back(e.text);
    for (const IgnoredStep& s : run.ignored) ignored.push_back("“" + s.control + "”：" + s.why);
    for (const std::string& name : b.results) line.push_back(control_text(run.form->control(name)));
    std::vector<std::string> messages;
    for (const Message& m : run.form->messages()) messages.push_back(m.text);
    line.insert(line.end(), {joined(messages), joined(stops), joined(ignored)});
    stopped = stopped || !stops.empty();
    output.push_back(std::move(line));
    progress.row_done(i);
  }
  return output;
}

// A workbook or a CSV file by the name's extension, or CSV on `out`.
SaveResult write_output(const BatchRequest& r, const std::vector<Row>& output, std::ostream& out) {
  if (r.out && r.out->ends_with(".xlsx")) return save_workbook(*r.out, output);
  std::string csv = r.out ? "\xEF\xBB\xBF" : "";  // so spreadsheet programs read the Chinese
  csv.reserve(output.size() * 64);
  for (const Row& row : output) csv += csv_line(row);
  if (r.out) return save_file(*r.out, csv, "结果表");
  out << csv;
  return {true, {}};
}

}  // namespace

int run_batch(const BatchRequest& r, std::ostream& out, std::ostream& err) {
  Batch batch = prepare(r);
  bool stopped = false;
  const std::vector<Row> output = run_rows(batch, r, err, stopped);
  const SaveResult saved = write_output(r, output, out);
  if (!saved.ok) err << "zhuheng-cli: " << saved.error << '\n';
  return stopped || !saved.ok ? 1 : 0;
}

}  // namespace zh
