#include "app/headless.hpp"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace zh {
namespace {

// A script's host: messages are acknowledged at once (the form records them),
// dialogs count as cancelled.
FormHost& script_host() {
  static FormHost host;
  return host;
}

// Why a step into `c` can do nothing, or empty when it can act.
std::string why_ignored(const Form& form, const Control& c) {
  if (form.closed()) return "窗口已关闭";
  if (!c.visible) return "控件“" + c.name + "”不可见";
  if (!c.enabled) return "控件“" + c.name + "”未启用";
  return {};
}

}  // namespace

HeadlessRun open_headless(std::unique_ptr<Form> form, const Today& today) {
  HeadlessRun run{std::move(form)};
  run.form->set_host(&script_host());
  if (!run.form->open(today)) {
    const Stop& s = *run.form->last_stop();
    run.errors.push_back({0, s.control, s.sentence});
  }
  return run;
}

void HeadlessRun::apply(const std::vector<Step>& more) {
  for (const Step& s : more) check_step(*form, s);
  for (const Step& s : more) {
    ++steps;
    const Control& c = form->control(s.control);
    if (std::string why = why_ignored(*form, c); !why.empty()) {
      ignored.push_back({steps, c.name, std::move(why)});
      continue;
    }
    if (!apply_step(*form, s)) {
      const Stop& stop = *form->last_stop();
      errors.push_back({steps, stop.control, stop.sentence});
    }
  }
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "text";
    case Kind::TextArea:
      return "area";
    case Kind::List:
      return "list";
    case Kind::Check:
      return "check";
    case Kind::Option:
      return "option";
    case Kind::Button:
      return "button";
    case Kind::Label:
      return "label";
    case Kind::Picture:
      return "picture";
  }
  return "text";
}

std::string read_input(const std::string& path, std::string_view what, std::size_t max_bytes) {
  const std::string named = std::string(what) + "“" + path + "”";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  if (!S_ISREG(st.st_mode)) throw UsageError("无法读取" + named + "：这不是普通文件");
  if (static_cast<std::size_t>(st.st_size) > max_bytes)
    throw UsageError(named + "有 " + std::to_string(st.st_size) + " 字节，超过了 " +
                     std::to_string(max_bytes >> 20) + " MB 的上限");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("无法读取" + named + "：文件不存在或没有读取权限");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zh
