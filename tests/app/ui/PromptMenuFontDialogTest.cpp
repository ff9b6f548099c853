// The prompt and menu font dialog over real prompt bars: each button's step
// and bound, the bars following at once, the close box putting everything back
// without touching the file, OK and the resets writing it, and one dialog at a time.
#include "app/ui/PromptMenuFontDialog.h"

#include "app/ui/PromptBarWriter.h"
#include "app/ui/PromptBars.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "config/TempSaver.h"
#include "controls/CColorComboEx.h"
#include "controls/XStatusBar.h"
#include "platform/MessageBoxService.h"
#include "settings/StatusPromptDialog.h"
#include "support/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace prompt_menu_font_dialog_test {

// Each test lays real prompt bars on a bare main window, works the dialog through its item ids and
// then looks in up to three places: the global configuration, the bars and the saved file. The
// constructor registers savers for the settings these tests touch and writes a configuration file,
// and the destructor removes that file. Click and Pick act as the user, while FileBytes and
// OpenConfigurationFile show what reached the disk. The resets ask through a scripted message box
// service, so their answers are queued before the click that asks.
class PromptMenuFontDialogTest : public testing::Test {
protected:
  PromptMenuFontDialogTest() : m_boxScope(m_boxes) {
    CConfiguration& settings = *GetConfiguration();
    Keep(&settings.PromptFont);
    Keep(&settings.MenuFont);
    Keep(&settings.PromptHighlightColor);
    Keep(&settings.MenuTextColor);
    Keep(&settings.MenuBackgroundColor);
    // A braced list needs one element type, so the loop covers the int settings and the fonts and
    // colours are registered singly above.
    for (int* value : {&settings.DarkerPromptBackground, &settings.PromptFontSize, &settings.PromptFontYOffset,
                       &settings.PromptCellWidthFactor, &settings.MenuFontSize, &settings.PromptCursorOffset,
                       &settings.ShowStatusPrompt})
      Keep(value);
    m_bars = CreatePromptBars(m_frame, m_host, false);
    m_path = QDir(settings.GetDefaultCfgFolder()).filePath(QStringLiteral("Trelvar.cfg"));
    // The folder has to exist before the save. The file is written for every test, so a test can
    // compare against it or load it without saving first.
    QDir().mkpath(settings.GetDefaultCfgFolder());
    EXPECT_TRUE(settings.OnSaveDocument(m_path));
  }
  // The body runs while the members still live. They then go in reverse order of declaration: the
  // bars before the host and frame they were made from, and the savers last of all.
  ~PromptMenuFontDialogTest() override { QFile::remove(m_path); }

  template <class T>
  void Keep(T* setting) {
    // Held through the common base, so one vector takes savers for strings, colours and ints
    // alike.
    m_savers.push_back(std::make_unique<CTemp::Saver<T>>(setting));
  }
  // The ASSERT leaves only this helper, not the calling test: a wrong id is reported, no press
  // happens and the caller's later checks still run.
  void Click(CPromptMenuFontDlg& dialog, int id, int times = 1) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.Item(id));
    ASSERT_NE(button, nullptr) << id;
    // Each click() emits its own clicked signal, so twelve presses are twelve separate steps
    // through the dialog's handler.
    for (int i = 0; i < times; ++i)
      button->click();
  }
  // A pick in a list as the user makes it.
  static void Pick(CPromptMenuFontDlg& dialog, int id, const QString& text) {
    auto* list = qobject_cast<QComboBox*>(dialog.Item(id));
    ASSERT_NE(list, nullptr) << id;
    const int index = list->findText(text);
    // findText gives -1 for a text that is not in the list, and setting that index would silently
    // clear the selection.
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user. setCurrentIndex alone does not send
    // it, so it is sent by hand.
    emit list->activated(index);
  }
  // An unreadable file also gives an empty array, so a caller must check for content before
  // comparing, or two failed reads would count as equal.
  QByteArray FileBytes() const {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  XStatusBar& Bar(int bar) const { return *m_bars->Bar(bar); }

  // Declaration order matters here: the scope takes a reference to m_boxes and the bars are built
  // from the frame and host, so each must come after what it uses.
  std::vector<std::unique_ptr<CTemp::SaverBase>> m_savers;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
  QMainWindow m_frame;
  CPromptBarHost m_host;
  std::unique_ptr<CPromptBars> m_bars;
  QString m_path;
};

// The table checks single values with a fresh dialog for each row. The second half keeps one
// dialog open and lets its presses add up on the bars.
TEST_F(PromptMenuFontDialogTest, ButtonsStepTheirValuesAndTheBarsFollow) {
  CConfiguration& settings = *GetConfiguration();
  struct Case {
    const char* name;
    int button;
    int times;
    // A pointer to member, so one loop can set and read a different setting in each row.
    int Settings::*value;  // null: the cell height
    int start;
    int expected;
  };
  // The cell width moves by 5 and stops at 0: two presses up give 0 + 5 + 5 = 10, and one press
  // down from 3 gives 0, not -2. The other buttons move by 1, and the text offset may go below
  // zero.
  const Case cases[] = {
      {"text height has no upper bound", CPromptMenuFontDlg::kTextHeightUp, 12, &Settings::PromptFontSize, 5, 17},
      {"text height down", CPromptMenuFontDlg::kTextHeightDown, 2, &Settings::PromptFontSize, 5, 3},
      {"text up lowers the offset", CPromptMenuFontDlg::kTextYUp, 2, &Settings::PromptFontYOffset, 0, -2},
      {"text down raises it", CPromptMenuFontDlg::kTextYDown, 3, &Settings::PromptFontYOffset, 0, 3},
      {"cell width in fives", CPromptMenuFontDlg::kCellWidthUp, 2, &Settings::PromptCellWidthFactor, 0, 10},
      {"cell width stays at 0", CPromptMenuFontDlg::kCellWidthDown, 1, &Settings::PromptCellWidthFactor, 0, 0},
      {"cell width from 3 to 0", CPromptMenuFontDlg::kCellWidthDown, 1, &Settings::PromptCellWidthFactor, 3, 0},
      {"menu height up", CPromptMenuFontDlg::kMenuHeightUp, 4, &Settings::MenuFontSize, 5, 9},
      {"menu height down", CPromptMenuFontDlg::kMenuHeightDown, 1, &Settings::MenuFontSize, 5, 4},
      {"cell height up", CPromptMenuFontDlg::kCellHeightUp, 3, nullptr, 20, 23},
      {"cell height down", CPromptMenuFontDlg::kCellHeightDown, 2, nullptr, 20, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cell height rows have no setting to preset. Their start of 20 comes from the
    // SetPromptCellHeight call below, which runs for every row.
    if (c.value)
      settings.*c.value = c.start;
    m_bars->SetPromptCellHeight(20);
    // Opened only after the start values are in place, since the dialog works from what it finds.
    CPromptMenuFontDlg dialog(m_bars.get());
    Click(dialog, c.button, c.times);
    // Read before the reject, while the stepped value is still in force.
    EXPECT_EQ(c.value ? settings.*c.value : dialog.CellHeight(), c.expected);
    dialog.reject();
  }

  // What the bars show follows each press.
  settings.PromptFontSize = 5;
  // A known start for the exact checks below: one press of text up from 0 must give -1.
  settings.PromptFontYOffset = 0;
  settings.PromptCellWidthFactor = 0;
  CPromptMenuFontDlg dialog(m_bars.get());
  const qreal points = Bar(1).font().pointSizeF();
  Click(dialog, CPromptMenuFontDlg::kTextHeightUp, 5);
  EXPECT_GT(Bar(1).font().pointSizeF(), points);
  Click(dialog, CPromptMenuFontDlg::kTextYUp);
  EXPECT_EQ(Bar(2).TextYOffset(), -1);
  Click(dialog, CPromptMenuFontDlg::kCellHeightUp, 30);
  // The rows above leave the cell height at 20, so thirty presses make 50.
  EXPECT_EQ(Bar(0).CellHeight(), 50);
  EXPECT_GE(Bar(0).sizeHint().height(), 50);
  // Looks past pane 0 for the first pane wider than one pixel, as a collapsed pane could not show
  // the change in cell width. The ASSERT after the loop stops the test if there is none.
  int pane = 1;
  while (pane < Bar(1).GetCount() && Bar(1).GetPaneWidth(pane) <= 1)
    ++pane;
  ASSERT_LT(pane, Bar(1).GetCount());
  const int paneWidth = Bar(1).GetPaneWidth(pane);
  Click(dialog, CPromptMenuFontDlg::kCellWidthUp, 4);
  EXPECT_GT(Bar(1).GetPaneWidth(pane), paneWidth) << "the cells are laid out anew";
  auto* darker = qobject_cast<QCheckBox*>(dialog.Item(CPromptMenuFontDlg::kDarker));
  ASSERT_NE(darker, nullptr);
  // A click flips the box, so the 1 expected next relies on the setting being off when the dialog
  // opened.
  darker->click();
  EXPECT_EQ(settings.DarkerPromptBackground, 1);
  Pick(dialog, CPromptMenuFontDlg::kPromptFont, QStringLiteral("Courier New"));
  EXPECT_EQ(settings.PromptFont, QStringLiteral("Courier New"));
  EXPECT_EQ(Bar(1).font().family(), QStringLiteral("Courier New"));
  dialog.reject();
}

TEST_F(PromptMenuFontDialogTest, CloseBoxPutsEverythingBackAndWritesNothing) {
  CConfiguration& settings = *GetConfiguration();
  settings.PromptFont = QStringLiteral("Verdana");
  settings.MenuFont = QStringLiteral("Unlisted Face");  // kept though not offered
  settings.PromptFontSize = 6;
  settings.PromptHighlightColor = RGB(255, 0, 0);
  // The settings were assigned directly, so the bars are told to take them over before the dialog
  // records its starting point.
  m_bars->ApplyPromptBarSettings();
  const QByteArray before = FileBytes();
  // Without this check an unreadable file would make the comparison at the end pass on two empty
  // arrays.
  ASSERT_FALSE(before.isEmpty());
  auto dialog = std::make_unique<CPromptMenuFontDlg>(m_bars.get());
  // QDialog turns a close into a reject only while it is visible, so it has to be shown first.
  dialog->show();
  auto* menuFonts = qobject_cast<QComboBox*>(dialog->Item(CPromptMenuFontDlg::kMenuFont));
  ASSERT_NE(menuFonts, nullptr);
  EXPECT_EQ(menuFonts->currentText(), QStringLiteral("Unlisted Face"));
  // The face that is not among the offered ones is added as one extra entry, which lets the list
  // show the current setting.
  EXPECT_EQ(menuFonts->count(), PromptMenuFontFaces().size() + 1);
  Pick(*dialog, CPromptMenuFontDlg::kPromptFont, QStringLiteral("Tahoma"));
  Pick(*dialog, CPromptMenuFontDlg::kHighlightColor, QStringLiteral("5"));
  Click(*dialog, CPromptMenuFontDlg::kTextHeightUp, 3);
  Click(*dialog, CPromptMenuFontDlg::kCellHeightUp, 4);
  Click(*dialog, CPromptMenuFontDlg::kMenuHeightUp);
  EXPECT_EQ(Bar(1).font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(settings.PromptHighlightColor, ColorIndexToRGB(5));

  dialog->close();  // the window's close box
  EXPECT_TRUE(dialog->IsFinished());
  EXPECT_EQ(settings.PromptFont, QStringLiteral("Verdana"));
  EXPECT_EQ(settings.PromptFontSize, 6);
  EXPECT_EQ(settings.PromptHighlightColor, RGB(255, 0, 0));
  // The cell height is not a configuration value, so its return is read from the bars: the four
  // presses above are undone to the default.
  EXPECT_EQ(m_bars->PromptCellHeight(), CPromptBars::kDefaultCellHeight);
  EXPECT_EQ(Bar(1).font().family(), QStringLiteral("Verdana")) << "the old font at once";
  EXPECT_EQ(FileBytes(), before);
  // Closing with changes pending asks no question.
  EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(PromptMenuFontDialogTest, OkAndSaveDefaultWriteTheValuesButNotTheCellHeight) {
  CConfiguration& settings = *GetConfiguration();
  // The cast gives both elements the type int, without which the braced list would have no single
  // type. 1 is the id of OK.
  for (int button : {1, int(CPromptMenuFontDlg::kSaveDefault)}) {
    SCOPED_TRACE(button);
    // Set anew in each pass, because the first pass leaves 7 behind and the second would otherwise
    // end at 9.
    settings.PromptFontSize = 5;
    CPromptMenuFontDlg dialog(m_bars.get());
    dialog.show();
    Click(dialog, CPromptMenuFontDlg::kTextHeightUp, 2);
    Click(dialog, CPromptMenuFontDlg::kCellHeightUp);
    Pick(dialog, CPromptMenuFontDlg::kMenuFont, QStringLiteral("Arial"));
    Click(dialog, button);
    EXPECT_TRUE(dialog.IsFinished());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.PromptFontSize, 7) << "kept in the run";
    // Loaded into a separate object, so the values compared come from the disk and not from the
    // running configuration.
    const std::unique_ptr<CConfiguration> file = OpenConfigurationFile(m_path);
    EXPECT_EQ(file->PromptFontSize, 7);
    EXPECT_EQ(file->MenuFont, QStringLiteral("Arial"));
    EXPECT_FALSE(FileBytes().contains("CellHeight")) << "the cell height is no setting of the file";
    // An accepted dialog leaves the raised cell height on the bars, so it is put back by hand for
    // the next pass.
    m_bars->SetPromptCellHeight(CPromptBars::kDefaultCellHeight);
  }
}

// Two dialogs in turn: the first resets the menu part, the second the prompt part, and each time
// the other part must keep its values.
TEST_F(PromptMenuFontDialogTest, ResetsAskFirstThenSaveAndClose) {
  CConfiguration& settings = *GetConfiguration();
  settings.MenuFontSize = 9;
  settings.MenuTextColor = ColorIndexToRGB(3);
  settings.PromptFont = QStringLiteral("Arial");
  settings.PromptFontSize = 8;
  settings.PromptCellWidthFactor = 15;

  // The menu part goes back to what the dialog found, not to fixed values.
  {
    CPromptMenuFontDlg dialog(m_bars.get());
    dialog.show();
    Click(dialog, CPromptMenuFontDlg::kMenuHeightUp, 2);
    Pick(dialog, CPromptMenuFontDlg::kMenuTextColor, QStringLiteral("7"));
    // Answering No leaves the dialog open and the changes in force: 9 plus two presses stays 11.
    m_boxes.QueueAnswer(IDNO);
    Click(dialog, CPromptMenuFontDlg::kMenuReset);
    EXPECT_FALSE(dialog.IsFinished());
    EXPECT_EQ(settings.MenuFontSize, 11);
    m_boxes.QueueAnswer(IDYES);
    Click(dialog, CPromptMenuFontDlg::kMenuReset);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text,
              QStringLiteral("Reset the Menu Font back to it's original settings, are you sure?"));
    EXPECT_TRUE(dialog.IsFinished());
    // The menu reset ends as a rejection although it writes the file, so the result code alone
    // does not tell whether anything was saved.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings.MenuFontSize, 9);
    EXPECT_EQ(settings.MenuTextColor, ColorIndexToRGB(3));
    EXPECT_EQ(OpenConfigurationFile(m_path)->MenuFontSize, 9);
    EXPECT_EQ(settings.PromptFontSize, 8) << "the prompt part stays";
  }

  // The prompt part goes to its fixed values, the cell height to 20.
  m_boxes.ClearShown();
  CPromptMenuFontDlg dialog(m_bars.get());
  dialog.show();
  Click(dialog, CPromptMenuFontDlg::kCellHeightUp, 5);
  m_boxes.QueueAnswer(IDYES);
  Click(dialog, CPromptMenuFontDlg::kPromptReset);
  // The list was cleared after the first dialog, so this counts only the question of the prompt
  // reset.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text,
            QStringLiteral("Reset the Prompt Font back to it's original settings, are you sure?"));
  EXPECT_TRUE(dialog.IsFinished());
  EXPECT_EQ(settings.PromptFont, QStringLiteral("System Default"));
  // The fixed value, not the 8 this dialog found when it opened; the cell width likewise drops
  // from 15 to 0.
  EXPECT_EQ(settings.PromptFontSize, 5);
  EXPECT_EQ(settings.PromptCellWidthFactor, 0);
  EXPECT_EQ(settings.PromptHighlightColor, RGB(255, 0, 0));
  EXPECT_EQ(m_bars->PromptCellHeight(), 20);
  const std::unique_ptr<CConfiguration> file = OpenConfigurationFile(m_path);
  EXPECT_EQ(file->PromptFont, QStringLiteral("System Default"));
  EXPECT_EQ(file->PromptCellWidthFactor, 0);
  // The menu size found earlier is still in the file after the prompt reset has written it.
  EXPECT_EQ(file->MenuFontSize, 9);
}

TEST_F(PromptMenuFontDialogTest, OneDialogAtATimeAndTheStatusListOpensBesideIt) {
  // Starts at 0 so that the 1 seen after the button press can only come from that press.
  GetConfiguration()->ShowStatusPrompt = 0;
  // A QPointer turns null when its object is deleted, which is how the deletion is checked further
  // down.
  QPointer<CPromptMenuFontDlg> first = ShowPromptMenuFontDlg();
  ASSERT_TRUE(first);
  Click(*first, CPromptMenuFontDlg::kTextHeightUp);
  EXPECT_EQ(ShowPromptMenuFontDlg(), first.data()) << "an open dialog stays as it is";

  Click(*first, CPromptMenuFontDlg::kEditStatusList);
  EXPECT_EQ(GetSettingValues()->ShowStatusPrompt, 1);
  CStatusPromptDlg* list = nullptr;
  // The button hands back no pointer to the list dialog, so it is looked up among the visible
  // top-level windows.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<CStatusPromptDlg*>(widget); found && found->isVisible())
      list = found;
  }
  ASSERT_NE(list, nullptr);
  // Qt deletes children with their parent. As no child of the font dialog, the list outlives it
  // and can be closed later on.
  EXPECT_NE(list->parentWidget(), first.data());

  first->close();
  // Objects given to deleteLater go only when their deferred delete event is delivered. No event
  // loop runs here, so it is pushed through by hand, with nullptr standing for all receivers.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first) << "a closed dialog is deleted";
  QPointer<CPromptMenuFontDlg> second = ShowPromptMenuFontDlg();
  ASSERT_TRUE(second);
  second->close();
  list->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The frame's prompt bar writer is how the display settings command opens and
// closes the dialog.
TEST_F(PromptMenuFontDialogTest, TheFramesPromptBarWriterOpensAndClosesTheDialog) {
  CPromptBarWriter writer(*m_bars);
  writer.ShowFontDialog();
  QPointer<CPromptMenuFontDlg> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<CPromptMenuFontDlg*>(widget); found && found->isVisible())
      shown = found;
  }
  ASSERT_TRUE(shown);
  // A second request while the dialog is open must lead to the same object, which the pointer
  // comparison below confirms.
  writer.ShowFontDialog();
  EXPECT_EQ(ShowPromptMenuFontDlg(), shown.data()) << "the open one is raised, no second one made";
  writer.CloseFontDialog();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shown);
}

}  // namespace prompt_menu_font_dialog_test
