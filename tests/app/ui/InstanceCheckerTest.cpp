// The limit on running copies: slots held by running copies are counted, a
// copy beyond the limit is refused and brings a running one to the front.
#include "app/ui/CInstanceChecker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

TEST(InstanceChecker, CountsRunningCopiesAndRefusesOneBeyondTheLimit) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CInstanceChecker first(folder.path());
  EXPECT_EQ(first.Check(2), 1);
  EXPECT_TRUE(first.IsFirstCopy());

  CInstanceChecker second(folder.path());
  EXPECT_EQ(second.Check(2), 2);
  EXPECT_FALSE(second.IsFirstCopy());

  int raised = 0;
  first.ListenForRestore([&] { ++raised; });
  CInstanceChecker third(folder.path());
  EXPECT_EQ(third.Check(2), 3) << "every slot is held";
  EXPECT_TRUE(third.RestoreFoundWindow());
  // The request crosses a local socket: waited for, with a generous bound.
  for (const QDeadlineTimer bound(30000); raised == 0 && !bound.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(raised, 1);

  // A copy that ends frees its slot for the next one.
  first.Release();
  CInstanceChecker fourth(folder.path());
  EXPECT_EQ(fourth.Check(2), 2);
  EXPECT_FALSE(fourth.IsFirstCopy());
}
