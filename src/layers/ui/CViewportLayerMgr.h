// The viewport layer manager: which drawing layers one layout viewport
// shows and their colour, linetype and width overrides there, with the
// viewport layer state files; and "VY", which opens it for a viewport.
#pragma once

#include "commands/CCommand.h"
#include "components/xref/CXRef.h"
#include "controls/CDialogEx.h"
#include "layers/CViewport.h"

#include <functional>
#include <vector>

class CCommandProcessor;
class CButtonEx;
class CDrawObject;
class CLayerTable;

class DrawingDocument;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Three override values of the selected rows combined: the first row's
// value, -1 where a later row differs, -2 without rows.
struct CombinedLayerProps {
  int color = -2;
  int lineType = -2;
  int width = -2;
};
CombinedLayerProps CombineLayerProps(const LayerPropertyMap& map, const std::vector<int>& layers);

// What the viewport manager that keeps the layer manager open beside it
// hears from it.
class ViewportLayerMgrParent {
public:
  virtual ~ViewportLayerMgrParent() = default;
  // The layer manager closed: the parent forgets it.
  virtual void OnLayerMgrClosed() = 0;
  // A switch went into the object: the copy replaced it in the drawing.
  virtual void OnLayerMgrReplaced(CDrawObject* old, CDrawObject* copy) = 0;
  // The viewport took the layer as its own: the parent's layer box follows.
  virtual void OnLayerMgrCurrentLayer(int layer) = 0;
};

class CViewportLayerMgr : public CDialogEx {
public:
  // The buttons' control ids.
  enum ItemId {
    kSelectAllButton = 1437,
    kPropertiesButton = 1438,
    kOnButton = 1291,
    kOffButton = 1293,
    kFullButton = 1272,
    kShortButton = 1284,
    kDataButton = 1303,
    kDisplayButton = 1305,
    kDefButton = 1299,
    kXRefLayersButton = 1306,
  };
  // A working copy of the viewport's visibility and overrides; the viewport
  // itself changes only through ApplyTo.
  // The drawing's references follow the viewport's own layers in groups
  // while "ShowXRefsLayersInViewportLayersMgr" is on.
  CViewportLayerMgr(CLayerTable& layers, const CViewport& viewport, QWidget* parent = nullptr,
                    const std::vector<const CXRef*>& xrefs = {});
  // External-reference mode: the layers of the reference's drawing as it
  // shows them; a layer switched here no longer follows that drawing.
  CViewportLayerMgr(CLayerTable& layers, const CXRef& xref, QWidget* parent = nullptr);
  // Kept open beside the viewport manager: unbound until SetViewport or
  // SetXRef, and every switch goes into the bound object at once, as one
  // undo level. The bound object is kept only to be compared: a viewport or
  // reference erased, or a drawing closed, leaves the manager unbound.
  CViewportLayerMgr(DrawingDocument& document, CCommandProcessor* processor, ViewportLayerMgrParent* owner,
                    QWidget* parent);
  ~CViewportLayerMgr() override;

  // --- Kept open beside the viewport manager
  // Binds to the viewport (its layers, then the drawing's references in
  // groups) or the reference; a non-empty title replaces the caption.
  // Rebinding to the same object keeps the selected rows.
  void SetViewport(CViewport* viewport, const QString& title = QString());
  void SetXRef(CXRef* xref, const QString& title = QString());
  void Unbind();
  // The live object bound, null when none is.
  [[nodiscard]] CDrawObject* Bound() const;
  [[nodiscard]] bool IsModeless() const { return m_document != nullptr; }
  // The parent is told nothing more (it is going away).
  void DetachOwner() { m_owner = nullptr; }
  // Modeless: the working state into the bound object; false (and the
  // manager unbound) when the object is gone.
  bool ApplyChanges();
  void done(int result) override;

  void RefreshList();
  // Hiding the viewport's own layer is refused while "HideCurrentLayerAllowed" is off.
  bool SetLayerVisible(int layer, bool on);
  // The layers of the selected rows, in row order.
  [[nodiscard]] std::vector<int> SelectedLayers() const;
  void SelectLayers(const std::vector<int>& layers);
  void OnOn();
  void OnOff();
  // "Def" (external-reference mode): the selected layers follow the drawing again.
  void OnDefault();
  // "ShortLayerList" 0 full, 1 named or with data, 2 with data, 3 displayed.
  void SetListMode(int mode);
  // The context menu's commands.
  void DisplayAll(bool on);
  void DisplayOnly(int layer);
  // The viewport takes the layer as its own; the layer is shown.
  void SetViewportLayer(int layer);
  void CopyStates() const;
  // False when nothing was copied.
  bool PasteStates();
  // The right-button menu's items (text and command id, 0 a separator) for
  // the row under the pointer (-1 none); the ids are those the manager handles.
  static constexpr int kHideCurrentAllowedItem = 7;
  static constexpr int kSelectXRefLayersItem = 13;
  static constexpr int kShowXRefLayersItem = 14;
  [[nodiscard]] std::vector<std::pair<QString, int>> ContextMenuItems(int pointerRow = -1) const;
  void OnContextCommand(int id, int pointerRow = -1);
  // A referenced drawing's rows: only that layer of the group shows.
  void DisplayOnlyXRefLayer(int group, int layer);
  // Every layer row of the reference the row belongs to.
  void SelectGroupRows(int row);
  // The properties dialog for the selected rows; OK writes its values into
  // every selected row (-1 removes), Cancel writes nothing.
  void EditLayerProperties();
  // Viewport layer state files ("dat" both, "sta" states, "pro" overrides);
  // false (and the message in LastMessage) when the file fails.
  bool SaveLayerStates(const QString& path);
  bool LoadLayerStates(const QString& path, const QString& kind);
  // The working state into the viewport (visibility, overrides, own layer).
  bool ApplyTo(CViewport& viewport) const;
  // External-reference mode: the layer states and overrides into the reference.
  bool ApplyTo(CXRef& xref) const;
  [[nodiscard]] bool IsXRefMode() const { return m_xrefMode; }

  // --- The reference groups of viewport mode
  [[nodiscard]] int XRefGroupCount() const { return int(m_groups.size()); }
  [[nodiscard]] const std::vector<bool>& XRefBits(int group) const { return m_groups.at(size_t(group)).bits; }
  // Rows of reference layers: (group, layer) pairs.
  [[nodiscard]] std::vector<std::pair<int, int>> SelectedXRefLayers() const;
  void SelectXRefLayers(const std::vector<std::pair<int, int>>& rows);
  // A header row's second click: its layers are listed or not.
  void ToggleGroup(int group);
  // "XRef Layers": the groups are listed or not.
  void ToggleXRefLayers();

  [[nodiscard]] const std::vector<bool>& Visibility() const { return m_visibility; }
  [[nodiscard]] const LayerPropertyMap& Properties() const { return m_properties; }
  [[nodiscard]] int ViewportLayer() const { return m_viewportLayer; }
  [[nodiscard]] const QString& LastMessage() const { return m_lastMessage; }
  [[nodiscard]] QListWidget* List() const { return m_list; }
  [[nodiscard]] QString RowText(int layer) const;

private:
  void BuildWindow();
  [[nodiscard]] CLayerTable& Layers() const;
  void LoadViewport(const CViewport& viewport, const std::vector<const CXRef*>& xrefs);
  void LoadXRef(const CXRef& xref);
  void UpdateModeButtons();
  // The list mode buttons show "ShortLayerList", "XRef Layers" its setting.
  void UpdateButtonStates();
  // After a switch: modeless, the switch goes into the object.
  void Changed();
  void TakeViewportLayer(int layer);
  [[nodiscard]] QString LayerNameOf(int layer) const;
  void AskSave();
  void AskLoad();
  [[nodiscard]] bool RowShows(int layer) const;
  [[nodiscard]] bool IsXRefRow(int row) const;
  void Tell(const QString& text);

  struct XRefGroup {
    QString name;
    int layer = 0;  // the reference object's own layer
    std::vector<XRefLayerState> states;
    std::vector<bool> bits;
    bool collapsed = false;
  };
  void AddGroupRows(int index);
  void RowClicked(QListWidgetItem* item);

  CLayerTable* m_layers = nullptr;
  DrawingDocument* m_document = nullptr;
  CCommandProcessor* m_processor = nullptr;
  ViewportLayerMgrParent* m_owner = nullptr;
  // Compared only, never read until found live in the drawing.
  const CDrawObject* m_bound = nullptr;
  std::vector<XRefGroup> m_groups;
  CButtonEx* m_xrefLayersButton = nullptr;
  CButtonEx* m_defButton = nullptr;
  std::vector<QWidget*> m_actions;
  bool m_xrefMode = false;
  std::vector<XRefLayerState> m_xrefStates;
  std::vector<bool> m_visibility;
  LayerPropertyMap m_properties;
  std::vector<int> m_keptVisible;
  int m_viewportLayer = 0;
  QListWidget* m_list = nullptr;
  QLabel* m_propertiesText = nullptr;
  QString m_lastMessage;
};

// The values the properties dialog ends with; false on Cancel.
struct LayerPropsChoice {
  int color = -1;
  int lineType = -1;
  int width = -1;
};
using ViewportLayerPropsRunner = std::function<bool(LayerPropsChoice& values)>;
void SetViewportLayerPropsRunner(ViewportLayerPropsRunner runner);
// "VP Layer Properties": the three fields, each empty or a number (-1 none).
bool RunViewportLayerColorDlg(LayerPropsChoice& values, QWidget* parent);

// The modal manager for a viewport: its working state goes into the
// viewport as one undo level when it closes with "OK"; the viewport then
// names the changed copy. Tests drive the dialog instead (null restores).
using ViewportLayerMgrRunner = std::function<bool(CViewportLayerMgr& manager)>;
void SetViewportLayerMgrRunner(ViewportLayerMgrRunner runner);
bool RunViewportLayerManager(DrawingDocument& document, CViewport*& viewport, CCommandProcessor* processor,
                             QWidget* parent);
// The same for a reference; the reference then names the changed copy.
bool RunXRefLayerManager(DrawingDocument& document, CXRef*& xref, QWidget* parent);

// "VY", ".VPLM", ".VPLM2", ".VPLM3".
class CLayoutViewportLayerManagerCommand : public CCommand {
  DECLARE_SERIAL(CLayoutViewportLayerManagerCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  void Run(CViewport* viewport);
  void RunXRef(CXRef* xref);
};
