#pragma once
// The parts of an OpenDocument text the sheet and a project's book are both
// made of: the zip package, paragraphs with the Latin runs marked, the
// styles every page uses, the title block and a sheet's body. Inside the
// document writers only.

#include <string>
#include <string_view>
#include <vector>

#include "core/sheet_forms.hpp"
#include "core/sheet_parts.hpp"

namespace zh::odt_parts {

struct Entry {
  std::string name, data;
  bool stored = false;  // the package's mimetype goes first and uncompressed
};

// The package of the entries; empty when the zip library fails.
std::string zipped(const std::vector<Entry>& entries);

// A paragraph of `style` holding `content` (markup), its runs of what is
// not Chinese set in the Latin face.
std::string paragraph(const char* style, std::string_view content);

extern const char* const kNamespaces;
std::string font_faces(const SheetFaces& faces);
std::string text_look(const char* size, bool bold = false);
std::string paragraph_style(const char* name, const std::string& paragraph_properties,
                            const std::string& text_properties = {});
// The styles file up to and with the styles every sheet's page uses, its
// <office:styles> left open.
std::string styles_head(const SheetFaces& faces);
// The A4 page's layout (automatic style "A4"), and its footer with the page
// numbers.
std::string page_layout();
std::string page_footer();

// The title block, the pictures (numbered from `first` + 1 in the package)
// and the sections of a sheet.
std::string title_block(const SheetDocument& d);
std::string body(const SheetDocument& d, const sheet_parts::Sections& s, std::size_t first_picture);

// The automatic styles of a sheet's content: its title block's table.
std::string title_block_styles();

std::string meta_xml(const std::string& title);
// The package's manifest, with `pictures` pictures "Pictures/pictureN.svg".
std::string manifest_xml(std::size_t pictures);

}  // namespace zh::odt_parts
