#pragma once
// How many longitudinal bars of one diameter fit side by side in one layer.

#include "core/form.hpp"

namespace zh {

class Form_zjpl : public Form {
 public:
  static constexpr const char* kName = "Form_zjpl";
  Form_zjpl();

 private:
  void calculate();
};

}  // namespace zh
