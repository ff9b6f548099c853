// "Adjust Point": the adjusted file's name, "OK" only for a real change or a
// turn, the summary and its direction, the answer taken after Yes and the
// dialog kept open after No.
#include "support/ProgramHarness.h"

#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/ui/CF2FAdjustPoint.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(AdjustPoint, AdjustedFileNameCarriesModifiedOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/data.txt", "/d/data-Modified.txt"},
      {"/d/data-Modified.txt", "/d/data-Modified.txt"},
      {"/d/a.b.csv", "/d/a.b-Modified.csv"},
      {"/d/points", "/d/points-Modified"},
  };
  for (const auto& [path, adjusted] : cases)
    EXPECT_EQ(AdjustedPointFileName(QString::fromLatin1(path)), QString::fromLatin1(adjusted)) << path;
}

class AdjustPointTest : public testing::Test {
protected:
  AdjustPointTest() : m_saved(GetFieldToFinishSettings()) {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::DecimalValue, 4);
    m_harness.Set(&CConfiguration::ShowUnits, 0);
    m_harness.Set(&CConfiguration::DecimalMode, 1);
    m_dialog.m_oldX = 100.0;
    m_dialog.m_oldY = 200.0;
    m_dialog.m_oldZ = 10.0;
    m_dialog.m_pointNumber = QStringLiteral("7");
    m_dialog.m_rowText = QStringLiteral("7,200,100,10,IP");
    m_dialog.m_file = QStringLiteral("/d/data.txt");
  }
  ~AdjustPointTest() override { GetFieldToFinishSettings() = m_saved; }

  void Edit(int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(m_dialog.Item(id));
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
  }
  void Click(int id) { qobject_cast<QCheckBox*>(m_dialog.Item(id))->click(); }
  bool OkEnabled() { return m_dialog.Item(CF2FAdjustPoint::kOk)->isEnabled(); }

  FieldToFinishSettings m_saved;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  CF2FAdjustPoint m_dialog;
};

TEST_F(AdjustPointTest, OkNeedsAChangeOfAQuarterUnitOrATurn) {
  m_dialog.Setup();
  EXPECT_FALSE(OkEnabled());
  EXPECT_EQ(m_dialog.GetItemText(CF2FAdjustPoint::kPrompt),
            QStringLiteral("Enter new values for point <7>\n7,200,100,10,IP"));
  Edit(CF2FAdjustPoint::kNewZ, QStringLiteral("10.2"));
  EXPECT_FALSE(OkEnabled());
  Edit(CF2FAdjustPoint::kNewZ, QStringLiteral("10.3"));
  EXPECT_TRUE(OkEnabled());
  // An x edit counts only while its box is ticked.
  Edit(CF2FAdjustPoint::kNewZ, QStringLiteral("10"));
  Edit(CF2FAdjustPoint::kNewX, QStringLiteral("150"));
  EXPECT_FALSE(OkEnabled());
  Click(CF2FAdjustPoint::kUseX);
  EXPECT_TRUE(OkEnabled());
  EXPECT_EQ(m_dialog.GetItemText(CF2FAdjustPoint::kSummary),
            QStringLiteral("The points will be adjusted by\n.0000\" y,  50.0000\" x,  .0000\" z"));

  // Turning enables OK; ticking x or y turns it off again.
  Click(CF2FAdjustPoint::kUseX);
  Click(CF2FAdjustPoint::kRotate);
  EXPECT_TRUE(OkEnabled());
  EXPECT_TRUE(m_dialog.Item(CF2FAdjustPoint::kAngle)->isEnabled());
  Click(CF2FAdjustPoint::kUseY);
  EXPECT_FALSE(m_dialog.IsButtonChecked(CF2FAdjustPoint::kRotate));
  EXPECT_FALSE(m_dialog.Item(CF2FAdjustPoint::kAngle)->isEnabled());
}

TEST_F(AdjustPointTest, TurnDirectionFollowsTheSignAndTheClockwiseSetting) {
  struct Case {
    bool clockwise;
    const char* degrees;
    const char* direction;
    double radians;  // counter-clockwise, as the caller turns
  };
  const Case cases[] = {
      {true, "30", "CW", -std::numbers::pi / 6},
      {true, "-30", "CCW", std::numbers::pi / 6},
      {false, "30", "CCW", std::numbers::pi / 6},
      {false, "-30", "CW", -std::numbers::pi / 6},
  };
  for (const Case& c : cases) {
    GetFieldToFinishSettings().PosAngCW = c.clockwise ? 1 : 0;
    m_dialog.Setup();
    Click(CF2FAdjustPoint::kRotate);
    Edit(CF2FAdjustPoint::kAngle, QString::fromLatin1(c.degrees));
    EXPECT_TRUE(m_dialog.GetItemText(CF2FAdjustPoint::kSummary)
                    .startsWith(QStringLiteral("The points will be Rotated ")));
    EXPECT_TRUE(m_dialog.GetItemText(CF2FAdjustPoint::kSummary)
                    .endsWith(QStringLiteral(" 30:00:00 %1 and Z adjusted by .0000\"")
                                  .arg(QString::fromLatin1(c.direction))))
        << m_dialog.GetItemText(CF2FAdjustPoint::kSummary).toStdString();
    m_boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(m_dialog.TryAccept()) << c.degrees;
    EXPECT_NEAR(m_dialog.m_angle, c.radians, 1e-12) << c.degrees;
    EXPECT_TRUE(m_dialog.m_rotate);
    // Turning: x and y are the centre.
    EXPECT_EQ(m_dialog.m_x, 100.0);
    EXPECT_EQ(m_dialog.m_y, 200.0);
    m_dialog.m_file = QStringLiteral("/d/data.txt");
  }
  EXPECT_TRUE(m_boxes.Shown().back().text.startsWith(
      QStringLiteral("All points will be Rotated around Pt7 (100.0000\", 200.0000\") by < 30:00:00 > CW ")));
}

TEST_F(AdjustPointTest, NoKeepsTheDialogOpenAndYesTakesTheShift) {
  m_dialog.m_allPoints = false;
  m_dialog.Setup();
  Click(CF2FAdjustPoint::kUseY);
  Edit(CF2FAdjustPoint::kNewY, QStringLiteral("190"));
  Edit(CF2FAdjustPoint::kNewZ, QStringLiteral("12.5"));
  m_boxes.QueueAnswer(IDNO);
  EXPECT_FALSE(m_dialog.TryAccept());
  EXPECT_EQ(m_dialog.m_file, QStringLiteral("/d/data.txt"));
  EXPECT_EQ(m_dialog.GetItemText(CF2FAdjustPoint::kNewY), QStringLiteral("190"));
  EXPECT_EQ(m_boxes.Shown().back().text,
            QStringLiteral(
                "Selected points will be adjusted by -10.0000\" y,  .0000\" x,  2.5000\" z.\n\nThe adjusted "
                "file will be saved to: /d/data-Modified.txt,\nand reloaded.\n\nAre you sure?"));
  m_boxes.QueueAnswer(IDYES);
  ASSERT_TRUE(m_dialog.TryAccept());
  EXPECT_EQ(m_dialog.m_x, 0.0);
  EXPECT_EQ(m_dialog.m_y, -10.0);
  EXPECT_EQ(m_dialog.m_z, 2.5);
  EXPECT_FALSE(m_dialog.m_rotate);
  EXPECT_EQ(m_dialog.m_file, QStringLiteral("/d/data-Modified.txt"));
}

TEST_F(AdjustPointTest, AdjustingRowsWritesTheModifiedFileAndReadsItBack) {
  QTemporaryDir dir;
  const QStringList original{QStringLiteral("1,200,100,10,IP"), QStringLiteral("2,210,110,!!!,FENCE")};
  const PointFileFormat format{0, kLayoutNorthEast, 1};
  struct Case {
    std::vector<int> answers;
    QString file;
    bool adjusted;
  };
  const Case cases[] = {
      {{IDOK, IDYES}, dir.filePath(QStringLiteral("data.txt")), true},
      // Cancel in the dialog, or No to its question: nothing is written.
      {{IDCANCEL}, dir.filePath(QStringLiteral("data.txt")), false},
      {{IDOK, IDNO}, dir.filePath(QStringLiteral("data.txt")), false},
      // A folder that is not there: said, and the rows stay.
      {{IDOK, IDYES}, dir.filePath(QStringLiteral("none/data.txt")), false},
  };
  for (const Case& c : cases) {
    QFile::remove(dir.filePath(QStringLiteral("data-Modified.txt")));
    for (const int answer : c.answers)
      m_boxes.QueueAnswer(answer);
    const size_t shown = m_boxes.Shown().size();
    QStringList rows = original;
    QString file = c.file;
    EXPECT_EQ(AdjustPointRows(rows, format, 0, {}, file), c.adjusted) << c.file.toStdString();
    if (c.adjusted) {
      // Unchanged values, written again with four decimals; the unassigned elevation is kept.
      const QStringList expected{QStringLiteral("1,200.0000,100.0000,10.0000,IP"),
                                 QStringLiteral("2,210.0000,110.0000,!!!,FENCE")};
      EXPECT_EQ(rows, expected);
      EXPECT_EQ(file, dir.filePath(QStringLiteral("data-Modified.txt")));
      QStringList onDisk;
      ASSERT_TRUE(ReadTextLines(file, onDisk));
      EXPECT_EQ(onDisk, expected);
    } else {
      EXPECT_EQ(rows, original);
      EXPECT_EQ(file, c.file);
      EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data-Modified.txt"))));
    }
    if (c.file.contains(QStringLiteral("none/"))) {
      EXPECT_GT(m_boxes.Shown().size(), shown + 1) << "the failed write is reported";
    }
  }
}

}  // namespace
