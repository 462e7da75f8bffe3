#include "ui/pass_window.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/maker.hpp"
#include "core/product.hpp"
#include "ui/look.hpp"
#include "ui/window_manager.hpp"

namespace zh {
namespace {

constexpr const char* kThanks = "感谢使用";
constexpr const char* kOk = "确定";
constexpr double kThanksPoints = 12;
constexpr int kPictureSize = 64;

}  // namespace

Form_pass::Form_pass(WindowManager& windows)
    : Window(kPassName, QString::fromUtf8(maker::kTitle)), windows_(windows) {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(48, 24, 48, 20);
  layout->setSpacing(14);

  auto* picture = new QLabel(this);
  picture->setObjectName("picture");
  picture->setPixmap(icon_picture(kPictureSize));
  layout->addWidget(picture, 0, Qt::AlignHCenter);

  auto* thanks = new QLabel(QString::fromUtf8(kThanks) + QString::fromUtf8(product::kName), this);
  thanks->setObjectName("thanks");
  thanks->setTextFormat(Qt::PlainText);
  thanks->setFont(song_font(kThanksPoints, true));
  QPalette p = thanks->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  thanks->setPalette(p);
  layout->addWidget(thanks, 0, Qt::AlignHCenter);

  auto* ok = new QPushButton(QString::fromUtf8(kOk), this);
  ok->setObjectName("Command1");
  connect(ok, &QPushButton::clicked, this, [this] { windows_.end_program(this); });
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

// The background: a deep blue sky over a pale horizon, behind a row of
// columns drawn in the icon's concrete grey.
void Form_pass::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(0x1f, 0x3f, 0x8f));
  sky.setColorAt(0.7, QColor(0x4a, 0x78, 0xc0));
  sky.setColorAt(1, QColor(0xd8, 0xe4, 0xf4));
  painter.fillRect(rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 40));
  const int columns = 6;
  for (int i = 0; i < columns; ++i) {
    const int x = (2 * i + 1) * width() / (2 * columns) - 6;
    painter.drawRect(x, height() * 2 / 3, 12, height() / 3);
  }
  painter.drawRect(0, height() * 2 / 3 - 10, width(), 10);
}

// The launcher is hidden and cannot come back: closing this window ends the
// program, and stays open when the person keeps the program running.
void Form_pass::closeEvent(QCloseEvent* event) {
  if (!closing_quietly() && !windows_.end_program(this)) return event->ignore();
  Window::closeEvent(event);
}

}  // namespace zh
