#include "app/sheet_folder.hpp"

#include <locale.h>
#include <wctype.h>

#include "app/table.hpp"
#include "core/encoding.hpp"
#include "core/save.hpp"
#include "windows/pictures.hpp"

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
}

std::string SheetFolder::save(const Form& form, const Project& project, std::size_t number) {
  const std::string path =
      dir_ + "/" + unique(file_name(project.member), number) + extension(form_);
  // With its pictures, as SVG files beside a Markdown sheet.
  const SaveResult saved = save_sheet(sheet_document(form, project), form_, path);
  return saved.ok ? std::string() : saved.error;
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
