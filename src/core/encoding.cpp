/*
 * Validates UTF-8, converts between UTF-8 and GBK through iconv, and writes raw bytes as "\xNN"
 * for messages. Whole strings go through a short-lived converter in `to_gbk` and `from_gbk`, while
 * `GbkDecoder` keeps its descriptor, an unfinished character and a running offset between pieces,
 * so its pieces must arrive in order. `utf8_sequence` is the strict test beneath `invalid_utf8`.
 * The control character functions share `control_at` to find what they quote, and `hex_bytes` does
 * the quoting throughout.
 */
#include "core/encoding.hpp"

#include <iconv.h>

#include <algorithm>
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

// Owns one iconv descriptor. Copying is deleted because two owners would close the same descriptor
// twice.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted text; no value where the input cannot be converted, with
  // `failed_at` at the input byte that stopped it.
  std::optional<std::string> convert(std::string_view in, std::size_t* failed_at) {
    std::string out;
    std::vector<char> buf(4096);
    char* from = const_cast<char*>(in.data());
    std::size_t left = in.size();
    // iconv advances `from` and `left` itself, so a full buffer (E2BIG) just means another round
    // with the buffer emptied into `out`. Input that ends within a character fails here, whereas
    // `GbkDecoder::decode` carries it over.
    while (left > 0) {
      char* o = buf.data();
      std::size_t o_left = buf.size();
      const std::size_t r = iconv(cd_, &from, &left, &o, &o_left);
      out.append(buf.data(), static_cast<std::size_t>(o - buf.data()));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        if (failed_at) *failed_at = static_cast<std::size_t>(from - in.data());
        return std::nullopt;
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

// `i` must be below `s.size()`, as the lead byte is read unchecked. E4 B8 AD gives 3; a stray B8
// gives 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    // F0 8F BF BF would spell U+FFFF, which three bytes already hold.
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads below, which would otherwise run past the end of a truncated sequence.
  if (i + len > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < len; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return len;
}

std::optional<BadBytes> invalid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = utf8_sequence(s, i);
    if (len > 0) {
      i += len;
      continue;
    }
    // The broken sequence: its lead byte and the continuation bytes after it.
    std::size_t end = i + 1;
    // Takes at most three continuation bytes, the most a sequence can have: E4 B8 41 is reported
    // as "\xE4\xB8", leaving the 41 out.
    while (end < s.size() && end < i + 4 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
      ++end;
    return BadBytes{i, hex_bytes(s.substr(i, end - i))};
  }
  return std::nullopt;
}

std::optional<std::string> to_gbk(std::string_view utf8, std::string* unencodable) {
  if (unencodable) unencodable->clear();
  Iconv conv("GBK", "UTF-8");
  // No value here leaves `unencodable` empty, which tells a missing conversion from a character
  // that would not convert.
  if (!conv.ok()) return std::nullopt;
  std::size_t at = 0;
  auto out = conv.convert(utf8, &at);
  if (!out && unencodable) {
    const std::size_t len =
        std::min(utf8_length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
    *unencodable = std::string(utf8.substr(at, len));
  }
  return out;
}

std::optional<std::string> from_gbk(std::string_view gbk) {
  Iconv conv("UTF-8", "GBK");
  if (!conv.ok()) return std::nullopt;
  return conv.convert(gbk, nullptr);
}

GbkDecoder::GbkDecoder() : cd_(iconv_open("UTF-8", "GBK")) {}

GbkDecoder::~GbkDecoder() {
  if (ok()) iconv_close(static_cast<iconv_t>(cd_));
}

bool GbkDecoder::ok() const {
  return static_cast<iconv_t>(cd_) != reinterpret_cast<iconv_t>(-1);
}

// With the pieces 41 D6 and D0, the first call appends "A", carries D6 and leaves `consumed_` at
// 1; the second converts D6 D0 and brings it to 3.
bool GbkDecoder::decode(std::string_view piece, std::string& out) {
  if (!ok()) return false;
  std::string in = carry_;
  in.append(piece);
  carry_.clear();
  char* from = in.data();
  std::size_t left = in.size();
  char buf[4096];
  while (left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    const std::size_t r = iconv(static_cast<iconv_t>(cd_), &from, &left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    const auto at = static_cast<std::size_t>(from - in.data());
    if (errno == EINVAL) {  // a character the next piece completes
      carry_ = in.substr(at);
      break;
    }
    // `in` begins with the carried bytes, which `consumed_` has not counted, so the sum is the
    // offset from the first piece's start. Text converted before the bad byte stays in `out`.
    bad_ = {consumed_ + at, hex_bytes(in.substr(at, std::min<std::size_t>(2, left)))};
    return false;
  }
  consumed_ += in.size() - carry_.size();
  return true;
}

std::string hex_bytes(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would shift to a negative index into `digits`.
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

namespace {

// The length of the control character at `s[i]` (C0, DEL, or C1 as the two
// bytes UTF-8 writes it), or 0 for any other.
std::size_t control_at(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x20 || b == 0x7F) return 1;
  // The C2 lead is required because 80 to 9F also end ordinary characters, such as E4 B8 80.
  if (b == 0xC2 && i + 1 < s.size()) {
    const auto next = static_cast<unsigned char>(s[i + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

std::string control_characters(std::string_view text) {
  std::string found;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (const std::size_t n = control_at(text, i)) {
      const std::string quoted = hex_bytes(text.substr(i, n));
      // A one-byte entry cannot match inside a two-byte one: C2 and 80 to 9F are never controls on
      // their own.
      if (found.find(quoted) == std::string::npos) found += quoted;
      i += n - 1;
    }
  return found;
}

std::string escaped_controls(std::string_view text, bool keep_breaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::size_t n = control_at(text, i);
    // Other characters are copied byte by byte; their continuation bytes never test as controls,
    // so they come through whole.
    if (n == 0 || (keep_breaks && (c == '\t' || c == '\r' || c == '\n'))) {
      out += c;
      continue;
    }
    out += hex_bytes(text.substr(i, n));
    i += n - 1;
  }
  return out;
}

}  // namespace zh
