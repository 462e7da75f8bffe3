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

// Nothing when `s` is valid UTF-8 (no overlong forms, no surrogates); else
// where it goes wrong and the bytes of the broken sequence.
std::optional<BadBytes> invalid_utf8(std::string_view s);

// Bytes as a sentence quotes them when they are no text: "\xFF\xFE".
std::string hex_bytes(std::string_view bytes);

// The text in GBK (code page 936, as the engineers' Chinese systems write
// files); on a character GBK cannot hold, no value and that character in
// `unencodable` (UTF-8).
std::optional<std::string> to_gbk(std::string_view utf8, std::string* unencodable = nullptr);

// GBK bytes as UTF-8; no value when they are not GBK.
std::optional<std::string> from_gbk(std::string_view gbk);

}  // namespace zh
