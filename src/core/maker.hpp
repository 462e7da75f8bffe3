#pragma once
// Who makes the toolbox and how to reach them: each text is written here once
// and shown by the launcher, the version window, the stair window and the
// report view's welcome banner.

#include <string>

namespace zh::maker {

inline constexpr const char* kWebAddress = "https://zhuheng.example.org";
inline constexpr const char* kEmail = "support@zhuheng.example.org";
inline constexpr const char* kAuthor = "筑衡结构工具箱开发组";
inline constexpr const char* kNotice = "筑衡结构工具箱，免费使用，欢迎交流";
// The maker's name as the windows' notices and the thank-you window carry it.
inline constexpr const char* kTitle = "筑衡结构";

// The caption of the launcher's link label: the notice, the address and the forum's name.
inline std::string link_caption() {
  return std::string(kNotice) + "  " + kWebAddress + " [筑衡结构空间论坛]";
}

// What a report view shows before its first report, lines joined by CR LF;
// `button` is the caption of the window's calculate button.
inline std::string welcome_banner(const std::string& button) {
  return std::string("欢迎使用筑衡结构工具箱！\r\n") +
         "----------------------------------------------\r\n" + "在左侧填好条件后按“" + button +
         "”，计算书就显示在这里。\r\n" + "使用中的意见和建议，欢迎告诉我们：\r\n" + "    网址：" +
         kWebAddress + "\r\n" + "    邮箱：" + kEmail + "\r\n" + "                ◆ ◇ ◆";
}

}  // namespace zh::maker
