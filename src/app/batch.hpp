#pragma once
// Batch runs: a table of cases, one row a fresh window. The header names
// controls (NAME types the cell, NAME# picks item K); each row's non-empty
// cells are applied left to right, then the steps, then one output row holds
// the input cells, the asked controls' texts, the messages, and the stop
// sentences if the row stopped. Rows are read, run and written one at a
// time, so memory stays flat however long the table.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/book.hpp"
#include "core/form.hpp"
#include "core/sheet_forms.hpp"

namespace zh {

struct BatchRequest {
  std::string window;
  std::string table;               // the CSV file of cases
  std::vector<std::string> steps;  // applied to every row after its cells
  std::vector<std::string> get;    // empty: every visible result field
  Today today;
  std::optional<std::string> out;  // .csv or .xlsx (any case); none: CSV on `out`
  // A folder for one calculation sheet a row, named by the row's `member`
  // cell (a column of that name names no control) or else its row number.
  std::optional<std::string> sheets;
  SheetForm sheet_form = SheetForm::Html;
  Project project;  // the title block of every sheet; the member is the row's
  // The whole batch as one book (.html .md .json .docx), a member a row.
  std::optional<std::string> book;
};

// 0 every row ran to its end, 1 a row stopped or the results could not be
// written; UsageError (exit 2) for an unknown window, header, control, step
// or kind of output file, or an unreadable table, before any row runs.
int run_batch(const BatchRequest& request, std::ostream& out, std::ostream& err);

// Writes a book to its file, or to the stream its name asks for ("-",
// /dev/stdout, /dev/stderr). The sentence of a failure, or empty.
std::string save_book_to(BookWriter& book, BookForm form, const std::string& path,
                         std::ostream& out, std::ostream& err);

}  // namespace zh
