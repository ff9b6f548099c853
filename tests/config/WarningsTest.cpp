// Warnings by style and the message-box routine: silent during batch
// conversions, answering by itself in expert mode, pausing the tablet.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

namespace {

class WarningsTest : public ::testing::Test {
protected:
  WarningsTest() : scope(services), boxScope(boxes) {
    previousPrompt = SetPromptLineHandler([this](const QString& text) { prompts << text; });
    previousExpert = SetExpertModeQuery([this] { return expert; });
    run->WarningBeep = 0;
    run->WarningsSuppressed = 0;
  }
  ~WarningsTest() override {
    SetPromptLineHandler(previousPrompt);
    SetExpertModeQuery(previousExpert);
    run->DigitizerMode = 0;
    run->SavedDigitizerMode = 0;
  }
  FakeConfigServices services;
  FakeServicesScope scope;
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope boxScope;
  CConfiguration* run = GetConfiguration();
  QStringList prompts;
  bool expert = false;
  PromptLineFn previousPrompt;
  ExpertModeFn previousExpert;
};

TEST_F(WarningsTest, EachStyleShowsItsWay) {
  int style = kWarningPromptLine;
  ShowWarning(QStringLiteral("Two\nlines"), &style);
  EXPECT_EQ(prompts, QStringList{QStringLiteral("[Two lines]")});

  style = kWarningTitleBar;
  ShowWarning(QStringLiteral("a\nb"), &style);
  EXPECT_EQ(services.titleTexts, QStringList{QStringLiteral("a b")});

  style = kWarningNone;
  ShowWarning(QStringLiteral("quiet"), &style);
  EXPECT_EQ(prompts.size(), 1);
  EXPECT_TRUE(services.dialogTexts.isEmpty());
}

TEST_F(WarningsTest, PopupMayChangeTheStyle) {
  int style = kWarningPopup;
  services.dialogStyle = -1;  // cancelled
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(style, kWarningPopup);
  services.dialogStyle = kWarningNone;  // "No Warning", OK
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(style, kWarningNone);
  EXPECT_EQ(services.dialogTexts.size(), 2);
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(services.dialogTexts.size(), 2);
}

TEST_F(WarningsTest, NothingWithoutAWindowWhileSuppressedOrDuringBatches) {
  int style = kWarningPromptLine;
  services.mainWindow = false;
  ShowWarning(QStringLiteral("x"), &style);
  services.mainWindow = true;
  run->WarningsSuppressed = 1;
  ShowWarning(QStringLiteral("x"), &style);
  run->WarningsSuppressed = 0;
  services.batch = true;
  ShowWarning(QStringLiteral("x"), &style);
  EXPECT_TRUE(prompts.isEmpty());
  EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), MB_YESNO), IDOK);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(WarningsTest, ExpertModeAnswersByButtonSet) {
  expert = true;
  const std::pair<unsigned, int> cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDOK},  {MB_ABORTRETRYIGNORE, IDYES},
                                            {MB_YESNOCANCEL, IDOK}, {MB_YESNO, IDYES},    {MB_RETRYCANCEL, IDOK}};
  for (const auto& [type, answer] : cases)
    EXPECT_EQ(ShowMessageBox(QStringLiteral("?"), type | MB_ICONQUESTION), answer) << type;
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(WarningsTest, MessageBoxPausesTheTablet) {
  boxes.QueueAnswer(IDNO);
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), MB_YESNO), IDNO);
  EXPECT_TRUE(services.events.isEmpty());  // no tablet: its state is not touched

  services.tablet = true;
  run->DigitizerMode = 1;
  EXPECT_EQ(ShowMessageBox(QStringLiteral("Again?"), MB_OK), IDOK);
  EXPECT_EQ(services.events, (QStringList{QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  EXPECT_EQ(run->DigitizerMode, 1);

  services.events.clear();
  run->DigitizerAutoMode = 0;
  EXPECT_EQ(SuspendDigitizer(), 0);
  EXPECT_TRUE(services.events.isEmpty());
  run->DigitizerAutoMode = 1;
  EXPECT_EQ(SuspendDigitizer(), 1);
  ResumeDigitizer(1);
  EXPECT_EQ(services.events, (QStringList{QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  run->DigitizerAutoMode = 0;
}

}  // namespace
