#pragma once
// A dialog runner that shows each window it opens and hands it to the test to
// drive, then closes it.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <functional>

#include "platform/ui/DialogRunner.h"

namespace fb::test {

class DrivingRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    ++runs;
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (drive) drive(dialog);
    dialog.hide();
  }
  std::function<void(QDialog&)> drive;
  int runs = 0;
};

}  // namespace fb::test
