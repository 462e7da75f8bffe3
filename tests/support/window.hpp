#pragma once
// What the calculator tests share: a window driven by a person's steps as
// scripts write them, what it asked of its host, and the golden reports it
// is compared with.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/form.hpp"
#include "core/step.hpp"
#include "day.hpp"
#include "files.hpp"

namespace zh::test {

// A golden file of tests/data/<family>, byte for byte.
inline std::string golden(const std::string& family, const std::string& name) {
  const auto path = std::filesystem::path(ZH_TEST_DATA) / family / name;
  if (!std::filesystem::exists(path)) ADD_FAILURE() << "missing fixture " << path;
  return file_bytes(path);
}

// A report's lines: CR LF between them, none after the last.
inline std::vector<std::string> lines_of(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = report.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(report.substr(from, at - from));
  lines.push_back(report.substr(from));
  return lines;
}

// A report that differs from `defaults` (its lines) exactly in the lines
// `changed` lists (1-based): every other line stands as it does there.
inline void expect_lines(const std::string& report, const std::vector<std::string>& defaults,
                         const std::map<int, std::string>& changed) {
  const std::vector<std::string> lines = lines_of(report);
  ASSERT_EQ(lines.size(), defaults.size());
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    const auto line = changed.find(static_cast<int>(n));
    EXPECT_EQ(lines[n - 1], line == changed.end() ? defaults[n - 1] : line->second) << "line " << n;
  }
}

// The texts of the named controls, in order, for one comparison.
inline std::vector<std::string> texts(const Form& form, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names) out.push_back(form.text_of(n));
  return out;
}

inline void expect_texts(const Form& form, const std::map<std::string, std::string>& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(form.text_of(name), text) << name;
}

// The last action stopped at `control`, saying `sentence`.
inline void expect_stopped(const Form& form, const std::string& control,
                           const std::string& sentence) {
  ASSERT_TRUE(form.last_stop());
  EXPECT_EQ(form.last_stop()->control, control);
  EXPECT_EQ(form.last_stop()->sentence, sentence);
}

// The last action stopped at `control` with a sentence that begins with
// `sentence` (a guard adds which results it wrote or emptied).
inline void expect_stop(const Form& form, const std::string& control, const std::string& sentence) {
  ASSERT_TRUE(form.last_stop());
  EXPECT_EQ(form.last_stop()->control, control);
  EXPECT_EQ(form.last_stop()->sentence.substr(0, sentence.size()), sentence);
}

struct RecordingHost : FormHost {
  std::vector<std::string> calls;
  void save_report(const std::string& view) override { calls.push_back("save " + view); }
  void print_report(const std::string& view) override { calls.push_back("print " + view); }
  bool close_window() override {
    calls.push_back("close");
    return true;
  }
};

// A window opened on `today` as the launcher opens it, a copy of the window
// as declared; a step is NAME=TEXT (types), NAME#K (picks item K) or NAME!
// (clicks).
template <typename F>
struct Window {
  RecordingHost host;
  F form = prepared<F>();

  explicit Window(const Today& today = kDay) {
    form.set_host(&host);
    form.open(today);
  }

  // Opened, and then the steps, which must run to their end.
  explicit Window(const std::vector<std::string>& steps, const Today& today = kDay)
      : Window(today) {
    run(steps);
  }

  bool step(const std::string& s) { return apply_step(form, parse_step(s)); }

  // Steps that must run to their end.
  void run(const std::vector<std::string>& steps) {
    for (const std::string& s : steps) ASSERT_TRUE(step(s)) << s;
  }

  // A press of the window's calculate button that must run to its end.
  void press() {
    const std::string button = calculate_button();
    ASSERT_TRUE(form.click(button))
        << button << " stopped: " << form.last_stop().value_or(Stop{}).sentence;
  }

  // A press of the calculate button that must stop; why it stopped.
  Stop stopped_press() {
    const std::string button = calculate_button();
    EXPECT_FALSE(form.click(button)) << button << " ran to its end";
    return form.last_stop().value_or(Stop{});
  }

  // The button a person presses to calculate: the first one declared to
  // calculate, whatever the window calls it (Command1, command1, cmd_js).
  std::string calculate_button() const {
    const Control* button = zh::calculate_button(form);
    if (!button) ADD_FAILURE() << form.name() << " has no calculate button";
    return button ? button->name : "";
  }

  const std::string& get(const std::string& name) const { return form.text_of(name); }
  std::string report() const { return get(form.report_view()); }
};

}  // namespace zh::test
