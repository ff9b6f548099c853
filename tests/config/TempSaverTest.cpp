// Setting savers: restore on destruction and on request, nesting order, texts and points.
#include "config/TempSaver.h"

#include "geometry/CFPoint.h"

#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>

// A saver copies the value behind a pointer when it is made and writes that copy back on Restore
// and on destruction, including when an exception unwinds the scope. Savers know nothing of each
// other, so the one destroyed last decides the final value.
TEST(TempSaver, RestoresOnEveryPath) {
  int setting = 1;
  {
    CTemp::Saver<int> saver(&setting);
    setting = 2;
    saver.Restore();
    EXPECT_EQ(setting, 1);
    // Restore doesn't disarm the saver: the destructor still turns the later 4 back into 1.
    setting = 3;
    setting = 4;
  }
  EXPECT_EQ(setting, 1);

  double scale = 0.5;
  try {
    CTemp::Saver<double> saver(&scale);
    scale = 8.0;
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(scale, 0.5);

  QString text;
  CFPoint point(1, 2);
  {
    CTemp::Saver<QString> textSaver(&text);
    CTemp::Saver<CFPoint> pointSaver(&point);
    text = QStringLiteral("temporary");
    point = CFPoint(5, 5);
  }
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(point, CFPoint(1, 2));
}

TEST(TempSaver, NestedSaversLastWriterWins) {
  int setting = 10;
  {
    CTemp::Saver<int> a(&setting);
    setting = 20;
    CTemp::Saver<int> b(&setting);
    setting = 30;
  }  // b restores 20, then a restores 10
  EXPECT_EQ(setting, 10);

  setting = 10;
  auto a = std::make_unique<CTemp::Saver<int>>(&setting);
  setting = 20;
  auto b = std::make_unique<CTemp::Saver<int>>(&setting);
  // This writes a's 10 first; b then overwrites it with the 20 it copied.
  a.reset();
  b.reset();  // destroyed in the order made: B's value stays
  EXPECT_EQ(setting, 20);
}

TEST(TempSaver, HeapHolder) {
  int setting = 7;
  CTemp::SaveInt holder(&setting);
  setting = 9;
  CTemp::DeleteSaver(holder);
  EXPECT_EQ(setting, 7);
  EXPECT_EQ(holder.Get(), nullptr);
  setting = 11;
  CTemp::DeleteSaver(holder);  // nothing left to restore
  EXPECT_EQ(setting, 11);
}
