#pragma once
// Calculation report files: the report text is saved in GBK (code page 936)
// with CR LF line ends and one more CR LF after the last line, whatever the
// file's extension, so the engineers' Chinese editors and word processors read it.

#include <optional>
#include <string>
#include <string_view>

#include "core/save.hpp"

namespace zh {

// The exact bytes of a saved report: the text in GBK and a final CR LF.
std::optional<std::string> report_bytes(std::string_view text, std::string* unencodable = nullptr);

// Saves the report's bytes safely (see core/save.hpp): a failed save leaves
// whatever stood at `path` as it was, and says why.
SaveResult save_report(const std::string& path, std::string_view text);

}  // namespace zh
