#pragma once
// Widgets need one application object for the whole test run; tests of
// windows call this before they build one.

#include <QApplication>

namespace fb::test {

// Never destroyed: at exit it would outlive the Qt internals its destructor
// still needs.
inline QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "fb_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace fb::test
