#pragma once
// A batch's folder of calculation sheets, one a row, named by the row's
// member or its row number, so that every row gets a file of its own on any
// disk the folder may be on: one that ignores case, a Windows share.

#include <set>
#include <string>
#include <vector>

#include "core/book.hpp"
#include "core/form.hpp"
#include "core/sheet_forms.hpp"

namespace zh {

class SheetFolder {
 public:
  // Makes the folder where it is missing (following links as a save does);
  // RunFailure, in a sentence, where it cannot be made.
  SheetFolder(const std::string& dir, SheetForm form);

  // Saves the sheet of table row `number`: named by the project's member,
  // or "第3行" without one. A name an earlier row took (names that differ
  // only in case count as one) gets the row's number, and a name made so that
  // is taken too a count ("第3行_2"). The sentence of a failed save, or empty.
  std::string save(const SheetDocument& sheet, std::size_t number);

  // The folder's overview, once every row is in: index.html, a table of
  // every sheet linked to its file, and summary.csv, one row a member with
  // its governing check, utilisation and verdict, both by utilisation,
  // highest first, and failures flagged. The sentence of a failed save, or
  // empty.
  std::string write_index(const Project& project) const;

 private:
  std::string unique(const std::string& member, std::size_t number);

  // What the overview keeps of a row's sheet.
  struct Entry {
    std::string member, file, calculator;
    std::size_t number;
    MemberVerdict verdict;
  };

  std::string dir_;
  SheetForm form_;
  std::set<std::string> used_;  // the names given, in lower case
  std::vector<Entry> entries_;
};

// The sentence refusing a title-block value with control characters (`what`
// names it), or empty: a line break in it would forge lines of the sheet, an
// escape a terminal.
std::string title_refusal(const std::string& what, const std::string& value);

}  // namespace zh
