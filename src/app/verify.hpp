#pragma once
// A sheet verified: the case it records (its window and steps) made again
// with the program as it is now, and every value of the sheet compared with
// what that gives, line by line.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace zh {

// A sheet is a calculation's record, not a book: no sheet this program
// writes is larger, and no reader takes more of one.
constexpr std::size_t kLargestSheet = 64u << 20;

// Verifies SHEET.json, or SHEET.html by the JSON it holds (and its text
// against the lines made again). Writes each input, line, check, result and
// the conclusion with whether it still matches, and where not, the sheet's
// value, the new one and by how much they differ; then which code tables
// and program version the sheet was made with against the present ones.
// 0 when everything matches, 1 when something differs; UsageError for a
// file that is no sheet this program can verify.
int verify_sheet(const std::string& path, std::ostream& out);

}  // namespace zh
