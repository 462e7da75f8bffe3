#pragma once
// The plate stair designer (work in progress).

#include "core/form.hpp"

namespace zh {

class form_lt : public Form {
 public:
  form_lt();
};

}  // namespace zh
