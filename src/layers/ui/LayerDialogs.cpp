// The layer name, options, states and maximum-layers dialogs.
#include "layers/ui/LayerDialogs.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CGetValueDlg.h"
#include "controls/DialogHost.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "commands/CMacroProcessor.h"
#include "platform/Folders.h"
#include "platform/MessageBoxService.h"
#include "util/FileHelpers.h"
#include "util/CommandIds.h"

#include <QButtonGroup>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

// Supplies the runtime class data that RUNTIME_CLASS(CMaxLayersCommand) names in the /MAXLAYERS
// command row.
IMPLEMENT_SERIAL(CMaxLayersCommand, CCommand, 1, ClassCategory::plain);

namespace {

// "Include Layer Properties" is kept for the run, never written to the configuration.
bool g_includeLayerProperties = false;

// Used for the radio labels and for finding the current limit. CMaxLayersDlg::accept passes on the
// position plus one, not the number, so entry i has to equal (i + 1) * kMinLayerLimit for the
// label to be true.
constexpr int kLayerLimitChoices[] = {1024, 2048, 3072, 4096, 5120};

// accept is virtual, so connecting to QDialog::accept still runs the override of the dialog passed
// in, and that is where the dialogs here store their values.
void AddLayerDialogButtons(QDialog& dialog, QBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
}

// The button starts as a child of the dialog, and addWidget moves it under the widget that owns
// the layout. Qt makes radio buttons exclusive among siblings, so the group box behind the layout
// decides which radios switch each other off.
QWidget* AddCheck(CDialogEx& dialog, QBoxLayout& layout, int id, const QString& text, bool on, bool radio) {
  QAbstractButton* button = radio ? static_cast<QAbstractButton*>(new QRadioButton(text, &dialog))
                                   : static_cast<QAbstractButton*>(new QCheckBox(text, &dialog));
  CDialogEx::SetItemId(button, id);
  button->setChecked(on);
  layout.addWidget(button);
  return button;
}

QPushButton* AddAction(CDialogEx& dialog, QBoxLayout& layout, int id, const QString& text) {
  auto* button = new QPushButton(text, &dialog);
  // Push buttons in a QDialog are auto-default, so without this line Enter in a text field could
  // press an action button instead of OK.
  button->setAutoDefault(false);
  CDialogEx::SetItemId(button, id);
  layout.addWidget(button);
  return button;
}

}  // namespace

// ---- Layer name manager

CLayerNameDialog::CLayerNameDialog(DrawingDocument& document, std::vector<int> selected, QWidget* parent)
    : CDialogEx(2047, parent), m_document(document), m_selected(std::move(selected)) {
  setWindowTitle(QStringLiteral("Layer Name Manager"));
  auto* outer = new QVBoxLayout(this);
  auto* label = new QLabel(this);
  CDialogEx::SetItemId(label, 1283);
  outer->addWidget(label);
  m_name = new QLineEdit(this);
  m_name->setMaxLength(255);
  SetItemId(m_name, kNameField);
  outer->addWidget(m_name);
  QPushButton* some = AddAction(*this, *outer, kSelected, QStringLiteral("Selected"));
  QPushButton* all = AddAction(*this, *outer, kAll, QStringLiteral("All"));
  QPushButton* states = AddAction(*this, *outer, kStates, QStringLiteral("Load / Save Names && States"));
  // Closes through the base class accept(). The override in this class would go on to ask for a
  // layer number and store the text of the name field.
  connect(some, &QPushButton::clicked, this, [this] {
    if (UnnameLayers(false))
      CDialogEx::accept();
  });
  connect(all, &QPushButton::clicked, this, [this] {
    if (UnnameLayers(true))
      CDialogEx::accept();
  });
  // The result is not used: the name dialog stays open whether the nested dialog loaded, saved or
  // was closed.
  connect(states, &QPushButton::clicked, this, [this] { RunLayerStatesDialog(m_document, this); });
  // Outside the visible area in the template: only the keyboard reaches it.
  QPushButton* saveList = AddAction(*this, *outer, kSaveList, QStringLiteral("Save"));
  saveList->hide();
  saveList->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  connect(saveList, &QPushButton::clicked, this, [this] {
    if (SaveLayerListFile())
      CDialogEx::accept();
  });
  // Typing a name rules out unnaming.
  connect(m_name, &QLineEdit::textEdited, this, [this] {
    // textEdited fires for the user's typing only, so the setText calls in SetLayer and SetName
    // leave both buttons as they are. Emptying the field again does not bring the buttons back.
    DisableItem(kAll, 1);
    DisableItem(kSelected, 1);
  });
  DisableItem(kSelected, m_selected.empty());
  AddLayerDialogButtons(*this, *outer);
  // Comes last because it writes to the label and the name field made above. The dialog starts
  // with no layer, and a caller that knows one calls SetLayer again before exec().
  SetLayer(-1);
}

// A negative layer means none is known yet: the label then says undefined and accept() asks for
// the number. An existing name is filled in and selected, so typing replaces it; a layer without a
// name leaves the field as it was.
void CLayerNameDialog::SetLayer(int layer) {
  m_layer = layer;
  SetItemText(1283, QStringLiteral("Enter Layer Name for Layer %1:")
                        .arg(layer >= 0 ? QString::number(layer) : QStringLiteral("undefined")));
  QString name;
  if (layer >= 0 && m_document.GetLayerTable().HasName(layer) && m_document.GetLayerName(layer, name)) {
    m_name->setText(name);
    m_name->selectAll();
  }
  m_name->setFocus();
}

void CLayerNameDialog::SetName(const QString& name) { m_name->setText(name); }

// Returns false only when the user declines, which keeps the dialog open. The names are emptied
// directly in the layer table, and one refresh request follows after the loop instead of one for
// each layer.
bool CLayerNameDialog::UnnameLayers(bool all) {
  const QString question = all ? QStringLiteral("Are you sure you want to Un-Named All layers?")
                               : QStringLiteral("Are you sure you want to Un-Name Selected layers?");
  if (ShowMessageBox(question, MB_YESNO) != IDYES)
    return false;
  m_name->clear();
  CLayerTable& table = m_document.GetLayerTable();
  if (all) {
    for (int layer = 0; layer < GetLayerLimit(); ++layer)
      table.SetLayerName(layer, QString());
  } else {
    for (const int layer : m_selected)
      table.SetLayerName(layer, QString());
  }
  m_document.RequestDialogRefresh(true);
  return true;
}

// Writes the layer lines without their property fields to a file the user picks. False, after a
// cancel or a failed write, leaves the dialog open.
bool CLayerNameDialog::SaveLayerListFile() {
  QStringList lines;
  m_document.GetLayerTable().WriteLayerStates(lines);
  // The three property fields come off the end, so a name with commas stays whole.
  for (QString& line : lines) {
    // Each pass cuts at the last comma, so a,b,c,1,2,3 becomes a,b,c after three passes. The lines
    // must hold at least three commas: with none left, lastIndexOf gives -1, and truncate then
    // empties the line.
    for (int field = 0; field < 3; ++field)
      line.truncate(line.lastIndexOf(QLatin1Char(',')));
  }
  const QString folder = tv::DataFolder() + QStringLiteral("LayerLists/");
  QDir().mkpath(folder);
  FileDialogRequest request;
  request.open = false;
  request.filter = QStringLiteral("Layer List files (*.dat)|*.dat||");
  request.defaultExtension = QStringLiteral("dat");
  request.initialFolder = folder;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  if (!WriteLines(path, lines, false)) {
    ShowMessageBox(QStringLiteral("Problem accessing %1").arg(path), MB_OK);
    return false;
  }
  return true;
}

// Settles the layer number first, then stores the name, and closes only if the name was not
// refused.
void CLayerNameDialog::accept() {
  if (m_layer < 0) {
    int layer = 0;
    // A cancelled question leaves m_layer negative, so the next OK asks again. Once a number is
    // given it is kept, and an OK after a refused name does not ask a second time.
    if (!AskForInteger(QStringLiteral("Enter Layer Number:"), layer, this))
      return;  // the name dialog stays open
    m_layer = layer;
  }
  QString refusal;
  const int named = m_document.SetLayerName(m_layer, m_name->text().trimmed(), true, &refusal);
  if (!refusal.isEmpty())
    ShowMessageBox(refusal, MB_OK);
  // The result 0 counts as a refusal only when there was text. With an empty field the dialog goes
  // on to the refresh and closes.
  if (named == 0 && !m_name->text().trimmed().isEmpty())
    return;  // refused, and the user told why
  m_document.RequestDialogRefresh(true);
  CDialogEx::accept();
}

// ---- Layer name question

CLayerNameAskDialog::CLayerNameAskDialog(DrawingDocument& document, int layer, QWidget* parent)
    : CDialogEx(2073, parent), m_document(document), m_layer(layer) {
  setWindowTitle(QStringLiteral("Layer is Unnamed"));
  auto* outer = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Would you like to name layer < %1 >?").arg(layer), this);
  SetItemId(label, kLabel);
  outer->addWidget(label);
  m_name = new QLineEdit(this);
  SetItemId(m_name, kNameField);
  outer->addWidget(m_name);
  AddLayerDialogButtons(*this, *outer);
}

void CLayerNameAskDialog::SetName(const QString& name) { m_name->setText(name); }

// Only a forbidden character keeps this dialog open. After that check it closes as accepted even
// when the document refuses the name, so the caller must read the layer back instead of assuming
// its own.
void CLayerNameAskDialog::accept() {
  const QString typed = m_name->text().trimmed();
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
  if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return kForbidden.contains(c); })) {
    ShowMessageBox(QStringLiteral("Component names may not contain the following characters: %1\nPlease try again.")
                       .arg(kForbidden),
                   MB_OK);
    return;
  }
  // Upper case is applied before both the store and the lookup below, so the two work on the same
  // spelling.
  const QString name = typed.toUpper();
  QString refusal;
  const int named = m_document.SetLayerName(m_layer, name, false, &refusal);
  if (!refusal.isEmpty())
    ShowMessageBox(refusal, MB_OK);
  // For a dialog opened on layer 7, if SetLayerName returns 0 and FindLayer returns 3, m_layer
  // becomes 3. If no layer has the name either, m_layer stays 7.
  if (named != 0) {
    m_document.RequestDialogRefresh(true);
  } else if (const int owner = m_document.FindLayer(name); owner >= 0) {
    m_layer = owner;  // the caller goes on with the layer that has the name
  }
  CDialogEx::accept();
}

// Returns 1 when the caller may go on with layer, which may have changed, and 0 when it should
// drop the pick: while a macro is active or after the question was cancelled. A layer that already
// has a name passes without a question.
int AskLayerNameIfUnnamed(DrawingDocument& document, int& layer) {
  if (GetMacroProcessor().IsActive())
    return 0;
  Settings* configuration = GetSettingValues();
  const bool shift = GetDialogHost().KeyboardModifiers() & Qt::ShiftModifier;
  // Holding Shift brings up the question even when the setting has turned it off.
  if (!configuration->ShowUnnamedLayerDialog && !shift)
    return 1;
  if (document.GetLayerTable().HasName(layer))
    return 1;
  // Matters when Shift forced the question: the setting is switched on again for later picks. It
  // is set before exec(), so it stays on even if the dialog is cancelled.
  configuration->ShowUnnamedLayerDialog = 1;
  CLayerNameAskDialog dialog(document, layer);
  if (dialog.exec() != QDialog::Accepted)
    return 0;
  layer = dialog.Layer();
  return 1;
}

// The layer number doubles as the row, so the labels must come one per layer, in layer order. A
// layer outside the list, or a null document with its empty list, ends with no selection.
// Refilling can emit the combo box's index signals, so a slot connected to them may run in the
// middle of this call.
void FillLayerNameList(QComboBox& list, DrawingDocument* document, int layer) {
  list.clear();
  QStringList labels;
  if (document != nullptr)
    document->GetLayerNameList(labels, true);
  list.addItems(labels);
  list.setCurrentIndex(layer >= 0 && layer < labels.size() ? layer : -1);
}

// Works on a copy of the picked row, so a declined question leaves layer untouched and the list
// goes back to it. Without a document no question is asked and the pick is taken as it is.
void TakePickedLayer(QComboBox& list, DrawingDocument* document, int entry, int& layer) {
  int picked = entry;
  if (document != nullptr && AskLayerNameIfUnnamed(*document, picked) == 0) {
    list.setCurrentIndex(layer);
    return;
  }
  layer = picked;
  // The new name shows in the list.
  FillLayerNameList(list, document, layer);
}

// ---- Layer options

CLayerOptionsDlg::CLayerOptionsDlg(QWidget* parent) : CDialogEx(378, parent) {
  setWindowTitle(QStringLiteral("Layer Options"));
  EnableContextHelp(34623);
  const Settings* configuration = GetSettingValues();
  auto* outer = new QVBoxLayout(this);
  auto* protectedGroup = new QGroupBox(QStringLiteral("Protected Layers"), this);
  auto* protectedBox = new QVBoxLayout(protectedGroup);
  AddCheck(*this, *protectedBox, kActivate, QStringLiteral("Activate"), configuration->ActivateProtectedLayers != 0,
           true);
  AddCheck(*this, *protectedBox, kDeactivate, QStringLiteral("Deactivate"),
           configuration->ActivateProtectedLayers == 0, true);
  outer->addWidget(protectedGroup);
  auto* listGroup = new QGroupBox(QStringLiteral("Layer list display"), this);
  auto* listBox = new QVBoxLayout(listGroup);
  // 0, 1 and 2 stand for the full list, the short list and data only. Any other value leaves all
  // three radios unchecked.
  const int mode = configuration->ShortLayerList;
  AddCheck(*this, *listBox, kFullList, QStringLiteral("Full list"), mode == 0, true);
  AddCheck(*this, *listBox, kShortList, QStringLiteral("Short list"), mode == 1, true);
  AddCheck(*this, *listBox, kDataOnly, QStringLiteral("Data only"), mode == 2, true);
  outer->addWidget(listGroup);
  AddCheck(*this, *outer, kAllLayerEdits, QStringLiteral("All Layer Edits"), configuration->AllLayerEdit != 0, false);
  AddCheck(*this, *outer, kSnapNonEdit, QStringLiteral("Snap to non-edit layers"),
           configuration->SnapNonEditLayer != 0, false);
  AddCheck(*this, *outer, kAddToLocked, QStringLiteral("Add to Locked Layers"),
           configuration->AddToLockedLayer != 0, false);
  AddLayerDialogButtons(*this, *outer);
}

// The shared settings are written here and nowhere else in this dialog, so Cancel leaves them as
// they were.
void CLayerOptionsDlg::accept() {
  Settings* configuration = GetSettingValues();
  configuration->ActivateProtectedLayers = IsButtonChecked(kActivate) ? 1 : 0;
  // Data only is the fallback: with neither of the first two radios checked, 2 is stored.
  configuration->ShortLayerList = IsButtonChecked(kFullList) ? 0 : IsButtonChecked(kShortList) ? 1 : 2;
  configuration->AllLayerEdit = IsButtonChecked(kAllLayerEdits) ? 1 : 0;
  configuration->SnapNonEditLayer = IsButtonChecked(kSnapNonEdit) ? 1 : 0;
  configuration->AddToLockedLayer = IsButtonChecked(kAddToLocked) ? 1 : 0;
  CDialogEx::accept();
}

// ---- Layer states

QString LayerStatesFolder() {
  // The folder is created on each call, so the file dialogs that start in it also work on the
  // first use.
  const QString folder = tv::DataFolder() + QStringLiteral("Layers/");
  QDir().mkpath(folder);
  return folder;
}

// There is no OK button. A load or save that reports success accepts the dialog, and Close rejects
// it. The load options are stored when a load button is pressed, so changes to them are lost if
// the user only saves or closes.
CLayerStatesDlg::CLayerStatesDlg(DrawingDocument& document, QWidget* parent)
    : CDialogEx(2083, parent), m_document(document) {
  setWindowTitle(QStringLiteral("Layer States (Save/Load)"));
  auto* outer = new QVBoxLayout(this);
  auto* loadGroup = new QGroupBox(QStringLiteral("Load"), this);
  auto* load = new QVBoxLayout(loadGroup);
  for (const auto& [id, text, kind] : {std::tuple{kLoadStates, "States", "sta"}, {kLoadNames, "Names", "nam"},
                                       {kLoadBoth, "Both", "dat"}}) {
    QPushButton* button = AddAction(*this, *load, id, QString::fromLatin1(text));
    // The lambda runs long after the loop has ended, so it takes its own copy of the kind text.
    const QString kindText = QString::fromLatin1(kind);
    connect(button, &QPushButton::clicked, this, [this, kindText] {
      if (LoadLayerStateFile(kindText))
        CDialogEx::accept();
    });
  }
  AddCheck(*this, *load, kIncludeProperties, QStringLiteral("Include Layer Properties (Color/LType/Width)"),
           g_includeLayerProperties, false);
  const int method = GetSettingValues()->LayerStateLoadMethod;
  AddCheck(*this, *load, kOverwrite, QStringLiteral("Complete Overwrite"), method == 1, true);
  AddCheck(*this, *load, kMergeOverwrite, QStringLiteral("Merge && Overwrite"), method == 2, true);
  AddCheck(*this, *load, kMergeOnly, QStringLiteral("Merge Only"), method == 3, true);
  outer->addWidget(loadGroup);
  auto* saveGroup = new QGroupBox(QStringLiteral("Save"), this);
  auto* save = new QVBoxLayout(saveGroup);
  for (const auto& [id, text] : {std::pair{kSave, "Save Layer Names && States"}, {kSaveStatesOnly, "States Only"},
                                  {kSaveNamesOnly, "Names Only"}}) {
    QPushButton* saveButton = AddAction(*this, *save, id, QString::fromLatin1(text));
    saveButton->setVisible(id == kSave);
    connect(saveButton, &QPushButton::clicked, this, [this] {
      if (SaveLayerStateFile())
        CDialogEx::accept();
    });
  }
  QPushButton* unnameAll = AddAction(*this, *save, kUnnameAll, QStringLiteral("All"));
  unnameAll->setVisible(false);
  connect(unnameAll, &QPushButton::clicked, this, &CLayerStatesDlg::UnnameAllLayers);
  outer->addWidget(saveGroup);
  QPushButton* macroHelp = AddAction(*this, *outer, kMacroHelp, QStringLiteral("Macro Help"));
  connect(macroHelp, &QPushButton::clicked, this, [] { ShowMessageBox(MacroHelpText(), MB_OK); });
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  outer->addWidget(close);
}

// The return value says whether the dialog should close, not whether anything was loaded: a file
// that does not exist also gives true. The options are stored before the file is asked for, so
// they persist even when the file dialog is cancelled.
bool CLayerStatesDlg::LoadLayerStateFile(const QString& kind) {
  g_includeLayerProperties = IsButtonChecked(kIncludeProperties);
  Settings* configuration = GetSettingValues();
  // Complete overwrite is the fallback: 2 and 3 need their radio checked, and everything else
  // stores 1.
  configuration->LayerStateLoadMethod = IsButtonChecked(kMergeOverwrite) ? 2 : IsButtonChecked(kMergeOnly) ? 3 : 1;
  FileDialogRequest request;
  request.open = true;
  request.filter = QStringLiteral("Layer files (*.dat)|*.dat||");
  request.defaultExtension = kind;
  request.initialFolder = LayerStatesFolder();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  if (!QFileInfo::exists(path)) {
    ShowMessageBox(QStringLiteral("File < %1 > does not exist").arg(path), MB_OK);
    return true;  // the dialog closes, nothing changed
  }
  if (!m_document.GetLayerTable().ReadLayerStates(path, kind, g_includeLayerProperties,
                                                  configuration->LayerStateLoadMethod)) {
    ShowMessageBox(QStringLiteral("Problem accessing %1").arg(path), MB_OK);
    return false;
  }
  // Reached only after a successful read, so a cancelled or failed load causes no refresh and no
  // beep.
  m_document.InvalidateLayerExtents();
  m_document.RequestDialogRefresh(true);
  GetConfigServices().MessageBeep(0);
  return true;
}

// Takes the same steps as UnnameLayers(true) in the name dialog. The clicked signal drops the
// returned bool, so the dialog stays open after either answer.
bool CLayerStatesDlg::UnnameAllLayers() {
  if (ShowMessageBox(QStringLiteral("Are you sure you want to Un-Named All layers?"), MB_YESNO) != IDYES)
    return false;
  for (int layer = 0; layer < GetLayerLimit(); ++layer)
    m_document.GetLayerTable().SetLayerName(layer, QString());
  m_document.RequestDialogRefresh(true);
  return true;
}

QString CLayerStatesDlg::MacroHelpText() {
  return QStringList{QStringLiteral("Example use:"),
                     QString(),
                     QStringLiteral("Load Examples"),
                     QStringLiteral("YA,L,S,filename;  Load States only from filename.dat"),
                     QStringLiteral("YA,L,N,filename; Load Names only from filename.dat"),
                     QStringLiteral("YA,L,B,filename; Load States&Names from filename.dat"),
                     QStringLiteral(" \t\t"),
                     QStringLiteral("Save Examples"),
                     QStringLiteral("YA,S,filename; Save States&Names to filename.dat"),
                     QString(),
                     QStringLiteral("YA,S,~; show file open dialog")}
      .join(QLatin1Char('\n'));
}

// The lines are collected before the file dialog opens, so the file holds the layer states of that
// moment. False leaves the states dialog open for another try.
bool CLayerStatesDlg::SaveLayerStateFile() {
  QStringList lines;
  m_document.GetLayerTable().WriteLayerStates(lines);
  FileDialogRequest request;
  request.open = false;
  request.filter = QStringLiteral("Layer files (*.dat)|*.dat||");
  request.defaultExtension = QStringLiteral("dat");
  request.initialFolder = LayerStatesFolder();
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QString path = answer.paths.front();
  // The replace question is asked here, after the file dialog has returned. Answering No writes
  // nothing.
  if (QFileInfo::exists(path) &&
      ShowMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                     MB_YESNO) != IDYES)
    return false;
  if (!WriteLines(path, lines, false)) {
    ShowMessageBox(QStringLiteral("Problem accessing %1").arg(path), MB_OK);
    return false;
  }
  return true;
}

// ---- By-layer states

CByLayerStatesDlg::CByLayerStatesDlg(QWidget* parent) : CDialogEx(563, parent) {
  setWindowTitle(QStringLiteral("By Layer States"));
  const Settings* configuration = GetSettingValues();
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel(QStringLiteral("By setting the three property states, you are telling the system to use "
                                             "the properties assigned to the layer when creating new objects."),
                              this));
  auto* group = new QGroupBox(QStringLiteral("Use By-Layer Properties for..."), this);
  auto* boxes = new QVBoxLayout(group);
  AddCheck(*this, *boxes, kColor, QStringLiteral("Color"), configuration->ByLayerColor != 0, false);
  AddCheck(*this, *boxes, kLineType, QStringLiteral("Line Type"), configuration->ByLayerLineType != 0, false);
  AddCheck(*this, *boxes, kWidth, QStringLiteral("Width"), configuration->ByLayerLineWidth != 0, false);
  outer->addWidget(group);
  QPushButton* setup = AddAction(*this, *outer, kSetup, QStringLiteral("Layer Properties Setup..."));
  connect(setup, &QPushButton::clicked, this, &CByLayerStatesDlg::OnSetup);
  AddLayerDialogButtons(*this, *outer);
}

// Shared by OK and the setup button, so the three check boxes are kept whichever way the dialog is
// left. Cancel does not come through here.
void CByLayerStatesDlg::StoreStates() {
  Settings* configuration = GetSettingValues();
  configuration->ByLayerColor = IsButtonChecked(kColor) ? 1 : 0;
  configuration->ByLayerLineType = IsButtonChecked(kLineType) ? 1 : 0;
  configuration->ByLayerLineWidth = IsButtonChecked(kWidth) ? 1 : 0;
}

void CByLayerStatesDlg::accept() {
  StoreStates();
  CDialogEx::accept();
}

// done() does not pass through accept(), so the states have to be stored first. The command id
// becomes the result of exec(), which lets the caller tell a setup request from OK and Cancel; the
// id must therefore differ from Accepted and Rejected.
void CByLayerStatesDlg::OnSetup() {
  StoreStates();
  done(int(CommandIds::kSlashLAYERMGRBYLAYER));
}

// ---- Maximum layers

int SetConfiguredLayerLimit(int value) {
  // Accepts either a small multiplier or a layer count. Values up to 1 give the minimum, 2 to 5
  // multiply it, and larger ones round down to a multiple of it. With a minimum of 1024, 3 gives
  // 3072 and 5000 gives 4096.
  int limit = value;
  if (value <= 1)
    limit = kMinLayerLimit;
  else if (value <= 5)
    limit = value * kMinLayerLimit;
  else
    limit = value / kMinLayerLimit * kMinLayerLimit;
  // Needed at both ends: a count above 5 but below the minimum has been rounded down to 0, and
  // large counts can exceed the maximum.
  limit = std::clamp(limit, kMinLayerLimit, kMaxLayerLimit);
  return SetLayerLimit(limit);
}

CMaxLayersDlg::CMaxLayersDlg(const QString& text, QWidget* parent) : CDialogEx(2085, parent) {
  setWindowTitle(QStringLiteral("Set Maximum Layers"));
  auto* outer = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  SetItemId(label, kText);
  outer->addWidget(label);
  auto* group = new QButtonGroup(this);
  // If the current limit is not one of the five choices, no radio is checked, and pressing OK then
  // changes nothing.
  for (int i = 0; i < 5; ++i) {
    // AddCheck returns a plain QWidget. The cast to QRadioButton holds only because the last
    // argument asks for a radio button.
    auto* radio = static_cast<QRadioButton*>(AddCheck(*this, *outer, kFirstRadio + i,
                                                      QString::number(kLayerLimitChoices[i]),
                                                      kLayerLimitChoices[i] == GetLayerLimit(), true));
    group->addButton(radio);
  }
  AddLayerDialogButtons(*this, *outer);
}

// Hands over the position plus one as the multiplier, so the third radio passes 3. The button
// group allows one checked radio, so the limit is set at most once.
void CMaxLayersDlg::accept() {
  for (int i = 0; i < 5; ++i) {
    if (IsButtonChecked(kFirstRadio + i))
      SetConfiguredLayerLimit(i + 1);
  }
  CDialogEx::accept();
}

// The result of exec() is not needed, since the dialog applies the limit itself in accept(). The
// command returns true after Cancel as well.
bool CMaxLayersCommand::Start() {
  CMaxLayersDlg dialog(QStringLiteral("Set the maximum number of layers to display"));
  dialog.exec();
  return true;
}

// ---- Modal runs

bool RunLayerNameDialog(DrawingDocument& document, const std::vector<int>& selected, QWidget* parent) {
  // The last selected layer is the one offered for naming, while the whole selection serves the
  // Selected button. With an empty selection the layer stays undefined, and OK asks for its
  // number.
  CLayerNameDialog dialog(document, selected, parent);
  if (!selected.empty())
    dialog.SetLayer(selected.back());
  return dialog.exec() == QDialog::Accepted;
}

bool RunLayerOptionsDialog(QWidget* parent) {
  CLayerOptionsDlg dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

// True means that a load or save closed the dialog. It is also returned when the file picked for
// loading did not exist, so it does not prove that the layers changed.
bool RunLayerStatesDialog(DrawingDocument& document, QWidget* parent) {
  CLayerStatesDlg dialog(document, parent);
  return dialog.exec() == QDialog::Accepted;
}
