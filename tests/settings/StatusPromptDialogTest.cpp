// The status prompt fields dialog on a registry store of its own: a first
// opening stores every listed field, a toggled field keeps its state apart
// from the others, extra space toggles back, and the command opens one dialog.
#include "settings/StatusPromptDialog.h"

#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "platform/Registry.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

namespace status_prompt_dialog_test {

class StatusPromptDialogTest : public testing::Test {
protected:
  StatusPromptDialogTest() : m_scope(m_store) {}

  static QListWidgetItem* Field(CStatusPromptDlg& dialog, const char* key) {
    for (int i = 0; i < dialog.List()->count(); ++i) {
      if (dialog.List()->item(i)->text().startsWith(QLatin1String(key) + QLatin1Char(':')))
        return dialog.List()->item(i);
    }
    return nullptr;
  }
  static int Stored(const char* key) {
    return ReadRegIntDefault(QStringLiteral("StatusPrompt"), QLatin1String(key), -1);
  }

  tv::Registry m_store;

private:
  tv::RegistryScope m_scope;
};

TEST_F(StatusPromptDialogTest, FieldsAreStoredAndKeepTheirStates) {
  {
    CStatusPromptDlg dialog;
    ASSERT_EQ(dialog.List()->count(), 20) << "no PM without the survey commands";
    for (const char* key : {"Env", "Zoom", "BY", "SF", "Log", "Mem"}) {
      ASSERT_NE(Field(dialog, key), nullptr) << key;
      EXPECT_EQ(Field(dialog, key)->checkState(), Qt::Checked) << key;
      EXPECT_EQ(Stored(key), 1) << key;
    }
    EXPECT_EQ(Stored("PM"), -1) << "PM is neither read nor written";
    Field(dialog, "BY")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Stored("BY"), 0);
    auto* extra = qobject_cast<QCheckBox*>(dialog.Item(CStatusPromptDlg::kExtraSpace));
    ASSERT_NE(extra, nullptr);
    const bool first = extra->isChecked();
    extra->click();
    extra->click();
    EXPECT_EQ(extra->isChecked(), first);
    EXPECT_EQ(Stored("ExtraSpace"), first ? 1 : 0);
  }
  CStatusPromptDlg again;
  EXPECT_EQ(Field(again, "BY")->checkState(), Qt::Unchecked);
  EXPECT_EQ(Field(again, "SF")->checkState(), Qt::Checked);
}

TEST_F(StatusPromptDialogTest, TheCommandShowsThePromptAndOneDialog) {
  ProgramHarness h;
  h.Set(&CConfiguration::ShowStatusPrompt, 0);
  h.SendMenuId(CommandIds::kSlashEDITSTATUSPROMPT);
  EXPECT_EQ(GetConfiguration()->ShowStatusPrompt, 1);
  CStatusPromptDlg* shown = ShowStatusPromptDlg();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(ShowStatusPromptDlg(), shown) << "at most one exists";
  EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
  shown->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(ShowStatusPromptDlg(), nullptr);
  ShowStatusPromptDlg()->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace status_prompt_dialog_test
