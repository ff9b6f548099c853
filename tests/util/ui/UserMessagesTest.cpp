// Plain message boxes answered by the scripted service.
#include "util/ui/UserMessages.h"

#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

namespace user_messages_test {

TEST(UserMessagesTest, BoxesShowTheirTextAndButtons) {
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope useBoxes(boxes);
  boxes.QueueAnswers({IDYES, IDNO});
  EXPECT_TRUE(AskYesNo(QStringLiteral("Save?")));
  EXPECT_FALSE(AskYesNo(QStringLiteral("Save?")));
  ShowMessage(QStringLiteral("Done"));
  ShowMessageWithLines(QStringLiteral("Missing files:\n"),
                       {QStringLiteral("a.txt"), QStringLiteral("b.txt")});

  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(boxes.Shown()[2].type, MB_OK);
  EXPECT_EQ(boxes.Shown()[2].text, QStringLiteral("Done"));
  EXPECT_EQ(boxes.Shown()[3].text, QStringLiteral("Missing files:\na.txt\nb.txt\n"));
}

}  // namespace user_messages_test
