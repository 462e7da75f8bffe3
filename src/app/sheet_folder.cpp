#include "app/sheet_folder.hpp"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>

#include "app/table.hpp"
#include "core/encoding.hpp"
#include "core/save.hpp"
#include "core/sheet.hpp"

namespace zh {
namespace {

// A name as a disk that ignores case compares it: "KL-1" and "kl-1" are one
// file on most Windows disks and shares, and so are "Ä" and "ä".
std::string folded(std::string_view name) {
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (std::size_t k = 1; k < len && i + k < name.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(name[i + k]) & 0x3F);
    if (utf8) cp = static_cast<char32_t>(::towlower_l(static_cast<wint_t>(cp), utf8));
    if (cp < 0x80) {
      out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    i += len;
  }
  return out;
}

// A name Windows keeps for a device, whatever follows its first dot: "CON",
// "nul.txt", "COM1".
bool device_name(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static const std::set<std::string> kDevices = [] {
    std::set<std::string> names = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* port : {"COM", "LPT"}) {
      for (const char* k :
           {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"})
        names.insert(std::string(port) + k);
    }
    return names;
  }();
  return kDevices.contains(stem);
}

// A member's name as a file's on any disk a sheet folder may be on: no
// folder separators, none of the characters Windows keeps (< > : " | ? *),
// no control characters, no leading dot, at most 100 bytes (cut at a whole
// character), no dot or blank at its end, and no device name of Windows.
std::string file_name(const std::string& member) {
  std::string out;
  for (const char c : member) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos;
    out += (kept || byte < 0x20 || byte == 0x7F) ? '_' : c;
  }
  if (!out.empty() && out.front() == '.') out.front() = '_';
  if (out.size() > 100) {
    std::size_t cut = 100;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  for (std::size_t end = out.size(); end > 0 && (out[end - 1] == '.' || out[end - 1] == ' ');)
    out[--end] = '_';
  if (device_name(out))
    out.insert(out.find('.') == std::string::npos ? out.size() : out.find('.'), "_");
  return out;
}

const char* extension(SheetForm form) {
  switch (form) {
    case SheetForm::Json:
      return ".json";
    case SheetForm::Text:
      return ".txt";
    case SheetForm::Markdown:
      return ".md";
    case SheetForm::Html:
      return ".html";
  }
  return "";
}

}  // namespace

SheetFolder::SheetFolder(const std::string& dir, SheetForm form) : dir_(dir), form_(form) {
  const SaveResult made = make_folder(dir, "计算书");
  if (!made.ok) throw RunFailure(made.error + "没有计算任何行。");
  // The overview's own name is no member's.
  if (form == SheetForm::Html) used_.insert("index");
}

std::string SheetFolder::save(const SheetDocument& sheet, std::size_t number) {
  const std::string name = unique(file_name(sheet.project.member), number) + extension(form_);
  // With its pictures, as SVG files beside a Markdown sheet.
  const SaveResult saved = save_sheet(sheet, form_, dir_ + "/" + name);
  if (!saved.ok) return saved.error;
  entries_.push_back(
      {sheet.project.member.empty() ? "第" + std::to_string(number) + "行" : sheet.project.member,
       name, sheet.caption, number, verdict_of(sheet)});
  return {};
}

namespace {

// A name in a link: the characters a URL keeps for itself written as %XX;
// the rest (Chinese too) as it is, which browsers read.
std::string link_to(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80 && !std::isalnum(b) &&
        std::string_view("-._~").find(c) == std::string_view::npos) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += {'%', kHex[b >> 4], kHex[b & 15]};
    } else {
      out += c;
    }
  }
  return out;
}

// A table of 10⁴ rows opens fast: plain rows, no script, a fixed layout the
// browser need not measure row by row.
constexpr const char* kIndexStyle =
    "body { font-family: sans-serif; font-size: 10pt; margin: 12px; }\n"
    "table { border-collapse: collapse; table-layout: fixed; width: 100%; }\n"
    "th, td { border: 1px solid #999; padding: 2px 6px; overflow: hidden; text-overflow: ellipsis;"
    " white-space: nowrap; }\n"
    "tr.fail td { color: #b00000; font-weight: bold; }\n"
    "td.n { text-align: right; }\n";

}  // namespace

std::string SheetFolder::write_index(const Project& project) const {
  std::vector<const Entry*> order;
  for (const Entry& e : entries_) order.push_back(&e);
  // Highest utilisation first; a failure before a pass of the same use, and
  // a sheet without a check after every one with one.
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
    if (a->verdict.failed() != b->verdict.failed()) return a->verdict.failed();
    return a->verdict.utilisation > b->verdict.utilisation;
  });
  // Both are written row by row, as the batch's rows are.
  SaveStream index(dir_ + "/index.html", "计算书目录"),
      summary(dir_ + "/summary.csv", "计算书目录");
  std::string csv = "\xEF\xBB\xBF";
  add_results_line(csv, {"member", "calculator", "governing", "value", "limit", "utilisation",
                         "verdict", "failed", "sheet"});
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      html_escaped(project.name.empty() ? "计算书目录" : project.name + " 计算书目录") +
      "</title>\n<style>\n" + kIndexStyle + "</style>\n</head>\n<body>\n<h1>" +
      html_escaped(project.name.empty() ? "计算书目录" : project.name + " 计算书目录") +
      "</h1>\n<p>共 " + std::to_string(entries_.size()) +
      " 份计算书，按利用率从高到低排列，不满足的以红色标出。</p>\n<table>\n"
      "<colgroup><col style=\"width:14%\"><col style=\"width:20%\"><col style=\"width:20%\">"
      "<col style=\"width:16%\"><col style=\"width:10%\"><col style=\"width:10%\">"
      "<col style=\"width:10%\"></colgroup>\n"
      "<tr><th>构件</th><th>计算</th><th>控制验算</th><th>计算值 / 限值</th><th>利用率</th>"
      "<th>结论</th><th>行号</th></tr>\n";
  for (const Entry* e : order) {
    const MemberVerdict& v = e->verdict;
    const bool has = !v.governing.empty();
    const std::string use = has ? exact_number(std::round(v.utilisation * 1000) / 1000) : "";
    add_results_line(
        csv, {e->member, e->calculator, v.governing, has ? exact_number(v.value) : "",
              has ? exact_number(v.limit) : "", use, v.verdict, v.failed() ? "1" : "0", e->file});
    html += std::string(v.failed() ? "<tr class=\"fail\">" : "<tr>") + "<td><a href=\"" +
            link_to(e->file) + "\">" + html_escaped(e->member) + "</a></td><td>" +
            html_escaped(e->calculator) + "</td><td>" + html_escaped(v.governing) + "</td><td>" +
            (has ? html_escaped(sheet_number(v.value) + " / " + sheet_number(v.limit)) : "") +
            "</td><td class=\"n\">" + use + "</td><td>" +
            html_escaped(v.failed() ? "【不满足】" : v.verdict) + "</td><td class=\"n\">" +
            std::to_string(e->number) + "</td></tr>\n";
  }
  html += "</table>\n</body>\n</html>\n";
  summary.write(csv);
  index.write(html);
  for (SaveStream* file : {&index, &summary}) {
    const SaveResult saved = file->commit();
    if (!saved.ok) return saved.error;
  }
  return {};
}

std::string SheetFolder::unique(const std::string& member, std::size_t number) {
  const std::string row = "第" + std::to_string(number) + "行";
  std::string name = member.empty() ? row : member;
  if (used_.contains(folded(name)) && !member.empty()) name = member + "_" + row;
  const std::string base = name;
  for (int k = 2; used_.contains(folded(name)); ++k) name = base + "_" + std::to_string(k);
  used_.insert(folded(name));
  return name;
}

std::string title_refusal(const std::string& what, const std::string& value) {
  const std::string found = control_characters(value);
  if (found.empty()) return {};
  return what + "“" + escaped_controls(value, false) + "”中有控制字符（" + found +
         "），不能写进计算书的标题栏";
}

}  // namespace zh
