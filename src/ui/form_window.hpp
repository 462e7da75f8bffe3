#pragma once
// The window of any calculator form: frames, fields and buttons drawn from the
// form's declarations, bound both ways to the form, with a status line that
// tells why the last action stopped.

#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/form.hpp"
#include "ui/form_layout.hpp"
#include "ui/form_widgets.hpp"
#include "ui/window.hpp"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;

namespace zh {

class Drawing;

class FormWindow : public Window, private FormHost {
  Q_OBJECT

 public:
  // Draws the form, then runs its opening events with `today`.
  FormWindow(std::unique_ptr<Form> form, const Today& today);
  ~FormWindow() override;

  const Form& form() const { return *form_; }

  // What a person does, through the same path as an edit of the widget.
  // False when the action stopped early (the status line says why).
  bool type(std::string_view control, std::string_view text);
  bool pick(std::string_view control, int index);
  bool click(std::string_view control);

  // The sentence of the status line; empty while the last action ran to its end.
  QString status() const;

  // Replays a case's steps as a person would have made them, without the
  // message boxes they showed then, and takes `path` as the window's case file.
  void replay(const std::vector<Step>& steps, const QString& path);
  // The case file the window was opened from or saved to; empty for none.
  const QString& case_file() const { return case_file_; }
  // Changes since the case was opened or saved (or since the window opened).
  bool modified() const;
  // Changes a case file would keep: asked about before the window closes or
  // the program ends.
  bool unsaved() const;

  // How "打开算例…" opens a case: the window manager opens its window.
  void set_case_opener(std::function<void(const QString&)> opener) {
    open_case_ = std::move(opener);
  }
  // How F1 opens the guide at this window's section.
  void set_guide_opener(std::function<void()> opener) { open_guide_ = std::move(opener); }
  // How 文件 → 加入工程 adds the window's case to the open project.
  void set_project_adder(std::function<void()> adder) { add_to_project_ = std::move(adder); }
  // The project's member the window's case is, once it was opened from a
  // project or added to one; empty for none.
  const std::string& member() const { return member_; }
  void set_member(std::string id) { member_ = std::move(id); }

  // The calculation sheet of the last calculation, with the window's
  // sketches as they now stand and the title block `project`.
  SheetDocument sheet_document(const Project& project) const;

 signals:
  // Something a person did (or a case replayed) has run; the form may have changed.
  void acted();

 public slots:
  // 文件 → 计算书…: the preview of the sheet, opened once and then brought forward.
  void open_sheet();
  // 文件 → 两版对比…: the member under both code editions, where the window has them.
  void open_comparison();
  bool save_case();
  bool save_case_as();
  void open_case();

 protected:
  void closeEvent(QCloseEvent* event) override;
  int least_height() const override;
  QSize wanted_size() const override;
  QSize least_size() const override;
  void arrange_for(const QSize& room) override;

 private:
  // Who makes the actions that run now.
  enum class Running {
    Person,  // a person, or the window's opening: each action shows its outcome
    Replay,  // a case's steps: the window shows the case's end once, after its last step
    Repeat,  // the presses made again after an input changed: their messages become lines
             // of the status line
  };
  // What the screen shows that the end of an action brings up to date.
  struct Shown {
    bool current = true;  // the currency of the results the sketches were last drawn with
    bool fitted = true;   // no row was shown or hidden, no status line added or taken away,
                          // since the window's size was last fitted
  };

  void build();
  QWidget* make_menu_bar();
  void update_title();
  const std::map<std::string, ControlWidgets, std::less<>>& widgets() const {
    return layout_->widgets();
  }
  const std::vector<Drawing*>& drawings() const { return layout_->drawings(); }

  StatusLine* make_status_line();
  void focus_first_input();
  void step_option(const std::string& from, int delta);
  void press_on_enter(QLineEdit& edit, const std::string& name);
  std::string button_for_enter() const;
  void describe_refusals();
  void reveal_results();
  void bind(const Control& c, const ControlWidgets& w);

  bool act(const std::function<bool()>& action, std::string_view control);
  void after_input(std::string_view control, bool ran);
  void recalculate();
  void show_outcome(bool ran_to_end);
  void show_failure(const QString& sentence);
  void show_advice();
  QString with_notices(const QString& sentence) const;
  void show_currency();
  void fit_if_due();
  void mark(QWidget* field);
  void start_editing(const std::string& control);
  void finish_editing(const std::string& control);
  QPlainTextEdit* area_for(const std::string& report_view);
  bool confirm_out_of_date(const QString& action);

  // FormHost
  void show_message(const Message& m) override;
  void control_changed(const Control& c) override;
  void save_report(const std::string& report_view) override;
  void print_report(const std::string& report_view) override;
  bool close_window() override;

  std::unique_ptr<Form> form_;
  std::unique_ptr<FormLayout> layout_;
  Running running_ = Running::Person;
  Shown shown_;
  StatusLine* status_ = nullptr;
  QPointer<QWidget> marked_;
  QPointer<QWidget> stop_mark_;  // the red frame drawn over it
  // The yellow frames, by the control they stand round.
  std::map<std::string, QPointer<QWidget>, std::less<>> advice_marks_;
  // The field the person is typing in: the view leaves its text alone until
  // they leave it or press Enter, and then shows the form's text.
  std::string editing_;
  QString case_file_;
  std::size_t saved_revision_ = 0;
  // The controls a case being replayed changed: their widgets are brought up
  // to date once, after its last step.
  std::set<std::string, std::less<>> replayed_;
  QStringList notes_;  // the messages the presses made again showed
  std::function<void(const QString&)> open_case_;
  std::function<void()> open_guide_;
  std::function<void()> add_to_project_;
  std::string member_;
  QPointer<QWidget> sheet_window_;
  QPointer<QWidget> comparison_window_;
  std::map<std::string, QButtonGroup*, std::less<>> option_groups_;
  std::string last_press_;  // the calculate button pressed last
};

}  // namespace zh
