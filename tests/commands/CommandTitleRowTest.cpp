// The title row names the running command by the code the user knows: the
// one typed, the described code of a menu's id, and for the follow-up of a
// selection the code that started the selection, never an internal code.
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "entities/CLine.h"
#include "util/CommandIds.h"

#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace command_title_row_test {

class TitleBar : public PromptBarSink {
public:
  void SetPromptBarText(int kind, const QString& text) override {
    if (kind == 1)
      title = text;
  }
  QString title;
};

class CommandTitleRow : public ::testing::Test {
protected:
  CommandTitleRow() { m_harness.Processor().SetPromptBarSink(&m_bar); }
  ~CommandTitleRow() override {
    m_harness.Processor().EndCommands();
    m_harness.Processor().SetPromptBarSink(nullptr);
  }
  // A line from (2, 2) to (8, 2), highlighted: the selection commands take it.
  void SelectALine() {
    m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(2, 2), CFPoint(8, 2)));
    m_harness.Objects()[m_harness.Objects().GetSize() - 1]->SetHighlighted(true);
  }
  QString Title() {
    m_harness.ProcessEvents();
    return m_bar.title;
  }

  TitleBar m_bar;
  ProgramHarness m_harness;
};

TEST_F(CommandTitleRow, ASelectionsFollowUpShowsTheCodeThatStartedIt) {
  struct Case {
    const char* typed;
    quint32 followUp;
    const char* title;
  } const cases[] = {
      {"MV", CommandIds::kDotX1, "MV : Move  "},
      {"CO", CommandIds::kDotX2, "CO : Copy  "},
      {"OT", CommandIds::kDotX29, "OT : Offset  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SelectALine();
    m_harness.TypeCommand(QString::fromLatin1(c.typed));
    ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), c.followUp);
    EXPECT_EQ(Title().toStdString(), c.title);
    m_harness.PressEscape();
    ASSERT_TRUE(m_harness.Processor().IsIdle());
  }
}

TEST_F(CommandTitleRow, ACommandWithTwoCodesShowsTheOneTypedOrItsDescribedOne) {
  m_harness.TypeCommand(QStringLiteral("IH"));
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kIH);
  EXPECT_TRUE(Title().startsWith(QStringLiteral("IH : "))) << Title().toStdString();
  m_harness.PressEscape();
  ASSERT_TRUE(m_harness.Processor().IsIdle());

  // The second code still starts the command under its own name.
  m_harness.TypeCommand(QStringLiteral("H2"));
  ASSERT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kIH);
  EXPECT_TRUE(Title().startsWith(QStringLiteral("H2 : "))) << Title().toStdString();
  m_harness.PressEscape();
  ASSERT_TRUE(m_harness.Processor().IsIdle());

  // A menu carries the id alone: the described code names it.
  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kIH));
  EXPECT_TRUE(Title().startsWith(QStringLiteral("IH : "))) << Title().toStdString();
  EXPECT_EQ(m_harness.Processor().GetCommandTable().GetShownCode(CommandIds::kIH), QStringLiteral("IH"));
  QString rowCode;
  ASSERT_TRUE(m_harness.Processor().GetCommandTable().GetCommandName(CommandIds::kIH, rowCode));
  EXPECT_EQ(rowCode, QStringLiteral("H2")) << "the id's own row is still the second code's";
}

}  // namespace command_title_row_test
