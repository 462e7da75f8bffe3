#pragma once
// What a guard names in its sentence: the quantity that came out zero or past
// the range ("箍筋直径 d", "配筋率", "1+3.5γf'"). It is written as the
// sentence shows it, with no blank at either end; the guard sets it off from
// the words that follow as its sentence reads. A name with a blank at an end
// does not compile, so a sentence can neither lose its blank nor get two.

#include <string_view>

namespace zh {

class QuantityName {
 public:
  // From a literal only: the check runs when the program is compiled.
  consteval QuantityName(const char* text) : text_(text) {
    if (!well_formed(text_)) quantity_name_with_a_blank_at_an_end();
  }

  constexpr std::string_view text() const { return text_; }
  // Whether it ends in a Chinese character ("配筋率") rather than a symbol
  // ("q_min", "As'", "ρ").
  constexpr bool ends_in_chinese() const {
    // The last character's lead byte: a Chinese character takes three.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    if (text_.size() - i != 3) return false;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text_[i + k]); };
    const unsigned code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    return code >= 0x3400 && code <= 0x9FFF;
  }

  static constexpr bool well_formed(std::string_view text) {
    return !text.empty() && text.front() != ' ' && text.back() != ' ';
  }

 private:
  // Not constexpr: reaching it while compiling is the error a misnamed
  // quantity gets, and the compiler names this function.
  static void quantity_name_with_a_blank_at_an_end() {}

  std::string_view text_;
};

}  // namespace zh
