/*
 * Converts the whole report in memory before save_file touches the path, so text that cannot be
 * encoded leaves an existing file unchanged.
 */
#include "core/report.hpp"

#include "core/encoding.hpp"

namespace zh {
std::optional<std::string> report_bytes(std::string_view text, std::string* unencodable) {
  auto bytes = to_gbk(text, unencodable);
  if (bytes) *bytes += "\r\n";
  return bytes;
}

SaveResult save_report(const std::string& path, std::string_view text) {
  std::string bad;
  const auto bytes = report_bytes(text, &bad);
  if (!bytes) {
    // With no offending character named, the failure is put down to the converter itself.
    if (bad.empty()) return {false, "本机缺少 GBK 编码转换，计算书未能保存。"};
    return {false, "计算书中的字符“" + bad + "”无法用 GBK 编码保存，文件未写入。"};
  }
  return save_file(path, *bytes, "计算书");
}

}  // namespace zh
