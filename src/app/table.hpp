#pragma once
// Tables of cases as spreadsheet programs here write them and read them back:
// CSV (RFC 4180 quoting, line breaks inside quoted cells) in UTF-8, with or
// without a byte-order mark, or in GBK; and workbooks (.xlsx) for results.

#include <string>
#include <string_view>
#include <vector>

#include "core/save.hpp"

namespace zh {

using Row = std::vector<std::string>;

// The bytes of a file the person named on the command line (`what` it is, for
// the sentence). UsageError, without reading, for one that is missing or
// unreadable, is no plain file (a folder, a device, a pipe would never end or
// never start) or is larger than `max_bytes`.
std::string read_named_file(const std::string& path, std::string_view what, std::size_t max_bytes);

// The text of a table file as UTF-8: a byte-order mark is dropped, bytes that
// are not UTF-8 are read as GBK. UsageError when they are neither, or hold a
// NUL byte (which neither text has).
std::string table_text(std::string_view bytes);

// The rows of a CSV text. UsageError for a malformed file (an open quote at
// the end) or one wider than `max_columns`.
std::vector<Row> read_csv(std::string_view text, std::size_t max_columns);

// One CSV line: cells quoted where they hold a comma, a quote or a line
// break or begin or end with a blank, lines ended by CR LF as spreadsheet
// programs write them.
std::string csv_line(const Row& cells);

// A workbook with one sheet of these rows, the first one bold as a header;
// a cell whose text is a number is written as the number.
SaveResult save_workbook(const std::string& path, const std::vector<Row>& rows);

}  // namespace zh
