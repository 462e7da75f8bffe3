#pragma once
// What the view's tests share: dialogs answered without a person, and a way
// to let closed windows finish going.

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/dialogs.hpp"
#include "ui/window_manager.hpp"

namespace zh::test {

struct ShownMessage {
  QString title;
  QString text;
  QStringList buttons;  // their captions, sorted
};

inline ShownMessage shown(const QMessageBox& b) {
  ShownMessage m{b.windowTitle(), b.text(), {}};
  for (const QAbstractButton* button : b.buttons()) m.buttons << button->text();
  m.buttons.sort();
  return m;
}

// While it lives, every dialog of the view is answered by it: messages are
// recorded and acknowledged, file and print dialogs are cancelled unless a
// test gives an answer.
class AnsweredDialogs {
 public:
  AnsweredDialogs() : saved_(dialog_hooks()) {
    dialog_hooks().message = [this](QMessageBox& b) { messages.push_back(shown(b)); };
    dialog_hooks().file = [this](QFileDialog& d) { return file(d); };
    dialog_hooks().print = [this](QPrintDialog& d) { return print(d); };
    dialog_hooks().question = [this](QMessageBox& b) {
      questions.push_back(shown(b));
      return answer_yes;
    };
    dialog_hooks().choice = [this](QMessageBox& b) {
      questions.push_back(shown(b));
      return choose;
    };
  }
  ~AnsweredDialogs() { dialog_hooks() = saved_; }
  AnsweredDialogs(const AnsweredDialogs&) = delete;
  AnsweredDialogs& operator=(const AnsweredDialogs&) = delete;

  std::vector<ShownMessage> messages;
  std::vector<ShownMessage> questions;
  bool answer_yes = false;
  int choose = QMessageBox::Discard;  // the answer to a question with several
  std::function<bool(QFileDialog&)> file = [](QFileDialog&) { return false; };
  std::function<bool(QPrintDialog&)> print = [](QPrintDialog&) { return false; };

 private:
  DialogHooks saved_;
};

// Gathers the region of every paint the widget is given while it lives.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget& w, QRegion& painted) : painted_(painted) { w.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(e)->region();
    return false;
  }

 private:
  QRegion& painted_;
};

// The widget of a control, by its name; the test program stops when there is none.
template <typename W>
W* child(QWidget& window, const char* name) {
  W* found = window.findChild<W*>(name);
  if (!found) qFatal("no widget %s", name);
  return found;
}

// Windows that closed are deleted once control returns to an event loop;
// tests have none running, so they ask for it.
inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a person does at an open window, written "Form1/cmd_end": a click of
// a button, a menu entry triggered, or "close" for the window's close box.
inline void act(WindowManager& windows, const QString& step) {
  const QString window = step.section('/', 0, 0), what = step.section('/', 1);
  QWidget* w = windows.window(window.toStdString());
  QVERIFY2(w, qPrintable(window + " is not open"));
  if (what == "close") {
    w->close();
  } else if (auto* button = w->findChild<QPushButton*>(what)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (auto* action = w->findChild<QAction*>(what)) {
    action->trigger();
  } else {
    QFAIL(qPrintable(step + ": no such button or menu entry"));
  }
}

}  // namespace zh::test
