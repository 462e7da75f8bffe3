#include "core/report.hpp"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zh {
namespace {

// The length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
std::size_t utf8_length(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

class Iconv {
 public:
  Iconv() : cd_(iconv_open("GBK", "UTF-8")) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> to_gbk(std::string_view utf8, std::string* unencodable) {
  Iconv conv;
  if (!conv.ok()) {
    if (unencodable) unencodable->clear();
    return std::nullopt;
  }
  std::string out;
  std::vector<char> buf(4096);
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  while (in_left > 0) {
    char* o = buf.data();
    std::size_t o_left = buf.size();
    const std::size_t r = iconv(conv.get(), &in, &in_left, &o, &o_left);
    out.append(buf.data(), static_cast<std::size_t>(o - buf.data()));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      if (unencodable) {
        const std::size_t len = std::min(utf8_length(static_cast<unsigned char>(*in)), in_left);
        *unencodable = std::string(in, len);
      }
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> report_bytes(std::string_view text, std::string* unencodable) {
  auto bytes = to_gbk(text, unencodable);
  if (bytes) *bytes += "\r\n";
  return bytes;
}

SaveResult save_report(const std::string& path, std::string_view text) {
  std::string bad;
  const auto bytes = report_bytes(text, &bad);
  if (!bytes) {
    if (bad.empty()) return {false, "本机缺少 GBK 编码转换，计算书未能保存。"};
    return {false, "计算书中的字符“" + bad + "”无法用 GBK 编码保存，文件未写入。"};
  }
  return save_file(path, *bytes, "计算书");
}

}  // namespace zh
