/*
 * Sets the wording of the code's own rule, and its edition, beside the rules the program keeps
 * under the current editions. The load tables repeat no numbers: each accessor takes the rows of
 * its counterpart in zh::program, attaches a new source through cited_anew and returns a reference
 * to one lasting object.
 */
#include "codes/program_editions.hpp"

namespace zh::program::now {
namespace {

constexpr Origin kFinishTable =
    program_rule("楼面面层按实际做法计算，材料自重按附录 A 取用", &gb50009_2012::kEdition);
constexpr Origin kRailingTable =
    program_rule("栏杆（栏板）按实际做法计算自重", &gb50009_2012::kEdition);
constexpr Origin kCoverTable =
    program_rule("覆土、陶粒按实际材料与湿度取用自重（附录 A）", &gb50009_2012::kEdition);
constexpr Origin kUnlisted =
    program_rule("规范表 4.2.2 未列的用途，楼面活荷载按实际情况确定", &gb55001_2021::kEdition);

// The same rows as the window's own tables, cited beside the codes in force.
GradeColumn cited_anew(const GradeColumn& own, const Origin* source,
                       const GradeColumn* fallback = nullptr) {
  // Only rows and size come from own, so a row changed there changes here too; own's source and
  // fallback are not carried over.
  return {own.rows, own.size, source, fallback};
}

}  // namespace

const Origin kFlexuralOnly = program_rule(
    "轴心受拉、偏心受拉和偏心受压构件的最大裂缝宽度亦按同一公式计算，α_cr 分别取 "
    "2.7、2.4 和 1.9",
    &gb_t50010_2010::kEdition);
const Origin kRowsApart =
    program_rule("纵向钢筋各层之间的净间距不应小于 25 mm 和 d", &gb_t50010_2010::kEdition);
const Origin kOneRow =
    program_rule("受拉钢筋合力点至受拉边缘的距离按钢筋的实际位置确定", &gb_t50010_2010::kEdition);
const Origin kFlangesBothSides =
    program_rule("翼缘位于受拉区的倒 T 形截面，θ 增加 20 %", &gb_t50010_2010::kEdition);

const GradeColumn& finish() {
  // Built at the first call, so reading program::kFinish does not hang on the order in which
  // source files initialise their globals.
  static const GradeColumn c = cited_anew(program::kFinish, &kFinishTable);
  return c;
}

const GradeColumn& railing() {
  static const GradeColumn c = cited_anew(program::kRailing, &kRailingTable);
  return c;
}

const GradeColumn& cover_weight() {
  static const GradeColumn c = cited_anew(program::kCoverWeight, &kCoverTable);
  return c;
}

const Origin kAssumedLayers =
    program_rule("面层、底层按实际做法计算，材料自重按附录 A 取用", &gb50009_2012::kEdition);
const Origin kCover = kCoverTable;

const GradeColumn& floor_live_load() {
  // The one table here given a fallback, the live loads of GB 55001-2021.
  static const GradeColumn c =
      cited_anew(program::floor_live_load(), &kUnlisted, &gb55001_2021::kLiveLoad);
  return c;
}

// The 50 years named here belong with kGammaL = 1.0 in the header; change both together.
const Origin kWorkingLife =
    program_rule("γ_L 按设计工作年限取用：5 年 0.9，50 年 1.0，100 年 1.1；本程序按 50 年",
                 &gb55001_2021::kEdition);
const Origin kTbsaDesignLoad = program_rule();

const Origin kGradeByDiameter = program_rule(
    "钢筋牌号按设计选用，梁、板纵向受力钢筋宜采用 HRB400、HRB500", &gb_t50010_2010::kEdition);
const Origin kStairDepth =
    program_rule("板的混凝土保护层厚度按环境类别取用，一类环境不小于 15 mm，且不小于钢筋的公称直径",
                 &gb_t50010_2010::kEdition);
const Origin kStairDeflectionUnderOneTenth =
    program_rule("挠度按结构力学方法计算，计算简图应与求弯矩时相同", &gb_t50010_2010::kEdition);

}  // namespace zh::program::now
