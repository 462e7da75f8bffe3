/*
 * Swaps image formats in two passes: a walk over each block's fragments records positions and new
 * formats, then one cursor selects each recorded range and applies its format.
 */
#include "ui/text_images.hpp"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace zh {

void change_images(
    QTextDocument& doc,
    const std::function<std::optional<QTextCharFormat>(const QTextImageFormat&)>& change) {
  struct Place {
    int from, length;
    QTextCharFormat format;
  };
  std::vector<Place> places;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      if (std::optional<QTextCharFormat> changed = change(fragment.charFormat().toImageFormat()))
        places.push_back({fragment.position(), fragment.length(), std::move(*changed)});
    }
  }
  QTextCursor cursor(&doc);
  for (const Place& p : places) {
    cursor.setPosition(p.from);
    cursor.setPosition(p.from + p.length, QTextCursor::KeepAnchor);
    // Replaces the whole character format instead of merging into it; the text keeps its length,
    // so the positions recorded for later places still hold.
    cursor.setCharFormat(p.format);
  }
}

}  // namespace zh
