// A command's pick lists: one per kind, the shared configuration list, expert
// mode, toggles, closing, and a pick arriving as typed text.
#include "commands/PickListDialogs.h"

#include "commands/CCommand.h"
#include "commands/NameListDialogs.h"
#include "config/CConfiguration.h"
#include "macro/CMacroProcessor.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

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
  EXPECT_EQ(lists.ShowListDialog(19), 1);
  EXPECT_EQ(lists.GetListDialog(19), nullptr);
  EXPECT_EQ(lists.GetLastListKind(), 19);

  EXPECT_EQ(command.ShowListDialog(ListKind::kWidth), 1);
  CNameListDialog* width = lists.GetListDialog(ListKind::kWidth);
  ASSERT_NE(width, nullptr);
  EXPECT_NE(dynamic_cast<CWidthListDialog*>(width), nullptr);
  EXPECT_EQ(width->TemplateId(), CNameListDialog::kTemplateId);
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
  const bool expert = macro.IsExpertMode();
  macro.SetExpertMode(true);
  EXPECT_EQ(command.ShowListDialog(ListKind::kLayer), 0);
  macro.SetExpertMode(expert);
  EXPECT_EQ(command.ListDialogs().GetListDialog(ListKind::kLayer), nullptr);
  EXPECT_EQ(command.ListDialogs().GetLastListKind(), -1);
}

TEST(PickListDialogsTest, APickIsTypedToTheCommand) {
  TypedTextCommand command;
  command.ShowListDialog(ListKind::kQuickList);
  CNameListDialog* list = command.ListDialogs().GetListDialog(ListKind::kQuickList);
  ASSERT_NE(list, nullptr);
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
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_TRUE(lists.GetListDialog(ListKind::kLayer)->GetMode());
  EXPECT_EQ(lists.ToggleColorListMode(false), 0);  // text on the command line
  EXPECT_FALSE(lists.GetListDialog(ListKind::kColor)->GetMode());
  EXPECT_EQ(lists.ToggleColorListMode(true), 1);
  EXPECT_TRUE(lists.GetListDialog(ListKind::kColor)->GetMode());
}

TEST(PickListDialogsTest, ListsCloseWithTheCommand) {
  QPointer<CNameListDialog> layer, font;
  {
    TypedTextCommand command;
    command.ShowListDialog(ListKind::kLayer);
    command.ShowListDialog(ListKind::kFont);
    layer = command.ListDialogs().GetListDialog(ListKind::kLayer);
    font = command.ListDialogs().GetListDialog(ListKind::kFont);
    ASSERT_TRUE(layer && font);
    command.ListDialogs().CloseListDialog(ListKind::kLayer);
    EXPECT_TRUE(layer.isNull());
    EXPECT_FALSE(font.isNull());
  }
  EXPECT_TRUE(font.isNull());
}

TEST(PickListDialogsTest, ConfigurationListSkipsTabFilesAndOffersReset) {
  const QString folder = GetConfiguration()->GetDefaultCfgFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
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

  dialog.SetSearchText(QStringLiteral("draft"));
  EXPECT_EQ(dialog.GetShownNames(), QStringList{QStringLiteral("Drafting")});

  // Other tests may leave a file of that name: the entry goes, the file stays.
  dialog.m_hideReset = true;
  dialog.SetSearchText(QString());
  dialog.Refresh();
  EXPECT_EQ(dialog.GetShownNames().count(QStringLiteral("Reset-CFG")) + 1,
            shown.count(QStringLiteral("Reset-CFG")));
  for (const QString& name : made)
    QFile::remove(folder + u'/' + name);
}

}  // namespace
