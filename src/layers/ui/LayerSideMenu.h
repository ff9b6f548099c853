// The layer list the commands open beside their prompts. It sits with the
// layer commands it runs; the pick lists make it through the maker the
// start-up installs (SetLayerListMaker, commands/PickListDialogs.h).
#pragma once

#include "commands/NameListDialogs.h"

#include <QRect>

#include <map>
#include <memory>
#include <vector>

class CXRef;
class QListWidgetItem;
class QMenu;

// The layers the drawing lists under the list filter (full, short, with data,
// displayed; the setting ShortLayerList), the search box, the layers of the
// placed references, "All" and "Alert", and the row menu.
class CLayerQuickListDialog : public CNameListDialog {
  Q_OBJECT
public:
  // The buttons above the list, by their ids.
  enum Button : int { kFull = 1272, kShort = 1284, kData = 1303, kDisplay = 1305, kSearch = 1304,
                      kXRefs = 1306, kAll = 1437, kAlert = 1438, kSearchBox = 1221 };
  // The row menu's commands.
  enum MenuCommand : int {
    kSetCurrent = 33111, kNameLayer = 33112, kDisplayAll = 33114, kHideAll = 33115,
    kSelectData = 33144, kEraseData = 33142, kChangeData = 33149, kMoveData = 33292, kCopyData = 33293, kCopyStates = 33427,
    kPasteStates = 34877, kSaveLoadStates = 34903, kSetMaxLayers = 33500, kShortList = 33150,
    kFullList = 33140, kDataOnly = 33141, kDisplayedOnly = 33154, kShowSearchBox = 33153,
    kHideCurrentAllowed = 33151, kMoveNameWithData = 33511, kIncludeDefLayers = 34960
  };

  CLayerQuickListDialog(QWidget* parent, int templateId);
  [[nodiscard]] QString GetPlacementKey() const override { return QStringLiteral("Dialog\\Layer"); }
  // The filter's button as the user clicks it: 0 full, 1 short, 2 data, 3 displayed.
  void ChooseFilter(int mode);
  [[nodiscard]] int CheckedFilter() const;
  // The search box button: the search text cleared, the box shown or hidden.
  void ToggleSearch();
  // The external-reference button: the references' layer rows shown or left out.
  void ToggleXRefs();
  // "All": shows or hides every listed layer (see the rule in the source).
  void ToggleAllListed();
  // The layer a row stands for (its name, else the number it evaluates to); -1 none.
  [[nodiscard]] int LayerOfRow(const QString& row) const;
  // Runs a command of the row menu for the layer.
  void RunItemCommand(int command, int layer);
  // The row menu of one of this drawing's layers, built as it is shown (for the view and tests).
  [[nodiscard]] std::unique_ptr<QMenu> BuildItemMenu(int layer) const;
  // The menu of a list row: a reference's rows get it with every item that
  // would act on this drawing's layers greyed; null for a row without a layer.
  // The layer is -1 for a reference's row.
  [[nodiscard]] std::unique_ptr<QMenu> BuildRowMenu(int row, int& layer) const;
  // A viewport is edited in place (on its layout or on the drawing tab): the
  // references' rows cannot be shown, for they switch the references everywhere.
  [[nodiscard]] bool IsViewportEdited() const;
  // The layer's objects highlighted, as a selection the next command takes.
  void SelectLayerData(int layer);
  // The layer's objects erased in one undo step.
  void EraseLayerData(int layer);
  // Ends the command that asked for a layer and starts the change, move or
  // copy data-on-layer command with the layer as its first answer.
  void StartLayerDataCommand(quint32 commandId, int layer);

  [[nodiscard]] int GetPreviewHeight() const override;
  QString MatchTypedText(const QString& text) override;
  void RefreshLayerItem(int layer) override;
  int FocusSearch() override;
  void OnPick() override;

protected:
  void OnOpening() override;
  void FillList(QStringList& names) const override;
  void ReloadList() override;
  void LayoutButtons() override;
  void OnItemMenu(int row) override;
  // The list toggle (TAB) goes between the short and full filters.
  void OnModeToggled() override;
  // The search text is the setting the document lists the layers by.
  void OnSearchTextChanged(const QString& text) override;
  void AddRows(const QStringList& names) override;
  [[nodiscard]] QString ShownName(const QString& row) const override;

private:
  void UpdateButtons();
  [[nodiscard]] QString RowOf(int layer) const;
  [[nodiscard]] bool AllButtonShown() const;
  [[nodiscard]] bool HasLayersOutOfRange() const;
  // Where each shown button (and the search box) goes at the panel's width, and the rows they take.
  [[nodiscard]] std::map<int, QRect> ButtonPlaces(int& rows) const;
  void ShowAlert();
  [[nodiscard]] std::unique_ptr<QMenu> BuildMenu(const QString& label, bool referenceRow) const;
  // A row of a reference (its header or one of its layers): what it stands for.
  struct XRefRow {
    CXRef* xref = nullptr;
    int layer = -1;  // -1: the header
  };
  void AddXRefRows(QStringList& names) const;
  [[nodiscard]] const XRefRow* XRefRowOf(const QListWidgetItem* item) const;
  // The reference drawn in the drawing now (a switch replaces it with a copy); null when gone.
  [[nodiscard]] CXRef* LiveXRef(const CXRef* xref) const;
  // A pick on a reference's layer row: the layer commands switch the reference's own layer.
  void PickXRefLayer(const XRefRow& row);

  std::map<int, class CButtonEx*> m_buttons;
  // Parallel to the rows filled: which are a reference's.
  mutable std::vector<XRefRow> m_rowRefs;
  // Collapsed or expanded, by the reference's path, once the user toggled it.
  std::map<QString, bool> m_collapsed;
  bool m_searchFirstUse = true;
  bool m_inSearchChange = false;
};

// The layer list's maker the start-up installs.
std::unique_ptr<CNameListDialog> MakeLayerQuickList(int templateId);
