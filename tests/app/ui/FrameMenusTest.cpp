// The frame's menus as the command rows and the frame's own items lay them
// out: the whole layout against the list in data/app/FrameMenus.txt, every
// item a command whose shown code starts the same command, one item per
// place, and the menu bar showing exactly the items whose commands are built.
#include "app/ui/FrameMenus.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/FrameTestSupport.h"
#include "app/ui/MenuUpdate.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "platform/FrameTimers.h"
#include "platform/RuntimeClass.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace frame_menus_test {

QString KeyName(QKeySequence::StandardKey key) {
  return QString::fromLatin1(QMetaEnum::fromType<QKeySequence::StandardKey>().valueToKey(key));
}

void DescribeMenu(QTextStream& out, FrameMenu menu, int depth) {
  const QString indent(2 * depth, u' ');
  for (const FrameMenuEntry& entry : FrameMenuEntries(menu)) {
    switch (entry.kind) {
      case FrameMenuEntry::Kind::kSeparator:
        out << indent << "---\n";
        break;
      case FrameMenuEntry::Kind::kSubmenu:
        out << indent << "> " << entry.text << '\n';
        DescribeMenu(out, entry.submenu, depth + 1);
        break;
      case FrameMenuEntry::Kind::kItem:
        out << indent << QString(entry.text).replace(u'\t', QStringLiteral("\\t")) << " | " << entry.id;
        if (entry.checkable)
          out << " | checkable";
        if (entry.key != QKeySequence::UnknownKey)
          out << " | key " << KeyName(entry.key);
        out << '\n';
        break;
    }
  }
}

// The whole layout, every item whether its command is built or not.
QString LayoutText() {
  QString text;
  QTextStream out(&text);
  for (const FrameMenuTitle& title : FrameMenuTitles()) {
    if (title.parent != FrameMenu::kNone)
      continue;
    out << "# " << title.title << '\n';
    DescribeMenu(out, title.menu, 1);
  }
  return text;
}

// TRELVAR_ACCEPT_GOLDEN=1 rewrites the list instead (after a reviewed change of the menus).
TEST(FrameMenus, LayoutIsTheListOfEveryMenu) {
  QFile file(QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/app/FrameMenus.txt"));
  const QString actualText = LayoutText();
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << file.fileName().toStdString();
    file.write(actualText.toUtf8());
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
  const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
  const QStringList actual = actualText.split(u'\n');
  for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
    ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1 << " of " << file.fileName().toStdString();
  EXPECT_EQ(actual.size(), expected.size());
}

struct FullTable {
  CCommandAlias table;  // the main set
  FullTable() { table.RegisterSurveyCommands(); }
};

// A menu pick sends the item's id; the code a menu shows beside the label,
// typed, must start the same command.
TEST(FrameMenus, EveryItemIsARegisteredCommandOrTheFramesOwn) {
  QSet<quint32> named;
  for (const CommandIds::NamedId& id : CommandIds::kAllIds)
    named.insert(id.id);
  std::set<FrameMenu> titled, showsCodes;
  for (const FrameMenuTitle& title : FrameMenuTitles()) {
    titled.insert(title.menu);
    if (title.showsCodes)
      showsCodes.insert(title.menu);
  }

  FullTable full;
  std::map<std::tuple<FrameMenu, int, int>, QString> places;
  QHash<quint32, QString> itemOfId;
  const auto claim = [&](const MenuItem& item, quint32 id, const QString& what) {
    EXPECT_TRUE(named.contains(id)) << what.toStdString() << " has no named id";
    EXPECT_TRUE(titled.count(item.menu)) << what.toStdString() << " is in a menu without a title";
    EXPECT_NE(item.label, nullptr) << what.toStdString();
    const auto place = std::tuple(item.menu, int(item.section), int(item.order));
    EXPECT_FALSE(places.count(place)) << what.toStdString() << " and " << places[place].toStdString()
                                      << " share a place";
    places[place] = what;
    EXPECT_FALSE(itemOfId.contains(id)) << what.toStdString() << " and " << itemOfId.value(id).toStdString()
                                        << " are one id";
    itemOfId.insert(id, what);
  };

  CConfiguration defaults;
  defaults.SetDefaults();
  int rowItems = 0;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.menu.menu == FrameMenu::kNone) {
        EXPECT_EQ(row.menu.label, nullptr) << row.code << " has a label but no menu";
        continue;
      }
      const QString what = QLatin1String(row.code);
      ++rowItems;
      claim(row.menu, row.id, what);
      const CAlias* byId = nullptr;
      ASSERT_TRUE(full.table.FindId(row.id, byId)) << row.code << ": its id is not registered";
      EXPECT_TRUE(CCommandProcessor::IsCommandRangeId(row.id)) << row.code << ": a menu cannot start id " << row.id;
      EXPECT_EQ(byId->m_runtimeClass, row.runtimeClass) << row.code << ": its id starts another command";
      // A menu that shows no codes may write one into a label: the row's own,
      // or the function key whose key macro of a fresh start types it.
      const QString label = QString::fromUtf8(row.menu.label);
      if (label.contains(u'\t')) {
        EXPECT_FALSE(showsCodes.count(row.menu.menu)) << row.code << ": its code would show twice";
        const QString shown = label.section(u'\t', 1);
        const QRegularExpressionMatch key =
            QRegularExpression(QStringLiteral("^F([1-9]|1[0-2])$")).match(shown);
        constexpr int kF1 = 112;
        const QString typed =
            key.hasMatch()
                ? defaults.GetButtonMacro(false, false, false, kF1 - 1 + key.captured(1).toInt(), true, false)
                : shown;
        EXPECT_EQ(typed, what) << row.code << ": its label shows " << shown.toStdString();
      }
      if (!showsCodes.count(row.menu.menu))
        continue;
      const CAlias* byCode = nullptr;
      ASSERT_TRUE(full.table.Find(what, byCode)) << row.code << ": its shown code is not registered";
      EXPECT_EQ(byCode->m_commandId, row.id) << row.code << ": the shown code starts another command";
    }
  }
  EXPECT_GE(rowItems, 170);
  for (const FrameOwnItem& own : FrameOwnItems())
    claim(own.item, own.id, QStringLiteral("the frame's %1").arg(own.id));
}

// The menu bar as the frame builds it: the layout's lines whose commands are
// built, in order, with their texts, ids, check marks and keys; a menu
// without an item is hidden.
class FrameMenuBar : public ::testing::Test {
protected:
  void TearDown() override {
    GetConfiguration()->SetDefaults();
    GetCommandProcessor().EndCommands();
  }

  static void ExpectMenuShowsLayout(QMenu& menu, FrameMenu layout, int& shownItems) {
    SCOPED_TRACE(menu.title().toStdString());
    const QList<QAction*> actions = menu.actions();
    qsizetype next = 0;
    bool anyItem = false;
    for (const FrameMenuEntry& entry : FrameMenuEntries(layout)) {
      if (entry.kind == FrameMenuEntry::Kind::kItem && !entry.frameOwn &&
          !GetCommandProcessor().IsKnownCommandId(entry.id))
        continue;
      ASSERT_LT(next, actions.size()) << entry.text.toStdString();
      QAction& action = *actions[next++];
      switch (entry.kind) {
        case FrameMenuEntry::Kind::kSeparator:
          EXPECT_TRUE(action.isSeparator()) << action.text().toStdString();
          break;
        case FrameMenuEntry::Kind::kSubmenu:
          ASSERT_NE(action.menu(), nullptr) << entry.text.toStdString();
          EXPECT_EQ(action.text(), entry.text);
          ExpectMenuShowsLayout(*action.menu(), entry.submenu, shownItems);
          anyItem = anyItem || action.isVisible();
          break;
        case FrameMenuEntry::Kind::kItem:
          EXPECT_EQ(action.text(), entry.text);
          EXPECT_EQ(CommandIdOf(action), entry.id) << entry.text.toStdString();
          EXPECT_EQ(action.isCheckable(), entry.checkable) << entry.text.toStdString();
          EXPECT_EQ(action.shortcuts(),
                    entry.key != QKeySequence::UnknownKey ? FrameMenuKeys(entry.key) : QList<QKeySequence>())
              << entry.text.toStdString();
          anyItem = true;
          ++shownItems;
          break;
      }
    }
    EXPECT_EQ(next, actions.size()) << "lines the layout does not have";
    EXPECT_EQ(menu.menuAction()->isVisible(), anyItem);
  }
};

TEST_F(FrameMenuBar, ShowsTheLayoutsBuiltItems) {
  ManualTimerClock clock;
  CMainFrame frame(nullptr, &clock);
  const QList<QAction*> bar = frame.menuBar()->actions();
  qsizetype next = 0;
  int shownItems = 0;
  for (const FrameMenuTitle& title : FrameMenuTitles()) {
    if (title.parent != FrameMenu::kNone)
      continue;
    ASSERT_LT(next, bar.size()) << title.title;
    // The menus built from the user's files stand just before Help.
    if (title.menu == FrameMenu::kHelp) {
      for (const char* user : {"&Custom", "&PlugIns"}) {
        ASSERT_LT(next, bar.size()) << user;
        EXPECT_EQ(bar[next++]->text(), QString::fromLatin1(user));
      }
    }
    QAction& action = *bar[next++];
    EXPECT_EQ(action.text(), QString::fromUtf8(title.title));
    ASSERT_NE(action.menu(), nullptr) << title.title;
    ExpectMenuShowsLayout(*action.menu(), title.menu, shownItems);
  }
  EXPECT_EQ(next, bar.size());
  // The main set alone builds most of the items.
  EXPECT_GE(shownItems, 170);
}

// File's Send submenu stands in a section of its own, before Quit, with the
// six send commands in the order of their table.
TEST(FrameMenus, SendSubmenuSitsBeforeQuitWithTheSixSendCommands) {
  const std::vector<FrameMenuEntry> file = FrameMenuEntries(FrameMenu::kFile);
  const auto send = std::find_if(file.begin(), file.end(), [](const FrameMenuEntry& entry) {
    return entry.kind == FrameMenuEntry::Kind::kSubmenu && entry.submenu == FrameMenu::kSend;
  });
  ASSERT_NE(send, file.end());
  EXPECT_EQ(send->text, QStringLiteral("Send"));
  ASSERT_LT(send + 2, file.end());
  EXPECT_EQ((send - 1)->kind, FrameMenuEntry::Kind::kSeparator);
  EXPECT_EQ((send + 1)->kind, FrameMenuEntry::Kind::kSeparator);
  EXPECT_EQ((send + 2)->id, CommandIds::kQU);

  const std::vector<std::pair<QString, quint32>> expected = {
      {QStringLiteral("ZQD Drawing"), CommandIds::kSlashSENDZQD}, {QStringLiteral("DWG Drawing"), CommandIds::kSlashSENDDWG},
      {QStringLiteral("DXF Drawing"), CommandIds::kSlashSENDDXF}, {QStringLiteral("JPG Image"), CommandIds::kSlashSENDJPG},
      {QStringLiteral("GIF Image"), CommandIds::kSlashSENDGIF},   {QStringLiteral("TIF Image"), CommandIds::kSlashSENDTIF},
  };
  std::vector<std::pair<QString, quint32>> actual;
  for (const FrameMenuEntry& entry : FrameMenuEntries(FrameMenu::kSend))
    actual.emplace_back(entry.text, entry.id);
  EXPECT_EQ(actual, expected);
}

// A pick in the menu bar's right-click menu reaches the frame 50 ms later,
// not while the popup is still up.
TEST(FrameMenus, MenuBarRightClickPicksArePostedAfterFiftyMilliseconds) {
  for (const auto& [text, id] : {std::pair{"Tabbed Toolbars", CommandIds::kTabbedToolbars},
                                 std::pair{"Customize Toolbars...", CommandIds::kSlashTOOLBAR}}) {
    RecordingFrameServices services;
    ManualTimerClock clock;
    CMainFrame frame(&services, &clock);
    QMenu popup;
    FillMenuBarContextMenu(frame, popup);
    ASSERT_EQ(popup.actions().size(), 2);
    QAction* picked = nullptr;
    for (QAction* action : popup.actions()) {
      if (action->text() == QLatin1String(text))
        picked = action;
    }
    ASSERT_NE(picked, nullptr) << text;
    EXPECT_EQ(CommandIdOf(*picked), id);
    picked->trigger();
    QCoreApplication::processEvents();
    clock.Advance(kMenuBarPickDelayMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.routed.empty() && services.offered.empty()) << text;
    clock.Advance(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(services.routed, std::vector<int>{int(id)}) << text;
  }
}

}  // namespace frame_menus_test

namespace frame_menus_test {

// The desktop's keys, and the common ones where the key scheme has none:
// Quit is Ctrl+Q and Save As Ctrl+Shift+S on every desktop.
TEST(FrameMenus, QuitAndSaveAsHaveTheirKeysOnEveryKeyScheme) {
  EXPECT_TRUE(FrameMenuKeys(QKeySequence::Quit).contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
  EXPECT_TRUE(FrameMenuKeys(QKeySequence::SaveAs).contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
  EXPECT_EQ(FrameMenuKeys(QKeySequence::Open), QKeySequence::keyBindings(QKeySequence::Open));
}

}  // namespace frame_menus_test
