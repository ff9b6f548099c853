// The prompt and menu font dialog, its file save and "/PROMPTFONT".
#include "app/ui/PromptMenuFontDialog.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/PromptBars.h"
#include "app/ui/ViewAccessors.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/Palette.h"
#include "controls/CColorComboEx.h"
#include "platform/RuntimeClass.h"
#include "settings/StatusPromptDialog.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

// Runs a modeless dialog that edits the prompt and menu look in place: each pick or step changes
// the running configuration, or the bars' cell height, and shows on the bars and the video menu at
// once. The constructor keeps a snapshot of the values it found, and closing the dialog
// unconfirmed puts that snapshot back. OK, Save Default and the two resets instead write the
// values to the configuration file and set m_finished, which keeps reject() from undoing them. One
// static pointer holds the open dialog, so the command, the show function and the close function
// all reach the same one.
IMPLEMENT_SERIAL(CChangePromptFontCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The text of an entry is what a pick stores as the font setting. If an entry is renamed here, a
// file holding the old name still shows it, because FillFaceList appends names it does not find.
constexpr const char* kFontFaces[] = {
    "System Default", "Arial",   "Arial Black", "Courier",         "Courier New", "MS San Serif",
    "Segoe UI",       "Tahoma",  "Terminal",    "Times New Roman", "Verdana",
};

// The list with the faces, the current one selected; a face of the file that
// is not offered is added, so that showing it changes nothing.
void FillFaceList(QComboBox& list, const QString& current) {
  // Both lists are filled on a fresh combo box; nothing is cleared first, so a second call on the
  // same list would append the faces again.
  list.addItems(PromptMenuFontFaces());
  // MatchFixedString ignores case, so a stored "arial" selects "Arial" and no second entry is
  // added.
  int index = list.findText(current, Qt::MatchFixedString);
  if (index < 0) {
    list.addItem(current);
    index = list.count() - 1;
  }
  list.setCurrentIndex(index);
}

// The pointer empties itself when the dialog is destroyed, so callers test it for null and never
// hold a stale address. It is returned by reference because ShowPromptMenuFontDlg stores the new
// dialog through it.
QPointer<CPromptMenuFontDlg>& OpenFontDialog() {
  static QPointer<CPromptMenuFontDlg> dialog;
  return dialog;
}

}  // namespace

QStringList PromptMenuFontFaces() {
  QStringList faces;
  for (const char* face : kFontFaces)
    faces.append(QString::fromLatin1(face));
  return faces;
}

// Opens the configuration file as an object of its own and copies just the ten prompt and menu
// fields into it before writing it back. Other settings changed during the run therefore do not
// reach the file through this dialog. On failure it returns false and fills error, which may be
// null, with the path and the file object's last error.
bool SavePromptMenuSettings(const CConfiguration& from, QString* error) {
  const QString path = QDir(from.GetDefaultCfgFolder()).filePath(QStringLiteral("Trelvar.cfg"));
  std::unique_ptr<CConfiguration> file = OpenConfigurationFile(path);
  file->PromptFont = from.PromptFont;
  file->MenuFont = from.MenuFont;
  file->PromptHighlightColor = from.PromptHighlightColor;
  file->MenuTextColor = from.MenuTextColor;
  file->MenuBackgroundColor = from.MenuBackgroundColor;
  file->MenuFontSize = from.MenuFontSize;
  file->DarkerPromptBackground = from.DarkerPromptBackground;
  file->PromptFontSize = from.PromptFontSize;
  file->PromptFontYOffset = from.PromptFontYOffset;
  file->PromptCellWidthFactor = from.PromptCellWidthFactor;
  // The cell height is no setting of the file: each run starts at the default.
  if (file->OnSaveDocument(path))
    return true;
  if (error)
    *error = QStringLiteral("The settings could not be saved to %1\n%2").arg(path, file->LastSaveError);
  return false;
}

CPromptMenuFontDlg::CPromptMenuFontDlg(CPromptBars* bars, QWidget* parent)
    : CDialogEx(577, parent), m_bars(bars), m_ownCellHeight(CPromptBars::kDefaultCellHeight) {
  setWindowTitle(QStringLiteral("Prompt & Menu Font Setup"));
  // Taken before any control can change a setting; reject() and OnMenuReset depend on these being
  // the values from before the dialog opened.
  m_found = Current();

  auto* outer = new QVBoxLayout(this);
  auto* boxes = new QHBoxLayout;
  outer->addLayout(boxes);

  auto* prompt = new QGroupBox(QStringLiteral("Command Line Prompt Area"), this);
  auto* promptGrid = new QGridLayout(prompt);
  promptGrid->addWidget(new QLabel(QStringLiteral("Prompt Font:"), prompt), 0, 0);
  m_promptFont = new QComboBox(prompt);
  CDialogEx::SetItemId(m_promptFont, kPromptFont);
  promptGrid->addWidget(m_promptFont, 0, 1, 1, 3);
  // Row i here and row i of stepActions describe the same column, with up first and down second.
  // For i = 2 the label is "Cell Height" and the buttons run OnCellHeightUp and OnCellHeightDown.
  // Reordering one table alone would wire buttons to the wrong value, and a new row also needs the
  // loop bound of 4 raised.
  const std::pair<const char*, std::array<int, 2>> steps[] = {
      {"Text Height", {kTextHeightUp, kTextHeightDown}},
      {"Text Y Offset", {kTextYUp, kTextYDown}},
      {"Cell Height", {kCellHeightUp, kCellHeightDown}},
      {"  Cell   Width", {kCellWidthUp, kCellWidthDown}},
  };
  void (CPromptMenuFontDlg::*const stepActions[][2])() = {
      {&CPromptMenuFontDlg::OnTextHeightUp, &CPromptMenuFontDlg::OnTextHeightDown},
      {&CPromptMenuFontDlg::OnTextYUp, &CPromptMenuFontDlg::OnTextYDown},
      {&CPromptMenuFontDlg::OnCellHeightUp, &CPromptMenuFontDlg::OnCellHeightDown},
      {&CPromptMenuFontDlg::OnCellWidthUp, &CPromptMenuFontDlg::OnCellWidthDown},
  };
  for (int i = 0; i < 4; ++i) {
    auto* column = new QWidget(prompt);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(new QLabel(QString::fromLatin1(steps[i].first), column));
    auto* pair = new QHBoxLayout;
    columnLayout->addLayout(pair);
    promptGrid->addWidget(column, 1, i);
    // AddButton gives the button its id but puts it in no layout; Item then finds it by that id,
    // so it has to be created first.
    AddButton(column, steps[i].second[0], QStringLiteral("+"), stepActions[i][0]);
    AddButton(column, steps[i].second[1], QStringLiteral("-"), stepActions[i][1]);
    pair->addWidget(Item(steps[i].second[0]));
    pair->addWidget(Item(steps[i].second[1]));
  }
  promptGrid->addWidget(new QLabel(QStringLiteral("Highlight Letter Color"), prompt), 2, 0, 1, 2);
  m_highlight = new CColorComboEx(prompt);
  CDialogEx::SetItemId(m_highlight, kHighlightColor);
  promptGrid->addWidget(m_highlight, 2, 2, 1, 2);
  m_darker = new QCheckBox(QStringLiteral("Darker Background"), prompt);
  CDialogEx::SetItemId(m_darker, kDarker);
  promptGrid->addWidget(m_darker, 3, 0, 1, 2);
  AddButton(prompt, kPromptReset, QStringLiteral("Reset"), &CPromptMenuFontDlg::OnPromptReset);
  promptGrid->addWidget(Item(kPromptReset), 3, 3);
  boxes->addWidget(prompt);

  auto* menu = new QGroupBox(QStringLiteral("Side Menu"), this);
  auto* menuGrid = new QGridLayout(menu);
  menuGrid->addWidget(new QLabel(QStringLiteral("Menu Font"), menu), 0, 0);
  m_menuFont = new QComboBox(menu);
  CDialogEx::SetItemId(m_menuFont, kMenuFont);
  menuGrid->addWidget(m_menuFont, 0, 1, 1, 2);
  menuGrid->addWidget(new QLabel(QStringLiteral("Height:"), menu), 1, 0);
  AddButton(menu, kMenuHeightUp, QStringLiteral("+"), &CPromptMenuFontDlg::OnMenuHeightUp);
  AddButton(menu, kMenuHeightDown, QStringLiteral("-"), &CPromptMenuFontDlg::OnMenuHeightDown);
  menuGrid->addWidget(Item(kMenuHeightUp), 1, 1);
  menuGrid->addWidget(Item(kMenuHeightDown), 1, 2);
  menuGrid->addWidget(new QLabel(QStringLiteral("Text color"), menu), 2, 0);
  m_menuText = new CColorComboEx(menu);
  CDialogEx::SetItemId(m_menuText, kMenuTextColor);
  menuGrid->addWidget(m_menuText, 2, 1, 1, 2);
  menuGrid->addWidget(new QLabel(QStringLiteral("Background color"), menu), 3, 0);
  m_menuBack = new CColorComboEx(menu);
  CDialogEx::SetItemId(m_menuBack, kMenuBackColor);
  menuGrid->addWidget(m_menuBack, 3, 1, 1, 2);
  AddButton(menu, kMenuReset, QStringLiteral("Reset"), &CPromptMenuFontDlg::OnMenuReset);
  menuGrid->addWidget(Item(kMenuReset), 4, 2);
  boxes->addWidget(menu);

  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  AddButton(this, kEditStatusList, QStringLiteral("Edit Status Bar List..."),
            &CPromptMenuFontDlg::OnEditStatusList);
  AddButton(this, kSaveDefault, QStringLiteral("Save Default"), &CPromptMenuFontDlg::OnOK);
  // Id 1 is the standard IDOK. This button and Save Default share OnOK, so both save and close.
  AddButton(this, 1, QStringLiteral("OK"), &CPromptMenuFontDlg::OnOK);
  buttons->addWidget(Item(kEditStatusList));
  buttons->addStretch(1);
  buttons->addWidget(Item(kSaveDefault));
  buttons->addWidget(Item(1));

  ShowValues();
  // The lists act only on the user's picks, after they are filled.
  connect(m_promptFont, &QComboBox::activated, this, [this](int index) {
    GetConfiguration()->PromptFont = m_promptFont->itemText(index);
    Apply();
  });
  connect(m_menuFont, &QComboBox::activated, this, [this](int index) {
    GetConfiguration()->MenuFont = m_menuFont->itemText(index);
    Apply();
  });
  // Pointers to members let one handler serve the three colour lists: each connection remembers
  // which setting its list writes.
  const std::pair<CColorComboEx*, COLORREF Settings::*> colours[] = {
      {m_highlight, &Settings::PromptHighlightColor},
      {m_menuText, &Settings::MenuTextColor},
      {m_menuBack, &Settings::MenuBackgroundColor},
  };
  for (const auto& [combo, member] : colours) {
    // The init capture copies member into the lambda, since a structured binding cannot be
    // captured by name before C++20. The copy also outlives the loop and the local table.
    connect(combo, &QComboBox::activated, this, [this, member = member](int index) {
      // The row number is used directly as the palette index, so the lists must keep the palette's
      // order, as ShowValues fills them.
      GetConfiguration()->*member = ColorIndexToRGB(index);
      Apply();
    });
  }
  // clicked comes from the user only; setChecked in ShowValues does not emit it, so showing the
  // value applies nothing.
  connect(m_darker, &QCheckBox::clicked, this, [this](bool on) {
    GetConfiguration()->DarkerPromptBackground = on ? 1 : 0;
    Apply();
  });
}

void CPromptMenuFontDlg::AddButton(QWidget* box, int id, const QString& text,
                                   void (CPromptMenuFontDlg::*action)()) {
  auto* button = new QPushButton(text, box);
  // Keeps Enter from pressing whichever push button has the focus, as QDialog would do with
  // auto-default buttons.
  button->setAutoDefault(false);
  CDialogEx::SetItemId(button, id);
  connect(button, &QPushButton::clicked, this, action);
}

// Reads the settings into the controls and writes nothing back. A stored colour is shown through
// its palette index, and the setting itself keeps its exact value until the user picks another.
void CPromptMenuFontDlg::ShowValues() {
  const CConfiguration& settings = *GetConfiguration();
  FillFaceList(*m_promptFont, settings.PromptFont);
  FillFaceList(*m_menuFont, settings.MenuFont);
  m_highlight->FillColours(256, RGBToColorIndex(settings.PromptHighlightColor));
  m_menuText->FillColours(256, RGBToColorIndex(settings.MenuTextColor));
  m_menuBack->FillColours(256, RGBToColorIndex(settings.MenuBackgroundColor));
  m_darker->setChecked(settings.DarkerPromptBackground != 0);
}

// The height lives in the bars when there are any; m_ownCellHeight stands in only for a dialog
// opened without a frame.
int CPromptMenuFontDlg::CellHeight() const {
  return m_bars ? m_bars->PromptCellHeight() : m_ownCellHeight;
}

// Both branches hold the height to 1..kMaxCellHeight, so the step buttons need no check: a "+" at
// 400 asks for 401 and stays at 400, a "-" at 1 asks for 0 and stays at 1.
void CPromptMenuFontDlg::SetCellHeight(int pixels) {
  if (m_bars)
    m_bars->SetPromptCellHeight(pixels);
  else
    m_ownCellHeight = qBound(1, pixels, CPromptBars::kMaxCellHeight);
}

// PutBack is the counterpart: a value added to the dialog has to be added to both, or cancelling
// will not restore it.
CPromptMenuFontDlg::Values CPromptMenuFontDlg::Current() const {
  const CConfiguration& settings = *GetConfiguration();
  Values values;
  values.promptFont = settings.PromptFont;
  values.menuFont = settings.MenuFont;
  values.highlight = settings.PromptHighlightColor;
  values.menuText = settings.MenuTextColor;
  values.menuBack = settings.MenuBackgroundColor;
  values.darker = settings.DarkerPromptBackground;
  values.promptSize = settings.PromptFontSize;
  values.cellHeight = CellHeight();
  values.yOffset = settings.PromptFontYOffset;
  values.widthFactor = settings.PromptCellWidthFactor;
  values.menuSize = settings.MenuFontSize;
  return values;
}

// Restores the menu values, and with withPrompt the prompt values too. It does not refresh the
// menu, so callers follow it with Apply().
void CPromptMenuFontDlg::PutBack(const Values& values, bool withPrompt) {
  CConfiguration& settings = *GetConfiguration();
  settings.MenuFont = values.menuFont;
  settings.MenuTextColor = values.menuText;
  settings.MenuBackgroundColor = values.menuBack;
  settings.MenuFontSize = values.menuSize;
  if (!withPrompt)
    return;
  settings.PromptFont = values.promptFont;
  settings.PromptHighlightColor = values.highlight;
  settings.DarkerPromptBackground = values.darker;
  settings.PromptFontSize = values.promptSize;
  settings.PromptFontYOffset = values.yOffset;
  settings.PromptCellWidthFactor = values.widthFactor;
  // Comes last because the bars act on a new height at once, and by then the other prompt settings
  // are back in place.
  SetCellHeight(values.cellHeight);
}

// The bars are optional, the video menu is refreshed either way. Every handler that writes a
// setting directly must end here for the change to show.
void CPromptMenuFontDlg::Apply() {
  if (m_bars)
    m_bars->ApplyPromptBarSettings();
  ApplyVideoMenuFont();
}

void CPromptMenuFontDlg::Save() {
  QString error;
  if (!SavePromptMenuSettings(*GetConfiguration(), &error))
    ShowMessage(error);
}

void CPromptMenuFontDlg::OnTextHeightUp() {
  ++GetConfiguration()->PromptFontSize;
  Apply();
}

void CPromptMenuFontDlg::OnTextHeightDown() {
  --GetConfiguration()->PromptFontSize;
  Apply();
}

// "+" moves the text up: the offset is in device pixels, downwards.
void CPromptMenuFontDlg::OnTextYUp() {
  --GetConfiguration()->PromptFontYOffset;
  Apply();
}

void CPromptMenuFontDlg::OnTextYDown() {
  ++GetConfiguration()->PromptFontYOffset;
  Apply();
}

void CPromptMenuFontDlg::OnCellHeightUp() {
  // No Apply() is needed: the bars apply a new height themselves, and it is not part of the
  // configuration.
  SetCellHeight(CellHeight() + 1);
}

void CPromptMenuFontDlg::OnCellHeightDown() {
  SetCellHeight(CellHeight() - 1);
}

void CPromptMenuFontDlg::OnCellWidthUp() {
  GetConfiguration()->PromptCellWidthFactor += 5;
  Apply();
}

void CPromptMenuFontDlg::OnCellWidthDown() {
  int& factor = GetConfiguration()->PromptCellWidthFactor;
  // Steps by 5 and stops at 0, so a factor of 3 goes to 0 and not to -2.
  factor = qMax(0, factor - 5);
  Apply();
}

void CPromptMenuFontDlg::OnMenuHeightUp() {
  ++GetConfiguration()->MenuFontSize;
  Apply();
}

void CPromptMenuFontDlg::OnMenuHeightDown() {
  --GetConfiguration()->MenuFontSize;
  Apply();
}

// Writes fixed defaults rather than the snapshot, then saves and closes. Answering no leaves the
// dialog open and everything unchanged. Menu values edited so far are kept and saved along with
// the prompt values.
void CPromptMenuFontDlg::OnPromptReset() {
  if (!AskYesNo(QStringLiteral("Reset the Prompt Font back to it's original settings, are you sure?")))
    return;
  CConfiguration& settings = *GetConfiguration();
  settings.PromptFont = QStringLiteral("System Default");
  settings.PromptFontSize = 5;
  settings.PromptFontYOffset = 0;
  settings.PromptCellWidthFactor = 0;
  settings.PromptCursorOffset = 0;
  settings.PromptHighlightColor = RGB(255, 0, 0);
  settings.DarkerPromptBackground = 0;
  // The reset ends at the default height, not one below it.
  SetCellHeight(CPromptBars::kDefaultCellHeight);
  Apply();
  Save();
  m_finished = true;
  // The qualified call goes past this class's reject(), so the dialog ends with the rejected
  // result but without putting the snapshot back.
  QDialog::reject();
}

void CPromptMenuFontDlg::OnMenuReset() {
  if (!AskYesNo(QStringLiteral("Reset the Menu Font back to it's original settings, are you sure?")))
    return;
  // The menu goes back to the values found when the dialog opened, not to constants: a size of 10
  // raised to 13 returns to 10. Passing false leaves the prompt edits as they are, and Save() then
  // stores them.
  PutBack(m_found, false);
  Apply();
  Save();
  m_finished = true;
  QDialog::reject();
}

void CPromptMenuFontDlg::OnEditStatusList() {
  // This flag is neither in the snapshot nor among the saved fields, so cancelling the dialog does
  // not turn it back.
  GetConfiguration()->ShowStatusPrompt = 1;
  // Not this dialog's child: the list stays while this one closes.
  ShowStatusPromptDlg(parentWidget());
}

void CPromptMenuFontDlg::OnOK() {
  m_finished = true;
  // The running configuration already holds the edits, so a failed save only shows its message;
  // the dialog still closes and the edits stay for this run.
  Save();
  accept();
}

// Reached by Escape and, through QDialog's close event, by the window's close button and
// ClosePromptMenuFontDlg. The flag makes the snapshot go back at most once and not at all after a
// save.
void CPromptMenuFontDlg::reject() {
  if (!m_finished) {
    m_finished = true;
    PutBack(m_found, true);
    Apply();
  }
  CDialogEx::reject();
}

CPromptMenuFontDlg* ShowPromptMenuFontDlg(QWidget* parent) {
  QPointer<CPromptMenuFontDlg>& dialog = OpenFontDialog();
  if (dialog && !dialog->IsFinished()) {
    dialog->raise();
    return dialog;
  }
  // A finished dialog may still exist, since WA_DeleteOnClose deletes it only later from the event
  // loop. It is removed here so the pointer can take the new one; deleting null does nothing.
  delete dialog.data();
  CMainFrame* frame = GetMainFrame();
  dialog = new CPromptMenuFontDlg(frame ? &frame->PromptBars() : nullptr, parent ? parent : frame);
  // The dialog deletes itself after closing, so a caller must not delete the returned pointer or
  // rely on it once the dialog has closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(false);
  dialog->show();
  return dialog;
}

// Closing counts as cancelling: close() leads to reject(), which puts the snapshot back. A dialog
// already finished is left alone.
void ClosePromptMenuFontDlg() {
  if (QPointer<CPromptMenuFontDlg>& dialog = OpenFontDialog(); dialog && !dialog->IsFinished())
    dialog->close();
}

// The dialog is modeless, so the command returns at once while the dialog stays open.
bool CChangePromptFontCommand::Start() {
  ShowPromptMenuFontDlg();
  return true;
}

constexpr CommandRow kPromptFontCommandsRows[] = {
    // The Settings menu's colour section, after "Color Settings".
    WithMenu({"/PROMPTFONT", CommandIds::kSlashPROMPTFONT, RUNTIME_CLASS(CChangePromptFontCommand),
              "Change Prompt Font", "Utility", 11},
             {FrameMenu::kSettings, 9, 20, "Change Prompt Font \t/PROMPTFONT"}),
};
COMMAND_FAMILY(PromptFontCommands, CommandSet::kMain, kPromptFontCommandsRows)
