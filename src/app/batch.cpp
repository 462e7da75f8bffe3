#include "app/batch.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <ostream>
#include <set>

#include "app/headless.hpp"
#include "app/output.hpp"
#include "app/sheet_folder.hpp"
#include "app/table.hpp"
#include "app/workbook.hpp"
#include "core/encoding.hpp"
#include "core/save.hpp"
#include "core/step.hpp"
#include "core/today.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// A column of the table: the control it types into, or the list it picks
// from; or the member a row's calculation sheet is for.
struct Column {
  std::string control;
  bool pick = false;
  int items = 0;  // a list's
  bool member = false;
};

// The column that names each row's member, unless the window has a control
// of that name.
constexpr const char* kMemberColumn = "member";

// Far more rows than a batch is run for; a larger file is no table of cases.
constexpr std::size_t kMaxTableBytes = 256u << 20;

// A header cell as the name it gives: blanks at its edges name nothing.
std::string name_in(const std::string& cell) {
  const auto from = cell.find_first_not_of(" \t");
  if (from == std::string::npos) return {};
  return cell.substr(from, cell.find_last_not_of(" \t") + 1 - from);
}

std::vector<Column> columns_of(Row& header, const Form& fresh) {
  // Spreadsheets write every row as wide as the widest: the empty cells they
  // end a header with name nothing.
  while (!header.empty() && name_in(header.back()).empty()) header.pop_back();
  if (header.empty()) throw UsageError("表格的表头（第 1 行）是空的，应写上控件名");
  std::vector<Column> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string given = name_in(header[i]);
    std::string name = given;
    const bool pick = !name.empty() && name.back() == '#';
    if (pick) name.pop_back();
    const std::string column = "表格第 " + std::to_string(i + 1) + " 列的表头";
    if (given.empty()) throw UsageError(column + "是空的，应写上控件名");
    const std::string where = column + "“" + header[i] + "”";
    if (given == kMemberColumn && !fresh.has(name)) {
      for (std::size_t j = 0; j < columns.size(); ++j)
        if (columns[j].member)
          throw UsageError(where + "与第 " + std::to_string(j + 1) +
                           " 列都是构件编号（member）列，一个表格只能有一列");
      columns.push_back({name, false, 0, true});
      continue;
    }
    if (!fresh.has(name)) throw UsageError(where + "不是窗口 " + fresh.name() + " 的控件");
    try {
      check_step(fresh, pick ? Step{Step::Op::Pick, name, {}, 0} : Step{Step::Op::Type, name});
    } catch (const UsageError& e) {
      throw UsageError(where + "：" + e.what());
    }
    for (std::size_t j = 0; j < columns.size(); ++j)
      if (columns[j].control == name)
        throw UsageError(where + "与第 " + std::to_string(j + 1) + " 列“" + header[j] +
                         "”是同一个控件 " + name + "，一个控件只能有一列");
    columns.push_back({name, pick, static_cast<int>(fresh.control(name).items.size())});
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

// Without --get, a row also holds the numbers a window shows only in its
// report (the floor loads), after its result fields.
std::vector<Form::ReportValue> report_values(const BatchRequest& r, const Form& form) {
  return r.get.empty() ? form.report_values() : std::vector<Form::ReportValue>{};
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

bool all_empty(const Row& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

// The items a row's cells pick (by column; -1 where a cell types), checked
// before any cell is entered: a cell no person could enter stops the row.
void check_cells(const Row& cells, const std::vector<Column>& columns, std::vector<int>& picks) {
  picks.assign(cells.size(), -1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    if (i >= columns.size())
      throw UsageError("第 " + std::to_string(i + 1) + " 列在表头之外（表头只有 " +
                       std::to_string(columns.size()) + " 列），这一行未计算");
    const Column& col = columns[i];
    if (col.member || !col.pick) continue;
    int k = -1;
    const auto [p, ec] = std::from_chars(cells[i].data(), cells[i].data() + cells[i].size(), k);
    if (ec != std::errc() || p != cells[i].data() + cells[i].size() || k < 0 || k >= col.items)
      throw UsageError("“" + col.control + "#”列的“" + cells[i] + "”不是列表的项号（0 到 " +
                       std::to_string(col.items - 1) + "）");
    picks[i] = k;
  }
}

// Enters a row's cells left to right, as a person types or picks them.
void enter_cells(HeadlessRun& run, const Row& cells, const std::vector<Column>& columns,
                 const std::vector<int>& picks) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty() || columns[i].member) continue;
    if (columns[i].pick)
      run.apply(Step::Op::Pick, columns[i].control, {}, picks[i]);
    else
      run.apply(Step::Op::Type, columns[i].control, cells[i], 0);
  }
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

// ---- where the output rows go -------------------------------------------------

class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool header(const Row& cells) = 0;
  // An output row of table row `number`: its first `inputs` cells the input
  // as typed, the next `results` the asked controls' texts.
  virtual bool row(const Row& cells, std::size_t inputs, std::size_t results,
                   std::size_t number) = 0;
  // Puts the output in place; the sentence of a failure, or empty.
  virtual std::string finish() = 0;
  // The run ends before its last row, at table row `number`: what the output
  // holds then, as a sentence (the rows before it on standard output, no
  // file saved).
  virtual std::string stopped_at(std::size_t number) = 0;
  // The sentence of the write that failed.
  virtual std::string error() const = 0;
  // The output's reader has stopped reading (`| head`): no error.
  virtual bool reader_left() const { return false; }
};

// What a results file holds after a run that stopped: nothing new.
std::string not_saved(const std::string& path) {
  return "结果表没有保存到“" + path + "”";
}

// A CSV file, saved as every file is; it starts with a byte-order mark so
// spreadsheet programs read the Chinese.
class CsvFile : public Sink {
 public:
  explicit CsvFile(const std::string& path) : path_(path), save_(path, "结果表") {}
  bool header(const Row& cells) override {
    line_ = "\xEF\xBB\xBF";
    add_results_line(line_, cells);
    return save_.write(line_);
  }
  bool row(const Row& cells, std::size_t, std::size_t, std::size_t) override {
    line_.clear();
    add_results_line(line_, cells);
    return save_.write(line_);
  }
  std::string finish() override {
    const SaveResult saved = save_.commit();
    return saved.ok ? std::string() : saved.error;
  }
  std::string error() const override { return save_.error(); }
  std::string stopped_at(std::size_t) override { return not_saved(path_); }

 private:
  std::string path_;
  SaveStream save_;
  std::string line_;
};

// CSV on standard output, written in pieces; a failed piece tells from which
// table row on the output is incomplete.
class CsvOut : public Sink {
 public:
  explicit CsvOut(std::ostream& out) : out_(out) {}
  bool header(const Row& cells) override {
    add_results_line(buffer_, cells);
    return true;
  }
  bool row(const Row& cells, std::size_t, std::size_t, std::size_t number) override {
    if (buffer_.empty()) first_ = number;
    add_results_line(buffer_, cells);
    return buffer_.size() < (1 << 16) || flush();
  }
  std::string finish() override { return flush() ? std::string() : error(); }
  std::string error() const override {
    return stdout_failure(output_error(out_)) + "；表格第 " + std::to_string(first_) +
           " 行起的结果没有写全。";
  }
  bool reader_left() const override { return zh::reader_left(out_); }
  std::string stopped_at(std::size_t number) override {
    if (!flush()) return error();
    return "表格第 " + std::to_string(number) + " 行起的结果没有写出";
  }

 private:
  bool flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_.flush();
    buffer_.clear();
    return static_cast<bool>(out_);
  }
  std::ostream& out_;
  std::string buffer_;
  std::size_t first_ = 2;  // the table row the buffer starts with
};

class WorkbookFile : public Sink {
 public:
  explicit WorkbookFile(const std::string& path) : path_(path), book_(path) {}
  bool header(const Row& cells) override { return book_.header(cells); }
  bool row(const Row& cells, std::size_t inputs, std::size_t results, std::size_t) override {
    return book_.row(cells, inputs, results);
  }
  std::string finish() override {
    const SaveResult saved = book_.finish();
    return saved.ok ? std::string() : saved.error;
  }
  std::string error() const override { return book_.error(); }
  std::string stopped_at(std::size_t) override { return not_saved(path_); }
  const Workbook& book() const { return book_; }

 private:
  std::string path_;
  Workbook book_;
};

// ".csv" or ".xlsx" in any case; anything else is no output this program writes.
bool is_workbook(const std::string& path) {
  const auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos || path.find('/', dot) != std::string::npos
                        ? std::string()
                        : path.substr(dot);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == ".xlsx") return true;
  if (ext == ".csv") return false;
  throw UsageError("--out 的文件名应以 .csv 或 .xlsx 结尾（大小写均可），“" + path +
                   "”不是；请写明要哪一种结果表");
}

// A batch's host reads only the controls its rows hold: a window is spared
// composing what nobody reads (the stair's report, unless asked for).
class BatchHost : public FormHost {
 public:
  explicit BatchHost(std::vector<std::string> read) : read_(std::move(read)) {}
  bool shows(std::string_view name) const override {
    return std::find(read_.begin(), read_.end(), name) != read_.end();
  }

 private:
  std::vector<std::string> read_;
};

// The window, its table and the steps, checked against a fresh window
// before any row runs: a wrong name anywhere is a usage error.
struct Batch {
  const WindowEntry* window = nullptr;
  std::unique_ptr<Form> fresh;
  std::unique_ptr<TableReader> table;
  Row header;
  std::vector<Column> columns;
  std::vector<Step> steps;
  std::vector<std::string> results;  // the controls each output row holds
  std::size_t values = 0;            // and the report's numbers after them
  std::vector<int> picks;            // the items the row being run picks
};

Batch prepare(const BatchRequest& r) {
  Batch b;
  b.window = find_window(r.window);
  if (!b.window) throw UsageError(unknown_window(r.window));
  b.fresh = b.window->make();
  // No window has more than two columns per control (NAME and NAME#).
  b.table =
      std::make_unique<TableReader>(r.table, 2 * b.fresh->controls().size() + 1, kMaxTableBytes);
  if (!b.table->next(b.header)) throw UsageError(b.table->named() + "是空的，没有表头");
  b.columns = columns_of(b.header, *b.fresh);
  for (const std::string& s : r.steps) b.steps.push_back(parse_step(s));
  for (const Step& s : b.steps) check_step(*b.fresh, s);
  b.results = asked(r, *b.fresh);
  b.values = report_values(r, *b.fresh).size();
  return b;
}

// "-", /dev/stdout and /dev/stderr write CSV to that stream, as without --out.
std::unique_ptr<Sink> sink_for(const BatchRequest& r, std::ostream& out, std::ostream& err) {
  if (!r.out) return std::make_unique<CsvOut>(out);
  if (std::ostream* stream = stream_named(*r.out, out, err))
    return std::make_unique<CsvOut>(*stream);
  if (is_workbook(*r.out)) return std::make_unique<WorkbookFile>(*r.out);
  return std::make_unique<CsvFile>(*r.out);
}

// What the run leaves to be said after its rows.
struct Outcome {
  bool stopped = false;  // a row stopped
  std::size_t skipped = 0;
  std::string failure;  // a write that failed, or the table changed midway
};

// One output row of a table row that is not empty; with a sheet folder, the
// row's calculation sheet too. Every row runs in `run`'s window, made a
// fresh opening of it first.
// Where the rows' sheets go: a folder of them, one book, or both.
struct RowSheets {
  SheetFolder* folder = nullptr;
  BookWriter* book = nullptr;
  explicit operator bool() const { return folder || book; }
};

Row output_row(Batch& b, const BatchRequest& r, BatchHost& host, HeadlessRun& run, Row cells,
               std::size_t number, RowSheets sheets, Outcome& o) {
  b.window->reopen(*run.form);
  // No case is saved from a row, and its output reads a few of its texts;
  // its sheet reads them all and records its case, for a verification.
  run.form->keep({.journal = bool(sheets), .texts = bool(sheets)});
  Project project = r.project;
  std::vector<std::string> stops, ignored;
  if (sheets) {
    run.form->record_sheet(true);
    for (std::size_t i = 0; i < cells.size() && i < b.columns.size(); ++i)
      if (b.columns[i].member) project.member = cells[i];
    if (std::string no = title_refusal("构件编号（member 列）", project.member); !no.empty())
      stops.push_back(no + "，这一行未计算");
  }
  // A member no sheet can name gets no sheet, nor a calculation.
  const bool refused = !stops.empty();
  open_again(run, r.today, host);
  try {
    // The header and the steps were checked against the window before any row.
    if (!refused) {
      check_cells(cells, b.columns, b.picks);
      enter_cells(run, cells, b.columns, b.picks);
      run.apply(b.steps, true);
    }
  } catch (const UsageError& e) {
    stops.push_back(e.what());
  }
  // The row's own cells begin its output row, as wide as the header.
  Row line = std::move(cells);
  line.resize(b.columns.size());
  line.reserve(line.size() + b.results.size() + b.values + 3);
  for (const StepError& e : run.errors) stops.push_back(e.text);
  for (const IgnoredStep& s : run.ignored) ignored.push_back("“" + s.control + "”：" + s.why);
  for (const std::string& name : b.results) line.push_back(control_text(run.form->control(name)));
  for (Form::ReportValue& v : report_values(r, *run.form)) line.push_back(std::move(v.text));
  std::vector<std::string> messages;
  for (const Message& m : run.form->messages()) messages.push_back(m.text);
  line.push_back(joined(messages));
  line.push_back(joined(stops));
  line.push_back(joined(ignored));
  o.stopped = o.stopped || !stops.empty();
  if (sheets && !refused && o.failure.empty()) {
    const SheetDocument sheet = sheet_document(*run.form, project);
    if (sheets.folder) o.failure = sheets.folder->save(sheet, number);
    const std::string id =
        project.member.empty() ? "第" + std::to_string(number) + "行" : project.member;
    if (sheets.book && o.failure.empty() && !sheets.book->add(id, {}, sheet))
      o.failure = sheets.book->error();
  }
  return line;
}

// A sentence and what follows it, joined as one.
std::string then(std::string first, const std::string& next) {
  if (!first.empty() && !first.ends_with("。")) first += "；";
  return first + next + "。";
}

Outcome run_rows(Batch& b, const BatchRequest& r, Sink& sink, RowSheets sheets, std::ostream& err) {
  Outcome o;
  Row header = b.header;
  for (const std::string& name : b.results) header.push_back(header_of(*b.fresh, name));
  for (const Form::ReportValue& v : report_values(r, *b.fresh))
    header.push_back(v.caption + "(" + v.name + ")");
  header.insert(header.end(), {"messages", "stopped", "ignored"});
  if (!sink.header(header)) {
    o.failure = sink.error();
    return o;
  }
  BatchHost host(b.results);
  HeadlessRun run{b.window->make()};
  Progress progress(err, b.table->rows() - 1);
  Row cells;
  std::size_t number = 2;
  try {
    for (; b.table->next(cells); ++number) {
      progress.row_done(number - 1);
      if (all_empty(cells)) {
        ++o.skipped;
        continue;
      }
      const Row line = output_row(b, r, host, run, std::move(cells), number, sheets, o);
      if (!o.failure.empty()) {
        o.failure = then(o.failure, sink.stopped_at(number));
        return o;
      }
      if (!sink.row(line, b.columns.size(), b.results.size() + b.values, number)) {
        if (!sink.reader_left()) o.failure = sink.error();
        return o;
      }
    }
  } catch (const std::exception& e) {  // the table changed, or could not be read again
    o.failure = then(e.what(), sink.stopped_at(number));
    return o;
  }
  o.failure = sink.finish();
  if (!o.failure.empty() && sink.reader_left()) o.failure.clear();
  return o;
}

// What a run did beside its rows, on stderr.
void tell_notes(const Outcome& o, const Sink& sink, std::ostream& err) {
  if (o.skipped > 0) err << "zhuheng-cli: 跳过了 " << o.skipped << " 个各格都是空的行。\n";
  const auto* book = dynamic_cast<const WorkbookFile*>(&sink);
  if (!book) return;
  if (book->book().replaced() > 0)
    err << "zhuheng-cli: 工作簿不能存放的 " << book->book().replaced()
        << " 个字符已换成“\xEF\xBF\xBD”。\n";
  if (book->book().cut() > 0)
    err << "zhuheng-cli: " << book->book().cut() << " 个格子超过了工作簿每格 " << kCellLimit
        << " 个字符的上限，已截断，以“" << kCutMark << "”结尾。\n";
}

}  // namespace

// Writes the book to its file, or to the stream its name asks for. The
// sentence of a failure, or empty.
std::string save_book_to(BookWriter& book, BookForm form, const std::string& path,
                         std::ostream& out, std::ostream& err) {
  if (std::ostream* stream = stream_named(path, out, err)) {
    const bool ok = book.finish([&](std::string_view piece) {
      stream->write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(*stream);
    });
    if (ok) return {};
    return book.error().empty()
               ? "计算书未能写到输出：" + write_failure(output_error(*stream)) + "。"
               : book.error();
  }
  const SaveResult saved = save_book(book, form, path);
  return saved.ok ? std::string() : saved.error;
}

int run_batch(const BatchRequest& r, std::ostream& out, std::ostream& err) {
  // A usage error before anything is read.
  if (r.out && !stream_named(*r.out, out, err)) is_workbook(*r.out);
  Batch batch = prepare(r);
  // A folder of sheets is made durable once, when every file is in place.
  std::optional<DurableTogether> together;
  if (r.sheets) together.emplace();
  std::optional<SheetFolder> sheets;
  if (r.sheets) sheets.emplace(*r.sheets, r.sheet_form);
  std::optional<BookWriter> book;
  const BookForm form = r.book ? book_form_of(*r.book).value_or(BookForm::Html) : BookForm::Html;
  if (r.book) book.emplace(form, BookCover{r.project, {}, "未发出", iso_date(r.today), {}});
  const std::unique_ptr<Sink> sink = sink_for(r, out, err);
  Outcome o =
      run_rows(batch, r, *sink, {sheets ? &*sheets : nullptr, book ? &*book : nullptr}, err);
  // The overview and the book, once every row is in.
  if (o.failure.empty() && sheets) o.failure = sheets->write_index(r.project);
  if (o.failure.empty() && book) o.failure = save_book_to(*book, form, *r.book, out, err);
  if (o.failure.empty() && together) {
    const SaveResult synced = together->finish("计算书", *r.sheets);
    if (!synced.ok) o.failure = synced.error;
  }
  tell_notes(o, *sink, err);
  if (!o.failure.empty()) err << "zhuheng-cli: " << escaped_controls(o.failure, false) << '\n';
  return o.stopped || !o.failure.empty() ? 1 : 0;
}

}  // namespace zh
