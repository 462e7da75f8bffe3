#pragma once
// A calculation sheet set on A4 pages, as the window's PDF and its printing
// make it: the running header and "第 x 页 共 y 页" on every page, a line
// never apart from its note nor a heading from what follows, no break inside
// a number or a symbol, and a short sheet on one page where its pictures can
// be drawn a little smaller to fit.

#include <QTextBlock>
#include <QTextDocument>
#include <vector>

#include "core/sheet.hpp"

class QPagedPaintDevice;

namespace zh {

// The text object that draws a sheet's picture, its size in CSS pixels as
// the image's width and height.
constexpr int kPictureObject = QTextFormat::UserObject + 1;

// Lays `doc` (the sheet's text document, its pictures drawn as objects) out
// on the pages of `device` and paints them; false when painting could not
// begin.
bool paint_pages(const SheetDocument& d, QTextDocument& doc, QPagedPaintDevice& device);

// The groups of paragraphs that stay on one page, each from the paragraph
// that starts it (named "keep-N", or holding a picture) to the next: the
// first block of each, in order.
std::vector<QTextBlock> kept_groups(const QTextDocument& doc);

}  // namespace zh
