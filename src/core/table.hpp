#pragma once
// A window's choices read through a list by index (the kinds of wall end):
// the row of the picked item, or the one a list still showing its opening
// text stands for. Values a code or this program fixes are read by grade
// from src/codes instead (Form::table_value).

#include <cstddef>

namespace zh {

// The row for a list index as the form's index() gives it: the picked item's
// row, or `default_row` while the list shows its opening text (index -1).
template <typename T, std::size_t N>
const T& row(const T (&table)[N], int index, std::size_t default_row) {
  static_assert(N > 0);
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : table[default_row];
}

}  // namespace zh
