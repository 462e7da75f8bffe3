#pragma once
// The product's name and version as the launcher, the version window and the
// thank-you window show them.

namespace zh::product {

inline constexpr const char* kName = "筑衡结构工具箱";
inline constexpr const char* kVersion = "2.0";
inline constexpr const char* kRelease = "(2003.07)";

}  // namespace zh::product
