#include "windows/registry.hpp"

#include "beam/zjpl.hpp"
#include "stair/form_lt.hpp"
#include "wall/ysgj.hpp"

namespace zh {
namespace {

// Name and caption come from the form's own declaration.
template <typename F>
WindowEntry entry() {
  const F sample;
  return {sample.name(), sample.caption(),
          [] { return std::unique_ptr<Form>(std::make_unique<F>()); }};
}

}  // namespace

const std::vector<WindowEntry>& windows() {
  static const std::vector<WindowEntry> all = {
      entry<Form_zjpl>(),
      entry<form_lt>(),
      entry<Form_ysgj>(),
  };
  return all;
}

std::unique_ptr<Form> make_form(std::string_view name) {
  for (const WindowEntry& w : windows())
    if (w.name == name) return w.make();
  return nullptr;
}

}  // namespace zh
