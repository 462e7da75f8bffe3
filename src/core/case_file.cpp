#include "core/case_file.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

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

int format_of(const Json& given) {
  const Json* f = &given;
  if (f->is_string()) refuse("算例的格式编号 " + as_written(*f) + " 加了引号，应是不加引号的整数");
  if (!f->is_number()) refuse("算例的格式编号 " + as_written(*f) + " 不是数字");
  // A whole number past the integers' range is read as a floating one; read
  // as a signed number, one just past it would wrap round to a small one.
  const bool too_large =
      f->is_number_float()
          ? std::floor(f->get<double>()) == f->get<double>() &&
                std::fabs(f->get<double>()) > static_cast<double>(kCaseFormatLimit)
          : f->is_number_unsigned() && f->get<unsigned long long>() > kCaseFormatLimit;
  if (too_large) refuse("算例的格式编号 " + as_written(*f) + " 超出了范围");
  if (f->is_number_float()) refuse("算例的格式编号 " + as_written(*f) + " 带有小数，应是整数");
  const auto format = f->get<long long>();
  if (format > kCaseFormat)
    refuse("这个算例由更新版本的程序保存（格式 " + std::to_string(format) +
           "），本程序只能打开格式 " + std::to_string(kCaseFormat) + " 及以前的算例");
  if (format < 1) refuse("算例的格式编号 " + std::to_string(format) + " 无效");
  return static_cast<int>(format);
}

// What a case file holds, read as its bytes come: a case is one object whose
// "steps" is a list of texts, two levels and no more, each key once. Anything
// deeper is refused at its first bracket (a file of 16 MB of "[" at its
// third byte, having kept nothing), a key given twice at its second naming
// (the first or the last "window" would otherwise win without a word); the
// values of keys a case does not have are passed over, not kept.
class CaseReader : public nlohmann::json_sax<Json> {
 public:
  std::optional<Json> format, window;
  bool has_steps = false, steps_listed = false;
  std::vector<std::optional<std::string>> steps;  // nothing for a step that is no text
  std::string refusal;                            // why the reading stopped, when it did

  bool null() override { return value(nullptr); }
  bool boolean(bool b) override { return value(b); }
  bool number_integer(number_integer_t n) override { return value(n); }
  bool number_unsigned(number_unsigned_t n) override { return value(n); }
  bool number_float(number_float_t x, const string_t&) override { return value(x); }
  bool string(string_t& text) override {
    if (depth_ == 2 && in_steps_) {
      steps.emplace_back(std::move(text));
      return true;
    }
    return value(std::move(text));
  }
  bool binary(binary_t&) override { return value(nullptr); }
  bool key(string_t& k) override {
    if (depth_ != 1) return true;
    if (!keys_.insert(k).second) return stop("文件不是有效的算例（“" + k + "”出现了不止一次）");
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // 406: a number past the double range (1e400).
    return stop(e.id == 406 ? "文件不是有效的算例（其中的数字超出了范围）"
                            : "文件不是有效的算例（JSON 格式有误，在第 " + std::to_string(at) +
                                  " 个字节附近）");
  }

 private:
  bool stop(std::string why) {
    if (refusal.empty()) refusal = std::move(why);
    return false;
  }
  bool value(Json v) {
    if (depth_ == 0) return stop("文件不是有效的算例（不是一个 JSON 对象）");
    if (depth_ == 1) keep(std::move(v));
    if (depth_ == 2 && in_steps_) steps.emplace_back();
    return true;
  }
  // A value of one of the case's keys.
  void keep(Json v) {
    if (key_ == "format") format = std::move(v);
    if (key_ == "window") window = std::move(v);
    if (key_ == "steps") has_steps = true;
  }
  bool open(bool array) {
    if (depth_ == 0 && array) return stop("文件不是有效的算例（不是一个 JSON 对象）");
    if (depth_ == 1) {
      keep(array ? Json::array() : Json::object());
      in_steps_ = key_ == "steps" && array;
      steps_listed = steps_listed || in_steps_;
    }
    if (depth_ == 2) {
      if (in_steps_) return stop("算例的第 " + std::to_string(steps.size() + 1) + " 步不是文字");
      return stop("文件不是有效的算例（嵌套超过了两层：算例是一个对象和其中的步骤列表）");
    }
    ++depth_;
    return true;
  }
  bool close() {
    if (--depth_ == 1) in_steps_ = false;
    return true;
  }

  int depth_ = 0;
  bool in_steps_ = false;
  std::string key_;
  std::set<std::string> keys_;
};

int format_of(const CaseReader& r) {
  if (!r.format) refuse("文件里没有算例的格式编号（format）");
  return format_of(*r.format);
}

std::vector<Step> steps_of(const CaseReader& r, const Form& fresh) {
  if (!r.has_steps || !r.steps_listed) refuse("文件里没有算例的步骤列表（steps）");
  std::vector<Step> steps;
  for (std::size_t i = 0; i < r.steps.size(); ++i) {
    const std::string where = "算例的第 " + std::to_string(i + 1) + " 步";
    if (!r.steps[i]) refuse(where + "不是文字");
    const std::string& text = *r.steps[i];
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

}  // namespace

std::string case_bytes(const std::string& window, const std::vector<Step>& steps) {
  Json j = {{"format", kCaseFormat}, {"window", window}, {"steps", Json::array()}};
  for (const Step& s : steps) j["steps"].push_back(step_text(s));
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Case read_case(std::string_view bytes,
               const std::function<std::unique_ptr<Form>(std::string_view)>& make) {
  CaseReader r;
  if (!Json::sax_parse(bytes.begin(), bytes.end(), &r)) refuse(r.refusal);
  format_of(r);
  if (!r.window || !r.window->is_string()) refuse("文件里没有算例所属的窗口（window）");
  Case c{r.window->get<std::string>(), {}};
  const std::unique_ptr<Form> fresh = make(c.window);
  if (!fresh) refuse("算例所属的窗口“" + c.window + "”在本程序中不存在");
  c.steps = steps_of(r, *fresh);
  return c;
}

}  // namespace zh
