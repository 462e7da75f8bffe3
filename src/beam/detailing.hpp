#pragma once
// What the beam detailing windows share: material tables read by a list's
// picked item, and the way a group of stirrups is written.

#include <string>

#include "core/table.hpp"

namespace zh {

// Stirrups as the results name them: "3D8(I级2肢)" is three stirrups of 8 mm,
// grade I, two legs. Diameter, grade and legs are the lists' texts as they stand.
inline std::string stirrup_group(const std::string& count, const std::string& d,
                                 const std::string& grade, const std::string& legs) {
  return count + "D" + d + "(" + grade + legs + "肢)";
}

}  // namespace zh
