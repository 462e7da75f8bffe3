#pragma once
// Additional stirrups at the inner corner of a folded beam: the tension bars
// meeting at the corner pull outward, and stirrups on both sides of the corner
// must carry that pull.

#include "core/form.hpp"

namespace zh {

class Form_zlgj : public Form {
 public:
  static constexpr const char* kName = "Form_zlgj";
  Form_zlgj();

 private:
  void calculate();
};

}  // namespace zh
