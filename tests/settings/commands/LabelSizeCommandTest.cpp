// "/LABSIZE": a typed size is stored, the distance pick starts by itself, and the
// label font dialog is asked for again however the command ends; the dialog's
// text-height button closes it with OK and asks for the pick.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/Settings.h"
#include "settings/commands/LabelSizeCommand.h"
#include "survey/ui/ContourLabelCommands.h"
#include "util/UtilServices.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {


int g_distancePicks = 0;

}  // namespace

// Stands in for the two-point distance pick: counts its starts.
class CLabelSizeTestDistancePick : public CCommand {
  DECLARE_SERIAL(CLabelSizeTestDistancePick)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    ++g_distancePicks;
    return true;
  }
};
IMPLEMENT_SERIAL(CLabelSizeTestDistancePick, CCommand, 1, ClassCategory::plain);

namespace {

class LabelSizeCommandTest : public testing::Test {
protected:
  // Over the harness's own runner, which types the macro text.
  LabelSizeCommandTest() {
    m_previous = SetMacroTextRunner([this](const QString& text) { m_macros += text; });
    m_harness.Set(&Settings::Unit, 1);  // inches, the stored unit
    m_harness.Set(&Settings::ContourTextSize, 0.25);
  }
  ~LabelSizeCommandTest() override { SetMacroTextRunner(std::move(m_previous)); }

  QStringList m_macros;
  MacroTextFn m_previous;
  ProgramHarness m_harness;
};

TEST_F(LabelSizeCommandTest, TypedSizeIsStoredAndTheLabelDialogFollows) {
  m_harness.TypeCommand(QStringLiteral("/LABSIZE"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kSlashLABSIZE);
  m_harness.Type(QStringLiteral("3\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->ContourTextSize, 3.0);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_macros, QStringList{QStringLiteral("NB,F;")});
}

TEST_F(LabelSizeCommandTest, EscapeKeepsTheSizeAndTheLabelDialogStillFollows) {
  m_harness.TypeCommand(QStringLiteral("/LABSIZE"));
  m_harness.PressEscape();
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(GetSettingValues()->ContourTextSize, 0.25);
  EXPECT_EQ(m_macros, QStringList{QStringLiteral("NB,F;")});
}

TEST_F(LabelSizeCommandTest, DistancePickStartsByItself) {
  m_harness.RegisterCommand(QStringLiteral(".D"), CommandIds::kDotD,
                            RUNTIME_CLASS(CLabelSizeTestDistancePick));
  g_distancePicks = 0;
  m_harness.TypeCommand(QStringLiteral("/LABSIZE"));
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kSlashLABSIZE);
  m_harness.AdvanceTimers(50);
  EXPECT_EQ(g_distancePicks, 0);
  m_harness.AdvanceTimers(100);
  m_harness.ProcessEvents();
  EXPECT_EQ(g_distancePicks, 1);
  // The size still waits; a value typed after the pick is taken.
  EXPECT_EQ(m_harness.Processor().GetCurrentCommandId(), CommandIds::kSlashLABSIZE);
  EXPECT_TRUE(m_macros.isEmpty());
  m_harness.Type(QStringLiteral("1.5\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(GetSettingValues()->ContourTextSize, 1.5);
  EXPECT_EQ(m_macros, QStringList{QStringLiteral("NB,F;")});
}

TEST_F(LabelSizeCommandTest, TextHeightButtonClosesTheLabelDialogWithOk) {
  CContourLabelDlg dialog;
  EXPECT_FALSE(dialog.TextSizePickAsked());
  auto* pick = qobject_cast<QAbstractButton*>(dialog.Item(CContourLabelDlg::kTextHeightPick));
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->toolTip(), QStringLiteral("Show Text Height"));
  pick->click();
  EXPECT_TRUE(dialog.TextSizePickAsked());
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

}  // namespace
