// The plate stair under the codes in force: the stair and railing live loads
// of GB 55001-2021 by building, its one basic combination 1.3g + 1.5q, the
// materials of GB/T 50010-2010 (2024 年版) from C25 (GB 55008-2021), and the
// deflection and crack width under the quasi-permanent combination. The
// window's own choices no code fixes (the thickness, the moment coefficient,
// the railing's share, the cover, the bars' grade by diameter) stay as the
// window takes them.
#include "codes/gb55001_2021.hpp"
#include "codes/gb55008_2021.hpp"
#include "codes/gb_t50010_2010.hpp"
#include "codes/program_editions.hpp"
#include "core/numeric.hpp"
#include "stair/form_lt.hpp"

namespace zh {
namespace {

// The buildings the stair live load and the railing load go by: the list's
// item, the stair's row of the live load table and the railing's row.
struct Building {
  const char* item;
  const char* stair;
  const char* railing;
};
const Building kBuildings[] = {
    {"多层住宅(2.0)", "多层住宅楼梯", "住宅"},
    {"其他民用建筑(3.5)", "其他楼梯", "住宅"},
    {"食堂.剧场.电影院.车站.礼堂.展览馆.体育场(3.5)", "其他楼梯", "公共"},
    {"中小学校(3.5)", "其他楼梯", "中小学校"},
};

// The older list's uses as the buildings that have them.
constexpr SameGrade kSameBuildings[] = {
    {"住宅.幼儿园.宿舍.旅馆.医院病房(2.0)", "多层住宅(2.0)"},
    {"教室.餐厅.办公楼。医院门诊(2.5)", "其他民用建筑(3.5)"},
    {"消防疏散梯.礼堂.剧场.电影院.看台.展览馆(3.5)",
     "食堂.剧场.电影院.车站.礼堂.展览馆.体育场(3.5)"},
};

template <const char* Building::*Row>
const std::vector<std::string_view>& rows() {
  static const std::vector<std::string_view> v = [] {
    std::vector<std::string_view> out;
    for (const Building& b : kBuildings) out.emplace_back(b.*Row);
    return out;
  }();
  return v;
}

}  // namespace

const std::vector<std::string>& form_lt::current_buildings() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    for (const Building& b : kBuildings) v.emplace_back(b.item);
    return v;
  }();
  return items;
}

// The grades a reinforced-concrete stair may have: from C25.
const std::vector<std::string>& form_lt::current_concretes() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v;
    const GradeColumn& fc = gb_t50010_2010::kFc;
    for (std::size_t i = 0; i < fc.size; ++i)
      if (gb55008_2021::admits(fc.rows[i].name)) v.emplace_back(fc.rows[i].name);
    return v;
  }();
  return items;
}

void form_lt::edition_changed() {
  show_edition({"cmb_hhz", "Cmb_Hnt", "note_grade"},
               {"cmb_building", "cmb_concrete", "note_grade_now", "cmb_env"});
  carry_grade("cmb_hhz", "cmb_building", kSameBuildings);
  carry_grade("Cmb_Hnt", "cmb_concrete");
}

// After the dead weight G: the live loads by building, the railing's weight
// and vertical live load shared as the window shares them, and the design
// load of the one basic combination.
void form_lt::live_and_design_loads_current() {
  StairLoads& L = load_;
  Sheet& sh = sheet();
  L.q = table_value("q", gb55001_2021::kLiveLoad, "cmb_building", rows<&Building::stair>(), 0,
                    {.unit = "kN/m²"});
  L.psi_q = table_value("ψ_q", gb55001_2021::kQuasiPermanent, "cmb_building",
                        rows<&Building::stair>(), 0);
  L.bt = strict_q("Txt_bt");
  L.gr = table_value("g_r", program::now::railing(), "cmb_lg", {.unit = "kN/m"});
  L.qr = table_value("q_r", gb55001_2021::kRailingVertical, "cmb_building",
                     rows<&Building::railing>(), 0, {.unit = "kN/m"});
  if (sh.recording())
    sh.note("栏杆顶部水平荷载 " +
                zh::text(gb55001_2021::kRailingHorizontal.at(
                    grade_of("cmb_building", rows<&Building::railing>(), 0))) +
                " kN/m 作用于栏杆，与竖向荷载分别考虑，不计入梯板荷载",
            gb55001_2021::kRailingHorizontal.source);
  dead_load_per_metre();
  // The railing's vertical live load is shared as its weight is.
  L.ql = sh.let("q_k", L.q + L.qr * 120 / L.bt,
                {.unit = "kN/m",
                 .note = "活载标准值：梯段活载加栏杆竖向活荷载 q_r·120/b_t",
                 .source = &program::kRailingShare});
  const Q gamma_L = sh.given("γ_L", program::now::kGammaL,
                             {.note = "设计工作年限 50 年", .source = &program::now::kWorkingLife});
  L.pd = sh.let("p", whole(100 * gb55001_2021::basic_combination(L.g, L.ql, gamma_L)) / 100,
                {.unit = "kN/m",
                 .note = "总荷载设计值：基本组合 1.3g + 1.5γ_L q_k，截取到 0.01",
                 .source = &gb55001_2021::kBasicCombination});
  // Written before the diameter is read, so it stays when that read stops.
  write("Text9", "1.3*g+1.5*q");
}

void form_lt::materials_current() {
  StairSection& S = sec_;
  S.fc = table_value("f_c", gb_t50010_2010::kFc, "cmb_concrete", {.unit = "N/mm²"});
  S.ftk = table_value("f_tk", gb_t50010_2010::kFtk, "cmb_concrete", {.unit = "N/mm²"});
  S.Ec = table_value("E_c", gb_t50010_2010::kEc, "cmb_concrete", {.unit = "N/mm²"});
  S.d = strict_q("text10");
  Sheet& sh = sheet();
  sh.note("钢筋直径小于 12 mm 按 HPB300，否则按 HRB400", &program::now::kGradeByDiameter);
  const bool plain = sh.branch(S.d < 12);
  S.grade = plain ? "HPB300" : "HRB400";
  const char* bars = plain ? "HPB300（光圆）" : "HRB400（带肋）";
  S.fy = sh.given("f_y", gb_t50010_2010::kFy, S.grade, {.unit = "N/mm²", .note = bars});
  S.Es = sh.given("E_s", gb_t50010_2010::kEs, S.grade, {.unit = "N/mm²", .note = bars});
  S.nu = sh.given("ν", gb_t50010_2010::kNu, S.grade, {.note = bars});
}

// The deflection of the strip under the quasi-permanent combination, with
// B = B_s/θ and θ = 2 (no compression bars).
void form_lt::ndjs_current() {
  const StairGeometry& G = geo_;
  const StairLoads& L = load_;
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  Sheet& sh = sheet();
  const Q l0 = G.l0;
  const Q Ate = strip_ratios();
  C.Mgk = sh.let("M_gk", S.km * (l0 * (l0 * L.g)),
                 {.unit = "N·mm", .note = "恒载标准值产生的跨中弯矩", .source = &kArithmetic});
  write("txt_mgk", C.Mgk / 1e6);
  C.Ms = sh.let("M_k", S.km * (l0 * (l0 * (L.ql + L.g))),
                {.unit = "N·mm",
                 .note = "作用的标准组合的跨中弯矩",
                 .source = &gb55001_2021::kCharacteristic});
  write("txt_ms", C.Ms / 1e6);
  nonzero(C.Ms, "Txt_bt", "标准组合弯矩 Mk");
  C.kx = sh.let("k_x", whole(1000 * (1 - C.Mgk / C.Ms)) / 1000,
                {.note = "活载弯矩占 M_k 的比例，截取到 0.001", .source = &kArithmetic});
  write("txt_kx", C.kx);
  const Q quasi = gb55001_2021::quasi_permanent_combination(L.g, L.ql, L.psi_q);
  C.Ml = sh.let("M_q", S.km * (l0 * (l0 * quasi)),
                {.unit = "N·mm",
                 .note = "作用的准永久组合的跨中弯矩",
                 .source = &gb55001_2021::kQuasiPermanentCombination});
  nonzero(S.As_used, area_cause_, "实配钢筋面积 As");
  C.sigma_s = gb_t50010_2010::steel_stress(sh, C.Ml, 0.87 * S.h0 * S.As_used);
  nonzero(Ate, thickness_cause(), "受拉有效面积 Ate");
  C.rho_te = gb_t50010_2010::tension_ratio(sh, S.As_used, Ate);
  nonzero(C.sigma_s, "Txt_bt", "钢筋应力 σsq");
  C.psi = gb_t50010_2010::psi(sh, S.ftk, C.rho_te, C.sigma_s);
  const Q denominator =
      gb_t50010_2010::stiffness_denominator(C.psi, C.alpha_E, C.rho, sh.input("γ_f'", 0, "0"));
  C.Bs = gb_t50010_2010::short_term_stiffness(sh, S.Es, S.As_used, S.h0, denominator);
  const Q theta = gb_t50010_2010::creep_factor(sh, sh.input("ρ'", 0, "0"), C.rho);
  C.B = gb_t50010_2010::long_term_stiffness(sh, C.Bs, theta);
  nonzero(C.B, depth_cause(), "长期刚度 B");
  // A simply supported strip whatever the moment coefficient, over the
  // horizontal projection l0 of the span, under the quasi-permanent load.
  const Q five_384 = sh.input("5", 5, "5") / 384;
  C.f = sh.let("f", whole(100 * (pow(l0, 4) * (quasi * five_384) / C.B)) / 100,
               {.unit = "mm",
                .note = "跨中挠度，按简支板 5(g + ψ_q q_k)l_0⁴/(384B)，截取到 0.01 mm",
                .source = S.simply_supported ? &gb_t50010_2010::kDeflection
                                             : &program::now::kStairDeflectionUnderOneTenth});
  nonzero(C.f, thickness_cause(), "跨中挠度 f");
  C.nf =
      sh.let("n_f", whole(l0 / C.f), {.note = "挠度为跨度的 1/n_f，取整", .source = &kArithmetic});
}

// The crack width of the bars chosen: c_s from the window's 15 mm cover, d_eq
// from the bars' surface.
void form_lt::lfys_current() {
  const StairSection& S = sec_;
  StairChecks& C = chk_;
  Sheet& sh = sheet();
  const Q c = sh.let("c", Q(15),
                     {.unit = "mm",
                      .note = "保护层厚度：至钢筋外边缘 15 mm",
                      .source = &program::now::kStairDepth});
  const Q cs = gb_t50010_2010::cover_of_bars(sh, c);
  const Q deq = gb_t50010_2010::equivalent_diameter(sh, S.d, S.nu);
  const Q alpha_cr = sh.given("α_cr", gb_t50010_2010::kAlphaCr, "受弯构件", {.note = "受弯构件"});
  const Q w = gb_t50010_2010::crack_width(sh, alpha_cr, C.psi, C.sigma_s, S.Es, cs, deq, C.rho_te);
  C.w = sh.let("w", cut(w, 3),
               {.unit = "mm", .note = "最大裂缝宽度截取到 0.001 mm", .source = &kArithmetic});
}

// The window judges neither; its sheet compares them with the limits of a
// stair member and of the environment chosen.
void form_lt::limits_current() {
  Sheet& sh = sheet();
  const gb_t50010_2010::DeflectionLimit f = gb_t50010_2010::deflection_limit(sh, geo_.l0, false);
  sh.check(chk_.f <= f.f_lim,
           {.note = "跨中挠度", .source = &gb_t50010_2010::kDeflectionLimit, .review = true});
  const Q w_lim = table_value("w_lim", gb_t50010_2010::kCrackLimit, "cmb_env", {.unit = "mm"});
  gb_t50010_2010::check_crack_width(sh, chk_.w, w_lim, true);
  gb55008_2021::check_least_grade(sh, grade_of("cmb_concrete"));
}

}  // namespace zh
