#pragma once
// The calculator windows as the tests of every window open them: one by name,
// shown as the launcher shows it, and all of them as a test's rows.

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "../support/day.hpp"
#include "ui/form_window.hpp"
#include "windows/registry.hpp"

namespace zh::test {

// A window as the launcher shows it, on 15 July 2003.
inline std::unique_ptr<FormWindow> opened(const std::string& name) {
  auto w = std::make_unique<FormWindow>(make_form(name), test::kDay);
  w->present();
  QApplication::processEvents();
  return w;
}

// A test's data: one row for every calculator, its name in column "window".
inline void every_window() {
  QTest::addColumn<QString>("window");
  for (const WindowEntry& e : windows())
    QTest::newRow(e.name.c_str()) << QString::fromStdString(e.name);
}

}  // namespace zh::test
