// Group text: pick, filter, assemble, edit, and the pieces replaced in one level.
#include "commands/text/CSelectionGroupTextCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/LabelTableHandOver.h"
#include "commands/text/GroupTextAssembly.h"
#include "commands/text/TextEditorDialog.h"
#include "components/CComponentPlace.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CFontsList.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/FontServices.h"
#include "entities/TextLineToMText.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>

#include <cmath>

// Waits for one point and does all the work from that click, in Group. The object found at the
// point supplies font, size, angle and justification, while the selected pieces supply the words,
// which GroupTextAssembly puts together. The result goes past OfferTable and RunEditor before a
// transaction is opened, so leaving at either of them changes nothing in the drawing. RunEditor
// edits the text in place and reports the wish for a multi-line text through m_convertToMText,
// which Group reads afterwards.
IMPLEMENT_SERIAL(CSelectionGroupTextCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The new text taken from the reference object; null for a placement that is no character.
std::unique_ptr<CTextLine> GroupTextFromReference(CDrawObject& reference) {
  const Settings& settings = *GetSettingValues();
  // A text line as reference passes on its whole record except character spacing and the
  // proportional flag, which come from the current settings.
  if (reference.GetTypeCode() == EntityType::kTextLine) {
    std::unique_ptr<CDrawObject> clone = reference.Clone();
    auto* text = static_cast<CTextLine*>(clone.release());
    CTextSettings record = text->GetSettings();
    record.CharSpacing = settings.TextSettingsRecord.CharSpacing;
    record.Proportional = settings.TextSettingsRecord.Proportional;
    text->SetSettings(record);
    text->SetHighlighted(false);
    return std::unique_ptr<CTextLine>(text);
  }
  // This test must come before the cast below, as it also tells that the object is a component
  // placement whose name ends in a character code.
  if (!GroupTextAssembly::IsTextCharacter(reference))
    return nullptr;
  const auto& character = static_cast<const CComponentPlace&>(reference);
  const QString name = character.GetName();
  // The name is the font followed by three digits: a name ending in 065 gives character 65, "A",
  // and what stands before the digits is looked up as the font. A font that is not listed falls
  // back to the current one.
  QString font = GetFontsList().FindListed(name.left(name.size() - 3));
  if (font.isEmpty())
    font = settings.TextSettingsRecord.GetFontName();
  // The vertical scale serves as both height and width of the new text; the horizontal scale is
  // not read.
  const double size = character.GetScale().cy;
  auto text = std::make_unique<CTextLine>(QString(QChar(char16_t(name.right(3).toInt()))), font,
                                          GetTextLayer(*GetSettingValues()),
                                          settings.TextSettingsRecord.ColorIndex, CFSize(size, size),
                                          character.GetAngle(), reference.Vertex(0));
  text->SetJustification('L');
  return text;
}

}  // namespace

CSelectionGroupTextCommand::CSelectionGroupTextCommand() = default;

CSelectionGroupTextCommand::~CSelectionGroupTextCommand() = default;

bool CSelectionGroupTextCommand::Start() {
  SetStep(0);
  m_convertToMText = false;
  return false;
}

QString CSelectionGroupTextCommand::GetPrompt() const {
  if (GetStep() != 0)
    return {};
  return QStringLiteral("Pick Text Reference Point representing the start of the Text Group> ") +
         GetInputText();
}

CCommandResult CSelectionGroupTextCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() != 0)
    return {};
  // Moved on before Group opens its dialogs, so a further point that arrives meanwhile is turned
  // away by the test above.
  SetStep(1);
  Group(point);
  return CCommandResult(CCommandResult::kDone);
}

void CSelectionGroupTextCommand::OnCancel() {
  EraseRubberBand();
  UnhighlightAllObjects();
  CCommand::OnCancel();
}

void CSelectionGroupTextCommand::Group(const CFPoint& reference) {
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection))
    return;
  CommandView* view = GetCommandView();
  // The search covers the view and not the selection, so the reference may be an object that is
  // not among the pieces. It lends its properties but is erased only if it was selected too.
  CDrawObject* referenceObject =
      view ? view->FindObject(reference, {EntityType::kComponentPlacement, EntityType::kTextLine}) : nullptr;
  if (referenceObject == nullptr) {
    tv::MessageBox(QStringLiteral("Reference point not found"));
    return;
  }
  CDrawObjectPtrArray pieces;
  for (CDrawObject* object : selection.Objects()) {
    if (object->GetTypeCode() == EntityType::kTextLine || GroupTextAssembly::IsTextCharacter(*object))
      pieces.Add(object);
    else
      UnhighlightObject(object);
  }
  // No usable piece and an unusable reference both end as null here and share one warning.
  std::unique_ptr<CTextLine> grouped = pieces.IsEmpty() ? nullptr : GroupTextFromReference(*referenceObject);
  if (!grouped) {
    UnhighlightObjects(selection);
    ShowNotFoundWarning(QStringLiteral("Non-Text entities found - only Text and Exploded Text Characters allowed."));
    return;
  }
  std::vector<GroupTextAssembly::Piece> read;
  CFRect extents;
  bool first = true;
  for (CDrawObject* object : pieces.Objects()) {
    read.push_back(GroupTextAssembly::ReadPiece(*object));
    CFRect r;
    object->GetExtents(r);
    if (first)
      extents = r;
    else
      extents.UnionRect(r);
    first = false;
  }
  grouped->SetText(GroupTextAssembly::Assemble(std::move(read), reference,
                                               GetSettingValues()->TextSettingsRecord.LineSpacing));
  grouped->SetVertex(0, reference);
  // The reference point marks the start of the text, but centred and right-justified text hangs on
  // its middle or end, so the vertex is moved along the text's angle. With left edge 20, width 10
  // and angle 0, "C" puts x at 25 and "R" at 30.
  const char justification = grouped->GetSettings().Justification;
  if (justification == 'C' || justification == 'R') {
    double width = 0.0;
    CFPoint at = reference;
    if (extents.Width() != 0.0 && extents.Height() != 0.0) {
      width = std::fabs(extents.Width());
      at.x = std::min(extents.left, extents.right);
    } else {
      // Extents without width or height give no usable measure; the length of the first laid-out
      // line is taken instead, counted from the reference point itself.
      grouped->ResetLayout();
      (void)grouped->GetLineLength(0, width);
    }
    const double share = justification == 'C' ? width / 2.0 : width;
    const double angle = grouped->GetAngle();
    grouped->SetVertex(0, CFPoint(at.x + share * std::cos(angle), at.y + share * std::sin(angle)));
  }
  grouped->ResetLayout();
  if (view)
    view->HideCursorMarks();
  // The order matters: once a table is taken the editor is not opened, and the pieces stay as they
  // are.
  if (OfferTable(grouped->GetText()) || !RunEditor(*grouped)) {
    UnhighlightAllObjects();
    return;
  }
  std::unique_ptr<CDrawObject> result = std::move(grouped);
  if (m_convertToMText) {
    // When the conversion yields nothing, the plain text line is kept as the result.
    if (std::unique_ptr<CMText> mtext = TextLineToMText(static_cast<const CTextLine&>(*result)))
      result = std::move(mtext);
  }
  // Opened only after the dialogs, so that erasing the pieces and adding the result form one
  // change and a cancelled edit starts none.
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Erase(pieces);
  CDrawObject* added = change.Add(std::move(result));
  change.Commit();
  CloseEditScope();
  UnhighlightObjects(selection);
  SetMacroEntityList(CDrawObjectPtrArray(added));
}

bool CSelectionGroupTextCommand::OfferTable(const QString& grouped) {
  const LabelTableOpener openTable = GetLabelTableOpener();
  if (GetShowSurveyCommands() == 0 || !openTable)
    return false;
  const GroupTextAssembly::TableRows rows = GroupTextAssembly::ReadTableRows(grouped);
  // Line rows are tried first, and answering No ends the matter: curve rows in the same text are
  // then not offered.
  if (!rows.lineRows.isEmpty()) {
    if (tv::MessageBox(QStringLiteral("Is this text part of a Line Table?"), MB_YESNO) != IDYES)
      return false;
    openTable(*this, false, rows.lineRows);
    return true;
  }
  if (!rows.curveRows.isEmpty()) {
    if (tv::MessageBox(QStringLiteral("Is this text part of a Curve Table?"), MB_YESNO) != IDYES)
      return false;
    openTable(*this, true, rows.curveRows);
    return true;
  }
  return false;
}

bool CSelectionGroupTextCommand::RunEditor(CTextLine& text) {
  m_convertToMText = false;
  CTextEditorDialog dialog(QApplication::activeWindow());
  dialog.SetSettings(text.GetSettings());
  dialog.SetText(text.GetText());
  dialog.SetCommand(int(CommandIds::kGroupTextEditor), 1);
  // True from the macro pass means the dialog is not shown, and its values are taken as if it had
  // been accepted.
  const bool skip = dialog.RunMacroPrePass();
  if (!skip && dialog.exec() != QDialog::Accepted)
    return false;
  m_convertToMText = dialog.IsConvertToMText();
  CTextSettings record = dialog.GetSettings();
  // The dialog's special marks for aspect and bold are turned into real values before the merge:
  // the text's own aspect, and bold 0.
  if (record.Aspect == CTextEditorDialog::kAspectFolded)
    record.Aspect = text.GetSettings().GetAspect();
  if (record.Bold == CTextEditorDialog::kBoldSwitchedOff)
    record.Bold = 0;
  // Starts from the text's own record, so fields the dialog left unset keep their values.
  CTextSettings merged = text.GetSettings();
  merged.ApplySetFields(record);
  text.SetSettings(merged);
  text.SetText(dialog.GetText());
  text.SetColorIndex(merged.ColorIndex);
  text.SetLineType(merged.LineType);
  text.ResetLayout();
  return true;
}

constexpr CommandRow kGroupTextCommandsRows[] = {
    {".X36", CommandIds::kDotX36, RUNTIME_CLASS(CSelectionGroupTextCommand)},
};
COMMAND_FAMILY(GroupTextCommands, CommandSet::kMain, kGroupTextCommandsRows)
