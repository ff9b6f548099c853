// The text editor command: which id does what, the dialog round trip, the
// placing step with its drag image and wheel rotation, and the result handed
// to the drawing in one undo level.
#include "commands/text/CTextEditorCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandView.h"
#include "commands/text/TextEditorDialog.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "platform/TextFile.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>

#include <cmath>

// Takes a text through the editor dialog and into the drawing. Start decides by command id whether
// the dialog runs at once, a prepared text goes straight to placing, or step 0 waits for a pick.
// RunDialog passes the confirmed values to MakeText, which fills the working text; in step 1 mouse
// moves and the wheel change that same object, and the next point gives it to AddResult for one
// transaction. m_workingText merely points at what m_ownedText holds, so both are set and cleared
// together, and the drag image must be erased before either changes.
IMPLEMENT_SERIAL(CTextEditorCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Where the editor was last clicked: a restarted editor picks the same text again.
CFPoint g_lastEditorPick;

}  // namespace

QString& CTextEditorCommand::LoadAsciiPath() {
  static QString path;
  return path;
}

// Zero means that no command waits for Match. RunDialog stores its own id here when Match is
// pressed, and Start resumes the edit when it finds TE here.
quint32& CTextEditorCommand::AfterMatchCommandId() {
  static quint32 id = 0;
  return id;
}

CTextEditorCommand::CTextEditorCommand() {
  m_savedExplode = GetSettingValues()->TextExplode2;
}

CTextEditorCommand::~CTextEditorCommand() {
  Settings& settings = *GetSettingValues();
  if (m_commandId == CommandIds::kSlashPLACECLIPBOARDTEXT)
    PostCommand(CommandIds::kDotIA);
  // A changed explode mode lasts for one run: the value read by the constructor goes back unless
  // the persistent setting is on.
  if (settings.TextExplodeMethodMakePersistent == 0)
    settings.TextExplode2 = m_savedExplode;
}

// ---- Prompts

QString CTextEditorCommand::GetPrompt() const {
  if (m_step == 0)
    return QStringLiteral("Click on Text to Edit> ") + GetInputText();
  return QStringLiteral("Enter Placement> ") + GetInputText();
}

QString CTextEditorCommand::GetOptionLine() const {
  return m_step == 0 ? QStringLiteral("[Hint:] Use S2 to center new text in a box") : QString();
}

bool CTextEditorCommand::GetLineCount(int& count) const {
  QString text = m_text;
  // A line break counts as white space, so "A\rB\r" is trimmed to "A\rB" and gives 2 lines. Empty
  // text gives 1. The count is filled in even when the result is false.
  while (!text.isEmpty() && text.back().isSpace())
    text.chop(1);
  count = int(text.count(u'\r')) + 1;
  return IsPointStep();
}

// ---- Start, by command id

bool CTextEditorCommand::Start() {
  // Start returns true where nothing is left to do and false where a point is still awaited. The
  // old working text goes first, while m_dialogOpen and the drag flag still describe it.
  ReleaseWorkingText();
  m_text.clear();
  m_dialogOpen = 0;
  m_picked = nullptr;
  const Settings& settings = *GetSettingValues();
  switch (m_commandId) {
    case CommandIds::kDotTEOL:
      // The measuring command left its label text behind.
      m_text = settings.PendingText;
      break;
    case CommandIds::kDotCONTEX: {
      CCommandProcessor* processor = GetProcessor();
      CDrawObject* current = processor ? processor->GetCurrentObject() : nullptr;
      // A current object can only come from a processor, so past this test the processor is not
      // null, and the type check is what permits the cast to CTextLine below.
      if (current == nullptr || current->GetTypeCode() != EntityType::kTextLine) {
        if (processor)
          processor->SetCurrentObject(nullptr);
        return true;
      }
      m_picked = current;
      // The dialog works on a clone, so cancelling leaves the object in the drawing as it was.
      m_ownedText.reset(static_cast<CTextLine*>(current->Clone().release()));
      m_workingText = m_ownedText.get();
      if (RunDialog()) {
        DrawingTransaction change = BeginChange(kUndoChange);
        AddResult(change, m_picked);
        change.Commit();
        CloseEditScope();
      }
      processor->SetCurrentObject(nullptr);
      return true;
    }
    case CommandIds::kTQ:
      RunDialog();
      return true;
    case CommandIds::kDotLOADASCII: {
      QStringList lines;
      if (!ReadTextLines(LoadAsciiPath(), lines)) {
        // A missing or unreadable file is said, not passed over.
        tv::MessageBox(QStringLiteral("Could not open: %1").arg(LoadAsciiPath()), MB_OK | MB_ICONWARNING);
        return true;
      }
      // Every line gets a break, the last one too: "A" and "B" become "A\rB\r", which GetLineCount
      // still counts as 2.
      for (const QString& line : lines)
        m_text += line + u'\r';
      if (!RunDialog())
        return true;
      SetStep(1);
      return false;
    }
    case CommandIds::kSlashPLACECLIPBOARDTEXT:
      m_text = PasteTextFromClipboard();
      // The pair has to be replaced before the single line feed. "A\r\nB" becomes "A\rB"; in the
      // other order it would become "A\r\rB", with an empty line in between.
      m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
      if (settings.PlaceTextWithTextEditor != 0) {
        if (!RunDialog())
          return true;
        SetStep(1);
        return false;
      }
      break;
    default:
      if (m_commandId == CommandIds::kTE && AfterMatchCommandId() == CommandIds::kTE) {
        // The flag makes RunDialog show the current settings instead of the picked text's own. The
        // waiting id is cleared before the pick is repeated, so that it is used once.
        m_returningFromMatch = 1;
        AfterMatchCommandId() = 0;
        (void)OnPointInput(g_lastEditorPick);
        return true;
      }
      return false;
  }
  // Reached by the ids that place a text without the dialog. Step 1 has to be set before the mouse
  // move is replayed, because OnMouseMove ignores step 0.
  MakeText(settings.TextSettingsRecord, m_text);
  SetStep(1);
  ReplayMouseMove();
  return false;
}

// ---- The dialog round trip

bool CTextEditorCommand::RunDialog() {
  // While this is set, points, mouse moves and drag drawing are ignored, so nothing touches the
  // working text behind the dialog. False is returned for Cancel and for Match alike, and callers
  // then place nothing.
  m_dialogOpen = 1;
  UpdatePromptBar(
      1, m_commandId == CommandIds::kTQ ? QStringLiteral("Text Settings") : QStringLiteral("Text Editor"));
  if (CommandView* view = GetCommandView())
    view->HideCursorMarks();
  Settings& settings = *GetSettingValues();
  CTextEditorDialog dialog(QApplication::activeWindow());
  bool fromConfiguration = false;
  if (m_workingText) {
    if (m_returningFromMatch != 0) {
      CTextSettings matched = settings.TextSettingsRecord;
      dialog.SetSettings(matched);
    } else {
      dialog.SetSettings(m_workingText->GetSettings());
    }
    dialog.SetText(m_workingText->GetText());
  } else {
    dialog.SetSettings(settings.TextSettingsRecord);
    dialog.SetText(m_text);
    fromConfiguration = true;
  }
  dialog.SetTextFinder([this](const CFPoint& at) -> const CTextLine* {
    CommandView* view = GetCommandView();
    CDrawObject* found = view ? view->FindObject(at, {EntityType::kTextLine}) : nullptr;
    return found != nullptr && found->GetTypeCode() == EntityType::kTextLine ? static_cast<CTextLine*>(found)
                                                                             : nullptr;
  });
  bool skip = dialog.RunMacroPrePass();
  // When the dialog is skipped, its values are still read out below just as after a confirmation.
  if (m_commandId == CommandIds::kDotLOADASCII && settings.LoadAsciiBypass != 0)
    skip = true;
  dialog.SetCommand(int(m_commandId), m_picked != nullptr ? 1 : 0);
  if (!skip && dialog.exec() != QDialog::Accepted) {
    m_dialogOpen = 0;
    SetMacroContinue(1);
    return false;
  }
  CTextSettings record = dialog.GetSettings();
  m_text = dialog.GetText();
  m_convertToMText = dialog.IsConvertToMText() ? 1 : 0;
  AfterMatchCommandId() = 0;
  m_dialogOpen = 0;
  // Match leaves before the settings are stored and before MakeText runs, so the working text
  // keeps its state; only the id is remembered for the way back.
  if (dialog.IsMatchPressed()) {
    AfterMatchCommandId() = m_commandId;
    PostCommand(CommandIds::kMH);
    return false;
  }
  // Only a dialog that was filled from the current settings writes back to them. Editing an
  // existing text leaves them alone. The two marker values are replaced first, so they never reach
  // the stored record.
  if (fromConfiguration) {
    CTextSettings current = record;
    if (current.Aspect == CTextEditorDialog::kAspectFolded)
      current.Aspect = 1.0;
    if (current.Bold == CTextEditorDialog::kBoldSwitchedOff)
      current.Bold = 0;
    settings.TextSettingsRecord.CopyFrom(current);
  }
  if (m_commandId != CommandIds::kTQ)
    MakeText(record, m_text);
  m_dragDrawn = 0;
  return true;
}

// An existing working text is reused and the record is merged over its settings; only a missing
// one is created from the current settings. The record comes by value, so replacing its markers
// does not affect the caller.
void CTextEditorCommand::MakeText(CTextSettings record, const QString& text) {
  if (!m_workingText) {
    m_ownedText = std::make_unique<CTextLine>();
    m_ownedText->SetSettings(GetSettingValues()->TextSettingsRecord);
    m_ownedText->SetWidth(GetSettingValues()->LineWidth);
    m_workingText = m_ownedText.get();
  }
  if (record.Aspect == CTextEditorDialog::kAspectFolded)
    record.Aspect = 1.0;
  // Bold switched off is more than a zero in the record: the pen width of the text has to go to 0
  // as well.
  if (record.Bold == CTextEditorDialog::kBoldSwitchedOff) {
    record.Bold = 0;
    m_workingText->SetWidth(0);
  }
  CTextSettings merged = m_workingText->GetSettings();
  merged.ApplySetFields(record);
  m_workingText->SetSettings(merged);
  m_workingText->SetText(text);
  m_workingText->SetColorIndex(merged.ColorIndex);
  m_workingText->SetLayer(merged.Layer);
  m_workingText->SetLineType(merged.LineType);
  m_workingText->ResetLayout();
  // Dragging starts from the text's own insertion point until a mouse move supplies another.
  m_placement = m_workingText->Vertex(0);
  m_dragDrawn = 0;
}

// Takes the text out of the command, so the drag image must be erased beforehand: with
// m_workingText null, EraseDragImage does nothing. The caller commits the change.
void CTextEditorCommand::AddResult(DrawingTransaction& change, CDrawObject* replaced) {
  std::unique_ptr<CTextLine> text = std::move(m_ownedText);
  m_workingText = nullptr;
  if (!text)
    return;
  text->SetEditing(false);
  text->ResetLayout();
  const int explode = GetSettingValues()->TextExplode2;
  // Zero or less keeps one text object. A positive mode erases the picked object and adds the
  // pieces within the same change, so a single undo brings the original back.
  if (explode <= 0) {
    if (replaced)
      change.Modify(replaced, std::move(text));
    else
      change.Add(std::move(text));
    return;
  }
  CDrawObjectArray pieces;
  text->SplitIntoLines(pieces, explode);
  if (replaced)
    change.Erase(replaced);
  change.Add(pieces);
}

void CTextEditorCommand::ReleaseWorkingText() {
  // Erasing draws the working text once more, so it must come before the text is destroyed.
  EraseDragImage();
  m_ownedText.reset();
  m_workingText = nullptr;
}

// ---- Points

CCommandResult CTextEditorCommand::OnPointInput(const CFPoint& point) {
  if (m_dialogOpen != 0)
    return {};
  if (m_step == 0) {
    // Stored before the search, so a click that finds nothing is remembered too.
    g_lastEditorPick = point;
    CommandView* view = GetCommandView();
    CDrawObject* found =
        view ? view->FindObject(point, {EntityType::kTextLine, EntityType::kMultiLineText}) : nullptr;
    if (found && found->GetTypeCode() == EntityType::kMultiLineText) {
      // Multi-line text is left to another command, which is posted after the found object has
      // been made the current one.
      if (CCommandProcessor* processor = GetProcessor())
        processor->SetCurrentObject(found);
      PostCommand(CommandIds::kDotMTE);
      return CCommandResult(CCommandResult::kDone);
    }
    if (found && found->GetTypeCode() != EntityType::kTextLine) {
      ShowNotFoundWarning(QStringLiteral("Object must be a Text Line. Try again."));
      SetStep(0);
      return {};
    }
    if (found)
      return EditPickedText(*found);
    if (!RunDialog())
      return CCommandResult(CCommandResult::kDone);
    // A text of white space alone is not placed; the command ends without an undo level.
    if (m_text.trimmed().isEmpty()) {
      ReleaseWorkingText();
      return CCommandResult(CCommandResult::kDone);
    }
    SetStep(1);
    ReplayMouseMove();
    return {};
  }
  if (!m_workingText)
    return CCommandResult(CCommandResult::kDone);
  // The image must be erased at its old position, before the vertex moves to the final point.
  EraseDragImage();
  m_workingText->SetVertex(0, point);
  DrawingTransaction change = BeginChange(kUndoAdd);
  AddResult(change, nullptr);
  change.Commit();
  CloseEditScope();
  return CCommandResult(CCommandResult::kDone);
}

CCommandResult CTextEditorCommand::EditPickedText(CDrawObject& picked) {
  m_picked = &picked;
  HighlightObject(&picked);
  m_ownedText.reset(static_cast<CTextLine*>(picked.Clone().release()));
  m_workingText = m_ownedText.get();
  if (RunDialog()) {
    // The highlight is removed while the picked object is still in place, before AddResult
    // replaces or erases it.
    UnhighlightObject(&picked);
    DrawingTransaction change = BeginChange(kUndoChange);
    AddResult(change, &picked);
    change.Commit();
    CloseEditScope();
  } else {
    UnhighlightObject(&picked);
    ReleaseWorkingText();
  }
  return CCommandResult(CCommandResult::kDone);
}

// ---- The drag image

void CTextEditorCommand::DrawDragImage() {
  // Drawing the same image twice in exclusive-or removes it, so m_dragDrawn lets drawing and
  // erasing only alternate.
  if (!m_workingText || m_dialogOpen != 0 || m_dragDrawn != 0)
    return;
  m_workingText->SetVertex(0, m_placement);
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray objects;
    objects.Add(m_workingText);
    view->XorObjects(objects, GetIdentityMatrix(), false);
  }
  m_dragDrawn = 1;
}

void CTextEditorCommand::EraseDragImage() {
  if (!m_workingText || m_dialogOpen != 0 || m_dragDrawn == 0)
    return;
  m_dragDrawn = 0;
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray objects;
    objects.Add(m_workingText);
    view->XorObjects(objects, GetIdentityMatrix(), false);
  }
}

void CTextEditorCommand::EraseRubberBand() {
  EraseDragImage();
}

void CTextEditorCommand::OnViewWillRepaint() {
  EraseDragImage();
  CCommand::OnViewWillRepaint();
}

void CTextEditorCommand::OnCancel() {
  EraseDragImage();
  CCommand::OnCancel();
}

void CTextEditorCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!m_workingText || m_step == 0 || m_dialogOpen != 0)
    return;
  // The old image is erased with the old placement; changing m_placement first is harmless only
  // because DrawDragImage alone copies it into the text.
  EraseDragImage();
  m_placement = point;
  DrawDragImage();
}

void CTextEditorCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_workingText && m_step > 0)
    objects.Add(m_workingText);
}

// ---- The wheel turns the text being placed

bool CTextEditorCommand::OnMouseWheel(unsigned /*flags*/, int /*delta*/, POINT /*position*/) {
  return m_workingText != nullptr && m_step > 0;
}

bool CTextEditorCommand::OnWheelModifier(const WheelInput& wheel) {
  if (wheel.shift || !m_workingText)
    return false;
  if (wheel.alt) {
    EraseDragImage();
    m_workingText->SetAngle(0.0);
    ShowPromptMessage(QString());
    ReplayMouseMove();
    return true;
  }
  EraseDragImage();
  const double step = GetSettingValues()->WheelIncAngle;
  // The step is in radians, as the angle is. With a step of pi/12, one notch up from 0 gives
  // pi/12, shown as 15 degrees. A delta of 0 counts as downward.
  const double angle = m_workingText->GetAngle() + (wheel.delta < 1 ? -step : step);
  m_workingText->SetAngle(WrapAngle(angle));
  m_workingText->ResetLayout();
  ReplayMouseMove();
  ShowPromptMessage(
      QStringLiteral("Text Angle = [%1]").arg(AngleToText(m_workingText->GetAngle() * kDegPerRad, true)));
  return true;
}
