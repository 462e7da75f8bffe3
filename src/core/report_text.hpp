#pragma once
// Composing a calculation report: lines of literal pieces and numbers, joined
// by CR LF as a report view holds them (none after the last line). Numbers go
// through the number-to-text rule straight into the text, and a number that
// is not finite stops the action instead of reaching the report.

#include <string>
#include <string_view>

namespace zh {

class ReportText {
 public:
  explicit ReportText(std::size_t expected_size = 2048) { text_.reserve(expected_size); }

  // Starts the next line; the first call starts the first.
  ReportText& line() {
    if (lines_++ > 0) text_ += "\r\n";
    return *this;
  }
  ReportText& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  ReportText& operator<<(double number);
  ReportText& operator<<(float number);

  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  int lines_ = 0;
};

}  // namespace zh
