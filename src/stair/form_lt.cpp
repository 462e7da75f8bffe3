#include "stair/form_lt.hpp"

namespace zh {

form_lt::form_lt() : Form("form_lt", "板式楼梯-2.1b版(2003.7)") {}

}  // namespace zh
