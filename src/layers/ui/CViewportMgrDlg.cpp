/*
 * Edits the viewports and external references of the current layout, one list row at a time.
 * Selecting a row loads its object into the controls; leaving the row or pressing "OK" commits
 * them through an undoable change that may replace the object by a copy, so m_rows, m_selected,
 * m_rememberedActive and the open layer manager have to follow that copy. A new angle or zoom is
 * not applied here: the dialog stores it as pending on the viewport, posts a command and closes.
 * Static state carries the row, the viewport and unfinished border changes to the next opening.
 */
#include "layers/ui/CViewportMgrDlg.h"

#include "app/CDrawingTabs.h"
#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/Palette.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "layers/CViewport.h"
#include "layers/ui/CViewportLayerMgr.h"
#include "layers/ui/ViewportChange.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

IMPLEMENT_SERIAL(CViewportMgrCommand, CCommand, 1, ClassCategory::plain);

namespace {

const QString kPlacementKey = QStringLiteral("Dialog\\ViewportMgr8");

ViewportMgrRunner& ViewportMgrDialogRunner() {
  static ViewportMgrRunner runner;
  return runner;
}

ViewportNameAsker& NameAsker() {
  static ViewportNameAsker asker;
  return asker;
}

// Border changes the last angle or zoom command left for the next opening.
struct PendingBorder {
  bool scale = false;
  bool rotate = false;
};
PendingBorder& Pending() {
  static PendingBorder pending;
  return pending;
}

bool ParseNumber(const QString& text, double& value) {
  bool ok = false;
  value = QLocale::c().toDouble(text.trimmed(), &ok);
  return ok && std::isfinite(value);
}

// Twelve significant digits hide the rounding noise of the conversions: an angle of
// 29.999999999999996 degrees is shown as 30.
QString NumberText(double value) {
  return QString::number(value, 'g', 12);
}

CommandHost& HostOf(CCommandProcessor& processor) {
  return processor.GetHost();
}

}  // namespace

// An empty function brings the ordinary exec() back, because Start tests the stored runner before
// calling it.
void SetViewportMgrRunner(ViewportMgrRunner runner) {
  ViewportMgrDialogRunner() = std::move(runner);
}

void SetViewportNameAsker(ViewportNameAsker asker) {
  NameAsker() = std::move(asker);
}

// The name is written only when the input was accepted; after a cancel the caller's string is as
// it was.
bool AskViewportName(QString& name, QWidget* parent) {
  if (NameAsker())
    return NameAsker()(name);
  bool ok = false;
  const QString text = QInputDialog::getText(parent, QStringLiteral("Enter Viewport Name"), QString(),
                                             QLineEdit::Normal, name, &ok);
  if (ok)
    name = text;
  return ok;
}

// Row to select at the next opening, -1 for none. FillList changes it through a reference and
// consults it only when no remembered viewport is found.
int& CViewportMgrDlg::RememberedRow() {
  static int row = -1;
  return row;
}

// Held as an address only: FillList passes it to LatestViewport and works with the result, and
// nothing here reads the object through this pointer.
const CDrawObject*& CViewportMgrDlg::RememberedViewport() {
  static const CDrawObject* viewport = nullptr;
  return viewport;
}

// The index is the position in the layout's object array, not the list row. An unnamed viewport at
// index 12 on layer 5 called "Walls" reads "VPort#12 Lay=5 Walls"; where the layer has no name, or
// its name is just its number, it reads "VPort#12 Lay=5".
QString CViewportMgrDlg::RowText(DrawingDocument& document, CViewport& viewport, int index) {
  QString name;
  viewport.GetName(name);
  if (!name.isEmpty())
    return name;
  const int layer = viewport.GetLayer();
  const QString layerName = document.GetLayerTable().LayerName(layer);
  const QString label = layerName.isEmpty() || layerName == QString::number(layer)
                            ? QString::number(layer)
                            : QStringLiteral("%1 %2").arg(layer).arg(layerName);
  return QStringLiteral("VPort#%1 Lay=%2").arg(index).arg(label);
}

namespace {

// "%d %s" for a named layer, else the number.
QString LayerLabel(DrawingDocument& document, int layer) {
  const QString name = document.GetLayerTable().LayerName(layer);
  return name.isEmpty() || name == QString::number(layer) ? QString::number(layer)
                                                          : QStringLiteral("%1 %2").arg(layer).arg(name);
}

// A COLORREF keeps red in its lowest byte, the reverse of QColor's packed form, so the channels
// are passed one by one.
QColor MapColor(int number) {
  const COLORREF rgb = ColorIndexToRGB(number);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

bool IsLiveXRef(const CDrawObject* object) {
  return object && !object->IsErased() && object->GetTypeCode() == EntityType::kExternalReference;
}

}  // namespace

CViewportMgrDlg::CViewportMgrDlg(DrawingDocument& document, CCommandProcessor& processor, quint32 commandId,
                                 QWidget* parent)
    : CDialogEx(467, parent), m_document(document), m_processor(processor) {
  setWindowTitle(QStringLiteral("Viewport Mgr"));
  Settings& configuration = *GetSettingValues();
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Viewports and XRefs in current tab:"), this), 0, 0);
  m_list = new QListWidget(this);
  grid->addWidget(m_list, 1, 0, 8, 1);

  auto* states = new QVBoxLayout;
  m_active = new QCheckBox(QStringLiteral("Active"), this);
  m_border = new QCheckBox(QStringLiteral("Border"), this);
  m_lock = new QCheckBox(QStringLiteral("Lock Zoom"), this);
  m_opaque = new QCheckBox(QStringLiteral("Opaque"), this);
  for (QCheckBox* box : {m_active, m_border, m_lock, m_opaque})
    states->addWidget(box);
  grid->addLayout(states, 1, 1);

  auto* form = new QFormLayout;
  m_linetypeScale = new QLineEdit(this);
  form->addRow(QStringLiteral("LineType Scale"), m_linetypeScale);
  m_color = new QSpinBox(this);
  m_color->setRange(0, 255);
  form->addRow(QStringLiteral("Border Color:"), m_color);
  m_layer = new QComboBox(this);
  // One entry for each layer number from 0 without gaps, so the combo index is the layer number.
  // LoadSelected and CommitSelected use it as such; sorting or filtering the entries would move
  // objects to other layers.
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    const QString name = document.GetLayerTable().LayerName(layer);
    m_layer->addItem(name.isEmpty() || name == QString::number(layer) ? QString::number(layer)
                                                                      : QStringLiteral("%1 %2").arg(layer).arg(name));
  }
  form->addRow(QStringLiteral("Layer"), m_layer);
  m_angle = new QLineEdit(this);
  m_applyAngle = new QPushButton(QStringLiteral("R"), this);
  m_applyAngle->setToolTip(QStringLiteral("Set Rotation point and Apply angle"));
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(m_angle);
  angleRow->addWidget(m_applyAngle);
  form->addRow(QStringLiteral("Angle:"), angleRow);
  m_zoom = new QLineEdit(this);
  m_applyZoom = new QPushButton(QStringLiteral("R"), this);
  m_applyZoom->setToolTip(QStringLiteral("Set Center point and Apply zoom value"));
  auto* zoomRow = new QHBoxLayout;
  zoomRow->addWidget(m_zoom);
  zoomRow->addWidget(m_applyZoom);
  form->addRow(QStringLiteral("Zoom Val:"), zoomRow);
  m_scaleBorder = new QCheckBox(QStringLiteral("Scale Border "), this);
  m_scaleBorder->setChecked(configuration.VPScaleBorder != 0);
  form->addRow(m_scaleBorder);
  m_useCenter = new QRadioButton(QStringLiteral("Use Viewport Center"), this);
  m_askPoint = new QRadioButton(QStringLiteral("Ask for Point"), this);
  m_useCenter->setChecked(true);
  form->addRow(m_useCenter);
  form->addRow(m_askPoint);
  m_viewportSnap = new QCheckBox(QStringLiteral("Viewports"), this);
  m_viewportSnap->setToolTip(QStringLiteral("Snap to objects inside Viewports"));
  m_viewportSnap->setChecked(configuration.ViewportSnap != 0);
  m_xrefSnap = new QCheckBox(QStringLiteral("X-Refs"), this);
  m_xrefSnap->setToolTip(QStringLiteral("Snap to objects inside X-Refs"));
  m_xrefSnap->setChecked(configuration.XRefSnap != 0);
  auto* snaps = new QHBoxLayout;
  snaps->addWidget(new QLabel(QStringLiteral("Snaps inside..."), this));
  snaps->addWidget(m_viewportSnap);
  snaps->addWidget(m_xrefSnap);
  form->addRow(snaps);
  m_batch = new QLineEdit(this);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  auto* batchRow = new QHBoxLayout;
  batchRow->addWidget(m_batch);
  batchRow->addWidget(browse);
  form->addRow(QStringLiteral("EDit Batch File:"), batchRow);
  m_noteLabel = new QLabel(this);
  auto* mapButton = new QPushButton(QStringLiteral("VB Note:"), this);
  form->addRow(mapButton, m_noteLabel);
  // The border map shows the notes.
  connect(mapButton, &QPushButton::clicked, this,
          [this] { HostOf(m_processor).SendCommand(int(CommandIds::kVB)); });
  m_note = new QLineEdit(this);
  form->addRow(QString(), m_note);
  grid->addLayout(form, 2, 1);

  auto* tools = new QHBoxLayout;
  m_layerManager = new QPushButton(QStringLiteral("Viewport Layer Mgr..."), this);
  m_remove = new QPushButton(QStringLiteral("Remove"), this);
  m_remove->setToolTip(QStringLiteral("Remove selected viewport"));
  m_edit = new QPushButton(QStringLiteral("Edit"), this);
  m_edit->setToolTip(QStringLiteral("Edit viewport data in model space"));
  m_name = new QPushButton(QStringLiteral("Name"), this);
  m_name->setToolTip(QStringLiteral("Set viewport name"));
  for (QPushButton* button : {m_layerManager, m_remove, m_edit, m_name})
    tools->addWidget(button);
  grid->addLayout(tools, 9, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  grid->addWidget(buttons, 10, 0, 1, 2);

  connect(buttons, &QDialogButtonBox::accepted, this, &CViewportMgrDlg::OnOK);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { OnSelectionChanged(); });
  // textEdited comes only from the user's typing, not from setText, so loading a row leaves the
  // untouched flags set.
  connect(m_angle, &QLineEdit::textEdited, this, [this] {
    m_angleUntouched = false;
    UpdateControls();
  });
  connect(m_zoom, &QLineEdit::textEdited, this, [this] {
    m_zoomUntouched = false;
    UpdateControls();
  });
  connect(m_angle, &QLineEdit::returnPressed, this, &CViewportMgrDlg::ApplyAngle);
  connect(m_zoom, &QLineEdit::returnPressed, this, &CViewportMgrDlg::ApplyZoom);
  // valueChanged also fires for setValue, unlike the signals of the edit fields, so m_loading has
  // to tell a loaded colour from a chosen one.
  connect(m_color, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    if (!m_loading)
      m_colorTouched = true;
  });
  connect(m_applyAngle, &QPushButton::clicked, this, &CViewportMgrDlg::ApplyAngle);
  connect(m_applyZoom, &QPushButton::clicked, this, &CViewportMgrDlg::ApplyZoom);
  // clicked is not sent by setChecked, so showing a row's state does not switch the viewport. The
  // viewport switched on here is remembered for EndPreview.
  connect(m_active, &QCheckBox::clicked, this, [this](bool on) {
    if (!m_selected)
      return;
    ActivateViewport(m_document, m_selected, on);
    m_rememberedActive = on ? m_selected : nullptr;
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Viewport EDit Batch File"),
                                                      GetSettingValues()->BatchPath);
    if (path.isEmpty())
      return;
    // A file of the data folder is kept by the folder's name, so the drawing finds it on another machine.
    const QString data = GetDataFolder();
    // startsWith compares case-sensitively; a path that spells the folder differently is kept as
    // it was chosen.
    m_batch->setText(!data.isEmpty() && path.startsWith(data) ? QStringLiteral("$ZNWPATH/") + path.mid(data.size())
                                                              : path);
  });
  connect(m_name, &QPushButton::clicked, this, [this] {
    if (!m_selected)
      return;
    QString name;
    m_selected->GetName(name);
    if (AskViewportName(name, this))
      OnNameViewport(name);
  });
  connect(m_remove, &QPushButton::clicked, this, [this] {
    if (m_selected || m_selectedXRef)
      OnRemove(AskYesNo(QStringLiteral("Are you sure?")));
  });
  connect(m_edit, &QPushButton::clicked, this, &CViewportMgrDlg::OnEditInModel);
  connect(m_layerManager, &QPushButton::clicked, this, [this] {
    OnLayerManagerButton((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
  });

  RestorePlacement(kPlacementKey, 0);
  FillList();
  // The setting's colour stands only where no viewport gives its own: taking
  // it over a selected one would recolour that viewport at "OK".
  if (commandId == CommandIds::kVQ && !m_selected) {
    int color = configuration.VPBorderColor;
    if (color < 0 || color > 255)
      color = 0;
    m_color->setValue(color);
  }
  // Needs the selection FillList made: the border change left by the last command goes to the
  // selected viewport.
  FinishPendingBorderChanges();
}

CViewportMgrDlg::~CViewportMgrDlg() {
  // The layer manager is a child window: it goes with this dialog and tells it nothing.
  if (m_layerMgr)
    m_layerMgr->DetachOwner();
}

// Searches by address and reads only the object the layout holds, since the pointer passed in may
// belong to an object that no longer exists.
bool CViewportMgrDlg::IsLive(const CDrawObject* object) const {
  if (!object)
    return false;
  for (const auto& held : m_document.GetCurrentObjectArray()) {
    if (held.get() == object)
      return !held->IsErased();
  }
  return false;
}

// Counts how many of the wanted addresses are still live in the layout; all found means nothing to
// do. With five rows, one of them erased, found is 4 against 5, and the list is rebuilt. The set
// counts an object once, even when it is both a row and the selection.
void CViewportMgrDlg::DropDeadRows() {
  // Erased or gone (its drawing closed): one pass over the layout, whatever the number of rows.
  std::unordered_set<const CDrawObject*> wanted(m_rows.begin(), m_rows.end());
  for (const CDrawObject* held : {static_cast<const CDrawObject*>(m_selected), static_cast<const CDrawObject*>(m_selectedXRef),
                                  static_cast<const CDrawObject*>(m_rememberedActive)})
    if (held)
      wanted.insert(held);
  size_t found = 0;
  for (const auto& object : m_document.GetCurrentObjectArray())
    if (!object->IsErased() && wanted.count(object.get()) != 0)
      ++found;
  if (found == wanted.size())
    return;
  if (m_rememberedActive && !IsLive(m_rememberedActive))
    m_rememberedActive = nullptr;
  // Cleared before the refill, so that no later step commits the controls' values into an object
  // that is gone. FillList selects afresh, without the remembered row.
  m_selected = nullptr;
  m_selectedXRef = nullptr;
  RememberedRow() = -1;
  RememberedViewport() = nullptr;
  FillList();
}

// A plain click toggles the layer manager that stays open beside this dialog. With Shift the
// dialog closes instead and a posted command opens the manager alone. Either way of opening
// commits the row first, so that the manager reads the layer and settings shown here.
void CViewportMgrDlg::OnLayerManagerButton(bool shift) {
  DropDeadRows();
  if (m_layerMgr && !shift) {
    m_layerMgr->close();
    return;
  }
  if ((!m_selected && !m_selectedXRef) || !CommitSelected())
    return;
  if (shift) {
    if (m_selected) {
      CloseWithCommand(CommandIds::kDotVPLM2, false, false);
      return;
    }
    // The reference's layer manager alone, then this dialog on the same row.
    m_processor.SetCurrentObject(m_selectedXRef);
    HostOf(m_processor).PostCommandLater(int(CommandIds::kDotVPLM3), 50);
    m_postedCommand = true;
    // References are remembered by row: FillList prefers a remembered viewport over the row, so
    // that pointer must be null here.
    RememberedRow() = m_list->currentRow();
    RememberedViewport() = nullptr;
    EndPreview();
    SavePlacement(kPlacementKey);
    GetSettingValues()->VPBorderColor = m_color->value();
    accept();
    return;
  }
  m_layerMgr = new CViewportLayerMgr(m_document, &m_processor, this, this);
  // Shown first: its placement beside this dialog needs its size.
  m_layerMgr->show();
  BindLayerMgr();
}

// Points the open layer manager at the selected object and places it beside the dialog. It has to
// run after each replacement of the selected object by a copy, else the manager would go on with
// the old one.
void CViewportMgrDlg::BindLayerMgr() {
  if (!m_layerMgr)
    return;
  const int row = m_list->currentRow();
  const QString title = row >= 0 && row < m_list->count() ? m_list->item(row)->text() : QString();
  if (m_selected)
    m_layerMgr->SetViewport(m_selected, title);
  else if (m_selectedXRef)
    m_layerMgr->SetXRef(static_cast<CXRef*>(m_selectedXRef), title);
  else
    m_layerMgr->Unbind();
  // Beside this dialog: on its right, else on its left, else against the screen's right edge.
  const QRect frame = frameGeometry();
  const int width = m_layerMgr->frameGeometry().width();
  // With a screen from 0 to 1919, a manager 300 wide and a dialog from 1200 to 1799, the right
  // side would need 1803 + 300 = 2103, which is too far. The left side gives 1200 - 300 - 4 = 896,
  // which fits.
  QPoint at(frame.right() + 4, frame.top());
  if (const QScreen* screen = this->screen(); screen && at.x() + width > screen->availableGeometry().right()) {
    const QRect area = screen->availableGeometry();
    const int left = frame.left() - width - 4;
    at.setX(left >= area.left() ? left : std::max(area.left(), area.right() - width));
  }
  m_layerMgr->move(at);
}

// The member is cleared and the owner detached before close(), so that closing does not come back
// through OnLayerMgrClosed and delete the manager from there as well.
void CViewportMgrDlg::CloseLayerMgr() {
  if (!m_layerMgr)
    return;
  CViewportLayerMgr* manager = m_layerMgr;
  m_layerMgr = nullptr;
  manager->DetachOwner();
  manager->close();
  manager->deleteLater();
}

// QDialog's accept and reject both end here, so the layer manager goes with the dialog whichever
// way it closes.
void CViewportMgrDlg::done(int result) {
  CloseLayerMgr();
  CDialogEx::done(result);
}

// Called by the manager while it is closing, hence deleteLater: deleting it at once would destroy
// an object whose method is still running. The member is null from here on, and the next click on
// the button makes a new manager.
void CViewportMgrDlg::OnLayerMgrClosed() {
  if (CViewportLayerMgr* manager = std::exchange(m_layerMgr, nullptr))
    manager->deleteLater();
}

void CViewportMgrDlg::OnLayerMgrReplaced(CDrawObject* old, CDrawObject* copy) {
  // The row stays where it is; only its object and text follow the copy.
  const auto found = std::find(m_rows.begin(), m_rows.end(), old);
  if (found == m_rows.end())
    return;
  *found = copy;
  if (m_selected == old)
    m_selected = AsViewport(copy);
  if (m_selectedXRef == old)
    m_selectedXRef = copy;
  if (m_rememberedActive == old)
    m_rememberedActive = AsViewport(copy);
  RefreshRowText(int(found - m_rows.begin()));
}

// The viewport already has this layer; only the combo box follows. Left behind, the box would make
// the next CommitSelected write the old layer back.
void CViewportMgrDlg::OnLayerMgrCurrentLayer(int layer) {
  if (layer < 0 || layer >= m_layer->count())
    return;
  m_loading = true;
  m_layer->setCurrentIndex(layer);
  m_loading = false;
  RefreshRowText(m_list->currentRow());
}

void CViewportMgrDlg::RefreshRowText(int row) {
  if (row < 0 || row >= int(m_rows.size()) || row >= m_list->count())
    return;
  if (CViewport* viewport = AsViewport(m_rows[size_t(row)]))
    m_list->item(row)->setText(RowText(m_document, *viewport, ViewportIndex(m_document, viewport)));
}

// Lists the viewports first, then the live references, and picks the row to select. The order of
// preference is the remembered viewport, the remembered row, the processor's current viewport,
// then row 0. m_rows and the list widget are filled in step, so a row number means the same object
// in both.
void CViewportMgrDlg::FillList() {
  m_loading = true;
  m_list->clear();
  m_rows.clear();
  m_selected = nullptr;
  m_selectedXRef = nullptr;
  const CDrawObjectArray& objects = m_document.GetCurrentObjectArray();
  CViewport* current = CurrentViewport(&m_processor);
  int& remembered = RememberedRow();
  // The viewport worked on last, through the copies that replaced it since.
  CViewport* rememberedViewport =
      RememberedViewport() ? LatestViewport(m_document, RememberedViewport()) : nullptr;
  if (rememberedViewport)
    remembered = -1;
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CViewport* viewport = AsViewport(objects[i]);
    if (!viewport)
      continue;
    if (viewport->IsBorderHighlighted())
      m_rememberedActive = viewport;
    if (viewport == rememberedViewport || (!rememberedViewport && viewport == current && remembered < 0))
      remembered = int(m_rows.size());
    m_rows.push_back(viewport);
    m_list->addItem(RowText(m_document, *viewport, int(i)));
  }
  for (const auto& object : objects) {
    if (!IsLiveXRef(object.get()))
      continue;
    QString path;
    object->GetName(path);
    m_rows.push_back(object.get());
    m_list->addItem(QStringLiteral("XREF:%1 Layer=%2")
                        .arg(QFileInfo(NativePathFromStored(path)).completeBaseName(),
                             LayerLabel(m_document, object->GetLayer())));
  }
  // Released before SelectRow, whose signal has to reach OnSelectionChanged to load the row.
  m_loading = false;
  if (m_rows.empty()) {
    UpdateControls();
    BindLayerMgr();
    return;
  }
  if (remembered < 0 || remembered >= int(m_rows.size()))
    remembered = 0;
  SelectRow(remembered);
}

void CViewportMgrDlg::SelectRow(int row) {
  if (row < 0 || row >= int(m_rows.size()))
    return;
  // setCurrentRow sends no signal for the row that is current already, so the handler is called
  // directly in that case.
  if (m_list->currentRow() == row)
    OnSelectionChanged();
  else
    m_list->setCurrentRow(row);
}

// Moves the selection from one object to the next, committing the first before the second is
// loaded. A typed but unapplied angle or zoom is not part of that commit and is dropped when
// LoadSelected fills the fields again.
void CViewportMgrDlg::OnSelectionChanged() {
  if (m_loading)
    return;
  DropDeadRows();
  const int row = m_list->currentRow();
  CDrawObject* next = row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
  CDrawObject* previous = m_selected ? m_selected : m_selectedXRef;
  if (next == previous)
    return;
  // The edits of the row left go into its object; a refused value keeps the row.
  if (previous && !CommitSelected()) {
    // Setting the row back sends the same signal again; m_loading stops it from starting a second
    // commit and a second refusal.
    m_loading = true;
    m_list->setCurrentRow(int(std::find(m_rows.begin(), m_rows.end(), previous) - m_rows.begin()));
    m_loading = false;
    return;
  }
  m_selected = AsViewport(next);
  m_selectedXRef = IsLiveXRef(next) ? next : nullptr;
  LoadSelected();
}

void CViewportMgrDlg::LoadSelected() {
  m_loading = true;
  m_angleUntouched = true;
  m_zoomUntouched = true;
  m_colorTouched = false;
  if (m_selected) {
    CViewport& viewport = *m_selected;
    // The viewport keeps radians and a scale factor, the fields show degrees and the inverse: a
    // scale of 0.02 appears as zoom value 50. A scale of 0 appears as 1, which avoids the
    // division.
    m_angle->setText(NumberText(viewport.GetViewAngle() * kDegPerRad));
    m_zoom->setText(NumberText(viewport.GetScale() != 0.0 ? 1.0 / viewport.GetScale() : 1.0));
    // Blank stands for no linetype scale of its own; CommitSelected turns a blank field into -1.
    m_linetypeScale->setText(viewport.GetLinetypeScale() > 0.0 ? NumberText(viewport.GetLinetypeScale()) : QString());
    const int color = RGBToColorIndex(viewport.GetColor());
    // A colour without a palette number leaves the box at its former value. That value is not
    // written back, since m_colorTouched is still false.
    if (color >= 0 && color <= 255)
      m_color->setValue(color);
    m_layer->setCurrentIndex(viewport.GetLayer());
    const QString note = viewport.GetNote();
    // "#" is shown for an empty note; CommitSelected turns it into an empty text again.
    m_note->setText(note.isEmpty() ? QStringLiteral("#") : note);
    m_batch->setText(viewport.GetEditBatchFile());
    m_active->setChecked(viewport.IsBorderHighlighted());
    m_border->setChecked(viewport.IsBorderShown());
    m_lock->setChecked(viewport.IsZoomLocked());
    m_opaque->setChecked(viewport.IsOpaque());
    m_noteLabel->setText(
        QStringLiteral("#=%1 / 1:%2")
            .arg(m_document.GetDrawingTabs().GetTabLabel(),
                 QString::asprintf("%.2f", viewport.GetScale() != 0.0 ? 1.0 / viewport.GetScale() : 0.0)));
    // In the colour the border map gave the viewport's label.
    QPalette notePalette = m_noteLabel->palette();
    notePalette.setColor(QPalette::WindowText,
                         viewport.GetMapColor() >= 0 ? MapColor(viewport.GetMapColor())
                                                     : palette().color(QPalette::WindowText));
    m_noteLabel->setPalette(notePalette);
  }
  if (m_selectedXRef)
    m_layer->setCurrentIndex(m_selectedXRef->GetLayer());
  m_loading = false;
  UpdateControls();
  BindLayerMgr();
}

void CViewportMgrDlg::UpdateControls() {
  const bool any = m_selected != nullptr;
  for (QWidget* widget : std::initializer_list<QWidget*>{m_layerManager, m_remove, m_edit, m_name, m_lock, m_active,
                                                         m_border, m_opaque, m_angle, m_zoom, m_linetypeScale})
    widget->setEnabled(any);
  // A reference: its layer and its removal.
  m_remove->setEnabled(any || m_selectedXRef != nullptr);
  m_layerManager->setEnabled(any || m_selectedXRef != nullptr);
  m_layerManager->setText(m_selectedXRef ? QStringLiteral("XRef Layer Mgr...") : QStringLiteral("Viewport Layer Mgr..."));
  m_applyAngle->setEnabled(any && !m_angleUntouched);
  m_applyZoom->setEnabled(any && !m_zoomUntouched);
  // The border and centre options matter only for a new angle or zoom, so they wait until one is
  // typed.
  const bool touched = !m_angleUntouched || !m_zoomUntouched;
  m_scaleBorder->setEnabled(touched);
  m_useCenter->setEnabled(touched);
  m_askPoint->setEnabled(touched);
  // One check box serves two settings: it means rotating the border when only the angle was
  // edited, and scaling it otherwise.
  m_scaleBorder->setText(!m_zoomUntouched || m_angleUntouched ? QStringLiteral("Scale Border ")
                                                              : QStringLiteral("Rotate Border"));
}

void CViewportMgrDlg::Refuse(const QString& text) {
  m_lastRefusal = text;
  ShowMessage(text);
}

bool CViewportMgrDlg::ReadAngle(double& radians) {
  double degrees = 0.0;
  if (!ParseNumber(m_angle->text(), degrees)) {
    Refuse(QStringLiteral("The angle \"%1\" is not a number.").arg(m_angle->text()));
    return false;
  }
  radians = degrees / kDegPerRad;
  return true;
}

bool CViewportMgrDlg::ReadZoom(double& value) {
  if (!ParseNumber(m_zoom->text(), value) || value <= 0.0) {
    Refuse(QStringLiteral("The zoom value \"%1\" must be a number greater than 0.").arg(m_zoom->text()));
    return false;
  }
  return true;
}

// Writes the controls into the selected object, the layer alone for a reference. False means that
// a value was refused and the caller must keep the row; nothing selected or nothing changed counts
// as success. Angle and zoom are left to CloseWithCommand.
bool CViewportMgrDlg::CommitSelected() {
  DropDeadRows();
  if (m_selectedXRef) {
    const int layer = m_layer->currentIndex();
    if (layer < 0 || layer == m_selectedXRef->GetLayer())
      return true;
    std::unique_ptr<CDrawObject> copy = m_selectedXRef->Clone();
    copy->SetLayer(layer);
    // Taken before the copy is moved into the transaction, which leaves the unique_ptr empty. It
    // replaces the old pointer only once the commit has gone through.
    CDrawObject* changed = copy.get();
    DrawingTransaction transaction(m_document, kUndoChange);
    transaction.Modify(m_selectedXRef, std::move(copy));
    if (transaction.Commit() != 0) {
      std::replace(m_rows.begin(), m_rows.end(), m_selectedXRef, changed);
      m_selectedXRef = changed;
      // The layer manager reads the copy again.
      BindLayerMgr();
    }
    return true;
  }
  if (!m_selected)
    return true;
  // -1 is the value for a blank field. Text that is not blank must parse to more than 0, so a
  // typed "0" or "-1" is refused.
  double linetypeScale = -1.0;
  const QString scaleText = m_linetypeScale->text().trimmed();
  if (!scaleText.isEmpty() && (!ParseNumber(scaleText, linetypeScale) || linetypeScale <= 0.0)) {
    Refuse(QStringLiteral("The line-type scale \"%1\" must be a number greater than 0, or blank.").arg(scaleText));
    return false;
  }
  const bool border = m_border->isChecked();
  const bool lock = m_lock->isChecked();
  const bool opaque = m_opaque->isChecked();
  // A colour the palette has no number for stays unless the user chose another.
  const COLORREF color = m_colorTouched ? ColorIndexToRGB(m_color->value()) : m_selected->GetColor();
  const int layer = m_layer->currentIndex();
  QString note = m_note->text();
  if (note == QStringLiteral("#"))
    note.clear();
  const QString batch = m_batch->text().trimmed();
  // Noted with the row while m_selected still names the old object; afterwards the pointers are
  // moved over to the copy.
  const bool wasActive = m_selected == m_rememberedActive;
  const int row = int(std::find(m_rows.begin(), m_rows.end(), m_selected) - m_rows.begin());
  CViewport* changed = ChangeViewport(
      m_document, m_selected,
      [&](CViewport& viewport) {
        // Returning false when nothing differs tells ChangeViewport that there is no change to
        // make. A linetype scale of 0 or less is compared as -1, so a blank field equals it;
        // without that, merely leaving such a row would count as an edit.
        const bool same = viewport.IsBorderShown() == border && viewport.IsZoomLocked() == lock &&
                          viewport.IsOpaque() == opaque && viewport.GetColor() == color &&
                          viewport.GetLayer() == layer && viewport.GetNote() == note &&
                          viewport.GetEditBatchFile() == batch &&
                          (viewport.GetLinetypeScale() > 0.0 ? viewport.GetLinetypeScale() : -1.0) == linetypeScale;
        if (same)
          return false;
        viewport.ShowBorder(border);
        viewport.SetZoomLocked(lock);
        viewport.SetOpaque(opaque);
        viewport.SetColor(color);
        if (viewport.GetLayer() != layer) {
          viewport.SetLayer(layer);
          // The viewport shows the layer it lies on.
          std::vector<bool> shown = viewport.GetLayerVisibility();
          if (size_t(layer) < shown.size() && !shown[size_t(layer)]) {
            shown[size_t(layer)] = true;
            viewport.SetLayerVisibility(shown);
          }
        }
        viewport.SetNote(note);
        viewport.SetEditBatchFile(batch);
        viewport.SetLinetypeScale(linetypeScale);
        return true;
      },
      &m_processor);
  if (changed && changed != m_selected) {
    if (wasActive)
      m_rememberedActive = changed;
    m_rows[size_t(row)] = changed;
    m_selected = changed;
    // The layer manager reads the copy again, with the layer this dialog gave it.
    BindLayerMgr();
  }
  return true;
}

// Hands the typed angle or zoom to a command and closes the dialog. Both numbers are checked
// before anything is written, so a refused one leaves the viewport as it was and the dialog open.
void CViewportMgrDlg::CloseWithCommand(quint32 id, bool angle, bool zoom) {
  if (!m_selected)
    return;
  double radians = 0.0;
  double value = 1.0;
  if ((angle && !ReadAngle(radians)) || (zoom && !ReadZoom(value)))
    return;
  if (!CommitSelected())
    return;
  Settings& configuration = *GetSettingValues();
  // Taken only after CommitSelected, which may have put a copy in m_selected; the pending values
  // have to reach that copy, not the old object.
  CViewport& viewport = *m_selected;
  if (angle) {
    viewport.SetPendingAngle(radians);
    // The box speaks for the setting only when one value is sent. With angle and zoom together
    // both settings stay as stored, and Pending takes them from there.
    if (!zoom)
      configuration.VPRotateBorder = m_scaleBorder->isChecked() ? 1 : 0;
    Pending().rotate = configuration.VPRotateBorder != 0;
  }
  if (zoom) {
    viewport.SetPendingZoom(value);
    if (!angle)
      configuration.VPScaleBorder = m_scaleBorder->isChecked() ? 1 : 0;
    Pending().scale = configuration.VPScaleBorder != 0;
  }
  // The edit command never takes the viewport's centre, whatever the radio button says.
  viewport.SetUseCenter(m_useCenter->isChecked() && id != CommandIds::kDotVPED);
  m_processor.SetCurrentObject(&viewport);
  HostOf(m_processor).PostCommandLater(int(id), 50);
  m_postedCommand = true;
  RememberedRow() = m_list->currentRow();
  // The posted command may replace the viewport again; the next FillList finds its successor from
  // this address.
  RememberedViewport() = &viewport;
  EndPreview();
  SavePlacement(kPlacementKey);
  configuration.VPBorderColor = m_color->value();
  accept();
}

void CViewportMgrDlg::ApplyAngle() {
  CloseWithCommand(CommandIds::kDotVPA, true, false);
}

void CViewportMgrDlg::ApplyZoom() {
  CloseWithCommand(CommandIds::kDotVZM, false, true);
}

// The edited fields choose the way out: angle and zoom together post one combined command, a
// single one posts its own, and with neither the row is committed and the dialog closes. That last
// way forgets the row and the viewport, so the next opening starts from the processor's current
// viewport.
void CViewportMgrDlg::OnOK() {
  Settings& configuration = *GetSettingValues();
  configuration.ViewportSnap = m_viewportSnap->isChecked() ? 1 : 0;
  configuration.XRefSnap = m_xrefSnap->isChecked() ? 1 : 0;
  if (!m_angleUntouched && !m_zoomUntouched) {
    CloseWithCommand(CommandIds::kDotVPB, true, true);
    return;
  }
  if (!m_angleUntouched) {
    ApplyAngle();
    return;
  }
  if (!m_zoomUntouched) {
    ApplyZoom();
    return;
  }
  if (!CommitSelected())
    return;
  RememberedRow() = -1;
  RememberedViewport() = nullptr;
  EndPreview();
  SavePlacement(kPlacementKey);
  configuration.VPBorderColor = m_color->value();
  accept();
}

// Drops the edits of the row still shown. Rows left earlier were committed at that moment and stay
// changed.
void CViewportMgrDlg::reject() {
  // Nothing typed here reaches the viewport; the settings stay.
  EndPreview();
  SavePlacement(kPlacementKey);
  RememberedRow() = -1;
  RememberedViewport() = nullptr;
  CDialogEx::reject();
}

// Puts the border highlight back on the remembered viewport if it was lost meanwhile. IsLive comes
// first because the next test reads the object.
void CViewportMgrDlg::EndPreview() {
  if (m_rememberedActive && !IsLive(m_rememberedActive))
    m_rememberedActive = nullptr;
  if (m_rememberedActive && !m_rememberedActive->IsBorderHighlighted())
    ActivateViewport(m_document, m_rememberedActive, true);
}

void CViewportMgrDlg::OnNameViewport(const QString& name) {
  if (!m_selected || !CommitSelected())
    return;
  CViewport* named = ChangeViewport(
      m_document, m_selected,
      [&name](CViewport& viewport) {
        QString old;
        viewport.GetName(old);
        if (old == name)
          return false;
        viewport.SetName(name);
        return true;
      },
      &m_processor);
  // Refills the list, since both the row's text and its place can have changed with the name.
  SelectViewport(named);
}

// Rebuilds the list around the given viewport. With null no row matches, and the selection
// FillList made stands.
void CViewportMgrDlg::SelectViewport(CViewport* viewport) {
  m_selected = nullptr;
  // The changed copy took the last slot of the layout: its row moved.
  RememberedRow() = -1;
  RememberedViewport() = viewport;
  FillList();
  const auto found = std::find(m_rows.begin(), m_rows.end(), viewport);
  if (found != m_rows.end())
    SelectRow(int(found - m_rows.begin()));
}

// Erases the selected reference or viewport as an undoable transaction. The selection is cleared
// before FillList, which then selects another row if one is left.
void CViewportMgrDlg::OnRemove(bool confirmed) {
  if (m_selectedXRef && confirmed) {
    DrawingTransaction transaction(m_document, kUndoErase);
    transaction.Erase(m_selectedXRef);
    transaction.Commit();
    m_selectedXRef = nullptr;
    RememberedRow() = -1;
    RememberedViewport() = nullptr;
    FillList();
    return;
  }
  if (!m_selected || !confirmed)
    return;
  // The highlight is taken off while the viewport is still in the layout, and forgotten so that
  // EndPreview does not look for it.
  if (m_rememberedActive == m_selected) {
    ActivateViewport(m_document, m_selected, false);
    m_rememberedActive = nullptr;
  }
  DrawingTransaction transaction(m_document, kUndoErase);
  transaction.Erase(m_selected);
  transaction.Commit();
  m_selected = nullptr;
  RememberedRow() = -1;
  RememberedViewport() = nullptr;
  FillList();
}

void CViewportMgrDlg::OnEditInModel() {
  if (!m_selected)
    return;
  if (m_selected->IsBorderHighlighted())
    ActivateViewport(m_document, m_selected, false);
  // Forgotten before CloseWithCommand, whose EndPreview would otherwise switch the highlight just
  // removed on again.
  m_rememberedActive = nullptr;
  CloseWithCommand(CommandIds::kDotVPED, false, false);
}

// Makes the border follow the angle or scale that the last command gave the viewport. It needs
// both the pending flag and the setting, which may have been turned off in between.
void CViewportMgrDlg::FinishPendingBorderChanges() {
  PendingBorder& pending = Pending();
  Settings& configuration = *GetSettingValues();
  const bool rotate = pending.rotate && configuration.VPRotateBorder != 0;
  const bool scale = pending.scale && configuration.VPScaleBorder != 0;
  // Cleared before the early return, so a pending change is tried once and cannot reach a viewport
  // at some later opening.
  pending = PendingBorder();
  if (!m_selected || (!rotate && !scale))
    return;
  CViewport* changed = ChangeViewport(
      m_document, m_selected,
      [&](CViewport& viewport) {
        const CFPoint centre = viewport.Extents().CenterPoint();
        if (rotate) {
          CFTransform turn;
          // Turns about the border's centre: moved to the origin, turned, moved back. With a
          // reference angle of 10 degrees and a view angle of 40 the border turns by 30; the
          // reference then becomes 40, so a repeat would turn it by 0.
          turn.Translate(CFPoint(-centre.x, -centre.y));
          turn.Rotate(viewport.GetViewAngle() - viewport.GetReferenceAngle());
          turn.Translate(centre);
          viewport.Transform(turn);
          viewport.SetReferenceAngle(viewport.GetViewAngle());
        }
        if (scale) {
          // The border grows with the view: a scale gone from 0.01 to 0.02 gives ratio 2 and
          // doubles its width and height about the centre. Storing the new reference scale brings
          // the ratio back to 1.
          const double ratio = viewport.GetScale() / viewport.GetReferenceScale();
          CFTransform grow;
          grow.Translate(CFPoint(-centre.x, -centre.y));
          grow.Scale(ratio, ratio);
          grow.Translate(centre);
          viewport.Transform(grow);
          viewport.SetReferenceScale(viewport.GetScale());
        }
        return true;
      },
      &m_processor);
  SelectViewport(changed);
}

bool CViewportMgrCommand::Start() {
  DrawingDocument* document = GetDocument();
  CCommandProcessor* processor = GetProcessor();
  if (!document || !processor)
    return true;
  // Without a current viewport the one under the entry cursor is taken, so FillList opens on its
  // row. The kDotVQ form skips this and works with whatever is current.
  if (GetCommandId() != CommandIds::kDotVQ && !CurrentViewport(processor)) {
    if (CViewport* under = FindViewportAt(*document, GetEntryCursorPoint()))
      processor->SetCurrentObject(under);
  }
  CViewportMgrDlg dialog(*document, *processor, GetCommandId());
  if (ViewportMgrDialogRunner())
    ViewportMgrDialogRunner()(dialog);
  else
    dialog.exec();
  // A redraw now would take the object held for the posted command.
  if (!dialog.PostedCommand())
    SendCommand(CommandIds::kDotRD2);
  return true;
}
