// A command's pick lists: one per kind, the shared configuration list, expert
// mode, toggles, closing, and a pick arriving as typed text.
#include "commands/PickListDialogs.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "controls/CColourPicker.h"
#include "controls/CColourPopup.h"
#include "config/CConfiguration.h"
#include "entities/CLinetypeMgr.h"
#include "util/RegistryValues.h"
#include "commands/NameListDialogs.h"
#include "config/CConfiguration.h"
#include "commands/CMacroProcessor.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Keeps each text handed to OnTextInput in order of arrival, so a test can check both what a pick
// delivered and that nothing was delivered too early. The tests open lists on such a command, find
// the dialog through ListDialogs() by its kind, then pick or toggle and read the result here or
// from the dialog.
class TypedTextCommand : public CCommand {
public:
  bool OnTextInput(const QString& text) override {
    typed.append(text);
    return true;
  }
  QStringList typed;
};

using ListKind = CommandListDialogs::Kind;

TEST(PickListDialogsTest, OneDialogPerKindAndNothingBeyondTheKinds) {
  TypedTextCommand command;
  CommandListDialogs& lists = command.ListDialogs();
  // A return of 1 does not prove that a dialog exists: for 19, which is no list kind, the call
  // still gives 1 and records 19 as the last kind, while GetListDialog has nothing to return.
  EXPECT_EQ(lists.ShowListDialog(19), 1);
  EXPECT_EQ(lists.GetListDialog(19), nullptr);
  EXPECT_EQ(lists.GetLastListKind(), 19);

  EXPECT_EQ(command.ShowListDialog(ListKind::kWidth), 1);
  CNameListDialog* width = lists.GetListDialog(ListKind::kWidth);
  ASSERT_NE(width, nullptr);
  EXPECT_NE(dynamic_cast<CWidthListDialog*>(width), nullptr);
  EXPECT_EQ(width->TemplateId(), CNameListDialog::kTemplateId);
  // Showing a kind that is already open keeps the same object, so a pointer taken earlier stays
  // good.
  EXPECT_EQ(lists.ShowListDialog(ListKind::kWidth), 1);
  EXPECT_EQ(lists.GetListDialog(ListKind::kWidth), width);

  // Kinds 10 and 11 share the configuration list; the last kind tells them apart.
  lists.ShowListDialog(ListKind::kConfig);
  CNameListDialog* config = lists.GetListDialog(ListKind::kConfig);
  ASSERT_NE(dynamic_cast<CCFGListDialog*>(config), nullptr);
  lists.ShowListDialog(ListKind::kConfigAlt);
  EXPECT_EQ(lists.GetListDialog(ListKind::kConfigAlt), config);
  EXPECT_EQ(lists.GetLastListKind(), int(ListKind::kConfigAlt));

  // Every kind opens its own class.
  for (int kind = 0; kind < ListKind::kKindCount; ++kind) {
    // The width and configuration lists are open by now, so the loop covers repeated as well as
    // first openings. The 7 goes to all kinds, but only the colour list's preset is checked.
    lists.ShowListDialog(kind, 7);
    EXPECT_NE(lists.GetListDialog(kind), nullptr) << kind;
  }
  auto* color = dynamic_cast<CColorListDialog*>(lists.GetListDialog(ListKind::kColor));
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->GetPreset(), 7);
  EXPECT_NE(lists.GetListDialog(ListKind::kLayer), lists.GetListDialog(ListKind::kView));
}

TEST(PickListDialogsTest, ExpertModeOpensNothing) {
  TypedTextCommand command;
  CMacroProcessor& macro = GetMacroProcessor();
  // The mode belongs to the shared macro processor, so it is saved here and put back before the
  // last checks. The check in between is an EXPECT, which lets the test run on to the restoring
  // line even when it fails.
  const bool expert = macro.IsExpertMode();
  macro.SetExpertMode(true);
  EXPECT_EQ(command.ShowListDialog(ListKind::kLayer), 0);
  macro.SetExpertMode(expert);
  // A refused opening leaves no trace: the last kind is still -1, whereas the unknown kind 19
  // above was recorded.
  EXPECT_EQ(command.ListDialogs().GetListDialog(ListKind::kLayer), nullptr);
  EXPECT_EQ(command.ListDialogs().GetLastListKind(), -1);
}

TEST(PickListDialogsTest, APickIsTypedToTheCommand) {
  TypedTextCommand command;
  command.ShowListDialog(ListKind::kQuickList);
  CNameListDialog* list = command.ListDialogs().GetListDialog(ListKind::kQuickList);
  ASSERT_NE(list, nullptr);
  // Pick is called with the text itself, so no row has to be selected first. The angle brackets
  // must arrive with it.
  list->Pick(QStringLiteral("<Create List>"));
  EXPECT_EQ(command.typed, QStringList{QStringLiteral("<Create List>")});
}

TEST(PickListDialogsTest, TogglesNeedTheirOpenList) {
  TypedTextCommand command;
  CommandListDialogs& lists = command.ListDialogs();
  EXPECT_EQ(lists.ToggleLayerListMode(), 0);
  EXPECT_EQ(lists.ToggleColorListMode(true), 0);
  lists.ShowListDialog(ListKind::kLayer);
  lists.ShowListDialog(ListKind::kColor);
  // The result tells whether a switch took place, not which mode is now on. The two calls with
  // true below both return 1, yet the first turns the palette mode on and the second turns it off.
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_TRUE(lists.GetListDialog(ListKind::kLayer)->GetMode());
  EXPECT_EQ(lists.ToggleColorListMode(false), 0);  // text on the command line
  EXPECT_FALSE(lists.GetListDialog(ListKind::kColor)->GetMode());
  EXPECT_EQ(lists.ToggleColorListMode(true), 1);
  EXPECT_TRUE(lists.GetListDialog(ListKind::kColor)->GetMode());
  // Back to the list: the palette mode is kept for the next colour list.
  EXPECT_EQ(lists.ToggleColorListMode(true), 1);
  EXPECT_FALSE(lists.GetListDialog(ListKind::kColor)->GetMode());
}

// Tab typed while a command runs: the open linetype list flips to its
// symbolic linetypes and back, else (with an empty command line) the colour
// list to its palette, opened over the view with the panel hidden, whose pick
// reaches the command as typed text; each mode is kept for the next list.
// Without either list, or with text typed for the colour, Tab is Enter as before.
TEST(PickListDialogsTest, TabSwitchesTheLinetypeAndColourListsModes) {
  CCommandProcessor processor{std::make_unique<CCommandAlias>(CCommandAlias::EmptyTable{})};
  auto owned = std::make_unique<TypedTextCommand>();
  // The reference is taken before ownership moves to the processor, because owned is null after
  // the move. It is used only until EndCommands.
  TypedTextCommand& command = *owned;
  ASSERT_EQ(processor.StartCommand(std::move(owned)), CCommandProcessor::kStarted);
  const auto tab = [&processor] { processor.HandleKey(9, 1, 0); };

  // Asked directly rather than through tab(), since the return value shows whether a list took the
  // key.
  EXPECT_FALSE(command.OnTabInListDialog()) << "no list open: Tab stays the Enter it was";

  // Two plain linetypes and a symbolic one, in the run's table for the test.
  if (GetLinetypeMgr() == nullptr)
    (void)CreateConfigurationGlobals();
  CLinetypeMgr* table = GetLinetypeMgr();
  ASSERT_NE(table, nullptr);
  // A copy, not a reference: SetRecords below replaces the records of the shared table, and this
  // copy restores them.
  const LinetypeTable kept = table->GetTable();
  LinetypeTable records(3);
  records[0].Name = QStringLiteral("CONTINUOUS");
  records[1].Name = QStringLiteral("DASHED");
  records[2].Name = QStringLiteral("ARROWS");
  records[2].Symbolic = 1;
  table->SetRecords(records);

  command.ShowListDialog(ListKind::kLinetype);
  CNameListDialog* linetypes = command.ListDialogs().GetListDialog(ListKind::kLinetype);
  ASSERT_NE(linetypes, nullptr);
  // The mode is carried from list to list, so the steps below hold only if this one starts
  // unfiltered; otherwise the first Tab would switch the filter off.
  ASSERT_FALSE(linetypes->GetMode());
  const QStringList all = linetypes->GetShownNames();
  // Each row shows the record's position in the table and then its name. The number is not
  // recounted when the list is filtered: ARROWS is still 2 when it is the first row shown.
  EXPECT_EQ(all.first(3), (QStringList{"0    CONTINUOUS", "1    DASHED", "2    ARROWS"}));
  tab();
  EXPECT_TRUE(linetypes->GetMode());
  // The default is the opposite of the expected value, here and in the later read, so a setting
  // that was never written fails the check.
  EXPECT_EQ(ReadRegKeyIntDefault(QStringLiteral("ShowSymbolicOnly"), 0), 1);
  EXPECT_EQ(linetypes->GetShownNames().first(1), QStringList{QStringLiteral("2    ARROWS")});
  EXPECT_FALSE(linetypes->GetShownNames().contains(QStringLiteral("1    DASHED")));
  tab();
  EXPECT_FALSE(linetypes->GetMode());
  EXPECT_EQ(linetypes->GetShownNames(), all);
  EXPECT_EQ(ReadRegKeyIntDefault(QStringLiteral("ShowSymbolicOnly"), 1), 0);
  // The linetype list has to go first, because Tab prefers it to the colour list while it is open.
  command.ListDialogs().CloseListDialog(ListKind::kLinetype);
  table->SetRecords(kept);

  // The 5 is the preset that the picker must show as its current colour once the palette opens.
  command.ShowListDialog(ListKind::kColor, 5);
  auto* colours = dynamic_cast<CColorListDialog*>(command.ListDialogs().GetListDialog(ListKind::kColor));
  ASSERT_NE(colours, nullptr);
  processor.SetInputText(QStringLiteral("1"));
  EXPECT_FALSE(command.OnTabInListDialog()) << "text on the command line: Tab stays Enter";
  EXPECT_FALSE(colours->GetMode());
  // With the text gone, the same key now switches the list.
  processor.SetInputText(QString());
  tab();
  ASSERT_TRUE(colours->GetMode());
  EXPECT_TRUE(CColorListDialog::IsHideFlagSet());
  EXPECT_FALSE(colours->isVisible()) << "the palette shows instead of the panel";
  ASSERT_NE(colours->Picker(), nullptr);
  ASSERT_NE(colours->Picker()->Popup(), nullptr);
  EXPECT_TRUE(colours->Picker()->Popup()->isVisible());
  EXPECT_EQ(colours->Picker()->GetColourIndex(), 5) << "the opener's colour";
  // Emitting the signal takes the place of a click on colour 12. The pick is held back until the
  // timer fires, and calling OnTimer directly spares the test a wait. The index then arrives once,
  // as the decimal text "12".
  emit colours->Picker()->Popup()->SelectionAccepted(12);
  EXPECT_TRUE(command.typed.isEmpty()) << "after the palette's click has ended";
  colours->OnTimer(CNameListDialog::kColourPickTimer);
  EXPECT_EQ(command.typed, QStringList{QStringLiteral("12")});
  // The pick has not ended the palette mode; this second Tab does, and it clears the class-wide
  // hide flag too.
  tab();
  EXPECT_FALSE(colours->GetMode());
  EXPECT_FALSE(CColorListDialog::IsHideFlagSet());
  processor.EndCommands();
}

TEST(PickListDialogsTest, ListsCloseWithTheCommand) {
  // A QPointer becomes null when its object is destroyed, so deletion can be checked without
  // touching a dead dialog.
  QPointer<CNameListDialog> layer, font;
  {
    TypedTextCommand command;
    command.ShowListDialog(ListKind::kLayer);
    command.ShowListDialog(ListKind::kFont);
    layer = command.ListDialogs().GetListDialog(ListKind::kLayer);
    font = command.ListDialogs().GetListDialog(ListKind::kFont);
    // Both must be set at this point, or finding them null later would prove nothing.
    ASSERT_TRUE(layer && font);
    command.ListDialogs().CloseListDialog(ListKind::kLayer);
    EXPECT_TRUE(layer.isNull());
    EXPECT_FALSE(font.isNull());
  }
  // Nobody closed the font list; it went when the command was destroyed at the end of the block.
  EXPECT_TRUE(font.isNull());
}

TEST(PickListDialogsTest, ConfigurationListSkipsTabFilesAndOffersReset) {
  const QString folder = GetConfiguration()->GetDefaultCfgFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  // One name for each rule: a configuration shown without its extension, a tab file left out, and
  // a file with another extension left out. The files are created empty, so their contents play no
  // part.
  const QStringList made{QStringLiteral("Drafting.cfg"), QStringLiteral("TabCfg3.cfg"),
                         QStringLiteral("Notes.txt")};
  for (const QString& name : made) {
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  CCFGListDialog dialog(nullptr, CNameListDialog::kTemplateId);
  dialog.Refresh();
  QStringList shown = dialog.GetShownNames();
  EXPECT_TRUE(shown.contains(QStringLiteral("Drafting")));
  EXPECT_FALSE(shown.contains(QStringLiteral("TabCfg3")));
  EXPECT_FALSE(shown.contains(QStringLiteral("Notes")));
  EXPECT_EQ(shown.last(), QStringLiteral("Reset-CFG"));

  // The search ignores case, and it drops the reset entry as well, since that does not match.
  dialog.SetSearchText(QStringLiteral("draft"));
  EXPECT_EQ(dialog.GetShownNames(), QStringList{QStringLiteral("Drafting")});

  // Other tests may leave a file of that name: the entry goes, the file stays.
  dialog.m_hideReset = true;
  // The search is cleared before the refresh, as "draft" would hide the reset entry by itself and
  // the count below would say nothing about m_hideReset.
  dialog.SetSearchText(QString());
  dialog.Refresh();
  // Counts are compared because a file may carry the same name: with one the count falls from 2 to
  // 1, without one from 1 to 0.
  EXPECT_EQ(dialog.GetShownNames().count(QStringLiteral("Reset-CFG")) + 1,
            shown.count(QStringLiteral("Reset-CFG")));
  for (const QString& name : made)
    QFile::remove(folder + u'/' + name);
}

}  // namespace
