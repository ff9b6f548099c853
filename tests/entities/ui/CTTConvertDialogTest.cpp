// The TrueType conversion dialog driven headless: one face under its own
// name, a refused size letter, and a batch that converts and closes.
#include "entities/ui/CTTConvertDialog.h"

#include "entities/CFontsList.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives each test its own temporary font folder and a message box service that records boxes
// instead of showing them, so that results can be read from files and from m_boxes.
class CTTConvertDialogTest : public ::testing::Test {
protected:
  CTTConvertDialogTest() : m_scope(m_context) {
    // The call returns the service in use before. The destructor puts it back, since the pointer
    // to m_boxes would dangle once the fixture is gone.
    m_previousBoxes = tv::InstallMessageBoxService(&m_boxes);
    // Points the font list at the temporary folder, which is where the tests then find the
    // converted files.
    m_fonts.GetFontsList().Load(m_dir.path());
  }
  ~CTTConvertDialogTest() override { tv::InstallMessageBoxService(m_previousBoxes); }

  bool Exists(const QString& name) const { return QFileInfo::exists(m_dir.filePath(name)); }

  // Returns void because a gtest ASSERT can only be used in such a function. A failure there ends
  // this helper, not the test.
  static void SelectOnly(CTTConvertDialog& dialog, const QString& face) {
    const QList<QListWidgetItem*> items = dialog.FontList()->findItems(face, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Clears first, so that faces selected earlier do not stay selected beside the wanted one and
    // get converted too.
    dialog.FontList()->clearSelection();
    dialog.FontList()->setCurrentItem(items[0]);
  }

  // The order of these members matters: m_scope is built from m_context, so the context has to be
  // declared first and is destroyed after it.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_dir;
  ScopedFontServices m_fonts;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxService* m_previousBoxes = nullptr;
};

TEST_F(CTTConvertDialogTest, ConvertsTheSelectedFaceUnderTheTypedName) {
  CTTConvertDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("True Type Font Conversion"));
  EXPECT_EQ(dialog.SizeLetterEdit()->text(), QStringLiteral("A"));
  SelectOnly(dialog, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(dialog.FileNameEdit()->text(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(dialog.Preview()->text(), CTTConvertDialog::kSampleText);

  // The first click disables the name field and the second enables it again, which the name typed
  // below depends on.
  QTest::mouseClick(dialog.AddToListCheck(), Qt::LeftButton);
  EXPECT_FALSE(dialog.FontNameEdit()->isEnabled());
  QTest::mouseClick(dialog.AddToListCheck(), Qt::LeftButton);
  EXPECT_TRUE(dialog.FontNameEdit()->isEnabled());

  dialog.FontNameEdit()->setText(QStringLiteral("mysans"));
  QTest::mouseClick(dialog.ConvertButton(), Qt::LeftButton);
  // The typed "mysans" is turned to capitals for the file name and for the entry in the font list.
  EXPECT_TRUE(Exists(QStringLiteral("MYSANS.zqf")));
  EXPECT_TRUE(m_fonts.GetFontsList().Contains(QStringLiteral("MYSANS")));
  EXPECT_EQ(dialog.Preview()->text(), QStringLiteral("Finished!"));
  // Asserted, not just expected, because the next line reads element 0.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("1 fonts converted and saved.\n\nMYSANS\n"));
}

TEST_F(CTTConvertDialogTest, SizeLetterBeyond127IsRefused) {
  CTTConvertDialog dialog;
  SelectOnly(dialog, QStringLiteral("DejaVu Sans"));
  // The é has code 233, beyond 127. The refusal comes before any work: one box, no file and no
  // converted name.
  dialog.SizeLetterEdit()->setText(QStringLiteral("\u00e9"));
  QTest::mouseClick(dialog.ConvertButton(), Qt::LeftButton);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("Please enter a size\nbetween 0 and 255"));
  EXPECT_FALSE(Exists(QStringLiteral("DEJAVU SANS.zqf")));
  EXPECT_TRUE(dialog.GetConvertedNames().isEmpty());
}

TEST_F(CTTConvertDialogTest, BatchListConvertsAndCloses) {
  CTTConvertDialog dialog;
  dialog.SetBatchList({QStringLiteral("DejaVu Sans Mono")});
  dialog.show();
  // Keeps running the event loop for up to 20 seconds until the dialog accepts itself; the test
  // clicks nothing.
  QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 20000);
  EXPECT_TRUE(Exists(QStringLiteral("DEJAVU SANS MONO.zqf")));
  EXPECT_EQ(dialog.GetConvertedNames(), QStringList{QStringLiteral("DEJAVU SANS MONO")});
  // Unlike a conversion by the button, a successful batch reports through GetConvertedNames and
  // shows no box.
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(CTTConvertDialogTest, ABatchShowsNoBoxForFacesItCannotConvertAndKeepsThem) {
  // Placed under the name that a conversion of DejaVu Serif would write, with content that betrays
  // an overwrite.
  QFile existing(m_dir.filePath(QStringLiteral("DEJAVU SERIF.zqf")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("kept");
  existing.close();
  CTTConvertDialog dialog;
  // The convertible face comes last, so its success proves that the batch goes on after two
  // failures.
  dialog.SetBatchList({QStringLiteral("Nonesuch Grotesk"), QStringLiteral("DejaVu Serif"),
                       QStringLiteral("DejaVu Sans Mono")});
  // The batch ends the modal loop itself.
  EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
  EXPECT_EQ(dialog.GetConvertedNames(), QStringList{QStringLiteral("DEJAVU SANS MONO")});
  ASSERT_EQ(dialog.GetErrors().size(), 2) << dialog.GetErrors().join(QLatin1Char('\n')).toStdString();
  // Errors come in the order of the batch, each led by its face name.
  EXPECT_TRUE(dialog.GetErrors()[0].startsWith(QStringLiteral("Nonesuch Grotesk: ")));
  EXPECT_TRUE(dialog.GetErrors()[1].startsWith(QStringLiteral("DejaVu Serif: ")));
  EXPECT_TRUE(m_boxes.Shown().empty()) << "the caller tells them";
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), QByteArray("kept"));
}

}  // namespace
