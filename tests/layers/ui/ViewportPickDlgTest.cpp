// The pick dialog of the viewport command: its answers for a layout target,
// its validation messages (the dialog stays open) and cancel.
#include "layers/ui/CViewportPickDlg.h"

#include "controls/CDialogEx.h"
#include "layers/ui/CViewportCommand.h"
#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the dialog once it is shown.
void OnDialog(const std::function<void(CDialogEx&)>& action) {
  // On the heap because this function returns before the dialog exists: the caller arms the timer
  // first and then enters the modal call, whose event loop fires it. Ticks that find no active
  // CDialogEx do nothing and the next one tries again.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<CDialogEx*>(QApplication::activeModalWidget())) {
      // Stopped before the action so that an event loop run inside it cannot start the action
      // twice. The deferred delete keeps the timer, and with it the lambda holding the action,
      // alive until the action has returned.
      timer->stop();
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

void Press(CDialogEx& dialog, QDialogButtonBox::StandardButton which) {
  dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

template <class T>
T* ItemOf(CDialogEx& dialog, int id) {
  return qobject_cast<T*>(dialog.Item(id));
}

class ViewportPickDlgTest : public testing::Test {
protected:
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  // The tab numbers differ from the list rows, so an answer that returned the row would fail: row
  // 1 is tab 4.
  const ViewportPickLayouts m_layouts{{2, QStringLiteral("Sheet A")}, {4, QStringLiteral("Sheet C")}};
};

TEST_F(ViewportPickDlgTest, ANewLayoutNeedsANameAndAnExistingOneIsPickedFromTheList) {
  ViewportPickChoice choice;
  OnDialog([&](CDialogEx& dialog) {
    ItemOf<QRadioButton>(dialog, 1379)->setChecked(true);
    QListWidget* list = ItemOf<QListWidget>(dialog, 1282);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("< NEW LAYOUT >"));
    list->setCurrentRow(2);
    // The name is still empty here, so this press must bring the message and not close the dialog;
    // the second press, with a name, closes it.
    Press(dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    ItemOf<QLineEdit>(dialog, 1221)->setText(QStringLiteral("Sheet B"));
    ItemOf<QLineEdit>(dialog, 1224)->setText(QStringLiteral("48"));
    Press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(RunViewportPickDialog(choice, m_layouts));
  ASSERT_EQ(m_boxes.Shown().size(), 1U);
  EXPECT_EQ(m_boxes.Shown().front().text, QStringLiteral("Please name the New Layout Tab."));
  EXPECT_TRUE(choice.toLayout);
  EXPECT_EQ(choice.newLayoutName, QStringLiteral("Sheet B"));
  EXPECT_EQ(choice.layoutTab, -1);
  EXPECT_EQ(choice.zoomValue, 48.0);

  // The layout target is remembered; the entry before the new one is offered.
  m_boxes.ClearShown();
  // The same choice object goes in again, still holding the answers of the first run.
  OnDialog([&](CDialogEx& dialog) {
    EXPECT_TRUE(ItemOf<QRadioButton>(dialog, 1379)->isChecked());
    EXPECT_EQ(ItemOf<QListWidget>(dialog, 1282)->currentRow(), 1);
    ItemOf<QRadioButton>(dialog, 1382)->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(RunViewportPickDialog(choice, m_layouts));
  EXPECT_TRUE(m_boxes.Shown().empty());
  EXPECT_EQ(choice.layoutTab, 4);
  // Held "Sheet B" after the first run, so picking an existing layout has to clear it.
  EXPECT_TRUE(choice.newLayoutName.isEmpty());
  EXPECT_EQ(choice.defaultLayers, 3);

  OnDialog([&](CDialogEx& dialog) {
    ItemOf<QRadioButton>(dialog, 1378)->setChecked(true);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(RunViewportPickDialog(choice, m_layouts));
}

}  // namespace
