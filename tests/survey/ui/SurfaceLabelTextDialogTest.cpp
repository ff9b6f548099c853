// The surface label text dialog: the text height shown as a length and read back,
// the layer entry, and OK against Cancel.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "config/Settings.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/SurfaceLabelTextDialog.h"
#include "support/QStringPrinter.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The value of a setting that is not set.
constexpr int kNotSetLayer = -99999;

class SurfaceLabelTextDialogTest : public testing::Test {
protected:
  SurfaceLabelTextDialogTest() {
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::DecimalValue, 2);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_harness.Set(&CConfiguration::VolumeSurfaceLabelTextSize, 30.0);
    m_harness.Set(&CConfiguration::VolumeSurfaceLabelLayer, 7);
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
};

TEST_F(SurfaceLabelTextDialogTest, ShowsTheSettingsAndStoresWhatWasEntered) {
  CSurfaceLabelTextDlg dialog(&m_harness.Document());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Surface Label Text"));
  dialog.ShowValues();
  auto* size = qobject_cast<QLineEdit*>(dialog.Item(CSurfaceLabelTextDlg::kTextSizeId));
  auto* layers = qobject_cast<QComboBox*>(dialog.Item(CSurfaceLabelTextDlg::kLayerId));
  ASSERT_NE(size, nullptr);
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(size->text(), QStringLiteral("2.50'"));
  QStringList names;
  m_harness.Document().GetLayerNameList(names, true);
  ASSERT_GT(names.size(), 12);
  EXPECT_EQ(layers->count(), names.size());
  EXPECT_EQ(layers->currentIndex(), 7);

  // 1.5 feet is 18 inches; the entry is the layer number.
  size->setText(QStringLiteral("1.5"));
  layers->setCurrentIndex(12);
  dialog.StoreValues();
  EXPECT_EQ(GetSettingValues()->VolumeSurfaceLabelTextSize, 18.0);
  EXPECT_EQ(GetSettingValues()->VolumeSurfaceLabelLayer, 12);

  // No entry chosen stores layer 0.
  layers->setCurrentIndex(-1);
  dialog.StoreValues();
  EXPECT_EQ(GetSettingValues()->VolumeSurfaceLabelLayer, 0);
}

TEST_F(SurfaceLabelTextDialogTest, OkStoresAndCancelKeepsTheSettings) {
  struct Case {
    const char* name;
    int answer;
    bool stored;
  };
  for (const Case& c : {Case{"OK", IDOK, true}, Case{"Cancel", IDCANCEL, false}}) {
    SCOPED_TRACE(c.name);
    GetSettingValues()->VolumeSurfaceLabelTextSize = 30.0;
    GetSettingValues()->VolumeSurfaceLabelLayer = kNotSetLayer;
    CSurfaceLabelTextDlg dialog(&m_harness.Document());
    dialog.m_textSize = 6.0;
    m_boxes.QueueAnswer(c.answer);
    EXPECT_EQ(dialog.Ask(), c.stored);
    // The not-set layer shows no entry, so OK stores layer 0.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Item(CSurfaceLabelTextDlg::kLayerId))->currentIndex(), -1);
    EXPECT_EQ(GetSettingValues()->VolumeSurfaceLabelTextSize, c.stored ? 6.0 : 30.0);
    EXPECT_EQ(GetSettingValues()->VolumeSurfaceLabelLayer, c.stored ? 0 : kNotSetLayer);
  }
}

}  // namespace
