// The frame's numbered requests: each reaches its one action with what it
// carried, answers as the senders expect, and an unknown one does nothing.
#include "app/ui/FrameRequests.h"

#include "config/CConfiguration.h"
#include "commands/CMacroProcessor.h"
#include "settings/commands/HelpLauncher.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct RecordingTargets : FrameRequestTargets {
  QStringList calls;
  int runningCommand = 0;
  int toolDialogHelpId = 0;

  void RunMacroFile(const QString& path) override { calls << QStringLiteral("file ") + path; }
  void RunMacroText(const QString& text) override { calls << QStringLiteral("macro ") + text; }
  void SetInputText(const QString& text) override { calls << QStringLiteral("input ") + text; }
  void ShowHelpTopic(int topic) override { calls << QStringLiteral("help %1").arg(topic); }
  void CloseCogoWindow() override { calls << QStringLiteral("close cogo"); }
  void OpenCogoWindow(int value) override { calls << QStringLiteral("open cogo %1").arg(value); }
  void SetMacroContinue(int flag) override { calls << QStringLiteral("continue %1").arg(flag); }
  void CloseLayoutViewers() override { calls << QStringLiteral("close layout viewers"); }
  void RefreshLayoutViewers() override { calls << QStringLiteral("refresh layout viewers"); }
  int RunningCommandId() override { return runningCommand; }
  int OpenToolDialogHelpId() override { return toolDialogHelpId; }
  QString KeyMacroText(int virtualKey) override {
    calls << QStringLiteral("key %1").arg(virtualKey);
    return virtualKey == 116 ? QStringLiteral("ZA") : QString();
  }
  bool ApplyPrinterSettingsToAllTabs() override {
    calls << QStringLiteral("apply printer settings");
    return printing;
  }
  bool RetakePrintSettings() override {
    calls << QStringLiteral("retake print settings");
    return printing;
  }
  bool printing = false;  // a print command runs (print mode)
};

TEST(FrameRequests, EachRequestReachesItsActionAndAnswers) {
  struct Case {
    int message;
    qintptr value;
    QString text;
    int answer;
    QStringList calls;
  };
  const Case cases[] = {
      {37001, 0, QStringLiteral("/data/batch/a.zqm"), 1, {QStringLiteral("file /data/batch/a.zqm")}},
      {37001, 0, QString(), 1, {}},
      {37005, 34412, QString(), 1, {QStringLiteral("help 34412")}},
      {37006, 1, QStringLiteral("LI;0,0;1,1"), 0, {QStringLiteral("macro LI;0,0;1,1")}},
      {37006, 1, QString(), 0, {}},
      {37006, 0, QStringLiteral("ignored"), 0, {QStringLiteral("key 0")}},
      {37008, 0, QStringLiteral("12.5"), 1, {QStringLiteral("input 12.5")}},
      {37021, 0, QString(), 1, {QStringLiteral("close cogo")}},
      {37022, 34854, QString(), 1, {QStringLiteral("open cogo 34854")}},
      {37004, 7, QString(), 1, {}},
      {37002, 1, QString(), 1, {QStringLiteral("continue 1")}},
      {37002, 0, QString(), 1, {QStringLiteral("continue 0")}},
      {37111, 0, QString(), 1, {QStringLiteral("close layout viewers")}},
      {37112, 0, QString(), 1, {QStringLiteral("refresh layout viewers")}},
      {37000, 0, QStringLiteral("x"), 0, {}},
      {37015, 0, QString(), 0, {QStringLiteral("apply printer settings")}},
      {37016, 0, QString(), 0, {QStringLiteral("retake print settings")}},
      {37999, 1, QStringLiteral("x"), 0, {}},
  };
  for (const Case& c : cases) {
    RecordingTargets targets;
    FrameRequests requests(targets);
    EXPECT_EQ(requests.Handle(c.message, c.value, c.text), c.answer) << c.message;
    EXPECT_EQ(targets.calls, c.calls) << c.message;
  }
  // In print mode the print command takes them and the sender hears so.
  for (const int message : {37015, 37016}) {
    RecordingTargets targets;
    targets.printing = true;
    FrameRequests requests(targets);
    EXPECT_EQ(requests.Handle(message, 0), 1) << message;
  }
}

// A function key's request runs the macro assigned to it, and a key without
// one runs nothing.
TEST(FrameRequests, AFunctionKeyRunsItsKeyMacro) {
  struct Case {
    int key;
    QStringList calls;
  };
  const Case cases[] = {
      {116, {QStringLiteral("key 116"), QStringLiteral("macro ZA")}},
      {117, {QStringLiteral("key 117")}},
  };
  for (const Case& c : cases) {
    RecordingTargets targets;
    FrameRequests requests(targets);
    EXPECT_EQ(requests.Handle(37006, 0, QString(), c.key), 0);
    EXPECT_EQ(targets.calls, c.calls) << c.key;
  }
  // Value 1 carries macro text; the key is not looked up then.
  RecordingTargets targets;
  FrameRequests requests(targets);
  requests.Handle(37006, 1, QStringLiteral("LI"), 116);
  EXPECT_EQ(targets.calls, QStringList{QStringLiteral("macro LI")});
}

// The program's own lookup reads the configuration's tables with the
// modifier keys as held (none on the offscreen platform).
TEST(FrameRequests, TheProgramsKeyLookupReadsTheFunctionKeyTable) {
  CConfiguration* configuration = GetConfiguration();
  const QStringList saved = configuration->FunctionKeyMacros;
  configuration->FunctionKeyMacros[4] = QStringLiteral("ZP;*F5*");
  FrameRequestTargets program;
  EXPECT_EQ(program.KeyMacroText(116), QStringLiteral("ZP;*F5*"));
  EXPECT_EQ(program.KeyMacroText(0), QString());
  configuration->FunctionKeyMacros = saved;
}

// The continue flag lands in the macro engine, where the macro runner reads it.
TEST(FrameRequests, TheContinueFlagReachesTheMacroEngine) {
  CMacroProcessor& macro = GetMacroProcessor();
  const int saved = macro.GetContinue();
  FrameRequests requests(ProgramFrameRequestTargets());
  for (const int flag : {0, 1, 0}) {
    EXPECT_EQ(requests.Handle(37002, flag), 1);
    EXPECT_EQ(macro.GetContinue(), flag);
  }
  macro.SetContinue(saved);
}

TEST(FrameRequests, StoredValueIsTheLastOneSent) {
  RecordingTargets targets;
  FrameRequests requests(targets);
  EXPECT_EQ(requests.StoredValue(), 0);
  requests.Handle(37004, 5);
  requests.Handle(37004, -3);
  EXPECT_EQ(requests.StoredValue(), -3);
}

// Help without an id is the running command's, else the open tool dialog's,
// else the contents.
TEST(FrameRequests, HelpWithoutAnIdFallsBackInOrder) {
  struct Case {
    int id, running, dialog, topic;
  };
  const Case cases[] = {
      {34284, 34000, 33019, 34284},
      {0, 34000, 33019, 34000},
      {0, 0, 33012, 33012},
      {0, 0, 0, kHelpContentsTopic},
  };
  for (const Case& c : cases) {
    RecordingTargets targets;
    targets.runningCommand = c.running;
    targets.toolDialogHelpId = c.dialog;
    FrameRequests requests(targets);
    requests.Handle(37005, c.id);
    EXPECT_EQ(targets.calls, QStringList{QStringLiteral("help %1").arg(c.topic)}) << c.id << " " << c.running;
  }
}

}  // namespace
