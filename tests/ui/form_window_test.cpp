// The generic window drawn from a form: what each declaration becomes, how a
// person's edits reach the form and the form's changes reach the widgets, and
// what the window says when an action stops.

#include "ui/form_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "../support/day.hpp"
#include "support.hpp"
#include "windows/registry.hpp"

namespace zh {

// A window with one of everything a calculator declares.
class Sample : public Form {
 public:
  // Counts runs of the txt_b handler. It is public so that typing_reaches_the_form_once_per_edit
  // can read it: one run per key, and none for the initial 200.
  int width_changes = 0;

  // Order of declaration is layout: a control belongs to the frame declared before it, and
  // same_row puts it beside the control just above. Moving a line here changes the positions that
  // frames_stand_in_columns_and_rows checks.
  Sample() : Form("Sample", "样例窗口") {
    frame("Frame1", "输入条件");
    label("heading", "几何输入条件", {.bold = true});
    label("note", "(说明)", {.same_row = true});
    // The handler writes to txt_echo, which is declared further down. That works because names are
    // looked up when the handler runs, after the whole form is built.
    text("txt_b", "梁宽度:", "200", {.unit = "mm", .tooltip = "梁截面宽度", .centred = true})
        .on_change = on([](Sample& w) {
      ++w.width_changes;
      w.write("txt_echo", "宽" + w.text_of("txt_b"));
    });
    text("txt_h", "梁高度", "500", {.same_row = true});
    // The starting text C20 is also an item, yet the list opens with no item picked;
    // lists_pick_items_and_keep_typed_text expects index -1 beside that text.
    list("cmb_c", "砼等级", "C20", {"C15", "C20", "C30"});
    text("txt_hidden", "隐藏值", "x", {.unit = "kN", .hidden = true});
    check("chk_eq", "考虑地震");
    // The second argument names the option group. All three buttons stand in Frame1, where Qt by
    // itself would let only one of them be selected, so opt_c in "load" shows that groups go by
    // name and not by frame.
    option("opt_a", "span", "简支", true);
    option("opt_b", "span", "连续");
    option("opt_c", "load", "恒载", true);
    frame("Frame2", "结果输出");
    button("cmd_go", "计算", on(&Sample::calculate));
    button("cmd_swap", "切换", on(&Sample::swap), {.same_row = true});
    // Throws on every click, standing in for a calculation that hits an unexpected exception. Its
    // text is what the status line has to show.
    button("cmd_bug", "故障", [](Form&) { throw std::out_of_range("表中没有这一行"); },
           {.same_row = true});
    button("cmd_close", "退出", on(&Sample::close_window), {.same_row = true});
    text("txt_echo", "回显");
    text("txt_out", "结果", "", {.disabled = true});
    frame("Frame3", "计算书", {.column = 1});
    // The form's own text breaks lines with \r\n; the report view must show and return it
    // correctly, see report_view_converts_line_ends_both_ways.
    area("report", "第一行\r\n第二行", {.report = true, .lines = 12});
    frame("notice_frame", "", {.column = 1, .boxed = false});
    label("notice", "网址", {.link = true});
  }

 private:
  // The message does not end the action: 2000 is above the limit, so it is announced and 4000 is
  // still written. The default 200 gives 400 in silence, and so would exactly 1000 give 2000.
  void calculate() {
    const double b = strict("txt_b");
    if (b > 1000) message("注意!!!：梁宽度大于1000", "筑衡结构");
    write("txt_out", b * 2);
  }
  // One action that hides, shows, enables and rewrites controls, so a single click tests each
  // route from form to widget. Only the fields are named; their labels and units have to follow by
  // themselves.
  void swap() {
    hide("txt_b");
    show("txt_hidden");
    enable("txt_out");
    write("report", "新的\r\n计算书");
  }
};

// Qt Test runs the private slots in the order declared, with init and cleanup around each test and
// around each row of a _data table. Every row therefore starts with a new window and the declared
// values.
class FormWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void draws_each_declaration_data();
  void draws_each_declaration();
  void frames_stand_in_columns_and_rows();
  void headings_links_and_the_report_have_their_fonts();
  void typing_reaches_the_form_once_per_edit();
  void lists_pick_items_and_keep_typed_text();
  void check_boxes_and_option_groups_follow_the_form();
  void form_changes_reach_the_widgets();
  void report_view_converts_line_ends_both_ways();
  void messages_show_with_their_title();
  void a_fault_in_a_handler_stays_in_the_window();
  void the_form_can_close_its_window();
  void status_line_names_the_field_that_stopped_data();
  void status_line_names_the_field_that_stopped();

 private:
  // Matches both the type and the object name, at any depth in the window. When nothing fits it
  // prints the name and returns null, so the log tells which widget was wanted if the test then
  // fails on the pointer.
  template <typename W>
  W* find(const char* name) {
    auto* w = window_->findChild<W*>(name);
    if (!w) qWarning("no widget %s", name);
    return w;
  }
  // The cast holds because init builds window_ from a Sample. The reference is const, so tests
  // change the form through the window, as a person would, and only read the result here.
  const Sample& sample() const { return static_cast<const Sample&>(window_->form()); }

  // Declared before window_ so that it is destroyed after it, the same order that cleanup follows.
  std::unique_ptr<test::AnsweredDialogs> dialogs_;
  std::unique_ptr<FormWindow> window_;
};

// The dialogs are set up first, so a message box raised at any time in the window's life meets a
// prepared answer and cannot hold up the run.
void FormWindowTest::init() {
  dialogs_ = std::make_unique<test::AnsweredDialogs>();
  window_ = std::make_unique<FormWindow>(std::make_unique<Sample>(), test::kDay);
  window_->present();
}

void FormWindowTest::cleanup() {
  // After the_form_can_close_its_window the pointer is already empty and this does nothing. The
  // dialogs go last, so they are still in place for whatever runs while things settle.
  window_.reset();
  test::settle();
  dialogs_.reset();
}

// One row for each kind of control. Check boxes, option buttons and push buttons carry their
// caption themselves, so their label column is empty although they show text.
void FormWindowTest::draws_each_declaration_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("label");  // the caption beside a field; empty when none
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("tooltip");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("centred field with unit and tooltip") << "txt_b"
                                                       << "QLineEdit"
                                                       << "梁宽度:"
                                                       << "mm"
                                                       << "梁截面宽度" << true << true;
  QTest::newRow("field without unit") << "txt_h"
                                      << "QLineEdit"
                                      << "梁高度"
                                      << ""
                                      << "" << true << true;
  QTest::newRow("editable list") << "cmb_c"
                                 << "QComboBox"
                                 << "砼等级"
                                 << ""
                                 << "" << true << true;
  // Hidden but still enabled: the two states are independent, and the row for txt_out covers the
  // opposite pair.
  QTest::newRow("hidden field, label and unit") << "txt_hidden"
                                                << "QLineEdit"
                                                << "隐藏值"
                                                << "kN"
                                                << "" << false << true;
  QTest::newRow("disabled field") << "txt_out"
                                  << "QLineEdit"
                                  << "结果"
                                  << ""
                                  << "" << true << false;
  QTest::newRow("check box") << "chk_eq"
                             << "QCheckBox"
                             << ""
                             << ""
                             << "" << true << true;
  QTest::newRow("option button") << "opt_b"
                                 << "QRadioButton"
                                 << ""
                                 << ""
                                 << "" << true << true;
  QTest::newRow("button") << "cmd_go"
                          << "QPushButton"
                          << ""
                          << ""
                          << "" << true << true;
  QTest::newRow("heading") << "heading"
                           << "QLabel"
                           << ""
                           << ""
                           << "" << true << true;
  QTest::newRow("report view") << "report"
                               << "QPlainTextEdit"
                               << ""
                               << ""
                               << "" << true << true;
}

void FormWindowTest::draws_each_declaration() {
  QFETCH(QString, name);
  QFETCH(QString, type);
  QFETCH(QString, label);
  QFETCH(QString, unit);
  QFETCH(QString, tooltip);
  QFETCH(bool, shown);
  QFETCH(bool, enabled);
  const auto* field = window_->findChild<QWidget*>(name);
  QVERIFY(field);
  // Asks by class name through Qt's meta-object, so a widget derived from the named class passes
  // too.
  QVERIFY(field->inherits(qPrintable(type)));
  // Visibility relative to the window: true when neither the widget nor a parent below the window
  // was hidden, whether or not the window itself is on the screen.
  QCOMPARE(field->isVisibleTo(window_.get()), shown);
  QCOMPARE(field->isEnabled(), enabled);
  QCOMPARE(field->toolTip(), tooltip);
  const auto* caption = window_->findChild<QLabel*>(name + ".label");
  // A missing label reads as an empty string, which compares equal to the "" in the table; a row
  // without a caption thus passes with no label at all.
  QCOMPARE(caption ? caption->text() : QString(), label);
  if (caption) {
    QCOMPARE(caption->isVisibleTo(window_.get()), shown);
    QCOMPARE(caption->toolTip(), tooltip);
  }
  const auto* after = window_->findChild<QLabel*>(name + ".unit");
  QCOMPARE(after ? after->text() : QString(), unit);
  if (after) QCOMPARE(after->isVisibleTo(window_.get()), shown);
}

// Frame1 and Frame2 stack on the left; Frame3 stands on the right with the
// unboxed notice under it; same_row controls share the row before them.
void FormWindowTest::frames_stand_in_columns_and_rows() {
  // Rectangles in the window's own coordinates. Controls in different frames have different
  // parents, so their plain geometry() could not be compared.
  const auto at = [&](const char* name) {
    const auto* w = window_->findChild<QWidget*>(name);
    return w ? QRect(w->mapTo(window_.get(), QPoint()), w->size()) : QRect();
  };
  const auto* input = find<QGroupBox>("Frame1");
  QVERIFY(input);
  QCOMPARE(input->title(), QString("输入条件"));
  QCOMPARE(find<QGroupBox>("Frame3")->title(), QString("计算书"));
  // An unboxed frame is no group box, yet it still exists as a widget under its name, which is how
  // its position is read below.
  QVERIFY(!window_->findChild<QGroupBox*>("notice_frame"));
  // QRect::bottom() is the last row inside the rectangle: a frame 100 high at 0 has bottom 99, and
  // one directly under it starts at 100. So > holds even when frames touch and fails as soon as
  // they overlap.
  QVERIFY(at("Frame2").top() > at("Frame1").bottom());
  QCOMPARE(at("Frame2").left(), at("Frame1").left());
  QVERIFY(at("Frame3").left() > at("Frame1").right());
  QVERIFY(at("notice_frame").top() > at("Frame3").bottom());
  QVERIFY(at("Frame3").contains(at("report")));
  // Controls in a row may differ in height, so their centres are compared and not their tops.
  QCOMPARE(at("note").center().y(), at("heading").center().y());
  QVERIFY(at("note").left() > at("heading").right());
  QCOMPARE(at("txt_h").center().y(), at("txt_b").center().y());
  // Measured from the unit and not from the field, since "mm" stands between the two fields.
  QVERIFY(at("txt_h").left() > at("txt_b.unit").right());
  QVERIFY(at("cmb_c").top() > at("txt_b").bottom());
  QCOMPARE(at("cmd_swap").center().y(), at("cmd_go").center().y());
  // Fields line up under each other although their captions differ in length.
  QCOMPARE(at("cmb_c").left(), at("txt_b").left());
  // The status line lies below both columns, whichever is the longer.
  QVERIFY(at("status_line").top() >= std::max(at("Frame2").bottom(), at("notice_frame").bottom()));
  QCOMPARE(find<QLineEdit>("txt_b")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  QCOMPARE(find<QLineEdit>("txt_h")->alignment() & Qt::AlignHCenter, Qt::AlignmentFlag(0));
  QCOMPARE(window_->windowTitle(), QString("样例窗口"));
}

void FormWindowTest::headings_links_and_the_report_have_their_fonts() {
  QVERIFY(find<QLabel>("heading")->font().bold());
  QVERIFY(!find<QLabel>("note")->font().bold());
  const auto* link = find<QLabel>("notice");
  QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  QVERIFY(link->font().underline());
  const auto* report = find<QPlainTextEdit>("report");
  QCOMPARE(report->font().pointSizeF(), 9.0);
  const QStringList families = report->font().families();
  // 宋体 where the machine has it, else the Noto face with the same half widths.
  if (QFontDatabase::families().contains("SimSun"))
    QCOMPARE(families.front(), QString("SimSun"));
  else
    QCOMPARE(families.front(), QString("Noto Sans Mono CJK SC"));
  // The report can be edited by hand; report_view_converts_line_ends_both_ways relies on typing
  // into it.
  QVERIFY(!report->isReadOnly());
  QVERIFY(report->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// textEdited, not every change of the text: the handler's own writes do not
// come back as edits.
void FormWindowTest::typing_reaches_the_form_once_per_edit() {
  auto* width = find<QLineEdit>("txt_b");
  width->selectAll();
  QTest::keyClicks(width, "350");
  QCOMPARE(sample().text_of("txt_b"), std::string("350"));
  // The first key replaces the selected 200, so the handler sees 3, 35 and 350: three runs. A
  // further run set off by the handler's own write would make the count higher.
  QCOMPARE(sample().width_changes, 3);
  QCOMPARE(find<QLineEdit>("txt_echo")->text(), QString("宽350"));
  QCOMPARE(width->text(), QString("350"));
  QCOMPARE(width->cursorPosition(), 3);
}

void FormWindowTest::lists_pick_items_and_keep_typed_text() {
  auto* grade = find<QComboBox>("cmb_c");
  QCOMPARE(grade->currentIndex(), -1);
  QCOMPARE(grade->currentText(), QString("C20"));
  grade->setFocus();
  QTest::keyClick(grade, Qt::Key_Down);
  // Compares the form with whatever item the key picked, without fixing which one; the check for
  // an index of at least 0 makes sure that it was an item.
  QCOMPARE(sample().control("cmb_c").index, grade->currentIndex());
  QCOMPARE(sample().text_of("cmb_c"), grade->currentText().toStdString());
  QVERIFY(grade->currentIndex() >= 0);
  // A typed text that is no item stays typed: Return and leaving the list do
  // not pick anything, and the list does not grow.
  grade->lineEdit()->selectAll();
  QTest::keyClicks(grade->lineEdit(), "C32");
  QTest::keyClick(grade->lineEdit(), Qt::Key_Return);
  // Moving the focus away is the second moment, after Return, at which an editable list could
  // replace the typed text by an item.
  find<QLineEdit>("txt_h")->setFocus();
  QCOMPARE(sample().control("cmb_c").index, -1);
  QCOMPARE(sample().text_of("cmb_c"), std::string("C32"));
  QCOMPARE(grade->currentIndex(), -1);
  QCOMPARE(grade->currentText(), QString("C32"));
  // An editable QComboBox by default adds an unknown text to its items on Return, which would make
  // this 4.
  QCOMPARE(grade->count(), 3);
  // Typing an item's text selects it, as picking it would.
  grade->lineEdit()->selectAll();
  QTest::keyClicks(grade->lineEdit(), "C30");
  // Indexes count from 0 in the declared order C15, C20, C30.
  QCOMPARE(sample().control("cmb_c").index, 2);
  QCOMPARE(grade->currentIndex(), 2);
  QCOMPARE(grade->currentText(), QString("C30"));
}

void FormWindowTest::check_boxes_and_option_groups_follow_the_form() {
  auto* quake = find<QCheckBox>("chk_eq");
  QTest::mouseClick(quake, Qt::LeftButton);
  QVERIFY(sample().control("chk_eq").checked);
  QVERIFY(quake->isChecked());
  auto* a = find<QRadioButton>("opt_a");
  auto* b = find<QRadioButton>("opt_b");
  auto* c = find<QRadioButton>("opt_c");
  QTest::mouseClick(b, Qt::LeftButton);
  // Selecting opt_b clears opt_a in the same group and leaves opt_c, alone in the other one,
  // selected.
  QVERIFY(b->isChecked() && !a->isChecked() && c->isChecked());
  QVERIFY(sample().control("opt_b").checked && !sample().control("opt_a").checked);
  // Clicking the selected option leaves it selected.
  QTest::mouseClick(b, Qt::LeftButton);
  QVERIFY(b->isChecked());
  QVERIFY(sample().control("opt_b").checked);
}

void FormWindowTest::form_changes_reach_the_widgets() {
  QTest::mouseClick(find<QPushButton>("cmd_swap"), Qt::LeftButton);
  for (const char* name : {"txt_b", "txt_b.label", "txt_b.unit"})
    QVERIFY2(!find<QWidget>(name)->isVisibleTo(window_.get()), name);
  // These were hidden from the start, so this also shows that widgets are made for hidden controls
  // and can appear later.
  for (const char* name : {"txt_hidden", "txt_hidden.label", "txt_hidden.unit"})
    QVERIFY2(find<QWidget>(name)->isVisibleTo(window_.get()), name);
  QVERIFY(find<QLineEdit>("txt_out")->isEnabled());
  QCOMPARE(find<QPlainTextEdit>("report")->toPlainText(), QString("新的\n计算书"));
  // A hidden field ignores what reaches it; the form keeps its text.
  window_->type("txt_b", "999");
  QCOMPARE(sample().text_of("txt_b"), std::string("200"));
}

void FormWindowTest::report_view_converts_line_ends_both_ways() {
  auto* report = find<QPlainTextEdit>("report");
  // QPlainTextEdit separates lines with a bare \n, so each \r\n of the form must arrive as one
  // break, without a stray \r or an empty line.
  QCOMPARE(report->toPlainText(), QString("第一行\n第二行"));
  report->moveCursor(QTextCursor::End);
  QTest::keyClick(report, Qt::Key_Return);
  QTest::keyClicks(report, "ab");
  // The Return key comes back to the form as \r\n, and the break that was there before is not
  // doubled.
  QCOMPARE(sample().text_of("report"), std::string("第一行\r\n第二行\r\nab"));
  report->selectAll();
  QTest::keyClick(report, Qt::Key_Delete);
  QCOMPARE(sample().text_of("report"), std::string());
}

void FormWindowTest::messages_show_with_their_title() {
  window_->type("txt_b", "2000");
  QTest::mouseClick(find<QPushButton>("cmd_go"), Qt::LeftButton);
  QCOMPARE(dialogs_->messages.size(), std::size_t(1));
  QCOMPARE(dialogs_->messages[0].title, QString("筑衡结构"));
  QCOMPARE(dialogs_->messages[0].text, QString("注意!!!：梁宽度大于1000"));
  // The action goes on once the message is acknowledged.
  QCOMPARE(find<QLineEdit>("txt_out")->text(), QString("4000"));
}

void FormWindowTest::a_fault_in_a_handler_stays_in_the_window() {
  QTest::mouseClick(find<QPushButton>("cmd_bug"), Qt::LeftButton);
  // Qt does not support exceptions passing through its event handling, so the window has to catch
  // this one during the click and show its text.
  QVERIFY(window_->status().contains("表中没有这一行"));
  QTest::mouseClick(find<QPushButton>("cmd_go"), Qt::LeftButton);
  // The next action that succeeds clears the line. The fault left the form usable: txt_b still
  // holds 200, hence 400.
  QCOMPARE(window_->status(), QString());
  QCOMPARE(find<QLineEdit>("txt_out")->text(), QString("400"));
}

void FormWindowTest::the_form_can_close_its_window() {
  QTest::mouseClick(find<QPushButton>("cmd_close"), Qt::LeftButton);
  // Closing hides the window but does not destroy it at once, which is why the form can still be
  // asked whether it closed.
  QVERIFY(!window_->isVisible());
  QVERIFY(sample().closed());
  window_.release()->deleteLater();  // closing hands the window to the event loop
}

// Each row gives what is typed and the words the status line must contain: the field's label, then
// the rejected text or the note that it is empty. "2.0.0" starts like a number, so reading only
// its beginning would let it through.
void FormWindowTest::status_line_names_the_field_that_stopped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("named");
  QTest::newRow("letters") << "abc" << QStringList{"梁宽度", "abc"};
  QTest::newRow("two points") << "2.0.0" << QStringList{"梁宽度", "2.0.0"};
  QTest::newRow("emptied") << "" << QStringList{"梁宽度", "未填写"};
}

// On the window of the bars-per-layer calculator: a width that is not a
// number stops the calculation; the next good one clears the status line.
void FormWindowTest::status_line_names_the_field_that_stopped() {
  QFETCH(QString, typed);
  QFETCH(QStringList, named);
  // A window of its own, built from the registry; the Sample window made by init plays no part
  // here.
  FormWindow zjpl(make_form("Form_zjpl"), test::kDay);
  auto* width = zjpl.findChild<QLineEdit*>("Text2");
  auto* calculate = zjpl.findChild<QPushButton*>("Command1");
  width->selectAll();
  // Clears the field explicitly, because the "emptied" row types nothing and would otherwise leave
  // the old width in place.
  QTest::keyClick(width, Qt::Key_Delete);
  QTest::keyClicks(width, typed);
  QTest::mouseClick(calculate, Qt::LeftButton);
  for (const QString& word : named)
    QVERIFY2(zjpl.status().contains(word), qPrintable(zjpl.status()));
  QVERIFY(width->property("stopped").toBool());
  // The red frame stands over the field it names.
  const QWidget* mark = zjpl.findChild<QWidget*>("stop_mark");
  QVERIFY(mark);
  QVERIFY(mark->geometry().contains(width->geometry()));
  // The calculation stopped before writing any result here.
  QCOMPARE(zjpl.findChild<QLineEdit*>("Text3")->text(), QString());
  width->selectAll();
  QTest::keyClicks(width, "300");
  QTest::mouseClick(calculate, Qt::LeftButton);
  QCOMPARE(zjpl.status(), QString());
  QVERIFY(!width->property("stopped").toBool());
  // findChild also finds hidden children, and nothing lets pending events run after the click, so
  // the mark must be gone by the time the action returns, not merely hidden or waiting for
  // deletion.
  QVERIFY(!zjpl.findChild<QWidget*>("stop_mark"));
  // Only the width was changed; with the other fields as the form declares them, 300 gives 6.
  QCOMPARE(zjpl.findChild<QLineEdit*>("Text4")->text(), QString("6"));
}

}  // namespace zh

// Supplies main() with a QApplication and runs the class. The moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(zh::FormWindowTest)
#include "form_window_test.moc"
