#pragma once
// A calculation sheet set on A4 pages, as the window's PDF and its printing
// make it: the running header and "第 x 页 共 y 页" on every page, a line
// never apart from its note nor a heading from what follows, no break inside
// a number or a symbol, and a short sheet on one page where its pictures can
// be drawn a little smaller to fit.

#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <utility>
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

// How a document stands on A4 pages: the paper and the text's band on the
// device, the text's page in CSS pixels, the device's dots to one of them,
// the bands of the header and footer, and the pages it takes.
struct PageSetting {
  QRectF paper, band, body;
  double dots = 1, header = 0, footer = 0;
  int pages = 0;
};

// Lays `doc` out on A4 pages of `device` (a sheet of a little more than a
// page fitted on one when `one_page`), its groups kept together.
PageSetting lay_out_pages(QTextDocument& doc, QPagedPaintDevice& device, bool one_page);

// Paints the pages laid out, page i with the running header `header(i)`,
// "第 x 页 共 y 页", and a change bar in the margin beside each paragraph
// named "chg-…"; false when painting could not begin.
bool paint_laid_out(QTextDocument& doc, QPagedPaintDevice& device, const PageSetting& s,
                    const std::function<QString(int)>& header);

// The paragraphs whose names start with `prefix`, with their names.
std::vector<std::pair<QString, QTextBlock>> named_blocks(const QTextDocument& doc,
                                                         const QString& prefix);

// The page (from 0) a laid out paragraph starts on.
int page_of(const QTextDocument& doc, const PageSetting& s, const QTextBlock& block);

// The groups of paragraphs that stay on one page, each from the paragraph
// that starts it (named "keep-N", or holding a picture) to the next: the
// first block of each, in order.
std::vector<QTextBlock> kept_groups(const QTextDocument& doc);

}  // namespace zh
