#pragma once
// Material and load tables read through a list: each window keeps its own
// table in the list's order and names the row a list still showing its
// opening text stands for (often not the first).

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
