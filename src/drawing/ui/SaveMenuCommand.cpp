// The save menu.
#include "drawing/ui/SaveMenuCommand.h"

#include "app/CVantroDoc.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "commands/ExportPathHandOver.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "controls/FileDialogService.h"
#include "formats/DWGExport.h"
#include "formats/ui/DWGOptionsDialogs.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/FormulaTextTests.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

// Drives the save menu as three steps held in m_mode: the menu, a sub prompt for the DWG version
// or an attribute name, and the attribute folder. OnChar turns keys and clicked choices into text,
// and OnTextInput advances the step or ends the command. DWG, DXF and image choices are carried
// out while the input is handled. The other saves wait in m_choice until OnFinish posts their
// command or writes the attribute files, with the names gathered in m_attributeNames.
IMPLEMENT_SERIAL(CSaveCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kSaveEscapeKey = 27;
constexpr unsigned kSaveEnterKey = 13;
constexpr unsigned kSaveTabKey = 9;

// The values NormalizeVersion lets into the ACADVersion setting. A text has to equal one of them
// whole.
const char* const kVersions[] = {"R9",    "R10",   "R11",   "R12",   "R13",   "R14",   "R2000", "R2004",
                                 "R2006", "R2007", "R2008", "R2009", "R2010", "R2011", "R2012", "R2013"};

// The clickable choices of the version line arrive as these character codes.
QString VersionForCode(unsigned code) {
  // Codes 209 to 214 are 200 plus the release number, and those from 224 on are 220 plus the last
  // two digits of the year: 212 gives R12, 232 gives R2012. R2000 has 200 to itself. An empty
  // result means an ordinary character.
  switch (code) {
    case 200: return QStringLiteral("R2000");
    case 209: return QStringLiteral("R9");
    case 210: return QStringLiteral("R10");
    case 211: return QStringLiteral("R11");
    case 212: return QStringLiteral("R12");
    case 213: return QStringLiteral("R13");
    case 214: return QStringLiteral("R14");
    case 224: return QStringLiteral("R2004");
    case 226: return QStringLiteral("R2006");
    case 227: return QStringLiteral("R2007");
    case 228: return QStringLiteral("R2008");
    case 229: return QStringLiteral("R2009");
    case 230: return QStringLiteral("R2010");
    case 231: return QStringLiteral("R2011");
    case 232: return QStringLiteral("R2012");
    case 233: return QStringLiteral("R2013");
    default: return {};
  }
}

// One menu key, in upper case, and the command it posts.
struct SaveKey {
  char key;
  quint32 command;
};
constexpr SaveKey kSaveKeys[] = {
    {'D', CommandIds::kDS}, {'0', CommandIds::kV0}, {'9', CommandIds::kV9}, {'8', CommandIds::kV8},
    {'7', CommandIds::kV7}, {'6', CommandIds::kV6}, {'5', CommandIds::kV5}, {'4', CommandIds::kV4},
    {'3', CommandIds::kV3}, {'2', CommandIds::kSaveAsV21}, {'C', CommandIds::kCD}, {'B', CommandIds::kSB},
    {'J', CommandIds::kJS}, {'P', CommandIds::kX3},
};

// The macro's next parameter when it names something ("~" and empty do not); taken.
bool TakeMacroName(QString& name) {
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  if (!macro.IsActive() || !macro.GetParam(next, 0))
    return false;
  next = next.trimmed();
  if (next.isEmpty() || next == QLatin1String("~"))
    return false;
  // Only a real name gets as far as this call, which takes the parameter. The earlier call, with
  // 0, just looks at it, so "~" or an empty parameter is not taken.
  macro.GetParam(next, 1);
  name = next;
  return true;
}

}  // namespace

quint32 CSaveCommand::CommandForKey(QChar key) {
  for (const SaveKey& entry : kSaveKeys) {
    // The table holds upper case only, so the key is raised first and "d" finds the same entry as
    // "D".
    if (QChar(entry.key) == key.toUpper())
      return entry.command;
  }
  return 0;
}

QString CSaveCommand::NormalizeVersion(const QString& text) {
  QString version = text.trimmed().toUpper();
  // A bare number gets its R: " 12 " is trimmed to "12", becomes "R12" and is found. "2018"
  // becomes "R2018", which is not in the list, and gives an empty text.
  if (!version.isEmpty() && !version.startsWith(QLatin1Char('R')))
    version.prepend(QLatin1Char('R'));
  for (const char* known : kVersions) {
    if (version == QLatin1String(known))
      return version;
  }
  return {};
}

// A command object may hold the answers of an earlier run, so choice, step and names are cleared.
// Returning false keeps the command open for the menu.
bool CSaveCommand::Start() {
  m_choice = QChar();
  m_mode = kMenu;
  m_attributeNames.clear();
  return false;
}

QString CSaveCommand::GetPrompt() const {
  switch (m_mode) {
    case kMenu:
      return QStringLiteral(
          "_[D]rawing  [C]omponent  [B]atch  [A]utocad\u00AE.DWG  D[X]F  a[T]tribute  [I]mage  [J]ob  [P]oints");
    case kSubPrompt:
      if (m_choice == QLatin1Char('V'))
        return QStringLiteral("Enter ACAD Save Version (%1) > %2").arg(GetSettingValues()->ACADVersion, GetInputText());
      return QStringLiteral("Enter Attribute to save > %1").arg(GetInputText());
    case kAttributeFolder:
      return QStringLiteral("Enter Attribute path > %1").arg(GetInputText());
  }
  return {};
}

QString CSaveCommand::GetOptionLine() const {
  switch (m_mode) {
    case kMenu:
      return QStringLiteral("[RET]=accept  ZNW.v1[0]  v[9]  v[8]  v[7]  v[6]  v[5]  v[4]  v[3]  v[2]  "
                            "---__acad.[V]ersion(%1)")
          .arg(GetSettingValues()->ACADVersion);
    case kSubPrompt:
      if (m_choice == QLatin1Char('V'))
        return QStringLiteral("Choices are:  [R2013] /_[R2012] /_[R2011] /_[R2010] /_[R2009] /_[R2008] /_[R2007] "
                              "/_[R2006] /_[R2004] /_[R2000] [R14] [R13] [R12] [R11] [R10] [R9]");
      return QStringLiteral("_[*]_Save.all");
    case kAttributeFolder:
      return QStringLiteral("[TAB]=browse");
  }
  return {};
}

bool CSaveCommand::OnChar(unsigned character) {
  if (character == kSaveEscapeKey) {
    if (m_mode == kMenu)
      return false;
    // Back to the menu; in the folder step the folder already set is accepted.
    const Mode was = m_mode;
    OnTextInput(QString());
    if (was == kSubPrompt)
      m_mode = kMenu;
    return true;
  }
  if (m_mode == kAttributeFolder && character == kSaveTabKey) {
    // A cancelled browse gives an empty folder. The key still counts as handled and the folder
    // step stays open.
    const QString folder = PickFolder(QStringLiteral("Attribute Folder"), GetSettingValues()->ATBPath);
    if (!folder.isEmpty())
      OnTextInput(folder);
    return true;
  }
  if (character == kSaveEnterKey) {
    // Enter on an empty menu is passed on as an empty answer, which ends the command. In the later
    // steps Enter is left to the caller, since the typed line has to be sent as a whole.
    if (m_mode == kMenu && GetInputText().isEmpty()) {
      OnTextInput(QString());
      return true;
    }
    return false;
  }
  // This comes before the test that leaves characters to the input line. A clicked version
  // therefore answers the sub prompt at once, while a typed one is collected until Enter.
  if (const QString version = VersionForCode(character); !version.isEmpty()) {
    OnTextInput(version);
    return true;
  }
  if (m_mode == kSubPrompt || m_mode == kAttributeFolder)
    return false;
  // In the menu one key is a full answer: "b" arrives in OnTextInput as "B" without Enter.
  OnTextInput(QString(QChar(char16_t(character)).toUpper()));
  return true;
}

bool CSaveCommand::OnTextInput(const QString& text) {
  QString typed = text;
  const bool empty = BeginTextInput(typed) == 0;
  // Escape cancels only from the menu. In the later steps it falls through to the switch as an
  // empty answer.
  if (empty && IsEscapeTyped() && m_mode == kMenu)
    return CancelIfEscape(true) != 0;
  Settings& configuration = *GetSettingValues();
  switch (m_mode) {
    case kMenu: {
      if (empty) {
        EndCommand();
        return true;
      }
      // Only the first character decides, so "batch" picks B.
      m_choice = typed.trimmed().at(0).toUpper();
      if (m_choice == QLatin1Char('V') || m_choice == QLatin1Char('T')) {
        m_mode = kSubPrompt;
        break;
      }
      if (m_choice == QLatin1Char('A') || m_choice == QLatin1Char('X')) {
        // The result is not looked at: the command ends after a cancelled save just as after a
        // written one.
        SaveForeign(m_choice == QLatin1Char('X'));
      } else if (m_choice == QLatin1Char('I')) {
        ExportViewImage();
      } else if (CommandForKey(m_choice) == 0) {
        // A key of no entry: the menu stays.
        m_choice = QChar();
        break;
      }
      // Reached by the choices carried out above and by the keys of the table. For the latter
      // m_choice has to stay set, because OnFinish looks up the command to post from it.
      EndAfterInput(text, 0);
      return true;
    }
    case kSubPrompt: {
      if (m_choice == QLatin1Char('V')) {
        QString value = typed;
        ExpandTextInput(value);
        const QString version = NormalizeVersion(value);
        // An empty answer keeps the current version without a message, and an unknown one is
        // reported. Either way the menu comes back, where its option line shows the version in
        // force.
        if (!empty && !version.isEmpty())
          configuration.ACADVersion = version;
        else if (!empty)
          tv::MessageBox(QStringLiteral("Unrecognized version - please type a Version from the list"),
                         MB_OK | MB_ICONEXCLAMATION);
        m_mode = kMenu;
        m_choice = QChar();
        break;
      }
      if (empty) {
        m_mode = kMenu;
        m_choice = QChar();
        break;
      }
      UpdatePromptBar(kPromptBar, QString());
      UpdatePromptBar(kOptionBar, QString());
      const QString name = typed.trimmed();
      // "*" stands for all definitions of the drawing. If there is no document or they cannot be
      // read, no name is added and the folder is still asked for.
      if (name == QLatin1String("*")) {
        CAttributeDefinitionList list;
        if (CVantroDoc* document = CVantroDoc::Whole(GetDocument());
            document && ReadDrawingAttributeDefinitions(*document, list))
          list.CollectNames(m_attributeNames);
      } else {
        m_attributeNames.append(name);
      }
      m_mode = kAttributeFolder;
      // The folder in force is put into the input line, ready to be accepted or edited.
      SetInputText(configuration.ATBPath, true);
      break;
    }
    case kAttributeFolder: {
      // An empty answer stands for the folder already set. The result is stored before the command
      // ends, because WriteAttributeFiles reads the folder from the settings.
      QString folder = empty ? configuration.ATBPath : typed.trimmed();
      ExpandTextInput(folder);
      NormalizeFolder(folder);
      configuration.ATBPath = folder;
      EndAfterInput(text, 0);
      return true;
    }
  }
  // Reached only by the steps that keep the command open; those that end it have returned above.
  EndTextInput(text, 1);
  return true;
}

void CSaveCommand::OnFinish() {
  // The choice is cleared before it is acted on, so a further call finds nothing left to post or
  // write.
  const QChar choice = m_choice;
  m_choice = QChar();
  if (choice == QLatin1Char('T')) {
    WriteAttributeFiles();
  } else if (const quint32 command = CommandForKey(choice); command != 0) {
    UpdatePromptBar(kPromptBar, QString());
    UpdatePromptBar(kOptionBar, QString());
    PostCommand(command);
  }
  CCommand::OnFinish();
}

// Saves as DXF or DWG under a name from the running macro or, failing that, from the file dialog.
bool CSaveCommand::SaveForeign(bool dxf) {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  if (!document)
    return false;
  Settings& configuration = *GetSettingValues();
  const QString extension = dxf ? QStringLiteral("dxf") : QStringLiteral("dwg");
  // A reference, so the assignment after the dialog changes the DXF or DWG folder in the settings
  // themselves.
  QString& folderSetting = dxf ? configuration.DXFPath : configuration.DWGPath;
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  QString defaultName = document->GetPathName();
  if (defaultName.isEmpty())
    defaultName = document->GetDrawingName();
  // For a drawing "jobs/plan.zqd" this gives "jobs/plan.dwg", then "plan.dwg", which is completed
  // with the folder of the format, not that of the drawing.
  ChangeFileExtension(defaultName, extension);
  defaultName = GetFileName(defaultName);
  CompleteFilePath(folderSetting, defaultName, QLatin1Char('.') + extension);

  QString path;
  QString named;
  if (TakeMacroName(named)) {
    // "!" in a macro asks for the default name built above.
    path = named == QLatin1String("!") ? defaultName : named;
    CompleteFilePath(folderSetting, path, QLatin1Char('.') + extension);
    // Expert mode replaces an existing file without asking. Otherwise a refusal empties the path,
    // which brings up the file dialog below instead of ending the save.
    if (!GetMacroProcessor().IsExpertMode() && QFileInfo::exists(path) &&
        tv::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
      path.clear();
  }
  if (path.isEmpty()) {
    CXFileDialog dialog(false, extension, GetFileName(defaultName),
                        QStringLiteral("AutoCAD Drawings (*.%1)|*.%1||").arg(extension));
    dialog.m_title = QStringLiteral("Save");
    dialog.m_initialDir = folderSetting;
    dialog.m_optionMode = 2;
    dialog.m_options = RunDWGSaveOptionsFromFileDialog;
    if (dialog.DoModal() != IDOK) {
      PostRedraw(Host());
      return false;
    }
    path = dialog.GetPathName();
    // Another extension is kept and the right one added: "plan.v2" becomes "plan.v2.dwg", while
    // "PLAN.DWG" stays as it is.
    if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
      path += QLatin1Char('.') + extension;
    // A locked path leaves the folder setting alone, wherever this file goes.
    if (!configuration.LockPath)
      folderSetting = GetFileFolder(path);
  }
  // A cancelled options dialog writes nothing.
  if (DWGSaveOptionsWanted()) {
    CFileDWGSaveOptionsDlg options;
    if (options.exec() != QDialog::Accepted)
      return false;
  }
  WaitCursor wait;
  if (!document->SaveDrawingFile(path, false, CVantroDoc::kOwnVersion))
    return false;
  // The release the file holds: the DWG writer writes R2000 and R2018 only.
  ShowPromptMessage(QStringLiteral("[Drawing saved: %1 --  ACAD version: %2]")
                        .arg(path, WrittenReleaseName(path, configuration.ACADVersion)));
  if (!configuration.WarningShowDWGReport)
    UpdatePromptBar(kOptionBar,
                    QStringLiteral("[DWGWrite log saved to file: %1]").arg(ConversionLogPath(QStringLiteral("ACADWrite.log"))));
  return true;
}

void CSaveCommand::ExportViewImage() {
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  QString named;
  if (TakeMacroName(named)) {
    CVantroDoc* document = CVantroDoc::Whole(GetDocument());
    QString path = named;
    if (named == QLatin1String("!") && document) {
      // An unsaved drawing has no path, so its drawing name serves instead.
      path = document->GetPathName().isEmpty() ? document->GetDrawingName() : document->GetPathName();
      ChangeFileExtension(path, QStringLiteral("jpg"));
      path = GetFileName(path);
    }
    CompleteFilePath(GetSettingValues()->ImagePath, path, QStringLiteral(".jpg"));
    // The path is left before the command is posted, so it is in place when that command runs.
    // Without a macro name none is handed over.
    SetPendingExportPath(path);
  }
  PostCommand(CommandIds::kXP);
}

void CSaveCommand::WriteAttributeFiles() {
  CVantroDoc* document = CVantroDoc::Whole(GetDocument());
  CAttributeDefinitionList list;
  // Without a document or readable definitions nothing is written and no message appears.
  if (!document || !ReadDrawingAttributeDefinitions(*document, list))
    return;
  // Each file takes a name of one path component inside the folder.
  QString error;
  if (!list.WriteAttributeDefinitionFiles(m_attributeNames, GetSettingValues()->ATBPath, &error))
    tv::MessageBox(QStringLiteral("Attribute definitions not saved to %1\n\n%2").arg(GetSettingValues()->ATBPath, error),
                   MB_OK | MB_ICONWARNING);
  SetInputText(QString(), true);
}
