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
void append_escaped(std::string& out, std::string_view s);

// The lines and what goes with them, each item one entry of its section:
// the condition that chose a branch, the line, its note.
struct LineItem {
  std::string condition, line, note;
};

struct Sections {
  std::vector<std::string> inputs, checks, results, conclusion, notes;
  std::vector<LineItem> lines;
  // The items a book marks as changed since its revision before, by section.
  std::vector<bool> changed[6];
};

// Which section a heading opens.
enum Section { kInputs = 0, kLines = 1, kChecks = 2, kResults = 3, kNotes = 4, kConclusion = 5 };

Sections sections_of(const SheetDocument& d, Markup markup, const SheetMarks* marks = nullptr);

// Walks the sections present, numbered 一、二、… as they come: the inputs,
// the working, the checks, the results, the conclusion, the notes.
void each_section(const Sections& s,
                  const std::function<void(const std::string& heading, int which)>& heading);

// The pictures go with the results they show, after them; where there are
// none, before the conclusion; where there is none either, at the end.
bool pictures_before(const Sections& s, int which);
bool pictures_last(const Sections& s);

// The items of a section other than the lines.
const std::vector<std::string>& items_of(const Sections& s, int which);

// A verdict as every form makes a failure stand out: "【不满足】" in plain
// text and Markdown, red and bold in HTML and OpenDocument.
std::string verdict_mark(const std::string& verdict, bool failed, Markup markup);
std::string verdict_mark(bool ok, Markup markup);

// Where a line or check comes from as it stands beside it, in the form's
// markup: "　〔GB 50010-2002 式 8.1.2-1〕"; nothing beside arithmetic.
std::string beside(const Origin& source, Markup markup);

// The conclusion's items: every check with the use of its limit and its
// verdict (those of 校核 after their heading), the governing check and the
// member's verdict.
std::vector<std::string> conclusion_items(const SheetDocument& d, Markup markup);

// Whether item i of the section `which` changed since the revision before,
// which a book marks with a bar in the margin.
bool changed_item(const Sections& s, int which, std::size_t i);

// Whether item `i` (> 0) of a section stays on the page of the one before it:
// an item after a heading of its own ("校核（…）："), and the member's verdict
// after the check that governs it, so the verdict never stands alone on a
// last page.
bool joins_previous(const std::vector<std::string>& items, int which, std::size_t i);

// The sheet's title with the window's caption beside it where the two
// differ: "贴钢板加固 计算书（窗口：vadidu1.0）"; the paged forms set the
// caption ("窗口：vadidu1.0", empty where they do not differ) under it.
std::string title_of(const SheetDocument& d);
std::string window_caption(const SheetDocument& d);

// The title block as a table of eight columns: each cell pair a caption and
// its value, the value spanning `span` columns; a failed verdict stands out.
struct TitleCell {
  std::string key, value;
  int span = 1;
  bool fail = false;
};
// The project's rows: 工程名称, then 构件编号, the sheet's date and the program.
std::vector<std::vector<TitleCell>> title_rows(const SheetDocument& d);
// The whole table: the project's rows, then 设计 校对 审核 审定 with their
// names and below them each one's date.
std::vector<std::vector<TitleCell>> title_table(const SheetDocument& d);

// The verdict of the sheet as a whole (满足 / 不满足 / 未完成), for the title
// block and the running header.
std::string overall_verdict(const SheetDocument& d);

// "图 1　梁截面单排纵筋示意": a picture's caption with its number.
std::string picture_caption(const SheetDocument& d, std::size_t i);

}  // namespace zh::sheet_parts
