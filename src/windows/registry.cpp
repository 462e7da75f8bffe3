#include "windows/registry.hpp"

#include <typeinfo>

#include "beam/form_fjgj.hpp"
#include "beam/form_gjpl.hpp"
#include "beam/form_kkl.hpp"
#include "beam/form_lpgl.hpp"
#include "beam/form_yj.hpp"
#include "beam/form_zjpl.hpp"
#include "beam/form_zlgj.hpp"
#include "loads/form_lmhz.hpp"
#include "loads/form_tyl.hpp"
#include "service/form_lf.hpp"
#include "service/form_nd.hpp"
#include "stair/form_lt.hpp"
#include "strengthen/form_jg.hpp"
#include "wall/form_ysgj.hpp"

namespace zh {
namespace {

// The name comes from the form's class; nothing is made until a window is
// opened, so a program that opens one window declares one. Every opening is
// a copy of the window as declared.
template <typename F>
WindowEntry entry() {
  return {F::kName, [] { return std::unique_ptr<Form>(std::make_unique<F>(prepared<F>())); },
          [](Form& window) {
            if (typeid(window) != typeid(F)) throw std::logic_error("不是窗口 " + window.name());
            static_cast<F&>(window) = prepared<F>();
          }};
}

}  // namespace

const std::vector<WindowEntry>& windows() {
  // clang-format off
  // Kept to the end of the program, and not taken apart at exit.
  static const auto* const all = new std::vector<WindowEntry>{
      entry<Form_zjpl>(),
      entry<Form_gjpl>(),
      entry<Form_yj>(),
      entry<Form_lpgl>(),
      entry<Form_kkl>(),
      entry<form_lt>(),
      entry<Form_fjgj>(),
      entry<Form_zlgj>(),
      entry<form_lmhz>(),
      entry<Form_ysgj>(),
      entry<Form_jg>(),
      entry<Form_tyl>(),
      entry<Form_nd>(),
      entry<Form_lf>(),
  };
  // clang-format on
  return *all;
}

const WindowEntry* find_window(std::string_view name) {
  for (const WindowEntry& w : windows())
    if (w.name == name) return &w;
  return nullptr;
}

std::string unknown_window(std::string_view name) {
  return "没有名为“" + std::string(name) + "”的窗口（zhuheng-cli --list 列出全部窗口）";
}

std::unique_ptr<Form> make_form(std::string_view name) {
  const WindowEntry* w = find_window(name);
  return w ? w->make() : nullptr;
}

}  // namespace zh
