// "Curve Label Setup": preview order and blanks, enabling by the show boxes,
// OK against Cancel, the default file written and read back, a file that
// cannot be written reported, and the refusal while a curve table exists.
#include "survey/ui/CArcLabelDlg.h"

#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "support/QStringPrinter.h"
#include "support/SettingsSnapshot.h"
#include "util/RegistryValues.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace arc_label_dlg_test {

const QString kShowKey = QStringLiteral("Tessaline\\Show Commands");

class ArcLabelDlgTest : public testing::Test {
protected:
  ArcLabelDlgTest() : m_surveyShown(ReadRegKeyInt(kShowKey)) {
    // The survey settings are written while the survey commands are shown.
    WriteRegKeyInt(kShowKey, 1);
    Settings& s = *GetSettingValues();
    s.ArcLabel = QStringLiteral("Arc");
    s.DeltaAngleLabel = QStringLiteral("Delta Angle");
    s.ChordLabel = QStringLiteral("Chord");
    s.ChBearingLabel = QStringLiteral("Ch Bearing");
    s.RadiusLabel = QStringLiteral("Radius");
    s.TangentLabel = QStringLiteral("Tangent");
    s.ArcOrder = 1;
    s.DeltaAngleOrder = 2;
    s.ChordOrder = 3;
    s.ChBearingOrder = 4;
    s.RadiusOrder = 5;
    s.TangentOrder = 6;
    s.ShowArcLabel = s.ShowDeltaAngle = s.ShowChord = s.ShowChBearing = s.ShowRadius = s.ShowTangent = 1;
    s.ArcLabelDelimiter = QStringLiteral("=");
    s.ExplodeArcLabels = 0;
  }
  ~ArcLabelDlgTest() override { WriteRegKeyInt(kShowKey, m_surveyShown); }
  int m_surveyShown = 0;
  SettingsSnapshot m_snapshot;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(ArcLabelDlgTest, PreviewFollowsOrderCaptionsAndShowBoxes) {
  CArcLabelDlg dialog;
  auto* preview = qobject_cast<QPlainTextEdit*>(dialog.Item(CArcLabelDlg::kPreview));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->toPlainText(),
            QStringLiteral("Arc=120.00'\nDelta Angle=144\u00B037'13\"\nChord=90.59'\nCh Bearing=S 71\u00B034'22\" E\n"
                           "Radius=47.54'\nTangent=34.15'"));
  // Same order: by caption. An empty delimiter shows as a blank.
  qobject_cast<QSpinBox*>(dialog.Item(CArcLabelDlg::kOrderIds[0]))->setValue(3);
  auto* delimiter = qobject_cast<QLineEdit*>(dialog.Item(CArcLabelDlg::kDelimiter));
  delimiter->clear();
  emit delimiter->textEdited(QString());
  auto* radius = qobject_cast<QCheckBox*>(dialog.Item(CArcLabelDlg::kShowIds[4]));
  radius->setChecked(false);
  EXPECT_FALSE(dialog.Item(CArcLabelDlg::kCaptionIds[4])->isEnabled());
  EXPECT_FALSE(dialog.Item(CArcLabelDlg::kOrderIds[4])->isEnabled());
  EXPECT_TRUE(dialog.Item(CArcLabelDlg::kCaptionIds[3])->isEnabled());
  EXPECT_EQ(preview->toPlainText(),
            QStringLiteral("Delta Angle 144\u00B037'13\"\nArc 120.00'\nChord 90.59'\nCh Bearing S 71\u00B034'22\" E\n"
                           "Tangent 34.15'"));
  // Orders below 1 are refused.
  auto* order = qobject_cast<QSpinBox*>(dialog.Item(CArcLabelDlg::kOrderIds[1]));
  order->setValue(0);
  EXPECT_EQ(order->value(), 1);
  for (const int id : CArcLabelDlg::kShowIds)
    qobject_cast<QCheckBox*>(dialog.Item(id))->setChecked(false);
  EXPECT_TRUE(preview->toPlainText().isEmpty());
  // Nothing reached the live settings.
  EXPECT_EQ(GetSettingValues()->ShowRadius, 1);
  EXPECT_EQ(GetSettingValues()->ArcLabelDelimiter, QStringLiteral("="));
  dialog.reject();
  EXPECT_EQ(GetSettingValues()->ArcOrder, 1);
}

TEST_F(ArcLabelDlgTest, OkAppliesEveryValue) {
  CArcLabelDlg dialog;
  auto* caption = qobject_cast<QLineEdit*>(dialog.Item(CArcLabelDlg::kCaptionIds[5]));
  caption->setText(QStringLiteral("T"));
  emit caption->textEdited(QStringLiteral("T"));
  qobject_cast<QCheckBox*>(dialog.Item(CArcLabelDlg::kShowIds[2]))->setChecked(false);
  qobject_cast<QCheckBox*>(dialog.Item(CArcLabelDlg::kExplode))->setChecked(true);
  qobject_cast<QSpinBox*>(dialog.Item(CArcLabelDlg::kOrderIds[5]))->setValue(2);
  qobject_cast<QAbstractButton*>(dialog.Item(1))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const Settings& s = *GetSettingValues();
  EXPECT_EQ(s.TangentLabel, QStringLiteral("T"));
  EXPECT_EQ(s.TangentOrder, 2);
  EXPECT_EQ(s.ShowChord, 0);
  EXPECT_EQ(s.ExplodeArcLabels, 1);
}

TEST_F(ArcLabelDlgTest, DefaultFileWrittenOrFailureReported) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CurveLabelSetup setup = CurveLabelSetup::From(*GetConfiguration());
  setup.captions[0] = QStringLiteral("Length");
  setup.orders[0] = 7;
  setup.shows[5] = false;
  setup.delimiter = QStringLiteral(" - ");
  QString error;
  ASSERT_TRUE(SaveCurveLabelSetup(setup, folder.path(), &error)) << error.toStdString();
  std::unique_ptr<CConfiguration> back = OpenConfigurationFile(folder.filePath(QStringLiteral("Trelvar.cfg")));
  EXPECT_EQ(back->ArcLabel, QStringLiteral("Length"));
  EXPECT_EQ(back->ArcOrder, 7);
  EXPECT_EQ(back->ShowTangent, 0);
  EXPECT_EQ(back->ArcLabelDelimiter.trimmed(), QStringLiteral("-"));  // the file keeps no edge blanks

  // A folder that is a file: no configuration file can be made there.
  const QString blocker = folder.filePath(QStringLiteral("blocker"));
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_FALSE(SaveCurveLabelSetup(setup, blocker, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("The settings could not be saved to "))) << error.toStdString();
}

TEST_F(ArcLabelDlgTest, RefusedWhileACurveTableExists) {
  EXPECT_EQ(CArcLabelDlg::Open(true), QDialog::Rejected);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Curve Label setup not available if Curve Table already exists in drawing."));
  EXPECT_EQ(GetSettingValues()->ArcLabel, QStringLiteral("Arc"));
}

}  // namespace arc_label_dlg_test
