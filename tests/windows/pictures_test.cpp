// Every window's pictures as its window and its sheets draw them: for the
// windows' own cases and the guide's, each label inside the picture, clear
// of the other labels and of every line, each bar inside its member, at the
// size a sheet draws it and at the least a window gives it, current and out
// of date; and the sheet holds the same pictures, as SVG, with their captions.
#include "windows/pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/day.hpp"
#include "core/sheet_forms.hpp"
#include "core/step.hpp"
#include "drawing/geometry.hpp"
#include "drawing/svg.hpp"
#include "windows/registry.hpp"

namespace zh {
namespace {

std::unique_ptr<Form> opened(const std::string& window, const std::vector<std::string>& steps) {
  std::unique_ptr<Form> form = make_form(window);
  form->open(test::kDay);
  for (const std::string& s : steps) apply_step(*form, parse_step(s));
  return form;
}

std::vector<const Control*> pictures_of(const Form& form) {
  std::vector<const Control*> out;
  for (const Control& c : form.controls())
    if (c.kind == Kind::Picture) out.push_back(&c);
  return out;
}

struct Case {
  std::string window;
  std::vector<std::string> steps;
  bool least = true;   // also at the least size a window gives the picture
  bool member = true;  // the member is drawn, not a line in its place
};

// The defaults, the cases the windows' tests and the guide take, and each
// kind of member a window draws.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"Form_zjpl", {"Command1!"}},
      {"Form_zjpl", {"Text2=1,000", "Command1!"}},
      {"Form_zjpl", {"Text2=250", "Command1!"}},
      {"Form_gjpl", {"Command1!"}},
      {"Form_gjpl", {"Txt_asl=40", "Text2=300", "txt_h=700", "Command1!"}},
      {"Form_gjpl", {"Txt_asl=20", "Text2=250", "txt_h=600", "Command1!"}},
      {"Form_yj", {"Command1!"}},
      {"Form_yj", {"Txt_b=250", "txt_h=800", "Command1!"}},
      {"Form_yj", {"txt_h=1500", "Command1!"}},
      {"Form_yj", {"txt_h=500", "Command1!"}, true, false},  // a web that needs no side bars
      {"Form_lpgl", {"Command1!"}},
      {"Form_lpgl", {"Option3!", "txt_lb=300", "Command1!"}},
      {"Form_lpgl", {"cmb_ngj#3", "txt_lb=400", "Command1!"}},
      {"Form_kkl", {"cmd_js!"}},
      {"Form_fjgj", {"Command1!"}},
      {"Form_fjgj", {"txt_F=300", "Command1!"}},
      {"Form_fjgj", {"txt_F=50", "Command1!"}},
      {"Form_zlgj", {"Command1!"}},
      {"Form_zlgj", {"txt_nl=4", "txt_dl=20", "Command1!"}},
      {"Form_zlgj", {"txt_nl=4", "txt_dl=20", "txt_nly=2", "Command1!"}},
      {"Form_nd", {"Command1!"}},
      {"Form_nd", {"txt_l=6000", "txt_h=500", "Command1!"}},
      // An I section: at the least size its flanges' thicknesses would meet
      // on its left, so they stand beyond its top and its bottom.
      {"Form_nd",
       {"txt_hf=100", "txt_bf=600", "txt_hfl=120", "txt_bfl=400", "txt_ny=2", "txt_ms=50",
        "txt_ml=30", "Command1!"}},
      {"Form_lf", {"Command1!"}},
      {"Form_lf", {"txt_ms=120", "Command1!"}},
      {"Form_lf", {"cmb_gjpl#1", "txt_nl=5", "Command1!"}},
      {"Form_ysgj", {"Command1!"}},
      {"Form_ysgj", {"cmb_qnx#1", "Text8=300", "Command1!"}},
      {"Form_ysgj", {"cmb_qnx#2", "Text8=200", "Command1!"}},
      {"Form_ysgj", {"cmb_qnx#3", "Text9=800", "Command1!"}},
      {"Form_jg", {"Command1!"}},
      {"Form_jg", {"Command1!", "Text9=200"}},
      {"Form_jg", {"Txt_dj(1)=1", "txt_mj(0)=1", "Txt_gj(0)=0.1", "cmb_gjpl#1", "Command1!"}},
      {"form_lt", {"command1!"}},
      {"form_lt", {"text1=10", "text3=1650", "command1!"}},
      {"form_lt", {"text4=600", "text5=900", "command1!"}},
      {"form_lt", {"text4=600", "text5=900", "command1!", "text11=200"}},
      {"form_lmhz", {"Command1!"}},
      {"form_lmhz", {"txt_h=120", "cmb_hhz#2", "Command1!"}},
      {"form_lmhz",
       {"Check3!", "txt_ft=600", "txt_mc=0", "Check1!", "Check5!", "txt_cl=地砖", "Command1!"}},
      {"Form_tyl", {"Command1!"}},
      {"Form_tyl", {"txt_a=100", "txt_B=-20", "txt_d=-10", "Command1!"}},
      {"Form_tyl", {"txt_a=60", "txt_B=0", "txt_d=0", "txt_q=10"}},
      {"Form_tyl", {"txt_a=90", "txt_B=30", "txt_d=20", "txt_q=12.5"}},
  };
  return all;
}

std::string named(const Case& c) {
  std::string name = c.window;
  for (const std::string& s : c.steps) name += " " + s;
  return name;
}

TEST(Pictures, LabelsStandInsideAndClearAndBarsInsideTheirMembers) {
  for (const Case& c : cases()) {
    const std::unique_ptr<Form> form = opened(c.window, c.steps);
    for (const Control* picture : pictures_of(*form)) {
      const PictureEntry* entry = find_picture(*form, *picture);
      ASSERT_NE(entry, nullptr) << c.window << "." << picture->name;
      std::vector<drawing::Size> sizes = {entry->natural, sheet_size(*entry)};
      if (c.least) sizes.push_back(entry->least);
      for (const drawing::Size size : sizes)
        for (const bool out_of_date : {false, true}) {
          SCOPED_TRACE(named(c) + " " + picture->name + " " + std::to_string(int(size.width)) +
                       "×" + std::to_string(int(size.height)) + (out_of_date ? " 过时" : ""));
          const drawing::Picture p = draw_picture(*entry, *form, size, out_of_date);
          const auto lines = std::count_if(p.items.begin(), p.items.end(), [](const auto& i) {
            return !std::holds_alternative<drawing::Text>(i);
          });
          EXPECT_TRUE(!c.member || lines > 10) << lines;
          for (const std::string& fault : drawing::layout_faults(p)) ADD_FAILURE() << fault;
        }
    }
  }
}

// Out of date, a picture says so where it covers nothing, and greys what it
// draws; one drawn from the typing, or that shows no result, stays as it is.
TEST(Pictures, OutOfDateTheySaySoInTheirLook) {
  const auto note_of = [](const drawing::Picture& p) {
    int notes = 0;
    for (const drawing::Item& i : p.items)
      if (const auto* t = std::get_if<drawing::Text>(&i); t && t->text == kOutOfDateNote) ++notes;
    return notes;
  };
  const auto veiled = [](const drawing::Picture& p) {
    for (const drawing::Item& i : p.items)
      if (const auto* b = std::get_if<drawing::Box>(&i); b && b->part == drawing::Part::Veil)
        return true;
    return false;
  };
  struct Look {
    std::string window, picture;
    bool note, veil;
  } looks[] = {{"Form_zjpl", "Picture1", true, true},
               {"Form_ysgj", "Picture1", true, false},
               {"Form_tyl", "Image1", false, false},
               {"Form_kkl", "Picture1", false, false}};
  for (const Look& l : looks) {
    SCOPED_TRACE(l.window);
    const std::unique_ptr<Form> form = opened(l.window, {});
    const PictureEntry* e = find_picture(*form, form->control(l.picture));
    ASSERT_NE(e, nullptr);
    const drawing::Picture old = draw_picture(*e, *form, e->natural, true);
    EXPECT_EQ(note_of(old), l.note ? 1 : 0);
    EXPECT_EQ(veiled(old), l.veil);
    const drawing::Picture current = draw_picture(*e, *form, e->natural, false);
    EXPECT_EQ(note_of(current), 0);
    EXPECT_FALSE(veiled(current));
  }
}

// The sheet's pictures are the window's laid out for paper, as SVG, with
// their captions; a window without a sketch has none.
TEST(Pictures, TheSheetHoldsEachPictureItsWindowShows) {
  for (const WindowEntry& w : windows()) {
    SCOPED_TRACE(w.name);
    const std::unique_ptr<Form> form = opened(w.name, {});
    const SheetDocument d = sheet_document(*form, Project{});
    const std::vector<const Control*> pictures = pictures_of(*form);
    ASSERT_EQ(d.pictures.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const PictureEntry* e = find_picture(*form, *pictures[i]);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(d.pictures[i].caption, e->caption);
      // On paper no taller than paper gives a picture, at a scale of one.
      EXPECT_LE(d.pictures[i].height, kPaperPictureMm * 96 / 25.4);
      EXPECT_LE(d.pictures[i].width, kPaperTextWidthMm * 96 / 25.4);
      EXPECT_EQ(
          d.pictures[i].svg,
          drawing::svg(draw_picture(*e, *form, sheet_size(*e), !form->current()), e->caption));
    }
  }
}

}  // namespace
}  // namespace zh
