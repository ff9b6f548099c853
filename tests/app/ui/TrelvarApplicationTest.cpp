// An event whose handling runs out of memory is stopped with a message; the
// program goes on.
#include "app/ui/TrelvarApplication.h"

#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace trelvar_application_test {

TEST(TrelvarApplication, AnEventThatRunsOutOfMemoryIsStoppedWithAMessage) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope{boxes};

  EXPECT_TRUE(HandleWithoutRunningOutOfMemory([] { return true; }));
  EXPECT_TRUE(boxes.Shown().empty()) << "nothing to tell when the handling ends well";

  bool unwound = false;
  EXPECT_FALSE(HandleWithoutRunningOutOfMemory([&unwound] {
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    } guard{unwound};
    throw std::bad_alloc();
    return true;
  }));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Out of memory: the last action was stopped before it was finished."));
  EXPECT_TRUE(unwound) << "the handler's state was unwound before the message";

  // Other faults are not this guard's to hide.
  EXPECT_THROW(HandleWithoutRunningOutOfMemory([]() -> bool { throw std::runtime_error("other"); }),
               std::runtime_error);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace trelvar_application_test
