// The folder commands: one folder each ("P1"-"P6"), or any by letter ("FP").
#include "settings/commands/FolderPathCommands.h"

#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "controls/FileDialogService.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

IMPLEMENT_SERIAL(CFolderPathCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP1Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP2Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP3Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP4Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP5Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CP6Command, CFolderPathCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFilePathCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kTab = 9;
constexpr unsigned kBackspace = 8;

const FolderPathKind kDrawingFolder{{&CConfiguration::DrawingPath, &CConfiguration::SetDrawingPath},
                                    "Drawing Path",
                                    "Enter new Drawing path > %1",
                                    "Drawing Folder",
                                    "Drawing path: "};
const FolderPathKind kComponentFolder{{&CConfiguration::ComponentPath, &CConfiguration::SetComponentPath},
                                      "Component Path",
                                      "Enter new Component path > %1",
                                      "Component Folder",
                                      "Component path: "};
const FolderPathKind kFontFolder{{&CConfiguration::FontPath, &CConfiguration::SetFontPath},
                                 "Font Path",
                                 "Enter new Font path > %1",
                                 "Font Folder",
                                 "Font path: "};
const FolderPathKind kKsdFolder{{&CConfiguration::KSDPath, nullptr},
                                "Kestrin Drawing Path",
                                "Enter KSD path > %1",
                                "KSD Folder",
                                "KSD path: "};
const FolderPathKind kDwgFolder{{&CConfiguration::DWGPath, nullptr},
                                "AutoCad DWG Path",
                                "Enter DWG path > %1",
                                "DWG Folder",
                                "DWG path: "};
const FolderPathKind kDxfFolder{{&CConfiguration::DXFPath, nullptr},
                                "AutoCad DXF Path",
                                "Enter DXF path > %1",
                                "DXF Folder",
                                "DXF path: "};

}  // namespace

// The "FP" letters: the setting, its prompt and picker title.
struct FilePathLetter {
  char letter;
  FolderSetting setting;
  const char* prompt;
  const char* pickerTitle;
};

namespace {

constexpr FilePathLetter kFilePathLetters[] = {
    {'D',
     {&CConfiguration::DrawingPath, &CConfiguration::SetDrawingPath},
     "Enter drawing (zqd) path > %1",
     "ZQD Folder"},
    {'C',
     {&CConfiguration::ComponentPath, &CConfiguration::SetComponentPath},
     "Enter component (zqc) path > %1",
     "ZQC Folder"},
    {'F',
     {&CConfiguration::FontPath, &CConfiguration::SetFontPath},
     "Enter font (zqf) path > %1",
     "ZQF Font folder"},
    {'J',
     {&CConfiguration::JobPath, &CConfiguration::SetJobPath},
     "Enter drawing (zqj) path > %1",
     "ZQJ Job folder"},
    {'H',
     {&CConfiguration::HatchPath, &CConfiguration::SetHatchPath},
     "Enter hatch (zqh) path > %1",
     "ZQH Hatch folder"},
    {'G', {&CConfiguration::KSDPath, nullptr}, "Enter KSD path > %1", "KSD Folder"},
    {'B', {&CConfiguration::BatchPath, nullptr}, "Enter Batch (zqm) path > %1", "Batch (ZQM,MCR) Folder"},
    {'M', {&CConfiguration::MNUPath, nullptr}, "Enter Menu path > %1", "Menu Folder"},
    {'S', {&CConfiguration::ShellPath, nullptr}, "Enter Shell path > %1", "Shell Program Folder"},
    {'A', {&CConfiguration::DWGPath, nullptr}, "Enter AutoCad drawing path > %1", "Autocad DWG Folder"},
    {'X', {&CConfiguration::DXFPath, nullptr}, "Enter AutoCad drawing path > %1", "Autocad DXF Folder"},
    {'V', {&CConfiguration::MVDPath, nullptr}, "Enter Morvane drawing path > %1", "Morvane Drawing Folder"},
    {'P',
     {&CConfiguration::PlotPath, &CConfiguration::SetPlotPath},
     "Enter Plot File path > %1",
     "Plot File Folder"},
    {'I', {&CConfiguration::MiscPath, nullptr}, "Enter Misc path > %1", "Misc File Folder"},
    {'E', {&CConfiguration::ImagePath, nullptr}, "Enter Image path > %1", "Image File Folder"},
    {'K',
     {&CConfiguration::AutoSavePath, nullptr},
     "Enter Backup (AutoSave) path > %1",
     "Backup (AutoSave) File Folder"},
    {'T',
     {&CConfiguration::ATBPath, &CConfiguration::SetATBPath},
     "Enter Attribute File path > %1",
     "Attribute Folder"},
};

const FilePathLetter* FilePathLetterOf(QChar letter) {
  for (const FilePathLetter& entry : kFilePathLetters) {
    if (letter.toUpper() == QLatin1Char(entry.letter))
      return &entry;
  }
  return nullptr;
}

}  // namespace

namespace {

QString FolderText(const FolderSetting& setting) {
  return GetConfiguration()->*setting.field;
}

}  // namespace

void StoreFolderSetting(const FolderSetting& setting, QString folder, bool rescan) {
  NormalizeFolder(folder);
  CConfiguration& configuration = *GetConfiguration();
  if (setting.set)
    (configuration.*setting.set)(folder);
  else
    configuration.*setting.field = folder;
  if (rescan && setting.field == &CConfiguration::FontPath && !folder.isEmpty())
    GetFontsList().ScanFolder(configuration.FontPath);
  GetMacroProcessor().SetStringResult(configuration.*setting.field);
}

// ---- "P1"-"P6"

const FolderPathKind& CFolderPathCommand::Kind() const {
  return kDrawingFolder;
}
const FolderPathKind& CP1Command::Kind() const {
  return kDrawingFolder;
}
const FolderPathKind& CP2Command::Kind() const {
  return kComponentFolder;
}
const FolderPathKind& CP3Command::Kind() const {
  return kFontFolder;
}
const FolderPathKind& CP4Command::Kind() const {
  return kKsdFolder;
}
const FolderPathKind& CP5Command::Kind() const {
  return kDwgFolder;
}
const FolderPathKind& CP6Command::Kind() const {
  return kDxfFolder;
}

bool CFolderPathCommand::Start() {
  // The folder is offered for editing in place; a macro gives its own.
  if (!IsMacroStarted())
    SetInputText(FolderText(Kind().setting), false);
  return false;
}

QString CFolderPathCommand::GetTitle() const {
  return QString::fromLatin1(Kind().title);
}

QString CFolderPathCommand::GetPrompt() const {
  return QString::fromLatin1(Kind().prompt).arg(GetInputText());
}

bool CFolderPathCommand::OnChar(unsigned character) {
  if (character != kTab)
    return false;
  const FolderPathKind& kind = Kind();
  const QString folder = PickFolder(QString::fromLatin1(kind.pickerTitle), FolderText(kind.setting));
  if (!folder.isEmpty()) {
    // A picked font folder does not rescan the font list.
    StoreFolderSetting(kind.setting, folder, false);
    Host().SetPrompt(QString::fromLatin1(kind.report) + FolderText(kind.setting));
  }
  EndCommand();
  return true;
}

bool CFolderPathCommand::OnTextInput(const QString& input) {
  QString text = input;
  BeginTextInput(text);
  if (IsEscapeTyped()) {
    EndAfterInput(QString(), 1);
    return true;
  }
  const FolderPathKind& kind = Kind();
  QString folder = FolderText(kind.setting);
  if (GetStringInput(text, folder) != 0)
    StoreFolderSetting(kind.setting, folder, true);
  else
    GetMacroProcessor().SetStringResult(FolderText(kind.setting));
  EndAfterInput(text, 1);
  return true;
}

void CFolderPathCommand::ClearPrefill() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

void CFolderPathCommand::OnFinish() {
  ClearPrefill();
  CCommand::OnFinish();
}

void CFolderPathCommand::OnCancel() {
  ClearPrefill();
  CCommand::OnCancel();
}

// ---- "FP"

bool CFilePathCommand::Start() {
  m_pending = nullptr;
  m_entryAllowed = !IsMacroStarted();
  return false;
}

QString CFilePathCommand::GetPrompt() const {
  if (m_pending)
    return QString::fromLatin1(m_pending->prompt).arg(GetInputText());
  return QStringLiteral(
      "_[D]rawing(zqd)  [C]omponent(zqc)  [F]ont  [G]KSD  [J]ob  [H]atch  a[T]tribute  [B]atch  "
      "m[I]sc  imag[E]");
}

QString CFilePathCommand::GetOptionLine() const {
  if (m_pending)
    return QStringLiteral("_[TAB]=browse");
  return QStringLiteral(
             "[RET]=accept    [A]utocad..DWG  D[X]F    [V]MVD  [M]enu  [S]hell  [P]lot  bac[K]up  "
             "[L]ock.path(%1)")
      .arg(GetConfiguration()->LockPath != 0 ? QStringLiteral("ON") : QStringLiteral("off"));
}

void CFilePathCommand::Choose(QChar letter) {
  if (letter.toUpper() == QLatin1Char('L')) {
    CConfiguration& configuration = *GetConfiguration();
    configuration.LockPath = configuration.LockPath != 0 ? 0 : 1;
    return;
  }
  m_pending = FilePathLetterOf(letter);
  if (!m_pending)
    return;  // not a letter of the list
  m_edited = false;
  m_typed = 0;
  if (m_entryAllowed)
    SetInputText(FolderText(m_pending->setting), false);
}

void CFilePathCommand::Store(const QString& folder) {
  if (m_pending->letter == 'K' && folder.trimmed().isEmpty()) {
    // An empty backup folder: auto-saves go below the drawing's folder.
    GetConfiguration()->AutoSavePath.clear();
    GetMacroProcessor().SetStringResult(QString());
  } else {
    StoreFolderSetting(m_pending->setting, folder.trimmed(), true);
  }
  m_pending = nullptr;
  SetInputText(QString(), false);
}

bool CFilePathCommand::OnChar(unsigned character) {
  if (!m_pending) {
    // A key picks a letter at once.
    if (character <= u' ' || character > 0xFFFF)
      return false;
    const QChar letter(static_cast<char16_t>(character));
    if (!letter.isLetter())
      return false;
    Choose(letter);
    Host().SetPrompt(GetPrompt());
    return true;
  }
  if (character == kTab) {
    const QString folder =
        PickFolder(QString::fromLatin1(m_pending->pickerTitle), FolderText(m_pending->setting));
    if (!folder.isEmpty())
      Store(folder);
    return true;
  }
  if (m_edited || !m_entryAllowed)
    return false;
  // The offered folder is replaced by a typed root, kept for editing after a
  // Backspace or two other keys.
  if (character == kBackspace) {
    m_edited = true;
    return false;
  }
  if (m_typed == 0 && character == u'/') {
    SetInputText(QString(), false);
    m_edited = true;
    return false;
  }
  if (++m_typed >= 2)
    m_edited = true;
  return false;
}

bool CFilePathCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (!m_pending) {
    if (IsEscapeTyped())
      return false;  // the processor cancels the command
    if (hasText == 0) {
      EndCommand();
      return true;
    }
    // A macro's letter arrives as text; its folder follows as the next text.
    Choose(text.trimmed().isEmpty() ? QChar() : text.trimmed().at(0));
    return true;
  }
  if (IsEscapeTyped()) {
    m_pending = nullptr;
    SetInputText(QString(), false);
    return true;
  }
  if (text.trimmed() == QLatin1String("~")) {
    // The macro pauses for the user, who edits the folder in place.
    m_entryAllowed = true;
    SetInputText(FolderText(m_pending->setting), false);
    return true;
  }
  QString folder = FolderText(m_pending->setting);
  if (hasText == 0 && m_pending->letter == 'K') {
    Store(QString());
    return true;
  }
  if (GetStringInput(text, folder) != 0 || hasText == 0)
    Store(folder);
  return true;
}

void CFilePathCommand::OnFinish() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
  CCommand::OnFinish();
}

void CFilePathCommand::OnCancel() {
  if (!IsMacroStarted())
    SetInputText(QString(), false);
  CCommand::OnCancel();
}

constexpr CommandRow kFolderPathCommandsRows[] = {
    {"P1", CommandIds::kP1, RUNTIME_CLASS(CP1Command), "Drawing Path", "File"},
    {"P2", CommandIds::kP2, RUNTIME_CLASS(CP2Command), "Component Path", "File"},
    {"P3", CommandIds::kP3, RUNTIME_CLASS(CP3Command), "Font Path", "File"},
    {"P4", CommandIds::kP4, RUNTIME_CLASS(CP4Command), "KSD Path", "File"},
    {"P5", CommandIds::kP5, RUNTIME_CLASS(CP5Command), "DWG Path", "File"},
    {"P6", CommandIds::kP6, RUNTIME_CLASS(CP6Command), "DXF Path", "File"},
    {"FP", CommandIds::kFP, RUNTIME_CLASS(CFilePathCommand), "File Path", "Utility"},
};
COMMAND_FAMILY(FolderPathCommands, CommandSet::kMain, kFolderPathCommandsRows)
