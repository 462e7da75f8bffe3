#pragma once
// JSON written as it is made, with no document built first: a member a
// line, "[]" and "{}" when empty, the controls below U+0020 escaped, bytes
// that are no UTF-8 as U+FFFD. The command line's (two blanks a level) also
// escapes DEL and the C1 controls (U+0080 to U+009F, which some terminals act
// on), so no text typed into a field controls a terminal; a calculation
// sheet's is one blank a level, and where it stands in an HTML page's script
// every "<" is an escape, so nothing in it ends the script.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

struct JsonLayout {
  int indent = 2;             // blanks a level
  bool terminal_safe = true;  // DEL and the C1 controls escaped
  bool in_script = false;     // "<" escaped
};

// The calculation sheet's, in a file of its own and in a page's script.
inline constexpr JsonLayout kSheetJson{.indent = 1, .terminal_safe = false};
inline constexpr JsonLayout kSheetScriptJson{
    .indent = 1, .terminal_safe = false, .in_script = true};

class JsonOut {
 public:
  // Written into `to`, after what it holds; it holds the JSON whole when
  // the writer is gone.
  explicit JsonOut(std::string& to, JsonLayout layout = {})
      : to_(to), used_(to.size()), layout_(layout) {}
  ~JsonOut() { to_.resize(used_); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  JsonOut& object();
  JsonOut& array();
  JsonOut& end();  // of the innermost object or array
  // The key of the next member of an object, or a member whole.
  JsonOut& key(std::string_view name);
  template <typename T>
  JsonOut& member(std::string_view name, const T& value) {
    return key(name).value(value);
  }

  JsonOut& value(std::string_view text);
  JsonOut& value(const std::string& text) { return value(std::string_view(text)); }
  JsonOut& value(const char* text) { return value(std::string_view(text)); }
  JsonOut& value(bool b);
  JsonOut& value(int n) { return whole(n); }
  JsonOut& value(long n) { return whole(n); }
  JsonOut& value(long long n) { return whole(n); }
  JsonOut& value(unsigned long n);
  JsonOut& null();
  // A number as json_number() has it (0, not 0.0; null when not finite).
  JsonOut& number(double v);

 private:
  JsonOut& whole(long long n);
  void next();  // what stands before a value: a comma, a line and the indent
  void string(std::string_view text);
  void replaced(std::string_view text);
  bool terminal_control(std::string_view text, std::size_t& i);
  // The next n bytes of the output, to be written: the string grows in
  // steps, and is cut to what was written at the end.
  char* room(std::size_t n) {
    if (used_ + n > to_.size()) grow(n);
    char* at = to_.data() + used_;
    used_ += n;
    return at;
  }
  void grow(std::size_t n);
  void put(char c) { *room(1) = c; }
  void put(std::string_view s) { s.copy(room(s.size()), s.size()); }

  std::string& to_;
  std::size_t used_;
  JsonLayout layout_;
  struct Level {
    bool object;
    std::size_t members = 0;
  };
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace zh
