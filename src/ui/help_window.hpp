#pragma once
// The version window Form_help: the program's name, version, author and how
// to reach the maker. It has no buttons; its close box closes it.

#include "ui/window.hpp"

namespace zh {

inline constexpr const char* kHelpName = "Form_help";

class Form_help : public Window {
  Q_OBJECT

 public:
  Form_help();
};

}  // namespace zh
