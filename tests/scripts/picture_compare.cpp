// Compares a committed picture of a window with one rendered now, coarsely, so
// that another machine's font rendering does not count but a changed window
// does: the sizes must agree within a few pixels, and the pictures are
// compared block by block, each block's mean grey against the other's.
//   picture_compare COMMITTED.png RENDERED.png
// Prints what differs; exit 0 when they agree, 1 when they differ, 2 when a
// file is no picture.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A label hinted otherwise is a pixel or two wider; a window that gained a
// row, a menu or a line of text is taller or wider by more.
constexpr int kSizeSlack = 2;
// 8×8 pixels: a glyph drawn a pixel aside changes its block's grey by a few
// levels; a word, a line or a field that is there in one picture and not in
// the other changes it by far more.
constexpr int kBlock = 8;
constexpr int kGreyLevels = 40;
// Blocks that may differ, in ten-thousandths of all: rendering that moves a
// few glyphs stays under it, a word missing from a menu bar does not.
constexpr int kBlocksPer10000 = 5;

// The mean grey of each block of the picture's top left columns × rows blocks.
std::vector<int> block_greys(const QImage& image, int columns, int rows) {
  std::vector<int> greys(static_cast<std::size_t>(columns * rows), 0);
  for (int y = 0; y < rows * kBlock; ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < columns * kBlock; ++x)
      greys[static_cast<std::size_t>((y / kBlock) * columns + x / kBlock)] += line[x];
  }
  for (int& g : greys) g /= kBlock * kBlock;
  return greys;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_compare COMMITTED.png RENDERED.png\n");
    return 2;
  }
  QImage committed(QString::fromLocal8Bit(argv[1]));
  QImage rendered(QString::fromLocal8Bit(argv[2]));
  if (committed.isNull() || rendered.isNull()) {
    std::fprintf(stderr, "%s is no picture\n", committed.isNull() ? argv[1] : argv[2]);
    return 2;
  }
  if (std::abs(committed.width() - rendered.width()) > kSizeSlack ||
      std::abs(committed.height() - rendered.height()) > kSizeSlack) {
    std::printf("the window is %dx%d, its picture %dx%d\n", rendered.width(), rendered.height(),
                committed.width(), committed.height());
    return 1;
  }
  committed = committed.convertToFormat(QImage::Format_Grayscale8);
  rendered = rendered.convertToFormat(QImage::Format_Grayscale8);
  const int columns = std::min(committed.width(), rendered.width()) / kBlock;
  const int rows = std::min(committed.height(), rendered.height()) / kBlock;
  const std::vector<int> a = block_greys(committed, columns, rows);
  const std::vector<int> b = block_greys(rendered, columns, rows);
  int differing = 0;
  QRect where;
  for (int k = 0; k < columns * rows; ++k) {
    if (std::abs(a[static_cast<std::size_t>(k)] - b[static_cast<std::size_t>(k)]) <= kGreyLevels)
      continue;
    ++differing;
    where |= QRect((k % columns) * kBlock, (k / columns) * kBlock, kBlock, kBlock);
  }
  if (differing * 10000 < kBlocksPer10000 * columns * rows) return 0;
  std::printf("%d of %d blocks of %dx%d pixels differ, within x %d-%d, y %d-%d\n", differing,
              columns * rows, kBlock, kBlock, where.left(), where.right(), where.top(),
              where.bottom());
  return 1;
}
