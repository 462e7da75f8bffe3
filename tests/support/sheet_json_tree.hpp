#pragma once
// A sheet's machine form as a document tree of the JSON library, dumped: the
// writer the sheet's JSON must match byte for byte, as readers of earlier
// sheets were given it (its numbers, escapes and indentation).

#include <string>

#include "core/sheet.hpp"

namespace zh::test {

std::string sheet_json_tree(const SheetDocument& d);

}  // namespace zh::test
