// The form model's event semantics, on a tiny window that echoes what it sees.
#include "core/form.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zh {
namespace {

// A host that records what a view would be told, in order.
struct RecordingHost : FormHost {
  std::vector<std::string> events;
  void show_message(const Message& m) override { events.push_back("message " + m.text); }
  void control_changed(const Control& c) override { events.push_back("changed " + c.name); }
  void close_window() override { events.push_back("closed"); }
};

// in -> (change) doubled into out; out's change appends to log; "go" reads a
// then b strictly and writes their sum, writing a partial result first.
class Echo : public Form {
 public:
  Echo() : Form("Echo", "回声") {
    frame("F", "框");
    text("in", "输入:", "1").on_change = [this] { write("out", strict("in") * 2); };
    text("out", "输出", "").on_change = [this] {
      write("log", text_of("log") + "|" + text_of("out"));
    };
    text("log", "记录");
    list("grade", "等级", "C20", {"C15", "C20", "C25"});
    text("a", "甲", "1");
    text("b", "乙", "2");
    text("sum", "和");
    text("off", "禁用", "x", {.disabled = true});
    text("secret", "隐藏", "y", {.hidden = true});
    check("chk", "勾选");
    option("o1", "g", "一", true);
    option("o2", "g", "二");
    button("go", "计算", [this] {
      write("sum", "partial");
      const double a = strict("a");
      write("partial_done", "");
      const double b = strict("b");
      nonzero(b, "b", "乙值 ");
      write("sum", a / b);
    });
    text("partial_done", "中间", "no");
    button("warn", "提示", [this] {
      message("注意!!!：测试", "筑衡结构");
      write("log", "after");
    });
    button("loop", "循环", [this] { write("p", "1"); });
    text("p", "p").on_change = [this] { write("q", text_of("p") + "x"); };
    text("q", "q").on_change = [this] { write("p", text_of("q") + "y"); };
    button("inf", "无穷", [this] { write("sum", std::numeric_limits<double>::infinity()); });
    button("infd", "无穷根数",
           [this] { write("sum", "D" + shown("sum", std::numeric_limits<float>::infinity())); });
    button("bye", "退出", [this] { close_window(); });
  }
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.set_host(&host);
    ASSERT_TRUE(form.open(Today{}));
  }
  Echo form;
  RecordingHost host;
};

TEST_F(FormTest, ListIndexIsMinusOneUntilPickedAndAfterTyping) {
  EXPECT_EQ(form.control("grade").index, -1);
  EXPECT_EQ(form.control("grade").text, "C20");
  form.pick("grade", 0);
  EXPECT_EQ(form.control("grade").index, 0);
  EXPECT_EQ(form.control("grade").text, "C15");
  form.type("grade", "C15");  // typed text equal to an item still unpicks
  EXPECT_EQ(form.control("grade").index, -1);
  EXPECT_THROW(form.pick("grade", 3), UsageError);
}

TEST_F(FormTest, WriteRunsTheChangeHandlerAtOnceAndReentrantly) {
  ASSERT_TRUE(form.type("in", "21"));
  EXPECT_EQ(form.text_of("out"), "42");
  EXPECT_EQ(form.text_of("log"), "|42");
  // An unchanged text runs no handler.
  form.type("in", "21");
  EXPECT_EQ(form.text_of("log"), "|42");
}

TEST_F(FormTest, DisabledAndHiddenControlsIgnoreInput) {
  EXPECT_TRUE(form.type("off", "new"));
  EXPECT_TRUE(form.type("secret", "new"));
  EXPECT_EQ(form.text_of("off"), "x");
  EXPECT_EQ(form.text_of("secret"), "y");
}

TEST_F(FormTest, StrictFailureStopsTheActionAndKeepsWhatItWrote) {
  form.type("b", "12abc");
  EXPECT_FALSE(form.click("go"));
  EXPECT_EQ(form.text_of("sum"), "partial");
  EXPECT_EQ(form.text_of("partial_done"), "");
  ASSERT_TRUE(form.last_stop());
  EXPECT_EQ(form.last_stop()->control, "b");
  EXPECT_EQ(form.last_stop()->text, "12abc");
  EXPECT_EQ(form.last_stop()->sentence, "“乙”中的“12abc”不是有效的数值，计算未能完成。");
  // The next action that runs to its end clears the stop.
  form.type("b", "4");
  EXPECT_TRUE(form.click("go"));
  EXPECT_EQ(form.text_of("sum"), ".25");
  EXPECT_FALSE(form.last_stop());
}

TEST_F(FormTest, StopsNameTheFieldAndWhatWentWrong) {
  struct Case {
    const char* name;
    const char* field;
    const char* input;
    const char* button;
    const char* control;
    const char* sentence;
  } cases[] = {
      {"empty field", "a", "", "go", "a", "“甲”未填写数值，计算未能完成。"},
      {"label colon is dropped", "in", "x", nullptr, "in",
       "“输入”中的“x”不是有效的数值，计算未能完成。"},
      {"zero divisor", "b", "0", "go", "b",
       "按“乙”的输入“0”，乙值 为零或超出范围，无法计算，结果未写入。"},
      {"non-finite result", "a", "1", "inf", "sum", "计算结果超出数值范围，“和”未写入。"},
      {"non-finite number among words", "a", "1", "infd", "sum",
       "计算结果超出数值范围，“和”未写入。"},
      {"endless handlers", "a", "1", "loop", "", "字段的更改反复触发计算，已停止。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Echo f;
    f.open(Today{});
    const bool ok = f.type(c.field, c.input) && (!c.button || f.click(c.button));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(f.last_stop());
    EXPECT_EQ(f.last_stop()->control, c.control);
    EXPECT_EQ(f.last_stop()->sentence, c.sentence);
  }
}

TEST_F(FormTest, MessagesReachTheHostBeforeTheActionGoesOn) {
  host.events.clear();
  form.click("warn");
  ASSERT_GE(host.events.size(), 2u);
  EXPECT_EQ(host.events[0], "message 注意!!!：测试");
  EXPECT_EQ(host.events[1], "changed log");
  ASSERT_EQ(form.messages().size(), 1u);
  EXPECT_EQ(form.messages()[0].title, "筑衡结构");
}

TEST_F(FormTest, ChecksToggleAndOptionsSelectWithinTheirGroup) {
  form.click("chk");
  EXPECT_TRUE(form.control("chk").checked);
  form.click("chk");
  EXPECT_FALSE(form.control("chk").checked);
  form.click("o2");
  EXPECT_FALSE(form.control("o1").checked);
  EXPECT_TRUE(form.control("o2").checked);
}

TEST_F(FormTest, RequestsNoPersonCouldMakeAreUsageErrors) {
  EXPECT_THROW(form.type("nope", "1"), UsageError);
  EXPECT_THROW(form.type("go", "1"), UsageError);
  EXPECT_THROW(form.click("in"), UsageError);
  EXPECT_THROW(form.pick("in", 0), UsageError);
  form.click("bye");
  EXPECT_TRUE(form.closed());
  EXPECT_EQ(host.events.back(), "closed");
  EXPECT_THROW(form.click("go"), UsageError);
}

}  // namespace
}  // namespace zh
