// The press of "计算": the plates, the anchorage length, the side U plates
// and the crack check, in the order the window has always taken them. Fields
// are read between writes (the U plate spacing and thickness only when the
// stirrups need them), so the handler follows that order.
#include <cmath>

#include "core/numeric.hpp"
#include "core/table.hpp"
#include "strengthen/form_jg.hpp"

namespace zh {
namespace {

// GBJ10-89 strengths: ftk for the crack check, fc for the anchorage length,
// fcv for the anchorage zone at the plate end. C10 to C40; typed counts as C20.
struct Concrete {
  double ftk, fc, fcv;
};
constexpr Concrete kConcrete[] = {{0.9, 5, 1},       {1.2, 7.5, 1.25}, {1.5, 10, 1.75},
                                  {1.75, 12.5, 1.8}, {2, 15, 2.1},     {2.25, 17.5, 2.35},
                                  {2.45, 19.5, 2.6}};

// Bottom bars: plain grade I bonds at 1.0, deformed grade II at 0.7; typed
// counts as grade II.
struct BarGrade {
  double fy, Es, nu;
};
constexpr BarGrade kBottomBars[] = {{210, 210000, 1.0}, {310, 200000, 0.7}};
constexpr double kTopBars[] = {210, 310};     // fy; typed counts as grade II
constexpr double kPlateSteel[] = {215, 315};  // fa of A3 and 16Mn; typed counts as A3

// Stirrups below 12 mm are plain grade I.
double stirrup_fy(double dv) {
  return dv < 12 ? 210 : 310;
}

}  // namespace

void Form_jg::calculate() {
  pressing_ = true;
  try {
    PlateDemand p = read_inputs();
    redistribute(p);
    bottom_plate(p);
    top_plate(p);
    write("Text6", side_plates(p));
    // The crack check counts the unrounded width of this press's bottom plate.
    Aa_ = p.As_b_req > beam_->As_b ? beam_->ta * *W_b_ : 0;
    crack_check(bars_cause());
  } catch (...) {
    pressing_ = false;
    throw;
  }
  pressing_ = false;
}

// The table rows, then the fields in the order the window reads them. The
// beam is kept only once all of it is read, so a press stopped on the way
// leaves the crack check and the U hoops the beam of the press before.
PlateDemand Form_jg::read_inputs() {
  PlatedBeam s;
  PlateDemand p;
  const BarGrade& bottom = row(kBottomBars, index("cmb_sl"), 1);
  p.fy_b = bottom.fy;
  s.Es = bottom.Es;
  s.nu = bottom.nu;
  p.fy_t = row(kTopBars, index("cmb_sm"), 1);
  const Concrete& concrete = row(kConcrete, index("Cmb_Hnt"), 2);
  s.ftk = concrete.ftk;
  s.fc = concrete.fc;
  s.fcv = concrete.fcv;
  s.fa = row(kPlateSteel, index("cmb_gb"), 0);

  const double dv = lenient("Txt_gj(1)");
  p.fyv = stirrup_fy(dv);
  s.b = lenient("txt_lk(0)");
  s.h = lenient("Txt_lg(1)");
  s.cover = lenient("cmb_bhc");
  s.h0 = s.h - s.cover;
  if (s.h0 <= 0)
    stop("Txt_lg(1)", "梁高 h = " + zh::text(s.h) + " mm 不大于保护层 " + zh::text(s.cover) +
                          " mm，有效高度 h0 不为正，请加大“" + label_of("Txt_lg(1)") + "”。");
  s.ta = lenient("txt_hgb");
  s.d_b = lenient("txt_dd");
  s.n_b = lenient("txt_nd");
  s.As_b = checked(bar_area(s.d_b) * s.n_b, {"txt_dd", "txt_nd"}, "梁底钢筋面积 As ");
  p.As_t = checked(bar_area(lenient("Txt_dm")) * lenient("txt_nm"), {"Txt_dm", "txt_nm"},
                   "梁面钢筋面积 ");
  // Stirrup areas per metre of beam; the required one is typed per spacing sv.
  const double legs = lenient("cmb_ngj");
  const double sv = lenient("txt_gja");
  const double Asv = checked(bar_area(dv) * legs * 1000, {"Txt_gj(1)", "cmb_ngj"}, "箍筋面积 ");
  p.Asv_m = per_metre(Asv, sv);
  p.As_t_req = checked(lenient("txt_mj(0)") * 100, {"txt_mj(0)"}, "加固后梁面筋面积 ");
  p.As_b_req = checked(lenient("Txt_dj(1)") * 100, {"Txt_dj(1)"}, "加固后梁底筋面积 ");
  const double Asv_req =
      checked(lenient("Txt_gj(0)") * 100 * 1000, {"Txt_gj(0)"}, "加固后箍筋面积 ");
  p.Asv_m_req = per_metre(Asv_req, sv);
  beam_ = s;
  return p;
}

// An area per stirrup spacing as an area per metre; the spacing stands after
// "@" without a label, so its sentences name it in full.
double Form_jg::per_metre(double area_times_1000, double sv) const {
  const std::string cause = "按梁端箍筋间距（“@”后）的输入“" + quoted_text("txt_gja") + "”，";
  if (sv == 0) stop("txt_gja", cause + "箍筋间距为零，无法计算每米箍筋面积。");
  const double per_m = area_times_1000 / sv;
  if (!std::isfinite(per_m)) stop("txt_gja", cause + "每米箍筋面积超出数值范围，无法计算。");
  return per_m;
}

// Part of the support requirement moves to midspan: the top keeps pct % of it.
void Form_jg::redistribute(PlateDemand& p) {
  if (!control("Check1").checked) return;
  const double pct = lenient("Text8");
  const double part = (100 - pct) / 100 * p.As_t_req;
  if (!std::isfinite(part))
    stop("Text8",
         "调幅幅度“" + quoted_text("Text8") + "”过大，调幅的面筋面积超出数值范围，无法计算。");
  p.As_t_req = checked(p.As_t_req - part, {"txt_mj(0)"}, "调幅后梁面筋面积 ");
  p.As_b_req = checked(p.As_b_req + part, {"Txt_dj(1)", "txt_mj(0)"}, "调幅后梁底筋面积 ");
}

void Form_jg::bottom_plate(const PlateDemand& p) {
  if (!(p.As_b_req > beam_->As_b)) {
    write("Text3", "梁底无需加固");
    keep("Text9");
    keep("Text2");
    return;
  }
  W_b_ = plate_width(p.fy_b, p.As_b_req - beam_->As_b, {"Txt_dj(1)", "txt_dd", "txt_nd"});
  const double width = shown_width(*W_b_);
  write("Text3", plate_text(width));
  write("Text9", width);
  anchorage_length();
}

void Form_jg::top_plate(const PlateDemand& p) {
  if (!(p.As_t_req > p.As_t)) {
    write("Text1", "梁面无需加固");
    write("Text11", "0");
    return;
  }
  const double width =
      shown_width(plate_width(p.fy_t, p.As_t_req - p.As_t, {"txt_mj(0)", "Txt_dm", "txt_nm"}));
  write("Text1", plate_text(width));
  write("Text11", width);
  anchorage_length();
}

// The plate that carries what the missing bars would: 0.9 fa ta W = fy dAs.
double Form_jg::plate_width(double fy, double missing,
                            std::initializer_list<std::string_view> inputs) {
  const double force = checked(fy * missing, inputs, "钢筋差额 ");
  const double section = 0.9 * beam_->fa * beam_->ta;
  nonzero(section, "txt_hgb", "钢板截面 0.9·fa·ta ");
  return checked(force / section, {"txt_hgb"}, "钢板宽度 ");
}

// The width shown is the whole part of the width as the number-to-text rule
// writes it, so 130.99999999999999 shows as 131, not 130.
double Form_jg::shown_width(double W) const {
  const std::optional<double> as_written = zh::strict(zh::text(W));
  return whole(as_written ? *as_written : W);
}

std::string Form_jg::plate_text(double width) const {
  return text_of("cmb_gb") + ":" + shown("Text3", beam_->ta) + "(厚)X" + shown("Text3", width) +
         "(宽)";
}

// The same for either plate: la = 2 fa ta / fc.
void Form_jg::anchorage_length() {
  la_ = checked(2 * beam_->fa * beam_->ta / beam_->fc, {"txt_hgb"}, "锚固长度 la ");
  write("Text2", shown("Text2", *la_) + "mm");
}

// U straps up both sides carry the missing stirrup area: a strap bu wide, Lu
// = 1.5 sU high and tU thick at spacing sU.
std::string Form_jg::side_plates(const PlateDemand& p) {
  if (!(p.Asv_m_req > p.Asv_m)) return "梁箍筋无需加固";
  const double sU = lenient("txt_gba");
  Lu_ = checked(1.5 * sU, {"txt_gba"}, "U型钢板高度 Lu ");
  sU_ = sU;
  if (*Lu_ > beam_->h - 150) return "Lu太大，请加密箍板间距";
  const double tU = lenient("txt_du");
  const double force = checked(p.fyv * *sU_ * ((p.Asv_m_req - p.Asv_m) / 0.9),
                               {"Txt_gj(0)", "txt_gba"}, "箍筋差额 ");
  const double section = 2 * beam_->fa * *Lu_ * tU;
  in_range(section, {"txt_gba", "txt_du"}, "U型钢板截面 2·fa·Lu·tU ");
  nonzero(section, *sU_ == 0 ? "txt_gba" : "txt_du", "U型钢板截面 2·fa·Lu·tU ");
  bu_ = checked(force / section, {"txt_du"}, "U型钢板宽度 bu ");
  tU_ = tU;
  return u_plate_text("Text6");
}

// bu is shown to the nearest whole millimetre, halves going up.
std::string Form_jg::u_plate_text(std::string_view field) const {
  return shown(field, *tU_) + "(厚)X" + shown(field, whole(*bu_ + 0.5)) + "(宽bu)X" +
         shown(field, *Lu_) + "(高Lu)@" + shown(field, *sU_);
}

}  // namespace zh
