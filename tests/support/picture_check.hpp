#pragma once
// What a picture shows, for the tests of the windows that draw it: its bars
// seen end on and the texts it writes.

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/picture.hpp"

namespace zh::test {

inline int bars_in(const drawing::Picture& p) {
  return static_cast<int>(std::count_if(p.items.begin(), p.items.end(), [](const auto& i) {
    const auto* c = std::get_if<drawing::Circle>(&i);
    return c && c->part == drawing::Part::Bar;
  }));
}

inline std::vector<std::string> texts_in(const drawing::Picture& p) {
  std::vector<std::string> out;
  for (const drawing::Item& i : p.items)
    if (const auto* t = std::get_if<drawing::Text>(&i)) out.push_back(t->text);
  return out;
}

// Whether the picture writes `text` as one of its labels.
inline bool writes(const drawing::Picture& p, const std::string& text) {
  const std::vector<std::string> all = texts_in(p);
  return std::find(all.begin(), all.end(), text) != all.end();
}

}  // namespace zh::test
