#include "layers/ui/CViewportLayerMgr.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "components/xref/CXRef.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "controls/CButtonEx.h"
#include "entities/CLayerTable.h"
#include "layers/LayerStateClipboard.h"
#include "layers/ui/ViewportChange.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"
#include "util/ui/UserMessages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CLayoutViewportLayerManagerCommand, CCommand, 1, ClassCategory::plain);

namespace {

ViewportLayerPropsRunner& LayerPropsDialogRunner() {
  static ViewportLayerPropsRunner runner;
  return runner;
}

ViewportLayerMgrRunner& LayerMgrDialogRunner() {
  static ViewportLayerMgrRunner runner;
  return runner;
}

// The working overrides as the layer table's state files read and write them.
class MapProps : public ViewportLayerProps {
public:
  explicit MapProps(LayerPropertyMap& map) : m_map(map) {}
  void GetLayerProps(int layer, int& color, int& lineType, int& width) const override {
    if (layer < 0 || size_t(layer) >= m_map.size())
      return;
    const CLayerPropertyMap& entry = m_map[size_t(layer)];
    color = entry.Values[0];
    lineType = entry.Values[1];
    width = entry.Values[2];
  }
  void SetLayerProps(int layer, int color, int lineType, int width) override {
    if (layer < 0 || size_t(layer) >= m_map.size())
      return;
    CLayerPropertyMap& entry = m_map[size_t(layer)];
    entry.Values[0] = color;
    entry.Values[1] = lineType;
    entry.Values[2] = width;
  }

private:
  LayerPropertyMap& m_map;
};

// An empty field is -1 (no override); otherwise an integer of at least -1.
bool ReadOverride(const QString& text, int& value, int highest) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    value = -1;
    return true;
  }
  bool ok = false;
  value = QLocale::c().toInt(trimmed, &ok);
  return ok && value >= -1 && value <= highest;
}

// The smallest reference of the current tab whose extents hold the point.
CXRef* XRefAt(DrawingDocument& document, const CFPoint& point) {
  CXRef* best = nullptr;
  double bestArea = 0.0;
  for (const auto& object : document.GetCurrentObjectArray()) {
    if (object->IsErased() || object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    const CFRect box = object->Extents();
    if (!box.PtInRect(point))
      continue;
    const double area = box.Width() * box.Height();
    if (!best || area < bestArea) {
      best = static_cast<CXRef*>(object.get());
      bestArea = area;
    }
  }
  return best;
}

}  // namespace

CombinedLayerProps CombineLayerProps(const LayerPropertyMap& map, const std::vector<int>& layers) {
  CombinedLayerProps combined;
  bool first = true;
  for (const int layer : layers) {
    if (layer < 0 || size_t(layer) >= map.size())
      continue;
    const int* values = map[size_t(layer)].Values;
    if (first) {
      combined = {values[0], values[1], values[2]};
      first = false;
      continue;
    }
    if (combined.color != values[0])
      combined.color = -1;
    if (combined.lineType != values[1])
      combined.lineType = -1;
    if (combined.width != values[2])
      combined.width = -1;
  }
  return combined;
}

void SetViewportLayerPropsRunner(ViewportLayerPropsRunner runner) {
  LayerPropsDialogRunner() = std::move(runner);
}

void SetViewportLayerMgrRunner(ViewportLayerMgrRunner runner) {
  LayerMgrDialogRunner() = std::move(runner);
}

bool RunViewportLayerColorDlg(LayerPropsChoice& values, QWidget* parent) {
  if (LayerPropsDialogRunner())
    return LayerPropsDialogRunner()(values);
  CDialogEx dialog(545, parent);
  dialog.setWindowTitle(QStringLiteral("VP Layer Properties"));
  auto* form = new QFormLayout(&dialog);
  const auto field = [&](int value) {
    auto* edit = new QLineEdit(value >= 0 ? QString::number(value) : QString(), &dialog);
    return edit;
  };
  QLineEdit* color = field(values.color);
  QLineEdit* lineType = field(values.lineType);
  QLineEdit* width = field(values.width);
  form->addRow(QStringLiteral("Color:"), color);
  form->addRow(QStringLiteral("Line Type:"), lineType);
  form->addRow(QStringLiteral("Width:"), width);
  auto* reset = new QPushButton(QStringLiteral("Reset"), &dialog);
  form->addRow(reset);
  QObject::connect(reset, &QPushButton::clicked, [=] {
    color->clear();
    lineType->clear();
    width->clear();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, [&] {
    LayerPropsChoice read;
    if (!ReadOverride(color->text(), read.color, 255)) {
      ShowMessage(QStringLiteral("The colour must be a number from 0 to 255, or empty for none."));
      return;
    }
    if (!ReadOverride(lineType->text(), read.lineType, 1 << 20) ||
        !ReadOverride(width->text(), read.width, 1 << 20)) {
      ShowMessage(QStringLiteral("The line type and width must be numbers of 0 or more, or empty for none."));
      return;
    }
    values = read;
    dialog.accept();
  });
  return dialog.exec() == QDialog::Accepted;
}

CViewportLayerMgr::CViewportLayerMgr(CLayerTable& layers, const CViewport& viewport, QWidget* parent,
                                     const std::vector<const CXRef*>& xrefs)
    : CDialogEx(242, parent), m_layers(&layers) {
  BuildWindow();
  LoadViewport(viewport, xrefs);
  setWindowTitle(QStringLiteral("Viewport Layer Mgr"));
  UpdateModeButtons();
  RefreshList();
}

CViewportLayerMgr::CViewportLayerMgr(CLayerTable& layers, const CXRef& xref, QWidget* parent)
    : CDialogEx(242, parent), m_layers(&layers) {
  BuildWindow();
  LoadXRef(xref);
  setWindowTitle(QStringLiteral("XRef Layer Mgr"));
  UpdateModeButtons();
  RefreshList();
}

CViewportLayerMgr::CViewportLayerMgr(DrawingDocument& document, CCommandProcessor* processor,
                                     ViewportLayerMgrParent* owner, QWidget* parent)
    : CDialogEx(242, parent), m_document(&document), m_processor(processor), m_owner(owner) {
  // A tool window: it stays beside the viewport manager and takes input while that one is modal.
  setWindowFlag(Qt::Tool, true);
  setModal(false);
  BuildWindow();
  Unbind();
}

CLayerTable& CViewportLayerMgr::Layers() const {
  // Modeless, the table of the tab shown now: a closed drawing takes its table along.
  return m_document ? m_document->GetLayerTable() : *m_layers;
}

void CViewportLayerMgr::LoadViewport(const CViewport& viewport, const std::vector<const CXRef*>& xrefs) {
  m_xrefMode = false;
  m_xrefStates.clear();
  m_groups.clear();
  m_keptVisible.clear();
  m_visibility = viewport.GetLayerVisibility();
  m_properties = viewport.GetLayerPropertyMap();
  if (m_properties.size() != m_visibility.size())
    m_properties.resize(m_visibility.size());
  m_viewportLayer = viewport.GetLayer();
  // One group per referenced drawing; the viewport's states for it, else the reference's own.
  for (const CXRef* xref : xrefs) {
    const QString name = CViewport::XRefLayerName(xref->GetPath());
    if (std::any_of(m_groups.begin(), m_groups.end(),
                    [&](const XRefGroup& group) { return group.name.compare(name, Qt::CaseInsensitive) == 0; }))
      continue;
    XRefGroup& group = m_groups.emplace_back();
    group.name = name;
    group.layer = xref->GetLayer();
    xref->GetLayerStates(group.states);
    group.bits.assign(group.states.size(), true);
    for (size_t i = 0; i < group.states.size(); ++i)
      group.bits[i] = group.states[i].displayed != 0;
    // Bits kept for another layer count still give the layers that exist.
    std::vector<bool> held;
    if (viewport.GetXRefLayerBits(name, held))
      std::copy_n(held.begin(), std::min(held.size(), group.bits.size()), group.bits.begin());
  }
}

void CViewportLayerMgr::LoadXRef(const CXRef& xref) {
  m_xrefMode = true;
  m_groups.clear();
  m_keptVisible.clear();
  xref.GetLayerStates(m_xrefStates);
  m_visibility.assign(m_xrefStates.size(), false);
  for (size_t i = 0; i < m_xrefStates.size(); ++i)
    m_visibility[i] = m_xrefStates[i].displayed != 0;
  m_properties = xref.GetPropertyMap();
  m_properties.resize(m_visibility.size());
  // A reference has no layer of its own among its drawing's layers.
  m_viewportLayer = -1;
}

void CViewportLayerMgr::UpdateModeButtons() {
  const bool bound = !IsModeless() || m_bound != nullptr;
  for (QWidget* action : m_actions)
    action->setEnabled(bound);
  m_defButton->setVisible(m_xrefMode);
  m_xrefLayersButton->setVisible(!m_xrefMode && !m_groups.empty());
}

void CViewportLayerMgr::UpdateButtonStates() {
  if (m_xrefLayersButton == nullptr)
    return;  // not built yet
  const int mode = GetSettingValues()->ShortLayerList;
  const int modeButtons[] = {kFullButton, kShortButton, kDataButton, kDisplayButton};
  for (int i = 0; i < 4; ++i)
    CheckButton(modeButtons[i], i == mode ? 1 : 0);
  m_xrefLayersButton->SetChecked(GetSettingValues()->ShowXRefsLayersInViewportLayersMgr != 0);
}

namespace {

// The live references of the drawing whose layers a viewport lists in groups.
std::vector<const CXRef*> DrawingXRefs(DrawingDocument& document) {
  std::vector<const CXRef*> xrefs;
  for (const auto& object : document.GetDrawingTabs().GetObjectArray(0))
    if (!object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference)
      xrefs.push_back(static_cast<const CXRef*>(object.get()));
  return xrefs;
}

}  // namespace

void CViewportLayerMgr::SetViewport(CViewport* viewport, const QString& title) {
  if (!IsModeless())
    return;
  if (!viewport) {
    Unbind();
    return;
  }
  // The same viewport again (a copy of it after a change): the rows stay selected, the groups folded.
  const bool same = !m_xrefMode && m_bound && Bound() == viewport;
  const std::vector<int> selected = same ? SelectedLayers() : std::vector<int>();
  const std::vector<std::pair<int, int>> selectedXRefs = same ? SelectedXRefLayers() : std::vector<std::pair<int, int>>();
  std::vector<std::pair<QString, bool>> folded;
  for (const XRefGroup& group : m_groups)
    folded.emplace_back(group.name, group.collapsed);
  LoadViewport(*viewport, DrawingXRefs(*m_document));
  if (same) {
    for (XRefGroup& group : m_groups)
      for (const auto& [name, collapsed] : folded)
        if (name == group.name)
          group.collapsed = collapsed;
  }
  m_bound = viewport;
  setWindowTitle(title.isEmpty() ? QStringLiteral("Viewport Layer Mgr") : title);
  UpdateModeButtons();
  RefreshList();
  SelectLayers(selected);
  SelectXRefLayers(selectedXRefs);
}

void CViewportLayerMgr::SetXRef(CXRef* xref, const QString& title) {
  if (!IsModeless())
    return;
  if (!xref) {
    Unbind();
    return;
  }
  const bool same = m_xrefMode && m_bound && Bound() == xref;
  const std::vector<int> selected = same ? SelectedLayers() : std::vector<int>();
  LoadXRef(*xref);
  m_bound = xref;
  setWindowTitle(title.isEmpty() ? QStringLiteral("XRef Layer Mgr") : title);
  UpdateModeButtons();
  RefreshList();
  SelectLayers(selected);
}

void CViewportLayerMgr::Unbind() {
  m_bound = nullptr;
  m_xrefMode = false;
  m_visibility.clear();
  m_properties.clear();
  m_xrefStates.clear();
  m_groups.clear();
  m_keptVisible.clear();
  m_viewportLayer = -1;
  setWindowTitle(QStringLiteral("Viewport Layer Mgr"));
  UpdateModeButtons();
  RefreshList();
}

CDrawObject* CViewportLayerMgr::Bound() const {
  if (!m_document || !m_bound)
    return nullptr;
  if (!m_xrefMode)
    return LatestViewport(*m_document, m_bound);
  for (const auto& object : m_document->GetCurrentObjectArray()) {
    if (object.get() == m_bound)
      return object->IsErased() ? nullptr : object.get();
  }
  return nullptr;
}

void CViewportLayerMgr::Changed() {
  if (IsModeless())
    ApplyChanges();
}

bool CViewportLayerMgr::ApplyChanges() {
  if (!IsModeless() || !m_bound)
    return false;
  CDrawObject* live = Bound();
  if (!live) {
    // Erased, or its drawing closed: nothing of it is read or written any more.
    Unbind();
    Tell(QStringLiteral("The viewport or reference is no longer in the drawing."));
    ShowOnPromptLine(m_lastMessage);
    return false;
  }
  CDrawObject* changed = live;
  if (!m_xrefMode) {
    changed = ChangeViewport(
        *m_document, static_cast<CViewport*>(live), [this](CViewport& copy) { return ApplyTo(copy); }, m_processor);
  } else {
    std::unique_ptr<CDrawObject> copy = live->Clone();
    auto* xref = static_cast<CXRef*>(copy.get());
    if (ApplyTo(*xref)) {
      DrawingTransaction transaction(*m_document, kUndoChange);
      transaction.Modify(live, std::move(copy));
      if (transaction.Commit() != 0)
        changed = xref;
    }
  }
  if (changed && changed != live) {
    m_bound = changed;
    if (m_owner)
      m_owner->OnLayerMgrReplaced(live, changed);
  }
  return true;
}

void CViewportLayerMgr::done(int result) {
  if (!IsModeless()) {
    CDialogEx::done(result);
    return;
  }
  SavePlacement(QStringLiteral("Dialog\\VPLayerMgr8"));
  CDialogEx::done(result);
  // Told once, after the window is gone: the parent may delete it.
  if (ViewportLayerMgrParent* owner = std::exchange(m_owner, nullptr))
    owner->OnLayerMgrClosed();
}

void CViewportLayerMgr::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  // A bitmap alone (its caption while the bitmap is missing), or the caption
  // for bitmap 0; toggles keep their checked look.
  const auto button = [&](int id, const QString& text, const QString& tip, int bitmap, bool toggle,
                          auto slot) {
    auto* b = new CButtonEx(text, this);
    if (bitmap != 0)
      SetupIconButton(*b, bitmap, toggle);
    else
      SubclassButton(*b);
    ShowCaptionWithoutBitmap(*b);
    if (id != 0)
      SetItemId(b, id);
    b->setToolTip(tip);
    buttons->addWidget(b);
    connect(b, &QAbstractButton::clicked, this, slot);
    m_actions.push_back(b);
    return b;
  };
  button(kFullButton, QStringLiteral("Full"), QStringLiteral("Show full layer list"), 26463, true,
         [this] { SetListMode(0); });
  button(kShortButton, QStringLiteral("Short"), QStringLiteral("Show short layer list - (named or data)"),
         26464, true, [this] { SetListMode(1); });
  button(kDataButton, QStringLiteral("Data"), QStringLiteral("Show only layers with data "), 26461, true,
         [this] { SetListMode(2); });
  button(kDisplayButton, QStringLiteral("Display"), QStringLiteral("Show only layers displayed"), 26462, true,
         [this] { SetListMode(3); });
  button(kPropertiesButton, QStringLiteral("All"),
         QStringLiteral("Set Layer Propterties : Color, LType, Width"), 26466, false,
         [this] { EditLayerProperties(); });
  button(kSelectAllButton, QStringLiteral("All"), QString(), 26465, false, [this] { m_list->selectAll(); });
  button(kOnButton, QStringLiteral("On"), QStringLiteral("Turn Selected Layers : On"), 0, false,
         [this] { OnOn(); });
  button(kOffButton, QStringLiteral("Off"), QStringLiteral("Turn Selected Layers : Off"), 0, false,
         [this] { OnOff(); });
  // Shown by the mode: "Def" for a reference, "XRef Layers" for a viewport while the drawing holds references.
  m_defButton =
      button(kDefButton, QStringLiteral("Def"), QStringLiteral("Restore selected layers to default state"), 0,
             false, [this] { OnDefault(); });
  m_xrefLayersButton = button(kXRefLayersButton, QStringLiteral("XRef Layers"), QString(), 26481, true,
                              [this] { ToggleXRefLayers(); });
  button(0, QStringLiteral("Save"), QStringLiteral("Save Layer States && Props"), 0, false,
         [this] { AskSave(); });
  button(0, QStringLiteral("Load"), QStringLiteral("Load Layer States && Props"), 0, false,
         [this] { AskLoad(); });
  UpdateButtonStates();
  layout->addLayout(buttons);
  m_list = new QListWidget(this);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QListWidgetItem* pointed = m_list->itemAt(at);
    if (m_list->selectedItems().isEmpty() && pointed != nullptr)
      pointed->setSelected(true);
    const int pointerRow = pointed != nullptr ? m_list->row(pointed) : -1;
    QMenu menu(this);
    for (const auto& [text, id] : ContextMenuItems(pointerRow)) {
      if (id == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* action = menu.addAction(text);
      action->setData(id);
      if (id == kHideCurrentAllowedItem || id == kShowXRefLayersItem) {
        action->setCheckable(true);
        action->setChecked((id == kHideCurrentAllowedItem ? GetSettingValues()->HideCurrentLayerAllowed
                                                          : GetSettingValues()->ShowXRefsLayersInViewportLayersMgr) != 0);
      }
    }
    if (QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(at)))
      OnContextCommand(chosen->data().toInt(), pointerRow);
  });
  layout->addWidget(m_list);
  m_propertiesText = new QLabel(this);
  layout->addWidget(m_propertiesText);
  // Modeless, each switch is in the drawing already: there is nothing to take back but Undo.
  auto* box = new QDialogButtonBox(IsModeless() ? QDialogButtonBox::Close
                                                : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                   this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
  // One selected row shows its overrides, as the properties button's text.
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
    const std::vector<int> layers = SelectedLayers();
    if (layers.size() != 1) {
      m_propertiesText->setText(QStringLiteral("Set Layer Properties : Color, LType, Width"));
      return;
    }
    const int* values = m_properties[size_t(layers.front())].Values;
    QString text = QStringLiteral("Layer: %1   ").arg(layers.front());
    if (values[0] >= 0)
      text += QStringLiteral("Color: %1  ").arg(values[0]);
    if (values[1] >= 0)
      text += QStringLiteral("LType: %1  ").arg(values[1]);
    if (values[2] >= 0)
      text += QStringLiteral("Width: %1  ").arg(values[2]);
    m_propertiesText->setText(text);
  });
  // A second click on a selected row switches its layer.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { RowClicked(item); });
  RestorePlacement(QStringLiteral("Dialog\\VPLayerMgr8"), 1);
}

CViewportLayerMgr::~CViewportLayerMgr() = default;

void CViewportLayerMgr::Tell(const QString& text) {
  m_lastMessage = text;
}

QString CViewportLayerMgr::LayerNameOf(int layer) const {
  if (m_xrefMode)
    return size_t(layer) < m_xrefStates.size() ? m_xrefStates[size_t(layer)].name : QString();
  return Layers().LayerName(layer);
}

QString CViewportLayerMgr::RowText(int layer) const {
  const QString name = LayerNameOf(layer);
  QString text = name.isEmpty() || name == QString::number(layer) ? QString::number(layer)
                                                                  : QStringLiteral("%1  %2").arg(layer).arg(name);
  const CLayerPropertyMap& entry = m_properties[size_t(layer)];
  const bool shown = m_visibility[size_t(layer)];
  QString state = shown ? QStringLiteral("[on] ") : QStringLiteral("[off] ");
  if (layer == m_viewportLayer)
    state += QStringLiteral("* ");
  QString props;
  if (IsLayerOverride(entry)) {
    if (entry.Values[0] >= 0)
      props += QStringLiteral("  Color: %1").arg(entry.Values[0]);
    if (entry.Values[1] >= 0)
      props += QStringLiteral("  LType: %1").arg(entry.Values[1]);
    if (entry.Values[2] >= 0)
      props += QStringLiteral("  Width: %1").arg(entry.Values[2]);
  }
  return state + text + props;
}

bool CViewportLayerMgr::RowShows(int layer) const {
  if (layer == m_viewportLayer)
    return true;
  const int mode = GetSettingValues()->ShortLayerList;
  const bool data = m_xrefMode ? m_xrefStates[size_t(layer)].inUse != 0 : Layers().IsInUse(layer);
  const bool named = m_xrefMode ? LayerNameOf(layer) != QString::number(layer) : Layers().HasName(layer);
  switch (mode) {
    case 1:
      return data || named;
    case 2:
      return data;
    case 3:
      return m_visibility[size_t(layer)] ||
             std::find(m_keptVisible.begin(), m_keptVisible.end(), layer) != m_keptVisible.end();
    default:
      return true;
  }
}

void CViewportLayerMgr::RefreshList() {
  const std::vector<int> selected = SelectedLayers();
  m_list->clear();
  if (GetSettingValues()->HideCurrentLayerAllowed == 0 && size_t(m_viewportLayer) < m_visibility.size())
    m_visibility[size_t(m_viewportLayer)] = true;
  for (int layer = 0; layer < int(m_visibility.size()); ++layer) {
    if (!RowShows(layer))
      continue;
    auto* item = new QListWidgetItem(RowText(layer), m_list);
    item->setData(Qt::UserRole, layer);
    item->setData(Qt::UserRole + 1, -1);
  }
  if (!m_xrefMode && GetSettingValues()->ShowXRefsLayersInViewportLayersMgr != 0)
    for (int group = 0; group < int(m_groups.size()); ++group)
      AddGroupRows(group);
  UpdateButtonStates();
  SelectLayers(selected);
}

void CViewportLayerMgr::AddGroupRows(int index) {
  const XRefGroup& group = m_groups[size_t(index)];
  const bool ownShown = size_t(group.layer) < m_visibility.size() && m_visibility[size_t(group.layer)];
  auto* header = new QListWidgetItem(QStringLiteral("%1 (%2 %3) %4 ============")
                                         .arg(group.collapsed ? QStringLiteral("+") : QStringLiteral("-"))
                                         .arg(group.layer, 2, 10, QLatin1Char('0'))
                                         .arg(ownShown ? QStringLiteral("ON") : QStringLiteral("off"), group.name),
                                     m_list);
  header->setData(Qt::UserRole, -1);
  header->setData(Qt::UserRole + 1, index);
  if (group.collapsed)
    return;
  const bool dataOnly = GetSettingValues()->ShortLayerList == 2;
  for (int layer = 0; layer < int(group.states.size()); ++layer) {
    const XRefLayerState& state = group.states[size_t(layer)];
    const bool named = !state.name.isEmpty() && state.name != QString::number(layer);
    if (!(state.inUse != 0 || (!dataOnly && named)))
      continue;
    const QString text = QStringLiteral("%1%2:: %3 %4")
                             .arg(group.bits[size_t(layer)] ? QStringLiteral("[on] ") : QStringLiteral("[off] "),
                                  group.name)
                             .arg(layer, 3, 10, QLatin1Char('0'))
                             .arg(state.name);
    auto* item = new QListWidgetItem(text, m_list);
    item->setData(Qt::UserRole, layer);
    item->setData(Qt::UserRole + 1, index);
  }
}

void CViewportLayerMgr::RowClicked(QListWidgetItem* item) {
  const int layer = item->data(Qt::UserRole).toInt();
  const int group = item->data(Qt::UserRole + 1).toInt();
  if (group >= 0 && layer < 0) {
    ToggleGroup(group);
    return;
  }
  if (group >= 0) {
    std::vector<bool>& bits = m_groups[size_t(group)].bits;
    bits[size_t(layer)] = !bits[size_t(layer)];
  } else {
    SetLayerVisible(layer, !m_visibility[size_t(layer)]);
  }
  RefreshList();
  Changed();
}

void CViewportLayerMgr::ToggleGroup(int group) {
  if (group < 0 || size_t(group) >= m_groups.size())
    return;
  m_groups[size_t(group)].collapsed = !m_groups[size_t(group)].collapsed;
  RefreshList();
}

void CViewportLayerMgr::ToggleXRefLayers() {
  int& shown = GetSettingValues()->ShowXRefsLayersInViewportLayersMgr;
  shown = shown != 0 ? 0 : 1;
  RefreshList();
}

std::vector<std::pair<int, int>> CViewportLayerMgr::SelectedXRefLayers() const {
  std::vector<std::pair<int, int>> rows;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem* item = m_list->item(row);
    const int group = item->data(Qt::UserRole + 1).toInt();
    const int layer = item->data(Qt::UserRole).toInt();
    if (item->isSelected() && group >= 0 && layer >= 0)
      rows.emplace_back(group, layer);
  }
  return rows;
}

void CViewportLayerMgr::SelectXRefLayers(const std::vector<std::pair<int, int>>& rows) {
  for (int row = 0; row < m_list->count(); ++row) {
    QListWidgetItem* item = m_list->item(row);
    const std::pair<int, int> key(item->data(Qt::UserRole + 1).toInt(), item->data(Qt::UserRole).toInt());
    if (key.first >= 0 && key.second >= 0)
      item->setSelected(std::find(rows.begin(), rows.end(), key) != rows.end());
  }
}

std::vector<int> CViewportLayerMgr::SelectedLayers() const {
  std::vector<int> layers;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem* item = m_list->item(row);
    if (item->isSelected() && item->data(Qt::UserRole + 1).toInt() < 0)
      layers.push_back(item->data(Qt::UserRole).toInt());
  }
  return layers;
}

void CViewportLayerMgr::SelectLayers(const std::vector<int>& layers) {
  for (int row = 0; row < m_list->count(); ++row) {
    QListWidgetItem* item = m_list->item(row);
    if (item->data(Qt::UserRole + 1).toInt() >= 0) {
      item->setSelected(false);
      continue;
    }
    item->setSelected(std::find(layers.begin(), layers.end(), item->data(Qt::UserRole).toInt()) != layers.end());
  }
}

bool CViewportLayerMgr::SetLayerVisible(int layer, bool on) {
  if (layer < 0 || size_t(layer) >= m_visibility.size())
    return false;
  if (!on && layer == m_viewportLayer && GetSettingValues()->HideCurrentLayerAllowed == 0) {
    Tell(QStringLiteral("[Hiding the current layer is not allowed. See AQ:HideCurrentLayerAllowed, or Right-Click "
                        "and check option in Layer menu]"));
    ShowOnPromptLine(m_lastMessage);
    return false;
  }
  if (!on && GetSettingValues()->ShortLayerList == 3)
    m_keptVisible.push_back(layer);
  m_visibility[size_t(layer)] = on;
  // The reference shows the layer as set here, not as its drawing has it.
  if (m_xrefMode) {
    m_xrefStates[size_t(layer)].displayed = on ? 1 : 0;
    m_xrefStates[size_t(layer)].overridden = 1;
  }
  return true;
}

void CViewportLayerMgr::OnDefault() {
  if (m_xrefMode) {
    for (const int layer : SelectedLayers()) {
      XRefLayerState& state = m_xrefStates[size_t(layer)];
      state.overridden = 0;
      state.displayed = state.sourceDisplay;
      m_visibility[size_t(layer)] = state.displayed != 0;
    }
    RefreshList();
    Changed();
  }
  m_list->clearSelection();
}

void CViewportLayerMgr::OnOn() {
  for (const auto& [group, layer] : SelectedXRefLayers())
    m_groups[size_t(group)].bits[size_t(layer)] = true;
  for (const int layer : SelectedLayers())
    SetLayerVisible(layer, true);
  RefreshList();
  Changed();
  m_list->clearSelection();
}

void CViewportLayerMgr::OnOff() {
  for (const auto& [group, layer] : SelectedXRefLayers())
    m_groups[size_t(group)].bits[size_t(layer)] = false;
  for (const int layer : SelectedLayers())
    SetLayerVisible(layer, false);
  RefreshList();
  Changed();
  m_list->clearSelection();
}

void CViewportLayerMgr::SetListMode(int mode) {
  GetSettingValues()->ShortLayerList = std::clamp(mode, 0, 3);
  m_keptVisible.clear();
  RefreshList();
}

void CViewportLayerMgr::EditLayerProperties() {
  const std::vector<int> layers = SelectedLayers();
  if (layers.empty())
    return;
  const CombinedLayerProps combined = CombineLayerProps(m_properties, layers);
  LayerPropsChoice values{combined.color, combined.lineType, combined.width};
  // Cancel leaves every selected row as it was.
  if (!RunViewportLayerColorDlg(values, this))
    return;
  for (const int layer : layers) {
    CLayerPropertyMap& entry = m_properties[size_t(layer)];
    entry.Values[0] = values.color;
    entry.Values[1] = values.lineType;
    entry.Values[2] = values.width;
  }
  RefreshList();
  Changed();
}

void CViewportLayerMgr::AskSave() {
  if (IsModeless() && !m_bound)
    return;
  const QString folder = GetDataFolder() + QStringLiteral("Layers/");
  QDir().mkpath(folder);
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save VP layer states file"), folder,
      QStringLiteral("States & Properties (*.dat);;States only (*.dat);;Properties only(*.dat)"));
  if (!path.isEmpty() && !SaveLayerStates(path))
    ShowMessage(m_lastMessage);
}

void CViewportLayerMgr::AskLoad() {
  if (IsModeless() && !m_bound)
    return;
  QString filter;
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Load VP layer states file"), GetDataFolder() + QStringLiteral("Layers/"),
      QStringLiteral("States & Properties (*.dat);;States only (*.dat);;Properties only(*.dat)"), &filter);
  if (path.isEmpty())
    return;
  const QString kind = filter.startsWith(QStringLiteral("States only"))        ? QStringLiteral("sta")
                       : filter.startsWith(QStringLiteral("Properties only")) ? QStringLiteral("pro")
                                                                              : QStringLiteral("dat");
  if (!LoadLayerStates(path, kind))
    ShowMessage(m_lastMessage);
}

void CViewportLayerMgr::DisplayAll(bool on) {
  for (int layer = 0; layer < int(m_visibility.size()); ++layer)
    SetLayerVisible(layer, on);
  RefreshList();
  Changed();
}

void CViewportLayerMgr::DisplayOnly(int layer) {
  if (layer < 0 || size_t(layer) >= m_visibility.size())
    return;
  for (int other = 0; other < int(m_visibility.size()); ++other) {
    if (other != layer)
      SetLayerVisible(other, false);
  }
  SetLayerVisible(layer, true);
  RefreshList();
  Changed();
}

void CViewportLayerMgr::TakeViewportLayer(int layer) {
  if (m_xrefMode || layer < 0 || size_t(layer) >= m_visibility.size())
    return;
  m_viewportLayer = layer;
  m_visibility[size_t(layer)] = true;
}

void CViewportLayerMgr::SetViewportLayer(int layer) {
  if (m_xrefMode || layer < 0 || size_t(layer) >= m_visibility.size())
    return;
  TakeViewportLayer(layer);
  RefreshList();
  Changed();
  // The viewport manager's layer box shows the viewport's layer, or its next commit would put the old one back.
  if (m_owner && m_bound)
    m_owner->OnLayerMgrCurrentLayer(layer);
}

void CViewportLayerMgr::CopyStates() const {
  CLayerTable states(std::max(m_viewportLayer, 0));
  for (int layer = 0; layer < int(m_visibility.size()); ++layer)
    states.SetDisplayed(layer, m_visibility[size_t(layer)]);
  CopyLayerStates(states);
}

bool CViewportLayerMgr::PasteStates() {
  const CLayerTable* states = GetCopiedLayerStates();
  if (!states)
    return false;
  for (int layer = 0; layer < int(m_visibility.size()); ++layer)
    m_visibility[size_t(layer)] = states->IsDisplayed(layer);
  const int current = m_viewportLayer;
  TakeViewportLayer(states->GetCurrentLayer());
  RefreshList();
  Changed();
  if (m_owner && m_bound && m_viewportLayer != current)
    m_owner->OnLayerMgrCurrentLayer(m_viewportLayer);
  return true;
}

bool CViewportLayerMgr::IsXRefRow(int row) const {
  const QListWidgetItem* item = m_list->item(row);
  return item != nullptr && item->data(Qt::UserRole + 1).toInt() >= 0;
}

std::vector<std::pair<QString, int>> CViewportLayerMgr::ContextMenuItems(int pointerRow) const {
  std::vector<std::pair<QString, int>> items;
  if (m_list->selectedItems().size() == 1 && IsXRefRow(pointerRow)) {
    items.emplace_back(QStringLiteral("Select All XRef Layers"), kSelectXRefLayersItem);
    items.emplace_back(QString(), 0);
  }
  items.insert(items.end(), {{QStringLiteral("Display Selected Layers"), 1},
                             {QStringLiteral("Hide Selected Layers"), 2},
                             {QString(), 0},
                             {QStringLiteral("Display All Layers"), 3},
                             {QStringLiteral("Hide All Layers"), 4},
                             {QStringLiteral("Display This Layer Only"), 5},
                             {QString(), 0},
                             {QStringLiteral("Set Current Layer"), 6},
                             {QStringLiteral("Hide Current Layer Allowed"), kHideCurrentAllowedItem}});
  if (!m_groups.empty())
    items.emplace_back(QStringLiteral("Show XRef Layers"), kShowXRefLayersItem);
  items.insert(items.end(), {{QString(), 0},
                             {QStringLiteral("Copy Layer States"), 8},
                             {QStringLiteral("Paste Layer States"), 9},
                             {QString(), 0},
                             {QStringLiteral("Save Layer States && Props"), 10},
                             {QStringLiteral("Load Layer States && Props"), 11},
                             {QString(), 0},
                             {QStringLiteral("Set Layer Properties : Color, LType, Width"), 12}});
  return items;
}

void CViewportLayerMgr::OnContextCommand(int id, int pointerRow) {
  const std::vector<int> selected = SelectedLayers();
  const QListWidgetItem* caretItem = m_list->currentItem();
  if (caretItem == nullptr && !m_list->selectedItems().isEmpty())
    caretItem = m_list->selectedItems().front();
  // A referenced drawing's layer number is not one of the drawing's layers.
  const int caretGroup = caretItem != nullptr ? caretItem->data(Qt::UserRole + 1).toInt() : -1;
  const int caretLayer = caretItem != nullptr ? caretItem->data(Qt::UserRole).toInt() : -1;
  const int caret = caretGroup < 0 ? caretLayer : -1;
  switch (id) {
    case 1:
    case 2:
      for (const auto& [group, layer] : SelectedXRefLayers())
        m_groups[size_t(group)].bits[size_t(layer)] = id == 1;
      for (const int layer : selected)
        SetLayerVisible(layer, id == 1);
      RefreshList();
      Changed();
      break;
    case 3:
    case 4:
      DisplayAll(id == 3);
      break;
    case 5:
      if (caretGroup >= 0 && caretLayer >= 0)
        DisplayOnlyXRefLayer(caretGroup, caretLayer);
      else
        DisplayOnly(caret);
      break;
    case 6:
      SetViewportLayer(caret);
      break;
    case kHideCurrentAllowedItem: {
      int& allowed = GetSettingValues()->HideCurrentLayerAllowed;
      allowed = allowed != 0 ? 0 : 1;
      break;
    }
    case 8:
      CopyStates();
      break;
    case 9:
      PasteStates();
      break;
    case 10:
      AskSave();
      break;
    case 11:
      AskLoad();
      break;
    case 12:
      EditLayerProperties();
      break;
    case kSelectXRefLayersItem:
      SelectGroupRows(pointerRow);
      break;
    case kShowXRefLayersItem:
      ToggleXRefLayers();
      break;
    default:
      break;
  }
}

void CViewportLayerMgr::DisplayOnlyXRefLayer(int group, int layer) {
  if (group < 0 || size_t(group) >= m_groups.size())
    return;
  std::vector<bool>& bits = m_groups[size_t(group)].bits;
  if (layer < 0 || size_t(layer) >= bits.size())
    return;
  std::fill(bits.begin(), bits.end(), false);
  bits[size_t(layer)] = true;
  RefreshList();
  Changed();
}

void CViewportLayerMgr::SelectGroupRows(int pointerRow) {
  if (!IsXRefRow(pointerRow))
    return;
  const int group = m_list->item(pointerRow)->data(Qt::UserRole + 1).toInt();
  for (int row = 0; row < m_list->count(); ++row) {
    QListWidgetItem* item = m_list->item(row);
    item->setSelected(item->data(Qt::UserRole + 1).toInt() == group && item->data(Qt::UserRole).toInt() >= 0);
  }
}

bool CViewportLayerMgr::SaveLayerStates(const QString& path) {
  std::vector<int> layers = SelectedLayers();
  std::vector<unsigned>& order = Layers().GetLayerOrder();
  order.clear();
  if (layers.size() >= 2)
    order.assign(layers.begin(), layers.end());
  std::vector<int> flags(m_visibility.size());
  for (size_t i = 0; i < flags.size(); ++i)
    flags[i] = m_visibility[i] ? 1 : 0;
  MapProps props(m_properties);
  if (!Layers().WriteViewportLayerStates(path, flags, props, m_viewportLayer)) {
    Tell(QStringLiteral("Cannot write the layer states file <%1>.").arg(path));
    return false;
  }
  return true;
}

bool CViewportLayerMgr::LoadLayerStates(const QString& path, const QString& kind) {
  std::vector<int> flags(m_visibility.size());
  for (size_t i = 0; i < flags.size(); ++i)
    flags[i] = m_visibility[i] ? 1 : 0;
  LayerPropertyMap properties = m_properties;
  MapProps props(properties);
  int current = -1;
  if (!Layers().ReadViewportLayerStates(path, kind, flags, props, current)) {
    Tell(QStringLiteral("Cannot read the layer states file <%1>.").arg(path));
    return false;
  }
  // A whole-table file of another layer count, or a damaged one, changes no state.
  if (flags.size() != m_visibility.size()) {
    Tell(QStringLiteral("The layer states file <%1> holds %2 layers, not %3: the layer states stay.")
             .arg(path)
             .arg(flags.size())
             .arg(m_visibility.size()));
    if (kind.compare(QStringLiteral("pro"), Qt::CaseInsensitive) != 0 &&
        kind.compare(QStringLiteral("dat"), Qt::CaseInsensitive) != 0)
      return false;
    flags.assign(m_visibility.size(), 0);
    for (size_t i = 0; i < flags.size(); ++i)
      flags[i] = m_visibility[i] ? 1 : 0;
    current = -1;
  }
  for (size_t i = 0; i < flags.size(); ++i) {
    if (m_xrefMode && m_visibility[i] != (flags[i] != 0))
      SetLayerVisible(int(i), flags[i] != 0);
    m_visibility[i] = flags[i] != 0;
  }
  m_properties = std::move(properties);
  const int before = m_viewportLayer;
  if (current >= 0 && size_t(current) < m_visibility.size() && !m_xrefMode)
    TakeViewportLayer(current);
  RefreshList();
  Changed();
  if (m_owner && m_bound && m_viewportLayer != before)
    m_owner->OnLayerMgrCurrentLayer(m_viewportLayer);
  return true;
}

bool CViewportLayerMgr::ApplyTo(CViewport& viewport) const {
  bool xrefsSame = true;
  for (const XRefGroup& group : m_groups) {
    std::vector<bool> held;
    if (!viewport.GetXRefLayerBits(group.name, held) || held != group.bits) {
      viewport.SetXRefLayerBits(group.name, group.bits);
      xrefsSame = false;
    }
  }
  const bool same = viewport.GetLayerVisibility() == m_visibility && viewport.GetLayer() == m_viewportLayer &&
                    viewport.GetLayerPropertyMap() == m_properties;
  if (same)
    return !xrefsSame;
  viewport.SetLayerVisibility(m_visibility);
  viewport.LayerProperties() = m_properties;
  viewport.SetLayer(m_viewportLayer);
  viewport.InvalidateContents();
  return true;
}

bool CViewportLayerMgr::ApplyTo(CXRef& xref) const {
  std::vector<XRefLayerState> states;
  xref.GetLayerStates(states);
  states.resize(m_xrefStates.size());
  bool changed = false;
  for (size_t layer = 0; layer < m_xrefStates.size(); ++layer) {
    const XRefLayerState& want = m_xrefStates[layer];
    XRefLayerState& state = states[layer];
    if (state.displayed != want.displayed || state.overridden != want.overridden) {
      state.displayed = want.displayed;
      state.overridden = want.overridden;
      changed = true;
    }
    const CLayerPropertyMap have = xref.GetLayerProperties(int(layer));
    const int* values = m_properties[layer].Values;
    if (have.Values[0] != values[0] || have.Values[1] != values[1] || have.Values[2] != values[2]) {
      xref.SetLayerColor(int(layer), values[0]);
      xref.SetLayerLineType(int(layer), values[1]);
      xref.SetLayerWidth(int(layer), values[2]);
      changed = true;
    }
  }
  if (changed) {
    xref.SetLayerStates(states);
    xref.InvalidateExtents();
  }
  return changed;
}

bool RunXRefLayerManager(DrawingDocument& document, CXRef*& xref, QWidget* parent) {
  if (!xref)
    return false;
  CViewportLayerMgr manager(document.GetLayerTable(), *xref, parent);
  const bool ok = LayerMgrDialogRunner() ? LayerMgrDialogRunner()(manager) : manager.exec() == QDialog::Accepted;
  if (!ok)
    return false;
  // The changed copy replaces the reference in one undo level.
  std::unique_ptr<CDrawObject> copy = xref->Clone();
  auto* changed = static_cast<CXRef*>(copy.get());
  if (!manager.ApplyTo(*changed))
    return true;
  DrawingTransaction transaction(document, kUndoChange);
  transaction.Modify(xref, std::move(copy));
  if (transaction.Commit() != 0)
    xref = changed;
  return true;
}

bool RunViewportLayerManager(DrawingDocument& document, CViewport*& viewport, CCommandProcessor* processor,
                             QWidget* parent) {
  if (!viewport)
    return false;
  CViewportLayerMgr manager(document.GetLayerTable(), *viewport, parent, DrawingXRefs(document));
  const bool ok = LayerMgrDialogRunner() ? LayerMgrDialogRunner()(manager) : manager.exec() == QDialog::Accepted;
  if (!ok)
    return false;
  viewport = ChangeViewport(
      document, viewport, [&manager](CViewport& copy) { return manager.ApplyTo(copy); }, processor);
  return true;
}

bool CLayoutViewportLayerManagerCommand::Start() {
  if (CViewport* viewport = CurrentViewport(GetProcessor())) {
    Run(viewport);
    return true;
  }
  CDrawObject* current = GetProcessor() ? GetProcessor()->GetCurrentObject() : nullptr;
  if (current && !current->IsErased() && current->GetTypeCode() == EntityType::kExternalReference) {
    RunXRef(static_cast<CXRef*>(current));
    return true;
  }
  return false;
}

void CLayoutViewportLayerManagerCommand::RunXRef(CXRef* xref) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  RunXRefLayerManager(*document, xref, nullptr);
  SendCommand(CommandIds::kDotRD2);
  // Started from the viewport manager with Shift: that manager comes back.
  if (GetCommandId() == CommandIds::kDotVPLM3 && GetProcessor()) {
    GetProcessor()->SetCurrentObject(xref);
    GetProcessor()->GetHost().PostCommandLater(int(CommandIds::kDotVQ), 50);
  }
}

QString CLayoutViewportLayerManagerCommand::GetTitle() const {
  return QStringLiteral("Viewport Layer Mgr");
}

QString CLayoutViewportLayerManagerCommand::GetPrompt() const {
  return QStringLiteral("Pick Viewport> ") + GetInputText();
}

CCommandResult CLayoutViewportLayerManagerCommand::OnPointInput(const CFPoint& point) {
  DrawingDocument* document = GetDocument();
  if (CViewport* viewport = document ? FindViewportAt(*document, point) : nullptr) {
    Run(viewport);
  } else if (CXRef* xref = document ? XRefAt(*document, point) : nullptr) {
    RunXRef(xref);
  }
  return CCommandResult(CCommandResult::kDone);
}

void CLayoutViewportLayerManagerCommand::Run(CViewport* viewport) {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  RunViewportLayerManager(*document, viewport, GetProcessor(), nullptr);
  SendCommand(CommandIds::kDotRD2);
  if (GetCommandId() == CommandIds::kDotVPLM2 && GetProcessor()) {
    GetProcessor()->SetCurrentObject(viewport);
    GetProcessor()->GetHost().PostCommandLater(int(CommandIds::kDotVQ), 50);
  }
}
