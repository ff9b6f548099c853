// The exit and quit commands and their table rows.
#include "app/ui/ExitCommands.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/PathHelpers.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CExitCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CExitNoPromptCommand, CExitCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CQuitCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The document's own flag or that of one of its tabs is enough to count as modified.
bool AnyDrawingModified(DrawingDocument& document) {
  return document.IsModified() || document.GetDrawingTabs().AnyTabModified();
}

}  // namespace

// ---- CExitCommand

bool CExitCommand::Start() {
  DrawingDocument* document = GetDocument();
  // Tells the posted close whether the save question was settled here. It stays false for an empty
  // document, for unchanged drawings and when more than one drawing tab is open.
  bool drawingAsked = false;
  if (document && !document->IsEmpty()) {
    // Yes is the one answer that goes on; No and Cancel both return with nothing posted. With
    // m_askBeforeExit clear the box is not shown at all.
    if (m_askBeforeExit && ShowMessageBox(QStringLiteral("Are you sure you want to exit Trelvar Pro?"),
                                          MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
      return true;
    // The save question is asked here for at most one drawing tab. With two drawing tabs, one of
    // them modified, nothing is asked and the close is posted with drawingAsked false.
    if (AnyDrawingModified(*document) && document->GetDrawingTabs().CountDrawingTabs() <= 1) {
      // Asked for real also inside a macro: an automatic answer must not
      // throw a modified drawing away.
      const int answer = tv::MessageBox(QStringLiteral("Do you want to save the current drawing?"),
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDYES) {
        // Cancelled or failed: the save-cancelled case, the program stays.
        if (!Host().SaveCurrentDrawing())
          return true;
      } else if (answer != IDNO) {
        // Cancel, or whatever else is neither Yes nor No, keeps the program running.
        return true;
      }
      // Reached after a save that worked or after No, so the user has decided about this drawing.
      drawingAsked = true;
    }
  }
  // A running macro step is not cut short: the host requests the exit from the macro processor and
  // starts the pump. Outside a macro the close is posted.
  if (IsMacroStarted())
    Host().EndProgramAfterMacroStep();
  else
    Host().PostCloseMainWindow(drawingAsked);
  return true;
}

bool CExitNoPromptCommand::Start() {
  // Has to be cleared before the base runs, which reads it. This drops the exit question alone; a
  // single modified drawing still brings up the save question.
  m_askBeforeExit = false;
  return CExitCommand::Start();
}

// ---- CQuitCommand

QString CQuitCommand::GetPrompt() const {
  switch (GetInputStep()) {
    case 0:
      return QStringLiteral("Save Current Drawing?  ( _[Y]_ / _[N]_ ) >");
    case 1:
      // Once the environment is saved, OnTextInput no longer takes "E", so the prompt stops
      // offering it.
      return m_environmentSaved ? QStringLiteral("[Q]uit  [C]ontinue>>")
                                : QStringLiteral("[Q]uit  [C]ontinue  [E]nvironment.save>>");
    default:
      return {};
  }
}

bool CQuitCommand::Start() {
  DrawingDocument* document = GetDocument();
  // With nothing to save, "N" is entered for the user and the input moves to step 1, so the first
  // prompt shown is the quit choice. Without a document the save question stands.
  if (document && !GetMacroProcessor().IsActive() && !AnyDrawingModified(*document)) {
    m_answer = QStringLiteral("N");
    AcceptInput(1);
  }
  return CCommand::Start();
}

QString CQuitCommand::SavePathFor(const QString& drawingName, const QString& drawingFolder) {
  QString path = drawingName;
  // "plan" becomes "plan.zqd", while "plan.dwg" keeps its extension.
  if (GetFileExtension(path).isEmpty())
    path += QStringLiteral(".zqd");
  CompleteFilePath(drawingFolder, path, QStringLiteral(".zqd"));
  return path;
}

void CQuitCommand::SaveDrawingForMacro() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  QString name = document->GetPathName();
  // An untitled drawing has no path yet and goes by its drawing name.
  if (name.isEmpty())
    name = document->GetDrawingName();
  const QString path = SavePathFor(name, GetConfiguration()->DrawingPath);
  UpdatePromptBar(kOptionBar, QStringLiteral("Saving:  ") + path + QStringLiteral("..."));
  // The document tells the user why a save failed; the answer then stays
  // "Y", so a following "Q" cannot end the program with the drawing unsaved.
  if (CVantroDoc::Whole(document)->SaveDrawingFile(path, false, CVantroDoc::kOwnVersion)) {
    // The document takes the new path after a save that worked. Emptying the answer lets the next
    // input reach the quit choices in OnTextInput.
    document->SetPathName(path);
    m_answer.clear();
  }
}

bool CQuitCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  BeginTextInput(text);
  if (CancelIfEscape(IsEscapeTyped()))
    return true;
  if (GetInputStep() == 0) {
    QString letters;
    const QChar letter = GetOptionChar(letters, text);
    if (!letter.isNull())
      m_answer += letter;
    // Step 1 follows whatever was typed; an input without an option letter leaves the answer
    // empty, which later counts like "N".
    AcceptInput(1);
    // Typed by hand, "Y" ends the command here and a queued call saves and closes. In a macro the
    // "Y" stays in m_answer, and step 1 reads the macro's next text as what to do about the save.
    if (!IsMacroStarted() && m_answer == QLatin1String("Y")) {
      PostCancelCommand();
      Host().PostSaveThenClose();
    }
    EndTextInput(text, 1);
    return true;
  }

  QChar letter = text.isEmpty() ? QChar() : text.front().toUpper();
  // A macro variable is replaced by its value before the first letter is taken, so a variable
  // holding "quit" acts as "Q".
  if (text.startsWith(u'$')) {
    QString value = text;
    GetMacroProcessor().SubstituteVariables(value);
    letter = value.isEmpty() ? QChar() : value.front().toUpper();
  }
  // An answer other than "Y" means no save is pending: it was declined, has been done or was given
  // up with "O" or "R".
  if (m_answer != QLatin1String("Y")) {
    if (letter == u'Q') {
      EndAfterInput(text, 1);
    } else if (letter == u'E' && !m_environmentSaved) {
      CConfiguration& configuration = *GetConfiguration();
      // The flag is set on success alone, so after a failure "E" can be tried again.
      if (configuration.SaveEnvironment(0)) {
        m_environmentSaved = true;
        ShowPromptMessage(QStringLiteral("Environment saved to:") + configuration.GetDefaultCfgFolder() +
                          QStringLiteral("Trelvar.cfg"));
      }
    } else {
      // "C", an empty input and a second "E" after a saved environment all end up here and cancel
      // the command.
      PostCancelCommand();
    }
  } else if (letter.isNull() || letter == u'!') {
    SaveDrawingForMacro();
  } else if (letter == u'O' || letter == u'R') {
    // Gives up the save but does not end the program yet; the following "Q" does that.
    m_answer.clear();
  } else if (letter == u'~') {
    PostCancelCommand();
    Host().PostSaveThenClose();
  } else {
    // A "Q" while the save is pending lands here too: the answer stays "Y" and the command goes on
    // waiting.
    ShowPromptMessage(QStringLiteral("[Drawing not saved: ! saves it, R quits without saving]"));
  }
  EndTextInput(text, 1);
  return true;
}

void CQuitCommand::OnFinish() {
  // Set before the base finishes, because CanCancel reads it: from here on the command can't be
  // cancelled.
  m_finishing = true;
  CCommand::OnFinish();
  if (IsMacroStarted())
    Host().EndProgramAfterMacroStep();
  else
    Host().PostCloseMainWindow(false);
}

constexpr CommandRow kExitCommandsRows[] = {
    {".DREXIT", CommandIds::kDotDREXIT, RUNTIME_CLASS(CExitCommand)},
    {".DREXIT2", CommandIds::kDotDREXIT2, RUNTIME_CLASS(CExitNoPromptCommand)},
    {"QU", CommandIds::kQU, RUNTIME_CLASS(CQuitCommand), "Quit", "File"},
};
COMMAND_FAMILY(ExitCommands, CommandSet::kMain, kExitCommandsRows)
