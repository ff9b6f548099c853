// "FS" and "/DIMFONT": the font of the current text or dimension settings.
#include "commands/dims/FontSelectCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandChars.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/NameListDialogs.h"
#include "commands/PickListDialogs.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "config/CTextSettings.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "entities/FontServices.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFileInfo>

IMPLEMENT_SERIAL(CFontSelectCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimFontCommand, CFontSelectCommand, 1, ClassCategory::plain);

namespace {

// OnTextInput compares the entry with this before it uppercases the name, so the spelling must
// match exactly, case included.
const QString kBrowseFontName = QStringLiteral("<Browse...>");
// The version of this program; older installations are looked for below it.
constexpr int kFontProgramVersion = 11;

// Joins the parts with no separator, so FontPath has to end in a slash; both SetFontPath calls
// below pass a folder that does.
QString NamedFontFile(const QString& name) {
  return GetSettingValues()->FontPath + name + QStringLiteral(".zqf");
}

int CountFontFilesIn(const QString& folder) {
  QStringList files;
  FindFilesInFolder(files, folder, QStringLiteral("*.zqf"));
  return int(files.size());
}

}  // namespace

QString CFontSelectCommand::GetFontName() const {
  return GetSettingValues()->TextSettingsRecord.GetFontName();
}

void CFontSelectCommand::SetFontName(const QString& name) {
  GetSettingValues()->TextSettingsRecord.SetFontName(name.left(CTextSettings::kFontNameSize - 1));
}

QString CDimFontCommand::GetFontName() const {
  return GetSettingValues()->DimSettingsRecord.GetFontName();
}

// The flow in Start, OnTextInput and OnFinish is inherited; this override and GetFontName are what
// turn it to the dimension record. The length limit here is that record's own, not the text
// record's.
void CDimFontCommand::SetFontName(const QString& name) {
  GetSettingValues()->DimSettingsRecord.SetFontNameString(name.left(DimSettings::kMaxFontName));
}

// Runs on each prompt build, so m_candidate follows the text as it is typed. For "/DIMFONT" the
// list is shown but the candidate stays empty.
void CFontSelectCommand::FollowTypedText(const QString& typed) {
  ShowListDialog(CommandListDialogs::kFont);
  // Nothing typed matches nothing: Enter on an empty line keeps the current font.
  m_candidate.clear();
  if (!UsesListCandidate() || typed.isEmpty())
    return;
  if (CNameListDialog* list = ListDialogs().GetListDialog(CommandListDialogs::kFont))
    m_candidate = list->MatchTypedText(typed);
}

void CFontSelectCommand::FindOlderFontFolder() {
  // Older installations stand beside this one's data folder as "Trelvar N".
  Settings& configuration = *GetSettingValues();
  QDir base(GetDataFolder());
  if (!base.cdUp())
    return;
  // Newest first, from 10 down to 3, and the first folder with at least two font files wins. If
  // none qualifies, the font path stays as it was.
  for (int version = kFontProgramVersion - 1; version >= 3; --version) {
    const QString fonts = base.filePath(QStringLiteral("Trelvar %1/Fonts/").arg(version));
    if (QFileInfo(fonts).isDir() && CountFontFilesIn(fonts) > 1) {
      SetFontPath(configuration, fonts);
      return;
    }
  }
}

bool CFontSelectCommand::Start() {
  // Starting from the current name lets OnFinish store m_chosen even when nothing was entered: it
  // then writes the same font back.
  m_chosen = GetFontName();
  m_previous = m_chosen;
  m_candidate.clear();
  if (CountFontFilesIn(GetSettingValues()->FontPath) < 3)
    FindOlderFontFolder();
  ShowListDialog(CommandListDialogs::kFont);
  return false;
}

void CFontSelectCommand::OnFinish() {
  SetFontName(m_chosen);
  CCommand::OnFinish();
}

QString CFontSelectCommand::TypedText() const {
  return GetInputText().toUpper();
}

QString CFontSelectCommand::GetPrompt() const {
  // The list follows the prompt; it changes no setting.
  const_cast<CFontSelectCommand*>(this)->FollowTypedText(TypedText());
  return QStringLiteral("Enter Text Font (%1)> %2").arg(GetFontName(), TypedText());
}

QString CDimFontCommand::GetPrompt() const {
  const_cast<CDimFontCommand*>(this)->FollowTypedText(TypedText());
  return QStringLiteral("Enter Dimension Font (%1)> %2").arg(GetFontName(), TypedText());
}

QString CFontSelectCommand::GetOptionLine() const {
  return QStringLiteral("_[TAB]_to_browse  --  Font Path: [%1]").arg(GetSettingValues()->FontPath);
}

bool CFontSelectCommand::OnChar(unsigned character) {
  if (character == '\t') {
    BrowseForFont();
    return true;
  }
  // Escape goes through OnTextInput so that the list is closed and the input ended there; the name
  // handling is skipped for it.
  if (IsEscapeChar(QChar(character))) {
    OnTextInput(QString(QChar(character)));
    return true;
  }
  return false;
}

bool CFontSelectCommand::BrowseForFont() {
  Settings& configuration = *GetSettingValues();
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Select Font");
  request.filter = QStringLiteral("Fonts (*.zqf)|*.zqf||");
  request.defaultExtension = QStringLiteral("zqf");
  request.initialFolder = configuration.FontPath;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return false;
  const QFileInfo file(answer.paths.front());
  // The path must change before OnTextInput below, which looks for the name under FontPath. With
  // LockPath set, a file picked in another folder is still looked for in the configured one, and
  // the "new Font" question may follow.
  if (!configuration.LockPath)
    SetFontPath(configuration, file.absolutePath() + QLatin1Char('/'));
  // A pick of "roman.zqf" becomes the name "ROMAN".
  const QString name = file.completeBaseName().toUpper();
  CDimensionSettingsDialog::LoadFontIntoDrawing(GetDocument(), name);
  OnTextInput(name);
  return true;
}

bool CFontSelectCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  const bool escape = text.size() == 1 && IsEscapeChar(text.at(0));
  if (text != QLatin1String("~"))
    ListDialogs().CloseListDialogs();
  // Copied before the input is read, because a prompt built in the meantime would reset
  // m_candidate.
  const QString candidate = m_candidate;
  BeginTextInput(text);
  // Preset to the current font, so that an empty entry has a name to keep.
  QString name = GetFontName();
  const bool read = GetNameInput(text, name) != 0;
  if (read && name == kBrowseFontName) {
    // A successful browse has already run this method again with the chosen name, so only a browse
    // that was dropped still needs EndAfterInput.
    const bool taken = BrowseForFont();
    EndTextInput(text, 1);
    if (!taken)
      EndAfterInput(QString(), 1);
    return true;
  }
  if ((read || text.isEmpty()) && !name.trimmed().isEmpty() && !escape && !IsEscapeTyped()) {
    name = name.trimmed().toUpper();
    // A typed name with its own file beats the list match. If "ROM" is typed with "ROMAN" as the
    // candidate, ROMAN is taken only when ROM has no file and ROMAN has one.
    if (!QFileInfo::exists(NamedFontFile(name)) && !candidate.isEmpty() && QFileInfo::exists(NamedFontFile(candidate.toUpper())))
      name = candidate.toUpper();
    const QString previous = GetFontName();
    if (QFileInfo::exists(NamedFontFile(name))) {
      m_chosen = name;
      SetFontName(name);
      CDimensionSettingsDialog::LoadFontIntoDrawing(GetDocument(), name);
    } else if (tv::MessageBox(QStringLiteral("Font not found: %1  --  Is this a new Font?").arg(NamedFontFile(name)),
                              MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES) {
      // A new font is stored by name only; with no file there is nothing to load into the drawing.
      m_chosen = name;
      SetFontName(name);
    } else {
      // No or Cancel: the font stays what it was.
      m_chosen = previous;
      SetFontName(previous);
      // Leaves by a posted cancel and returns early, so EndAfterInput is not reached on this path.
      PostCancelCommand();
      return true;
    }
  }
  EndAfterInput(text, 1);
  return true;
}

constexpr CommandRow kFontSelectCommandsRows[] = {
    {"FS", CommandIds::kFS, RUNTIME_CLASS(CFontSelectCommand), "Font Select", "Text"},
    {"/DIMFONT", CommandIds::kSlashDIMFONT, RUNTIME_CLASS(CDimFontCommand), "Dimension Font", "Dimension"},
};
COMMAND_FAMILY(FontSelectCommands, CommandSet::kMain, kFontSelectCommandsRows)
