#pragma once
// The calculation sheet written out: the machine form (JSON) and the forms a
// person reads (plain text, Markdown, one self-contained HTML page for A4).
// The window's PDF and ODT are made from the HTML by the view.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/save.hpp"
#include "core/sheet.hpp"

namespace zh {

enum class SheetForm { Json, Text, Markdown, Html };

// The form a file's name asks for, by its extension in any case (.json, .txt,
// .md, .html or .htm); nothing for any other.
std::optional<SheetForm> sheet_form_of(std::string_view path);

// How an HTML sheet holds its pictures: inline SVG (a page on its own), or
// <img src="zh-picture:N"> for a document that supplies picture N itself.
enum class HtmlPictures { Inline, Referenced };

// What a project's book marks in a member's sheet: the items changed since
// the revision before, by their place in the sheet's lists.
struct SheetMarks {
  std::set<std::size_t> inputs, lines, checks, results;
  bool empty() const {
    return inputs.empty() && lines.empty() && checks.empty() && results.empty();
  }
};

// Where a sheet stands in a larger document (a project's book): what it
// marks, how many pictures come before its own, what names its groups and
// its title carry, and the level of its title in Markdown.
struct SheetPlace {
  const SheetMarks* marks = nullptr;
  std::size_t first_picture = 0;
  std::string prefix;  // of its ids: "m3-"
  int heading = 1;
  bool new_page = false;  // its title starts a page
};

std::string sheet_json(const SheetDocument& d);
std::string sheet_text(const SheetDocument& d);
// Markdown links picture i to `picture_files[i]` (a name beside the sheet);
// a picture with no file is named by its caption only.
std::string sheet_markdown(const SheetDocument& d,
                           const std::vector<std::string>& picture_files = {});
// A page of its own (inline pictures) holds the sheet's JSON too, in
// <script type="application/json" id="zh-sheet">, which --verify reads.
std::string sheet_html(const SheetDocument& d, HtmlPictures pictures = HtmlPictures::Inline);
inline constexpr const char* kSheetScript = "zh-sheet";
std::string write_sheet(const SheetDocument& d, SheetForm form);

// A file of a sheet: where it goes, and what it holds.
struct SheetFile {
  std::string path, bytes;
};

// The files a sheet is written as at `path`: the sheet itself, and for
// Markdown each picture as an SVG file beside it, named after the sheet
// ("KL-1.md" links "KL-1-1.svg", "KL-1-2.svg"), the pictures first.
std::vector<SheetFile> sheet_files(const SheetDocument& d, SheetForm form, const std::string& path);

// Saves those files as every file of the program is saved; the first that
// fails is told, and the sheet is not written after a picture that failed.
SaveResult save_sheet(const SheetDocument& d, SheetForm form, const std::string& path);

// The sheet inside a larger document: the HTML of its body (its title an
// <h1 id="PREFIXtitle">), and its Markdown with the title at `place.heading`.
std::string sheet_html_body(const SheetDocument& d, HtmlPictures pictures, const SheetPlace& place);
std::string sheet_markdown_body(const SheetDocument& d, const SheetPlace& place,
                                const std::vector<std::string>& picture_files = {});

// Text as HTML and XML hold it: & < > " escaped.
std::string html_escaped(std::string_view text);

// The style of a sheet's HTML, for a document that holds sheets.
std::string sheet_html_style();

// The sentence at the top of a sheet that is not the sheet of a good, current
// calculation (never calculated, stopped, ended early, inputs changed since);
// empty for one that is.
std::string sheet_warning(const SheetDocument& d);

// A sheet's text with the characters GBK cannot hold written in ones it
// can, for a report saved in GBK: d² as d^2, h₀ as h0, the minus sign as "-".
std::string gbk_safe(std::string_view text);

// A quantity's writing as a person reads it: "A_sv" with its subscript,
// "d^2" with its superscript; in plain Unicode (h₀, d², "f_yv" as "fyv"), as
// HTML or as the text of an OpenDocument (escaped, the letters of "A_sv"
// lowered by markup). Digits raised or lowered are the characters ² and ₀ in
// every form, so a reader, a search or a copy gets back what the text says.
// In TeX (a book's Word document is made from it), the expression is the
// content of a formula: subscripts and powers as TeX writes them, words in
// \text{}, × − · ≤ ≥ √ as TeX's commands.
enum class Markup { Unicode, Html, Odf, Tex };
std::string styled(std::string_view expression, Markup markup);
void append_styled(std::string& out, std::string_view expression, Markup markup);

// Where a line or check comes from, as the person's forms write it beside
// it (in 〔〕): "GB 50010-2002 式 8.1.2-1", "GB 50010-2002 表 4.1.4",
// "本程序规定；规范要求：净距不小于 30 mm 及 1.5d"; empty for arithmetic.
std::string source_text(const Origin& source);

// The editions a sheet's lines, checks and notes cite, in the order they are
// first cited; the 依据 line lists them with their titles.
std::vector<const Edition*> cited_editions(const SheetDocument& d);
// The modules of src/codes whose tables and provisions the sheet's lines,
// checks and notes cite: the editions', and the program's rules.
struct CodeDigest;
std::vector<const CodeDigest*> cited_code_tables(const SheetDocument& d);
std::string basis_text(const SheetDocument& d);

// The faces a sheet is set in on paper: Latin letters and digits in one
// where l, 1, I and 0, O differ, Chinese in a Song face.
struct SheetFaces {
  std::string latin = "Liberation Serif";
  std::string cjk = "AR PL UMing CN";
};

// On paper a picture stands no wider than the text between the margins and
// no taller than this; the screen shows it as drawn.
inline constexpr double kPaperTextWidthMm = 170;
inline constexpr double kPaperPictureMm = 85;

// The title block is a table of eight columns, a caption's narrower than its
// value's, in percent of the text's width.
inline constexpr int kTitleColumns = 8;
inline constexpr int kTitleKeyPercent = 12;
inline constexpr int kTitleValuePercent = 13;

// The sheet as an OpenDocument text (.odt): A4 pages with the running header
// and "第 x 页 共 y 页", the document's language zh-CN with `faces.cjk` as its
// Asian font, and each line kept on one page with its note.
std::string sheet_odt(const SheetDocument& d, const SheetFaces& faces = {});

// The sheet's title: the calculator's name as the launcher shows it, or the
// window's caption where it has none ("贴钢板加固 计算书").
std::string sheet_title(const SheetDocument& d);

// The header every page of a paged form carries: the project, the member and
// the calculator (a long name cut short, the title block has it whole);
// beside it, at the page's right, the verdict ("结论：不满足").
std::string running_header(const SheetDocument& d);
std::string header_verdict(const SheetDocument& d);
// Whether the member does not satisfy the code: then its verdict stands out,
// red and bold, wherever a paged form repeats it.
bool not_met(const SheetDocument& d);
// The page's number as every paged form writes it: "第 2 页 共 5 页".
std::string page_numbers(int page, int pages);
inline constexpr const char* kPageBefore = "第 ";
inline constexpr const char* kPageAmong = " 页 共 ";
inline constexpr const char* kPageAfter = " 页";

// A check's comparison with its numbers: "w_max ≤ w_lim：.275 ≤ .3".
std::string check_text(const SheetCheck& c, Markup markup);

// The whole line as a person reads it: "n_底 = Int((b − 2c + d)/2/d) =
// Int((200 − 2×25 + 20)/2/20) = 4 根", the symbols styled.
std::string line_text(const SheetLine& line, Markup markup);

}  // namespace zh
