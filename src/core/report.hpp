#pragma once
// Calculation report files: the report text is saved in GBK (code page 936)
// with CR LF line ends and one more CR LF after the last line, whatever the
// file's extension, so the engineers' Chinese editors and word processors read it.

#include <optional>
#include <string>
#include <string_view>

namespace zh {

// The text in GBK; on a character GBK cannot hold, no value and that
// character in `unencodable` (UTF-8).
std::optional<std::string> to_gbk(std::string_view utf8, std::string* unencodable = nullptr);

// The exact bytes of a saved report: the text in GBK and a final CR LF.
std::optional<std::string> report_bytes(std::string_view text, std::string* unencodable = nullptr);

struct SaveResult {
  bool ok = false;
  std::string error;  // a sentence for the person when !ok
};

// Writes the report to a temporary file beside `path` and renames it into
// place, so a failed save never leaves a half-written file where a good one was.
SaveResult save_report(const std::string& path, std::string_view text);

}  // namespace zh
