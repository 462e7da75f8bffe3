#pragma once
// Every calculator window of the toolbox, by form name. The launcher and the
// command line both create windows through here, so a window added here
// appears in both.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form.hpp"

namespace zh {

struct WindowEntry {
  std::string name;  // the form's name, as its class declares it
  std::function<std::unique_ptr<Form>()> make;
  // Makes a window that make() gave a fresh opening again, in place: what a
  // run of many openings (a batch, one a row) does instead of making each.
  std::function<void(Form&)> reopen;
  // The window's caption, from its declaration (a window is made to read it).
  std::string caption() const { return make()->caption(); }
};

// In the order of the launcher's rows.
const std::vector<WindowEntry>& windows();

// The window of that name, or nullptr.
const WindowEntry* find_window(std::string_view name);

// A new window with its defaults, or nullptr for an unknown name.
std::unique_ptr<Form> make_form(std::string_view name);

// What the programs say of a window name they do not know.
std::string unknown_window(std::string_view name);

}  // namespace zh
