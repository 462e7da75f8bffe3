// The book in the forms a script writes (one HTML page, Markdown, JSON) and
// in the Markdown pandoc makes a Word document of.
#include <nlohmann/json.hpp>

#include "core/book_parts.hpp"
#include "core/json_number.hpp"
#include "core/numeric.hpp"
#include "core/product.hpp"
#include "core/sheet_parts.hpp"

namespace zh {

// The name is taken as it stands, without escaping: the HTML, Markdown and OpenDocument writers
// each escape or quote the result for the place they put it in. Without a name the title is the
// bare "计算书", with no space in front.
std::string book_title(const BookCover& cover) {
  return cover.title.name.empty() ? "计算书" : cover.title.name + " 计算书";
}

}  // namespace zh

namespace zh::book_parts {

using sheet_parts::escaped;

std::string book_header(const BookCover& cover) {
  std::string out;
  if (!cover.title.name.empty()) out += "工程名称：" + cover.title.name + "　";
  if (!cover.number.empty()) out += "工程编号：" + cover.number + "　";
  return out + "计算书　版次：" + cover.revision;
}

// Without a governing check the value and limit are still at their default 0; the dash keeps "0 /
// 0" from being read as a result.
std::string value_and_limit(const MemberVerdict& v) {
  if (v.governing.empty()) return "—";
  return sheet_number(v.value) + " / " + sheet_number(v.limit);
}

// The order of the tests matters: no check, or a utilisation of 0 (no such measure), gives a dash
// before the test for an infinite one. The rest are rounded to three decimals: 0.87654 becomes
// 876.54, then 877, then 0.877.
std::string utilisation_text(const MemberVerdict& v) {
  if (v.governing.empty() || v.utilisation <= 0) return "—";
  if (!std::isfinite(v.utilisation)) return "过大";
  return text(std::round(v.utilisation * 1000) / 1000);
}

// Whatever is neither a failure nor exactly "满足" counts as open, so the three counts add up to the
// number of members. Four members with two passed, one failed and one open give "共 4 个构件：满足 2
// 个，不满足 1 个，未完成 1 个。"; the open part is left out at 0.
std::string summary_count(const BookContents& c) {
  std::size_t pass = 0, fail = 0, open = 0;
  for (const BookEntry& e : c.entries) {
    if (e.verdict.failed())
      ++fail;
    else if (e.verdict.verdict == "满足")
      ++pass;
    else
      ++open;
  }
  std::string out = "共 " + std::to_string(c.entries.size()) + " 个构件：满足 " +
                    std::to_string(pass) + " 个，不满足 " + std::to_string(fail) + " 个";
  if (open > 0) out += "，未完成 " + std::to_string(open) + " 个";
  return out + "。";
}

// Builds new rows at each call and leaves the entries in the book's order. Each row carries its
// member's place along, since after sorting its position in the table no longer tells which sheet
// it belongs to.
std::vector<SummaryRow> rows_of(const BookContents& c) {
  std::vector<SummaryRow> rows;
  for (const BookEntry& e : c.entries)
    rows.push_back({e.place, e.id, e.calculator, e.verdict, e.changed()});
  return summary_order(std::move(rows));
}

// Changed members come first in the book's order, then the removed ones. The sentences are plain
// text: each layout escapes them for its own form. A member with two phrases gets them on one
// line, joined by "；".
std::vector<std::string> change_list(const BookContents& c) {
  std::vector<std::string> out;
  for (const BookEntry& e : c.entries) {
    if (!e.changed()) continue;
    std::string said;
    for (const std::string& s : e.said) said += (said.empty() ? "" : "；") + s;
    out.push_back("构件 " + e.id + "：" + said);
  }
  for (const RemovedMember& m : c.removed)
    out.push_back("构件 " + m.id + "：已删去（原为" + m.calculator + "，结论“" + m.verdict + "”）");
  return out;
}

namespace {

using Json = nlohmann::ordered_json;

// The page a part starts on, as the contents give it; empty while unknown.
std::string page_of(const BookPaging& paging, std::size_t part) {
  // Pages count from 1, so a 0, like a part past the end of the list, means the page is not known
  // yet. Part 0 is the summary, a member is its place + 1, and the revision table comes after the
  // last member.
  return part < paging.pages.size() && paging.pages[part] > 0 ? std::to_string(paging.pages[part])
                                                              : std::string();
}

std::string revision_members(const Revision& r) {
  return std::to_string(r.members.size());
}

// Twelve digits are enough to tell revisions apart by eye in a table; a shorter or empty digest
// comes back whole. The JSON book gives the full digest instead.
std::string short_digest(const std::string& digest) {
  return digest.substr(0, 12);
}

// ---- HTML ------------------------------------------------------------------------

constexpr const char* kBookStyle = R"(div.cover { text-align: center; }
p.book-name { font-size: 22pt; font-weight: bold; text-align: center; margin: 0 0 16px 0; }
p.book-title { font-size: 30pt; font-weight: bold; text-align: center; margin: 0 0 16px 0; }
p.book-revision { font-size: 12pt; text-align: center; margin: 0; }
table.cover { width: 100%; border-collapse: collapse; margin: 0 0 24px 0; }
table.cover td { border: 1px solid #000; padding: 8px 6px; font-size: 11pt; }
p.book-program { font-size: 10pt; text-align: center; margin: 60px 0 0 0; }
h1.part { page-break-before: always; break-before: page; }
table.contents { width: 100%; border-collapse: collapse; }
table.contents td { padding: 2px 4px; }
td.page { text-align: right; }
table.summary, table.revisions { width: 100%; border-collapse: collapse; margin: 6px 0 10px 0; }
table.summary td, table.summary th, table.revisions td, table.revisions th { border: 1px solid #000; padding: 2px 4px; font-size: 9pt; vertical-align: top; }
table.summary th, table.revisions th { font-weight: bold; }
p.changes { font-size: 9pt; margin: 0 0 6px 0; }
p.book-note { font-size: 9.5pt; margin: 0 0 6px 0; }
)";

// A browser's pages of the book: A4, the book's header on every page, the
// page numbers; each part from a new page.
std::string book_print_style(const BookCover& cover) {
  std::string header = book_header(cover);
  std::string quoted;
  for (const char c : header) {
    // The header stands inside a quoted CSS string within a style element. A bare quote would end
    // the string, so it and the backslash are escaped; a line break is not allowed there, and "<"
    // could begin a closing tag, so both are dropped. A"B<C becomes A\"BC. Going by bytes is sound
    // because UTF-8 uses no ASCII byte inside a Chinese character.
    if (c == '"' || c == '\\') quoted += '\\';
    if (c != '\n' && c != '<') quoted += c;
  }
  // The raw pieces break off just after an opening CSS quote and go on with the closing one, so
  // the header and the page words land inside content strings. An edit must keep those quotes in
  // pairs.
  return R"(body { font-family: "Times New Roman", "Liberation Serif", "DejaVu Serif", "SimSun", "宋体",
       "AR PL UMing CN", "Noto Serif CJK SC", serif; max-width: 170mm; margin: 0 auto; }
@media print { body { max-width: none; } }
.changed { box-shadow: -9px 0 0 -6px #000; }
@page { size: A4; margin: 22mm 18mm 20mm 22mm;
  @top-left { content: ")" +
         quoted +
         R"("; font-size: 9pt; vertical-align: bottom; border-bottom: 0.5pt solid #000;
    white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
  @bottom-center { content: ")" +
         kPageBefore + R"(" counter(page) ")" + kPageAmong + R"(" counter(pages) ")" + kPageAfter +
         R"("; font-size: 9pt; } }
)";
}

// Takes plain text and escapes it. A cell that holds markup, such as a link or a styled formula,
// has to be written out by its caller, or its tags would show as text.
std::string cell(const std::string& text, const char* cls = nullptr) {
  return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" +
         escaped(text) + "</td>";
}

// One HTML page in three pieces: front() opens the document and its body, member() gives a
// fragment for each sheet, and back() closes both. Each piece alone is incomplete, so they must
// stand in the file in that order, even though the sheets are made before the front is written.
class HtmlBook : public BookLayout {
 public:
  explicit HtmlBook(const BookPaging& paging) : paging_(paging) {}
  // A page of its own holds its pictures; the window's documents refer to
  // the book's.
  bool keeps_pictures() const override { return paging_.pictures == HtmlPictures::Referenced; }

  // The place is copied because the caller's is constant and each sheet of a book has to start a
  // page, whatever the place said. The member's note follows its sheet.
  std::string member(const BookEntry& e, const SheetDocument& d, const SheetPlace& place) override {
    SheetPlace p = place;
    p.new_page = true;
    // No frame round it: the window's text documents lose what follows a
    // page break inside one.
    std::string out = sheet_html_body(d, paging_.pictures, p);
    if (!e.note.empty()) out += "<p class=\"book-note\">说明：" + escaped(e.note) + "</p>\n";
    return out;
  }

  void front(const BookCover& cover, const BookContents& c, BookOut& out) override {
    out += "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The book's rules come after the sheet's, so where two rules weigh the same the book's win.
    out += "<title>" + escaped(book_title(cover)) + "</title>\n<style>\n" + sheet_html_style() +
           kBookStyle;
    // The page rules are meant for a browser, which gets the form with its pictures inline; the
    // form with referenced pictures goes without them.
    if (paging_.pictures == HtmlPictures::Inline) out += book_print_style(cover);
    out += "</style>\n</head>\n<body>\n";
    out += cover_html(cover);
    contents_html(c, out);
    summary_html(c, out);
  }

  void back(const BookCover& cover, const BookContents& c, BookOut& out) override {
    out += "<h1 class=\"part\" id=\"revisions\" style=\"page-break-before: always\">" +
           std::string(kRevisionsHeading) + "</h1>\n";
    out +=
        "<table class=\"revisions\" width=\"100%\" border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"3\">\n<tr>";
    for (const char* h : kRevisionColumns) out += "<th>" + std::string(h) + "</th>";
    out += "</tr>\n";
    // Five cells a row; the row for a project without revisions spans the same five, so a new
    // column has to change both.
    for (const Revision& r : c.revisions)
      out += "<tr>" + cell(r.number) + cell(r.date) + cell(r.description) +
             cell(revision_members(r)) + cell(short_digest(r.digest)) + "</tr>\n";
    if (c.revisions.empty()) out += "<tr><td colspan=\"5\">尚未发出过版次。</td></tr>\n";
    out += "</table>\n";
    // An empty since means nothing is compared and the whole part is left out. With a revision
    // named but no change found, the book says so in a sentence, which keeps "not compared" and
    // "no change" apart.
    if (!cover.since.empty()) {
      out += "<h2>本版相对 " + escaped(cover.since) + " 版的修改</h2>\n";
      const std::vector<std::string> changes = change_list(c);
      // These anchors number the lines of the list from 1, removed members included; the summary's
      // anchors follow the member's place instead.
      for (std::size_t i = 0; i < changes.size(); ++i)
        out += "<p class=\"item changed\" id=\"chg-rev-" + std::to_string(i + 1) + "\">" +
               escaped(changes[i]) + "</p>\n";
      if (changes.empty()) out += "<p class=\"item\">没有修改。</p>\n";
    }
    out += "</body>\n</html>\n";
  }

 private:
  std::string cover_html(const BookCover& cover) const {
    std::string out = "<div class=\"cover\" id=\"cover\">\n";
    // Room above the name, which the window's text documents give the first
    // paragraph only as a line of its own.
    out += "<p class=\"spacer\" style=\"font-size: 60pt\">&nbsp;</p>\n";
    out += "<p class=\"book-name\">" + escaped(cover.title.name) + "</p>\n";
    out += "<p class=\"book-title\">结构计算书</p>\n";
    // HTML draws a run of ordinary spaces as one, so the gap is made of non-breaking ones.
    const std::string gap = "&nbsp;&nbsp;&nbsp;&nbsp;";
    out += "<p class=\"book-revision\">工程编号：" + escaped(cover.number) + gap + "版次：" +
           escaped(cover.revision) + gap + "日期：" + escaped(cover.date) + "</p>\n";
    out += "<p class=\"spacer\" style=\"font-size: 40pt\">&nbsp;</p>\n";
    out +=
        "<table class=\"cover\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"6\">\n"
        "<tr><td width=\"16%\"></td><td width=\"28%\">姓名</td><td width=\"28%\">签名</td>"
        "<td width=\"28%\">日期</td></tr>\n";
    // Each role holds pointers to the project's fields for its name and date, and the .* reads
    // them from this cover. A role added to the table so gets its row without a change here. The
    // empty cell is left for the signature by hand.
    for (const Role& r : kRoles)
      out += "<tr>" + cell(r.caption) + cell(cover.title.*r.name) + cell("") +
             cell(cover.title.*r.date) + "</tr>\n";
    out += "</table>\n<p class=\"book-program\" style=\"margin-top: 60px\">计算程序：" +
           escaped(product::kName) + " " + product::kVersion + "</p>\n</div>\n";
    return out;
  }

  void contents_html(const BookContents& c, BookOut& out) const {
    out += "<h1 class=\"part\" id=\"contents\" style=\"page-break-before: always\">" +
           std::string(kContentsHeading) + "</h1>\n";
    out += "<table class=\"contents\" width=\"100%\">\n";
    // The anchor says where the link leads and the part which page number is shown; the two are
    // counted apart. While the page is unknown its cell stays empty but is still there, so the row
    // keeps two columns.
    const auto row = [&](const std::string& text, const std::string& anchor, std::size_t part) {
      return "<tr><td><a href=\"#" + anchor + "\">" + escaped(text) +
             "</a></td><td class=\"page\" "
             "align=\"right\" width=\"12%\">" +
             page_of(paging_, part) + "</td></tr>\n";
    };
    out += row(kSummaryHeading, "summary", 0);
    // The anchor counts members from 1 and part 0 is the summary, so place 0 gives "m1-title" and
    // part 1. With three members the revision table below is part 4. The page list given to
    // set_pages() must follow this order.
    for (const BookEntry& e : c.entries)
      out += row(e.id + "　" + e.title, "m" + std::to_string(e.place + 1) + "-title", e.place + 1);
    out += row(kRevisionsHeading, "revisions", c.entries.size() + 1);
    out += "</table>\n";
  }

  void summary_html(const BookContents& c, BookOut& out) const {
    out += "<h1 class=\"part\" id=\"summary\" style=\"page-break-before: always\">" +
           std::string(kSummaryHeading) + "</h1>\n";
    out += "<p class=\"book-note\">" + escaped(summary_count(c)) + "不满足的构件列在前面。</p>\n";
    out +=
        "<table class=\"summary\" width=\"100%\" border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"2\">\n<tr>";
    for (const char* h : kSummaryColumns) out += "<th>" + std::string(h) + "</th>";
    out += "</tr>\n";
    // The rows come sorted with failures first, so every link and mark below is built from the
    // row's place, not from its turn in the loop. A failing member at place 4 heads the table and
    // still links to "m5-title".
    for (const SummaryRow& r : rows_of(c)) {
      const MemberVerdict& v = r.verdict;
      // This is markup already, escaped where it comes from the verdict, so it goes into its cell
      // below without cell(), which would escape the span's tags.
      const std::string verdict =
          v.failed() ? "<span class=\"fail\">【不满足】</span>" : escaped(v.verdict);
      out += "<tr>";
      // A member changed since the revision before has its bar by its row.
      const std::string bar =
          r.changed ? " class=\"changed\" id=\"chg-sum-" + std::to_string(r.place + 1) + "\""
                    : std::string();
      out += "<td" + bar + "><a href=\"#m" + std::to_string(r.place + 1) + "-title\">" +
             escaped(r.id) + "</a></td>";
      // styled() turns the governing check into HTML, so it too bypasses cell(); the plain texts
      // beside it go through it.
      out += cell(r.calculator) + "<td>" + styled(v.governing, Markup::Html) + "</td>" +
             cell(value_and_limit(v)) + cell(utilisation_text(v)) + "<td>" + verdict + "</td>" +
             cell(v.clause) + "</tr>\n";
    }
    out += "</table>\n";
  }

  BookPaging paging_;
};

// ---- Markdown -------------------------------------------------------------------

std::string md(std::string_view s) {
  std::string out;
  for (const char c : s) {
    // These characters would start emphasis, links, code or headings; "|" would end a table cell
    // and "$" would open a formula in pandoc. "w_max" comes out as "w\_max". The bytes of a
    // Chinese character are all above ASCII and pass unchanged.
    if (std::string_view("\\`*_[]<>|#$").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// The book as Markdown; for a Word document, the lines' formulas in TeX
// (pandoc's $…$) and each part starting with a level-one heading that the
// document's style begins on a new page.
class MarkdownBook : public BookLayout {
 public:
  explicit MarkdownBook(bool word) : word_(word) {}

  // The blank line in front lets the sheet's heading begin a block of its own, whatever text the
  // spool ended with. The note needs one too, or it would join the last list item.
  std::string member(const BookEntry& e, const SheetDocument& d, const SheetPlace& place) override {
    std::string out = word_ ? word_sheet(d, place) : sheet_markdown_body(d, place);
    if (!e.note.empty()) out += "\n说明：" + md(e.note) + "\n";
    return "\n" + out;
  }

  void front(const BookCover& cover, const BookContents& c, BookOut& out) override {
    // For Word the title goes into a metadata block, which pandoc reads only in this form and
    // which leaves level-one headings to the parts. Plain Markdown has the title itself as its
    // level-one heading.
    if (word_) {
      out += "---\ntitle: \"" + quoted(book_title(cover)) + "\"\nlang: zh-CN\n---\n\n";
    } else {
      out += "# " + md(book_title(cover)) + "\n\n";
    }
    out += "工程名称：" + md(cover.title.name) + "　工程编号：" + md(cover.number) + "　版次：" +
           md(cover.revision) + "　日期：" + md(cover.date) + "\n\n";
    out += "| | 姓名 | 签名 | 日期 |\n|---|---|---|---|\n";
    for (const Role& r : kRoles)
      out += "| " + std::string(r.caption) + " | " + md(cover.title.*r.name) + " | | " +
             md(cover.title.*r.date) + " |\n";
    out += "\n计算程序：" + md(product::kName) + " " + product::kVersion + "\n";
    // The contents are a plain list without page numbers, and just for the Markdown form; the Word
    // form goes straight on to the summary.
    if (!word_) {
      out += "\n## " + std::string(kContentsHeading) + "\n\n- " + kSummaryHeading + "\n";
      for (const BookEntry& e : c.entries) out += "- " + md(e.id + "　" + e.title) + "\n";
      out += "- " + std::string(kRevisionsHeading) + "\n";
    }
    // The "|" at the end opens the table's heading row, which the loop goes on with; nothing may
    // be written in between.
    out += "\n" + part(kSummaryHeading) + "\n\n" + md(summary_count(c)) +
           "不满足的构件列在前面。\n\n|";
    for (const char* h : kSummaryColumns) out += " " + std::string(h) + " |";
    // Seven columns, as many as the cells of each row below. Where the counts of heading and rule
    // differ, a Markdown reader may not see a table at all.
    out += "\n|---|---|---|---|---|---|---|\n";
    for (const SummaryRow& r : rows_of(c)) {
      const MemberVerdict& v = r.verdict;
      // Text has no margin, so a changed row carries its bar in the first cell. TeX must not pass
      // through md(), which would put a backslash before each underscore; the Unicode form must.
      // Without a governing check the dollars are left out, since "$$" would open a displayed
      // formula.
      out += "| " + std::string(r.changed ? "▌" : "") + md(r.id) + " | " + md(r.calculator) +
             " | " +
             (word_ && !v.governing.empty() ? "$" + styled(v.governing, Markup::Tex) + "$"
                                            : md(styled(v.governing, Markup::Unicode))) +
             " | " + md(value_and_limit(v)) + " | " + md(utilisation_text(v)) + " | " +
             (v.failed() ? "**【不满足】**" : md(v.verdict)) + " | " + md(v.clause) + " |\n";
    }
  }

  void back(const BookCover& cover, const BookContents& c, BookOut& out) override {
    out += "\n" + part(kRevisionsHeading) + "\n\n|";
    for (const char* h : kRevisionColumns) out += " " + std::string(h) + " |";
    out += "\n|---|---|---|---|---|\n";
    for (const Revision& r : c.revisions)
      out += "| " + md(r.number) + " | " + md(r.date) + " | " + md(r.description) + " | " +
             revision_members(r) + " | " + short_digest(r.digest) + " |\n";
    // A sentence below the table, which then has a heading row alone; the blank line ends the
    // table first.
    if (c.revisions.empty()) out += "\n尚未发出过版次。\n";
    if (!cover.since.empty()) {
      out += "\n本版相对 " + md(cover.since) + " 版的修改：\n\n";
      const std::vector<std::string> changes = change_list(c);
      for (const std::string& s : changes) out += "- ▌" + md(s) + "\n";
      if (changes.empty()) out += "- 没有修改。\n";
    }
  }

 private:
  // In Word the parts are at level one, where the page breaks are; in plain Markdown they stand
  // one level under the book's title.
  std::string part(const char* heading) const {
    return (word_ ? "# " : "## ") + std::string(heading);
  }

  // Escapes for a double-quoted YAML string. A project name with a quote in it would otherwise end
  // the title early and spoil the metadata block.
  static std::string quoted(const std::string& s) {
    std::string out;
    for (const char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }

  // A member's sheet for a Word document: its lines and checks as equations.
 public:
  // Static and public because docx_sheet() calls it for a single sheet, without a book. Of the
  // place it uses the marks alone: page breaks come from the level-one heading.
  static std::string word_sheet(const SheetDocument& d, const SheetPlace& place) {
    using namespace sheet_parts;
    // The sections hold the text in Unicode for conditions, notes and the plain lists. Formulas
    // are made again in TeX from the document itself, by the same index, so both lists must stay
    // in step.
    const Sections s = sections_of(d, Markup::Unicode, place.marks);
    std::string out = "# " + md(title_of(d)) + "\n\n";
    if (const std::string b = basis_text(d); !b.empty()) out += "依据：" + md(b) + "\n\n";
    for (const std::vector<TitleCell>& row : title_table(d)) {
      std::string line;
      for (const TitleCell& c : row)
        line += (line.empty() ? "" : "　") + md(c.key) + "：" + md(c.value);
      // The backslash before the line end is pandoc's hard line break; without it the rows of the
      // title block would run together in one paragraph.
      out += line + "\\\n";
    }
    if (const std::string w = sheet_warning(d); !w.empty()) out += "\n**注意：" + md(w) + "**\n";
    each_section(s, [&](const std::string& heading, int which) {
      out += "\n## " + heading + "\n\n";
      // The index counts within the section at hand, so the bar is asked for with both the section
      // and the item's place in it.
      const auto bar = [&](std::size_t i) {
        return changed_item(s, which, i) ? std::string("▌") : std::string();
      };
      if (which == kLines) {
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
          const SheetLine& l = d.lines[i];
          out += "- " + bar(i);
          // The condition has a line of its own above the formula. The two spaces after the break
          // keep what follows inside the same list item.
          if (!l.condition.empty()) out += "*" + md(s.lines[i].condition) + "*\\\n  ";
          out += "$" + line_text(l, Markup::Tex) + "$";
          if (const std::string src = source_text(l.source); !src.empty())
            out += "　〔" + md(src) + "〕";
          if (!s.lines[i].note.empty()) out += "\\\n  " + md(s.lines[i].note);
          out += "\n";
        }
        return;
      }
      if (which == kChecks) {
        for (std::size_t i = 0; i < d.checks.size(); ++i) {
          const SheetCheck& c = d.checks[i];
          // The formula stands in dollars as TeX, while the verdict stays outside them as text so
          // that its bold marks work. A check for review is announced by "校核" first.
          out += "- " + bar(i) + (c.review ? "校核　" : "") + "$" + check_text(c, Markup::Tex) +
                 "$，" + (c.ok ? std::string("满足") : std::string("**【不满足】**"));
          if (!c.note.empty()) out += "（" + md(c.note) + "）";
          if (const std::string src = source_text(c.source); !src.empty())
            out += "　〔" + md(src) + "〕";
          out += "\n";
        }
        return;
      }
      // Sections other than lines and checks are lists of finished text and need escaping alone.
      const std::vector<std::string>& items = items_of(s, which);
      for (std::size_t i = 0; i < items.size(); ++i) out += "- " + bar(i) + md(items[i]) + "\n";
    });
    return out;
  }

 private:
  bool word_;
};

// ---- JSON -----------------------------------------------------------------------

Json verdict_json(const MemberVerdict& v) {
  Json j = {{"governing", v.governing}, {"verdict", v.verdict}, {"clause", v.clause}};
  // The numbers are left out without a governing check: a reader of the JSON would otherwise take
  // the default zeros for computed values.
  if (!v.governing.empty()) {
    j["value"] = json_number(v.value);
    j["limit"] = json_number(v.limit);
    j["utilisation"] = json_number(v.utilisation);
  }
  return j;
}

// One JSON object put together from text: front() leaves the members' array open, member() adds an
// element with its comma, and back() closes the array and the object. The sheets so need not be
// held in memory together as a JSON tree.
class JsonBook : public BookLayout {
 public:
  std::string member(const BookEntry& e, const SheetDocument& d, const SheetPlace& place) override {
    Json m = {{"id", e.id}, {"note", e.note}, {"change", change_name(e.change)}};
    if (e.changed()) {
      m["said"] = e.said;
      // Being changed does not ensure there are marks to give, so the pointer is tested on its
      // own.
      if (place.marks) {
        m["marks"] = {{"inputs", place.marks->inputs},
                      {"lines", place.marks->lines},
                      {"checks", place.marks->checks},
                      {"results", place.marks->results}};
      }
    }
    // The sheet is already JSON and is spliced in as text, not parsed again; trimming its last
    // line breaks keeps the closing brace right behind it.
    std::string sheet = sheet_json(d);
    while (!sheet.empty() && sheet.back() == '\n') sheet.pop_back();
    // Written on one line. Bytes that are not valid UTF-8 are replaced, where the library's
    // default would throw and leave the book half written.
    std::string text = m.dump(-1, ' ', false, Json::error_handler_t::replace);
    text.pop_back();  // the object goes on with its sheet
    // exchange() gives the old value and sets the new one, so the first member goes without a
    // comma and the later ones have it in front. An object like {"id":"L1"} becomes
    // {"id":"L1","sheet":{…}}.
    const bool first = std::exchange(first_, false);
    return std::string(first ? "\n" : ",\n") + text + ",\"sheet\":" + sheet + "}";
  }

  void front(const BookCover& cover, const BookContents& c, BookOut& out) override {
    Json title = {{"name", cover.title.name}, {"number", cover.number}};
    // Each role's option name is the key of its signature, and the same with "_date" the key of
    // its day; renaming an option changes the format for whoever reads it.
    for (const Role& r : kRoles) {
      title[r.option] = cover.title.*r.name;
      title[std::string(r.option) + "_date"] = cover.title.*r.date;
    }
    Json book = {{"format", 1},
                 {"project", std::move(title)},
                 {"revision", cover.revision},
                 {"date", cover.date},
                 {"since", cover.since}};
    std::string text = book.dump(1, ' ', false, Json::error_handler_t::replace);
    text.pop_back();  // the object goes on with its summary, row by row
    out += text + ",\n \"summary\": [";
    bool first = true;
    for (const SummaryRow& r : rows_of(c)) {
      Json row = {{"member", r.id}, {"calculator", r.calculator}, {"changed", r.changed}};
      // The verdict's keys join the row itself instead of nesting. The two sets share no key, so
      // nothing is overwritten; a new key has to keep it that way.
      row.update(verdict_json(r.verdict));
      out += std::string(std::exchange(first, false) ? "\n  " : ",\n  ") +
             row.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    // Left open on purpose: the spooled members follow, and back() starts with the bracket that
    // closes the array. A book without members gives an empty array.
    out += "],\n \"members\": [";
  }

  void back(const BookCover&, const BookContents& c, BookOut& out) override {
    Json removed = Json::array();
    for (const RemovedMember& m : c.removed)
      removed.push_back({{"id", m.id}, {"calculator", m.calculator}, {"verdict", m.verdict}});
    Json revisions = Json::array();
    for (const Revision& r : c.revisions)
      revisions.push_back({{"number", r.number},
                           {"date", r.date},
                           {"description", r.description},
                           {"members", r.members.size()},
                           {"digest", r.digest}});
    out += "],\n \"removed\": " + removed.dump(-1, ' ', false, Json::error_handler_t::replace) +
           ",\n \"revisions\": " + revisions.dump(-1, ' ', false, Json::error_handler_t::replace) +
           "\n}\n";
  }

 private:
  static const char* change_name(MemberChange::Kind k) {
    switch (k) {
      case MemberChange::Kind::Added:
        return "added";
      case MemberChange::Kind::Changed:
        return "changed";
      case MemberChange::Kind::Same:
        break;
    }
    // "same" stands after the switch instead of in a default, so a compiler can still warn of a
    // kind that was added and not handled.
    return "same";
  }
  // Cleared by member() and not set again, so one layout serves one run of members. front() has a
  // flag of its own, and writing the book a second time leaves this one alone.
  bool first_ = true;
};

}  // namespace

std::string docx_sheet(const SheetDocument& d) {
  return MarkdownBook::word_sheet(d, {});
}

// The caller owns the layout and should take a new one for each book, since the JSON one remembers
// whether a member was written. The HTML one keeps its own copy of the paging. The null at the end
// answers a value outside the enumeration.
std::unique_ptr<BookLayout> book_layout(BookForm form, const BookPaging& paging) {
  switch (form) {
    case BookForm::Html:
      return std::make_unique<HtmlBook>(paging);
    case BookForm::Markdown:
      return std::make_unique<MarkdownBook>(false);
    case BookForm::Docx:
      return std::make_unique<MarkdownBook>(true);
    case BookForm::Json:
      return std::make_unique<JsonBook>();
    case BookForm::Odt:
      return odt_book_layout();
  }
  return nullptr;
}

}  // namespace zh::book_parts

namespace zh {

// A single sheet gets a metadata block with the language but no title; its name is the level-one
// heading docx_sheet() writes.
std::string sheet_docx_markdown(const SheetDocument& d) {
  return "---\nlang: zh-CN\n---\n\n" + book_parts::docx_sheet(d);
}

}  // namespace zh
