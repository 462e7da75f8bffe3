#include "ui/sheet_pages.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "core/sheet_forms.hpp"
#include "ui/look.hpp"

namespace zh {
namespace {

// The page: A4 with the margins of a calculation book; the header's band
// above the text and the footer's below it, inside the margins.
constexpr QMarginsF kMargins{22, 12, 18, 10};  // mm
constexpr double kHeaderBand = 10;             // mm
constexpr double kFooterBand = 10;             // mm
constexpr double kBandPoints = 9;
// A picture is drawn no smaller than this for a sheet to fit one page.
constexpr double kLeastScale = 0.65;

constexpr char16_t kWordJoiner = 0x2060;

double mm_of(const QPaintDevice& device, double mm) {
  return mm / 25.4 * device.logicalDpiY();
}

// The sheet is laid out as a browser lays a page out, in CSS pixels of 96 an
// inch, whatever the printer's dots: its margins, paddings and pictures are
// given in those. It is then drawn on the page at the printer's scale.
QPaintDevice& css_pixels() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    constexpr int kDotsPerMetre = 3780;  // 96 an inch
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
  }();
  return device;
}

// A break the lines may take inside a number or a symbol ("1.1 − .|65",
// "N/|mm²") is taken away: such a break is only ever between the words of a
// formula, at its blanks, or beside a Chinese character. The word joiner
// that holds the two sides together is nothing in the PDF's text.
void keep_numbers_whole(QTextDocument& doc) {
  const auto formula = [](QChar c) { return !c.isSpace() && c.unicode() < 0x2E80; };
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextCursor at(b);
    if (at.currentTable()) continue;  // a name in the title block wraps where it must
    const QString s = b.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, s);
    std::vector<int> inside;
    for (qsizetype p = breaks.toNextBoundary(); p > 0 && p < s.size(); p = breaks.toNextBoundary())
      if (formula(s[p - 1]) && formula(s[p])) inside.push_back(int(p));
    for (auto p = inside.rbegin(); p != inside.rend(); ++p) {
      at.setPosition(b.position() + *p);
      at.insertText(QString(QChar(kWordJoiner)));
    }
  }
}

// The document laid out to its end: the layout goes only as far as it is
// asked about, and a long document (a project's book) is asked about its
// last paragraph.
void lay_out_all(QTextDocument& doc) {
  doc.documentLayout()->blockBoundingRect(doc.lastBlock());
}

struct Picture {
  int position;
  QTextCharFormat format;
};

std::vector<Picture> pictures_of(const QTextDocument& doc) {
  std::vector<Picture> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto f = b.begin(); !f.atEnd(); ++f)
      if (f.fragment().charFormat().objectType() == kPictureObject)
        out.push_back({f.fragment().position(), f.fragment().charFormat()});
  return out;
}

double width_of(const Picture& p) {
  return p.format.doubleProperty(QTextFormat::ImageWidth);
}
double height_of(const Picture& p) {
  return p.format.doubleProperty(QTextFormat::ImageHeight);
}

void scale_picture(QTextDocument& doc, const Picture& p, double scale) {
  QTextCharFormat f = p.format;
  f.setProperty(QTextFormat::ImageWidth, width_of(p) * scale);
  f.setProperty(QTextFormat::ImageHeight, height_of(p) * scale);
  QTextCursor c(&doc);
  c.setPosition(p.position);
  c.setPosition(p.position + 1, QTextCursor::KeepAnchor);
  c.setCharFormat(f);
}

// Each picture as large as paper takes it: no wider than the text, no taller
// than kPaperPictureMm.
void fit_paper(QTextDocument& doc) {
  constexpr double kCssPerMm = 96 / 25.4;
  for (const Picture& p : pictures_of(doc))
    scale_picture(doc, p,
                  std::min({1.0, kPaperTextWidthMm * kCssPerMm / width_of(p),
                            kPaperPictureMm * kCssPerMm / height_of(p)}));
}

// A sheet a little longer than a page, with pictures, fits the page with
// them drawn smaller (down to kLeastScale): a short sheet takes one page.
void fit_one_page(QTextDocument& doc, const QSizeF& page) {
  const std::vector<Picture> pictures = pictures_of(doc);
  if (pictures.empty()) return;
  doc.setPageSize(QSizeF(page.width(), 1e9));  // one page, as long as the text
  const double length = doc.documentLayout()->documentSize().height();
  double drawn = 0;
  for (const Picture& p : pictures) drawn += height_of(p);
  doc.setPageSize(page);
  const double over = length - page.height();
  if (over <= 0 || drawn <= 0 || over > drawn * (1 - kLeastScale)) return;
  // A little more than the excess: the lines a picture stands on round up.
  const double scale = std::max(kLeastScale, 1 - (over * 1.05 + 4) / drawn);
  for (const Picture& p : pictures) scale_picture(doc, p, scale);
}

// The height of the paragraphs from `first` to `last` as one page holds them:
// the layout moves a line that a page cannot hold to the next, and a
// paragraph's place then spans the gap.
double natural_height(const QTextBlock& first, const QTextBlock& last) {
  double height = 0;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    const QTextBlockFormat f = b.blockFormat();
    height += f.topMargin() + f.bottomMargin();
    for (int i = 0; i < b.layout()->lineCount(); ++i) height += b.layout()->lineAt(i).height();
    if (b == last) break;
  }
  return height;
}

// Draws the picture that starts `block` smaller by `over`, when that leaves
// it at least kLeastScale of its size.
bool shrink_picture(QTextDocument& doc, const QTextBlock& block, double over) {
  for (const Picture& p : pictures_of(doc)) {
    if (!block.contains(p.position)) continue;
    const double scale = 1 - (over * 1.05 + 4) / height_of(p);
    if (scale < kLeastScale) return false;
    scale_picture(doc, p, scale);
    return true;
  }
  return false;
}

// The last paragraph that shows anything: the text document ends in an
// empty one, which a full page pushes onto the next.
QTextBlock last_shown(const QTextDocument& doc) {
  QTextBlock last = doc.lastBlock();
  while (last.isValid() && last.text().isEmpty() && last != doc.begin()) last = last.previous();
  return last;
}

QTextBlock last_of_group(const std::vector<QTextBlock>& starts, std::size_t g,
                         const QTextDocument& doc) {
  return g + 1 < starts.size() ? starts[g + 1].previous() : last_shown(doc);
}

// Moves each group that a page's end would cut to the next page, unless it
// is longer than a page itself.
void keep_groups_together(QTextDocument& doc, double page) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  const std::vector<QTextBlock> starts = kept_groups(doc);
  lay_out_all(doc);
  for (std::size_t g = 0; g < starts.size(); ++g) {
    const double top = layout->blockBoundingRect(starts[g]).top();
    const double bottom = layout->blockBoundingRect(last_of_group(starts, g, doc)).bottom();
    // A group the layout moved to a page's top already stands a hair above it.
    const double first = std::floor((top + 1) / page), last = std::floor((bottom - 1) / page);
    if (bottom - top > page || first == last) continue;
    // A picture a little too tall for the rest of its page is drawn smaller
    // there, beside what it shows, rather than alone on the next.
    const double over =
        top + natural_height(starts[g], last_of_group(starts, g, doc)) - (first + 1) * page;
    if (shrink_picture(doc, starts[g], std::max(over, 1.0))) {
      lay_out_all(doc);
      continue;
    }
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(starts[g]).mergeBlockFormat(f);
    lay_out_all(doc);
  }
}

// The pages up to the last that shows anything.
int pages_used(const QTextDocument& doc, double page) {
  const double bottom = doc.documentLayout()->blockBoundingRect(last_shown(doc)).bottom();
  return std::max(1, int(std::ceil((bottom - 1) / page)));
}

void paint_band(QPainter& p, const QRectF& band, const QString& text, Qt::Alignment align,
                bool rule) {
  QFont f = sheet_font(kBandPoints);
  p.setFont(f);
  const QString shown = QFontMetricsF(f, p.device()).elidedText(text, Qt::ElideRight, band.width());
  p.setPen(Qt::black);
  p.drawText(band, int(align), shown);
  if (rule) p.drawLine(band.bottomLeft(), band.bottomRight());
}

}  // namespace

std::vector<QTextBlock> kept_groups(const QTextDocument& doc) {
  std::vector<QTextBlock> starts;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // A picture's paragraph starts its group itself: the text document keeps
    // no name on a paragraph that begins with an image.
    bool starts_group = false;
    for (auto f = b.begin(); !f.atEnd() && !starts_group; ++f) {
      const QTextCharFormat format = f.fragment().charFormat();
      starts_group = format.objectType() == kPictureObject;
      for (const QString& name : format.anchorNames())
        starts_group = starts_group || name.startsWith(QLatin1String("keep-"));
    }
    // A part that starts a page (a member's sheet in a book) starts a group:
    // the group before it ends on the page before.
    starts_group =
        starts_group || b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    if (starts_group) starts.push_back(b);
  }
  return starts;
}

PageSetting lay_out_pages(QTextDocument& doc, QPagedPaintDevice& device, bool one_page) {
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(kMargins, QPageLayout::Millimeter);
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  layout->setPaintDevice(&css_pixels());
  doc.setUseDesignMetrics(true);
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setMargin(0);
  doc.rootFrame()->setFrameFormat(root);
  keep_numbers_whole(doc);

  PageSetting s;
  s.paper = device.pageLayout().paintRectPixels(device.logicalDpiY());
  s.header = mm_of(device, kHeaderBand);
  s.footer = mm_of(device, kFooterBand);
  // The text's band on the printer, and the same in CSS pixels.
  s.band = QRectF(0, s.header, s.paper.width(), s.paper.height() - s.header - s.footer);
  s.dots = device.logicalDpiY() / double(css_pixels().logicalDpiY());
  s.body = QRectF(0, 0, s.band.width() / s.dots, s.band.height() / s.dots);
  doc.setPageSize(s.body.size());
  // Each change of a picture's size lays the document out again from that
  // picture on: what stands before it must have been laid out by then.
  lay_out_all(doc);
  fit_paper(doc);
  lay_out_all(doc);
  if (one_page) fit_one_page(doc, s.body.size());
  lay_out_all(doc);
  keep_groups_together(doc, s.body.height());
  lay_out_all(doc);
  s.pages = pages_used(doc, s.body.height());
  return s;
}

std::vector<std::pair<QString, QTextBlock>> named_blocks(const QTextDocument& doc,
                                                         const QString& prefix) {
  std::vector<std::pair<QString, QTextBlock>> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto f = b.begin(); !f.atEnd(); ++f)
      for (const QString& name : f.fragment().charFormat().anchorNames())
        if (name.startsWith(prefix)) out.emplace_back(name, b);
  return out;
}

int page_of(const QTextDocument& doc, const PageSetting& s, const QTextBlock& block) {
  const double top = doc.documentLayout()->blockBoundingRect(block).top();
  // A block the layout moved to a page's top stands a hair above it.
  return int(std::floor((top + 1) / s.body.height()));
}

namespace {

// A bar in the left margin beside each paragraph that changed since the
// revision before, on the page it stands on.
void paint_change_bars(QPainter& p, const QTextDocument& doc, const PageSetting& s, int page,
                       double gap) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  QPen pen(Qt::black);
  pen.setWidthF(gap / 3);
  p.setPen(pen);
  for (const auto& [name, block] : named_blocks(doc, QStringLiteral("chg-"))) {
    const QRectF r = layout->blockBoundingRect(block);
    const double top = std::max(r.top(), page * s.body.height());
    const double bottom = std::min(r.bottom(), (page + 1) * s.body.height());
    if (bottom <= top) continue;
    const double x = s.band.left() - gap;
    p.drawLine(QPointF(x, s.band.top() + (top - page * s.body.height()) * s.dots),
               QPointF(x, s.band.top() + (bottom - page * s.body.height()) * s.dots));
  }
}

}  // namespace

bool paint_laid_out(QTextDocument& doc, QPagedPaintDevice& device, const PageSetting& s,
                    const std::function<QString(int)>& header) {
  QPainter p;
  if (!p.begin(&device)) return false;
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  const QRectF& body = s.body;
  for (int i = 0; i < s.pages; ++i) {
    if (i > 0) device.newPage();
    p.save();
    p.translate(s.band.topLeft());
    p.scale(s.dots, s.dots);
    p.translate(0, -i * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * body.height(), body.width(), body.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    p.setClipRect(context.clip);
    layout->draw(&p, context);
    p.restore();
    const double gap = mm_of(device, 3);
    paint_change_bars(p, doc, s, i, gap);
    paint_band(p, QRectF(0, 0, s.paper.width(), s.header - gap), header(i),
               Qt::AlignLeft | Qt::AlignBottom, true);
    paint_band(p, QRectF(0, s.paper.height() - s.footer + gap, s.paper.width(), s.footer - gap),
               QString::fromStdString(page_numbers(i + 1, s.pages)),
               Qt::AlignHCenter | Qt::AlignTop, false);
  }
  return p.end();
}

bool paint_pages(const SheetDocument& d, QTextDocument& doc, QPagedPaintDevice& device) {
  const PageSetting s = lay_out_pages(doc, device, true);
  const QString running = QString::fromStdString(running_header(d));
  return paint_laid_out(doc, device, s, [&](int) { return running; });
}

}  // namespace zh
