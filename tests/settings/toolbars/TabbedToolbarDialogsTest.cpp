// The two dialogs over the tabbed toolbar's tabs: the manager checks the
// visible tabs that hold a command and changes nothing; the new custom
// command's dialog makes and removes tabs and puts the command on the
// checked ones, on screen and in the tab file.
#include "settings/toolbars/TabbedToolbarDialogs.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/MessageBoxService.h"
#include "platform/Registry.h"
#include "settings/toolbars/CCommandBars.h"
#include "settings/toolbars/CTabbedToolbar.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>

namespace tabbed_toolbar_dialogs_test {

quint32 IdOf(const char* code) {
  return GetCommandProcessor().GetCommandTable().GetCommandId(QString::fromLatin1(code));
}

// "name" or "name*" when checked, per row.
QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i)
    rows << list.item(i)->text() + (list.item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
  return rows;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class TabbedToolbarDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_bars = new CCommandBars(m_window, [](quint32) {});
    InstallCommandBars(m_bars);
    CTabbedToolbar& tabbed = m_bars->AddTabbedToolbar();
    tabbed.InsertTab(0, QStringLiteral("Draw"), {IdOf("LI"), IdOf("CI")});
    tabbed.InsertTab(1, QStringLiteral("Edit"), {IdOf("MV")});
    tabbed.InsertTab(2, QStringLiteral("Hidden"), {IdOf("LI")});
    tabbed.SetTabVisible(2, false);
    tabbed.InsertTab(3, QStringLiteral("More"), {IdOf("ZA"), IdOf("LI")});
  }
  void TearDown() override { InstallCommandBars(nullptr); }

  [[nodiscard]] CTabbedToolbar& Tabbed() const { return *m_bars->GetTabbedToolbar(); }
  [[nodiscard]] QString Folder() const { return m_folder.path() + QLatin1Char('/'); }

  QTemporaryDir m_folder;
  tv::Registry m_registry;
  tv::RegistryScope m_registryScope{m_registry};
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  QMainWindow m_window;
  CCommandBars* m_bars = nullptr;
};

TEST_F(TabbedToolbarDialogs, ManagerChecksTheVisibleTabsHoldingTheCommand) {
  struct Case {
    const char* command;
    QStringList rows;
  };
  const Case cases[] = {{"LI", {"Draw*", "Edit", "More*"}},
                        {"MV", {"Draw", "Edit*", "More"}},
                        {"li", {"Draw", "Edit", "More"}},  // the text as the file writes it
                        {"XX", {"Draw", "Edit", "More"}}};
  for (const Case& c : cases) {
    CTabbedToolbarMgr dialog(Tabbed(), QString::fromLatin1(c.command));
    EXPECT_EQ(Rows(*dialog.TabList()), c.rows) << c.command;
    EXPECT_EQ(dialog.Message()->text(),
              QStringLiteral("< %1 > will be added to the checked tabbed toolbars").arg(QLatin1String(c.command)));
    dialog.TabList()->item(1)->setCheckState(Qt::Checked);
    dialog.accept();
  }
  // It applies nothing.
  EXPECT_EQ(Tabbed().TabCommandIds(1), std::vector<quint32>{IdOf("MV")});
}

TEST_F(TabbedToolbarDialogs, NewCustomCommandGoesOnTheCheckedTabsOnScreenAndInTheFile) {
  ASSERT_TRUE(WriteToolbarFile({QStringLiteral("Draw,LI,CI"), QStringLiteral("Edit,MV"), QStringLiteral("More,ZA,LI")},
                               Folder(), kTabbedToolbarFileName));
  CAddCustomToTabDlg dialog(*m_bars, QStringLiteral("Custom command ZO made."), QStringLiteral("ZO"), Folder());
  EXPECT_EQ(Rows(*dialog.TabList()), (QStringList{"Draw", "Edit", "More"}));

  // "ok" makes a tab of the typed name; an empty or taken name says why and makes none.
  dialog.NewTabName()->setText(QStringLiteral("views"));
  dialog.AddTabButton()->click();
  EXPECT_EQ(Rows(*dialog.TabList()), (QStringList{"Draw", "Edit", "More", "VIEWS"}));
  for (const char* name : {"", "draw"}) {
    dialog.NewTabName()->setText(QString::fromLatin1(name));
    dialog.AddTabButton()->click();
    EXPECT_EQ(dialog.TabList()->count(), 4) << name;
  }
  EXPECT_EQ(m_boxes.Shown().size(), 2U);

  // "x" asks first; No keeps the tab.
  dialog.NewTabName()->setText(QStringLiteral("More"));
  m_boxes.QueueAnswer(IDNO);
  dialog.RemoveTabButton()->click();
  EXPECT_EQ(dialog.TabList()->count(), 4);
  EXPECT_EQ(m_boxes.Shown().back().text, QStringLiteral("Are you sure you want to remove < More > from the Tabbed Toolbar?"));
  m_boxes.QueueAnswer(IDYES);
  dialog.RemoveTabButton()->click();
  EXPECT_EQ(Rows(*dialog.TabList()), (QStringList{"Draw", "Edit", "VIEWS"}));

  // OK: the checked tabs get the command, the new tab too, and the file says so.
  dialog.TabList()->item(1)->setCheckState(Qt::Checked);
  dialog.TabList()->item(2)->setCheckState(Qt::Checked);
  dialog.accept();
  EXPECT_EQ(Tabbed().TabCommandIds(Tabbed().FindTab(QStringLiteral("Edit"), Qt::CaseSensitive)),
            (std::vector<quint32>{IdOf("MV"), IdOf("ZO")}));
  EXPECT_EQ(Tabbed().TabCommandIds(Tabbed().FindTab(QStringLiteral("VIEWS"), Qt::CaseSensitive)),
            std::vector<quint32>{IdOf("ZO")});
  EXPECT_EQ(Tabbed().TabCommandIds(Tabbed().FindTab(QStringLiteral("Draw"), Qt::CaseSensitive)),
            (std::vector<quint32>{IdOf("LI"), IdOf("CI")}));
  EXPECT_EQ(FileBytes(Folder() + QStringLiteral("TabbedToolbar.dat")),
            QByteArray("Draw,LI,CI\r\nEdit,MV,ZO\r\nVIEWS,ZO\r\n"));

  // Shown again, the dialog checks where the command now stands.
  CAddCustomToTabDlg again(*m_bars, QString(), QStringLiteral("ZO"), Folder());
  EXPECT_EQ(Rows(*again.TabList()), (QStringList{"Draw", "Edit*", "VIEWS*"}));
}

}  // namespace tabbed_toolbar_dialogs_test
