// The book as an OpenDocument text: the parts each headed at the outline's
// first level, which the running header names; the contents' page numbers
// are references to each part's bookmark, which the office suite fills in.
#include "core/book_parts.hpp"
#include "core/numeric.hpp"
#include "core/odt_parts.hpp"
#include "core/product.hpp"

namespace zh::book_parts {
namespace {

using namespace odt_parts;
using sheet_parts::escaped;

// A heading of the outline's first level, starting a page, with its bookmark.
std::string part_heading(const char* style, const std::string& bookmark, const std::string& text) {
  // The bookmark lies inside the heading, so a reference to it gives the page the heading is on.
  // The text is escaped here and must come in plain; the bookmark's name goes in as it is.
  return std::string("<text:h text:style-name=\"") + style +
         "\" text:outline-level=\"1\"><text:bookmark text:name=\"" + bookmark + "\"/>" +
         escaped(text) + "</text:h>\n";
}

// Takes finished markup, unlike the HTML book's cell(): whoever fills a row escapes its plain
// texts first, so that formulas and spans can stand beside them.
std::string cell(const std::string& markup, const char* style = "SmallCell") {
  return "<table:table-cell table:style-name=\"Cell\" office:value-type=\"string\">" +
         paragraph(style, markup) + "</table:table-cell>";
}

// The name serves for the table, its style and, with a number from 1, its columns: "Summary" uses
// "Summary.1" to "Summary.7". table_styles() has to be called with the same name and widths, or
// the table refers to styles that do not exist. The widths give just the number of columns here.
std::string table(const char* name, const std::vector<int>& widths_mm,
                  const std::vector<std::vector<std::string>>& rows, bool header) {
  std::string out =
      std::string("<table:table table:name=\"") + name + "\" table:style-name=\"" + name + "\">\n";
  for (std::size_t i = 0; i < widths_mm.size(); ++i)
    out += std::string("<table:table-column table:style-name=\"") + name + "." +
           std::to_string(i + 1) + "\"/>";
  out += "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The header row goes in a group of its own, which the office suite repeats at the top of each
    // page a long table runs over.
    if (r == 0 && header) out += "<table:table-header-rows>";
    out += "<table:table-row>";
    for (const std::string& c : rows[r])
      out += cell(c, r == 0 && header ? "HeadCell" : "SmallCell");
    out += "</table:table-row>";
    if (r == 0 && header) out += "</table:table-header-rows>";
    out += "\n";
  }
  return out + "</table:table>\n";
}

std::string table_styles(const char* name, const std::vector<int>& widths_mm) {
  // Widths are whole millimetres and the styles want centimetres; dividing by 10.0 keeps the
  // fraction an integer division would lose. The summary's 20 + 30 + 30 + 24 + 14 + 16 + 36 = 170
  // gives "17cm", and its fifth column 1.4 cm.
  int total = 0;
  for (const int w : widths_mm) total += w;
  std::string out = std::string("<style:style style:name=\"") + name +
                    "\" style:family=\"table\"><style:table-properties table:border-model=\""
                    "collapsing\" style:width=\"" +
                    text(total / 10.0) +
                    "cm\" table:align=\"margins\" fo:margin-top=\"0.15cm\" "
                    "fo:margin-bottom=\"0.3cm\"/></style:style>\n";
  for (std::size_t i = 0; i < widths_mm.size(); ++i)
    out += std::string("<style:style style:name=\"") + name + "." + std::to_string(i + 1) +
           "\" style:family=\"table-column\"><style:table-column-properties "
           "style:column-width=\"" +
           text(widths_mm[i] / 10.0) + "cm\"/></style:style>\n";
  return out;
}

// Column widths in millimetres. Each of the three sets adds up to 170, the 17 cm where the
// contents' page numbers also stop; a column made wider must take its room from another. Each set
// has as many entries as its table has cells in a row.
constexpr int kSummaryWidths[] = {20, 30, 30, 24, 14, 16, 36};
constexpr int kRevisionWidths[] = {16, 26, 70, 18, 40};
constexpr int kSignatureWidths[] = {26, 48, 48, 48};

// Makes the body of content.xml alone: the pieces are joined as front, members and back, and
// book_odt() later puts the document's shell and styles round them.
class OdtBook : public BookLayout {
 public:
  std::string member(const BookEntry& e, const SheetDocument& d, const SheetPlace& place) override {
    using namespace sheet_parts;
    const Sections s = sections_of(d, Markup::Odf, place.marks);
    // Place 0 gives the bookmark "m1", the name the contents in front() refer to; a change to one
    // has to be made to the other. The heading's style starts the new page, so nothing else asks
    // for a break.
    std::string out = part_heading("SheetTitle", "m" + std::to_string(e.place + 1), title_of(d));
    if (const std::string b = basis_text(d); !b.empty())
      out += paragraph("Codes", "依据：" + escaped(b));
    out += title_block(d);
    if (const std::string w = sheet_warning(d); !w.empty())
      out += paragraph("Warning", "注意：" + escaped(w));
    // The package keeps the pictures of all members in one numbered series, so the body is told
    // where this member's begin.
    out += body(d, s, place.first_picture);
    if (!e.note.empty()) out += paragraph("Item", "说明：" + escaped(e.note));
    return out;
  }

  void front(const BookCover& cover, const BookContents& c, BookOut& out) override {
    out += paragraph("BookName", escaped(cover.title.name));
    out += paragraph("BookTitle", "结构计算书");
    out +=
        paragraph("BookRevision", "工程编号：" + escaped(cover.number) + "　　版次：" +
                                      escaped(cover.revision) + "　　日期：" + escaped(cover.date));
    // The first row holds captions but is passed as an ordinary one: the table is short, and its
    // cells keep the plain look throughout.
    std::vector<std::vector<std::string>> signatures = {{"", "姓名", "签名", "日期"}};
    for (const Role& r : kRoles)
      signatures.push_back(
          {r.caption, escaped(cover.title.*r.name), "", escaped(cover.title.*r.date)});
    out += table("Signatures", {std::begin(kSignatureWidths), std::end(kSignatureWidths)},
                 signatures, false);
    out +=
        paragraph("BookProgram", "计算程序：" + escaped(product::kName) + " " + product::kVersion);
    out += part_heading("PartTitle", "contents", kContentsHeading);
    // The tab carries the number to the right-hand stop of the "Contents" style. The reference is
    // written empty and takes its page when the office suite updates its fields, so no pages have
    // to be laid out beforehand as for the HTML book.
    const auto entry = [](const std::string& text, const std::string& bookmark) {
      return paragraph("Contents", escaped(text) +
                                       "\t<text:bookmark-ref text:reference-format=\""
                                       "page\" text:ref-name=\"" +
                                       bookmark + "\">" + "</text:bookmark-ref>");
    };
    out += entry(kSummaryHeading, "summary");
    for (const BookEntry& e : c.entries)
      out += entry(e.id + "　" + e.title, "m" + std::to_string(e.place + 1));
    out += entry(kRevisionsHeading, "revisions");
    out += part_heading("PartTitle", "summary", kSummaryHeading);
    out += paragraph("Item", escaped(summary_count(c)) + "不满足的构件列在前面。");
    // Starts with one empty row, filled with the column headings next; table() treats row 0 as the
    // header because of the true it is given.
    std::vector<std::vector<std::string>> rows(1);
    for (const char* h : kSummaryColumns) rows[0].push_back(h);
    for (const SummaryRow& r : rows_of(c)) {
      const MemberVerdict& v = r.verdict;
      // Each plain text is escaped here because cell() does not do it. The governing check and the
      // failed verdict are markup already and would show their tags if escaped again. The bar
      // before the id marks a changed member.
      rows.push_back({(r.changed ? "▌" : "") + escaped(r.id), escaped(r.calculator),
                      styled(v.governing, Markup::Odf), escaped(value_and_limit(v)),
                      escaped(utilisation_text(v)),
                      v.failed() ? "<text:span text:style-name=\"Fail\">【不满足】</text:span>"
                                 : escaped(v.verdict),
                      escaped(v.clause)});
    }
    out += table("Summary", {std::begin(kSummaryWidths), std::end(kSummaryWidths)}, rows, true);
  }

  void back(const BookCover& cover, const BookContents& c, BookOut& out) override {
    out += part_heading("PartTitle", "revisions", kRevisionsHeading);
    std::vector<std::vector<std::string>> rows(1);
    for (const char* h : kRevisionColumns) rows[0].push_back(h);
    for (const Revision& r : c.revisions)
      rows.push_back({escaped(r.number), escaped(r.date), escaped(r.description),
                      std::to_string(r.members.size()), r.digest.substr(0, 12)});
    out += table("Revisions", {std::begin(kRevisionWidths), std::end(kRevisionWidths)}, rows, true);
    if (c.revisions.empty()) out += paragraph("Item", "尚未发出过版次。");
    // The list is written when there is a revision to compare with, even if it is just the
    // sentence that nothing changed. "ItemChanged" is one of the styles book_styles() derives for
    // changed items.
    if (!cover.since.empty()) {
      out += paragraph("Heading", "本版相对 " + escaped(cover.since) + " 版的修改");
      const std::vector<std::string> changes = change_list(c);
      for (const std::string& s : changes) out += paragraph("ItemChanged", escaped(s));
      if (changes.empty()) out += paragraph("Item", "没有修改。");
    }
  }

  // The pictures are files of their own in the package, added by book_odt() at the end, so they
  // have to be kept until then.
  bool keeps_pictures() const override { return true; }
};

// The book's own paragraph styles, and a variant of each style a changed
// item takes, its bar in the margin at 0.12 cm with the text where it was.
std::string book_styles() {
  std::string out;
  out += paragraph_style(
      "BookName", "fo:text-align=\"center\" fo:margin-top=\"4.5cm\" fo:margin-bottom=\"0.4cm\"",
      text_look("22pt", true));
  out += paragraph_style("BookTitle", "fo:text-align=\"center\" fo:margin-bottom=\"0.4cm\"",
                         text_look("30pt", true));
  out += paragraph_style("BookRevision", "fo:text-align=\"center\" fo:margin-bottom=\"2.5cm\"",
                         text_look("12pt"));
  out += paragraph_style("BookProgram", "fo:text-align=\"center\" fo:margin-top=\"1.5cm\"",
                         text_look("10pt"));
  // Shared by both kinds of part heading. The break puts each part on a new page, and
  // keep-with-next holds the heading to the text under it.
  const std::string heading =
      "fo:break-before=\"page\" fo:keep-with-next=\"always\" fo:margin-bottom=\"0.2cm\"";
  out +=
      "<style:style style:name=\"PartTitle\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Standard\" style:default-outline-level=\"1\">"
      "<style:paragraph-properties fo:text-align=\"center\" " +
      heading + "/><style:text-properties " + text_look("16pt", true) + "/></style:style>\n";
  // Takes its look from "Title" and adds the page break. Outline level one matters: the running
  // header's chapter field looks for headings of that level, so it names the member on the pages
  // of its sheet.
  out +=
      "<style:style style:name=\"SheetTitle\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Title\" style:default-outline-level=\"1\">"
      "<style:paragraph-properties " +
      heading + "/></style:style>\n";
  // The stop stands at the right edge of a 17 cm line, aligned right, so page numbers of one and
  // three digits end at the same place, with dots leading up to them.
  out +=
      "<style:style style:name=\"Contents\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Standard\"><style:paragraph-properties>"
      "<style:tab-stops><style:tab-stop style:position=\"17cm\" style:type=\"right\" "
      "style:leader-style=\"dotted\" style:leader-text=\".\"/></style:tab-stops>"
      "</style:paragraph-properties></style:style>\n";
  out += paragraph_style("SmallCell", "fo:line-height=\"120%\"", text_look("9pt"));
  out += paragraph_style("HeadCell", "fo:line-height=\"120%\"", text_look("9pt", true));
  // The left indent of each style's text in centimetres. It has to agree with the style of that
  // name, or a changed item would stand out of line with its unchanged neighbours.
  static constexpr std::pair<const char*, double> kMarked[] = {
      {"Item", 0.42},      {"ItemKept", 0.42},  {"Line", 0.42},
      {"LineNoted", 0.42}, {"Condition", 0.42}, {"Note", 1.27}};
  for (const auto& [name, indent] : kMarked)
    out += std::string("<style:style style:name=\"") + name +
           "Changed\" style:family=\"paragraph\" style:parent-style-name=\"" + name +
           "\"><style:paragraph-properties fo:margin-left=\"0.12cm\" fo:padding-left=\"" +
           text(indent - 0.12 - 0.05) +
           "cm\" fo:border-left=\"1.5pt solid #000000\" fo:border-right=\"none\" "
           "fo:border-top=\"none\" fo:border-bottom=\"none\"/></style:style>\n";
  return out;
}

std::string styles_xml(const BookCover& cover, const SheetFaces& faces) {
  // styles_head() leaves the common styles open so that the book's can join them before the
  // closing tag. The format fixes the order that follows: common, automatic, then master styles.
  std::string out = styles_head(faces) + book_styles();
  out += "</office:styles>\n<office:automatic-styles>\n" + page_layout();
  out += "</office:automatic-styles>\n<office:master-styles>\n";
  // Each page names the project, and the part it is in by the part's heading.
  out +=
      "<style:master-page style:name=\"Standard\" style:page-layout-name=\"A4\"><style:header>" +
      paragraph("Header", escaped(book_header(cover)) +
                              "　<text:chapter text:display=\"name\" text:outline-level=\"1\"/>") +
      "</style:header>" + page_footer();
  return out + "</style:master-page>\n</office:master-styles>\n</office:document-styles>\n";
}

std::string content_xml(const std::string& text, const SheetFaces& faces) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
  out += kNamespaces;
  out += ">\n" + font_faces(faces) + "<office:automatic-styles>\n" + title_block_styles();
  // The tables' styles are automatic ones and belong before the body that uses them. They are made
  // from the same names and width arrays as the tables in front() and back(), which keeps the two
  // in agreement.
  out += table_styles("Signatures", {std::begin(kSignatureWidths), std::end(kSignatureWidths)});
  out += table_styles("Summary", {std::begin(kSummaryWidths), std::end(kSummaryWidths)});
  out += table_styles("Revisions", {std::begin(kRevisionWidths), std::end(kRevisionWidths)});
  out += "</office:automatic-styles>\n<office:body>\n<office:text>\n";
  return out + text + "</office:text>\n</office:body>\n</office:document-content>\n";
}

}  // namespace

std::unique_ptr<BookLayout> odt_book_layout() {
  return std::make_unique<OdtBook>();
}

std::string book_odt(const BookCover& cover, const BookContents&, const std::string& text,
                     const std::vector<SheetPicture>& pictures, const SheetFaces& faces) {
  // OpenDocument wants the mimetype as the first entry of the archive, stored without compression,
  // so that a program can tell the type from the first bytes. Its place in this list matters, and
  // it is the one entry that carries the flag.
  std::vector<Entry> entries = {
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
      {"content.xml", content_xml(text, faces)},
      {"styles.xml", styles_xml(cover, faces)},
      {"meta.xml", meta_xml(book_title(cover))},
      {"META-INF/manifest.xml", manifest_xml(pictures.size())},
  };
  // File names count from 1, so the first picture is "Pictures/picture1.svg". The manifest gets
  // the number of pictures above and has to name these same files, as do the frames in the text.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    entries.push_back({"Pictures/picture" + std::to_string(i + 1) + ".svg", pictures[i].svg});
  return zipped(entries);
}

}  // namespace zh::book_parts
