// The load menu.
#include "drawing/ui/LoadMenuCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandView.h"
#include "drawing/ui/DrawingAttributeDefinitions.h"
#include "config/Settings.h"
#include "controls/CXFileDialog.h"
#include "drawing/ui/DrawingLoadForeignCommands.h"
#include "commands/CMacroProcessor.h"
#include "platform/Exceptions.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/FormulaTextTests.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

// Runs a menu in which one letter chooses what to load. OnChar turns a key into text for
// OnTextInput, which either changes a setting and keeps the menu open, or stores the letter in
// m_choice and ends the command. The loading itself starts in OnFinish, which posts the chosen
// command or reads attribute files. While m_unitPending is set, the same letters choose a drawing
// unit instead, so that flag must be tested before the menu letters.
IMPLEMENT_SERIAL(CLoadCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kLoadEscapeKey = 27;
constexpr unsigned kLoadEnterKey = 13;

struct LoadLetter {
  char letter;
  const char* title;
  quint32 command;
};

// 'T' is absent because OnFinish handles it without posting a command. 'H' and 'U' are tested
// before this table is searched, so an entry with one of those letters could not be reached from
// the menu.
constexpr LoadLetter kLoadLetters[] = {
    {'D', "Load Drawing", CommandIds::kDL},          {'C', "Load Component", CommandIds::kCL},
    {'K', "Load KSD", CommandIds::kSlashKSDLOAD},    {'M', "Load MVD", CommandIds::kSlashMVDLOAD},
    {'B', "Load Batch", CommandIds::kLB},            {'S', "Load Ascii", CommandIds::kLA},
    {'I', "Load Image", CommandIds::kIG},            {'L', "Load Linetypes", CommandIds::kSlashLLT},
    {'J', "Load Job File", CommandIds::kJL},         {'A', "Load DWG", CommandIds::kSlashDWGLOAD},
    {'X', "Load DXF", CommandIds::kSlashDXFLOAD},
};

// Ignores case. A null letter, which stands for no choice, matches no entry and gives a null
// pointer.
const LoadLetter* FindLetter(QChar letter) {
  for (const LoadLetter& entry : kLoadLetters) {
    if (QChar(entry.letter) == letter.toUpper())
      return &entry;
  }
  return nullptr;
}

// The units of the "U" list, by ACADUnit code 1 to 5.
struct UnitEntry {
  char letter;
  const char* text;
};
// The order carries the meaning: the stored code is the index plus one, so 'M' at index 2 sets
// unit 3. The loops in GetPrompt and OnTextInput count on exactly five entries.
constexpr UnitEntry kUnits[] = {
    {'I', "_[I]nch(Ft/In)_"}, {'T', "_fee[T]_"}, {'M', "_[M]illimeters_"}, {'C', "_[C]entimeters_"}, {'S', "_meter[S]_"},
};

}  // namespace

quint32 CLoadCommand::CommandForLetter(QChar letter) {
  const LoadLetter* entry = FindLetter(letter);
  return entry ? entry->command : 0;
}

// Clears what an earlier run may have left, then returns false to keep the menu open for a letter.
bool CLoadCommand::Start() {
  m_choice = QChar();
  m_unitPending = false;
  return false;
}

QString CLoadCommand::GetPrompt() const {
  if (!m_unitPending)
    return QStringLiteral(
        "_[D]rawing  [C]omponent  [K]sd  [M]vd  [B]atch  a[T]tribute  a[S]cii  [I]mage  [L]inetypes  [J]ob");
  const int unit = GetSettingValues()->ACADUnit;
  QString list;
  for (int i = 0; i < 5; ++i) {
    const QString text = QString::fromLatin1(kUnits[i].text);
    // Braces mark the unit in force: with code 3 the list shows {_[M]illimeters_} and the other
    // four without braces.
    list += QLatin1Char(' ') + (unit == i + 1 ? QStringLiteral("{%1}").arg(text) : text);
  }
  return QStringLiteral("%1 > ").arg(list);
}

QString CLoadCommand::GetOptionLine() const {
  if (m_unitPending)
    return QStringLiteral("Applies to unitless drawings - DXF and AutoCad\u00AE DWG");
  const Settings& configuration = *GetSettingValues();
  return QStringLiteral(" _[A]utocad\u00AE.DWG  D[X]F  --....read.[U]nit.as.(%1)   read.KSD.[H]eader.(%2)")
      .arg(CDWGLoadCommand::DWGUnitWord(configuration.ACADUnit),
           configuration.ReadKSDHeader ? QStringLiteral("ON") : QStringLiteral("off"));
}

bool CLoadCommand::OnChar(unsigned character) {
  if (character == kLoadEnterKey)
    return false;
  if (character == kLoadEscapeKey) {
    if (!m_unitPending)
      return false;
    // Escape goes back one step, from the unit list to the menu; only in the menu itself is it
    // left to the caller.
    m_unitPending = false;
    return true;
  }
  // A macro variable while the unit list is open is typed out on the command line.
  if (m_unitPending && GetMacroProcessor().IsActive() && GetMacroProcessor().GetCurrentToken().startsWith(QLatin1Char('$')))
    return false;
  // A single key is enough, with no Enter needed: it takes the same path as typed text.
  OnTextInput(QString(QChar(char16_t(character)).toUpper()));
  return true;
}

bool CLoadCommand::OnTextInput(const QString& text) {
  QString typed = text;
  if (BeginTextInput(typed) == 0) {
    if (CancelIfEscape(IsEscapeTyped()))
      return true;
    // Empty input closes an open unit list first; given again in the menu, it ends the command.
    if (m_unitPending) {
      m_unitPending = false;
      return true;
    }
    EndCommand();
    return true;
  }
  // Only the first character after leading blanks counts, so "drawing" chooses 'D'. Blank text
  // gives a null letter that chooses nothing.
  const QChar letter = typed.trimmed().isEmpty() ? QChar() : typed.trimmed().at(0).toUpper();
  Settings& configuration = *GetSettingValues();
  // Here 'T' means feet and 'C' centimeters, not attributes or components. A letter outside the
  // list closes it and leaves the unit unchanged.
  if (m_unitPending) {
    for (int i = 0; i < 5; ++i) {
      if (QChar(kUnits[i].letter) == letter)
        SetACADUnit(configuration, i + 1);
    }
    m_unitPending = false;
    m_choice = QChar();
  } else if (letter == QLatin1Char('H')) {
    ToggleFlagValue(configuration.ReadKSDHeader);
  } else if (letter == QLatin1Char('U')) {
    m_unitPending = true;
  } else if (letter == QLatin1Char('T') || FindLetter(letter)) {
    // Only noted here; OnFinish acts on it. The early return skips EndTextInput below, which would
    // keep the menu open.
    m_choice = letter;
    EndAfterInput(text, 0);
    return true;
  }
  // Another letter chooses nothing: the menu stays.
  EndTextInput(text, 1);
  return true;
}

void CLoadCommand::OnFinish() {
  UpdatePromptBar(kPromptBar, QString());
  UpdatePromptBar(kOptionBar, QString());
  // Copied and cleared first, so the letter cannot be acted on twice. After a cancelled menu it is
  // null and nothing is loaded.
  const QChar choice = m_choice;
  m_choice = QChar();
  if (choice == QLatin1Char('T')) {
    LoadAttributeFiles();
  } else if (const LoadLetter* entry = FindLetter(choice)) {
    UpdatePromptBar(kTitleBar, QString::fromLatin1(entry->title));
    if (choice == QLatin1Char('A') || choice == QLatin1Char('X'))
      UpdatePromptBar(kOptionBar, QStringLiteral("  ACAD Unit: [%1]").arg(CDWGLoadCommand::DWGUnitWord(GetSettingValues()->ACADUnit)));
    PostCommand(entry->command);
  }
  CCommand::OnFinish();
}

void CLoadCommand::LoadAttributeFiles() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  Settings& configuration = *GetSettingValues();
  UpdatePromptBar(kTitleBar, QStringLiteral("Load Attribute"));
  QStringList files;
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  // The parameter is first read with 0 to see whether it names a file, and read with 1 only once
  // it is going to be used. A blank or "~" opens the dialog instead.
  if (macro.IsActive() && macro.GetParam(next, 0) && !next.trimmed().isEmpty() && next.trimmed() != QLatin1String("~")) {
    macro.GetParam(next, 1);
    next = next.trimmed();
    // If the variable cannot be expanded, the text stays as it was and is treated as the file
    // name.
    if (next.startsWith(QLatin1String("$S"), Qt::CaseInsensitive)) {
      QString expanded;
      if (ExpandStringVariable(next, expanded, macro))
        next = expanded.trimmed();
    }
    files.append(next);
  } else {
    if (CommandView* view = GetCommandView())
      view->HideCursorMarks();
    CXFileDialog dialog(true, QStringLiteral("zqa"), QString(),
                        QStringLiteral("Attributes (*.zqa,*.atb)|*.zqa;*.atb||"));
    dialog.m_title = QStringLiteral("Load Attribute");
    dialog.m_initialDir = configuration.ATBPath;
    dialog.m_multiSelect = true;
    if (dialog.DoModal() != IDOK) {
      PostRedraw(Host());
      return;
    }
    files = dialog.GetPathNames();
  }
  if (files.isEmpty())
    return;
  // The first file alone decides the folder remembered for the next dialog, and a locked path is
  // never changed.
  if (!configuration.LockPath && files.front().endsWith(QLatin1String(".zqa"), Qt::CaseInsensitive))
    configuration.ATBPath = GetFileFolder(files.front());
  WaitCursor wait;
  CAttributeDefinitionList list;
  // The drawing's present definitions are the starting point for the files. If they cannot be
  // read, the command stops here, before the write below could replace them.
  if (!ReadDrawingAttributeDefinitions(*document, list))
    return;
  QStringList failed;
  for (const QString& file : files) {
    if (!file.endsWith(QLatin1String(".zqa"), Qt::CaseInsensitive)) {
      // The older product's attribute files have no reader here.
      failed.append(file + QStringLiteral(": this kind of attribute file cannot be read"));
      continue;
    }
    // Caught for each file, so one bad file does not stop the rest: if the second of three fails,
    // the third is still read and the message names the second.
    try {
      list.ReadAttributeDefinitionFile(file);
    } catch (const CException& error) {
      failed.append(file + QStringLiteral(": ") + error.GetErrorMessage());
    }
  }
  // Written once after the last file, also when some of them failed.
  SetDrawingAttributeDefinitions(*document, list);
  if (!failed.isEmpty())
    tv::MessageBox(QStringLiteral("Attribute files not loaded:\n%1").arg(failed.join(QLatin1Char('\n'))),
                   MB_OK | MB_ICONWARNING);
}
