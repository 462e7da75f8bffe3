// Cases: what a person did, kept as steps and replayed into a fresh window,
// and the files a reader refuses.
#include "core/case_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/day.hpp"
#include "core/step.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

std::unique_ptr<Form> opened(std::string_view window) {
  std::unique_ptr<Form> f = make_form(window);
  f->open(test::kDay);
  return f;
}

std::vector<std::string> texts(const std::vector<Step>& steps) {
  std::vector<std::string> out;
  for (const Step& s : steps) out.push_back(step_text(s));
  return out;
}

// Every control as the person sees it.
void expect_same_state(const Form& a, const Form& b) {
  ASSERT_EQ(a.controls().size(), b.controls().size());
  for (std::size_t i = 0; i < a.controls().size(); ++i) {
    const Control& x = a.controls()[i];
    const Control& y = b.controls()[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.text, y.text);
    EXPECT_EQ(x.index, y.index);
    EXPECT_EQ(x.checked, y.checked);
    EXPECT_EQ(x.enabled, y.enabled);
    EXPECT_EQ(x.visible, y.visible);
    EXPECT_EQ(a.current(x.name), b.current(y.name));
  }
}

TEST(Journal, KeepsWhatActedWithEditsOfOneFieldMerged) {
  const std::unique_ptr<Form> f = opened("form_lt");
  for (const char* t : {"1", "12", "120"}) f->type("text2", t);  // typed key by key
  f->type("text11", "90");  // disabled before the first calculation: nothing happens
  f->pick("cmb_mc", 1);
  f->click("command1");
  f->click("Command4");  // the save button changes nothing a case brings back
  f->type("Text14", "15");
  f->type("Text14", "150");
  f->type("text1", "x");  // a step that stops is still what the person did
  f->click("command1");
  EXPECT_EQ(texts(f->journal()), (std::vector<std::string>{"text2=120", "cmb_mc#1", "command1!",
                                                           "Text14=150", "text1=x", "command1!"}));
}

// A fresh window that replays a case shows the same texts in every control:
// overrides typed after the calculation, option buttons and check boxes.
TEST(CaseFile, ReplayingACaseGivesTheSameWindow) {
  const struct {
    const char* window;
    std::vector<std::string> steps;
  } cases[] = {
      {"form_lt", {"text1=10", "cmb_mc#1", "command1!", "text11=100", "Text14=150"}},
      {"Form_lpgl", {"Option3!", "Option7!", "txt_mg=2.5", "Command1!"}},
      {"Form_yj", {"Chk_200!", "Text1=4", "chk_20!", "Command1!", "Txt_b=abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const std::unique_ptr<Form> made = opened(c.window);
    for (const std::string& s : c.steps) apply_step(*made, parse_step(s));
    const Case read = read_case(case_bytes(made->name(), made->journal()), make_form);
    EXPECT_EQ(read.window, c.window);
    const std::unique_ptr<Form> replayed = opened(read.window);
    for (const Step& s : read.steps) apply_step(*replayed, s);
    expect_same_state(*made, *replayed);
  }
}

TEST(CaseFile, WritesTheFormatTheWindowAndTheSteps) {
  EXPECT_EQ(case_bytes("Form_zjpl", {parse_step("Text2=1,000"), parse_step("Command1!")}),
            "{\n  \"format\": 1,\n  \"window\": \"Form_zjpl\",\n  \"steps\": [\n"
            "    \"Text2=1,000\",\n    \"Command1!\"\n  ]\n}\n");
}

TEST(CaseFile, RefusesWhatItCannotReplayAndSaysWhy) {
  const struct {
    const char* name;
    const char* bytes;
    const char* says;
  } cases[] = {
      {"truncated", R"({"format": 1, "window": "form_lt", "steps": ["text1=1)", "JSON 格式有误"},
      {"not an object", R"(["form_lt"])", "不是一个 JSON 对象"},
      {"newer format", R"({"format": 2, "window": "form_lt", "steps": []})",
       "由更新版本的程序保存（格式 2）"},
      {"no format", R"({"window": "form_lt", "steps": []})", "没有算例的格式编号"},
      // A format told as what it is: past the range (not wrapped round to -1),
      // with decimals, quoted, no number at all.
      {"a format past the integers",
       R"({"format": 18446744073709551615, "window": "form_lt", "steps": []})",
       "算例的格式编号 18446744073709551615 超出了范围"},
      {"a format past what any integer holds",
       R"({"format": 18446744073709551616, "window": "form_lt", "steps": []})",
       "算例的格式编号 1.8446744073709552e+19 超出了范围"},
      {"a format with decimals", R"({"format": 1.0, "window": "form_lt", "steps": []})",
       "算例的格式编号 1.0 带有小数，应是整数"},
      {"a quoted format", R"({"format": "1", "window": "form_lt", "steps": []})",
       "算例的格式编号 \"1\" 加了引号，应是不加引号的整数"},
      {"a format that is no number", R"({"format": true, "window": "form_lt", "steps": []})",
       "算例的格式编号 true 不是数字"},
      {"a format below one", R"({"format": -1, "window": "form_lt", "steps": []})",
       "算例的格式编号 -1 无效"},
      {"unknown window", R"({"format": 1, "window": "Form_nope", "steps": []})",
       "算例所属的窗口“Form_nope”在本程序中不存在"},
      {"unknown control", R"({"format": 1, "window": "form_lt", "steps": ["Text99=1"]})",
       "算例的第 1 步“Text99=1”无法执行：窗口 form_lt 没有控件 Text99"},
      {"a step no person could make",
       R"({"format": 1, "window": "form_lt", "steps": ["text1=8", "command1#0"]})",
       "算例的第 2 步“command1#0”无法执行"},
      {"an item out of range", R"({"format": 1, "window": "form_lt", "steps": ["cmb_mc#7"]})",
       "没有第 7 项"},
      {"a step that is no text", R"({"format": 1, "window": "form_lt", "steps": [3]})",
       "算例的第 1 步不是文字"},
      {"not UTF-8", "{\"format\": 1, \"window\": \"form_lt\", \"steps\": [\"text1=\xff\"]}",
       "JSON 格式有误"},
      {"a NUL in a step", R"({"format": 1, "window": "form_lt", "steps": ["text1=1\u00002"]})",
       "算例的第 1 步含有空字符（NUL）"},
      {"a number past the double range", R"({"format": 1e400, "window": "form_lt", "steps": []})",
       "其中的数字超出了范围"},
      // A case is one object and its list of steps, each key once.
      {"a key given twice",
       R"({"format": 1, "window": "Form_zjpl", "window": "form_lt", "steps": []})",
       "文件不是有效的算例（“window”出现了不止一次）"},
      {"nested in a key a case does not have",
       R"({"format": 1, "window": "form_lt", "steps": [], "note": [[1]]})",
       "文件不是有效的算例（嵌套超过了两层：算例是一个对象和其中的步骤列表）"},
      {"a step that is a list", R"({"format": 1, "window": "form_lt", "steps": [["text1=1"]]})",
       "算例的第 1 步不是文字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_case(c.bytes, make_form);
      ADD_FAILURE() << "read";
    } catch (const CaseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// A case of nothing but brackets, as large as a case may be, is refused at
// its first bracket too deep, in little memory: here the reading runs with
// 256 MiB to its name, where building all those lists took 1.26 GB.
TEST(CaseFile, AFileOfBracketsIsRefusedInLittleMemory) {
  const std::string deep = "{\"note\": " + std::string(kLargestCase - 16, '[');
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit little{256u << 20, 256u << 20};
    if (::setrlimit(RLIMIT_AS, &little) != 0) ::_exit(3);
#endif
    try {
      read_case(deep, make_form);
    } catch (const CaseError& e) {
      ::_exit(std::string(e.what()).find("嵌套超过了两层") != std::string::npos ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace zh
