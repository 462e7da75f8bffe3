#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <ostream>
#include <type_traits>

#include "app/batch.hpp"
#include "app/headless.hpp"
#include "app/output.hpp"
#include "app/sheet_folder.hpp"
#include "app/table.hpp"
#include "app/verify.hpp"
#include "core/book.hpp"
#include "core/case_file.hpp"
#include "core/docx.hpp"
#include "core/edition_compare.hpp"
#include "core/encoding.hpp"
#include "core/json_number.hpp"
#include "core/json_out.hpp"
#include "core/product.hpp"
#include "core/report.hpp"
#include "core/save.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "core/today.hpp"
#include "windows/pictures.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// A control's object, its members written; the caller ends it (a result
// may say more of itself).
void control_json(JsonOut& j, const Control& c) {
  j.object().member("kind", kind_name(c.kind));
  switch (c.kind) {
    case Kind::Text:
    case Kind::TextArea:
      j.member("text", c.text);
      break;
    case Kind::List:
      j.member("text", c.text).member("index", c.index);
      break;
    case Kind::Check:
    case Kind::Option:
      j.member("checked", c.checked);
      break;
    case Kind::Button:
    case Kind::Label:
      j.member("text", c.caption);
      break;
    case Kind::Picture:
      break;
  }
  j.member("enabled", c.enabled).member("visible", c.visible);
  if (c.options.domain.numeric) {
    j.key("domain").object();
    domain_members(c.options.domain, [&j](const char* key, const auto& value) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, JsonNumber>)
        j.key(key).number(value.value);
      else
        j.member(key, value);
    });
    j.end();
  }
}

// A sentence on one line of a terminal: the control characters it quotes
// from an argument or a field ("\n", an escape) are written as "\x0A".
std::string one_line(std::string_view sentence) {
  return escaped_controls(sentence, false);
}

struct Options {
  bool list = false;
  std::string window;
  std::vector<std::string> steps;
  std::vector<std::string> get;
  std::optional<std::string> today;
  std::optional<std::string> save_report;
  std::optional<std::string> case_file;
  std::optional<std::string> cases;
  std::optional<std::string> out;
  std::optional<std::string> sheet;    // one window's calculation sheet
  std::optional<std::string> sheets;   // a batch's folder of sheets, one a row
  std::optional<std::string> book;     // a project's book, or a batch's
  std::optional<std::string> compare;  // the member under both code editions
  std::optional<std::string> verify;   // a sheet to make again and compare
  std::string sheet_form = "html";
  Project project;
};

int list_windows(std::ostream& out) {
  for (const WindowEntry& w : windows()) out << w.name << '\t' << w.caption() << '\n';
  return 0;
}

Today today_of(const Options& o) {
  Today today = system_today();
  if (!o.today) return today;
  if (o.today->empty()) throw UsageError("--today 需要一个日期（YYYY-MM-DD）");
  return day_given("--today", *o.today, today.separator);
}

// --list takes nothing more: a word after it would be silently dropped.
void check_list(const Options& o) {
  std::string extra = o.window;
  for (const std::string& s : o.steps) extra += (extra.empty() ? "" : " ") + s;
  if (!extra.empty()) throw UsageError("--list 后面不能再有别的参数（多了“" + extra + "”）");
  if (!o.get.empty() || o.today || o.save_report || o.case_file || o.cases || o.out || o.sheet ||
      o.sheets || o.book || o.compare)
    throw UsageError("--list 不能和其他选项一起用");
}

// --verify takes a sheet and nothing more: the sheet holds its case.
void check_verify(const Options& o) {
  if (o.verify->empty()) throw UsageError("--verify 需要一个计算书文件（.json 或 .html）");
  std::string extra = o.window;
  for (const std::string& s : o.steps) extra += (extra.empty() ? "" : " ") + s;
  if (!extra.empty())
    throw UsageError("--verify 按计算书中记下的算例重算，后面不能再有窗口或步骤（多了“" + extra +
                     "”）");
  if (!o.get.empty() || o.today || o.save_report || o.case_file || o.cases || o.out || o.sheet ||
      o.sheets || o.book || o.compare)
    throw UsageError("--verify 不能和其他选项一起用");
}

// The status of a run whose output went to `out`, unless writing it failed:
// then 1 and the sentence, except for a reader who stopped early (`| head`).
int written(int status, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out || reader_left(out)) return status;
  err << "zhuheng-cli: " << stdout_failure(output_error(out)) << "。\n";
  return 1;
}

// Writes `bytes` to the stream an output's name asks for ("-", /dev/stdout,
// /dev/stderr), as a pipe is written; nothing when the name asks for none.
std::optional<SaveResult> to_stream(const std::string& path, std::string_view bytes,
                                    std::string_view what, std::ostream& out, std::ostream& err) {
  std::ostream* stream = stream_named(path, out, err);
  if (!stream) return std::nullopt;
  stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  stream->flush();
  if (*stream) return SaveResult{true, {}};
  return SaveResult{false, std::string(what) + "未能写到" +
                               (stream == &err ? "标准错误输出" : "标准输出") + "：" +
                               write_failure(output_error(*stream)) + "。"};
}

// Saves the report as the save button would, but only a report that belongs
// to the inputs: after a stopped action or a change since the last
// calculation, a script would otherwise overwrite a good report.
void save_if_current(HeadlessRun& run, const std::string& path, std::ostream& out,
                     std::ostream& err) {
  const Form& form = *run.form;
  const auto refuse = [&](std::string sentence) {
    run.errors.push_back({run.steps + 1, "--save-report", std::move(sentence)});
  };
  if (!run.errors.empty()) return refuse("有操作未能完成，计算书未保存到“" + path + "”。");
  if (!form.current())
    return refuse("计算书与当前输入不符（计算后输入有改动），未保存到“" + path +
                  "”；请在保存前重新计算。");
  const std::string& text = form.text_of(form.report_view());
  const auto bytes = report_bytes(text);
  // A report GBK cannot hold is told by save_report, before anything is written.
  const std::optional<SaveResult> streamed =
      bytes ? to_stream(path, *bytes, "计算书", out, err) : std::nullopt;
  const SaveResult saved = streamed ? *streamed : save_report(path, text);
  if (!saved.ok) refuse(saved.error);
}

// The window after the steps, written member by member as it is read. A
// case whose last action stopped shows that stop, as the window does.
std::string result_json(const HeadlessRun& run, const Stop* case_ends_stopped) {
  const Form& form = *run.form;
  std::string out;
  JsonOut j(out);
  j.object().member("window", form.name()).member("caption", form.caption());
  j.key("controls").object();
  for (const Control& c : form.controls()) {
    control_json(j.key(c.name), c);
    // A result left from an earlier calculation says so, beside the window's "current".
    if (!form.current(c.name)) j.member("current", false);
    j.end();
  }
  j.end().key("messages").array();
  for (const Message& m : form.messages())
    j.object().member("title", m.title).member("text", m.text).end();
  j.end().key("errors").array();
  for (const StepError& e : run.errors)
    j.object().member("step", e.step).member("control", e.control).member("text", e.text).end();
  j.end().key("ignored").array();
  for (const IgnoredStep& i : run.ignored)
    j.object().member("step", i.step).member("control", i.control).member("why", i.why).end();
  j.end();
  // What the last action's reads took note of: text a forgiving read ignored,
  // a value past the usual range.
  if (!form.notices().empty()) {
    j.key("notices").array();
    for (const Form::Notice& n : form.notices())
      j.object().member("control", n.control).member("text", n.sentence).end();
    j.end();
  }
  j.member("current", form.current());
  if (case_ends_stopped)
    j.key("stopped")
        .object()
        .member("control", case_ends_stopped->control)
        .member("text", case_ends_stopped->sentence)
        .end();
  j.member("closed", form.closed()).end();
  return out;
}

// The case's window and steps; the steps given after it follow them.
std::vector<Step> case_steps(Options& o) {
  Case c;
  try {
    c = read_case(read_named_file(*o.case_file, "算例", kLargestCase), make_form);
  } catch (const CaseError& e) {
    throw UsageError("算例“" + *o.case_file + "”无法打开：" + e.what());
  }
  if (!o.window.empty() && o.window != c.window) {
    // Without a window named, the first step was read as the window.
    if (make_form(o.window))
      throw UsageError("算例“" + *o.case_file + "”属于窗口 " + c.window + "，不是 " + o.window);
    o.steps.insert(o.steps.begin(), o.window);
  }
  o.window = c.window;
  return c.steps;
}

// The form of the difference sheet: by the file's extension, or --sheet-form
// for a stream; a window with one code edition has none.
SheetForm comparison_form(const Options& o, const Form& form, std::ostream& out,
                          std::ostream& err) {
  if (!form.has(kEditionList))
    throw UsageError("窗口 " + form.name() + " 只按一种规范计算，不能 --compare-editions");
  const bool stream = stream_named(*o.compare, out, err) != nullptr;
  const std::optional<SheetForm> f =
      stream ? sheet_form_of("." + o.sheet_form) : sheet_form_of(*o.compare);
  if (!f && stream)
    throw UsageError("--sheet-form 应为 json、txt、md 或 html，不是“" + o.sheet_form + "”");
  if (!f)
    throw UsageError("--compare-editions 的文件名应以 .json、.txt、.md 或 .html 结尾，“" +
                     *o.compare + "”不是");
  return *f;
}

// The same steps under each code edition of the window, side by side; a
// file not written is an error of the run.
void write_comparison_file(const Options& o, const std::vector<Step>& steps, const Today& today,
                           SheetForm form, HeadlessRun& run, std::ostream& out, std::ostream& err) {
  const std::string name = o.window;
  const EditionComparison c =
      compare_editions([&name] { return make_form(name); }, steps, today, o.project);
  const std::string bytes = write_comparison(c, form);
  const std::optional<SaveResult> streamed = to_stream(*o.compare, bytes, "两版对比", out, err);
  const SaveResult saved = streamed ? *streamed : save_file(*o.compare, bytes, "两版对比");
  if (!saved.ok) run.errors.push_back({run.steps + 1, "--compare-editions", saved.error});
}

int run_window(Options& o, std::ostream& out, std::ostream& err) {
  std::vector<Step> steps;
  if (o.case_file) steps = case_steps(o);
  const std::size_t case_length = steps.size();
  std::unique_ptr<Form> form = make_form(o.window);
  if (!form) throw UsageError(unknown_window(o.window));
  const Today today = today_of(o);
  for (const std::string& s : o.steps) steps.push_back(parse_step(s));
  // Every step and --get name is checked before anything runs, so a mistyped
  // control fails the call without half-applying it.
  for (const Step& s : steps) check_step(*form, s);
  for (const std::string& name : o.get) form->control(name);
  if (o.save_report && form->report_view().empty())
    throw UsageError("窗口 " + form->name() + " 没有计算书，不能 --save-report");

  std::optional<SheetForm> sheet_form;
  if (o.sheet) {
    // A sheet to a stream is in the form --sheet-form names.
    sheet_form = stream_named(*o.sheet, out, err) ? sheet_form_of("." + o.sheet_form)
                                                  : sheet_form_of(*o.sheet);
    if (!sheet_form && stream_named(*o.sheet, out, err))
      throw UsageError("--sheet-form 应为 json、txt、md 或 html，不是“" + o.sheet_form + "”");
    if (!sheet_form)
      throw UsageError("--sheet 的文件名应以 .json、.txt、.md 或 .html 结尾，“" + *o.sheet +
                       "”不是；PDF 和 ODT 由窗口导出（zhuheng --open … --sheet）");
    form->record_sheet(true);
  }

  std::optional<SheetForm> compare_form;
  if (o.compare) compare_form = comparison_form(o, *form, out, err);

  HeadlessRun run = open_headless(std::move(form), today);
  run.apply(steps);
  // A case keeps every step the person made, presses refused on the way
  // included: it replays to what they saw, and those are no errors of the run.
  std::erase_if(run.errors,
                [&](const StepError& e) { return e.step >= 1 && e.step <= case_length; });
  const Stop* case_ends_stopped = case_length > 0 && steps.size() == case_length
                                      ? (run.form->last_stop() ? &*run.form->last_stop() : nullptr)
                                      : nullptr;
  if (o.compare) write_comparison_file(o, steps, today, *compare_form, run, out, err);
  if (o.save_report) save_if_current(run, *o.save_report, out, err);
  // A sheet is written also after a stop: it says so at its top.
  if (o.sheet) {
    const SheetDocument d = sheet_document(*run.form, o.project);
    // On a stream the sheet goes alone: a Markdown sheet there names its
    // pictures, having no folder to put them in.
    const std::optional<SaveResult> streamed =
        stream_named(*o.sheet, out, err)
            ? to_stream(*o.sheet, write_sheet(d, *sheet_form), "计算书", out, err)
            : std::nullopt;
    const SaveResult saved = streamed ? *streamed : save_sheet(d, *sheet_form, *o.sheet);
    if (!saved.ok) run.errors.push_back({run.steps + 1, "--sheet", saved.error});
  }
  const int status = run.errors.empty() ? 0 : 1;
  if (o.get.empty()) {
    out << result_json(run, case_ends_stopped) << '\n';
    return status;
  }
  // Sentences quote what was typed: an escape sequence in it reaches no
  // terminal, a line break no further line.
  for (const IgnoredStep& i : run.ignored)
    err << "zhuheng-cli: 第 " << i.step << " 步未执行：" << one_line(i.why) << '\n';
  for (const StepError& e : run.errors) err << "zhuheng-cli: " << one_line(e.text) << '\n';
  for (const Form::Notice& n : run.form->notices())
    err << "zhuheng-cli: " << one_line(n.sentence) << '\n';
  for (const std::string& name : o.get)
    out << escaped_controls(control_text(run.form->control(name)), true) << '\n';
  return status;
}

// The form a book's file asks for; the paged forms are the window's.
BookForm book_form(const std::string& path, std::ostream& out, std::ostream& err) {
  if (stream_named(path, out, err)) return BookForm::Html;
  const std::optional<BookForm> form = book_form_of(path);
  if (form && *form != BookForm::Odt) return *form;
  throw UsageError("--book 的文件名应以 .html、.md、.json 或 .docx 结尾，“" + path +
                   "”不是；PDF 和 ODT 由窗口导出（zhuheng --project … --book）");
}

// --project P.zhp --book FILE: the project's book, each member computed
// from its case as a fresh window computes it.
int run_project_book(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.project.name.empty())
    throw UsageError("--book 需要工程文件：zhuheng-cli --project 工程.zhp --book 计算书.html");
  if (!o.window.empty() || !o.steps.empty() || o.case_file || o.sheet || o.save_report ||
      !o.get.empty() || o.out || o.sheets)
    throw UsageError("工程的计算书（--project … --book）不再接受窗口、步骤或其他输出选项");
  const BookForm form = book_form(*o.book, out, err);
  ProjectFile p;
  try {
    p = read_project(read_named_file(o.project.name, "工程", kLargestProject), make_form);
  } catch (const ProjectError& e) {
    throw UsageError("工程“" + o.project.name + "”无法打开：" + e.what());
  }
  const Today today = today_of(o);
  BookWriter book(form, book_cover(p, today));
  const SheetOfCase sheet_of = [&](const Case& c, const Project& title) {
    const std::unique_ptr<Form> window = replay_case(c, today, make_form);
    return window ? sheet_document(*window, title) : SheetDocument{};
  };
  std::string failure = write_project_book(p, book, sheet_of);
  if (failure.empty()) failure = save_book_to(book, form, *o.book, out, err);
  if (!failure.empty()) {
    err << "zhuheng-cli: " << one_line(failure) << '\n';
    return 1;
  }
  if (!stream_named(*o.book, out, err)) out << book.summary() << '\n';
  return 0;
}

// The title block of a sheet holds one line per value: a line break in one
// would forge the lines after it ("三、计算结果 …"), an escape a terminal.
void check_title_block(const Project& p) {
  const auto check = [](const std::string& value, std::string_view option) {
    if (value.empty()) return;  // what most calls give: nothing to look at
    if (const std::string no = title_refusal(std::string(option) + " 的", value); !no.empty())
      throw UsageError(no + "；请去掉它");
  };
  check(p.name, "--project");
  check(p.member, "--member");
  for (const Role& r : kRoles) check(p.*r.name, std::string("--") + r.option);
}

// Longer than the system passes to a program in one argument: no person
// typed it, and it would only travel into fields, sentences and output.
constexpr std::size_t kMaxArgumentBytes = 128u << 10;

// Every argument must be UTF-8 (a step's text reaches fields and reports)
// and of a length a program can be given.
void check_arguments(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (const std::size_t n = std::strlen(argv[i]); n > kMaxArgumentBytes)
      throw UsageError("第 " + std::to_string(i) + " 个参数长 " + std::to_string(n) +
                       " 字节，超过了 " + std::to_string(kMaxArgumentBytes) + " 字节的上限");
    if (const auto bad = invalid_utf8(argv[i]))
      throw UsageError("第 " + std::to_string(i) + " 个参数的第 " + std::to_string(bad->at + 1) +
                       " 个字节起不是有效的 UTF-8（" + bad->bytes + "）");
  }
}

// The parser's own failures, told in the program's language.
std::string parse_failure(const CLI::ParseError& e) {
  const std::string what = e.what();
  const auto colon = what.find(':');
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    const std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
    return "无法识别的参数“" + extra + "”（zhuheng-cli --help 列出全部选项）";
  }
  const std::string option = colon == std::string::npos ? what : what.substr(0, colon);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
    return "选项“" + option + "”后面缺少它的值，或给了它不需要的值";
  return "命令行参数“" + option + "”有误（zhuheng-cli --help 列出全部选项）";
}

// The options a call names. The parser is given only those, besides its
// positionals: building the whole table costs more than the rest of a
// press, and an option the call does not name changes nothing of how the
// call is read. A call that asks for help gets the whole table it prints,
// and so does one that names an option the short way or ends its options
// with "--".
class Named {
 public:
  Named(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--" || arg == "--help" || (arg.size() > 1 && arg[0] == '-' && arg[1] != '-'))
        all_ = true;
      else if (arg.starts_with("--"))
        names_.push_back(arg.substr(0, arg.find('=')));
    }
  }
  bool operator()(std::string_view option) const {
    return all_ || std::find(names_.begin(), names_.end(), option) != names_.end();
  }

 private:
  bool all_ = false;
  std::vector<std::string_view> names_;
};

void describe(CLI::App& app, Options& o, const Named& named) {
  auto formatter = app.get_formatter();
  formatter->label("Usage", "用法");
  formatter->label("OPTIONS", "选项");
  formatter->label("TEXT", "文字");
  formatter->label("Positionals", "位置参数");
  app.option_defaults()->group("选项");
  // The parser's own -h,--help, described in Chinese: making a new one would
  // build it a second time at every start.
  app.get_help_ptr()->description("显示本帮助后退出")->group("选项");
  if (named("--version"))
    app.set_version_flag("--version", std::string("zhuheng-cli ") + product::kVersion,
                         "显示版本后退出")
        ->group("选项");
  if (named("--list")) app.add_flag("--list", o.list, "列出全部窗口：名称<TAB>标题");
  app.add_option("WINDOW", o.window, "窗口名称，如 Form_zjpl")->type_name("");
  app.add_option("STEP", o.steps, "步骤：NAME=TEXT 输入，NAME#K 选第 K 项，NAME! 点击")
      ->type_name("");
  // One name per --get, so the steps after it stay steps.
  if (named("--get"))
    app.add_option("--get", o.get, "只输出控件 NAME 的文字（可重复，每行一个）")
        ->type_name("NAME")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  const auto option = [&](const std::string& name, auto& value, std::string_view what,
                          std::string_view type) {
    if (named(name)) app.add_option(name, value, std::string(what))->type_name(std::string(type));
  };
  option("--today", o.today, "窗口所用的今天日期", "YYYY-MM-DD");
  option("--save-report", o.save_report, "像“保存计算书”一样保存计算书到该文件（每个操作都完成时）",
         "FILE");
  option("--case", o.case_file, "打开算例文件（.zhc）并重现其中的步骤，之后的步骤接着执行",
         "FILE.zhc");
  option("--cases", o.cases, "批量计算：表格每行一个算例，表头为控件名 NAME 或 NAME#；- 为标准输入",
         "TABLE.csv");
  option("--out", o.out, "批量计算结果写入 .csv 或 .xlsx 文件（不给时输出到标准输出）", "FILE");
  option("--sheet", o.sheet, "把计算过程写成计算书（按扩展名：.json .txt .md .html）", "FILE");
  option("--sheets", o.sheets,
         "批量计算时每行写一份计算书到该文件夹（按 member 列命名，没有时按行号）", "DIR");
  option("--sheet-form", o.sheet_form, "--sheets 所写计算书的格式：json、txt、md 或 html", "FORM");
  option("--compare-editions", o.compare,
         "同一构件按两版规范计算，逐项对比写入该文件（.json .txt .md .html）", "FILE");
  option(
      "--verify", o.verify,
      "核对计算书：按其中记下的算例用现在的程序重算，逐行说明是否一致（一致时退出码为 0，不一致为 "
      "1）",
      "SHEET");
  option("--project", o.project.name, "计算书的工程名称；与 --book 同用时为工程文件（.zhp）",
         "NAME");
  option("--book", o.book,
         "把工程（--project P.zhp）或批量计算（--cases）写成一本计算书（按扩展名：.html .md .json "
         ".docx）",
         "FILE");
  option("--member", o.project.member, "计算书的构件编号", "NAME");
  for (const Role& r : kRoles) {
    const std::string role = std::string("计算书的") + r.caption;
    option(std::string("--") + r.option, o.project.*r.name, role + "人", "NAME");
    option(date_option(r), o.project.*r.date, role + "日期", "YYYY-MM-DD");
  }
}

// The call most scripts make, a window, its steps and the fields to print
// ("Form_zjpl Text2=250 Command1! --get Text3"), read as the option parser
// reads it, without building the parser, which costs as much as the rest of
// the call; nothing for any other call (an argument empty or beginning with
// "-" but --get NAME), which the parser reads.
std::optional<Options> plain_call(int argc, const char* const* argv) {
  Options o;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--get" && i + 1 < argc && argv[i + 1][0] != '\0' && argv[i + 1][0] != '-') {
      o.get.emplace_back(argv[++i]);
    } else if (arg.empty() || arg[0] == '-') {
      return std::nullopt;
    } else if (!window) {
      o.window = arg;
      window = true;
    } else {
      o.steps.emplace_back(arg);
    }
  }
  return o;
}

// Reads the call with the option parser; the exit status of a call that
// asked for help or the version, which are printed then.
std::optional<int> parse_options(int argc, const char* const* argv, Options& o, std::ostream& out,
                                 std::ostream& err) {
  CLI::App app{"筑衡结构工具箱的命令行：打开一个计算窗口，按步骤操作，输出结果。", "zhuheng-cli"};
  describe(app, o, Named(argc, argv));
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return written(app.exit(e, out, err), out, err);
  } catch (const CLI::ParseError& e) {
    throw UsageError(parse_failure(e));
  }
  return std::nullopt;
}

}  // namespace

int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Options o;
  try {
    check_arguments(argc, argv);
    if (std::optional<Options> plain = plain_call(argc, argv))
      o = std::move(*plain);
    else if (const std::optional<int> done = parse_options(argc, argv, o, out, err))
      return *done;
    if (o.list) {
      check_list(o);
      return written(list_windows(out), out, err);
    }
    if (o.verify) {
      check_verify(o);
      return written(verify_sheet(*o.verify, out), out, err);
    }
    if (o.book && o.book->empty()) throw UsageError("--book 需要一个文件名");
    if (o.book && !o.cases) return written(run_project_book(o, out, err), out, err);
    if (o.window.empty() && !o.case_file)
      throw UsageError("请给出窗口名称（zhuheng-cli --list 列出全部窗口）");
    for (const auto& [file, option] : {std::pair{&o.save_report, "--save-report"},
                                       {&o.case_file, "--case"},
                                       {&o.cases, "--cases"},
                                       {&o.out, "--out"},
                                       {&o.sheet, "--sheet"},
                                       {&o.sheets, "--sheets"},
                                       {&o.compare, "--compare-editions"}})
      if (*file && (*file)->empty()) throw UsageError(std::string(option) + " 需要一个文件名");
    check_title_block(o.project);
    check_signature_dates(o.project);
    if (o.out && !o.cases) throw UsageError("--out 只用于批量计算（--cases）");
    if (o.sheets && !o.cases)
      throw UsageError("--sheets 只用于批量计算（--cases）；一个窗口的计算书用 --sheet FILE");
    if (o.cases) {
      if (o.case_file || o.save_report || o.sheet || o.compare)
        throw UsageError(
            "批量计算（--cases）不能同时用 --case、--save-report、--sheet 或 --compare-editions");
      std::optional<SheetForm> form;
      if (o.sheets) {
        form = sheet_form_of("." + o.sheet_form);
        if (!form)
          throw UsageError("--sheet-form 应为 json、txt、md 或 html，不是“" + o.sheet_form + "”");
      }
      // The batch checks its own writes, row by row.
      if (o.book) book_form(*o.book, out, err);
      return run_batch({o.window, *o.cases, o.steps, o.get, today_of(o), o.out, o.sheets,
                        form.value_or(SheetForm::Html), o.project, o.book},
                       out, err);
    }
    return written(run_window(o, out, err), out, err);
  } catch (const UsageError& e) {
    err << "zhuheng-cli: " << one_line(e.what()) << '\n';
    return 2;
  } catch (const RunFailure& e) {
    err << "zhuheng-cli: " << one_line(e.what()) << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    err << "zhuheng-cli: 内存不足，未能完成。\n";
    return 1;
  }
}

}  // namespace zh
