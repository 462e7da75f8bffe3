// A monkey at every registered window on the screen: seeded random key
// presses in fields and lists, clicks on buttons, boxes and labels, items
// picked with the keyboard, every dialog answered (messages acknowledged,
// questions and file dialogs answered either way). No event may crash the
// program or show a number that is not finite, and afterwards every widget
// shows what its control holds.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "monkey.hpp"
#include "support.hpp"
#include "ui/click_label.hpp"
#include "ui/form_widgets.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

// ZH_MONKEY_EVENTS sets the events per window for a longer run.
int events_per_window() {
  const char* n = std::getenv("ZH_MONKEY_EVENTS");
  return n && *n ? std::atoi(n) : 2000;
}

// Two texts that differ, as a failure message gives them: short ones whole,
// long ones (a report) by the first line that differs, with its number and
// both lengths, so the message holds what was compared.
QString compared(const QString& shown, const QString& held) {
  constexpr qsizetype kWhole = 80;
  if (shown.size() <= kWhole && held.size() <= kWhole)
    return "显示“" + shown + "”，控件中是“" + held + "”";
  const QStringList a = shown.split('\n'), b = held.split('\n');
  qsizetype k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  const auto line = [](const QStringList& lines, qsizetype at) {
    return at < lines.size() ? "“" + lines[at] + "”" : QStringLiteral("（无此行）");
  };
  return QString("显示 %1 个字符、控件中 %2 个字符，第 %3 行起不同：显示 %4，控件中是 %5")
      .arg(shown.size())
      .arg(held.size())
      .arg(k + 1)
      .arg(line(a, k), line(b, k));
}

// What a text area shows, character for character: its blocks as they
// stand (toPlainText() would give a no-break space typed into a field, and
// echoed by a report, as a plain one).
QString area_text(const QPlainTextEdit& area) {
  QStringList lines;
  for (QTextBlock b = area.document()->firstBlock(); b.isValid(); b = b.next()) lines << b.text();
  return lines.join('\n');
}

// The first control whose widget shows something else than the control
// holds, as a sentence; empty when they all agree.
QString disagreement(const FormWindow& w) {
  for (const Control& c : w.form().controls()) {
    const auto* field = w.findChild<const QWidget*>(qstr(c.name));
    if (!field || c.kind == Kind::Picture) continue;
    const QString name = qstr(c.name);
    if (field->isEnabled() != c.enabled) return name + " 的启用状态不符";
    if (field->isHidden() == c.visible) return name + " 的可见状态不符";
    if (!c.visible) continue;  // a hidden widget takes its control's text when shown
    QString shown, held;
    switch (c.kind) {
      case Kind::Text:
        shown = static_cast<const QLineEdit*>(field)->text(), held = qstr(c.text);
        break;
      case Kind::TextArea:
        shown = area_text(*static_cast<const QPlainTextEdit*>(field)), held = view_text(c.text);
        break;
      case Kind::List: {
        const auto* box = static_cast<const QComboBox*>(field);
        if (box->currentIndex() != c.index) return name + " 的选项不符";
        shown = box->currentText(), held = qstr(c.text);
        break;
      }
      case Kind::Check:
      case Kind::Option:
        if (static_cast<const QAbstractButton*>(field)->isChecked() != c.checked)
          return name + " 的勾选不符";
        break;
      case Kind::Button:
        shown = static_cast<const QAbstractButton*>(field)->text(), held = qstr(c.caption);
        break;
      case Kind::Label:
        shown = static_cast<const QLabel*>(field)->text(), held = qstr(c.caption);
        break;
      case Kind::Picture:
        break;
    }
    if (shown != held) return name + " " + compared(shown, held);
  }
  return {};
}

// One person at one window: the window, the dialogs' answers and the choices.
class ScreenMonkey {
 public:
  ScreenMonkey(const WindowEntry& window, test::AnsweredDialogs& dialogs, const QString& folder)
      : window_(window),
        dialogs_(dialogs),
        choices_(monkey::seed_for(window.name)),
        folder_(folder) {
    dialogs_.file = [this](QFileDialog& d) {
      if (choices_.below(2)) return false;
      d.selectFile(folder_ + "/saved");
      return true;
    };
    open();
  }
  ~ScreenMonkey() {
    dialogs_.choose = QMessageBox::Discard;
    if (w_) w_->close();
    test::settle();
  }
  ScreenMonkey(const ScreenMonkey&) = delete;
  ScreenMonkey& operator=(const ScreenMonkey&) = delete;

  // One event; the window opens again when the last one closed it.
  void event() {
    if (!w_) {
      test::settle();
      open();
    }
    dialogs_.answer_yes = choices_.below(2) == 1;
    constexpr int kChoices[] = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
    dialogs_.choose = kChoices[choices_.below(3)];
    const std::vector<const Control*> actors = reachable();
    if (actors.empty()) return;
    act(*actors[choices_.below(actors.size())]);
  }

  // Leaves the field being typed in, as a person does before reading the
  // window: the one with the focus, and the last one typed into (keys reach
  // a field without the focus as well).
  void finish() {
    if (!w_) return;
    for (QWidget* field : {QApplication::focusWidget(), typed_.data()})
      if (auto* edit = qobject_cast<QLineEdit*>(field); edit && edit->isVisible())
        QTest::keyClick(edit, Qt::Key_Return);
  }

  FormWindow* window() const { return w_; }
  std::size_t messages_seen = 0;

 private:
  void open() {
    w_ = new FormWindow(window_.make(), monkey::kMonkeyToday);
    w_->show();
    // Mostly the active window, where clicks move the focus and leaving a
    // field ends its typing; at times not, so that actions reach the window
    // while a field is still being typed in, as a label's click leaves it.
    if (choices_.below(4) != 0) QApplication::setActiveWindow(w_);
    messages_seen = 0;
  }

  // The controls a person can reach now: shown, enabled, acting on input.
  std::vector<const Control*> reachable() const {
    std::vector<const Control*> out;
    for (const Control& c : w_->form().controls()) {
      const auto* field = w_->findChild<QWidget*>(qstr(c.name));
      if (!field || !field->isVisible() || !field->isEnabled() || c.kind == Kind::Picture) continue;
      if (c.kind == Kind::Label && !qobject_cast<const ClickLabel*>(field)) continue;
      out.push_back(&c);
    }
    return out;
  }

  std::string some_text(const Control& c) {
    const auto& hostile = monkey::hostile_texts();
    if (choices_.below(3) == 0) return c.initial.substr(0, choices_.below(c.initial.size() + 1));
    std::string t(hostile[choices_.below(hostile.size())]);
    return t.find_first_of("\t\n") == std::string::npos ? t : std::string();
  }

  void type_into(QWidget* edit, const Control& c) {
    typed_ = edit;
    switch (choices_.below(5)) {
      case 0:
        QTest::keyClick(edit, Qt::Key_Backspace);
        return;
      case 1:
        QTest::keyClick(edit, Qt::Key_Return);
        return;
      case 2:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
        break;
      default:
        break;
    }
    // Key by key; a character no key of a US keyboard gives comes as the text
    // of a key press, as an input method sends it.
    for (const QChar ch : QString::fromStdString(some_text(c))) {
      if (ch.unicode() < 0x80)
        QTest::keyClick(edit, static_cast<char>(ch.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }

  void act(const Control& c) {
    QWidget* field = w_->findChild<QWidget*>(qstr(c.name));
    switch (c.kind) {
      case Kind::Text:
        return type_into(field, c);
      case Kind::TextArea:
        if (choices_.below(8) == 0) QTest::keyClicks(field, QStringLiteral("1"));
        return;
      case Kind::List: {
        auto* box = static_cast<QComboBox*>(field);
        if (choices_.below(2)) return type_into(box->lineEdit(), c);
        QTest::keyClick(box, choices_.below(2) ? Qt::Key_Down : Qt::Key_Up);
        return;
      }
      default:
        QTest::mouseClick(field, Qt::LeftButton);
        return;
    }
  }

  const WindowEntry& window_;
  test::AnsweredDialogs& dialogs_;
  monkey::SeededChoices choices_;
  QString folder_;
  QPointer<FormWindow> w_;
  QPointer<QWidget> typed_;
};

}  // namespace

class MonkeyWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void every_window_survives_random_events_data() {
    QTest::addColumn<int>("window");
    for (std::size_t i = 0; i < windows().size(); ++i)
      QTest::newRow(windows()[i].name.c_str()) << static_cast<int>(i);
  }

  void every_window_survives_random_events() {
    QFETCH(int, window);
    const WindowEntry& entry = windows()[static_cast<std::size_t>(window)];
    test::AnsweredDialogs dialogs;
    QTemporaryDir folder;
    ScreenMonkey monkey(entry, dialogs, folder.path());
    for (int i = 0, n = events_per_window(); i < n; ++i) {
      monkey.event();
      if (!monkey.window()) continue;
      const Form& form = monkey.window()->form();
      const auto fault = monkey::fault_shown(form, monkey.messages_seen);
      monkey.messages_seen = form.messages().size();
      if (fault) QFAIL(qPrintable(QString("第 %1 个事件之后：").arg(i + 1) + qstr(*fault)));
    }
    monkey.finish();
    if (FormWindow* w = monkey.window()) {
      const QString differs = disagreement(*w);
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
  }
};

}  // namespace zh

// The run is bounded by its events, not by a clock: Qt Test's five-minute
// watchdog, which spans every window of the data-driven function, would stop
// a long run or a slow machine's for nothing but the time it took.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
    qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  zh::MonkeyWindowTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "monkey_window_test.moc"
