#pragma once
// What the beam detailing windows share: a material table read by a list's
// picked item, and the way a group of stirrups is written.

#include <cstddef>
#include <string>

namespace zh {

// The row of `table` for a list index in the list's order; a list that still
// shows its opening text (index -1) takes the table's default row.
template <typename T, std::size_t N>
const T& row(const T (&table)[N], int index, std::size_t default_row) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : table[default_row];
}

// Stirrups as the results name them: "3D8(I级2肢)" is three stirrups of 8 mm,
// grade I, two legs. Diameter, grade and legs are the lists' texts as they stand.
inline std::string stirrup_group(const std::string& count, const std::string& d,
                                 const std::string& grade, const std::string& legs) {
  return count + "D" + d + "(" + grade + legs + "肢)";
}

}  // namespace zh
