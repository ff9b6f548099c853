// The command processor: commands start from typed codes and from ids, menu
// ids reach the running command before the table, Escape and posted ends pop
// the stack, transparent commands nest and return, timers end commands, and
// the follow-up command comes back until Escape.
#include "commands/CCommandProcessor.h"

#include "app/CTranslationTable.h"
#include "platform/FrameTimers.h"
#include "platform/TextFile.h"
#include "commands/CCommand.h"
#include "commands/CommandHost.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QStringList* g_events = nullptr;

void Note(const QString& event) {
  if (g_events)
    g_events->append(event);
}

// Records what the processor hands it; names itself by its code in the events.
class CProcTestCommand : public CCommand {
  DECLARE_SERIAL(CProcTestCommand)

public:
  CProcTestCommand() = default;
  QString Name() const { return QStringLiteral("cmd%1").arg(GetCommandId()); }
  QString GetTitle() const override { return title; }
  [[nodiscard]] QString GetOptionLine() const override { return optionLine; }
  [[nodiscard]] bool IsWaitingForValue() const override { return waitsForValue; }
  QString GetPrompt() const override { return QStringLiteral("Pick> ") + GetInputText(); }
  bool Start() override {
    Note(Name() + QStringLiteral(" start"));
    return 0;
  }
  void OnCancel() override {
    CCommand::OnCancel();
    Note(Name() + QStringLiteral(" cancel"));
  }
  void OnFinish() override {
    CCommand::OnFinish();
    Note(Name() + QStringLiteral(" finish"));
  }
  void OnResume(quint32 endedId) override { Note(Name() + QStringLiteral(" resume %1").arg(endedId)); }
  void OnNestedStart(quint32 id) override { Note(Name() + QStringLiteral(" nested %1").arg(id)); }
  void OnChildResult(const CCommandResult& result) override {
    Note(Name() + QStringLiteral(" child %1").arg(result.m_status));
  }
  bool OnTextInput(const QString& text) override {
    Note(Name() + QStringLiteral(" text '%1'").arg(text));
    return 0;  // leaves Escape to the processor
  }
  bool OnCmdMsg(quint32 id) override {
    if (id != kClaimedId)
      return false;
    Note(Name() + QStringLiteral(" menu %1").arg(id));
    return true;
  }
  // The second point finishes the command.
  CCommandResult OnPointInput(const CFPoint& point) override {
    Note(Name() + QStringLiteral(" point %1,%2").arg(point.x).arg(point.y));
    NextStep();
    return CCommandResult(GetStep() >= 2 ? CCommandResult::kDone : CCommandResult::kGoesOn);
  }
  void OnCommandTimer(unsigned id) override { Note(Name() + QStringLiteral(" timer %1").arg(id)); }

  static constexpr quint32 kClaimedId = 34512;
  QString title;
  QString optionLine;
  bool waitsForValue = false;
};

// Starts over a running command; its first point finishes it.
class CProcTestTransparentCommand : public CProcTestCommand {
  DECLARE_SERIAL(CProcTestTransparentCommand)

public:
  bool IsTransparent() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override {
    CProcTestCommand::OnPointInput(point);
    return CCommandResult(CCommandResult::kDone);
  }
};

// Transparent, and done at once when started over an instance of itself.
class CProcTestSnapCommand : public CProcTestCommand {
  DECLARE_SERIAL(CProcTestSnapCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    CProcTestCommand::Start();
    return IsRepeatOfParent() ? 1 : 0;
  }
};

// Refuses Escape.
class CProcTestStubbornCommand : public CProcTestCommand {
  DECLARE_SERIAL(CProcTestStubbornCommand)

public:
  bool CanCancel() const override { return false; }
};

// Ends on "C" and asks for the draw command, as a menu command does; other
// keys are its own.
class CProcTestMenuCommand : public CProcTestCommand {
  DECLARE_SERIAL(CProcTestMenuCommand)

public:
  bool OnChar(unsigned character) override {
    Note(Name() + QStringLiteral(" key %1").arg(QChar(char16_t(character))));
    if (character == 'C') {
      EndCommand();
      PostCommand(34501);
    }
    return true;
  }
};

// Takes every entry as a value and ends on an empty one, as a command asking
// for a list of entries does.
class CProcTestListCommand : public CProcTestCommand {
  DECLARE_SERIAL(CProcTestListCommand)

public:
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override {
    CProcTestCommand::OnTextInput(text);
    if (text.isEmpty())
      EndCommand();
    return true;
  }
};

// Not a command at all: a table row may name any class.
class CProcTestNotACommand : public CObject {
  DECLARE_SERIAL(CProcTestNotACommand)
};

}  // namespace

IMPLEMENT_SERIAL(CProcTestCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestTransparentCommand, CProcTestCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestSnapCommand, CProcTestCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestStubbornCommand, CProcTestCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestMenuCommand, CProcTestCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestListCommand, CProcTestCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CProcTestNotACommand, CObject, 1, ClassCategory::plain);

namespace {

constexpr quint32 kDrawId = 34501;
constexpr quint32 kZoomId = 34502;  // transparent
constexpr quint32 kSnapId = 34503;
constexpr quint32 kOtherId = 34504;
constexpr quint32 kStubbornId = 34505;
constexpr quint32 kBrokenId = 34506;
constexpr quint32 kPostingMenuId = 34507;
constexpr quint32 kListId = 34508;
constexpr quint32 kOutOfRangeId = 35000;

class ProcessorRecordingHost : public CommandHost {
public:
  void SendCommand(int id) override { log << QStringLiteral("send %1").arg(id); }
  void PostCommand(int id) override {
    log << QStringLiteral("post %1").arg(id);
    // As the main window does: the start comes once the current handler returns.
    if (runsPosted)
      QMetaObject::invokeMethod(runsPosted, [this, id] { runsPosted->RunCommandId(quint32(id)); },
                                Qt::QueuedConnection);
  }
  void StartFrameTimer(int id, int ms) override {
    log << QStringLiteral("frame timer %1 %2").arg(id).arg(ms);
  }
  bool IsShiftDown() override { return shift; }
  void SetSkipNextMove() override { log << QStringLiteral("skip move"); }
  void WriteLog(const QString& line) override { log << line; }

  QStringList log;
  bool shift = false;
  CCommandProcessor* runsPosted = nullptr;
};

std::unique_ptr<CCommandAlias> MakeTable() {
  auto table = std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{});
  const CRuntimeClass* plain = RUNTIME_CLASS(CProcTestCommand);
  table->AddCommand(QStringLiteral("TD"), kDrawId, QStringLiteral("Test Draw"), QStringLiteral("Draw"), plain,
                    0);
  table->AddCommand(QStringLiteral("TZ"), kZoomId, QStringLiteral("Test Zoom"), QStringLiteral("Zooms"),
                    RUNTIME_CLASS(CProcTestTransparentCommand), 0);
  table->AddName(QStringLiteral("TS"), kSnapId, RUNTIME_CLASS(CProcTestSnapCommand));
  table->AddName(QStringLiteral("TO"), kOtherId, plain);
  table->AddName(QStringLiteral("TB"), kStubbornId, RUNTIME_CLASS(CProcTestStubbornCommand));
  table->AddName(QStringLiteral("TN"), kPostingMenuId, RUNTIME_CLASS(CProcTestMenuCommand));
  table->AddName(QStringLiteral("TL"), kListId, RUNTIME_CLASS(CProcTestListCommand));
  table->AddName(QStringLiteral("TX"), kBrokenId, RUNTIME_CLASS(CProcTestNotACommand));
  table->AddName(QStringLiteral("TM"), CProcTestCommand::kClaimedId, plain);
  table->AddName(QStringLiteral("TR"), kOutOfRangeId, plain);
  table->AddName(QStringLiteral("LI"), CommandIds::kLI, plain);
  table->AddName(QStringLiteral(".L1"), CommandIds::kDotL1, plain);
  return table;
}

struct CommandProcessorTest : ::testing::Test {
  CommandProcessorTest() {
    g_events = &events;
    processor.SetHost(&host);
    processor.SetTimerClockFactory([this] {
      auto clock = std::make_unique<ManualTimerClock>();
      clocks.push_back(clock.get());
      return clock;
    });
    previousBeep = SetErrorBeepHandler([this] { ++beeps; });
  }
  ~CommandProcessorTest() override {
    SetErrorBeepHandler(previousBeep);
    g_events = nullptr;
  }

  void Type(const QString& text) {
    for (QChar c : text)
      processor.CharInput(c.unicode());
  }
  // Runs what was posted (ends, cancels).
  static void Flush() { QCoreApplication::sendPostedEvents(); }
  QList<quint32> StackIds() const {
    QList<quint32> ids;
    for (int i = 0; i < processor.GetStackCount(); ++i)
      ids << processor.GetCommandAt(i)->GetCommandId();
    return ids;
  }
  QStringList TakeEvents() { return std::exchange(events, {}); }

  QStringList events;
  ProcessorRecordingHost host;
  std::vector<ManualTimerClock*> clocks;
  int beeps = 0;
  ErrorBeepFn previousBeep;
  CCommandProcessor processor{MakeTable()};
};

const QString kEnter = QStringLiteral("\r");
const QString kEscape = QString(QChar(27));

TEST_F(CommandProcessorTest, TypedCodeStartsTheCommandOfItsRow) {
  Type(QStringLiteral("tx") + QChar(8) + QStringLiteral("D"));
  EXPECT_EQ(processor.GetInputText(), QStringLiteral("tD"));
  EXPECT_TRUE(processor.IsIdle());
  Type(kEnter);

  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(processor.GetCurrentCommand()->GetRuntimeClass(), RUNTIME_CLASS(CProcTestCommand));
  EXPECT_TRUE(processor.GetInputText().isEmpty());
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 start")});
  EXPECT_EQ(host.log, QStringList{QStringLiteral("!TD Start")});
  QString code;
  ASSERT_TRUE(processor.GetCurrentCommandCode(code));
  EXPECT_EQ(code, QStringLiteral("TD"));
}

TEST_F(CommandProcessorTest, WordsThatStartNothing) {
  struct Case {
    const char* name;
    QString typed;
  };
  const Case cases[] = {
      {"unknown code", QStringLiteral("QQ\r")},
      {"row of a class that is no command", QStringLiteral("TX\r")},
      {"hidden code", QStringLiteral(".L1\r")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.typed);
    EXPECT_TRUE(processor.IsIdle());
    EXPECT_TRUE(processor.GetInputText().isEmpty());
  }
  EXPECT_EQ(beeps, 2);  // the unknown and the hidden code; the broken row is found but creates nothing
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(CommandProcessorTest, IdsStartCommandsOnlyInTheCommandRanges) {
  EXPECT_TRUE(processor.OnCmdMsg(kDrawId));
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(processor.RunCommandId(34999), CCommandProcessor::kNoSuchCommand);
  EXPECT_FALSE(processor.OnCmdMsg(34999));
  // A registered row outside the command ranges is not reached by a menu id.
  EXPECT_FALSE(processor.OnCmdMsg(kOutOfRangeId));
  EXPECT_EQ(processor.RunCommandId(kBrokenId), CCommandProcessor::kNotCreated);
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
}

TEST_F(CommandProcessorTest, MenuIdReachesTheRunningCommandBeforeTheTable) {
  processor.RunCommandId(kDrawId);
  TakeEvents();
  // The running command claims this id although the table has a row for it.
  EXPECT_TRUE(processor.OnCmdMsg(CProcTestCommand::kClaimedId));
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 menu 34512")});
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  // An id it does not claim goes on to the table and starts nested.
  EXPECT_TRUE(processor.OnCmdMsg(kZoomId));
  EXPECT_EQ(StackIds(), (QList<quint32>{kDrawId, kZoomId}));
  // Now the nested command is the one asked, not the one below it.
  EXPECT_TRUE(processor.OnCmdMsg(CProcTestCommand::kClaimedId));
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34501 nested 34502"), QStringLiteral("cmd34502 start"),
                         QStringLiteral("cmd34502 menu 34512")}));
}

TEST_F(CommandProcessorTest, EscapePopsTheTopAndTheNextResumes) {
  processor.RunCommandId(kDrawId);
  processor.RunCommandId(kZoomId);
  TakeEvents();
  Type(QStringLiteral("12"));
  Type(kEscape);
  EXPECT_TRUE(processor.GetInputText().isEmpty());
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34502 text '\x1b'"), QStringLiteral("cmd34502 cancel"),
                         QStringLiteral("cmd34501 resume 34502")}));
  Type(kEscape);
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34501 text '\x1b'"), QStringLiteral("cmd34501 cancel")}));
  // Escape with nothing running changes nothing.
  Type(kEscape);
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(CommandProcessorTest, PostedCancelAndEscapeEndOnlyACommandThatAllowsIt) {
  processor.RunCommandId(kStubbornId);
  processor.RunCommandId(kZoomId);
  processor.GetCurrentCommand()->PostCancelCommand();
  EXPECT_EQ(processor.GetStackCount(), 2) << "the cancel is posted, not run inside the handler";
  Flush();
  EXPECT_EQ(StackIds(), QList<quint32>{kStubbornId});
  EXPECT_FALSE(processor.AllowsEscape());
  Type(kEscape);
  processor.GetCurrentCommand()->PostCancelCommand();
  Flush();
  EXPECT_EQ(StackIds(), QList<quint32>{kStubbornId});
}

TEST_F(CommandProcessorTest, TransparentCommandRunsOverAnotherAndReturns) {
  processor.RunCommandId(kDrawId);
  processor.PointInput(Point3D{1, 2, 0});
  Type(QStringLiteral("tz\r"));
  ASSERT_EQ(StackIds(), (QList<quint32>{kDrawId, kZoomId}));
  CCommand* draw = processor.GetCommandAt(0);
  CCommand* zoom = processor.GetCommandAt(1);
  EXPECT_EQ(zoom->GetParentCommand(), draw);
  EXPECT_TRUE(zoom->IsParentCommand(kDrawId, 1));
  EXPECT_FALSE(zoom->IsParentCommand(kDrawId, 0));
  EXPECT_EQ(draw->GetParentCommand(), nullptr);
  TakeEvents();

  // The point goes to the nested command, which finishes with it.
  processor.PointInput(Point3D{5, 6, 0});
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34502 point 5,6"), QStringLiteral("cmd34501 child 1"),
                         QStringLiteral("cmd34502 finish"), QStringLiteral("cmd34501 resume 34502")}));
  // The interrupted command carries on from its own step.
  EXPECT_EQ(draw->GetStep(), 1);
  processor.PointInput(Point3D{7, 8, 0});
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("!TD Start"), QStringLiteral("!TZ Start"),
                                   QStringLiteral("!TZ End"), QStringLiteral("!TD End")}));
}

TEST_F(CommandProcessorTest, ARepeatOverItselfEndsAtOnce) {
  processor.RunCommandId(kDrawId);
  processor.RunCommandId(kSnapId);
  TakeEvents();
  EXPECT_EQ(processor.RunCommandId(kSnapId), CCommandProcessor::kNotStarted);
  EXPECT_EQ(StackIds(), (QList<quint32>{kDrawId, kSnapId}));
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34503 nested 34503"), QStringLiteral("cmd34503 start"),
                         QStringLiteral("cmd34503 resume 34503")}));
  EXPECT_EQ(host.log.mid(2), (QStringList{QStringLiteral("!TS Start"), QStringLiteral("!TS End")}));
}

TEST_F(CommandProcessorTest, StartingOverARunningCommand) {
  struct Case {
    const char* name;
    quint32 running;
    QList<quint32> stackAfter;
    int beeps;
  };
  const Case cases[] = {
      {"a plain command refuses", kDrawId, {kDrawId}, 1},
      {"a line command is cancelled", CommandIds::kLI, {kOtherId}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beeps = 0;
    processor.RunCommandId(c.running);
    processor.RunCommandId(kOtherId);
    EXPECT_EQ(StackIds(), c.stackAfter);
    EXPECT_EQ(beeps, c.beeps);
    while (!processor.IsIdle())
      processor.CancelCommand();
  }
}

TEST_F(CommandProcessorTest, PostedEndsRunLaterAndOnlyOnce) {
  processor.RunCommandId(kDrawId);
  processor.RunCommandId(kZoomId);
  CCommand* zoom = processor.GetCurrentCommand();
  zoom->EndAfterInput(QString(), 1);
  zoom->EndAfterInput(QString(), 1);  // already ended: no second request
  EXPECT_EQ(processor.GetStackCount(), 2) << "the end is posted, not run inside the handler";
  TakeEvents();
  Flush();
  // Only the nested command ends; the one it interrupted resumes.
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34502 finish"), QStringLiteral("cmd34501 resume 34502")}));

  // A command cancelled before its posted end runs is not touched again.
  CCommand* draw = processor.GetCurrentCommand();
  draw->EndCommand();
  processor.CancelCommand();
  Flush();
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 cancel")});
}

TEST_F(CommandProcessorTest, TimersAreOneShotAndTheEndTimerEndsTheCommand) {
  processor.RunCommandId(kDrawId);
  CCommand* command = processor.GetCurrentCommand();
  TakeEvents();
  command->SetCommandTimer(100);
  EXPECT_FALSE(command->StartTimer(CCommand::kTickTimer, 5)) << "a running id is not started again";
  ASSERT_EQ(clocks.size(), 1u);
  clocks[0]->Advance(350);
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 timer 1")});
  EXPECT_FALSE(command->IsTimerRunning(CCommand::kTickTimer));

  command->StartEndTimer(250);
  clocks[0]->Advance(249);
  Flush();
  EXPECT_FALSE(processor.IsIdle());
  clocks[0]->Advance(1);
  Flush();
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 finish")});
}

TEST_F(CommandProcessorTest, ClickWithNoCommandStartsTheDefaultCommand) {
  processor.PointInput(Point3D{3, 4, 0});
  EXPECT_EQ(StackIds(), QList<quint32>{CommandIds::kDotL1});
  EXPECT_EQ(TakeEvents(),
            (QStringList{QStringLiteral("cmd34347 start"), QStringLiteral("cmd34347 point 3,4")}));
  EXPECT_EQ(host.log, (QStringList{QStringLiteral("!.L1 Start"), QStringLiteral("frame timer 61 100"),
                                   QStringLiteral("skip move")}));
}

TEST_F(CommandProcessorTest, PromptBarTextsOfTheRunningCommands) {
  Type(QStringLiteral("td"));
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("Command> td"));
  EXPECT_TRUE(processor.GetTitleText().isEmpty());
  Type(kEnter);
  processor.RunCommandId(kZoomId);
  auto* draw = static_cast<CProcTestCommand*>(processor.GetCommandAt(0));
  auto* zoom = static_cast<CProcTestCommand*>(processor.GetCommandAt(1));
  Type(QStringLiteral("12"));
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("Pick> 12"));

  struct Case {
    QString below;
    QString top;
    QString bar;
  };
  const Case cases[] = {
      {QStringLiteral("Line"), QStringLiteral("Zoom"), QStringLiteral("Line  Zoom  ")},
      {QStringLiteral("Line"), QStringLiteral("!Zoom"), QStringLiteral("Zoom")},
      {QStringLiteral("***"), QStringLiteral("Zoom"), QString()},
  };
  for (const Case& c : cases) {
    draw->title = c.below;
    zoom->title = c.top;
    EXPECT_EQ(processor.GetTitleText(), c.bar) << c.below.toStdString() << " / " << c.top.toStdString();
  }
}

TEST_F(CommandProcessorTest, PersistentCommandComesBackUntilEscape) {
  host.shift = true;
  processor.RunCommandId(kDrawId);
  host.shift = false;
  EXPECT_EQ(processor.GetFollowUpCommandId(), kDrawId);
  processor.GetCurrentCommand()->EndCommand();
  Flush();
  EXPECT_TRUE(host.log.contains(QStringLiteral("post %1").arg(kDrawId)));

  host.log.clear();
  processor.RunCommandId(kDrawId);
  Type(kEscape);
  EXPECT_EQ(processor.GetFollowUpCommandId(), 0u);
  processor.RunCommandId(kDrawId);
  processor.GetCurrentCommand()->EndCommand();
  Flush();
  EXPECT_FALSE(host.log.contains(QStringLiteral("post %1").arg(kDrawId)));
}

// Keys typed while a command's posted start is on its way reach the started
// command in order; none goes to the command that is ending.
TEST_F(CommandProcessorTest, KeysTypedBeforeAPostedCommandBeginsReachIt) {
  host.runsPosted = &processor;
  processor.RunCommandId(kPostingMenuId);
  TakeEvents();
  Type(QStringLiteral("C12\r"));
  EXPECT_EQ(StackIds(), QList<quint32>{kPostingMenuId});
  Flush();
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(), (QStringList{QStringLiteral("cmd34507 key C"), QStringLiteral("cmd34507 finish"),
                                       QStringLiteral("cmd34501 start"), QStringLiteral("cmd34501 text '12'")}));
  // Typing goes straight on once it has begun.
  Type(QStringLiteral("3\r"));
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 text '3'")});
}

// Keys typed after the Enter that ends a command, before its posted end has
// run, reach what follows the end: the next code starts its command, and the
// ended command takes none of them as one more entry.
TEST_F(CommandProcessorTest, KeysTypedBeforeAPostedEndRunsReachWhatFollows) {
  processor.RunCommandId(kListId);
  TakeEvents();
  Type(QStringLiteral("A\r\rTD\r12\r"));
  EXPECT_EQ(StackIds(), QList<quint32>{kListId});
  Flush();
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(), (QStringList{QStringLiteral("cmd34508 text 'A'"), QStringLiteral("cmd34508 text ''"),
                                       QStringLiteral("cmd34508 finish"), QStringLiteral("cmd34501 start"),
                                       QStringLiteral("cmd34501 text '12'")}));
  // Typing goes straight on once the end has run.
  Type(QStringLiteral("3\r"));
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 text '3'")});
}

// The same for a cancel a command posts (on an answer other than yes, say).
TEST_F(CommandProcessorTest, KeysTypedBeforeAPostedCancelRunsReachWhatFollows) {
  processor.RunCommandId(kListId);
  TakeEvents();
  processor.GetCurrentCommand()->PostCancelCommand();
  Type(QStringLiteral("TD\r12\r"));
  EXPECT_EQ(StackIds(), QList<quint32>{kListId});
  Flush();
  EXPECT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(TakeEvents(), (QStringList{QStringLiteral("cmd34508 cancel"), QStringLiteral("cmd34501 start"),
                                       QStringLiteral("cmd34501 text '12'")}));
}

// Shift held for a capital typed into a command that starts another one does
// not make the started command come back after it ends.
TEST_F(CommandProcessorTest, ShiftForATypedCapitalMakesNoPostedCommandPersistent) {
  host.runsPosted = &processor;
  processor.RunCommandId(kPostingMenuId);
  host.shift = true;
  Type(QStringLiteral("C"));
  Flush();
  host.shift = false;
  ASSERT_EQ(StackIds(), QList<quint32>{kDrawId});
  EXPECT_EQ(processor.GetFollowUpCommandId(), 0u);
  processor.GetCurrentCommand()->EndCommand();
  Flush();
  EXPECT_TRUE(processor.IsIdle());
  // Started by the user with Shift held, it still comes back.
  host.shift = true;
  processor.RunCommandId(kDrawId);
  host.shift = false;
  EXPECT_EQ(processor.GetFollowUpCommandId(), kDrawId);
}

// A host with the language files' table: a local option letter typed at a
// translated option line reaches the command as its English letter, and the
// letters go with the command.
TEST_F(CommandProcessorTest, TypedLocalOptionLetterReachesTheCommandAsTheEnglishOne) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QString folder = data.filePath(QStringLiteral("Translation"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(WriteTextLines(folder + QStringLiteral("/English.Lan"), {QStringLiteral("O:[E]xit [U]ndo")}));
  ASSERT_TRUE(WriteTextLines(folder + QStringLiteral("/Local.Lan"), {QStringLiteral("O:[B]eenden [R]eturn")}));
  struct TranslatingHost : ProcessorRecordingHost {
    CTranslationTable* GetTranslationTable() override { return &table; }
    CTranslationTable table;
  };
  TranslatingHost translating;
  translating.table.Load(data.path());
  ASSERT_TRUE(translating.table.IsLoaded());
  processor.SetHost(&translating);

  ASSERT_EQ(processor.RunCommandId(kDrawId), CCommandProcessor::kStarted);
  auto* draw = static_cast<CProcTestCommand*>(processor.GetCurrentCommand());
  draw->optionLine = QStringLiteral("[E]xit [U]ndo");
  EXPECT_EQ(processor.GetOptionText(), QStringLiteral("[B]eenden [R]eturn"));
  TakeEvents();
  // "b" and "r" stand for E and U; "x" has no pair and passes as typed; "e"
  // is no local letter and passes too.
  Type(QStringLiteral("b") + kEnter + QStringLiteral("r") + kEnter + QStringLiteral("x") + kEnter +
       QStringLiteral("e") + kEnter);
  EXPECT_EQ(TakeEvents(), (QStringList{QStringLiteral("cmd34501 text 'E'"), QStringLiteral("cmd34501 text 'U'"),
                                       QStringLiteral("cmd34501 text 'x'"), QStringLiteral("cmd34501 text 'e'")}));

  // A letter typed as a value is no option letter.
  draw->waitsForValue = true;
  Type(QStringLiteral("b") + kEnter);
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 text 'b'")});
  draw->waitsForValue = false;

  // An untranslated line shows as it is and maps nothing.
  draw->optionLine = QStringLiteral("[B]ack");
  EXPECT_EQ(processor.GetOptionText(), QStringLiteral("[B]ack"));
  Type(QStringLiteral("b") + kEnter);
  EXPECT_EQ(TakeEvents(), QStringList{QStringLiteral("cmd34501 text 'b'")});

  draw->optionLine = QStringLiteral("[E]xit [U]ndo");
  EXPECT_EQ(processor.GetOptionText(), QStringLiteral("[B]eenden [R]eturn"));
  Type(kEscape);
  Flush();
  EXPECT_TRUE(processor.IsIdle());
  EXPECT_EQ(translating.table.TranslatePromptLetter(QLatin1Char('B')), QLatin1Char('B'));
  processor.SetHost(&host);
}

// The prompt bars' title and prompt lines show the local texts of the
// command's English ones; what the user types after the prompt stays as typed.
TEST_F(CommandProcessorTest, TitlesAndPromptsAreLocalAndTheTypedTextStays) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QString folder = data.filePath(QStringLiteral("Translation"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(WriteTextLines(folder + QStringLiteral("/English.Lan"),
                             {QStringLiteral("P:Pick> "), QStringLiteral("C:Command> "), QStringLiteral("T:Test Draw"),
                              QStringLiteral("U:Untranslated")}));
  ASSERT_TRUE(WriteTextLines(folder + QStringLiteral("/Local.Lan"),
                             {QStringLiteral("P:W\u00e4hlen> "), QStringLiteral("C:Befehl> "),
                              QStringLiteral("T:Testzeichnen")}));
  struct TranslatingHost : ProcessorRecordingHost {
    CTranslationTable* GetTranslationTable() override { return &table; }
    CTranslationTable table;
  };
  TranslatingHost translating;
  translating.table.Load(data.path());
  ASSERT_TRUE(translating.table.IsLoaded());
  processor.SetHost(&translating);

  Type(QStringLiteral("Pick"));
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("Befehl> Pick"));
  Type(QString(QChar(8)).repeated(4));
  ASSERT_EQ(processor.RunCommandId(kDrawId), CCommandProcessor::kStarted);
  auto* draw = static_cast<CProcTestCommand*>(processor.GetCurrentCommand());
  for (const auto& [title, shown] : {std::pair{"Test Draw", "Testzeichnen  "}, std::pair{"!Test Draw", "Testzeichnen"},
                                     std::pair{"Untranslated", "Untranslated  "}, std::pair{"Test", "Test  "}}) {
    draw->title = QString::fromLatin1(title);
    EXPECT_EQ(processor.GetTitleText(), QString::fromLatin1(shown)) << title;
  }
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("W\u00e4hlen> "));
  Type(QStringLiteral("Pick"));
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("W\u00e4hlen> Pick"));
  Type(kEscape);
  Flush();
  processor.SetHost(&host);
  EXPECT_EQ(processor.GetPromptText(), QStringLiteral("Command> "));
}

}  // namespace
