// The layer side menu: its filter buttons choose the rows the drawing lists,
// the list toggle goes between short and full, and a pick hands the row's
// label to the command.
#include "commands/NameListDialogs.h"
#include "layers/ui/LayerCommandFixture.h"

#include "app/CVantroDoc.h"
#include "commands/CCommand.h"
#include "commands/PickListDialogs.h"
#include "config/CConfiguration.h"

#include <QAbstractButton>
#include <QToolButton>

namespace layer_side_menu_test {

using LayerSideMenuTest = layer_command_fixture::LayerCommandTest;

class ListOwner : public CCommand {};

QAbstractButton* FilterButton(CLayerQuickListDialog& dialog, const QString& text) {
  for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
    if (button->text() == text)
      return button;
  }
  return nullptr;
}

TEST_F(LayerSideMenuTest, FilterButtonsChooseTheListedLayers) {
  Table().SetLayerName(30, QStringLiteral("Named"));
  Table().SetDisplayed(2, false);
  H().Document().RecomputeLayerUse(0);
  H().Set(&CConfiguration::ShortLayerList, 1);
  CLayerQuickListDialog dialog(nullptr, CNameListDialog::kTemplateId);
  dialog.SetDocument(&H().Document());
  dialog.Refresh();
  EXPECT_EQ(dialog.CheckedFilter(), 1);
  EXPECT_EQ(dialog.GetShownNames(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "30 Named"}));

  struct Case {
    const char* button;
    int mode;
    qsizetype rows;
    QString first4;
  };
  const std::vector<Case> cases = {
      {"Data", 2, 8, "0 1 2 3"},
      {"Display", 3, GetLayerLimit() - 1, "0 1 3 4"},
      {"Full", 0, GetLayerLimit(), "0 1 2 3"},
      {"Short", 1, 9, "0 1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QAbstractButton* button = FilterButton(dialog, QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(GetConfiguration()->ShortLayerList, c.mode);
    EXPECT_EQ(dialog.CheckedFilter(), c.mode);
    const QStringList shown = dialog.GetShownNames();
    ASSERT_EQ(shown.size(), c.rows);
    EXPECT_EQ(shown.first(4).join(u' '), c.first4);
  }
  // The search text filters within the chosen rows.
  dialog.SetSearchText(QStringLiteral("nam"));
  EXPECT_EQ(dialog.GetShownNames(), QStringList{QStringLiteral("30 Named")});

  QStringList picked;
  dialog.SetPickReceiver([&picked](const QString& text) { picked << text; });
  dialog.Pick(dialog.GetShownNames().front());
  EXPECT_EQ(picked, QStringList{QStringLiteral("30 Named")});
}

TEST_F(LayerSideMenuTest, ListToggleGoesBetweenShortAndFull) {
  H().Set(&CConfiguration::ShortLayerList, 1);
  ListOwner owner;
  CommandListDialogs& lists = owner.ListDialogs();
  lists.ShowListDialog(CommandListDialogs::kLayer);
  auto* dialog = dynamic_cast<CLayerQuickListDialog*>(lists.GetListDialog(CommandListDialogs::kLayer));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 0);
  EXPECT_EQ(dialog->CheckedFilter(), 0);
  EXPECT_EQ(lists.ToggleLayerListMode(), 1);
  EXPECT_EQ(GetConfiguration()->ShortLayerList, 1);
}

}  // namespace layer_side_menu_test
