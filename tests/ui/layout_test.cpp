// Every window on a 1024×768 screen, as an engineer opens it: it fits with no
// scroll bar of its own, its results stand whole, the status line moves no
// field, rows shown later make it grow, every control is named for a screen
// reader, and grey marks only what a person should recompute.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "core/step.hpp"
#include "opened.hpp"
#include "support.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

using test::opened;

QScrollArea* window_scroll(FormWindow& w) {
  return w.findChild<QScrollArea*>("window_scroll");
}

bool scrolls(FormWindow& w) {
  QScrollArea* s = window_scroll(w);
  return s->verticalScrollBar()->isVisible() || s->horizontalScrollBar()->isVisible();
}

QPoint place(FormWindow& w, const char* control) {
  QWidget* field = test::child<QWidget>(w, control);
  return field->mapTo(&w, QPoint(0, 0));
}

// Whether the field stands whole in what the window shows of its controls.
bool whole_in_view(FormWindow& w, QWidget* field) {
  QScrollArea* s = window_scroll(w);
  const QRect shown(s->viewport()->mapTo(&w, QPoint(0, 0)), s->viewport()->size());
  const QRect at(field->mapTo(&w, QPoint(0, 0)), field->size());
  return shown.contains(at);
}

// The visible result fields whose text stands cut by the window's edge.
QStringList cut_results(FormWindow& w) {
  QStringList cut;
  for (const Control& c : w.form().controls()) {
    if (!c.options.result || c.kind != Kind::Text || !c.visible) continue;
    if (!whole_in_view(w, test::child<QWidget>(w, c.name.c_str())))
      cut << QString::fromStdString(c.name);
  }
  return cut;
}

// The first text field a person types into.
std::string first_text_input(const Form& form) {
  for (const Control& c : form.controls())
    if (c.kind == Kind::Text && is_input(c) && c.enabled && c.visible) return c.name;
  return {};
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialogs_ = std::make_unique<test::AnsweredDialogs>(); }
  void cleanup() {
    dialogs_.reset();
    test::settle();
  }

  void the_screen_is_a_small_one() {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(room.width(), 1024);
    QVERIFY(room.height() <= 740);
  }

  // After opening, after a press, with an input changed since (the status
  // line saying so): everything shown, nothing scrolled, results whole.
  void every_window_fits_data() { test::every_window(); }
  void every_window_fits() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    const QRect room = w->screen()->availableGeometry();
    QVERIFY2(room.contains(w->frameGeometry()), qPrintable(window));
    QVERIFY2(!scrolls(*w), "open");
    QVERIFY(w->click(calculate_button(w->form())->name));
    QApplication::processEvents();
    QVERIFY2(!scrolls(*w), "after the press");
    // Every result of the press stands whole in its field.
    for (const Control& c : w->form().controls()) {
      if (!c.options.result || c.kind != Kind::Text || !c.visible) continue;
      auto* field = test::child<QLineEdit>(*w, c.name.c_str());
      const int text = field->fontMetrics().horizontalAdvance(field->text());
      QVERIFY2(text <= field->contentsRect().width() - 4,
               qPrintable(QString::fromStdString(c.name)));
      QCOMPARE(field->cursorPosition(), 0);
    }
    const std::string input = first_text_input(w->form());
    QVERIFY(!input.empty());
    w->type(input, "12");
    QApplication::processEvents();
    QVERIFY2(!scrolls(*w), "with the status line");
    QVERIFY(room.contains(w->frameGeometry()));
  }

  // Rows a check box or an option shows make the window grow, on the screen
  // and without a scroll bar; every result stays whole.
  void windows_that_grow_stay_on_the_screen_data() { every_window_fits_data(); }
  void windows_that_grow_stay_on_the_screen() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    const QRect room = w->screen()->availableGeometry();
    QVERIFY(w->click(calculate_button(w->form())->name));
    for (const Control& c : w->form().controls()) {
      if ((c.kind != Kind::Check && c.kind != Kind::Option) || !c.enabled || !c.visible) continue;
      w->click(c.name);
      w->click(calculate_button(w->form())->name);
      QApplication::processEvents();
      QVERIFY2(room.contains(w->frameGeometry()), c.name.c_str());
      QVERIFY2(!scrolls(*w), c.name.c_str());
      QVERIFY2(cut_results(*w).isEmpty(),
               qPrintable(QString::fromStdString(c.name) + ": " + cut_results(*w).join(' ')));
    }
  }

  // A window of two code editions fits as well by the edition in force:
  // after a person picks it, after a press, with a result to check whole.
  void the_current_edition_fits_data() {
    QTest::addColumn<QString>("window");
    for (const WindowEntry& e : windows())
      if (e.make()->has(kEditionList))
        QTest::newRow(e.name.c_str()) << QString::fromStdString(e.name);
  }
  void the_current_edition_fits() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    const QRect room = w->screen()->availableGeometry();
    QVERIFY(w->pick(kEditionList, 1));
    QApplication::processEvents();
    QVERIFY2(!scrolls(*w), "picked");
    QVERIFY(w->click(calculate_button(w->form())->name));
    QApplication::processEvents();
    QVERIFY2(!scrolls(*w), "after the press");
    QVERIFY(room.contains(w->frameGeometry()));
    QVERIFY2(cut_results(*w).isEmpty(), qPrintable(cut_results(*w).join(' ')));
    // The field the edition names anew says so beside it.
    if (w->form().has("txt_ms") && w->form().control("txt_ms").visible) {
      QString caption = test::child<QLabel>(*w, "txt_ms.label")->text();
      QCOMPARE(caption.remove('\n'),
               QString::fromStdString(w->form().control("txt_ms").shown_caption()));
    }
  }

  // At a large scale on a small screen a window may scroll, vertically only:
  // its columns stand one below the other when they cannot stand side by side.
  void windows_scroll_only_vertically_data() { every_window_fits_data(); }
  void windows_scroll_only_vertically() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    QVERIFY(w->click(calculate_button(w->form())->name));
    QApplication::processEvents();
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
    QScrollArea* s = window_scroll(*w);
    QVERIFY(!s->horizontalScrollBar()->isVisible());
    QVERIFY2(s->widget()->width() <= s->viewport()->width(), qPrintable(window));
    QVERIFY2(s->widget()->width() >= s->widget()->minimumSizeHint().width(), qPrintable(window));
    // A window that does not scroll cuts no result; one that does shows the
    // results of the press, the first of them at least whole.
    const QStringList cut = cut_results(*w);
    if (!s->verticalScrollBar()->isVisible()) QVERIFY2(cut.isEmpty(), qPrintable(cut.join(' ')));
    for (const Control& c : w->form().controls()) {
      if (!c.options.result || c.kind != Kind::Text || !c.visible) continue;
      QVERIFY2(whole_in_view(*w, test::child<QWidget>(*w, c.name.c_str())), c.name.c_str());
      break;
    }
  }

  // On a screen too narrow even for its frames in one column (1024×768 at
  // twice the size) a window scrolls sideways too, rather than cutting off
  // its right side where nothing could reach it.
  void no_window_is_cut_off_at_its_right_data() { every_window_fits_data(); }
  void no_window_is_cut_off_at_its_right() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    QApplication::processEvents();
    QScrollArea* s = window_scroll(*w);
    QVERIFY2(s->widget()->width() >= s->widget()->minimumSizeHint().width(), qPrintable(window));
    if (s->widget()->width() > s->viewport()->width())
      QVERIFY2(s->horizontalScrollBar()->isVisible(), qPrintable(window));
  }

  // The status line stands below the fields: a sentence of several lines
  // makes the window grow and leaves every field where it was.
  void the_status_line_never_moves_the_fields() {
    auto w = opened("Form_zlgj");
    const QPoint hb = place(*w, "txt_hb"), spacing = place(*w, "Txt_gjfw");
    const int height = w->height();
    QVERIFY(w->type("txt_hb", "x"));
    QVERIFY(!w->click("Command1"));
    QApplication::processEvents();
    QVERIFY(w->status().size() > 20);
    QCOMPARE(place(*w, "txt_hb"), hb);
    QCOMPARE(place(*w, "Txt_gjfw"), spacing);
    QVERIFY(w->height() >= height);
    QVERIFY(!scrolls(*w));
    QVERIFY(!test::child<QWidget>(*w, "Txt_gjfw")->visibleRegion().isEmpty());
    // The sentence gone, the window gives back the lines it took, and no
    // field has moved.
    QVERIFY(w->type("txt_hb", "600"));
    QVERIFY(w->click("Command1"));
    QApplication::processEvents();
    QVERIFY(w->status().isEmpty());
    QCOMPARE(w->height(), height);
    QCOMPARE(place(*w, "txt_hb"), hb);
  }

  // Ticking a box that shows rows makes room for them.
  void rows_shown_later_grow_the_window() {
    auto w = opened("Form_yj");
    const int height = w->height();
    QVERIFY(w->click("Command1"));
    QVERIFY(w->click("Chk_200"));
    QApplication::processEvents();
    QVERIFY(w->height() > height);
    QVERIFY(!scrolls(*w));
    for (const char* name : {"Text1", "Text2", "Text3"})
      QVERIFY2(!test::child<QWidget>(*w, name)->visibleRegion().isEmpty(), name);
  }

  // A window keeps its size: no window manager offers to maximise it.
  void windows_are_of_a_fixed_size() {
    for (const char* name : {"Form_zjpl", "form_lt", "Form_kkl"}) {
      auto w = opened(name);
      QCOMPARE(w->minimumSize(), w->maximumSize());
    }
  }

  // Long results show their first characters, the whole text in the tooltip.
  void a_long_result_shows_its_start() {
    auto w = opened("Form_kkl");
    QVERIFY(w->click("cmd_js"));
    auto* bars = test::child<QLineEdit>(*w, "txt_as23");
    QCOMPARE(bars->cursorPosition(), 0);
    QCOMPARE(bars->toolTip(), bars->text());
  }

  // A result's tooltip, its whole text, stands beside it: not over the
  // result below, which a person may be reading next.
  void a_result_tip_leaves_the_next_result_free() {
    auto w = opened("Form_kkl");
    QVERIFY(w->click("cmd_js"));
    auto* first = test::child<QLineEdit>(*w, "txt_av");
    auto* next = test::child<QLineEdit>(*w, "txt_c");
    const QPoint over = first->rect().center();
    QHelpEvent tip(QEvent::ToolTip, over, first->mapToGlobal(over));
    QApplication::sendEvent(first, &tip);
    QWidget* label = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible()) label = top;
    QVERIFY(label);
    QCOMPARE(qobject_cast<QLabel*>(label)->text(), first->text());
    const QRect below(next->mapToGlobal(QPoint(0, 0)), next->size());
    QVERIFY2(!label->geometry().intersects(below), "the tip covers the next result");
    QToolTip::hideText();
  }

  // What a screen reader says of each control is its caption, with the unit
  // as the description; a control without a caption is named by the label
  // or button beside it.
  void every_control_is_named_data() { every_window_fits_data(); }
  void every_control_is_named() {
    QFETCH(QString, window);
    auto w = opened(window.toStdString());
    for (const Control& c : w->form().controls()) {
      if (c.kind != Kind::Text && c.kind != Kind::List && c.kind != Kind::Check &&
          c.kind != Kind::Option && c.kind != Kind::TextArea)
        continue;
      if (!c.visible) continue;  // no reader is told of what nobody sees
      auto* field = test::child<QWidget>(*w, c.name.c_str());
      QVERIFY2(!field->accessibleName().isEmpty(), c.name.c_str());
      if (!c.options.unit.empty())
        QVERIFY2(!field->accessibleDescription().isEmpty(), c.name.c_str());
    }
  }
  void names_are_the_captions() {
    auto w = opened("form_lt");
    QCOMPARE(test::child<QWidget>(*w, "text1")->accessibleName(), QString("水平步级数"));
    QCOMPARE(test::child<QWidget>(*w, "Cmb_Hnt")->accessibleName(), QString("梯砼等级(C20~C40)"));
    QCOMPARE(test::child<QComboBox>(*w, "Cmb_Hnt")->lineEdit()->accessibleName(),
             QString("梯砼等级(C20~C40)"));
    QCOMPARE(test::child<QWidget>(*w, "text11")->accessibleDescription(), QString("> 0 mm"));
    QCOMPARE(test::child<QWidget>(*w, "text4")->accessibleDescription(), QString("≥ 0 mm"));
    QCOMPARE(test::child<QWidget>(*w, "text4")->toolTip(), QString("≥ 0 mm\n常见范围 ≤ 100000 mm"));
    QCOMPARE(test::child<QWidget>(*w, "text1")->toolTip(),
             QString("≥ 1 级，整数\n常见范围 ≤ 100 级"));
    auto nd = opened("Form_nd");
    QCOMPARE(test::child<QWidget>(*nd, "Option2")->accessibleName(),
             QString("直接输入弯矩(kN/m2)"));
    auto kkl = opened("Form_kkl");
    QCOMPARE(test::child<QWidget>(*kkl, "txt_jkb")->accessibleName(), QString("剪跨比"));
  }

  // A window opens with the focus on its first input; an option group is one
  // stop of the Tab key, and the arrows choose within it.
  void the_first_input_has_the_focus() {
    auto lpgl = opened("Form_lpgl");
    QCOMPARE(lpgl->focusWidget(), test::child<QWidget>(*lpgl, "Option1"));
    auto zjpl = opened("Form_zjpl");
    QCOMPARE(zjpl->focusWidget(), test::child<QWidget>(*zjpl, "Combo1"));
  }
  void an_option_group_is_one_tab_stop() {
    auto w = opened("Form_lpgl");
    int stops = 0;
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"})
      stops += (test::child<QWidget>(*w, name)->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    QCOMPARE(stops, 1);
    auto* first = test::child<QRadioButton>(*w, "Option1");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Down);
    QVERIFY(w->form().control("Option2").checked);
    QCOMPARE(w->focusWidget(), test::child<QWidget>(*w, "Option2"));
    QVERIFY(test::child<QWidget>(*w, "Option2")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(first->focusPolicy() & Qt::TabFocus));
    QTest::keyClick(w->focusWidget(), Qt::Key_Up);
    QVERIFY(w->form().control("Option1").checked);
  }

  // Grey is what a person should recompute: a complete press makes every
  // result black, an input no result depends on greys none.
  void a_complete_press_makes_the_window_current() {
    auto w = opened("Form_jg");
    QVERIFY(w->click("Command1"));
    QVERIFY(w->type("txt_m", "60"));
    QVERIFY(!w->form().current());
    auto* stale = test::child<QWidget>(*w, "Text7");
    QVERIFY(stale->property("outOfDate").toBool());
    QCOMPARE(stale->palette().color(QPalette::Text), QColor(150, 150, 150));
    // Grey is the text alone: the field keeps the colours it inherits.
    QCOMPARE(stale->palette().color(QPalette::Base), w->palette().color(QPalette::Base));
    QVERIFY(w->click("Command1"));
    QVERIFY(w->form().current());
    QCOMPARE(stale->palette().color(QPalette::Text), w->palette().color(QPalette::Text));
    QVERIFY(w->click("Check2"));
    QVERIFY(w->form().current());
    for (const char* name : {"Text3", "Text6", "Text7"})
      QVERIFY2(!test::child<QWidget>(*w, name)->property("outOfDate").toBool(), name);
  }
  void a_thickness_refused_then_accepted_is_black_after_the_press() {
    auto w = opened("form_lt");
    QVERIFY(w->click("command1"));
    auto* thickness = test::child<QLineEdit>(*w, "text11");
    const QColor black = thickness->palette().color(QPalette::Text);
    thickness->selectAll();
    QTest::keyClicks(thickness, "16");  // "1", then "16": too thin, refused
    QVERIFY(!w->status().isEmpty());
    QTest::keyClick(thickness, Qt::Key_0);  // 160: accepted
    QVERIFY(w->click("command1"));
    QCOMPARE(thickness->palette().color(QPalette::Text), black);
    QVERIFY(!thickness->property("outOfDate").toBool());
  }
  // A press that stops greys only what it did not reach, and says which; what
  // it wrote is black (Form_fjgj's stirrups, Form_zlgj's count), and grey is
  // never said of results that are empty.
  void a_stopped_press_greys_only_what_it_left() {
    auto w = opened("Form_fjgj");
    QVERIFY(w->click("Command1"));
    QVERIFY(w->type("cmb_sd", "IV级"));
    QVERIFY(!w->click("Command1"));
    for (const char* written : {"Txt_gj", "txt_fgj", "Txt_gjfw"})
      QVERIFY2(!test::child<QWidget>(*w, written)->property("outOfDate").toBool(), written);
    for (const char* left : {"txt_dj", "txt_fdj"})
      QVERIFY2(test::child<QWidget>(*w, left)->property("outOfDate").toBool(), left);
    QVERIFY2(w->status().contains("“集中力处附加吊筋数”、“吊筋承受集中力”仍是此前一次计算的结果"),
             qPrintable(w->status()));

    auto zlgj = opened("Form_zlgj");
    QVERIFY(zlgj->click("Command1"));
    QVERIFY(zlgj->type("txt_nl", "1"));
    QVERIFY(zlgj->type("txt_dl", "10"));
    QVERIFY(!zlgj->click("Command1"));
    QVERIFY(!test::child<QWidget>(*zlgj, "Txt_gj")->property("outOfDate").toBool());
    QCOMPARE(test::child<QLineEdit>(*zlgj, "Txt_gjfw")->text(), QString());
    // Typing after a guard emptied every result: nothing grey to speak of.
    auto zjpl = opened("Form_zjpl");
    QVERIFY(zjpl->click("Command1"));
    QVERIFY(zjpl->type("Text5", "200"));
    QVERIFY(!zjpl->click("Command1"));
    QCOMPARE(test::child<QLineEdit>(*zjpl, "Text3")->text(), QString());
    QVERIFY(zjpl->type("Text2", "700"));
    QVERIFY2(!zjpl->status().contains("灰色"), qPrintable(zjpl->status()));
  }
  // The placement checks of Form_fjgj may be left empty, as its frame says;
  // their verdicts then check nothing, and the window says so.
  void empty_check_sizes_are_said_to_check_nothing() {
    auto w = opened("Form_fjgj");
    for (const char* size : {"txt_bcl", "txt_hcl", "txt_hzl"}) QVERIFY(w->type(size, ""));
    QVERIFY(w->click("Command1"));
    QCOMPARE(test::child<QLineEdit>(*w, "Txt_gjfw")->text(), QString("超限,请重选箍筋"));
    QVERIFY2(w->status().contains("未作验算"), qPrintable(w->status()));
  }

  // The rules of a press that needs no bars leave two fields as they were;
  // pressing again would not change them, so the line says where they are from.
  void results_a_press_leaves_are_told_as_earlier_ones() {
    auto w = opened("Form_kkl");
    QVERIFY(w->click("cmd_js"));
    QVERIFY(w->type("txt_d0", "40"));
    QVERIFY(w->click("cmd_js"));
    QCOMPARE(w->status(),
             QString("灰色的“附加垂直箍筋区域(C)”、“截面验算信息”是此前一次计算的结果："
                     "按这些输入计算时不改写它们。"));
  }

  // The file dialogs give sizes, dates and folders in Chinese whatever the
  // system's locale: here it is C.
  void file_dialogs_speak_chinese() {
    QTemporaryDir folder;
    QFile file(folder.filePath("case.zhc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    QDir(folder.path()).mkdir("cases");
    QStringList shown;
    dialogs_->file = [&](QFileDialog& d) {
      d.setDirectory(folder.path());
      list_details(d, shown);
      return false;
    };
    auto w = opened("Form_zjpl");
    w->save_case_as();
    QVERIFY2(shown.contains("文件夹"), qPrintable(shown.join('|')));
    QVERIFY2(shown.contains("2 字节"), qPrintable(shown.join('|')));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY2(shown.filter(today).size() == 2, qPrintable(shown.join('|')));
  }

  // A report view's banner names the button the window has.
  void banners_name_the_calculate_button_data() { every_window_fits_data(); }
  void banners_name_the_calculate_button() {
    QFETCH(QString, window);
    const std::unique_ptr<Form> form = make_form(window.toStdString());
    if (form->report_view().empty()) return;
    const std::string banner = form->text_of(form->report_view());
    const std::string caption = calculate_button(*form)->caption;
    QVERIFY2(banner.find("按“" + caption + "”") != std::string::npos, banner.c_str());
  }

 private:
  // The size, kind and date columns of a file dialog's two entries.
  static void list_details(QFileDialog& d, QStringList& shown) {
    const auto* details = d.findChild<QTreeView*>("treeView");
    QVERIFY(details);
    const QAbstractItemModel* model = details->model();
    QTRY_COMPARE(model->rowCount(details->rootIndex()), 2);
    for (int row = 0; row < 2; ++row)
      for (int column = 1; column < 4; ++column)
        shown << model->index(row, column, details->rootIndex()).data().toString();
  }

  std::unique_ptr<test::AnsweredDialogs> dialogs_;
};

}  // namespace zh

QTEST_MAIN(zh::LayoutTest)
#include "layout_test.moc"
