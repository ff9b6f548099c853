// The small field-to-finish dialogs: the layer setup names unnamed layers and
// keeps its rows in its file (an unwritable file keeps the dialog and its
// edits), the code commands dialog shows and answers its command, and the
// confirmation reads its boxes back.
#include "survey/ui/FieldToFinishSmallDialogs.h"

#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "support/DialogAnswer.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two runs share one layer table. The first works on a readable file and lets the dialog accept
// itself; the second is driven by hand against a path that can be neither read nor written.
TEST(FieldToFinishSmallDialogs, LayerSetupNamesLayersAndKeepsItsRows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("LayerDefaults.txt"));
  ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("0,DESC"), QStringLiteral("1,PTNUM"), QStringLiteral("2,COORD"),
                                    QStringLiteral("3,ELEV"), QStringLiteral("12,WALLS")}));
  CLayerTable layers;
  // Layer 3 already has a name, so the file's "3,ELEV" must not replace it, while layer 12 has
  // none yet and takes "WALLS" from the file.
  layers.SetLayerName(3, QStringLiteral("TOPO"));
  CF2FLayerSetup setup(layers, path);
  setup.m_applyAtOnce = true;
  EXPECT_EQ(setup.Run(), IDOK);
  QString name;
  layers.GetLayerName(12, name);
  EXPECT_EQ(name, u"WALLS");
  layers.GetLayerName(3, name);
  EXPECT_EQ(name, u"TOPO");
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  // Five rows went in and eight come out. Rows keep their place in the file instead of being
  // sorted by layer, so 12 stays at index 4 and the added row for layer 7 lands at index 7.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[4], u"12,WALLS");
  EXPECT_EQ(lines[7], u"7,LABELS");

  // A folder where the file should be: the dialog stays open with the edit and says why.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  tv::ScriptedMessageBoxService boxes;
  tv::MessageBoxServiceScope scope(boxes);
  // This answer has to be queued before Run, because the read failure shows its box before the
  // lambda gets the dialog.
  boxes.QueueAnswer(IDOK);  // the folder cannot be read either
  CF2FLayerSetup failing(layers, blocked);
  failing.m_allRows = false;
  bool stayed = false;
  DialogAnswer<CF2FLayerSetup> answer([&](CF2FLayerSetup& dialog) {
    EXPECT_FALSE(dialog.Item(1239)->isVisible());  // the Linework row is hidden
    static_cast<QLineEdit*>(dialog.Item(1222))->setText(QStringLiteral("NOTES"));
    boxes.QueueAnswer(IDOK);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // The state is copied out here because the dialog is closed two steps later, before the checks
    // that follow Run.
    stayed = dialog.isVisible();
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Item(1222))->text(), u"NOTES");
    // The refused OK leaves the dialog open, so it has to be closed explicitly for Run to return.
    dialog.done(IDCANCEL);
  });
  EXPECT_EQ(failing.Run(), IDCANCEL);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Cannot read the layer defaults")));
  EXPECT_TRUE(boxes.Shown()[1].text.startsWith(QStringLiteral("Cannot write the layer defaults")));
}

TEST(FieldToFinishSmallDialogs, CodeCommandsAndConfirmation) {
  CF2FCodeCommandsDlg commands(kCodeArcLeft);
  EXPECT_TRUE(static_cast<QRadioButton*>(commands.Item(1380))->isChecked());
  EXPECT_EQ(commands.Command(), kCodeArcLeft);
  // The radio button alone decides what Command returns; the dialog is not run for this.
  static_cast<QRadioButton*>(commands.Item(1381))->setChecked(true);
  EXPECT_EQ(CodeCommandWord(commands.Command()), u"CL");

  CAddToListConfirmationDlg confirm;
  confirm.m_message = QStringLiteral("Add these objects?");
  confirm.m_lines = {QStringLiteral("12 points"), QStringLiteral("3 lines")};
  // Forcing the points overrides the false given for m_includePoints: the box shows ticked and
  // greyed out, and the member reads true after OK.
  confirm.m_pointsForced = true;
  confirm.m_includePoints = false;
  confirm.m_okOnly = true;
  DialogAnswer<CAddToListConfirmationDlg> answer([](CAddToListConfirmationDlg& dialog) {
    auto* points = static_cast<QCheckBox*>(dialog.Item(1272));
    EXPECT_TRUE(points->isChecked());
    EXPECT_FALSE(points->isEnabled());
    EXPECT_FALSE(dialog.Item(IDCANCEL)->isVisible());
    EXPECT_EQ(static_cast<QPushButton*>(dialog.Item(IDOK))->text(), u"OK");
    // Only the labels box is changed by hand, so m_includeLabels shows that an edit made in the
    // dialog reaches the member.
    static_cast<QCheckBox*>(dialog.Item(1284))->setChecked(false);
    static_cast<QPushButton*>(dialog.Item(IDOK))->click();
  });
  EXPECT_EQ(confirm.Run(), IDOK);
  EXPECT_TRUE(confirm.m_includePoints);
  EXPECT_FALSE(confirm.m_includeLabels);
}

}  // namespace
