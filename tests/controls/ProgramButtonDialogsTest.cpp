// The program's button in the dialogs that use it: every named button is a
// CButtonEx with its draw style, text style and bitmap, and the toggles act
// on their dialog when clicked with the mouse.
#include "support/ProgramHarness.h"

#include "commands/text/CMTextCommand.h"
#include "commands/text/CMTextDlg.h"
#include "commands/text/QuickEditDialog.h"
#include "config/CConfiguration.h"
#include "controls/CButtonEx.h"
#include "controls/DialogHost.h"
#include "drawing/ui/FileSettingsDialogs.h"
#include "entities/MTextTestSupport.h"
#include "layers/CViewport.h"
#include "layers/ui/CViewportLayerMgr.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/CContourSettingsDlg.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace program_button_dialogs_test {

// What one button is expected to be. A bitmap of 0 stands for a button without one. All four
// fields are int, so values in the wrong order still compile; the rows below follow the order id,
// draw style, bitmap, text style.
struct ButtonRow {
  int id;
  int drawStyle;
  int bitmap;
  int textStyle;
};

// Every bitmap loads, so the bitmap buttons show no caption.
class ProgramButtonDialogsTest : public testing::Test {
protected:
  // The loader hands out a black square for any id but 0, so the buttons can be checked without
  // the program's resources. Both setters return what was in force before, which the destructor
  // needs.
  ProgramButtonDialogsTest() {
    m_previousLoader = SetBitmapResourceLoader([](int id) {
      QImage bitmap(12, 12, QImage::Format_RGB32);
      bitmap.fill(Qt::black);
      return id != 0 ? bitmap : QImage();
    });
    m_previousHost = SetDialogHost(&m_host);
  }
  // The dialog host is a pointer to the member m_host, so the earlier one is put back here, before
  // the members are destroyed. Otherwise the global pointer would outlive the host.
  ~ProgramButtonDialogsTest() override {
    SetDialogHost(m_previousHost);
    SetBitmapResourceLoader(std::move(m_previousLoader));
  }

  // Gives null both when the dialog has no such item and when the item is some other kind of
  // button, so one check for null covers both.
  static CButtonEx* Button(const CDialogEx& dialog, int id) {
    return qobject_cast<CButtonEx*>(dialog.Item(id));
  }

  // "TM" with its window dragged open: the text editor's toolbar shows.
  CMTextDlg* OpenTextEditor() {
    // The settings are written before the command is typed, so that the editor starts with them.
    // With the grid snap off, the two corners of the drag are used as given.
    m_harness.Set(&CConfiguration::TextSettingsRecord, MTextFontFixture::Record());
    m_harness.Set(&CConfiguration::SnapToGrid, 0);
    m_harness.TypeCommand(QStringLiteral("TM"));
    m_harness.Drag({2, 12}, {10, 6});
    return CMTextDlg::GetOpen();
  }

  // Records the help ids in the order they are asked for and shows nothing, so a test can compare
  // the whole list.
  class HelpHost : public DialogHost {
  public:
    void ShowContextHelp(int helpId) override { helpIds.push_back(helpId); }
    std::vector<int> helpIds;
  };

  MTextFontFixture m_fonts;
  ProgramHarness m_harness;
  HelpHost m_host;
  DialogHost* m_previousHost = nullptr;
  BitmapResourceFn m_previousLoader;
};

TEST_F(ProgramButtonDialogsTest, EachDialogsNamedButtonsAreTheProgramsButtonInTheirStyle) {
  constexpr int kPushHot = CButtonEx::kPushHot;
  constexpr int kToggleHot = CButtonEx::kToggleHot;
  constexpr int kPush = CButtonEx::kPush;
  constexpr int kNoText = CButtonEx::kNoText;
  struct Case {
    const char* dialog;
    // A function and not a finished dialog, so that a dialog is opened only when the loop reaches
    // its case.
    std::function<CDialogEx*()> open;
    std::vector<ButtonRow> buttons;
  };
  CViewport viewport;
  // Keeps the dialogs built here alive until the test ends. The viewport is declared before it and
  // so outlives the layer manager that was given a reference to it. The text editor is opened by
  // its command and is not held here.
  std::vector<std::unique_ptr<CDialogEx>> owned;
  const auto keep = [&owned](std::unique_ptr<CDialogEx> dialog) {
    owned.push_back(std::move(dialog));
    // The pointer stays good when the vector grows, because growing moves the unique_ptr and not
    // the dialog it owns.
    return owned.back().get();
  };
  const Case cases[] = {
      {"text editor",
       [&] { return OpenTextEditor(); },
       {{CMTextDlg::kBlotOut, kToggleHot, 1523, kNoText},
        {CMTextDlg::kUndo, kPushHot, 26417, kNoText},
        {CMTextDlg::kRedo, kPushHot, 26418, kNoText},
        {CMTextDlg::kSelectAll, kPushHot, 522, kNoText},
        {CMTextDlg::kClearSelection, kPushHot, 526, kNoText},
        {CMTextDlg::kOptions, kPush, 441, CButtonEx::kCentred},
        {CMTextDlg::kFinish, kPush, 437, kNoText},
        {CMTextDlg::kHelp, kPush, 26426, kNoText},
        {CMTextDlg::kClose, kPush, 26405, kNoText}}},
      {"quick edit",
       [&] { return keep(std::make_unique<CQuickEditDialog>()); },
       {{CQuickEditDialog::kClose, kPushHot, 26405, kNoText},
        {CQuickEditDialog::kOptions, kPushHot, 441, kNoText},
        {CQuickEditDialog::kFullEdit, kPushHot, 26449, kNoText},
        {CQuickEditDialog::kWordWrap, kToggleHot, 26457, kNoText},
        {CQuickEditDialog::kLockWidth, kToggleHot, 26489, kNoText},
        {CQuickEditDialog::kJustifyLeft, kToggleHot, 1500, kNoText},
        {CQuickEditDialog::kJustifyCenter, kToggleHot, 1501, kNoText},
        {CQuickEditDialog::kJustifyRight, kToggleHot, 1502, kNoText},
        {IDOK, kPush, 0, CButtonEx::kCentred}}},
      {"viewport layer manager",
       [&] {
         return keep(std::make_unique<CViewportLayerMgr>(m_harness.Document().GetLayerTable(), viewport));
       },
       {{CViewportLayerMgr::kFullButton, kToggleHot, 26463, kNoText},
        {CViewportLayerMgr::kShortButton, kToggleHot, 26464, kNoText},
        {CViewportLayerMgr::kDataButton, kToggleHot, 26461, kNoText},
        {CViewportLayerMgr::kDisplayButton, kToggleHot, 26462, kNoText},
        {CViewportLayerMgr::kXRefLayersButton, kToggleHot, 26481, kNoText},
        {CViewportLayerMgr::kSelectAllButton, kPushHot, 26465, kNoText},
        {CViewportLayerMgr::kPropertiesButton, kPushHot, 26466, kNoText},
        {CViewportLayerMgr::kOnButton, kPushHot, 0, CButtonEx::kCentred},
        {CViewportLayerMgr::kOffButton, kPushHot, 0, CButtonEx::kCentred},
        {CViewportLayerMgr::kDefButton, kPushHot, 0, CButtonEx::kCentred}}},
      {"contour settings",
       [&] { return keep(std::make_unique<CContourSettingsDlg>(0.0, 100.0, CFRect())); },
       {{468, kPushHot, 26408, kNoText}, {469, kPushHot, 26409, kNoText}}},
      {"incremental save",
       [&] { return keep(std::make_unique<CVersionControlDlg>(&m_harness.Document())); },
       {{CVersionControlDlg::kSearch, kPushHot, 26460, CButtonEx::kLeft}}},
  };
  // The two nested traces put the dialog's name and the button's id into a failure message. A
  // missing dialog or button ends the whole test, as the checks after it would go through a null
  // pointer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    CDialogEx* dialog = c.open();
    ASSERT_NE(dialog, nullptr);
    for (const ButtonRow& row : c.buttons) {
      SCOPED_TRACE(row.id);
      CButtonEx* button = Button(*dialog, row.id);
      ASSERT_NE(button, nullptr) << "not the program's button";
      EXPECT_EQ(button->GetDrawStyle(), row.drawStyle);
      EXPECT_EQ(button->GetBitmapId(), row.bitmap);
      EXPECT_EQ(button->GetTextStyle(), row.textStyle);
    }
  }
}

TEST_F(ProgramButtonDialogsTest, TheQuickEditTogglesSwitchWrapLockAndJustificationWhenClicked) {
  CQuickEditDialog dialog;
  // A known start: left justified and no word wrap. The clicks that follow are judged against this
  // state.
  dialog.SetTextSettings('L', false, 0);
  dialog.SetText(QStringLiteral("one two three"));
  dialog.show();
  CButtonEx* wrap = Button(dialog, CQuickEditDialog::kWordWrap);
  CButtonEx* lock = Button(dialog, CQuickEditDialog::kLockWidth);
  ASSERT_TRUE(wrap && lock);
  EXPECT_FALSE(wrap->IsChecked());
  QTest::mouseClick(wrap, Qt::LeftButton);
  EXPECT_TRUE(dialog.IsWordWrap());
  EXPECT_TRUE(wrap->IsChecked());
  EXPECT_EQ(wrap->toolTip(), QStringLiteral("Use Word Wrap is (ON)"));
  QTest::mouseClick(lock, Qt::LeftButton);
  // The lock shows itself through the wrap width: above 0 while locked, 0 when free. It is
  // switched on and off again while word wrap is on, and the wrap is taken back last.
  EXPECT_GT(dialog.GetWrapWidth(), 0);
  EXPECT_TRUE(lock->IsChecked());
  QTest::mouseClick(lock, Qt::LeftButton);
  EXPECT_EQ(dialog.GetWrapWidth(), 0);
  EXPECT_FALSE(lock->IsChecked());
  QTest::mouseClick(wrap, Qt::LeftButton);
  EXPECT_FALSE(dialog.IsWordWrap());
  EXPECT_FALSE(wrap->IsChecked());

  // The justification buttons: exactly one shows checked, a second click keeps it.
  const int ids[] = {CQuickEditDialog::kJustifyLeft, CQuickEditDialog::kJustifyCenter,
                     CQuickEditDialog::kJustifyRight};
  // Collects the letter of every checked button, with "LCR" running parallel to ids. One
  // comparison so proves both which button is checked and that it is the only one: two would give
  // "LR", none an empty text.
  const auto checkedLetters = [&] {
    QString letters;
    for (int i = 0; i < 3; ++i)
      if (Button(dialog, ids[i])->IsChecked())
        letters += QLatin1Char("LCR"[i]);
    return letters;
  };
  EXPECT_EQ(checkedLetters(), QStringLiteral("L"));
  QTest::mouseClick(Button(dialog, CQuickEditDialog::kJustifyRight), Qt::LeftButton);
  EXPECT_EQ(dialog.GetJustification(), 'R');
  EXPECT_EQ(checkedLetters(), QStringLiteral("R"));
  // A toggle that is clicked again would normally come up. Here it has to stay down, since the
  // text must have one justification.
  QTest::mouseClick(Button(dialog, CQuickEditDialog::kJustifyRight), Qt::LeftButton);
  EXPECT_EQ(dialog.GetJustification(), 'R');
  EXPECT_EQ(checkedLetters(), QStringLiteral("R"));
}

TEST_F(ProgramButtonDialogsTest, TheTextEditorsBlotOutToggleSendsItsStateAndHelpAsksForTheCommandsTopic) {
  CMTextDlg* toolbar = OpenTextEditor();
  ASSERT_NE(toolbar, nullptr);
  CButtonEx* blotOut = Button(*toolbar, CMTextDlg::kBlotOut);
  ASSERT_NE(blotOut, nullptr);
  // The checks below are about a change from 0, so a different start would make them meaningless
  // and the test stops here.
  ASSERT_EQ(toolbar->GetSettings().BlotOut, 0);
  EXPECT_FALSE(blotOut->IsChecked());
  QTest::mouseClick(blotOut, Qt::LeftButton);
  EXPECT_TRUE(blotOut->IsChecked());
  EXPECT_NE(toolbar->GetSettings().BlotOut, 0);
  QTest::mouseClick(blotOut, Qt::LeftButton);
  EXPECT_FALSE(blotOut->IsChecked());
  EXPECT_EQ(toolbar->GetSettings().BlotOut, 0);

  // The click goes through the dialog host set by the fixture, and the id it receives is that of
  // the command, not one of the dialog's own.
  QTest::mouseClick(Button(*toolbar, CMTextDlg::kHelp), Qt::LeftButton);
  EXPECT_EQ(m_host.helpIds, std::vector<int>{CommandIds::kMText});
  // The options button exists in this toolbar, as the table test shows, but it is both hidden and
  // disabled.
  EXPECT_TRUE(Button(*toolbar, CMTextDlg::kOptions)->isHidden());
  EXPECT_FALSE(Button(*toolbar, CMTextDlg::kOptions)->isEnabled());
}

TEST_F(ProgramButtonDialogsTest, TheViewportManagersModeButtonsShowTheListModeAndXRefLayersItsSetting) {
  // Both settings are written before the manager is built, because it takes its first list mode
  // and the state of the XRef button from them.
  m_harness.Set(&CConfiguration::ShortLayerList, 0);
  m_harness.Set(&CConfiguration::ShowXRefsLayersInViewportLayersMgr, 0);
  CViewport viewport;
  CViewportLayerMgr manager(m_harness.Document().GetLayerTable(), viewport);
  manager.show();
  // The order matches the numbers of the list modes: the data button has index 2, and clicking it
  // stores 2 in ShortLayerList.
  const int modes[] = {CViewportLayerMgr::kFullButton, CViewportLayerMgr::kShortButton,
                       CViewportLayerMgr::kDataButton, CViewportLayerMgr::kDisplayButton};
  // Writes one character per mode button, x for checked, so that a comparison covers all four at
  // once: "--x-" says that data is down and the other three are up.
  const auto checkedModes = [&] {
    QString shown;
    for (int i = 0; i < 4; ++i)
      shown += Button(manager, modes[i])->IsChecked() ? QLatin1Char('x') : QLatin1Char('-');
    return shown;
  };
  EXPECT_EQ(checkedModes(), QStringLiteral("x---"));
  QTest::mouseClick(Button(manager, CViewportLayerMgr::kDataButton), Qt::LeftButton);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 2);
  EXPECT_EQ(checkedModes(), QStringLiteral("--x-"));
  // A second click on the mode shown keeps it.
  QTest::mouseClick(Button(manager, CViewportLayerMgr::kDataButton), Qt::LeftButton);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 2);
  EXPECT_EQ(checkedModes(), QStringLiteral("--x-"));
  // The mode is now set from code and not by a click, and the buttons must follow just the same.
  manager.SetListMode(3);
  EXPECT_EQ(checkedModes(), QStringLiteral("---x"));

  CButtonEx* xrefLayers = Button(manager, CViewportLayerMgr::kXRefLayersButton);
  EXPECT_FALSE(xrefLayers->IsChecked());
  // Called directly, the toggle has to bring both the button and the stored setting along.
  manager.ToggleXRefLayers();
  EXPECT_TRUE(xrefLayers->IsChecked());
  EXPECT_EQ(GetConfiguration()->ShowXRefsLayersInViewportLayersMgr, 1);
}

}  // namespace program_button_dialogs_test
