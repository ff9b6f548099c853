// Warnings by style, and the tablet's pause around dialogs.
#include "FakeConfigServices.h"

#include "config/CConfiguration.h"
#include "config/Warnings.h"
#include "platform/LocalText.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

namespace {

// Sends warnings through ShowWarning and records where they arrive: the prompt line, the title bar
// or the dialog of the fake services. The style is passed by pointer, so a popup can change the
// caller's setting for later warnings. The run's shared configuration is used, so tests must undo
// what they change in it. The last test covers the pairing of SuspendDigitizer and
// ResumeDigitizer.
class WarningsTest : public ::testing::Test {
protected:
  WarningsTest() : m_scope(m_services), m_boxScope(m_boxes) {
    // Both handlers capture this fixture, so the destructor has to put the previous ones back
    // before the object is gone.
    m_previousPrompt = SetPromptLineHandler([this](const QString& text) { m_prompts << text; });
    m_previousExpert = SetExpertModeQuery([this] { return m_expert; });
    m_run->WarningBeep = 0;
    m_run->WarningsSuppressed = 0;
  }
  ~WarningsTest() override {
    SetPromptLineHandler(m_previousPrompt);
    SetExpertModeQuery(m_previousExpert);
    m_run->DigitizerMode = 0;
    m_run->SavedDigitizerMode = 0;
  }
  // The fakes are declared before their scopes: they must exist when the scopes are built, and
  // they outlive them on destruction.
  FakeConfigServices m_services;
  FakeServicesScope m_scope;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  CConfiguration* m_run = GetConfiguration();
  QStringList m_prompts;
  bool m_expert = false;
  PromptLineFn m_previousPrompt;
  ExpertModeFn m_previousExpert;
};

TEST_F(WarningsTest, EachStyleShowsItsWay) {
  int style = kWarningPromptLine;
  ShowWarning(QStringLiteral("Two\nlines"), &style);
  // The line break becomes a blank and the prompt line adds brackets; the title bar below gets the
  // joined text without them.
  EXPECT_EQ(m_prompts, QStringList{QStringLiteral("[Two lines]")});

  style = kWarningTitleBar;
  ShowWarning(QStringLiteral("a\nb"), &style);
  EXPECT_EQ(m_services.titleTexts, QStringList{QStringLiteral("a b")});

  style = kWarningNone;
  ShowWarning(QStringLiteral("quiet"), &style);
  // The count is still 1 from the first warning, so the silent style added nothing.
  EXPECT_EQ(m_prompts.size(), 1);
  EXPECT_TRUE(m_services.dialogTexts.isEmpty());
}

// A warning with a text in the language files shows the local text in every
// style; one without stays English.
TEST_F(WarningsTest, AWarningShowsTheLocalTextOfItsEnglishOne) {
  struct OneText : tv::TextTranslator {
    const QString english = QStringLiteral("Object not found, please try again.");
    const QString local = QStringLiteral("Objekt nicht gefunden,\nbitte erneut versuchen.");
    // A null result means there is no translation, which is why "Fillet failed" stays English
    // below.
    [[nodiscard]] const QString* Translate(const QString& text) const override { return text == english ? &local : nullptr; }
  } table;
  const tv::TextTranslator* previous = tv::InstallTextTranslator(&table);
  int style = kWarningPromptLine;
  ShowWarning(table.english, &style);
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  style = kWarningTitleBar;
  ShowWarning(table.english, &style);
  style = kWarningPopup;
  m_services.dialogStyle = -1;
  ShowWarning(table.english, &style);
  // The table is a local object, so the previous translator is put back before it goes out of
  // scope.
  tv::InstallTextTranslator(previous);
  EXPECT_EQ(m_prompts, (QStringList{QStringLiteral("[Objekt nicht gefunden, bitte erneut versuchen.]"),
                                    QStringLiteral("[Fillet failed]")}));
  EXPECT_EQ(m_services.titleTexts,
            QStringList{QStringLiteral("Objekt nicht gefunden, bitte erneut versuchen.")});
  // The popup keeps the line break that the two single-line styles replace with a blank.
  EXPECT_EQ(m_services.dialogTexts, QStringList{table.local});
}

TEST_F(WarningsTest, PopupMayChangeTheStyle) {
  int style = kWarningPopup;
  m_services.dialogStyle = -1;  // cancelled
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(style, kWarningPopup);
  // Confirming the dialog stores the chosen style through the pointer, so the third warning opens
  // no dialog and the count stays at 2.
  m_services.dialogStyle = kWarningNone;  // "No Warning", OK
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(style, kWarningNone);
  EXPECT_EQ(m_services.dialogTexts.size(), 2);
  ShowWarning(QStringLiteral("Fillet failed"), &style);
  EXPECT_EQ(m_services.dialogTexts.size(), 2);
}

TEST_F(WarningsTest, NothingWithoutAWindowWhileSuppressedOrDuringBatches) {
  int style = kWarningPromptLine;
  // Each condition is lifted before the next one is set, so every call is silenced by a single
  // cause.
  m_services.mainWindow = false;
  ShowWarning(QStringLiteral("x"), &style);
  m_services.mainWindow = true;
  m_run->WarningsSuppressed = 1;
  ShowWarning(QStringLiteral("x"), &style);
  m_run->WarningsSuppressed = 0;
  m_services.batch = true;
  ShowWarning(QStringLiteral("x"), &style);
  EXPECT_TRUE(m_prompts.isEmpty());
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(WarningsTest, DialogsPauseTheTabletInAutoMode) {
  m_services.tablet = true;
  m_run->DigitizerMode = 1;
  m_run->DigitizerAutoMode = 0;
  // With auto mode off nothing is paused and 0 is returned. With it on, the result 1 is what
  // ResumeDigitizer takes to switch the tablet on again.
  EXPECT_EQ(SuspendDigitizer(), 0);
  EXPECT_TRUE(m_services.events.isEmpty());
  m_run->DigitizerAutoMode = 1;
  EXPECT_EQ(SuspendDigitizer(), 1);
  ResumeDigitizer(1);
  EXPECT_EQ(m_services.events, (QStringList{QStringLiteral("tablet off"), QStringLiteral("tablet on")}));
  // The fixture's destructor resets the two digitizer modes but not this flag, so the test clears
  // it itself.
  m_run->DigitizerAutoMode = 0;
}

}  // namespace
