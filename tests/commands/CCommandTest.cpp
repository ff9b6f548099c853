// The command base's own answers: cursor keys, value picks from a click, the
// option-line hint, the right button as Enter, the free-cursor toggle that is
// put back, and what a new command clears.
#include "commands/CCommand.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

namespace {

// Writes each callback as one text in call order, so a test can compare whole sequences and not
// just whether something was called.
class RecordingHost : public CommandHost {
public:
  void SendCommand(int id) override { log << QStringLiteral("send %1").arg(id); }
  void PostLButtonDown() override { log << QStringLiteral("lbuttondown"); }
  void ClearTransformedEntities() override { log << QStringLiteral("clear transformed"); }
  void ReplayMouseMove() override { log << QStringLiteral("replay move"); }
  QStringList log;
};

// A command whose step may expect a point, and that records typed text.
class PointStepCommand : public CCommand {
public:
  bool IsPointStep() const override { return pointStep; }
  // Returning 1 becomes true, which reports the text as accepted. Texts are kept in order of
  // arrival, empty ones included.
  bool OnTextInput(const QString& text) override {
    texts << text;
    return 1;
  }
  int pointStep = 0;
  QStringList texts;
};

// The host is declared before the processor and is therefore destroyed after it, so the pointer
// handed over in the constructor stays valid for the processor's whole life. Swapping the two
// members would break that.
struct CCommandTest : ::testing::Test {
  CCommandTest() { processor.SetHost(&host); }
  RecordingHost host;
  CCommandProcessor processor{std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{})};
};

// The range runs past both ends of the claimed keys, so 34 and 41 show that the neighbours are
// refused.
TEST_F(CCommandTest, ClaimsOnlyEndHomeAndTheArrows) {
  CCommand command;
  for (unsigned key = 30; key <= 45; ++key)
    EXPECT_EQ(command.OnKeyDown(key), key >= 35 && key <= 40) << key;
}

// On a value step the click is not used as a point: the id of the pick command goes out first and
// the button press follows, and the order is part of the check. A point step wins even when both
// picks are allowed, and then nothing is sent.
TEST_F(CCommandTest, AClickOnAValueStepPicksTheValueFromAnObject) {
  struct Case {
    const char* name;
    bool angle;
    bool distance;
    int pointStep;
    QStringList expected;
  };
  const Case cases[] = {
      {"angle pick",
       true,
       false,
       0,
       {QStringLiteral("send %1").arg(CommandIds::kDotEqualsA), QStringLiteral("lbuttondown")}},
      {"size pick",
       false,
       true,
       0,
       {QStringLiteral("send %1").arg(CommandIds::kDotEqualsS), QStringLiteral("lbuttondown")}},
      {"a point step takes the point", true, true, 1, {}},
      {"no pick allowed", false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointStepCommand command;
    command.AttachToProcessor(processor);
    // Attaching has already written to the log, since no command is running. Clearing it leaves
    // only what the click itself causes.
    host.log.clear();
    command.SetAnglePickAllowed(c.angle);
    command.SetDistancePickAllowed(c.distance);
    command.pointStep = c.pointStep;
    const CCommandResult result = command.OnPointInput(CFPoint(1.0, 2.0));
    EXPECT_EQ(result.m_status, CCommandResult::kGoesOn);
    // Clearing of the transformed entities is not what this test judges, so such entries are
    // dropped before the exact comparison.
    host.log.removeAll(QStringLiteral("clear transformed"));
    EXPECT_EQ(host.log, c.expected);
  }
}

TEST_F(CCommandTest, OptionLineHintPrefersTheSizePick) {
  CCommand command;
  EXPECT_TRUE(command.GetOptionLine().isEmpty());
  command.SetAnglePickAllowed(true);
  EXPECT_TRUE(command.GetOptionLine().startsWith(QStringLiteral("_.Click.object.to.match.angle")));
  command.SetDistancePickAllowed(true);
  // The angle pick is still allowed at this point, so comparing the complete text shows that the
  // size hint replaces the angle hint and is not appended to it.
  EXPECT_EQ(command.GetOptionLine(),
            QStringLiteral("_.Click.object.to.match.size__OR   [D].show.distance.between.2.pts"));
  EXPECT_TRUE(command.IsValuePickLetter(QStringLiteral("v")));
  command.SetDistancePickAllowed(false);  // also clears the pick letters
  EXPECT_FALSE(command.IsValuePickLetter(QStringLiteral("v")));
  // The equals sign does not come from the pick letters, so it is still accepted once they are
  // cleared.
  EXPECT_TRUE(command.IsValuePickLetter(QStringLiteral("=")));
}

TEST_F(CCommandTest, RightButtonIsEnterOnlyWhereNoPointIsExpected) {
  PointStepCommand command;
  EXPECT_TRUE(command.OnRightClick(2));
  // The right click arrives as one empty text, unlike the Enter key, which the last test sees
  // arrive as a carriage return.
  EXPECT_EQ(command.texts, QStringList{QString()});
  EXPECT_FALSE(command.OnRightClick(1));
  command.pointStep = 1;
  EXPECT_FALSE(command.OnRightClick(2));
  // Still one text: the two refused clicks did not pass anything on to the command.
  EXPECT_EQ(command.texts.size(), 1);
}

TEST_F(CCommandTest, FreeCursorToggledByTheWheelIsPutBackAtTheEnd) {
  Settings* configuration = GetSettingValues();
  // The setting may start either way, so the expected values are worked out from what is read
  // here.
  const int before = configuration->CursorFree;
  {
    // The inner block ends this command's life before the last check; its destruction is what puts
    // the setting back.
    CCommand command;
    command.AttachToProcessor(processor);
    // Only Ctrl toggles it.
    EXPECT_FALSE(command.OnWheelModifier({.delta = 120, .shift = true, .alt = true}));
    EXPECT_EQ(configuration->CursorFree, before);
    EXPECT_TRUE(command.OnWheelModifier({.delta = 120, .ctrl = true}));
    EXPECT_EQ(configuration->CursorFree, before ? 0 : 1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("replay move")));
  }
  EXPECT_EQ(configuration->CursorFree, before);
}

// Attaching alone does not make a command the running one. The first command is attached but never
// started, so the second one also attaches with none running and clears the list as well.
TEST_F(CCommandTest, OnlyACommandStartedWithNoneRunningClearsTheTransformedList) {
  CCommand first;
  first.AttachToProcessor(processor);
  EXPECT_EQ(host.log.count(QStringLiteral("clear transformed")), 1);

  auto running = std::make_unique<CCommand>();
  running->AttachToProcessor(processor);
  // Ownership moves to the processor. The start must succeed, because otherwise the nested command
  // would attach with none running and the last check would test the wrong situation.
  ASSERT_EQ(processor.StartCommand(std::move(running)), CCommandProcessor::kStarted);
  host.log.clear();
  CCommand nested;
  nested.AttachToProcessor(processor);
  EXPECT_FALSE(host.log.contains(QStringLiteral("clear transformed")));
}

TEST_F(CCommandTest, EnterEndsOnlyWithoutPendingOptionLetters) {
  PointStepCommand command;
  command.AttachToProcessor(processor);
  command.SetPendingOptionLetters(QStringLiteral("R"));
  // The qualified name calls the base version directly, whatever a derived class overrides. With a
  // letter pending, Enter is handed to the text input and the command goes on; with none pending
  // it ends.
  command.CCommand::OnEnterKey();
  EXPECT_FALSE(command.IsEnded());
  EXPECT_EQ(command.texts, QStringList{QStringLiteral("\r")});
  command.SetPendingOptionLetters(QString());
  command.CCommand::OnEnterKey();
  EXPECT_TRUE(command.IsEnded());
}

}  // namespace
