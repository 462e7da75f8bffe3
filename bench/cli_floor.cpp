// The floor a run of zhuheng-cli is measured against: a C++ program that
// starts, writes one line through the standard streams and exits, linked
// with its runtime as zhuheng-cli is.
#include <iostream>

int main() {
  std::cout << "{}\n";
  return 0;
}
