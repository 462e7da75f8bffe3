// The calculation sheet as an OpenDocument text: the same sections as the
// other forms, set on A4 pages that an office suite shows as the PDF looks.
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/numeric.hpp"
#include "core/odt_parts.hpp"
#include "core/product.hpp"
#include "core/sheet_forms.hpp"
#include "core/sheet_parts.hpp"

namespace zh {
namespace odt_parts {

using namespace sheet_parts;

// ---- the package: a zip archive built in memory -------------------------------

// Where the archive's bytes go as the zip library writes, seeks back to
// complete an entry's header, and writes on.
struct Bytes {
  // Only grows: closing the stream truncates nothing, so once the archive is closed this is the
  // whole file.
  std::string data;
  // The position of the next read or write. It falls behind the end of data while an earlier
  // header is being completed, so the archive's length is data.size() and not this.
  std::size_t at = 0;
};

// The stream handed back is the opaque pointer itself, the Bytes that zipped puts last in its
// function table. No file is opened, so the name and the mode are ignored.
voidpf ZCALLBACK open_bytes(voidpf opaque, const char*, int) {
  return opaque;
}
uLong ZCALLBACK read_bytes(voidpf, voidpf stream, void* buf, uLong size) {
  auto* b = static_cast<Bytes*>(stream);
  // A read near the end comes back short: with 10 bytes held, at 8 and 4 asked for, n is 2. The
  // inner min keeps the unsigned subtraction from wrapping round to a huge count when the position
  // is past the end.
  const std::size_t n =
      std::min<std::size_t>(size, b->data.size() - std::min(b->at, b->data.size()));
  std::memcpy(buf, b->data.data() + b->at, n);
  b->at += n;
  return static_cast<uLong>(n);
}
// Overwrites in place and grows the string only for what passes its end. With 100 bytes held and
// at 14, writing 12 leaves the size at 100 and moves at to 26; with at 95, the same write grows it
// to 107. The library compares the returned count with the size it asked for, so the full size has
// to be returned.
uLong ZCALLBACK write_bytes(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* b = static_cast<Bytes*>(stream);
  if (b->data.size() < b->at + size) b->data.resize(b->at + size);
  std::memcpy(b->data.data() + b->at, buf, size);
  b->at += size;
  return size;
}
long ZCALLBACK tell_bytes(voidpf, voidpf stream) {
  return static_cast<long>(static_cast<Bytes*>(stream)->at);
}
// The offset counts from the start, from the current position or from the end, as the origin says;
// a result of 0 tells the library that the seek worked. A position past the end is accepted as it
// is, and the next write fills the gap with zero bytes through its resize.
long ZCALLBACK seek_bytes(voidpf, voidpf stream, uLong offset, int origin) {
  auto* b = static_cast<Bytes*>(stream);
  const std::size_t from = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                           : origin == ZLIB_FILEFUNC_SEEK_CUR ? b->at
                                                              : b->data.size();
  b->at = from + offset;
  return 0;
}
// There is nothing to release: the Bytes belongs to zipped, which still reads it after the archive
// is closed.
int ZCALLBACK close_bytes(voidpf, voidpf) {
  return 0;
}
int ZCALLBACK no_error(voidpf, voidpf) {
  return 0;
}

// An empty string when the library fails (it does not, in memory).
std::string zipped(const std::vector<Entry>& entries) {
  Bytes out;
  // The last field is the opaque pointer that open_bytes returns as the stream, which is how every
  // callback reaches this one buffer. It has to stay alive until zipClose has written the central
  // directory.
  zlib_filefunc_def io = {open_bytes, read_bytes,  write_bytes, tell_bytes,
                          seek_bytes, close_bytes, no_error,    &out};
  zipFile zip = zipOpen2(nullptr, APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip) return {};
  bool ok = true;
  for (const Entry& e : entries) {
    // The entry times come from this zeroed record and not from the clock, so the time of writing
    // does not enter the archive.
    zip_fileinfo info = {};
    // The chain stops at the first step that fails, and ok then stays false, so no later entry is
    // started. A stored entry passes method 0 and level 0, which puts its bytes in the archive
    // uncompressed.
    ok = ok &&
         zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                             e.stored ? 0 : Z_DEFLATED,
                             e.stored ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK &&
         zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  // zipClose stands before ok in the condition so that it runs after a failed entry too; the other
  // way round, a failure would skip it and leak the library's handle. It also writes the central
  // directory, so out.data is complete only after this line.
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  return ok ? out.data : std::string();
}

// ---- the text ------------------------------------------------------------------

// Chinese characters and punctuation, by the first byte of their UTF-8: from
// U+3000 on (the radicals before it are not written in a sheet).
bool chinese(char lead) {
  // U+3000 is E3 80 80 in UTF-8, hence the limit. Fullwidth signs such as ： begin with EF and
  // count as Chinese, while ≤ begins with E2 and Greek letters with CE or CF, so those get the
  // Latin face. The cast matters where char is signed: without it these bytes would be negative
  // and the test would always fail.
  return static_cast<unsigned char>(lead) >= 0xE3;
}

// Digits and signs take the script of the text before them in an office
// suite, so "高 h：500" would set 500 in the Chinese face: every run of what
// is not Chinese gets the Latin face for either script.
std::string latin_runs(std::string_view xml) {
  // Expects finished markup, in which a bare < can only open a tag. "高 h：500" becomes 高, a span
  // holding " h", then ：, then a span holding 500. A tag ends the run before it and is copied
  // untouched, so spans never cross an element's borders. An entity such as &lt; is plain ASCII
  // and stays whole within its run.
  std::string out, run;
  const auto end_run = [&] {
    // Blanks alone between Chinese words take no face of their own.
    if (run.find_first_not_of(' ') != std::string::npos)
      out += "<text:span text:style-name=\"Latin\">" + run + "</text:span>";
    else
      out += run;
    run.clear();
  };
  bool in_tag = false;
  for (std::size_t i = 0; i < xml.size();) {
    const std::size_t from = i;
    const char c = xml[i];
    // Steps by whole characters, so the test for Chinese sees lead bytes only; a continuation byte
    // lies below 0xE3 and would be taken for Latin.
    i += char_length(xml, i);
    if (c == '<') in_tag = true;
    const std::string_view ch = xml.substr(from, i - from);
    if (!in_tag && !chinese(c)) {
      run += ch;
      continue;
    }
    // Inside a tag the run is already empty, so this adds nothing there. It must come before the
    // character is appended, or the text would change order.
    end_run();
    out += ch;
    if (c == '>') in_tag = false;
  }
  // Text that ends in Latin characters has nothing after it to close the run, so the last span is
  // written here.
  end_run();
  return out;
}

// The content is markup already: callers escape plain text first. Breaks and tabs are replaced
// after latin_runs has set its spans, so the new elements may stand inside a span. The search
// resumes at the same place after each replacement, which ends because the inserted markup holds
// neither character.
std::string paragraph(const char* style, std::string_view content) {
  std::string text = latin_runs(content);
  // A line break or a tab the text holds is markup in a document.
  for (std::size_t at = 0; (at = text.find_first_of("\n\t", at)) != std::string::npos;)
    text.replace(at, 1, text[at] == '\n' ? "<text:line-break/>" : "<text:tab/>");
  return std::string("<text:p text:style-name=\"") + style + "\">" + text + "</text:p>\n";
}

// A length on paper from CSS pixels (96 an inch), and back.
std::string cm(double px) {
  // Rounds to a thousandth of a centimetre: 96 px give 2.54cm, and 100 px give 2.645833, written
  // as 2.646cm.
  return text(std::round(px * 2.54 / 96 * 1000) / 1000) + "cm";
}
double px(double mm) {
  return mm / 25.4 * 96;
}

// Columns alternate between the Key and Value styles, beginning with Key, which matches the rows:
// each pair puts its key in one column and its value in the next span columns. A span has to be
// odd for the pair after it to start on a Key column again.
std::string title_block(const SheetDocument& d) {
  std::string out = "<table:table table:name=\"TitleBlock\" table:style-name=\"TitleBlock\">\n";
  for (int i = 0; i < kTitleColumns; ++i)
    out +=
        std::string("<table:table-column table:style-name=\"") + (i % 2 ? "Value" : "Key") + "\"/>";
  const auto cell = [](const std::string& text, int spanned, bool fail) {
    std::string c = "<table:table-cell table:style-name=\"Cell\" office:value-type=\"string\"";
    if (spanned > 1) c += " table:number-columns-spanned=\"" + std::to_string(spanned) + "\"";
    c += ">" + paragraph("Cell", verdict_mark(text, fail, Markup::Odf)) + "</table:table-cell>";
    // A spanning cell must be followed by a covered cell for each further column it takes, so a
    // span of 3 writes one cell and two covered ones. Without them the row would be short of
    // columns.
    for (int i = 1; i < spanned; ++i) c += "<table:covered-table-cell/>";
    return c;
  };
  out += "\n";
  for (const std::vector<TitleCell>& row : title_table(d)) {
    out += "<table:table-row>";
    for (const TitleCell& c : row) out += cell(c.key, 1, false) + cell(c.value, c.span, c.fail);
    out += "</table:table-row>\n";
  }
  return out + "</table:table>\n";
}

// The number first shifts the file names: with 0 they start at picture1, the names that sheet_odt
// and manifest_xml also give. All three have to agree, or the frame points at a part the package
// does not hold.
std::string pictures(const SheetDocument& d, std::size_t first) {
  std::string out;
  for (std::size_t i = 0; i < d.pictures.size(); ++i) {
    const SheetPicture& p = d.pictures[i];
    // One factor serves both sides, so the proportions hold, and the 1.0 keeps a small picture
    // from being enlarged. A picture twice as wide as the text, and low enough, gets 0.5 and is
    // halved in height as well.
    const double scale =
        std::min({1.0, px(kPaperTextWidthMm) / p.width, px(kPaperPictureMm) / p.height});
    const std::string n = std::to_string(first + i + 1);
    out += "<text:p text:style-name=\"Picture\"><draw:frame draw:name=\"picture" + n +
           "\" text:anchor-type=\"as-char\" draw:z-index=\"0\" svg:width=\"" + cm(p.width * scale) +
           "\" svg:height=\"" + cm(p.height * scale) +
           "\"><draw:image xlink:href=\"Pictures/picture" + n +
           ".svg\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
           "</draw:frame></text:p>\n";
    // The caption takes the picture's index within the sheet, without first, so captions and file
    // names are numbered separately.
    out += paragraph("Caption", escaped(picture_caption(d, i)));
  }
  return out;
}

// Each section's paragraphs, each kept on a page with what belongs to it: a
// heading with the first item, a condition and a line with the line's note,
// the inputs and the results as a whole.
std::string body(const SheetDocument& d, const Sections& s, std::size_t first_picture) {
  // Headings are plain text and are escaped here; the items, lines, conditions and notes come from
  // sections_of in OpenDocument markup and must not be escaped again, or their tags would show as
  // text.
  std::string out;
  each_section(s, [&](const std::string& heading, int which) {
    if (pictures_before(s, which)) out += pictures(d, first_picture);
    out += paragraph("Heading", escaped(heading));
    // A changed paragraph takes its style's variant with a bar in the margin.
    const auto style = [&](const char* name, std::size_t i) {
      // The variant is named by adding Changed, as in ItemChanged or LineNotedChanged.
      // common_styles defines the plain names only, so a document whose sections carry change
      // marks needs those variants among its styles.
      return changed_item(s, which, i) ? std::string(name) + "Changed" : std::string(name);
    };
    if (which == kLines) {
      for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const LineItem& l = s.lines[i];
        // The condition, the line and the note share the item's index, so a changed item is marked
        // on all of its paragraphs. Which of Line and LineNoted is used depends on the note, since
        // only a line with a note may hold on to the next paragraph.
        if (!l.condition.empty()) out += paragraph(style("Condition", i).c_str(), l.condition);
        out += paragraph(style(l.note.empty() ? "Line" : "LineNoted", i).c_str(), l.line);
        if (!l.note.empty()) out += paragraph(style("Note", i).c_str(), l.note);
      }
    } else {
      const std::vector<std::string>& items = items_of(s, which);
      const bool whole = which == kInputs || which == kResults;
      for (std::size_t i = 0; i < items.size(); ++i) {
        // An item is kept with the next only where the next belongs to it. Three inputs give
        // ItemKept, ItemKept, Item: the last one is free, otherwise the section would also pull
        // the following heading onto its page.
        const bool next_joins =
            i + 1 < items.size() && (whole || joins_previous(items, which, i + 1));
        out += paragraph(style(next_joins ? "ItemKept" : "Item", i).c_str(), items[i]);
      }
    }
    // The pictures go with the results they show.
    if (which == kResults) out += pictures(d, first_picture);
  });
  if (pictures_last(s)) out += pictures(d, first_picture);
  return out;
}

// Begins with a blank so that it can be appended straight after the name of a root element. The
// content, the styles and the metadata share it; the manifest has a namespace of its own.
const char* const kNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.3\"";

// The styles refer to the names Latin and CJK, never to the real families, so other fonts can be
// chosen here alone. Both the styles and the content carry these declarations.
std::string font_faces(const SheetFaces& faces) {
  const auto face = [](const char* name, const std::string& family) {
    return std::string("<style:font-face style:name=\"") + name + "\" svg:font-family=\"'" +
           escaped(family) +
           "'\" style:font-family-generic=\"roman\" style:font-pitch=\"variable\"/>";
  };
  return "<office:font-face-decls>" + face("Latin", faces.latin) + face("CJK", faces.cjk) +
         "</office:font-face-decls>\n";
}

// A text's size and weight for both scripts: an office suite sets Chinese
// by the Asian properties alone.
std::string text_look(const char* size, bool bold) {
  std::string out = std::string("fo:font-size=\"") + size + "\" style:font-size-asian=\"" + size +
                    "\" style:font-size-complex=\"" + size + "\"";
  if (bold)
    out +=
        " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
        "style:font-weight-complex=\"bold\"";
  return out;
}

std::string paragraph_style(const char* name, const std::string& paragraph_properties,
                            const std::string& text_properties, const std::string& inside) {
  // Every style made here inherits from Standard, so it states only what differs from the default.
  // With something inside, such as tab stops, the properties element is opened and closed around
  // it; otherwise it closes itself.
  std::string out = std::string("<style:style style:name=\"") + name +
                    "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
                    "<style:paragraph-properties " +
                    paragraph_properties +
                    (inside.empty() ? "/>" : ">" + inside + "</style:paragraph-properties>");
  if (!text_properties.empty()) out += "<style:text-properties " + text_properties + "/>";
  return out + "</style:style>\n";
}

std::string common_styles() {
  // Lines and notes stay whole on a page; what leads to another stays with it.
  const std::string kept = "fo:keep-together=\"always\" fo:orphans=\"2\" fo:widows=\"2\"";
  // For paragraphs that must not be the last on a page: a heading, a condition, a line with its
  // note, a picture above its caption. Each such chain has to end in a style without this
  // property.
  const std::string with_next = kept + " fo:keep-with-next=\"always\"";
  std::string out =
      "<style:default-style style:family=\"paragraph\"><style:paragraph-properties "
      "fo:line-height=\"145%\" style:line-break=\"strict\"/><style:text-properties "
      "style:font-name=\"Latin\" style:font-name-asian=\"CJK\" style:font-name-complex=\"Latin\" " +
      text_look("10.5pt") +
      " fo:language=\"zh\" fo:country=\"CN\" style:language-asian=\"zh\" "
      "style:country-asian=\"CN\" fo:color=\"#000000\"/></style:default-style>\n";
  // Written by hand because paragraph_style would make Standard its own parent.
  out += "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>\n";
  out += paragraph_style("Title", "fo:text-align=\"center\" fo:margin-bottom=\"0.1cm\"",
                         text_look("16pt", true));
  out += paragraph_style("Window", "fo:text-align=\"center\" fo:margin-bottom=\"0.05cm\"",
                         text_look("10.5pt"));
  out += paragraph_style("Codes", "fo:text-align=\"center\" fo:margin-bottom=\"0.2cm\"",
                         text_look("9pt"));
  out += paragraph_style("Warning",
                         "fo:border=\"1.5pt solid #b00000\" fo:padding=\"0.1cm\" "
                         "fo:margin-bottom=\"0.2cm\"",
                         text_look("10.5pt", true) + " fo:color=\"#b00000\"");
  out +=
      paragraph_style("Heading",
                      with_next +
                          " fo:margin-top=\"0.4cm\" fo:margin-bottom=\"0.1cm\" "
                          "fo:border-bottom=\"0.5pt solid #000000\" fo:padding-bottom=\"0.03cm\"",
                      text_look("12pt", true));
  const std::string indent = " fo:margin-left=\"0.42cm\"";
  out += paragraph_style("Item", kept + indent);
  out += paragraph_style("ItemKept", with_next + indent);
  out += paragraph_style("Line", kept + indent + " fo:margin-top=\"0.1cm\"");
  out += paragraph_style("LineNoted", with_next + indent + " fo:margin-top=\"0.1cm\"");
  out += paragraph_style("Condition", with_next + indent + " fo:margin-top=\"0.15cm\"",
                         "fo:font-style=\"italic\" style:font-style-asian=\"italic\"");
  out += paragraph_style("Note", kept + " fo:margin-left=\"1.27cm\"",
                         text_look("9pt") + " fo:color=\"#333333\"");
  out += paragraph_style("Picture", with_next + indent + " fo:margin-top=\"0.25cm\"");
  out +=
      paragraph_style("Caption", kept + indent + " fo:margin-bottom=\"0.25cm\"", text_look("9pt"));
  // The title block's cells use the name Cell too, but in the table-cell family; names are
  // separate in each family, so the two do not clash.
  out += paragraph_style("Cell", "fo:line-height=\"120%\"");
  // The verdict stands at the header's right.
  out += paragraph_style(
      "Header", "fo:border-bottom=\"0.5pt solid #000000\" fo:padding-bottom=\"0.05cm\"",
      text_look("9pt"),
      "<style:tab-stops><style:tab-stop style:position=\"" + text(kPaperTextWidthMm / 10) +
          "cm\" style:type=\"right\"/></style:tab-stops>");
  out += paragraph_style("Footer", "fo:text-align=\"center\"", text_look("9pt"));
  const auto text_style = [](const char* name, const std::string& properties) {
    return std::string("<style:style style:name=\"") + name +
           "\" style:family=\"text\"><style:text-properties " + properties + "/></style:style>\n";
  };
  out += text_style("Sub", "style:text-position=\"sub 58%\"");
  out += text_style("Sup", "style:text-position=\"super 58%\"");
  // The half of latin_runs that does the work: digits and signs counted as Asian text look up the
  // Asian font name, which this points at the Latin face. The default style has already set the
  // face for Western text.
  out += text_style("Latin", "style:font-name-asian=\"Latin\"");
  // A line's source, smaller and grey as a note is.
  out += text_style("Source", text_look("9pt") + " fo:color=\"#333333\"");
  out += text_style(
      "Fail", "fo:color=\"#b00000\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\"");
  return out;
}

// Leaves the office:styles element open, so a caller can add styles of its own after the common
// ones and must then close it.
std::string styles_head(const SheetFaces& faces) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles";
  out += kNamespaces;
  return out + ">\n" + font_faces(faces) + "<office:styles>\n" + common_styles();
}

// The side margins leave 21 - 2.2 - 1.8 = 17 cm for the text. The title block, the header's tab
// stop and the picture limit are worked out from kPaperTextWidthMm instead, so a change of margins
// has to be matched there.
std::string page_layout() {
  return "<style:page-layout style:name=\"A4\"><style:page-layout-properties "
         "fo:page-width=\"21cm\" "
         "fo:page-height=\"29.7cm\" style:print-orientation=\"portrait\" fo:margin-top=\"1.2cm\" "
         "fo:margin-bottom=\"1.2cm\" fo:margin-left=\"2.2cm\" fo:margin-right=\"1.8cm\"/>"
         "<style:header-style><style:header-footer-properties fo:min-height=\"0.6cm\" "
         "fo:margin-bottom=\"0.4cm\"/></style:header-style><style:footer-style>"
         "<style:header-footer-properties fo:min-height=\"0.6cm\" fo:margin-top=\"0.4cm\"/>"
         "</style:footer-style></style:page-layout>\n";
}

// The 1 in each field only holds the place; the office suite puts in the current page and the page
// count when it lays out the text.
std::string page_footer() {
  return std::string("<style:footer><text:p text:style-name=\"Footer\">") + kPageBefore +
         "<text:page-number text:select-page=\"current\">1</text:page-number>" + kPageAmong +
         "<text:page-count>1</text:page-count>" + kPageAfter + "</text:p></style:footer>";
}

std::string styles_xml(const SheetDocument& d, const SheetFaces& faces) {
  std::string out = styles_head(faces);
  out += "</office:styles>\n<office:automatic-styles>\n" + page_layout();
  out += "</office:automatic-styles>\n<office:master-styles>\n";
  // The layout is found by its name, A4, which page_layout gives. The tab between the running
  // header and the verdict is markup already and passes through paragraph untouched; it carries
  // the verdict to the right-hand stop of the Header style.
  out += "<style:master-page style:name=\"Standard\" style:page-layout-name=\"A4\"><style:header>" +
         paragraph("Header", escaped(running_header(d)) + "<text:tab/>" +
                                 verdict_mark(header_verdict(d), not_met(d), Markup::Odf)) +
         "</style:header>" + page_footer();
  return out + "</style:master-page>\n</office:master-styles>\n</office:document-styles>\n";
}

std::string title_block_styles() {
  // Dividing by 1000 takes the percentage and turns millimetres into centimetres at once: 10
  // percent of a 200 mm width is 200 * 10 / 1000 = 2 cm.
  const auto column = [](const char* name, int percent) {
    return std::string("<style:style style:name=\"") + name +
           "\" style:family=\"table-column\"><style:table-column-properties "
           "style:column-width=\"" +
           text(kPaperTextWidthMm * percent / 1000) + "cm\"/></style:style>\n";
  };
  return "<style:style style:name=\"TitleBlock\" style:family=\"table\"><style:table-properties "
         "table:border-model=\"collapsing\" style:width=\"" +
         text(kPaperTextWidthMm / 10) +
         "cm\" table:align=\"margins\" fo:margin-top=\"0.15cm\" "
         "fo:margin-bottom=\"0.3cm\"/></style:style>\n" +
         column("Key", kTitleKeyPercent) + column("Value", kTitleValuePercent) +
         "<style:style style:name=\"Cell\" "
         "style:family=\"table-cell\"><style:table-cell-properties "
         "fo:border=\"0.5pt solid #000000\" fo:padding=\"0.05cm\"/></style:style>\n";
}

std::string content_xml(const SheetDocument& d, const SheetFaces& faces) {
  // Made once in OpenDocument markup and handed to body. Titles, captions and warnings are plain
  // text and are escaped one by one below.
  const Sections s = sections_of(d, Markup::Odf);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content";
  out += kNamespaces;
  out += ">\n" + font_faces(faces) + "<office:automatic-styles>\n" + title_block_styles();
  out += "</office:automatic-styles>\n<office:body>\n<office:text>\n";
  out += paragraph("Title", escaped(sheet_title(d)));
  // The caption, the codes and the warning are each left out when empty, so neither a blank
  // paragraph nor a label with nothing after it is set.
  if (const std::string w = window_caption(d); !w.empty()) out += paragraph("Window", escaped(w));
  if (const std::string b = basis_text(d); !b.empty())
    out += paragraph("Codes", "依据：" + escaped(b));
  out += title_block(d);
  if (const std::string w = sheet_warning(d); !w.empty())
    out += paragraph("Warning", "注意：" + escaped(w));
  out += body(d, s, 0);
  return out + "</office:text>\n</office:body>\n</office:document-content>\n";
}

// Takes the title as plain text and escapes it, so a caller must not escape it first.
std::string meta_xml(const std::string& title) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta") +
         kNamespaces + "><office:meta><meta:generator>" + escaped(product::kName) + " " +
         product::kVersion + "</meta:generator><dc:title>" + escaped(title) +
         "</dc:title><dc:language>zh-CN</dc:language></office:meta></office:document-meta>\n";
}

// Lists the parts by the names they have in the archive, pictures counted from 1. The media type
// given for "/" has to be the same as the text of the mimetype entry. The mimetype entry and the
// manifest itself are not listed.
std::string manifest_xml(std::size_t pictures) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
      "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.3\">\n"
      "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
      "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n";
  for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
    out += std::string("<manifest:file-entry manifest:full-path=\"") + part +
           "\" manifest:media-type=\"text/xml\"/>\n";
  for (std::size_t i = 0; i < pictures; ++i)
    out += "<manifest:file-entry manifest:full-path=\"Pictures/picture" + std::to_string(i + 1) +
           ".svg\" manifest:media-type=\"image/svg+xml\"/>\n";
  return out + "</manifest:manifest>\n";
}

}  // namespace odt_parts

std::string sheet_odt(const SheetDocument& d, const SheetFaces& faces) {
  using namespace odt_parts;
  // The mimetype must be the first entry and uncompressed, so that a program can tell the file's
  // kind from its opening bytes without unpacking anything. The other entries leave the stored
  // flag out.
  std::vector<Entry> entries = {
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
      {"content.xml", content_xml(d, faces)},
      {"styles.xml", styles_xml(d, faces)},
      {"meta.xml", meta_xml(title_of(d))},
      {"META-INF/manifest.xml", manifest_xml(d.pictures.size())},
  };
  // Counts from 1 in the order of d.pictures, as the frames and the manifest do.
  for (std::size_t i = 0; i < d.pictures.size(); ++i)
    entries.push_back({"Pictures/picture" + std::to_string(i + 1) + ".svg", d.pictures[i].svg});
  return zipped(entries);
}

}  // namespace zh
