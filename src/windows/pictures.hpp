#pragma once
// Every window's pictures, by "window.picture": what each shows (its caption
// in a calculation sheet), the sizes it is drawn at, and how it is made from
// its window, as a list of drawing primitives. The window paints that list;
// the sheets of the window and of the command line write it as SVG, so both
// carry the same pictures.

#include <functional>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/sheet.hpp"
#include "drawing/picture.hpp"

namespace zh {

// How a picture tells that its window's results are out of date.
enum class OutOfDateLook {
  Veiled,     // paled with white, as the fields are greyed, and says so
  Noted,      // says so only
  Unchanged,  // it follows the typing, or shows no result
};

struct PictureEntry {
  std::string key;              // "Form_zjpl.Picture1"
  std::string caption;          // what it shows, in the calculation sheet
  drawing::Size natural;        // the size it asks of a window, and a sheet draws it at
  drawing::Size least;          // the least a window may give it
  bool follows_typing = false;  // drawn from the inputs as they are typed
  OutOfDateLook look = OutOfDateLook::Veiled;
  // The picture for a room of that size (one drawn on a page of its own
  // size is scaled into the room by whoever shows it).
  std::function<drawing::Picture(const Form&, drawing::Size)> make;
};

// The picture `picture` of `form`, or nullptr when the window has no sketch for it.
const PictureEntry* find_picture(const Form& form, const Control& picture);

// The picture as it stands, for a room of `size`: with the out-of-date look
// when `out_of_date`, its note where it covers nothing.
drawing::Picture draw_picture(const PictureEntry& entry, const Form& form, drawing::Size size,
                              bool out_of_date);

// The out-of-date look laid over a picture the entry made.
void mark_out_of_date(const PictureEntry& entry, drawing::Picture& p);

// The text a picture of results out of date says.
inline constexpr const char* kOutOfDateNote = "图示为上次计算结果";

// The size a sheet draws a picture at: the size it asks of a window, laid out
// anew no taller than paper gives a picture (and no smaller than its least),
// so that its labels keep their size on paper.
drawing::Size sheet_size(const PictureEntry& entry);

// Each picture the window shows, at its sheet size, as SVG with its caption.
std::vector<SheetPicture> sheet_pictures(const Form& form);

// The window's calculation sheet with its pictures.
SheetDocument sheet_document(const Form& form, const Project& project);

}  // namespace zh
