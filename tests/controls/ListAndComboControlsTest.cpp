// The owner-drawn list box (layer lines, colours, notifications and the
// selection helpers) and the completing combo boxes.
#include "controls/AutoCompleteComboBoxes.h"
#include "controls/CColourPicker.h"
#include "controls/CColourPopup.h"
#include "controls/CGetValueDlg.h"
#include "controls/CListBoxEx.h"

#include "config/CConfiguration.h"
#include "platform/ColorRef.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace list_and_combo_controls_test {

// An item's text is a marker character, a character holding the state bits, and then the label.
// 0x80 is added to the bits, so a line with no states still has a character other than zero there:
// bits 0 give 0x80, and 0x01 | 0x02 | 0x04 give 0x87.
QString LayerLine(int bits, const char* label, int marker = CListBoxEx::kLayerLine) {
  return QString(QChar(marker)) + QChar(0x80 | bits) + QString::fromLatin1(label);
}

class ListBoxExTest : public testing::Test {
protected:
  // The initialisers read the two configured colours before the body overwrites them. The
  // configuration outlives the fixture, so the destructor has to put them back or later tests
  // would run with white and black.
  ListBoxExTest()
      : m_background(GetConfiguration()->MenuBackgroundColor), m_text(GetConfiguration()->MenuTextColor) {
    GetConfiguration()->MenuBackgroundColor = RGB(255, 255, 255);
    GetConfiguration()->MenuTextColor = RGB(0, 0, 0);
    m_list.resize(200, 120);
    m_list.show();
  }
  ~ListBoxExTest() override {
    GetConfiguration()->MenuBackgroundColor = m_background;
    GetConfiguration()->MenuTextColor = m_text;
  }
  ListBoxExTest(const ListBoxExTest&) = delete;
  ListBoxExTest& operator=(const ListBoxExTest&) = delete;
  // The item row as painted.
  QImage Row(int row) {
    // Views lay out added items later, so this forces the layout now. Otherwise visualItemRect
    // could return a rectangle from before the last addItem.
    m_list.doItemsLayout();
    // The picture is of the viewport and not of the whole widget, because visualItemRect works in
    // viewport coordinates. RGB32 makes pixels opaque, which lets Count compare them with rgb()
    // directly.
    const QImage whole = m_list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return whole.copy(m_list.visualItemRect(m_list.item(row)));
  }
  // Pixels of the colour in the image.
  static int Count(const QImage& image, QColor colour) {
    // Only exact matches count, so the blended pixels at the edges of smoothed text are left out.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
  }
  COLORREF m_background;
  COLORREF m_text;
  CListBoxEx m_list;
};

TEST_F(ListBoxExTest, LayerLinesPaintTheirStates) {
  m_list.addItem(LayerLine(0, "7"));
  m_list.addItem(LayerLine(0x01 | 0x02 | 0x04, "0"));
  m_list.addItem(LayerLine(0x08 | 0x10 | 0x40, "3 Walls"));
  m_list.addItem(LayerLine(0, "== Reference (off) ====="));
  // A COLORREF has red in its low byte while Qt's QRgb has blue there, so the colour is taken
  // apart and rebuilt channel by channel.
  const QColor background(GetRValue(CListBoxEx::ListBackground()), GetGValue(CListBoxEx::ListBackground()),
                          GetBValue(CListBoxEx::ListBackground()));
  // No bits: nothing in the icon columns, only the text further right.
  const QImage plain = Row(0);
  // The first 45 pixels hold the icon columns. A count of 45 times the height means every pixel
  // there is background, and the smaller count for the whole row then shows that something was
  // painted to the right.
  EXPECT_EQ(Count(plain.copy(0, 0, 45, plain.height()), background), 45 * plain.height());
  EXPECT_LT(Count(plain, background), plain.width() * plain.height());
  // The current layer's text is red and its icons show.
  const QImage current = Row(1);
  // The columns left of 45 are cut off, so red in an icon cannot pass for red text.
  EXPECT_GT(Count(current.copy(45, 0, current.width() - 45, current.height()), QColor(255, 0, 0)), 0);
  EXPECT_LT(Count(current.copy(0, 0, 45, current.height()), background), 45 * current.height());
  // A protected, locked layer with its own settings fills the third and fourth columns.
  const QImage states = Row(2);
  // These 18 pixels from x = 26 cover the third and fourth icon columns.
  EXPECT_LT(Count(states.copy(26, 0, 18, states.height()), background), 18 * states.height());
  // A heading has no icons and shows in grey while it says "off)".
  const QImage heading = Row(3);
  EXPECT_GT(Count(heading, QColor(0xC4, 0xC4, 0xC4)), 0);
}

TEST_F(ListBoxExTest, ColourModeSwatchesAndTheItemLimit) {
  m_list.SetDrawingMode(CListBoxEx::kColors);
  // A limit of 2 leaves rows 0 and 1 painted, so the third item, row 2, is the first one past it.
  m_list.SetItemLimit(2);
  for (int i = 0; i < 3; ++i)
    m_list.addItem(QString::number(i));
  const COLORREF one = GetConfiguration()->GetColorRGB(1);
  // More than 20 pixels of configured colour 1 are asked for, so that a few stray ones do not pass
  // for a swatch.
  EXPECT_GT(Count(Row(1), QColor(GetRValue(one), GetGValue(one), GetBValue(one))), 20);
  const QImage past = Row(2);
  // Comparing the row with its own first pixel checks that it has one single colour, whatever that
  // colour is.
  EXPECT_EQ(Count(past, past.pixelColor(0, 0)), past.width() * past.height()) << "past the limit: not painted";
}

TEST_F(ListBoxExTest, NotificationsAndSelectionHelpers) {
  // Needed for the part with three selected items, as the default mode of a list allows just one.
  m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (int i = 0; i < 5; ++i)
    m_list.addItem(QStringLiteral("item %1").arg(i));
  EXPECT_EQ(m_list.GetFirstSelected(), -1);
  EXPECT_EQ(m_list.SelectOnly(3), 3);
  EXPECT_EQ(m_list.GetFirstSelected(), 3);
  EXPECT_EQ(m_list.selectedItems().size(), 1);
  // Made after SelectOnly, so the count further down covers the mouse clicks and SelectAll.
  QSignalSpy spy(&m_list, &CListBoxEx::ItemNotify);
  // With one selected a right click moves the selection.
  QTest::mouseClick(m_list.viewport(), Qt::RightButton, {}, m_list.visualItemRect(m_list.item(1)).center());
  EXPECT_EQ(m_list.GetFirstSelected(), 1);
  // With three selected they stay, and the click is still reported.
  m_list.SelectAll();
  // Rows 0 to 2 stay selected. The right click then lands on row 4, outside the selection, and
  // still must not change it.
  m_list.item(4)->setSelected(false);
  m_list.item(3)->setSelected(false);
  QTest::mouseClick(m_list.viewport(), Qt::RightButton, {}, m_list.visualItemRect(m_list.item(4)).center());
  EXPECT_EQ(m_list.selectedItems().size(), 3);
  // One signal for each right click. The arguments are the kind of event and the row, so the
  // second signal carries row 4.
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), CListBoxEx::kRightButtonDown);
  EXPECT_EQ(spy.at(1).at(1).toInt(), 4);
  // mouseDClick sends ordinary presses and releases as well, so the checks look at the last signal
  // and not at the count.
  QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, {}, m_list.visualItemRect(m_list.item(2)).center());
  EXPECT_EQ(spy.last().at(0).toInt(), CListBoxEx::kDoubleClick);
  EXPECT_EQ(spy.last().at(1).toInt(), 2);
  m_list.DeselectAll();
  EXPECT_EQ(m_list.GetFirstSelected(), -1);
}

TEST(AutoCompleteComboBoxesTest, CompletionSelectsTheRestAndBackspaceDoesNotComplete) {
  CComboBoxAutoEx combo;
  // Both items start with "Ba", so after "ba" the first in the list wins. The typed letters take
  // on the item's case and the added "se" is selected.
  combo.addItems({QStringLiteral("Base"), QStringLiteral("Bath")});
  combo.setCurrentIndex(-1);
  combo.show();
  QLineEdit& edit = *combo.lineEdit();
  edit.clear();
  QTest::keyClicks(&edit, QStringLiteral("ba"));
  EXPECT_EQ(edit.text(), QStringLiteral("Base"));
  EXPECT_EQ(edit.selectedText(), QStringLiteral("se"));
  // The key replaces the selected "se", giving "Bat", which only "Bath" completes.
  QTest::keyClicks(&edit, QStringLiteral("t"));
  EXPECT_EQ(edit.text(), QStringLiteral("Bath"));
  EXPECT_EQ(edit.selectedText(), QStringLiteral("h"));
  // Sent to the combo and not to its line edit. Backspace switches completion off, and the next
  // ordinary key switches it on again.
  QTest::keyClick(&combo, Qt::Key_Backspace);
  EXPECT_FALSE(combo.IsAutoComplete());
  QTest::keyClick(&combo, Qt::Key_A);
  EXPECT_TRUE(combo.IsAutoComplete());
  // A text that matches nothing stays as typed.
  edit.clear();
  QTest::keyClicks(&edit, QStringLiteral("zz"));
  EXPECT_EQ(edit.text(), QStringLiteral("zz"));
  // With no match nothing is added or selected, and the caret stays behind the typed text.
  EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST(AutoCompleteComboBoxesTest, SelectedLayerAndColours) {
  CComboBoxLayerAutoEx combo;
  combo.AddColoredItem(QStringLiteral("0"), 0);
  combo.AddColoredItem(QStringLiteral("1 Walls"), RGB(255, 0, 0));
  combo.setCurrentIndex(-1);
  combo.lineEdit()->clear();
  // With an empty edit the argument decides the result: -1 for true, 0 for false.
  EXPECT_EQ(combo.GetSelectedLayer(true), -1);
  EXPECT_EQ(combo.GetSelectedLayer(false), 0);
  // A beginning in another letter case is enough to find "1 Walls", and ReselectCurrent then
  // writes out the full item text.
  combo.lineEdit()->setText(QStringLiteral("1 w"));
  EXPECT_EQ(combo.GetSelectedLayer(false), 1);
  combo.ReselectCurrent();
  EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("1 Walls"));
  EXPECT_EQ(combo.itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  // The colour 0 sets no foreground at all. RGB(0, 0, 0) is also 0, so black cannot be told from
  // "no colour" here.
  EXPECT_FALSE(combo.itemData(0, Qt::ForegroundRole).isValid());
}

TEST(ColourPopupTest, PointerKeysAndEnding) {
  // The grid ends at 255, so 300 has no cell.
  CColourPopup popup(QPoint(10, 10), 300, QStringLiteral("Color : "));
  EXPECT_EQ(popup.ChosenIndex(), CColourPopup::kStatusBox) << "a colour not in the grid marks the status box";
  QSignalSpy changed(&popup, &CColourPopup::SelectionChanged);
  QTest::mouseMove(&popup, popup.CellRect(16).center());
  EXPECT_EQ(popup.HotIndex(), 16);
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(changed.last().at(0).toInt(), 16);
  EXPECT_EQ(popup.StatusText(), QStringLiteral("Color : 16"));
  // 256 colours in 16 columns: Down from the last row reaches the status box.
  popup.SetHotIndex(250);
  // 250 + 16 is 266, past the last cell 255. Sideways the status box sits between 255 and 0: Right
  // leads from it to 0, and Left goes from 0 to the box and then on to 255.
  QTest::keyClick(&popup, Qt::Key_Down);
  EXPECT_EQ(popup.HotIndex(), CColourPopup::kStatusBox);
  QTest::keyClick(&popup, Qt::Key_Right);
  EXPECT_EQ(popup.HotIndex(), 0);
  QTest::keyClick(&popup, Qt::Key_Left);
  EXPECT_EQ(popup.HotIndex(), CColourPopup::kStatusBox);
  QTest::keyClick(&popup, Qt::Key_Left);
  EXPECT_EQ(popup.HotIndex(), 255);
  popup.SetHotIndex(17);
  // One row up is 16 less, so 17 becomes 1.
  QTest::keyClick(&popup, Qt::Key_Up);
  EXPECT_EQ(popup.HotIndex(), 1);
}

TEST(ColourPopupTest, ReleaseOverTheStatusBoxOrOutsideCancels) {
  struct Case {
    const char* what;
    bool onStatus;
    bool outside;
    bool accepted;
  };
  for (const Case& c : {Case{"cell", false, false, true}, Case{"status box", true, false, false},
                        Case{"outside", false, true, false}}) {
    SCOPED_TRACE(c.what);
    // On the heap, because the popup deletes itself after closing. A local object would be
    // destroyed twice.
    auto* popup = new CColourPopup(QPoint(10, 10), 3, QStringLiteral("Color : "));
    QSignalSpy accepted(popup, &CColourPopup::SelectionAccepted);
    QSignalSpy cancelled(popup, &CColourPopup::SelectionCancelled);
    const QPoint at = c.outside    ? QPoint(-5, -5)
                      : c.onStatus ? popup->CellRect(CColourPopup::kStatusBox).center()
                                   : popup->CellRect(7).center();
    // The pointer moves before the release, so the hot cell is the one under the release point, as
    // with a real mouse.
    QTest::mouseMove(popup, at);
    QTest::mouseRelease(popup, Qt::LeftButton, {}, at);
    // Exactly one of the two signals may end the popup. An outside point counts as a cancel, like
    // the status box, and both hand back the initial 3.
    ASSERT_EQ(accepted.count() + cancelled.count(), 1);
    if (c.accepted)
      EXPECT_EQ(accepted.front().at(0).toInt(), 7);
    else
      EXPECT_EQ(cancelled.front().at(0).toInt(), 3) << "the initial colour comes back";
    QApplication::processEvents();  // the popup deletes itself once closed
  }
}

TEST(ColourPickerTest, NumbersAndTheFace) {
  CColourPicker picker;
  // Read before any index is set, as the reference for the face shown with kNoColour.
  const unsigned face = picker.GetColour();
  picker.SetColourIndex(CColourPicker::kNoColour);
  EXPECT_EQ(picker.GetColourIndex(), CColourPicker::kNoColour);
  EXPECT_EQ(picker.GetColour(), face) << "no colour shows the button face";
  picker.SetColourIndex(12);
  EXPECT_EQ(picker.GetColour(), GetConfiguration()->GetColorRGB(12));
  // The mode picks which of two separate colours is set and read. Index 4 goes to the text colour
  // in mode 1, and mode 2 still finds 12 for the face.
  picker.SetSelectionMode(1);
  picker.SetColourIndex(4);
  EXPECT_EQ(picker.GetColour(), GetConfiguration()->GetColorRGB(4)) << "mode 1: the text colour";
  picker.SetSelectionMode(2);
  EXPECT_EQ(picker.GetColour(), GetConfiguration()->GetColorRGB(12)) << "the face stayed";
}

TEST(GetValueDlgTest, ModesAndTheEmptyInteger) {
  struct Case {
    int mode;
    const char* typed;
    bool accepted;
    int integer;
    const char* text;
  };
  // An empty edit is refused in kInteger but taken as 0 in kIntegerBlank. In kText the number is
  // left alone and only the text is filled.
  for (const Case& c : {Case{CGetValueDlg::kInteger, "42", true, 42, ""}, Case{CGetValueDlg::kInteger, "", false, 7, ""},
                        Case{CGetValueDlg::kText, "Walls", true, 7, "Walls"},
                        Case{CGetValueDlg::kIntegerBlank, "", true, 0, ""}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " '" << c.typed << "'");
    CGetValueDlg dialog;
    dialog.m_mode = c.mode;
    // 7 differs from the numbers that accept can store in these cases, so finding it afterwards
    // shows that m_intValue was not written.
    dialog.m_intValue = 7;
    dialog.m_label = QStringLiteral("Enter Layer Number:");
    dialog.show();
    const QString shown = dialog.GetItemText(CGetValueDlg::kEdit);
    // Only kInteger starts with the number in the edit. The other two modes open empty although
    // m_intValue is 7.
    EXPECT_EQ(shown, c.mode == CGetValueDlg::kInteger ? QStringLiteral("7") : QString());
    EXPECT_EQ(dialog.GetItemText(CGetValueDlg::kLabel), QStringLiteral("Enter Layer Number:"));
    dialog.SetItemText(CGetValueDlg::kEdit, QString::fromLatin1(c.typed));
    dialog.accept();
    // accept() can refuse, in which case the result stays at the value a new dialog has, which is
    // not Accepted.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialog.m_intValue, c.integer);
    EXPECT_EQ(dialog.m_textValue, QString::fromLatin1(c.text));
  }
}

}  // namespace list_and_combo_controls_test
