#pragma once
// Checking that outside text (a command-line argument, a table cell) is UTF-8,
// and quoting the bytes that are not.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zh {

struct BadBytes {
  std::size_t at = 0;  // offset of the first byte that is wrong
  std::string bytes;   // those bytes as "\xFF\xFE"
};

// The length of the valid UTF-8 sequence that starts at s[i], or 0.
std::size_t utf8_sequence(std::string_view s, std::size_t i);

// Nothing when `s` is valid UTF-8 (no overlong forms, no surrogates); else
// where it goes wrong and the bytes of the broken sequence.
std::optional<BadBytes> invalid_utf8(std::string_view s);

// Bytes as a sentence quotes them when they are no text: "\xFF\xFE".
std::string hex_bytes(std::string_view bytes);

// The control characters in `text` (below U+0020, DEL, U+0080 to U+009F),
// each once, as a sentence quotes them: "\x0A\x1B"; empty when there are none.
std::string control_characters(std::string_view text);

// `text` with its control characters written as "\x1B", so that no terminal
// acts on an escape sequence typed into a field and no line of output or
// title block is forged by a line break; `keep_breaks` keeps TAB, CR and LF,
// which a CSV cell or a report read in lines holds as they are.
std::string escaped_controls(std::string_view text, bool keep_breaks);

// The text in GBK (code page 936, as the engineers' Chinese systems write
// files); on a character GBK cannot hold, no value and that character in
// `unencodable` (UTF-8).
std::optional<std::string> to_gbk(std::string_view utf8, std::string* unencodable = nullptr);

// GBK bytes as UTF-8; no value when they are not GBK.
std::optional<std::string> from_gbk(std::string_view gbk);

// GBK bytes turned into UTF-8 a piece at a time (a table read in pieces): a
// character split between two pieces is completed by the next.
class GbkDecoder {
 public:
  GbkDecoder();
  ~GbkDecoder();
  GbkDecoder(const GbkDecoder&) = delete;
  GbkDecoder& operator=(const GbkDecoder&) = delete;

  // False when this system has no GBK conversion.
  bool ok() const;
  // Appends the UTF-8 of the next piece to `out`; false at a byte that is no
  // GBK, which bad() then tells (its offset from the first piece's start).
  bool decode(std::string_view piece, std::string& out);
  // Counts bytes below 0x80, the same characters in GBK, as decoded without
  // converting them; between characters only.
  void pass(std::size_t ascii_bytes) { consumed_ += ascii_bytes; }
  // False when the last piece ended within a character, which starts at
  // byte consumed().
  bool finished() const { return carry_.empty(); }
  std::size_t consumed() const { return consumed_; }
  const BadBytes& bad() const { return bad_; }

 private:
  void* cd_;
  std::string carry_;         // the start of a character the next piece ends
  std::size_t consumed_ = 0;  // bytes of earlier pieces converted
  BadBytes bad_;
};

}  // namespace zh
