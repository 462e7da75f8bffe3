#pragma once
// The day every test opens its windows on: the stair window writes it into
// its date field, the sheets and projects give it as the day of the
// calculation.

#include "core/form.hpp"

namespace zh::test {

inline const Today kDay{2003, 7, 15, "/"};

}  // namespace zh::test
