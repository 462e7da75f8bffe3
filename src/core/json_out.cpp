#include "core/json_out.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/encoding.hpp"
#include "core/json_number.hpp"

namespace zh {
namespace {

// What a byte of a string asks for: nothing (0), an escape or a look at
// the next byte (a C1 control begins with 0xC2), or, past ASCII, that the
// string be UTF-8.
enum Byte : unsigned char { kAsIs = 0, kEscape = 1, kBeyondAscii = 2 };
using Bytes = std::array<unsigned char, 256>;
constexpr Bytes bytes_of(bool terminal_safe, bool in_script) {
  Bytes bytes{};
  for (int b = 0; b < 0x20; ++b) bytes[b] = kEscape;
  bytes['"'] = bytes['\\'] = kEscape;
  for (int b = 0x80; b < 0x100; ++b) bytes[b] = kBeyondAscii;
  if (terminal_safe) {
    bytes[0x7F] = kEscape;
    bytes[0xC2] = kEscape | kBeyondAscii;
  }
  if (in_script) bytes['<'] = kEscape;
  return bytes;
}
constexpr Bytes kBytes[2][2] = {{bytes_of(false, false), bytes_of(false, true)},
                                {bytes_of(true, false), bytes_of(true, true)}};

// The escape of each ASCII byte that takes one: its short form, else \u00XX.
struct Escapes {
  char text[128][7] = {};
  constexpr Escapes() {
    constexpr char kHex[] = "0123456789abcdef";
    for (int b = 0; b < 128; ++b) {
      const char* u = "\\u00";
      for (int k = 0; k < 4; ++k) text[b][k] = u[k];
      text[b][4] = kHex[b >> 4];
      text[b][5] = kHex[b & 15];
    }
    const auto brief = [this](int b, char c) {
      text[b][0] = '\\';
      text[b][1] = c;
      text[b][2] = 0;
    };
    brief('"', '"');
    brief('\\', '\\');
    brief('\b', 'b');
    brief('\t', 't');
    brief('\n', 'n');
    brief('\f', 'f');
    brief('\r', 'r');
  }
  std::string_view operator[](unsigned char b) const { return text[b]; }
};
constexpr Escapes kEscapes;

}  // namespace

// Room a page at a time, the string's own capacity doubling: what is made
// room for is filled in, and what was written is copied only as often as the
// capacity grows.
void JsonOut::grow(std::size_t n) {
  const std::size_t size = used_ + n + 4096;
  if (size > to_.capacity()) to_.reserve(std::max(2 * to_.capacity(), size));
  to_.resize(size);
}

void JsonOut::next() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (level.members++ > 0) put(',');
  // A member a line, two blanks a level in.
  const std::size_t blanks = layout_.indent * levels_.size();
  char* at = room(1 + blanks);
  *at = '\n';
  std::fill_n(at + 1, blanks, ' ');
}

JsonOut& JsonOut::object() {
  next();
  put('{');
  levels_.push_back({true});
  return *this;
}

JsonOut& JsonOut::array() {
  next();
  put('[');
  levels_.push_back({false});
  return *this;
}

JsonOut& JsonOut::end() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.members > 0) {
    const std::size_t blanks = layout_.indent * levels_.size();
    char* at = room(1 + blanks);
    *at = '\n';
    std::fill_n(at + 1, blanks, ' ');
  }
  put(level.object ? '}' : ']');
  return *this;
}

JsonOut& JsonOut::key(std::string_view name) {
  next();
  string(name);
  put(": ");
  after_key_ = true;
  return *this;
}

JsonOut& JsonOut::value(std::string_view text) {
  next();
  string(text);
  return *this;
}

JsonOut& JsonOut::value(bool b) {
  next();
  put(b ? "true" : "false");
  return *this;
}

JsonOut& JsonOut::whole(long long n) {
  next();
  char buf[24];
  put(std::string_view(buf, std::to_chars(buf, buf + sizeof buf, n).ptr));
  return *this;
}

JsonOut& JsonOut::value(unsigned long n) {
  next();
  char buf[24];
  put(std::string_view(buf, std::to_chars(buf, buf + sizeof buf, n).ptr));
  return *this;
}

JsonOut& JsonOut::null() {
  next();
  put("null");
  return *this;
}

JsonOut& JsonOut::number(double v) {
  if (const auto w = json_whole(v)) return whole(*w);
  // null for a value that is not finite; the digits of the JSON library for
  // any other, as readers have always been given them.
  if (!std::isfinite(v)) return null();
  next();
  char buf[64];
  put(std::string_view(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v)));
  return *this;
}

// DEL and the C1 controls, which JSON lets stand, written as escapes.
bool JsonOut::terminal_control(std::string_view text, std::size_t& i) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto b = static_cast<unsigned char>(text[i]);
  const auto after = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
  const bool c1 = b == 0xC2 && after >= 0x80 && after <= 0x9F;
  if (b != 0x7F && !c1) return false;
  const unsigned code = c1 ? after : b;
  put("\\u00");
  put(kHex[code >> 4]);
  put(kHex[code & 15]);
  i += c1 ? 1 : 0;
  return true;
}

// Bytes that are no UTF-8 (none come from the windows) each stand for
// U+FFFD, as JSON writers replace them.
void JsonOut::replaced(std::string_view text) {
  const std::string written =
      nlohmann::ordered_json(std::string(text))
          .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (layout_.in_script && written[i] == '<')
      put("\\u003c");
    else if (!layout_.terminal_safe || !terminal_control(written, i))
      put(written[i]);
  }
}

// In one pass: what stands as it is copied a run at a time, each character
// past ASCII checked as it comes; where one is no UTF-8 the string is
// written again, replaced.
void JsonOut::string(std::string_view text) {
  const Bytes& bytes = kBytes[layout_.terminal_safe][layout_.in_script];
  // Most are a few letters that stand as they are: written whole at once.
  std::size_t ascii = 0;
  while (ascii < text.size() && bytes[static_cast<unsigned char>(text[ascii])] == kAsIs) ++ascii;
  if (ascii == text.size()) {
    char* at = room(text.size() + 2);
    at[0] = '"';
    text.copy(at + 1, text.size());
    at[text.size() + 1] = '"';
    return;
  }
  const std::size_t start = used_;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto bad = [&] {
    used_ = start;
    replaced(text);
  };
  put('"');
  for (std::size_t i = 0; i < text.size();) {
    std::size_t plain = i;
    for (;;) {
      while (plain < text.size() && bytes[byte(plain)] == kAsIs) ++plain;
      if (plain == text.size() || bytes[byte(plain)] != kBeyondAscii) break;
      const std::size_t length = utf8_sequence(text, plain);
      if (length == 0) return bad();
      plain += length;
    }
    const std::size_t run = plain - i;
    // The run and the escape that ends it, or the closing quote, at once.
    if (plain == text.size() || byte(plain) < 0x80) {
      const std::string_view escape =
          plain == text.size() ? std::string_view("\"") : kEscapes[byte(plain)];
      char* at = room(run + escape.size());
      if (run > 16)
        std::memcpy(at, text.data() + i, run);
      else
        for (std::size_t k = 0; k < run; ++k) at[k] = text[i + k];
      escape.copy(at + run, escape.size());
      if (plain == text.size()) return;
      i = plain + 1;
      continue;
    }
    // A C1 control, or a character of two bytes that is none.
    put(text.substr(i, run));
    i = plain;
    if (!terminal_control(text, i)) {
      const std::size_t length = utf8_sequence(text, i);
      if (length == 0) return bad();
      put(text.substr(i, length));
      i += length - 1;
    }
    ++i;
  }
  put('"');
}

}  // namespace zh
