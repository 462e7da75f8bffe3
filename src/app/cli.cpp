#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>

#include "windows/registry.hpp"
#include "core/report.hpp"
#include "core/step.hpp"
#include "core/today.hpp"

namespace zh {
namespace {

using Json = nlohmann::ordered_json;

Json control_json(const Control& c) {
  Json j = Json::object();
  switch (c.kind) {
    case Kind::Text:
    case Kind::TextArea:
      j["text"] = c.text;
      break;
    case Kind::List:
      j["text"] = c.text;
      j["index"] = c.index;
      break;
    case Kind::Check:
    case Kind::Option:
      j["checked"] = c.checked;
      break;
    case Kind::Button:
    case Kind::Label:
      j["text"] = c.caption;
      break;
    case Kind::Picture:
      break;
  }
  j["enabled"] = c.enabled;
  j["visible"] = c.visible;
  return j;
}

std::string control_text(const Control& c) {
  switch (c.kind) {
    case Kind::Check:
    case Kind::Option:
      return c.checked ? "true" : "false";
    case Kind::Button:
    case Kind::Label:
      return c.caption;
    default:
      return c.text;
  }
}

struct Options {
  bool list = false;
  std::string window;
  std::vector<std::string> steps;
  std::vector<std::string> get;
  std::string today;
  std::string save_report;
};

int list_windows(std::ostream& out) {
  for (const WindowEntry& w : windows()) out << w.name << '\t' << w.caption << '\n';
  return 0;
}

// Checks every step and --get name against the window before anything runs,
// so a mistyped control fails the call without half-applying it.
void validate(const Form& form, const std::vector<Step>& steps,
              const std::vector<std::string>& get) {
  for (const Step& s : steps) check_step(form, s);
  for (const std::string& name : get) form.control(name);
}

int run_window(const Options& o, std::ostream& out, std::ostream& err) {
  std::unique_ptr<Form> form = make_form(o.window);
  if (!form)
    throw UsageError("没有名为“" + o.window + "”的窗口（zhuheng-cli --list 列出全部窗口）");
  Today today = system_today();
  if (!o.today.empty()) {
    const auto day = parse_day(o.today, today.separator);
    if (!day) throw UsageError("--today 的日期“" + o.today + "”应写作 YYYY-MM-DD");
    today = *day;
  }
  std::vector<Step> steps;
  for (const std::string& s : o.steps) steps.push_back(parse_step(s));
  validate(*form, steps, o.get);
  if (!o.save_report.empty() && form->report_view().empty())
    throw UsageError("窗口 " + form->name() + " 没有计算书，不能 --save-report");

  // A script's host is the default one: messages are acknowledged at once
  // (the form records them), dialogs count as cancelled.
  FormHost host;
  form->set_host(&host);
  Json errors = Json::array();
  const auto record = [&](std::size_t step) {
    const Stop& s = *form->last_stop();
    errors.push_back({{"step", step}, {"control", s.control}, {"text", s.sentence}});
  };
  if (!form->open(today)) record(0);
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (!apply_step(*form, steps[i])) record(i + 1);

  int status = errors.empty() ? 0 : 1;
  if (!o.save_report.empty()) {
    const SaveResult saved = save_report(o.save_report, form->text_of(form->report_view()));
    if (!saved.ok) {
      err << saved.error << '\n';
      status = 1;
    }
  }
  if (!o.get.empty()) {
    for (const auto& e : errors) err << e["text"].get<std::string>() << '\n';
    for (const std::string& name : o.get) out << control_text(form->control(name)) << '\n';
    return status;
  }
  Json controls = Json::object();
  for (const Control& c : form->controls()) controls[c.name] = control_json(c);
  Json messages = Json::array();
  for (const Message& m : form->messages())
    messages.push_back({{"title", m.title}, {"text", m.text}});
  const Json result = {{"window", form->name()}, {"caption", form->caption()},
                       {"controls", controls},   {"messages", messages},
                       {"errors", errors},       {"current", form->current()},
                       {"closed", form->closed()}};
  out << result.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return status;
}

}  // namespace

int run_cli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"筑衡结构工具箱的命令行：打开一个计算窗口，按步骤操作，输出结果。", "zhuheng-cli"};
  Options o;
  app.add_flag("--list", o.list, "列出全部窗口：名称<TAB>标题");
  app.add_option("window", o.window, "窗口名称，如 Form_zjpl");
  app.add_option("steps", o.steps, "步骤：NAME=TEXT 输入，NAME#K 选第 K 项，NAME! 点击");
  app.add_option("--get", o.get, "只输出这个控件的文字（可重复，每行一个）")
      ->allow_extra_args(false)
      ->take_all();
  app.add_option("--today", o.today, "窗口所用的今天日期 YYYY-MM-DD");
  app.add_option("--save-report", o.save_report, "像“保存计算书”一样保存计算书到该文件");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return 2;
  }
  try {
    if (o.list) return list_windows(out);
    if (o.window.empty()) throw UsageError("请给出窗口名称（zhuheng-cli --list 列出全部窗口）");
    return run_window(o, out, err);
  } catch (const UsageError& e) {
    err << "zhuheng-cli: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace zh
