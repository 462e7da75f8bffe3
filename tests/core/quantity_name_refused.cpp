// Compiled, never linked, by the quantity_name test: a guard's quantity
// written with a blank at an end must not compile, the same one without must.
#include "core/quantity_name.hpp"

namespace {

void guard(zh::QuantityName quantity) {
  static_cast<void>(quantity);
}

}  // namespace

void guarded() {
#ifdef ZH_BLANK_AT_AN_END
  guard("箍筋直径 d ");
#else
  guard("箍筋直径 d");
#endif
}
