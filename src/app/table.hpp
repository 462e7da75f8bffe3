#pragma once
// Tables of cases as spreadsheet programs here write them and read them back:
// CSV (RFC 4180 quoting, line breaks inside quoted cells) in UTF-8, with or
// without a byte-order mark, or in GBK. A table is read row by row, so a
// million rows never stand in memory at once.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

using Row = std::vector<std::string>;

// A run that cannot go on for no fault of the person's command (a table
// changed while it was read, a temporary folder that is full): exit 1, where
// a UsageError is 2.
struct RunFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of a file the person named on the command line (`what` it is, for
// the sentence). UsageError, without reading, for one that is missing or
// unreadable, is no plain file (a folder, a device, a pipe would never end or
// never start) or is larger than `max_bytes`.
std::string read_named_file(const std::string& path, std::string_view what, std::size_t max_bytes);

// A table file ("-": the standard input) read row by row, after all of it was checked: its text is
// UTF-8 (a byte-order mark is dropped) or else GBK, its CSV well formed and
// no wider than `max_columns`, so a bad table is refused before any row
// runs. A pipe or a device is read up to `max_bytes` and kept in an unnamed
// temporary file for the second reading (RunFailure when TMPDIR is full). A
// file changed while it is checked is RunFailure too.
class TableReader {
 public:
  // UsageError for a table that cannot be read or is bad, naming the row and
  // column of the fault, or its byte for one of encoding.
  TableReader(const std::string& path, std::size_t max_columns, std::size_t max_bytes);
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // The rows of the table, its header among them.
  std::size_t rows() const;
  // The table as sentences name it: "表格“m.csv”", or "标准输入中的表格" for "-".
  const std::string& named() const;
  // The next row's cells in UTF-8; false after the last. RunFailure, naming
  // the first row not read, for a file that changed after it was checked: no
  // row is ever made of bytes other than those checked.
  bool next(Row& row);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The rows of a text already in memory and in UTF-8 (the same reading).
std::vector<Row> read_csv(std::string_view text, std::size_t max_columns);

// The text of a table file as UTF-8: a byte-order mark is dropped, bytes that
// are not UTF-8 are read as GBK. UsageError when they are neither, or hold a
// NUL byte (which neither text has).
std::string table_text(std::string_view bytes);

// One CSV line: cells quoted where they hold a comma, a quote or a line
// break or begin or end with a blank, lines ended by CR LF as spreadsheet
// programs write them.
std::string csv_line(const Row& cells);

// A cell as a results file holds it so no spreadsheet runs it as a formula:
// one that begins with "=", "+", "-", "@", a TAB or a CR and is no plain
// number starts with "'" (which spreadsheets take as "text follows").
std::string formula_safe(std::string cell);

// The line of a results file: csv_line of the cells made formula_safe, their
// control characters but TAB, CR and LF written "\x1B" (an escape sequence
// typed into a field reaches no terminal the results are shown on), added
// to `to`.
void add_results_line(std::string& to, const Row& cells);

// A cell a spreadsheet shows as a number: one plain decimal number, as the
// number-to-text rule writes them (".34", "-1.5", "1E+15"), no grouping.
bool is_number(const std::string& text, double& value);

}  // namespace zh
