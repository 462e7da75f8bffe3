#include "core/case_file.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/case_json.hpp"
#include "core/step.hpp"

namespace zh {
namespace {

using Json = nlohmann::ordered_json;

// The largest format number a file can carry for a newer program to have
// written it; one beyond is no format at all.
constexpr unsigned long long kCaseFormatLimit = std::numeric_limits<int>::max();

[[noreturn]] void refuse(const std::string& why) {
  throw CaseError(why);
}

// The format as the file writes it, for the sentences that quote it; a long
// text is cut.
std::string as_written(const Json& f) {
  std::string text = f.dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 40) + "…" : text;
}

}  // namespace

int file_format(const Json& j, int newest, std::string_view what) {
  const std::string w(what);
  const auto f = j.find("format");
  if (f == j.end()) refuse("文件里没有" + w + "的格式编号（format）");
  if (f->is_string()) refuse(w + "的格式编号 " + as_written(*f) + " 加了引号，应是不加引号的整数");
  if (!f->is_number()) refuse(w + "的格式编号 " + as_written(*f) + " 不是数字");
  // A whole number past the integers' range is read as a floating one; read
  // as a signed number, one just past it would wrap round to a small one.
  const bool too_large =
      f->is_number_float()
          ? std::floor(f->get<double>()) == f->get<double>() &&
                std::fabs(f->get<double>()) > static_cast<double>(kCaseFormatLimit)
          : f->is_number_unsigned() && f->get<unsigned long long>() > kCaseFormatLimit;
  if (too_large) refuse(w + "的格式编号 " + as_written(*f) + " 超出了范围");
  if (f->is_number_float()) refuse(w + "的格式编号 " + as_written(*f) + " 带有小数，应是整数");
  const auto format = f->get<long long>();
  if (format > newest)
    refuse("这个" + w + "由更新版本的程序保存（格式 " + std::to_string(format) +
           "），本程序只能打开格式 " + std::to_string(newest) + " 及以前的" + w);
  if (format < 1) refuse(w + "的格式编号 " + std::to_string(format) + " 无效");
  return static_cast<int>(format);
}

std::vector<Step> case_steps(const Json& s, const Form& fresh, const std::string& whose) {
  std::vector<Step> steps;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Json& item = s[i];
    const std::string where = whose + "第 " + std::to_string(i + 1) + " 步";
    if (!item.is_string()) refuse(where + "不是文字");
    const std::string text = item.get<std::string>();
    // JSON can hold one ("\u0000"); no person types it, and it would cut
    // sentences and file names short.
    if (text.find('\0') != std::string::npos) refuse(where + "含有空字符（NUL）");
    try {
      steps.push_back(parse_step(text));
      check_step(fresh, steps.back());
    } catch (const UsageError& e) {
      refuse(where + "“" + text + "”无法执行：" + e.what());
    }
  }
  return steps;
}

namespace {

// A case is one object whose "steps" is a list of texts: two levels, each
// key once. The reader refuses anything deeper at its first bracket (a file
// of 16 MB of "[" at its third byte, where building every list took 1.26 GB),
// and a key given twice at its second naming (the first or the last
// "window" would otherwise win without a word).
class CaseShape {
 public:
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (event == E::key && depth == 1) {
      key_ = parsed.get<std::string>();
      if (!keys_.insert(key_).second) refuse("文件不是有效的算例（“" + key_ + "”出现了不止一次）");
    }
    const bool opens = event == E::object_start || event == E::array_start;
    if (opens && depth == 0 && event == E::array_start)
      refuse("文件不是有效的算例（不是一个 JSON 对象）");
    if (opens && depth >= 2) {
      if (key_ == "steps") refuse("算例的第 " + std::to_string(steps_ + 1) + " 步不是文字");
      refuse("文件不是有效的算例（嵌套超过了两层：算例是一个对象和其中的步骤列表）");
    }
    if (event == E::value && depth == 2 && key_ == "steps") ++steps_;
    return true;
  }

 private:
  std::string key_;  // of the top object, the last one read
  std::set<std::string> keys_;
  std::size_t steps_ = 0;
};

}  // namespace

std::string case_bytes(const std::string& window, const std::vector<Step>& steps) {
  Json j = {{"format", kCaseFormat}, {"window", window}, {"steps", Json::array()}};
  for (const Step& s : steps) j["steps"].push_back(step_text(s));
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Case read_case(std::string_view bytes,
               const std::function<std::unique_ptr<Form>(std::string_view)>& make) {
  Json j;
  try {
    CaseShape shape;
    j = Json::parse(bytes.begin(), bytes.end(), std::ref(shape));
  } catch (const Json::parse_error& e) {
    refuse("文件不是有效的算例（JSON 格式有误，在第 " + std::to_string(e.byte) + " 个字节附近）");
  } catch (const Json::out_of_range&) {
    refuse("文件不是有效的算例（其中的数字超出了范围）");
  }
  if (!j.is_object()) refuse("文件不是有效的算例（不是一个 JSON 对象）");
  file_format(j, kCaseFormat, "算例");
  const auto w = j.find("window");
  if (w == j.end() || !w->is_string()) refuse("文件里没有算例所属的窗口（window）");
  Case c{w->get<std::string>(), {}};
  const std::unique_ptr<Form> fresh = make(c.window);
  if (!fresh) refuse("算例所属的窗口“" + c.window + "”在本程序中不存在");
  const auto s = j.find("steps");
  if (s == j.end() || !s->is_array()) refuse("文件里没有算例的步骤列表（steps）");
  c.steps = case_steps(*s, *fresh, "算例的");
  return c;
}

}  // namespace zh
