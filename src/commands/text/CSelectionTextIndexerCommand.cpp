// The text indexer command: the steps, the Shift+wheel count, the preview and
// the copies, each carrying its entry of the numbering list.
#include "commands/text/CSelectionTextIndexerCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/text/TextIndexSequence.h"
#include "commands/text/TextIndexerDialogs.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CTextLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/RegistryValues.h"

#include <QApplication>

#include <algorithm>

// Copies one text line along an offset, giving the copies successive entries of m_textList, while
// the other selected objects go along as companions. m_copyState leads the work: 1 means the list
// is ready, 2 that the offset follows the cursor, 3 that it is fixed. In the multi-copy method a
// click builds one copy at once and the next offset starts there; in the linear method the copies
// wait for OnFinish. The preview is drawn by exclusive-or, so EraseRubberBand has to run before
// anything it depends on changes.
IMPLEMENT_SERIAL(CSelectionTextIndexerCommand, CCommand, 1, ClassCategory::plain);

CSelectionTextIndexerCommand::CSelectionTextIndexerCommand() = default;

CSelectionTextIndexerCommand::~CSelectionTextIndexerCommand() = default;

bool CSelectionTextIndexerCommand::Start() {
  // Holds the number of copies plus one, so 1 means that none has been counted yet.
  m_count = 1;
  m_countByWheel = m_wheelTurned = m_built = false;
  m_copyState = 0;
  m_placements = 0;
  m_multiCopy = GetSettingValues()->TextIndexerMultiCopy != 0;
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return true;
  std::vector<CTextLine*> texts;
  for (CDrawObject* object : selection.Objects()) {
    if (object->GetTypeCode() == EntityType::kTextLine)
      texts.push_back(static_cast<CTextLine*>(object));
  }
  if (texts.empty()) {
    UnhighlightObjects(selection);
    tv::MessageBox(QStringLiteral("Text not found"));
    return true;
  }
  CTextLine* chosen = texts.front();
  if (texts.size() > 1) {
    QStringList names;
    for (const CTextLine* text : texts)
      names.append(text->GetText());
    CMultipleTextListDlg pick(names, QApplication::activeWindow());
    // Cancelling the list keeps the first text. The clamp turns an index outside the list, such as
    // -1, into the nearest valid one.
    if (pick.exec() == QDialog::Accepted)
      chosen = texts[size_t(std::clamp(pick.GetChosen(), 0, int(texts.size()) - 1))];
  }
  for (CDrawObject* object : selection.Objects()) {
    if (object == chosen)
      continue;
    // Companions are private clones, so they can be moved from placement to placement without
    // touching the selected objects in the drawing.
    std::unique_ptr<CDrawObject> companion = object->Clone();
    companion->SetHighlighted(false);
    m_companions.Add(std::move(companion));
    UnhighlightObject(object);
  }
  SetIndexedText(chosen);
  if (!RebuildList(QString())) {
    UnhighlightObject(chosen);
    return true;
  }
  m_copyState = 1;
  SetStep(1);
  if (ReadRegKeyInt(CTextIndexerOptionsDlg::DontShowDialogKey()) == 0)
    RunOptionsDialog();
  return false;
}

void CSelectionTextIndexerCommand::SetIndexedText(CTextLine* text) {
  m_indexed = text;
}

bool CSelectionTextIndexerCommand::RebuildList(const QString& nextPattern) {
  QStringList list;
  // Built into a local list, so a text without a sequence leaves the previous m_textList in place.
  if (!TextIndexSequence::BuildList(m_indexed->GetText(), nextPattern, list)) {
    tv::MessageBox(TextIndexSequence::NoSequenceMessage());
    return false;
  }
  m_textList = list;
  return true;
}

void CSelectionTextIndexerCommand::StoreMethod() const {
  // Writes to the shared settings, which Start reads, so the method chosen last is the one the
  // next run begins with.
  GetSettingValues()->TextIndexerMultiCopy = m_multiCopy ? 1 : 0;
}

void CSelectionTextIndexerCommand::RunOptionsDialog() {
  StoreMethod();
  CTextIndexerOptionsDlg dialog(m_indexed->GetText(), m_textList.value(0), m_multiCopy,
                                QApplication::activeWindow());
  // Cancel keeps both the list and the method as they were.
  if (dialog.exec() != QDialog::Accepted)
    return;
  m_textList = dialog.GetTextList();
  m_multiCopy = dialog.IsMultiCopy();
  StoreMethod();
}

// ---- Prompts

QString CSelectionTextIndexerCommand::GetTitle() const {
  return QStringLiteral("Text Indexer - (%1)")
      .arg(m_multiCopy ? QStringLiteral("Multi-copy method") : QStringLiteral("Linear-copy method"));
}

QString CSelectionTextIndexerCommand::GetPrompt() const {
  switch (GetStep()) {
    case 0:
      return QStringLiteral("Select text object to index> ") + GetInputText();
    case 1:
      return QStringLiteral("Select starting point> ") + GetInputText();
    case 2:
      return QStringLiteral("Select offset point> ") + GetInputText();
    default:
      if (m_countByWheel)
        return QStringLiteral("Enter number of indexed copies (%1) > ").arg(m_count - 1) + GetInputText();
      return QStringLiteral("Enter number of indexed copies> ") + GetInputText();
  }
}

QString CSelectionTextIndexerCommand::GetOptionLine() const {
  if (GetStep() == 1) {
    QString sample;
    // At most the first five entries are shown; the slash after the last one is cut off below.
    for (const QString& entry : m_textList.mid(0, 5))
      sample += QStringLiteral(" %1 /").arg(entry);
    if (sample.endsWith(u'/'))
      sample.chop(1);
    return QStringLiteral("[TAB]=Index.Format   [M]ulti-copy.method(%1)   [Sample:] %2")
        .arg(m_multiCopy ? QStringLiteral("ON") : QStringLiteral("off"), sample);
  }
  if (GetStep() == 2 && m_multiCopy)
    return QStringLiteral("press [ESC] to complete");
  if (GetStep() == 3)
    return QStringLiteral(
        "[RET]=complete   [1)] [Shift+Scroll] to increase copies    [2)] or click screen to start placing "
        "muliple copies");
  return {};
}

// ---- Input

bool CSelectionTextIndexerCommand::OnChar(unsigned character) {
  // With input already typed, or once the base point is set, letters are left to the ordinary
  // input handling.
  if (!GetInputText().isEmpty() || GetStep() > 1)
    return false;
  if (character == 'm' || character == 'M') {
    EraseRubberBand();
    m_multiCopy = !m_multiCopy;
    StoreMethod();
    return true;
  }
  if (character == '\t' && GetStep() == 1 && m_indexed) {
    RunOptionsDialog();
    return true;
  }
  return false;
}

bool CSelectionTextIndexerCommand::OnTextInput(const QString& text) {
  if (GetStep() != 3)
    return CCommand::OnTextInput(text);
  if (text.isEmpty())
    return OnEnterKey();
  int copies = 0;
  // Input that gives no whole number is treated as handled, and the command stays at this step.
  if (GetIntInput(text, copies) == 0)
    return true;
  if (copies < 0 || copies > TextIndexSequence::kMaxEntries) {
    RefuseOutOfRange(text, 0, TextIndexSequence::kMaxEntries);
    return true;
  }
  // Typing 3 stores 4, and CopiesToMake takes the one off again.
  m_count = copies + 1;
  GetMacroProcessor().SetValueInt(m_count);
  EndAfterInput(text, 1);
  return true;
}

bool CSelectionTextIndexerCommand::OnEnterKey() {
  if (GetStep() != 3)
    return CCommand::OnEnterKey();
  // Enter without a wheel count raises 1 to 2, which stands for one copy. A count set by the wheel
  // is used as it is.
  if (!m_countByWheel)
    ++m_count;
  GetMacroProcessor().SetValueInt(m_count);
  EndCommand();
  return true;
}

CCommandResult CSelectionTextIndexerCommand::OnPointInput(const CFPoint& point) {
  switch (GetStep()) {
    case 0: {
      CommandView* view = GetCommandView();
      CDrawObject* found = view ? view->FindObject(point, {EntityType::kTextLine}) : nullptr;
      if (found == nullptr || found->GetTypeCode() != EntityType::kTextLine) {
        ShowObjectNotFoundWarning();
        return {};
      }
      SetIndexedText(static_cast<CTextLine*>(found));
      if (RebuildList(QString())) {
        m_copyState = 1;
        SetStep(1);
      }
      return {};
    }
    case 1:
      // Base and offset start equal, so the first preview lies on the original until the cursor
      // moves.
      m_base = m_offset = point;
      m_copyState = 2;
      SetStep(2);
      DrawPreview();
      return {};
    case 2:
      EraseRubberBand();
      m_offset = point;
      // Must be set before EndCommand below, since OnFinish builds linear copies in state 3 only.
      m_copyState = 3;
      if (m_multiCopy) {
        BuildCopies();
        // The next offset is measured from the copy just placed, so clicks form a chain and not a
        // fan around the first base point.
        m_base = m_offset = point;
        m_copyState = 2;
        return {};
      }
      if (m_countByWheel) {
        GetMacroProcessor().SetValueInt(m_count);
        EndCommand();
        return {};
      }
      SetStep(3);
      DrawPreview();
      return {};
    default:
      if (m_multiCopy || m_countByWheel) {
        EndCommand();
        return {};
      }
      // A click places copy 1 and goes on one click at a time from there.
      EraseRubberBand();
      // The order counts here. With the count at 1 and the method still linear, BuildCopies makes
      // copy 1 from the first list entry and leaves the companions where they are, so they are
      // moved by hand. The base may follow only after that, as the step is the difference between
      // offset and base. The next click then takes entry 2, because m_placements is 1.
      m_count = 1;
      BuildCopies();
      for (const auto& companion : m_companions)
        companion->Transform(StepTransform(1));
      m_multiCopy = true;
      StoreMethod();
      m_base = m_offset;
      m_copyState = 2;
      SetStep(2);
      DrawPreview();
      return {};
  }
}

void CSelectionTextIndexerCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_copyState != 2 && m_copyState != 3)
    return;
  EraseRubberBand();
  // In state 3 the offset is fixed, so the preview is redrawn without following the cursor.
  if (m_copyState == 2)
    m_offset = point;
  DrawPreview();
}

bool CSelectionTextIndexerCommand::OnWheelModifier(const WheelInput& wheel) {
  if (!wheel.shift || (m_copyState != 2 && m_copyState != 3))
    return CCommand::OnWheelModifier(wheel);
  EraseRubberBand();
  if (wheel.delta > 0) {
    // The first notch up counts two: from no copy counted straight to two.
    m_count += m_wheelTurned ? 1 : 2;
  } else if (m_count > 1) {
    --m_count;
  }
  m_wheelTurned = true;
  // From now on the count is taken as given: the offset click ends the command without asking for
  // a number, and Enter does not raise it.
  m_countByWheel = true;
  ResetPromptCaret(true);
  DrawPreview();
  return true;
}

// ---- Preview and copies

int CSelectionTextIndexerCommand::CopiesToMake() const {
  if (m_multiCopy)
    return 1;
  const int counted = m_count - 1;
  // No copy counted still gives one: a count of 1 or 2 makes one copy, a count of 4 makes three.
  return counted == 0 ? 1 : std::max(0, counted);
}

CFTransform CSelectionTextIndexerCommand::StepTransform(int n) const {
  CFTransform transform;
  // Copy n lies n whole steps from the base: with base (0, 0) and offset (5, 2), copy 3 is moved
  // by (15, 6).
  transform.TranslateXY(n * (m_offset.x - m_base.x), n * (m_offset.y - m_base.y));
  return transform;
}

std::unique_ptr<CTextLine> CSelectionTextIndexerCommand::MakeTextCopy(int n) const {
  // A multi-copy placement makes a single copy per call, so its entry comes from the placements
  // made so far; linear copies use their own number. Past the end of the list the result is null
  // and the callers stop, so 60 copies from a list of 50 end at 50.
  const int entry = m_multiCopy ? m_placements + 1 : n;
  if (!m_indexed || entry < 1 || entry > m_textList.size())
    return nullptr;
  std::unique_ptr<CDrawObject> clone = m_indexed->Clone();
  auto* text = static_cast<CTextLine*>(clone.get());
  text->SetHighlighted(false);
  text->SetText(m_textList[entry - 1]);
  // Ownership passes from the base pointer to the typed one; without the release both would delete
  // the text.
  clone.release();
  return std::unique_ptr<CTextLine>(text);
}

void CSelectionTextIndexerCommand::DrawPreview() {
  // Drawing a second time would wipe out the preview already on the view.
  if (m_previewShown || !GetCommandView())
    return;
  if (m_copyState == 2)
    DrawRubberLine(m_base, m_offset);
  m_previewTexts.clear();
  m_previewTransforms.clear();
  const int copies = CopiesToMake();
  for (int n = 1; n <= copies; ++n) {
    std::unique_ptr<CTextLine> text = MakeTextCopy(n);
    if (!text)
      break;
    CDrawObjectPtrArray shown(text.get());
    for (const auto& companion : m_companions)
      shown.Add(companion.get());
    const CFTransform transform = StepTransform(n);
    XorDrawObjects(shown, transform);
    // The very texts and transforms drawn are kept, because erasing repeats the same drawing even
    // if count or offset has changed since.
    m_previewTexts.push_back(std::move(text));
    m_previewTransforms.push_back(transform);
  }
  m_previewShown = true;
}

void CSelectionTextIndexerCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  // Drawing the line again between its old ends takes it off; this comes before the preview test,
  // as the line is tracked apart from it.
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  if (!m_previewShown)
    return;
  for (size_t i = 0; i < m_previewTexts.size(); ++i) {
    CDrawObjectPtrArray shown(m_previewTexts[i].get());
    for (const auto& companion : m_companions)
      shown.Add(companion.get());
    XorDrawObjects(shown, m_previewTransforms[i]);
  }
  m_previewTexts.clear();
  m_previewTransforms.clear();
  m_previewShown = false;
}

void CSelectionTextIndexerCommand::BuildCopies() {
  // Has to come first: the companions are moved below, and the old preview could then no longer be
  // drawn over in its old place.
  EraseRubberBand();
  // All copies of one call, companions included, go into a single transaction.
  DrawingTransaction change = BeginChange(kUndoAdd);
  CDrawObjectPtrArray made;
  CTextLine* lastCopy = nullptr;
  const int copies = CopiesToMake();
  for (int n = 1; n <= copies; ++n) {
    std::unique_ptr<CTextLine> text = MakeTextCopy(n);
    if (!text)
      break;
    const CFTransform transform = StepTransform(n);
    text->Transform(transform);
    lastCopy = static_cast<CTextLine*>(change.Add(std::move(text)));
    made.Add(lastCopy);
    for (const auto& companion : m_companions) {
      std::unique_ptr<CDrawObject> clone = companion->Clone();
      clone->Transform(transform);
      clone->SetHighlighted(false);
      made.Add(change.Add(std::move(clone)));
    }
  }
  if (lastCopy == nullptr)
    return;
  if (m_multiCopy) {
    // The next placement goes on from this copy.
    const CFTransform step = StepTransform(1);
    for (const auto& companion : m_companions)
      companion->Transform(step);
  }
  change.Commit();
  CloseEditScope();
  // The highlight is taken off the old text before m_indexed turns to the new copy, from which the
  // next one is cloned.
  UnhighlightObject(m_indexed);
  SetMacroEntityList(made);
  m_indexed = lastCopy;
  ++m_placements;
  // Keeps OnFinish from building the linear copies a second time.
  m_built = true;
}

void CSelectionTextIndexerCommand::OnCancel() {
  // Removes the preview and the highlight; placements already committed are not touched here.
  EraseRubberBand();
  if (m_indexed)
    UnhighlightObject(m_indexed);
  CCommand::OnCancel();
}

void CSelectionTextIndexerCommand::OnFinish() {
  EraseRubberBand();
  if (m_indexed)
    UnhighlightObject(m_indexed);
  // Linear copies are made when the command ends with its offset fixed.
  if (!m_multiCopy && m_copyState == 3 && !m_built)
    BuildCopies();
  CCommand::OnFinish();
}

constexpr CommandRow kTextIndexerCommandsRows[] = {
    {".X48", CommandIds::kDotX48, RUNTIME_CLASS(CSelectionTextIndexerCommand)},
};
COMMAND_FAMILY(TextIndexerCommands, CommandSet::kMain, kTextIndexerCommandsRows)
