#pragma once
// The pictures a rich text holds, changed in place: the guide sizes its
// screenshots from their files' headers, a calculation sheet draws its
// sketches as vector objects.

#include <QTextCharFormat>
#include <QTextImageFormat>
#include <functional>
#include <optional>

class QTextDocument;

namespace zh {

// Gives every image of `doc` the format `change` returns for it (nothing:
// the image stays as it is). All are found first and changed after, since a
// change moves the fragments.
void change_images(
    QTextDocument& doc,
    const std::function<std::optional<QTextCharFormat>(const QTextImageFormat&)>& change);

}  // namespace zh
