// The layer manager window: controls by id, the right-click menu and the keys;
// every change to the layers is the model's.
#include "layers/ui/CLayerListDialog.h"

#include "app/DrawingDocument.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CColourPicker.h"
#include "controls/CEditEx.h"
#include "controls/CListBoxEx.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "layers/LayerStateClipboard.h"
#include "layers/ui/LayerDialogs.h"
#include "layers/ui/LayerFileCommands.h"
#include "layers/ui/LayerManagerModel.h"
#include "layers/ui/LayerMoveDialogs.h"
#include "layers/ui/LayerManagerWindow.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {



// A field's number; -2 (leave the value) when empty.
int FieldValue(const QLineEdit* edit) {
  // Text that is not a whole number counts as empty too: "12" gives 12, while "" and "abc" give
  // -2. The X buttons write "-1", which parses normally and so reaches the model as a value of its
  // own, distinct from "leave alone".
  const QString text = edit->text().trimmed();
  if (text.isEmpty())
    return -2;
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : -2;
}

}  // namespace

CLayerListDialog::CLayerListDialog(DrawingDocument& document, CommandHost* host, int commandId)
    : CDialogEx(kTemplate, nullptr),
      m_document(document),
      m_host(host),
      m_commandId(commandId),
      m_model(std::make_unique<CLayerListModel>(document)) {
  setWindowTitle(QStringLiteral("Layer Manager"));
  setModal(false);
  // A tool window: it never keeps the program running after the main window closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  EnableContextHelp(int(CommandIds::kLM));
  // The controls must exist before FillList and ShowPanel touch them, and ApplyChanges comes last
  // because it reads the rows, the selection and m_panelShown.
  BuildControls();
  // The rows exist before the window is first shown, so a caller can select at once.
  m_document.RecomputeLayerUse(0);
  FillList(false);
  ShowPanel(commandId == int(CommandIds::kSlashLAYERMGRBYLAYER));
  ApplyChanges();
}

// The body runs before m_model is destroyed, so the preview can still be ended through it.
CLayerListDialog::~CLayerListDialog() { m_model->SetPreview(false); }

// Creates a button whose click goes to RunId with its id, the same path the menu entries take. A
// checkable button flips itself when clicked; ApplyChanges afterwards sets its look from the real
// state.
QPushButton* CLayerListDialog::AddButton(int id, const char* text, bool checkable) {
  auto* button = new QPushButton(QString::fromLatin1(text), this);
  button->setCheckable(checkable);
  // Without this, Qt could let Enter press one of these buttons in a dialog.
  button->setAutoDefault(false);
  SetItemId(button, id);
  connect(button, &QPushButton::clicked, this, [this, id] { RunId(id); });
  return button;
}

void CLayerListDialog::BuildControls() {
  auto* top = new QHBoxLayout;
  auto* search = AddButton(kSearch, "Search", true);
  top->addWidget(search);
  m_searchEdit = new CEditEx(this);
  SetItemId(m_searchEdit, kSearchEdit);
  // textEdited fires only for the user's typing, not for setText or clear, so SetListMode and
  // ToggleSearch can change the box without running this handler.
  connect(m_searchEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    GetSettingValues()->LayerFilterText = text;
    m_model->BuildRows(-1);
    ApplyChanges();
    FillList(true);
  });
  top->addWidget(m_searchEdit);
  for (const auto& [id, text] : {std::pair{kFull, "Full"}, {kShort, "Short"}, {kData, "Data"}, {kDisplayed, "Display"}})
    top->addWidget(AddButton(id, text, true));
  // Created but kept hidden; the menu's Select All reaches the same case in RunId under another
  // id.
  QPushButton* all = AddButton(kAll, "All", false);
  all->hide();
  top->addWidget(all);
  top->addWidget(AddButton(kOn, "On", false));
  top->addWidget(AddButton(kOff, "Off", false));

  auto* left = new QVBoxLayout;
  const auto separator = [this, left] {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    left->addWidget(line);
  };
  for (const auto& [id, text, checkable] :
       {std::tuple{kCurrent, "C", true}, {kDisplay, "D", true}, {kProtect, "Pr", true}, {kLock, "L", true},
        {kNoPrint, "NoPrint", true}, {kName, "Name", false}, {kByLayer, "ByLay", true}})
    left->addWidget(AddButton(id, text, checkable));
  separator();
  for (const auto& [id, text, checkable] : {std::tuple{kPreview, "View", true}, {kMove, "Move", false},
                                            {kCopy, "Copy", false}, {kErase, "Erase", false}, {kSave, "Save", false}})
    left->addWidget(AddButton(id, text, checkable));
  separator();
  for (const auto& [id, text] : {std::pair{kOptions, "Opt"}, {kRefresh, "Refresh"}, {kUndo, "Undo"}, {kHelp, "Help"}})
    left->addWidget(AddButton(id, text, false));
  left->addStretch();

  m_list = new CListBoxEx(this);
  SetItemId(m_list, kList);
  m_list->SetDrawingMode(CListBoxEx::kLayers);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CLayerListDialog::OnSelectionChanged);
  connect(m_list, &CListBoxEx::ItemNotify, this, [this](int code, int /*index*/) {
    if (code == CListBoxEx::kDoubleClick) {
      RunId(kCurrent);
    } else if (code == CListBoxEx::kRightButtonDown) {
      std::unique_ptr<QMenu> menu = MakeContextMenu();
      // exec returns null when the menu is dismissed without a choice, and then nothing runs. The
      // chosen action carries its control id as data.
      if (QAction* chosen = menu->exec(QCursor::pos()))
        RunId(chosen->data().toInt());
    }
  });

  // The by-layer panel.
  m_panel = new QGroupBox(QStringLiteral("Properties"), this);
  SetItemId(m_panel, kProperties);
  auto* grid = new QGridLayout(m_panel);
  // Builds one row of the panel: label, edit box and X button, and returns the edit box so the
  // caller can keep it. The X handler captures only the edit pointer, because this lambda's own
  // locals are gone by the time it is clicked.
  const auto field = [this, grid](int row, const char* label, int editId, int clearId) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), m_panel), row, 0);
    auto* edit = new QLineEdit(m_panel);
    SetItemId(edit, editId);
    grid->addWidget(edit, row, 1);
    auto* clear = new QPushButton(QStringLiteral("X"), m_panel);
    clear->setAutoDefault(false);
    SetItemId(clear, clearId);
    connect(clear, &QPushButton::clicked, this, [edit] { edit->setText(QStringLiteral("-1")); });
    grid->addWidget(clear, row, 2);
    return edit;
  };
  m_colorEdit = field(0, "Color:", kColorEdit, kColorClear);
  m_colorButton = new CColourPicker(m_panel);
  SetItemId(m_colorButton, kColorButton);
  m_colorButton->SetupIndexPicker(CColourPicker::kNoColour);
  grid->addWidget(m_colorButton, 0, 3);
  // The layers selected at this moment are remembered with the edit. If the selection moves before
  // Apply is clicked, ApplyChanges can still offer to save the colour to the layers it was picked
  // for.
  connect(m_colorButton, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    m_colorEdit->setText(QString::number(number));
    m_panelEdited = true;
    m_editedLayers = m_model->SelectedLayers();
  });
  // textChanged also fires for setText, so the picker follows typing, the X button and
  // ShowLayerProperties alike. Blank, negative or non-numeric text shows no colour: "7" selects
  // index 7, "-1" selects kNoColour.
  connect(m_colorEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    m_colorButton->SetColourIndex(ok && number >= 0 ? number : CColourPicker::kNoColour);
  });
  m_lineTypeEdit = field(1, "Line Type:", kLineTypeEdit, kLineTypeClear);
  m_widthEdit = field(2, "Width:", kWidthEdit, kWidthClear);
  auto* apply = new QPushButton(QStringLiteral("Apply"), m_panel);
  apply->setAutoDefault(false);
  SetItemId(apply, kApply);
  connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
  grid->addWidget(apply, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("By-Layer States (Global)"), m_panel), 4, 0, 1, 3);
  Settings* configuration = GetSettingValues();
  int column = 0;
  // Each tuple pairs a check box with a pointer to its Settings member, so one loop serves all
  // three. These boxes write the setting as soon as they are toggled and do not wait for Apply.
  for (const auto& [id, text, setting] : {std::tuple{kGlobalColor, "Color", &Settings::ByLayerColor},
                                          {kGlobalType, "Type", &Settings::ByLayerLineType},
                                          {kGlobalWidth, "Width", &Settings::ByLayerLineWidth}}) {
    auto* box = new QCheckBox(QString::fromLatin1(text), m_panel);
    SetItemId(box, id);
    // Set before the connect below, so loading the stored value does not write it back.
    box->setChecked(configuration->*setting != 0);
    // The init-capture copies the member pointer, since C++17 does not let a lambda capture a
    // structured binding by name.
    connect(box, &QCheckBox::toggled, this, [member = setting](bool on) { GetSettingValues()->*member = on ? 1 : 0; });
    grid->addWidget(box, 5, column++);
  }

  auto* right = new QVBoxLayout;
  right->addWidget(m_list, 1);
  right->addWidget(m_panel);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->addLayout(top);
  outer->addLayout(body, 1);
  m_searchEdit->setVisible(GetSettingValues()->LayerSearchMode != 0);
}

void CLayerListDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  InitToolTips();
  RestorePlacement(QString::fromLatin1(kLayerManagerPlacementKey), 1);
}

// Builds a fresh menu whose actions carry control ids as data; the caller passes the chosen id to
// RunId. The menu has this window as parent, but the returned pointer owns it, and deleting it
// also detaches it from the parent.
std::unique_ptr<QMenu> CLayerListDialog::MakeContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const auto item = [&menu](const char* text, int id) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setData(id);
  };
  item("Set Current", kCurrent);
  item("Name / UnName Layer", kName);
  menu->addSeparator();
  item("Display / Hide", kDisplay);
  item("Protect / Unprotect", kProtect);
  item("Lock / Unlock", kLock);
  item("Non-Printable", kNoPrint);
  menu->addSeparator();
  item("Display All Layers", kDisplayAll);
  item("Hide All Layers", kHideAll);
  menu->addSeparator();
  item("Display This Layer Only", kDisplayOnly);
  // Qt reads a single ampersand as a shortcut marker, so the doubled one shows as one "&".
  item("Include Def Layers in Hide && Display", kDefLayers);
  menu->addSeparator();
  item("Erase data on layer", kErase);
  item("Move data...", kMove);
  item("Copy layer...", kCopy);
  item("Save...", kSave);
  menu->addSeparator();
  item("Save/Load Layer States...", kLayerStates);
  item("Copy Layer States", kCopyStates);
  item("Paste Layer States", kPasteStates);
  menu->addSeparator();
  item("Select All", kSelectAll);
  item("Refresh List", kRefresh);
  item("Options...", kOptions);
  return menu;
}

// Rebuilds the model's rows and copies them into the list widget. The selection is carried over as
// layer numbers because a layer's row can change: in a full list layer 5 may stand on row 5, in a
// shorter one on row 2. It must be read before BuildRows and put back after the items exist.
void CLayerListDialog::FillList(bool keepSelection) {
  const std::vector<int> selected = m_model->SelectedLayers();
  // An empty list gives an invalid index, whose row is -1; the range check further down then skips
  // the scrolling.
  const int top = m_list->indexAt(QPoint(1, 1)).row();
  // Clearing and selecting items raises selection signals. While this flag is set
  // OnSelectionChanged ignores them, so the model never sees a half-filled list.
  m_filling = true;
  m_list->setUpdatesEnabled(false);
  m_model->BuildRows(GetSettingValues()->ShortLayerList);
  m_list->clear();
  for (const QString& stored : m_model->RowTexts()) {
    auto* item = new QListWidgetItem(stored);
    item->setData(Qt::UserRole, stored);
    m_list->addItem(item);
  }
  std::vector<int> keep;
  if (keepSelection) {
    for (const int layer : selected) {
      // A layer that has no row after the rebuild, for example because the list mode or filter now
      // leaves it out, drops out of the selection.
      if (const int row = m_model->RowOf(layer); row >= 0) {
        m_list->item(row)->setSelected(true);
        keep.push_back(layer);
      }
    }
    // The scroll position is restored by row number, not by layer, and only if the new list still
    // reaches that row.
    if (top >= 0 && top < m_list->count())
      m_list->scrollToItem(m_list->item(top), QAbstractItemView::PositionAtTop);
  }
  // The model is told directly, since the signals were muted. With keepSelection false, keep is
  // empty and the model's selection is cleared as well.
  m_model->SelectLayers(keep);
  m_list->setUpdatesEnabled(true);
  m_filling = false;
}

// Updates only the selected items' texts, which keeps the scroll position and selection untouched.
// It relies on the model's rows still matching the widget's, so a change that adds or removes rows
// needs FillList instead.
void CLayerListDialog::RewriteSelectedRows() {
  const QStringList texts = m_model->RowTexts();
  for (const int layer : m_model->SelectedLayers()) {
    const int row = m_model->RowOf(layer);
    if (row < 0 || row >= m_list->count())
      continue;
    m_list->item(row)->setText(texts[row]);
    m_list->item(row)->setData(Qt::UserRole, texts[row]);
  }
}

void CLayerListDialog::Refresh() {
  m_model->Rebuild();
  FillList(true);
  ApplyChanges();
}

// Selects the rows with signals muted, then reports once through OnSelectionChanged, so the model
// gets the whole set rather than one change per row. Layers without a row are skipped.
void CLayerListDialog::SelectLayers(const std::vector<int>& layers) {
  m_filling = true;
  m_list->clearSelection();
  for (const int layer : layers) {
    if (const int row = m_model->RowOf(layer); row >= 0)
      m_list->item(row)->setSelected(true);
  }
  // The last layer given becomes the focused row, which OnSelectionChanged puts at the end of its
  // list. NoUpdate moves the focus without altering the selection just made.
  if (!layers.empty())
    if (const int row = m_model->RowOf(layers.back()); row >= 0)
      m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  m_filling = false;
  OnSelectionChanged();
}

void CLayerListDialog::OnSelectionChanged() {
  if (m_filling)
    return;
  std::vector<int> rows;
  for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // selectedRows promises no order, so the rows are sorted before the focused one is moved. With
  // rows 2, 5 and 7 selected and the focus on 5, the model receives 2, 7, 5.
  std::sort(rows.begin(), rows.end());
  // The focused row ends the list, so "the last selected" is the one the user touched.
  const int focused = m_list->currentRow();
  if (const auto at = std::find(rows.begin(), rows.end(), focused); at != rows.end()) {
    rows.erase(at);
    rows.push_back(focused);
  }
  // The second argument is the focused row if it is selected, otherwise the last selected row, or
  // -1 when nothing is selected. A focused row can be unselected, for instance after a Ctrl+click
  // that removed it.
  m_model->Select(rows, focused >= 0 && m_list->item(focused)->isSelected() ? focused : (rows.empty() ? -1 : rows.back()));
  // During a preview each selection change also changes what is shown, so the selected rows are
  // rewritten and the view zoomed again.
  if (m_model->IsPreview()) {
    m_model->ShowSelectionPreview();
    RewriteSelectedRows();
    ZoomAll();
  }
  ApplyChanges();
}

// Brings buttons and panel in line with the model and settings, after first settling a colour that
// was picked but not applied. Call it after FillList, since the flags it reads belong to the
// selection that FillList restores.
void CLayerListDialog::ApplyChanges() {
  if (m_panelEdited) {
    // Cleared before the question is shown, so another ApplyChanges that runs while the box is
    // open does not ask again.
    m_panelEdited = false;
    if (ShowMessageBox(QStringLiteral("Would you like to save the Layer Property changes?"), MB_YESNO) == IDYES) {
      // The edit fields still hold the unsaved values here, because ShowLayerProperties overwrites
      // them only at the end. The remembered layers are used, as the selection may already have
      // moved on.
      m_model->ApplyByLayer(m_editedLayers, FieldValue(m_colorEdit), FieldValue(m_lineTypeEdit),
                            FieldValue(m_widthEdit));
      FillList(true);
      Redraw();
    }
    m_editedLayers.clear();
  }
  const CLayerListModel::SelectionFlags flags = m_model->GetSelectionFlags();
  CheckButton(kCurrent, flags.lastIsCurrent);
  CheckButton(kDisplay, flags.displayed);
  CheckButton(kProtect, flags.isProtected);
  CheckButton(kLock, flags.locked);
  CheckButton(kNoPrint, flags.noPrint);
  // The four list modes, 0 to 3, exclude one another, so at most one of these buttons looks
  // pressed.
  const int mode = GetSettingValues()->ShortLayerList;
  CheckButton(kFull, mode == 0);
  CheckButton(kShort, mode == 1);
  CheckButton(kData, mode == 2);
  CheckButton(kDisplayed, mode == 3);
  CheckButton(kPreview, m_model->IsPreview());
  CheckButton(kByLayer, m_panelShown);
  CheckButton(kSearch, GetSettingValues()->LayerSearchMode != 0);
  const bool none = !m_model->HasSelection();
  for (const int id : {int(kMove), int(kCopy), int(kErase), int(kSave)})
    DisableItem(id, none);
  DisableItem(kUndo, !m_model->IsChanged());
  // Last on purpose: it refills the fields from the layer table, which also discards the picked
  // value when the answer was No.
  ShowLayerProperties();
}

void CLayerListDialog::ShowLayerProperties() {
  const std::vector<int> layers = m_model->SelectedLayers();
  const CLayerTable& table = m_document.GetLayerTable();
  // Shows a value only when all selected layers share it and it is not negative. Colours 7 and 7
  // show "7"; 7 and 2 leave the field blank. A blank field reads as -2 in FieldValue, so applying
  // the panel leaves mixed values as they are.
  const auto show = [&layers](QLineEdit* edit, auto value) {
    edit->clear();
    if (layers.empty())
      return;
    const int first = value(layers.front());
    const bool same = std::all_of(layers.begin(), layers.end(), [&](int layer) { return value(layer) == first; });
    if (same && first >= 0)
      edit->setText(QString::number(first));
  };
  show(m_colorEdit, [&table](int layer) { return table.GetByLayerColor(layer); });
  show(m_lineTypeEdit, [&table](int layer) { return table.GetByLayerLineType(layer); });
  show(m_widthEdit, [&table](int layer) { return table.GetByLayerWidth(layer); });
}

void CLayerListDialog::OnApply() {
  // Layers remembered from a colour pick win over the present selection. The list is copied before
  // m_editedLayers is cleared.
  const std::vector<int> layers = m_editedLayers.empty() ? m_model->SelectedLayers() : m_editedLayers;
  // Reset before ApplyChanges runs, otherwise it would ask whether to save what is being applied
  // here.
  m_panelEdited = false;
  m_editedLayers.clear();
  m_model->ApplyByLayer(layers, FieldValue(m_colorEdit), FieldValue(m_lineTypeEdit), FieldValue(m_widthEdit));
  FillList(true);
  ApplyChanges();
  Redraw();
}

void CLayerListDialog::ShowPanel(bool on) {
  m_panelShown = on;
  m_panel->setVisible(on);
}

void CLayerListDialog::FinishStateButton(bool refilled) {
  // True means the model's set of rows changed, so the whole list is refilled; otherwise rewriting
  // the selected rows is enough. The redraw depends on the UpdateLayer setting.
  if (refilled)
    FillList(true);
  else
    RewriteSelectedRows();
  ApplyChanges();
  if (GetSettingValues()->UpdateLayer)
    Redraw();
}

void CLayerListDialog::SetListMode(int mode) {
  GetSettingValues()->ShortLayerList = mode;
  m_searchEdit->setText(GetSettingValues()->LayerFilterText);
  ApplyChanges();
  FillList(true);
  // Repeated after the refill because the new mode may have dropped selected layers, which changes
  // the flags and the enabled buttons.
  ApplyChanges();
}

void CLayerListDialog::ToggleSearch() {
  Settings* configuration = GetSettingValues();
  // The filter is emptied whether the box is being shown or hidden, so a hidden box never leaves
  // the list filtered by text nobody can see.
  configuration->LayerFilterText.clear();
  m_searchEdit->clear();
  configuration->LayerSearchMode = configuration->LayerSearchMode ? 0 : 1;
  m_searchEdit->setVisible(configuration->LayerSearchMode != 0);
  m_model->BuildRows(-1);
  FillList(true);
  ApplyChanges();
  if (configuration->LayerSearchMode)
    m_searchEdit->setFocus();
}

void CLayerListDialog::EraseData() {
  // Both No and Cancel leave the data alone; only Yes goes on.
  if (ShowMessageBox(QStringLiteral("Erase objects on selected layer - are you sure?"), MB_YESNOCANCEL) !=
      IDYES)
    return;
  m_model->EraseData();
  FillList(true);
  ApplyChanges();
}

void CLayerListDialog::SaveData() {
  const std::vector<int> layers = m_model->SelectedLayers();
  CDrawObjectPtrArray objects;
  // Gathers plain pointers to the live objects on the selected layers. The document keeps
  // ownership, so the array must not outlive them.
  for (const std::unique_ptr<CDrawObject>& owned : m_document.GetObjects()) {
    if (!owned->IsErased() && std::find(layers.begin(), layers.end(), owned->GetLayer()) != layers.end())
      objects.Add(owned.get());
  }
  if (objects.IsEmpty()) {
    ShowNotFoundWarning(QStringLiteral("There is no drawing to save."));
    return;
  }
  QString label;
  // One selected layer passes its number and name along: {4} gives 4 and that layer's name.
  // Several layers, such as {4, 7}, give -1 and an empty label.
  const int entered = layers.size() == 1 ? layers.front() : -1;
  if (entered >= 0)
    m_document.GetLayerTable().GetLayerName(entered, label);
  SaveObjectsAsDrawing(m_document, objects, entered, label);
}

void CLayerListDialog::OpenMoveDialog(bool copy) {
  const std::vector<int> layers = m_model->SelectedLayers();
  if (layers.empty())
    return;
  if (!RunLayerMoveDialog(m_document, layers, copy, this))
    return;
  // The dialog works on the document and not through the model, so the model has to be told of the
  // change and rebuilt before the list is refilled.
  m_model->MarkChangedByDialog();
  m_model->Rebuild();
  FillList(true);
  ApplyChanges();
}

void CLayerListDialog::TogglePreview() {
  m_model->SetPreview(!m_model->IsPreview());
  // The selection is dropped both on entering and on leaving the preview. While it is on, each new
  // selection is shown through OnSelectionChanged.
  FillList(false);
  ApplyChanges();
  ZoomAll();
}

void CLayerListDialog::Redraw() {
  if (m_host)
    m_host->SendCommand(int(CommandIds::kDotRD2));
}

void CLayerListDialog::ZoomAll() {
  // The extents are marked stale before the zoom is requested, and also when there is no host to
  // carry it out.
  m_document.InvalidateExtents();
  if (m_host)
    m_host->PostCommand(int(CommandIds::kDotZA2));
}

// Single entry point for buttons, menu entries and the double click. Most cases keep one order:
// change the model, refill the list, update the buttons, then redraw the drawing. Ids without a
// case are ignored.
void CLayerListDialog::RunId(int id) {
  switch (id) {
    case kCurrent:
      m_model->SetCurrent();
      FillList(true);
      ApplyChanges();
      Redraw();
      break;
    case kDisplay:
      // With Shift held, the button switches the list to displayed layers only and leaves the
      // layers' own state alone.
      if (m_host && m_host->IsShiftDown()) {
        SetListMode(3);
        break;
      }
      FinishStateButton(m_model->ToggleDisplayed());
      break;
    case kProtect:
      FinishStateButton(m_model->ToggleProtected());
      break;
    case kLock:
      FinishStateButton(m_model->ToggleLocked());
      break;
    case kNoPrint:
      FinishStateButton(m_model->ToggleNoPrint());
      break;
    case kOn:
    case kOff:
      m_model->SetSelectedDisplayed(id == kOn);
      FillList(true);
      ApplyChanges();
      Redraw();
      break;
    case kDisplayAll:
    case kHideAll:
      m_model->SetAllDisplayed(id == kDisplayAll);
      FillList(true);
      ApplyChanges();
      Redraw();
      break;
    case kDisplayOnly:
      m_model->DisplaySelectedOnly();
      FillList(true);
      ApplyChanges();
      Redraw();
      break;
    case kDefLayers:
      // Flips the setting only; neither the rows nor the drawing are updated here.
      GetSettingValues()->ComponentDefLayers = GetSettingValues()->ComponentDefLayers ? 0 : 1;
      break;
    case kFull:
    case kShort:
    case kData:
    case kDisplayed:
      SetListMode(id == kFull ? 0 : id == kShort ? 1 : id == kData ? 2 : 3);
      break;
    case kSearch:
      ToggleSearch();
      break;
    case kAll:
    case kSelectAll:
    case 1290: {
      // Acts as a toggle: if every row is already selected the selection is cleared, otherwise all
      // rows are selected. The count check keeps an empty list from counting as fully selected.
      const bool every = m_list->count() > 0 && int(m_list->selectedItems().size()) == m_list->count();
      // Mutes the signals so that the single OnSelectionChanged call below reports the final
      // selection.
      m_filling = true;
      if (every)
        m_list->clearSelection();
      else
        m_list->selectAll();
      m_filling = false;
      OnSelectionChanged();
      break;
    }
    case kByLayer:
      ShowPanel(!m_panelShown);
      ApplyChanges();
      break;
    case kPreview:
      TogglePreview();
      break;
    case kMove:
    case kCopy:
      OpenMoveDialog(id == kCopy);
      break;
    case kErase:
      EraseData();
      break;
    case kName:
      m_model->MarkChangedByDialog();
      if (RunLayerNameDialog(m_document, m_model->SelectedLayers(), this)) {
        m_model->Rebuild();
        FillList(true);
      }
      ApplyChanges();
      break;
    case kOptions:
      if (RunLayerOptionsDialog(this))
        Refresh();
      break;
    case kLayerStates:
      if (RunLayerStatesDialog(m_document, this)) {
        m_model->Rebuild();
        FillList(true);
        ApplyChanges();
        Redraw();
      }
      break;
    case kCopyStates:
      CopyLayerStates(m_document.GetLayerTable());
      break;
    case kPasteStates:
      // Null means there are no copied states, and the paste does nothing. Otherwise four flags
      // are written for each layer from 0 up to the limit; names, colours, line types and widths
      // are not touched by this loop.
      if (const CLayerTable* copy = GetCopiedLayerStates()) {
        CLayerTable& table = m_document.GetLayerTable();
        for (int layer = 0; layer < GetLayerLimit(); ++layer) {
          table.SetDisplayed(layer, copy->IsDisplayed(layer));
          table.SetProtected(layer, copy->IsProtected(layer));
          table.SetLocked(layer, copy->IsLocked(layer));
          table.SetNoPrint(layer, copy->IsNoPrint(layer));
        }
        // The flags were written straight to the table, so the layer extents are marked stale here
        // before the redraw.
        m_document.InvalidateLayerExtents();
        FillList(true);
        ApplyChanges();
        Redraw();
      }
      break;
    case kRefresh:
      Refresh();
      Redraw();
      break;
    case kUndo:
      m_model->UndoSinceLaunch();
      FillList(true);
      ApplyChanges();
      Redraw();
      break;
    case kSave:
      SaveData();
      break;
    case kHelp:
      OnContextHelp();
      break;
    default:
      break;
  }
}

bool CLayerListDialog::GetToolTipText(int id, QString& text) {
  static const std::pair<int, const char*> kTips[] = {
      {kFull, "Show full layer list"},
      {kShort, "Show short layer list (named or data)"},
      {kOn, "Turn ON (display) selected layers"},
      {kOff, "Turn OFF (hide) selected layers"},
      {kData, "Show only layers with data"},
      {kSearch, "Show search box"},
      {kDisplayed, "Show only layers displayed"},
      {kAll, "Select ALL displayed layers"},
      {kCurrent, "Set Current"},
      {kDisplay, "Display/Hide"},
      {kProtect, "Protect"},
      {kLock, "Lock"},
      {kNoPrint, "Set Non-Printable"},
      {kName, "Name Layer"},
      {kByLayer, "Set Layer Properties (ByLayer)"},
      {kErase, "Erase data"},
      {kSave, "Save data"},
      {kOptions, "Options"},
      {kRefresh, "Refresh"},
      {kMove, "Move data to another layer(s)"},
      {kCopy, "Copy layer to another layer(s)"},
      {kHelp, "Help"},
      {kUndo, "Undo all changes since LM launch"},
      {kPreview, "Show Preview of Layer Data"},
  };
  // The table text is a default that AdjustToolTipText may replace according to the current state.
  // An id that is not listed returns false and leaves text unchanged.
  for (const auto& [tipId, tip] : kTips) {
    if (tipId == id) {
      text = QString::fromLatin1(tip);
      AdjustToolTipText(id, text);
      return true;
    }
  }
  return false;
}

void CLayerListDialog::AdjustToolTipText(int id, QString& text) {
  const CLayerListModel::SelectionFlags flags = m_model->GetSelectionFlags();
  switch (id) {
    case kCurrent:
      text = flags.displayed ? QStringLiteral("Hide") : QStringLiteral("Display");
      break;
    case kProtect:
      text = GetSettingValues()->ShortLayerList != 0 ? QStringLiteral("Full List") : QStringLiteral("Short List");
      break;
    case kNoPrint:
      text = flags.noPrint ? QStringLiteral("Non-Printable layer") : QStringLiteral("Print it");
      break;
    case kName:
      text = flags.locked ? QStringLiteral("Un-Lock") : QStringLiteral("Lock");
      break;
    default:
      break;
  }
}

void CLayerListDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    const bool wasPreview = m_model->IsPreview();
    // An Escape that ends a preview keeps the window; any other closes it.
    if (wasPreview) {
      m_model->SetPreview(false);
      // Refilled without the selection, as in TogglePreview, so the list starts fresh after the
      // preview.
      FillList(false);
      ApplyChanges();
      ZoomAll();
      return;
    }
  }
  CDialogEx::keyPressEvent(event);
}

void CLayerListDialog::keyReleaseEvent(QKeyEvent* event) {
  // Accepted before any test, so the release does not travel on to a parent widget even when it is
  // not forwarded.
  event->accept();
  // Qt sends release events while a held key repeats; skipping those forwards one key for each
  // real release. Nothing is forwarded without a host or when the pointer is not over the view.
  if (event->isAutoRepeat() || !m_host || !m_host->IsPointerOverView())
    return;
  m_host->TypeIntoView(event->key(), event->text());
}

void CLayerListDialog::closeEvent(QCloseEvent* event) {
  // Closing always goes through the toggle, which saves the placement. The
  // close itself is accepted: the program's quit closes every window first
  // and would stop at one that refused.
  reject();
  CloseDown();
  event->accept();
}

// Replaces the base behaviour: the preview ends at once, and the closing is left to
// CloseLayerManager.
void CLayerListDialog::reject() {
  if (m_model->IsPreview()) {
    m_model->SetPreview(false);
    ZoomAll();
  }
  // Queued, so it runs from the event loop after the current handler has returned and not in the
  // middle of this window's own event. The lambda captures nothing and uses qApp as its context,
  // so it does not depend on this window still existing.
  QMetaObject::invokeMethod(
      qApp, [] { CloseLayerManager(); }, Qt::QueuedConnection);
}
