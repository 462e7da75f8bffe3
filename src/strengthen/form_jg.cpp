#include "strengthen/form_jg.hpp"

#include "core/maker.hpp"
#include "core/numeric.hpp"
#include "core/sheet_forms.hpp"
#include "strengthen/review.hpp"

namespace zh {

Form_jg::Form_jg() : Form(kName, "vadidu1.0", kTitle) {
  declare_beam();
  declare_requirements();
  declare_plates();
  declare_results();
  declare_report();
}

namespace {

// Every input of this window is read the forgiving way.
ControlOptions field(Domain domain, const char* symbol, bool beside = false) {
  return {.centred = true,
          .same_row = beside,
          .domain = read_leniently(std::move(domain)),
          .symbol = symbol};
}

ControlOptions list_of(Domain domain, const char* symbol) {
  return {.same_row = true, .domain = read_leniently(std::move(domain)), .symbol = symbol};
}

// A field of a row whose captions other rows share: sentences and readers
// name it with its row ("梁底钢筋直径").
ControlOptions called(ControlOptions options, const char* name) {
  options.called = name;
  return options;
}

}  // namespace

void Form_jg::declare_beam() {
  frame("title_frame", "", {.boxed = false});
  label("basis", "编制依据:混凝土结构加固技术规范(CECS 25:90)", {.centred = true});

  frame("Frame1", "梁原始条件(加固前)");
  text("txt_lk(0)", "梁宽(mm)", "250", field(positive("mm").usually(usual::kSection), "b"));
  text("Txt_lg(1)", "梁高(mm)", "600", field(positive("mm").usually(usual::kSection), "h", true));
  list("Cmb_Hnt", "砼强度等级", "C20", {"C10", "C15", "C20", "C25", "C30", "C35", "C40"},
       {.same_row = true});

  label("heading_bottom_bars", "梁底钢筋：");
  list("cmb_sl", "级别", "II级", {"I级", "II级"}, {.called = "梁底钢筋级别"});
  text("txt_dd", "直径", "25",
       called(field(positive("mm").usually(usual::kBarDiameter), "d", true), "梁底钢筋直径"));
  text("txt_nd", "条数", "3",
       called(field(count(1, "根", usual::kBars), "n", true), "梁底钢筋条数"));
  list("cmb_gjpl", "钢筋排列", "单排", {"单排", "双排"}, {.same_row = true});

  label("heading_top_bars", "梁面钢筋:");
  list("cmb_sm", "级别", "II级", {"I级", "II级"}, {.called = "梁面钢筋级别"});
  // The top may have no bars.
  text("Txt_dm", "直径", "25",
       called(field(not_negative("mm").usually(usual::kBarDiameter), "d'", true), "梁面钢筋直径"));
  text("txt_nm", "条数", "2",
       called(field(count(0, "根", usual::kBars), "n'", true), "梁面钢筋条数"));
  ControlOptions cover = list_of(not_negative("mm").usually(usual::kCover), "c");
  cover.tooltip = "裂缝计算条件";
  list("cmb_bhc", "砼保护层", "35", {"35", "60"}, cover);

  label("heading_stirrups", "梁端箍筋:");
  ControlOptions legs = list_of(count(1, "肢", usual::kLegs), "n_v");
  legs.same_row = false;
  legs.called = "梁端箍筋肢数";
  list("cmb_ngj", "肢数", "2", {"2", "4", "6", "8"}, legs);
  text("Txt_gj(1)", "直径", "8",
       called(field(positive("mm").usually(usual::kBarDiameter), "d_v", true), "梁端箍筋直径"));
  text("txt_gja", "@", "100",
       called(field(positive("mm").usually(usual::kSpacing), "s_v", true), "梁端箍筋间距"));
}

void Form_jg::declare_requirements() {
  frame("Frame2", "梁加固条件(cm2)");
  text("txt_mj(0)", "梁面筋", "12", field(not_negative("cm²").usually(usual::kSteelArea), "A_面"));
  text("Txt_dj(1)", "梁底筋", "18",
       field(not_negative("cm²").usually(usual::kSteelArea), "A_底", true));
  text("Txt_gj(0)", "梁箍筋", "1.2",
       field(not_negative("cm²").usually(usual::kSteelArea), "A_箍", true));
  // A moment is signed.
  ControlOptions moment = field(any_number("kN·m").usually(usual::kMoment), "M_k");
  moment.tooltip = "加固后裂缝验算用";
  text("txt_m", "梁跨中弯矩标准值(kN.mm)", "50", moment);
}

void Form_jg::declare_plates() {
  frame("Frame4", "梁底面贴钢板条件(mm)");
  list("cmb_gb", "选用钢材", "A3号钢", {"A3号钢", "16Mn钢"});
  text("txt_hgb", "选用钢板厚度（2-6mm）", "4",
       field(positive("mm").usually(usual::kPlate), "t_a", true));

  frame("Frame5", "梁侧U型钢板条件");
  text("txt_du", "钢板厚度（2-6mm）", "3", field(positive("mm").usually(usual::kPlate), "t_U"));
  text("txt_gba", "箍板间距", "100", field(positive("mm").usually(usual::kSpacing), "s_U", true));

  frame("Frame6", "梁调幅条件");
  check("Check1", "梁面筋调幅").on_click = on(&Form_jg::redistribution);
  label("Label21", "调幅幅度：", {.hidden = true, .same_row = true});
  ControlOptions share = field(between(0, false, 100, true, "%"), "β", true);
  share.hidden = true;
  share.called = "调幅幅度";
  text("Text8", "", "75", share);
  label("Label22", "%", {.hidden = true, .same_row = true});
}

void Form_jg::declare_results() {
  frame("Frame7", "输出结果", {.column = 1});
  // Room for the longest plate texts: "A3号钢:4(厚)X131(宽)", "3(厚)X24(宽bu)X150(高Lu)@100".
  const ControlOptions result = {.centred = true, .result = true};
  const ControlOptions plate = {.centred = true, .result = true, .chars = 22};
  text("Text3", "梁底钢板", "", plate);
  // The chosen width is a result the person may change: the crack check
  // follows it at once. 0, or the field emptied, is no plate: the beam as
  // built, and the width a plate of less than 1 mm is shown with.
  text("Text9", "实选宽度", "",
       {.unit = "mm",
        .called = "梁底钢板实选宽度",
        .centred = true,
        .result = true,
        .calculates = true,
        .computes = {"Text7"},
        .builds_on = "Command1",
        .domain = read_leniently(not_negative("mm").usually(usual::kSection))})
      .on_change = on(&Form_jg::width_changed);
  text("Text1", "梁面钢板", "", plate);
  ControlOptions width = called(result, "梁面钢板实选宽度");
  width.unit = "mm";
  text("Text11", "实选宽度", "", width);
  text("Text6", "梁侧U型钢板", "",
       {.centred = true, .result = true, .chars = 29, .sheet_unit = "mm"});
  text("Text7", "加固后裂缝验算(mm)", "", result.on_sheet_in("mm"));
  text("Text2", "计算锚固长度(mm)", "", result.on_sheet_in("mm"));
  button("Command1", "计算", on(&Form_jg::calculate),
         {.calculates = true,
          .computes = {"Text3", "Text9", "Text1", "Text11", "Text6", "Text7", "Text2"}});
  check("Check2", "实际锚固长度小于计算值", false, {.same_row = true}).on_click =
      on(&Form_jg::short_anchorage);
  // On the row of the tick that shows it, so the rows the tick shows are two
  // and the window still fits a small screen.
  button("Command2", "计算U型箍板", on(&Form_jg::u_hoops),
         {.hidden = true,
          .same_row = true,
          .calculates = true,
          .computes = {"Text5"},
          .builds_on = "Command1"});
  ControlOptions anchorage = field(not_negative("mm").usually(usual::kSection), "l_a,实");
  anchorage.hidden = true;
  text("Text4", "实际锚固长度(mm)", "", anchorage);
  text("Text5", "钢板端部锚固区贴U型箍板", "",
       {.centred = true, .hidden = true, .result = true, .chars = 32});
  frame("Frame8", "图示", {.column = 1});
  picture("Picture1");
}

// The report view shows the sheet of the last calculation; saving and
// printing it stay out of reach, as the window always had them.
void Form_jg::declare_report() {
  frame("Frame3", "计算书", {.column = 1});
  area("RichTextBox1", maker::welcome_banner("计算"), {.report = true, .lines = 8, .chars = 26});
  button("Command4", "保存计算书", saves("RichTextBox1"), {.disabled = true});
  button("Command5", "打印计算书", prints("RichTextBox1"), {.disabled = true, .same_row = true});
}

// The report view shows the sheet, so a host that reads the view has the
// sheet recorded from the first calculation on. One that does not (a batch
// asking for other fields) records only when it asks for the sheet itself.
void Form_jg::on_open(const Today&) {
  if (host().shows("RichTextBox1")) record_sheet(true);
}

// Once per action, after the form has judged it: the sheet of the
// calculation as it ended, stopped or not, following the buttons pressed.
void Form_jg::end_of_action() {
  if (!sheet_due_) return;
  sheet_due_ = false;
  if (!sheet().recording() || !host().shows("RichTextBox1")) return;
  // The view is the report the window saves, in GBK.
  write("RichTextBox1", gbk_safe(sheet_text(sheet_document())));
}

// ---- the small events -------------------------------------------------------

void Form_jg::redistribution() {
  set_shown({"Label21", "Text8", "Label22"}, control("Check1").checked);
}

void Form_jg::short_anchorage() {
  const bool ticked = control("Check2").checked;
  set_shown({"Text4", "Command2", "Text5"}, ticked);
  if (ticked) write("Text4", la_ ? shown("Text4", *la_) : std::string());
}

void Form_jg::set_shown(std::initializer_list<std::string_view> names, bool shown) {
  for (const std::string_view name : names) shown ? show(name) : hide(name);
}

// A typed width is checked at once. The press writes the width it chose and
// checks the unrounded one itself at its end, so a fault of this check must
// not end the press before the plates are written, and its lines are not
// the press's.
void Form_jg::width_changed() {
  sheet_due_ = true;
  if (!beam_) stop("Command1", "尚未按“计算”，还没有验算裂缝所用的梁的条件，请先按“计算”。");
  const auto check_typed_width = [this] {
    const double typed = lenient("Text9");
    const Q W = sheet().given("b_选", typed,
                              {.unit = "mm", .note = "“实选宽度”中的宽度", .source = &kArithmetic});
    Aa_ = sheet().let("A_a", checked(beam_->ta * W, {"Text9"}, "钢板面积 Aa"),
                      {.unit = "mm²", .note = "梁底钢板面积，按实选宽度", .source = &kArithmetic});
    review_plate_width(sheet(), W, beam_->b);
    crack_check("Text9");
  };
  if (!pressing_) {
    // The picture follows the width checked; one that does not stand stays empty.
    const bool standing = sketch_.drawn;
    sketch_.drawn = false;
    check_typed_width();
    sketch_.bottom = lenient("Text9");
    sketch_.drawn = standing;
    return;
  }
  const Unrecorded unrecorded(sheet());
  try {
    check_typed_width();
  } catch (const StopAction&) {
    // The press's own check writes the crack width, or stops and empties it.
  }
}

// Names the bottom bar input to change when the bars have no area.
const char* Form_jg::bars_cause() const {
  return beam_->d_b.v() == 0 ? "txt_dd" : "txt_nd";
}

// Marks a result the press leaves as it was as reached, so a later stop of
// the same press does not empty it.
void Form_jg::keep(std::string_view result) {
  write(result, std::string(text_of(result)));
}

Q Form_jg::checked(const Q& value, std::initializer_list<std::string_view> inputs,
                   QuantityName quantity) const {
  in_range(value, inputs, quantity);
  return value;
}

}  // namespace zh
