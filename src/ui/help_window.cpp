/*
 * Builds the version window entirely in its constructor, as one column of a picture and labels
 * filled from the product and maker constants, with Escape wired to close it at the end.
 */
#include "ui/help_window.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "core/maker.hpp"
#include "core/product.hpp"
#include "ui/keys.hpp"
#include "ui/look.hpp"

namespace zh {
namespace {

constexpr const char* kCaption = "版本信息";
constexpr const char* kVersionLabel = "版本：";
constexpr const char* kAuthorLabel = "程序编制：";
constexpr const char* kEmailIndent = "    ";
constexpr double kTitlePoints = 14.25;
constexpr int kPictureSize = 48;

// The parent owns the label, and the object name lets it be found from outside. Plain text keeps
// QLabel from guessing at markup in the strings.
QLabel* line(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

Form_help::Form_help() : Window(kHelpName, QString::fromUtf8(kCaption)) {
  auto* layout = new QVBoxLayout(this);
  // Holds the window at the size its contents ask for, so it follows the fonts and cannot be
  // dragged larger.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(24, 16, 24, 16);

  auto* picture = new QLabel(this);
  picture->setObjectName("picture");
  picture->setPixmap(icon_picture(kPictureSize));
  layout->addWidget(picture, 0, Qt::AlignHCenter);

  QLabel* title = line(QString::fromUtf8(product::kName), "title", this);
  title->setFont(song_font(kTitlePoints, true));
  layout->addWidget(title, 0, Qt::AlignHCenter);

  auto* version = new QHBoxLayout;
  // Equal stretches on both sides keep the label and number together in the middle.
  version->addStretch(1);
  version->addWidget(line(QString::fromUtf8(kVersionLabel), "version_label", this));
  version->addWidget(line(QString::fromUtf8(product::kVersion), "version", this));
  version->addStretch(1);
  layout->addLayout(version);
  layout->addSpacing(8);

  layout->addWidget(
      line(QString::fromUtf8(kAuthorLabel) + QString::fromUtf8(maker::kAuthor), "author", this));
  layout->addWidget(line(QString::fromUtf8(maker::kWebAddress), "web_address", this));
  layout->addWidget(
      line(QString::fromUtf8(kEmailIndent) + QString::fromUtf8(maker::kEmail), "email", this));
  close_with_escape(*this);
}

}  // namespace zh
