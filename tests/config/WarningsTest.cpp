// Warnings by style, and the tablet's pause around dialogs.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "platform/LocalText.h"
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

// A warning with a text in the language files shows the local text in every
// style; one without stays English.
TEST_F(WarningsTest, AWarningShowsTheLocalTextOfItsEnglishOne) {
  struct OneText : tv::TextTranslator {
    const QString english = QStringLiteral("Object not found, please try again.");
    const QString local = QStringLiteral("Objekt nicht gefunden,\nbitte erneut versuchen.");
    [[nodiscard]] const QString* Translate(const QString& text) const override { return text == english ? &local : nullptr; }
  } table;
  const tv::TextTranslator* previous = tv::InstallTextTranslator(&table);
  int style = kWarningPromptLine;
  ShowWarning(table.english, &style);
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  style = kWarningTitleBar;
  ShowWarning(table.english, &style);
  style = kWarningPopup;
  services.dialogStyle = -1;
  ShowWarning(table.english, &style);
  tv::InstallTextTranslator(previous);
  EXPECT_EQ(prompts, (QStringList{QStringLiteral("[Objekt nicht gefunden, bitte erneut versuchen.]"),
                                  QStringLiteral("[Fillet failed]")}));
  EXPECT_EQ(services.titleTexts, QStringList{QStringLiteral("Objekt nicht gefunden, bitte erneut versuchen.")});
  EXPECT_EQ(services.dialogTexts, QStringList{table.local});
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
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(WarningsTest, DialogsPauseTheTabletInAutoMode) {
  services.tablet = true;
  run->DigitizerMode = 1;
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
