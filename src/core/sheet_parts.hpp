#pragma once
// The parts every form a person reads is made of, written once for all of
// them (text, Markdown, HTML, OpenDocument): the sections with their items in
// a form's markup, and the title block's rows. Inside the sheet writers only
// (the pictures' SVG among them).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet_forms.hpp"

namespace zh::sheet_parts {

// The bytes of the UTF-8 character that starts at s[i].
std::size_t char_length(std::string_view s, std::size_t i);

// Text as XML and HTML hold it: & < > " escaped.
std::string escaped(std::string_view s);

// The lines and what goes with them, each item one entry of its section:
// the condition that chose a branch, the line, its note.
struct LineItem {
  std::string condition, line, note;
};

struct Sections {
  std::vector<std::string> inputs, checks, results, notes;
  std::vector<LineItem> lines;
  std::vector<bool> failed;  // by check
  // The items a book marks as changed since its revision before, by section.
  std::vector<bool> changed[5];
};

// Which section a heading opens.
enum Section { kInputs = 0, kLines = 1, kChecks = 2, kResults = 3, kNotes = 4 };

Sections sections_of(const SheetDocument& d, Markup markup, const SheetMarks* marks = nullptr);

// Walks the sections present, numbered 一、二、… as they come.
void each_section(const Sections& s,
                  const std::function<void(const std::string& heading, int which)>& heading);

// The items of a section other than the lines.
const std::vector<std::string>& items_of(const Sections& s, int which);

// Whether item i of the section `which` is a failed check, which stands out
// on paper.
bool failed_check(const Sections& s, int which, std::size_t i);

// Whether item i of the section `which` changed since the revision before,
// which a book marks with a bar in the margin.
bool changed_item(const Sections& s, int which, std::size_t i);

std::string title_of(const SheetDocument& d);

// The title block as a table of eight columns: each cell pair a caption and
// its value, the value spanning `span` columns.
struct TitleCell {
  std::string key, value;
  int span = 1;
};
// The project's rows: 工程名称, then 构件编号, the sheet's date and the program.
std::vector<std::vector<TitleCell>> title_rows(const SheetDocument& d);
// The whole table: the project's rows, then 设计 校对 审核 审定 with their
// names and below them each one's date.
std::vector<std::vector<TitleCell>> title_table(const SheetDocument& d);

// The verdict of the sheet as a whole (满足 / 不满足 / 未完成), for the title
// block and the running header; empty while the sheet draws no conclusion.
std::string overall_verdict(const SheetDocument& d);

// "图 1　梁截面单排纵筋示意": a picture's caption with its number.
std::string picture_caption(const SheetDocument& d, std::size_t i);

}  // namespace zh::sheet_parts
