/*
 * Passes the arguments on unchanged; what run_gui returns becomes the process's exit status.
 */
#include "ui/gui.hpp"

int main(int argc, char** argv) {
  return zh::run_gui(argc, argv);
}
