#pragma once
// A batch's results as a workbook (.xlsx), written a row at a time in the
// workbook library's constant-memory mode and saved as every file is saved
// (core/save): beside the target, linked into place when complete.
//
// A sheet holds 1,048,576 rows; past that the rows go on in sheets "结果 2",
// "结果 3" …, each with the header. Cells are text, and the results that are
// plain numbers are numbers; nothing is a formula. A character no workbook
// can hold is written as U+FFFD, and a cell past a workbook's 32,767
// characters is cut with a mark; both are counted for the notes.

#include <memory>
#include <string>

#include "app/table.hpp"
#include "core/save.hpp"

namespace zh {

class Workbook {
 public:
  // The library's temporary files go in TMPDIR when it is set, else beside
  // the target where a file can be made there, else in /tmp; the library
  // removes each as soon as it has made it, so a killed run leaves none.
  explicit Workbook(const std::string& path);
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // False once the workbook cannot be made or a row failed; error() says why.
  bool ok() const;
  const std::string& error() const;
  // The header: the first row of every sheet, bold.
  bool header(const Row& cells);
  // A row: its first `texts` cells as text, the next `numbers` as numbers
  // where they are plain numbers, the rest as text.
  bool row(const Row& cells, std::size_t texts, std::size_t numbers);
  // Closes the workbook, checks what the library wrote, and saves it.
  SaveResult finish();

  std::size_t replaced() const { return replaced_; }  // characters written as U+FFFD
  std::size_t cut() const { return cut_; }            // cells cut at the limit

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::size_t replaced_ = 0, cut_ = 0;
  bool text(std::size_t col, const std::string& cell, bool bold);
  bool next_row();
};

// A test seam: the rows a sheet holds, its header included (0: the
// workbook's own limit), so a test reaches the second sheet with a few rows.
void set_sheet_rows(std::size_t rows);

// The most characters a cell holds, and the mark a longer cell ends with.
inline constexpr std::size_t kCellLimit = 32767;
inline constexpr const char* kCutMark = "…（已截断）";

}  // namespace zh
