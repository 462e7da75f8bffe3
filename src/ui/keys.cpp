/*
 * Makes captions with mnemonics and ties F10 and Escape to window-wide shortcuts, each owned by
 * the widget it serves.
 */
#include "ui/keys.hpp"

#include <QMenuBar>
#include <QShortcut>

namespace zh {

QString with_key(const char* caption, char key) {
  return QString::fromUtf8(caption) + QStringLiteral("(&") + QChar(key) + QStringLiteral(")");
}

void open_menus_with_f10(QMenuBar& bar) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &bar);
  f10->setContext(Qt::WindowShortcut);
  QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
    // The check comes first because front() on an empty list is undefined.
    if (!bar.actions().isEmpty()) bar.setActiveAction(bar.actions().front());
  });
}

void close_with_escape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  // Works wherever the focus is within the window.
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace zh
