// The layer, linetype and line-width pickers: their entry texts, where they
// open, that one click picks, that a click outside cancels, and the "..."
// buttons of the terrain dialogs taking the choice.
#include "settings/tree/BrowseListDialogs.h"
#include "controls/LinePickerDialogs.h"

#include "config/CConfiguration.h"
#include "controls/CListBoxEx.h"
#include "controls/DialogHost.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/LinetypeFileLine.h"
#include "platform/MessageBoxService.h"
#include "support/SettingsSnapshot.h"
#include "survey/ui/CContourSettingsDlg.h"
#include "survey/ui/SurfaceSettingsDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace picker_dialogs_test {

// Pins the cursor at one known point, so a test can compare a picker's position with `cursor`
// instead of with wherever the real mouse happens to be.
class CursorHost : public DialogHost {
public:
  QPoint CursorPos() override { return cursor; }
  QPoint cursor{120, 90};
};

// Hears the browse answers, reads the choice and deletes the dialog, as the
// option tree's field does.
class AnswerOwner : public QWidget {
public:
  // Consumes browse answers and leaves every other event to QWidget. Each answer adds one entry to
  // both lists, so codes[i] and chosen[i] belong together; an answer without a dialog records -1.
  bool event(QEvent* event) override {
    if (event->type() != CBrowseAnswerEvent::Type())
      return QWidget::event(event);
    auto* answer = static_cast<CBrowseAnswerEvent*>(event);
    auto* dialog = static_cast<CBrowseListDlg*>(answer->Dialog());
    codes.push_back(answer->Code());
    chosen.push_back(dialog != nullptr ? dialog->m_chosenIndex : -1);
    // The choice has to be read before this delete. A test that created the dialog with new must
    // not touch its pointer once the answer has arrived.
    delete dialog;
    return true;
  }
  std::vector<int> codes;
  std::vector<int> chosen;
};

// The row must exist, since item(row) gives null past the end. Scrolling comes first because
// visualItemRect is in viewport coordinates: the centre of a row scrolled out of view would lie
// outside the area that receives the click.
void ClickRow(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Runs the action on the modal picker once it is shown.
void OnPicker(const std::function<void(CLinePickerBase&)>& action) {
  // Has to be called before the picker opens, because exec() blocks the test; the timer then fires
  // inside the picker's own event loop. It lives on the heap since this function returns long
  // before that. Each call serves one picker, so a test arms it again for the next.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* picker = qobject_cast<CLinePickerBase*>(QApplication::activeModalWidget())) {
      // Stopped before the action runs, so that a later tick cannot run it twice if the action
      // handles events. deleteLater is needed because this lambda belongs to the timer's own
      // connection and is still running.
      timer->stop();
      timer->deleteLater();
      action(*picker);
    }
  });
  timer->start();
}

LinetypeFileLine Linetype(const char* name, const char* description) {
  LinetypeFileLine record;
  record.Name = QString::fromLatin1(name);
  record.Description = QString::fromLatin1(description);
  return record;
}

class PickerDialogsTest : public testing::Test {
protected:
  PickerDialogsTest() : m_scope(m_context) {
    // The body runs after all members are built, so m_host exists when it is installed. The
    // destructor puts the previous host back before m_host goes away, which keeps the global
    // pointer from dangling.
    m_previousHost = SetDialogHost(&m_host);
    // Emptying the table first fixes the indices the tests rely on: 0 is CONTINUOUS, 1 is HIDDEN
    // and 2 is DASHDOTLONGNAME.
    m_context.Linetypes().SetRecords({});
    m_context.Linetypes().AppendLinetype(Linetype("CONTINUOUS", "Solid line"));
    m_context.Linetypes().AppendLinetype(Linetype("HIDDEN", "_ _ _ _"));
    m_context.Linetypes().AppendLinetype(Linetype("DASHDOTLONGNAME", "Dash dot"));
  }
  ~PickerDialogsTest() override { SetDialogHost(m_previousHost); }

  CLayerTable& Layers() { return m_context.Layers(); }

  // Must stay declared before m_scope, which is built from it and has to be destroyed first.
  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  SettingsSnapshot m_settings;
  CursorHost m_host;
  DialogHost* m_previousHost = nullptr;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(PickerDialogsTest, LayerEntriesCarryTheStateAndTheNameWithItsNumber) {
  Layers().SetLayerName(5, QStringLiteral("ROAD"));
  Layers().SetLayerName(7, QStringLiteral("12"));
  ASSERT_TRUE(Layers().SetCurrentLayer(3));
  Layers().SetLocked(9, true);
  Layers().SetDisplayed(6, false);
  struct Case {
    int layer;
    const char* shown;
    int flags;
  };
  // The flags combine bits: 0x80 is in every entry, 0x02 is missing only for the hidden layer,
  // 0x01 marks the current one and 0x10 a locked one. Layer 9 is thus 0x80 + 0x10 + 0x02 = 0x92.
  // Having a name sets no bit, as layers 5 and 7 show.
  const Case cases[] = {
      {5, "ROAD (5)", 0x82},  // named: name, blank, number
      {6, "6", 0x80},         // unnamed and hidden
      {7, "12", 0x82},        // a name of digits stands alone
      {3, "3", 0x83},         // the current layer
      {9, "9", 0x92},         // locked
  };
  for (const Case& c : cases) {
    const QString entry = CLayerBrowseDlg::LayerEntry(Layers(), c.layer);
    // An assertion rather than an expectation, because at(0) and at(1) below may not be called on
    // a shorter string.
    ASSERT_GE(entry.size(), 2) << c.layer;
    EXPECT_EQ(entry.at(0).unicode(), 255) << c.layer;
    EXPECT_EQ(entry.at(1).unicode(), c.flags) << c.layer;
    EXPECT_EQ(entry.mid(2), QString::fromLatin1(c.shown)) << c.layer;
  }
}

TEST_F(PickerDialogsTest, LinetypeEntriesDropTheLabelsLastCharacter) {
  const CLinetypeMgr& linetypes = m_context.Linetypes();
  // The name is padded to 12 places and followed by two blanks, so HIDDEN gets 8 blanks and its
  // description starts at offset 19. The 15 letters of the long name below push that start to 22.
  // The description fills 24 places in both.
  EXPECT_EQ(CLTypeBrowseDlg::LinetypeEntry(linetypes, 1),
            QStringLiteral("1    HIDDEN        _ _ _ _                 "));
  EXPECT_EQ(CLineTypesDialog::LinetypeEntry(linetypes, 1),
            QStringLiteral("1     HIDDEN           _ _ _ _                 "));
  // A long name is not cut.
  EXPECT_EQ(CLTypeBrowseDlg::LinetypeEntry(linetypes, 2),
            QStringLiteral("2    DASHDOTLONGNAME  Dash dot                "));
}

TEST_F(PickerDialogsTest, LayerBrowseOpensAtTheMouseFifteenRowsAboveThePreset) {
  struct Case {
    int preset;
    int top;
  };
  // The top row is the preset less 15, but never below 0: 4 and 15 both give 0, and 40 gives 25.
  for (const Case& c : {Case{4, 0}, Case{15, 0}, Case{40, 25}}) {
    auto dialog = std::make_unique<CLayerBrowseDlg>();
    dialog->SetLayerTable(&Layers());
    dialog->m_chosenIndex = c.preset;
    dialog->resize(200, 150);
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->List().count(), GetLayerLimit());
    EXPECT_EQ(dialog->TopRow(), c.top) << c.preset;
    EXPECT_EQ(dialog->List().GetFirstSelected(), -1) << "the preset is not highlighted";
    EXPECT_EQ(dialog->pos(), m_host.cursor);
    EXPECT_TRUE(dialog->HasCapture());
    dialog->hide();
    EXPECT_FALSE(dialog->HasCapture()) << "a hidden list takes no clicks";
  }
}

TEST_F(PickerDialogsTest, OneClickAnswersTheOwnerWhichDeletesTheDialog) {
  AnswerOwner owner;
  // Created with new because the owner deletes it on the answer; a dialog on the stack would be
  // destroyed twice.
  auto* dialog = new CLayerBrowseDlg;
  dialog->SetLayerTable(&Layers());
  dialog->SetOwner(&owner);
  dialog->resize(200, 150);
  dialog->show();
  QCoreApplication::processEvents();
  ClickRow(dialog->List(), 3);
  QCoreApplication::processEvents();
  // Comparing the whole list also proves that one click sends exactly one answer.
  ASSERT_EQ(owner.codes, std::vector<int>{CBrowseAnswerEvent::kOK});
  EXPECT_EQ(owner.chosen, std::vector<int>{3});
}

TEST_F(PickerDialogsTest, WithoutAnOwnerAClickEndsTheDialogAndAClickOutsideCancels) {
  // With no owner nobody deletes the dialog, so it can live on the stack, and its result and
  // choice are still readable after the click.
  CLTypeBrowseDlg picked;
  picked.resize(300, 150);
  picked.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(picked.List().count(), 3);
  EXPECT_EQ(picked.List().ItemLimit(), 3);
  ClickRow(picked.List(), 2);
  EXPECT_EQ(picked.result(), IDOK);
  EXPECT_EQ(picked.m_chosenIndex, 2);
  EXPECT_TRUE(picked.m_chosenText.startsWith(QStringLiteral("2    DASHDOTLONGNAME")));
  EXPECT_FALSE(picked.HasCapture());

  // A press outside the dialog's window, wherever Qt delivers it.
  AnswerOwner owner;
  auto* dialog = new CLTypeBrowseDlg;
  dialog->SetOwner(&owner);
  dialog->m_chosenIndex = 1;
  dialog->setGeometry(100, 100, 300, 150);
  dialog->show();
  QCoreApplication::processEvents();
  QWidget elsewhere;
  const QPoint outside = dialog->frameGeometry().bottomRight() + QPoint(50, 50);
  // The local position lies inside the other widget while the global one is beyond the dialog's
  // frame. The dialog must therefore notice a press that was sent to a different widget and judge
  // it by its global position.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(outside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&elsewhere, &press);
  QCoreApplication::processEvents();
  ASSERT_EQ(owner.codes, std::vector<int>{CBrowseAnswerEvent::kCancel});
  // Cancelling leaves the preset 1 in m_chosenIndex, so an owner has to look at the code to tell
  // it from a real choice.
  EXPECT_EQ(owner.chosen, std::vector<int>{1});
}

TEST_F(PickerDialogsTest, WidthPickerOffersSixteenWidthsAndPicksOnOneClick) {
  CLineWidthDialog dialog;
  // m_width carries the preset in and the choice out. Unlike the layer list above, this picker
  // does highlight its preset.
  dialog.m_width = 4;
  OnPicker([](CLinePickerBase& picker) {
    QListWidget& list = picker.List();
    EXPECT_EQ(list.count(), CLineWidthDialog::kWidthCount);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(list.item(15)->text(), QStringLiteral("15"));
    EXPECT_EQ(list.currentRow(), 4);  // the preset
    EXPECT_TRUE(list.item(4)->isSelected());
    ClickRow(list, 11);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_width, 11);
  EXPECT_EQ(dialog.pos(), m_host.cursor);
}

TEST_F(PickerDialogsTest, LinetypePickerKeepsThePresetOnEscapeAndPicksItOnAClick) {
  // Both ways out leave m_lineType at 2, so only the result of exec() tells them apart. The click
  // lands on the row that is already current, which means picking cannot depend on the current row
  // changing.
  for (const bool escape : {true, false}) {
    CLineTypesDialog dialog;
    dialog.m_lineType = 2;
    OnPicker([escape](CLinePickerBase& picker) {
      EXPECT_EQ(picker.List().count(), 3);
      EXPECT_EQ(picker.List().currentRow(), 2);
      if (escape)
        QTest::keyClick(&picker, Qt::Key_Escape);
      else
        ClickRow(picker.List(), 2);
    });
    EXPECT_EQ(dialog.exec(), escape ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(dialog.m_lineType, 2);
  }
}

TEST_F(PickerDialogsTest, TerrainDialogsTakeThePickersChoice) {
  CSurfaceSettingsDlg surface(nullptr);
  // The buttons and number fields are told apart only by their order among the children: the first
  // "..." fills numbers[1], the second numbers[2]. The colour field comes first and has no such
  // button, so adding or reordering widgets shifts these indices.
  std::vector<QPushButton*> picks;
  for (QPushButton* button : surface.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("..."))
      picks.push_back(button);
  }
  ASSERT_EQ(picks.size(), 2u);
  OnPicker([](CLinePickerBase& picker) { ClickRow(picker.List(), 9); });
  picks[0]->click();
  OnPicker([](CLinePickerBase& picker) { ClickRow(picker.List(), 1); });
  picks[1]->click();
  const QList<QSpinBox*> numbers = surface.findChildren<QSpinBox*>();
  ASSERT_EQ(numbers.size(), 3u);  // colour, width, linetype
  EXPECT_EQ(numbers[1]->value(), 9);
  EXPECT_EQ(numbers[2]->value(), 1);

  CContourSettingsDlg contour(0, 100, CFRect());
  struct Case {
    int pick;
    int edit;
    int row;
  };
  // Each case names the button, the edit it fills and the row to click, whose index is also the
  // value expected. Rows 6 and 13 do not exist among the three linetypes, so 1457 and 1459 have to
  // open a longer list.
  for (const Case& c :
       {Case{1457, 1201, 6}, Case{1459, 1202, 13}, Case{1458, 1524, 2}, Case{1461, 1525, 1}}) {
    OnPicker([&c](CLinePickerBase& picker) { ClickRow(picker.List(), c.row); });
    // The edit is read straight after this call, so the picker has to open, take the click and
    // close before click() returns.
    static_cast<QPushButton*>(contour.Item(c.pick))->click();
    EXPECT_EQ(contour.GetItemInt(c.edit), c.row) << c.pick;
  }
}

}  // namespace picker_dialogs_test
