// The form model's event semantics, on a tiny window that echoes what it sees.
#include "core/form.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "../support/day.hpp"

namespace zh {
namespace {

// A host that records what a view would be told, in order.
struct RecordingHost : FormHost {
  std::vector<std::string> events;
  void show_message(const Message& m) override { events.push_back("message " + m.text); }
  void control_changed(const Control& c) override { events.push_back("changed " + c.name); }
  bool close_window() override {
    events.push_back("closed");
    return true;
  }
};

// in -> (change) doubled into out; out's change appends to log; "go" reads a
// then b strictly and writes their sum, writing a partial result first.
class Echo : public Form {
 public:
  Echo() : Form("Echo", "回声") {
    frame("F", "框");
    text("in", "输入:", "1").on_change = on([](Echo& w) { w.write("out", w.strict("in") * 2); });
    text("out", "输出", "").on_change =
        on([](Echo& w) { w.write("log", w.text_of("log") + "|" + w.text_of("out")); });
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
    button("go", "计算", on([](Echo& w) {
             w.write("sum", "partial");
             const double a = w.strict("a");
             w.write("partial_done", "");
             const double b = w.strict("b");
             w.nonzero(b, "b", "乙值");
             w.write("sum", a / b);
           }));
    text("partial_done", "中间", "no");
    button("warn", "提示", on([](Echo& w) {
             w.message("注意!!!：测试", "筑衡结构");
             w.write("log", "after");
           }));
    button("loop", "循环", on([](Echo& w) { w.write("p", "1"); }));
    text("p", "p").on_change = on([](Echo& w) { w.write("q", w.text_of("p") + "x"); });
    text("q", "q").on_change = on([](Echo& w) { w.write("p", w.text_of("q") + "y"); });
    button("inf", "无穷",
           on([](Echo& w) { w.write("sum", std::numeric_limits<double>::infinity()); }));
    button("infd", "无穷根数", on([](Echo& w) {
             w.write("sum", "D" + w.shown("sum", std::numeric_limits<float>::infinity()));
           }));
    button("bye", "退出", on(&Echo::close_window));
  }
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.set_host(&host);
    ASSERT_TRUE(form.open(test::kDay));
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
  form.type("grade", "C2");  // a text that is no item unpicks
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
      {"zero divisor", "b", "0", "go", "b", "按“乙”的输入“0”，乙值 为零或超出范围，无法计算。"},
      {"number past the double range", "b", "1e400", "go", "b",
       "“乙”中的“1e400”超出数值范围（绝对值不能超过 1.79769313486231E+308），计算未能完成。"},
      // The largest double rounded up to 15 digits reads as no number; the
      // limit quoted is the one below it, which a field takes.
      {"the largest double rounded up", "b", "1.79769313486232E+308", "go", "b",
       "“乙”中的“1.79769313486232E+30…”超出数值范围（绝对值不能超过 1.79769313486231E+308），"
       "计算未能完成。"},
      {"long text is quoted shortened", "b", "12345678901234567890123456789x", "go", "b",
       "“乙”中的“12345678901234567890…”不是有效的数值，计算未能完成。"},
      {"non-finite result", "a", "1", "inf", "sum", "计算结果超出数值范围，“和”未写入。"},
      {"non-finite number among words", "a", "1", "infd", "sum",
       "计算结果超出数值范围，“和”未写入。"},
      {"endless handlers", "a", "1", "loop", "", "字段的更改反复触发计算，已停止。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Echo f;
    f.open(test::kDay);
    const bool ok = f.type(c.field, c.input) && (!c.button || f.click(c.button));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(f.last_stop());
    EXPECT_EQ(f.last_stop()->control, c.control);
    EXPECT_EQ(f.last_stop()->sentence, c.sentence);
  }
  // The limit the sentences quote is a number a field takes.
  Echo f;
  f.open(test::kDay);
  EXPECT_TRUE(f.type("b", "1.79769313486231E+308") && f.click("go"));
}

// The guards put the blank between the quantity they name and their words:
// nonzero and in_range always, too_small after a symbol only.
class Guarded : public Form {
 public:
  Guarded() : Form("Guarded", "守卫") {
    frame("F", "框");
    text("s", "间距", "0.001");
    button("ratio", "配筋率", on([](Guarded& w) { w.too_small("s", "配筋率"); }));
    button("q_min", "配箍值", on([](Guarded& w) { w.too_small("s", "最低配箍值 q_min"); }));
    button("rho", "ρ", on([](Guarded& w) { w.too_small("s", "配筋率 ρ"); }));
    button("zero", "零", on([](Guarded& w) { w.nonzero(0.0, "s", "暗柱面积"); }));
  }
};

TEST(Guards, SetTheirQuantityOffAsTheSentenceReads) {
  const struct Case {
    const char* button;
    const char* sentence;
  } cases[] = {
      {"ratio", "“间距”的输入“0.001”过小，配筋率超出数值范围，无法计算。"},
      {"q_min", "“间距”的输入“0.001”过小，最低配箍值 q_min 超出数值范围，无法计算。"},
      {"rho", "“间距”的输入“0.001”过小，配筋率 ρ 超出数值范围，无法计算。"},
      {"zero", "按“间距”的输入“0.001”，暗柱面积 为零或超出范围，无法计算。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Guarded f;
    f.open(Today{});
    EXPECT_FALSE(f.click(c.button));
    ASSERT_TRUE(f.last_stop());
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

// Every opening of a window is a copy of it as declared: the copy shares
// its declarations, has its own texts, runs its handlers on itself, and
// tells only the host it is given.
TEST(FormCopies, ShareDeclarationsButNotWhatAPersonDid) {
  const Echo& declared = prepared<Echo>();
  Echo first = declared, second = declared;
  RecordingHost host;
  first.set_host(&host);
  ASSERT_TRUE(first.open(test::kDay));
  ASSERT_TRUE(second.open(test::kDay));
  first.type("in", "4");
  second.type("a", "6");
  second.click("go");
  EXPECT_EQ(first.text_of("out"), "8");
  EXPECT_EQ(first.text_of("sum"), "");
  EXPECT_EQ(second.text_of("out"), "");
  EXPECT_EQ(second.text_of("sum"), "3");
  EXPECT_EQ(declared.text_of("out"), "");
  EXPECT_EQ(declared.text_of("sum"), "");
  EXPECT_EQ(second.journal().size(), 2u);
  EXPECT_TRUE(declared.journal().empty());
  EXPECT_EQ(&first.control("grade").items, &declared.control("grade").items);
  EXPECT_FALSE(second.control("off").enabled);

  // A copy of an opened window has its texts, and no host.
  const std::size_t told = host.events.size();
  Echo third = first;
  EXPECT_EQ(third.text_of("out"), "8");
  third.type("in", "5");
  EXPECT_EQ(third.text_of("out"), "10");
  EXPECT_EQ(first.text_of("out"), "8");
  EXPECT_EQ(host.events.size(), told);
}

// A window wider than any the toolbox has: each field's handler, bound as
// the window declares it, says in "echo" which field took which text.
class Wide : public Form {
 public:
  static constexpr int kFields = 300;
  Wide() : Form("Wide", "宽") {
    frame("F", "框");
    text("echo", "回声");
    for (int i = 0; i < kFields; ++i) {
      const std::string name = "t" + std::to_string(i);
      text(name, "字段").on_change =
          on([name](Wide& w) { w.write("echo", name + "=" + w.text_of(name)); });
    }
  }
  void declare_late(std::string_view name = "late") { text(name, "迟"); }
};

// An opening reads the declarations it shares and can rebind no handler;
// a window binds them only in the statement that declares the control.
static_assert(!std::is_assignable_v<decltype((std::declval<Control&>().on_click)), Handler>);
static_assert(!std::is_assignable_v<decltype((std::declval<Control&>().on_change)), Handler>);
static_assert(!std::is_copy_constructible_v<Declared>);

TEST(Declarations, AWindowOfAnySizeOpensAndCopiesWithItsHandlers) {
  const Wide& declared = prepared<Wide>();
  Wide first = declared, second = declared;
  ASSERT_TRUE(first.open(Today{}));
  ASSERT_TRUE(second.open(Today{}));
  ASSERT_EQ(first.controls().size(), Wide::kFields + 1u);
  first.type("t299", "a");
  second.type("t0", "b");
  second.type("t256", "c");
  EXPECT_EQ(first.text_of("echo"), "t299=a");
  EXPECT_EQ(second.text_of("echo"), "t256=c");
  EXPECT_EQ(declared.text_of("echo"), "");
  EXPECT_EQ(&first.control("t299").on_change, &second.control("t299").on_change);
  second = first;
  EXPECT_EQ(second.text_of("t299"), "a");
  EXPECT_EQ(second.text_of("t0"), "");
  second.type("t298", "d");
  EXPECT_EQ(second.text_of("echo"), "t298=d");
  EXPECT_EQ(first.text_of("echo"), "t299=a");
}

// What every opening shares is written only while no opening shares it and
// the window has not acted: a declaration after that changes nothing.
TEST(Declarations, AreFixedOnceSharedOrActedOn) {
  Wide alone;
  alone.declare_late();
  EXPECT_TRUE(alone.has("late"));

  Wide shared;
  const Wide copy = shared;
  EXPECT_TRUE(shared.declared());
  EXPECT_THROW(shared.declare_late(), std::logic_error);
  EXPECT_FALSE(shared.has("late"));
  EXPECT_FALSE(copy.has("late"));

  alone.open(Today{});
  EXPECT_THROW(alone.declare_late("later"), std::logic_error);
  EXPECT_EQ(alone.controls().size(), Wide::kFields + 2u);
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

// A beam-sized window with results: "calc" reads the grade by its item and
// the width, writes the area, divides by the spacing and writes the count;
// "spacing" recomputes only the count.
class Results : public Form {
 public:
  Results() : Form("Results", "结果") {
    frame("F", "输入");
    list("grade", "钢筋等级(HPB235~HRB400):", "II级", {"I级", "II级", "III级"});
    text("b", "梁宽度b(mm)", "200");
    text("s", "间距", "100");
    text("lenient", "角度", "30");
    frame("R", "结果");
    button("calc", "计算", on(&Results::calculate), {.calculates = true});
    text("area", "面积", "", {.result = true});
    text("count", "根数", "", {.result = true});
    text("spacing", "实配间距", "", {.result = true, .calculates = true, .computes = {"count"}})
        .on_change = on([](Results& w) { w.count(w.strict("spacing")); });
    button("save", "保存", {});
    button("early", "提前结束", on([](Results& w) {
             w.message("注意!!!：不需计算", "筑衡结构");
             w.ends_unfinished();
           }),
           {.calculates = true});
  }

  int picked = -2;

 private:
  void calculate() {
    picked = index("grade");
    const double b = strict("b");
    in_range(b * b, {"s", "b"}, "面积");
    write("area", b * (picked + 2));
    lenient("lenient");
    count(strict("s"));
  }
  void count(double s) {
    nonzero(s, "s", "间距");
    write("count", text_of("b") + "/" + shown("count", s));
  }
};

struct ResultsTest : ::testing::Test {
  ResultsTest() { form.open(test::kDay); }
  Results form;
};

TEST_F(ResultsTest, ATypedListTextIsAnItemOrRefused) {
  const struct Case {
    const char* name;
    const char* typed;  // nullptr: the list as it opens
    int index;          // the row the calculation used, or -2 when it stopped
  } cases[] = {
      {"opening text is the default row", nullptr, -1},
      {"an item typed selects it", "III级", 2},
      {"the opening text typed again is the item", "II级", 1},
      {"a text that is no item has no row", "IV级", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Results f;
    f.open(test::kDay);
    if (c.typed) f.type("grade", c.typed);
    const bool ran = f.click("calc");
    EXPECT_EQ(ran, c.index != -2);
    if (ran) {
      EXPECT_EQ(f.picked, c.index);
    }
    if (c.index >= 0) {
      EXPECT_EQ(f.control("grade").index, c.index);
    }
  }
  Results f;
  f.open(test::kDay);
  f.type("grade", "IV级");
  f.click("calc");
  ASSERT_TRUE(f.last_stop());
  EXPECT_EQ(f.last_stop()->control, "grade");
  EXPECT_EQ(f.last_stop()->sentence, "“钢筋等级”中的“IV级”不在列表中，请从列表中选择。");
}

TEST_F(ResultsTest, ResultsAreCurrentOnlyAfterACalculationThatRanToItsEnd) {
  EXPECT_TRUE(form.current());
  form.type("b", "250");  // nothing calculated yet: nothing is out of date
  EXPECT_TRUE(form.current());
  ASSERT_TRUE(form.click("calc"));
  EXPECT_TRUE(form.current());
  form.click("save");  // a button that calculates nothing changes nothing
  EXPECT_TRUE(form.current());
  form.type("b", "300");
  EXPECT_FALSE(form.current());
  ASSERT_TRUE(form.click("calc"));
  EXPECT_TRUE(form.current());
  // An override that recomputes at once keeps them current.
  ASSERT_TRUE(form.type("spacing", "150"));
  EXPECT_TRUE(form.current());
  form.type("b", "x");
  EXPECT_FALSE(form.click("calc"));
  EXPECT_FALSE(form.current());
  // A press its own rules end early is no error, but leaves the results it
  // did not compute out of date.
  form.type("b", "300");
  ASSERT_TRUE(form.click("calc"));
  EXPECT_TRUE(form.click("early"));
  EXPECT_FALSE(form.last_stop());
  EXPECT_FALSE(form.current());
  EXPECT_FALSE(form.current("area"));
}

TEST_F(ResultsTest, AGuardEmptiesWhatTheCalculationHadNotReached) {
  ASSERT_TRUE(form.click("calc"));
  EXPECT_EQ(form.text_of("area"), "200");
  EXPECT_EQ(form.text_of("count"), "200/100");
  form.type("b", "300");
  form.type("s", "0");
  EXPECT_FALSE(form.click("calc"));
  EXPECT_EQ(form.text_of("area"), "300");
  EXPECT_EQ(form.text_of("count"), "");
  EXPECT_EQ(form.last_stop()->sentence,
            "按“间距”的输入“0”，间距 为零或超出范围，无法计算。只写入了“面积”，其余结果已清空。");
  // A read that fails keeps what was written: the results are only out of date.
  form.type("s", "100");
  ASSERT_TRUE(form.click("calc"));
  form.type("b", "");
  EXPECT_FALSE(form.click("calc"));
  EXPECT_EQ(form.text_of("area"), "300");
  EXPECT_EQ(form.text_of("count"), "300/100");
  EXPECT_EQ(form.last_stop()->cause, Stop::Cause::Read);
  // An override that computes only some results empties only those.
  form.type("b", "300");
  ASSERT_TRUE(form.click("calc"));
  form.type("s", "0");
  EXPECT_FALSE(form.type("spacing", "0"));
  EXPECT_EQ(form.text_of("area"), "300");
  EXPECT_EQ(form.text_of("count"), "");
  EXPECT_EQ(form.text_of("spacing"), "0");
}

TEST_F(ResultsTest, AnOverflowIsBlamedOnTheInputItCameFrom) {
  form.type("b", "1e200");
  EXPECT_FALSE(form.click("calc"));
  EXPECT_EQ(form.last_stop()->control, "b");
  EXPECT_EQ(form.last_stop()->sentence,
            "“梁宽度b”的输入“1e200”过大，面积 超出数值范围，无法计算。");
  form.type("b", "200");
  form.type("lenient", "&H" + std::string(300, 'F'));
  EXPECT_FALSE(form.click("calc"));
  EXPECT_EQ(form.last_stop()->control, "lenient");
  EXPECT_NE(form.last_stop()->sentence.find("超出数值范围"), std::string::npos);
}

}  // namespace
}  // namespace zh
