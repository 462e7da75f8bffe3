#include "ui/dialogs.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace zh {

DialogHooks& dialog_hooks() {
  static DialogHooks hooks{
      .file = [](QFileDialog& d) { return d.exec() == QDialog::Accepted; },
      .print = [](QPrintDialog& d) { return d.exec() == QDialog::Accepted; },
      .message = [](QMessageBox& b) { b.exec(); },
      .question = [](QMessageBox& b) { return b.exec() == QMessageBox::Yes; },
      .choice = [](QMessageBox& b) { return b.exec(); },
  };
  return hooks;
}

void tell(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  dialog_hooks().message(box);
}

bool ask(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return dialog_hooks().question(box);
}

}  // namespace zh
