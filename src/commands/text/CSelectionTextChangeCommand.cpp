// The text change of a selection: merge, dialog, and the changed copies in one level.
#include "commands/text/CSelectionTextChangeCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/text/CTextEditorCommand.h"
#include "commands/text/TextEditorDialog.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CMText.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/TextLineToMText.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QApplication>

#include <cmath>
#include <cstring>
#include <memory>

// Runs from start to end inside Start, with no point steps. MergeSelection folds the records of
// the selected texts into one, putting a "differs" mark in fields that disagree, and gathers their
// lines as numbered blocks. After the dialog, ApplyMerged lays the set fields over each object's
// own record, and TextOfBlock hands a text line its block back by the number kept in firstBlock.
// "Match" leaves without a change and posts another command; the shared after-match id and
// KeptTexts carry the state over to the next run.
IMPLEMENT_SERIAL(CSelectionTextChangeCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Null for anything but the two text types, which also makes this the filter for what the command
// works on.
const CTextSettings* TextSettingsOf(const CDrawObject* object) {
  if (object->GetTypeCode() == EntityType::kTextLine)
    return &static_cast<const CTextLine*>(object)->GetSettings();
  if (object->GetTypeCode() == EntityType::kMultiLineText)
    return &static_cast<const CMText*>(object)->GetSettings();
  return nullptr;
}

void MergeRecord(CTextSettings& merged, CTextSettings other) {
  using S = CTextSettings;
  // The parameter is a copy, so its aspect can be replaced by the effective one that GetAspect
  // gives; the merged record was prepared the same way, and the two compare like with like.
  other.Aspect = other.GetAspect();
  if (std::strncmp(merged.FontName, other.FontName, S::kFontNameSize) != 0) {
    // The whole buffer is cleared first, so nothing of the longer old name stays behind the mark.
    std::memset(merged.FontName, 0, S::kFontNameSize);
    std::memcpy(merged.FontName, S::kDiffersName, std::strlen(S::kDiffersName) + 1);
  }
  // A mark, once set, stays: angles 0, 0 and 30 give the mark at the third text, and a fourth text
  // with 0 differs from the mark and sets it again.
  const auto number = [](double& field, double value) {
    if (field != value)
      field = S::kDiffersNumber;
  };
  const auto integer = [](int& field, int value, int differs) {
    if (field != value)
      field = differs;
  };
  number(merged.Angle, other.Angle);
  // Heights are compared within the tolerance and width is not compared here; a difference in
  // width shows through the aspect.
  if (std::fabs(merged.CharSize.cy - other.CharSize.cy) > GetSettingValues()->FloatEqualTol)
    merged.CharSize = CFSize(S::kDiffersNumber, S::kDiffersNumber);
  number(merged.Aspect, other.Aspect);
  number(merged.Slant, other.Slant);
  if (merged.Justification != other.Justification)
    merged.Justification = S::kDiffersLetter;
  integer(merged.Proportional, other.Proportional, S::kDiffersFlag);
  number(merged.CharSpacing, other.CharSpacing);
  number(merged.LineSpacing, other.LineSpacing);
  integer(merged.Filled, other.Filled, S::kDiffersFlag);
  integer(merged.Bold, other.Bold, S::kDiffersFlag);
  integer(merged.ColorIndex, other.ColorIndex, S::kDiffersInt);
  integer(merged.Layer, other.Layer, S::kDiffersInt);
  integer(merged.LineType, other.LineType, S::kDiffersInt);
  integer(merged.WordWrap, other.WordWrap, S::kDiffersFlag);
  integer(merged.BlotOut, other.BlotOut, S::kDiffersFlag);
}

QStringList TextsOf(const CDrawObject* object) {
  if (object->GetTypeCode() == EntityType::kTextLine)
    return {static_cast<const CTextLine*>(object)->GetText()};
  QStringList texts;
  // Pieces that are no text lines are left out, so a multi-line text gives as many blocks as it
  // has text line pieces.
  for (const CDrawObject* piece : static_cast<const CMText*>(object)->GetPieces()) {
    if (piece->GetTypeCode() == EntityType::kTextLine)
      texts.append(static_cast<const CTextLine*>(piece)->GetText());
  }
  return texts;
}

}  // namespace

QStringList& CSelectionTextChangeCommand::KeptTexts() {
  static QStringList texts;
  return texts;
}

bool CSelectionTextChangeCommand::MergeSelection(const std::vector<CDrawObject*>& objects, Merged& merged) {
  merged = Merged();
  if (objects.empty())
    return false;
  const CDrawObject* first = objects.front();
  if (first->GetTypeCode() == EntityType::kMultiLineText &&
      static_cast<const CMText*>(first)->GetPieceCount() == 0)
    return false;
  const CTextSettings* firstRecord = TextSettingsOf(first);
  if (!firstRecord)
    return false;
  merged.record = *firstRecord;
  // The stored aspect is replaced by the effective one before the other records are compared with
  // it.
  merged.record.Aspect = merged.record.GetAspect();
  for (size_t i = 0; i < objects.size(); ++i) {
    const CTextSettings* record = TextSettingsOf(objects[i]);
    if (!record) {
      // Zero means no block; it is stored all the same to keep firstBlock in step with the objects
      // by index.
      merged.firstBlock.push_back(0);
      continue;
    }
    if (i > 0)
      MergeRecord(merged.record, *record);
    // Taken before this object's texts are appended. A text line, a multi-line text of three lines
    // and another text line give 1, 2 and 5.
    merged.firstBlock.push_back(int(merged.texts.size()) + 1);
    merged.texts.append(TextsOf(objects[i]));
  }
  return true;
}

QString CSelectionTextChangeCommand::TextOfBlock(const QStringList& lines, int n) {
  // The number has at least two digits, so block 3 is looked for as "#03" and block 12 as "#12".
  const QString marker = QStringLiteral("%1 ----- #%2 -----")
                             .arg(QString(2, QChar(187)), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
  qsizetype i = 0;
  while (i < lines.size() && !lines[i].contains(marker, Qt::CaseInsensitive))
    ++i;
  if (i >= lines.size())
    return {};
  QStringList block;
  // Starts after the marker line and stops at the next line that begins with the two marker
  // characters. The lines "A", "B" and an empty one give "A", a line end and "B", as the trailing
  // line end is cut below.
  for (++i; i < lines.size() && !lines[i].startsWith(QString(2, QChar(187))); ++i)
    block.append(lines[i]);
  // The last block too: the line end the marked text puts after it is no line of the text.
  QString text = block.join(u'\r');
  while (text.endsWith(u'\r'))
    text.chop(1);
  return text;
}

void CSelectionTextChangeCommand::ApplyMerged(const CTextSettings& merged, CTextSettings& target) {
  CTextSettings summary = merged;
  // Read before the fields are applied, because a new size would overwrite the proportions that
  // have to be kept.
  const double aspect = target.GetAspect();
  const bool sizeSet = summary.CharSize.cx != CTextSettings::kDiffersNumber &&
                       summary.CharSize.cy != CTextSettings::kDiffersNumber;
  const bool aspectKept = summary.Aspect == CTextSettings::kDiffersNumber ||
                          summary.Aspect == CTextEditorDialog::kAspectFolded;
  // The folded aspect means "keep", so it becomes the unchanged mark and the field is skipped.
  if (summary.Aspect == CTextEditorDialog::kAspectFolded)
    summary.Aspect = CTextSettings::kDiffersNumber;
  if (summary.Bold == CTextEditorDialog::kBoldSwitchedOff)
    summary.Bold = 0;
  // The layer is held back from the general merge and set further down, where negative and
  // unchanged values are refused.
  const int layer = target.Layer;
  target.ApplySetFields(summary);
  target.Layer = layer;
  // A new size without a new aspect keeps the old proportions: height 10 on a text of aspect 0.5
  // gives width 5. With a new aspect of 0.8 the width becomes 8.
  if (sizeSet && aspectKept)
    target.CharSize.cx = aspect * target.CharSize.cy;
  else if (!aspectKept)
    target.CharSize.cx = summary.Aspect * target.CharSize.cy;
  if (summary.Layer >= 0 && summary.Layer != CTextSettings::kDiffersInt)
    target.Layer = summary.Layer;
  // Brings the stored aspect in line with the final size; a height of zero would divide by zero.
  if (target.CharSize.cy != 0.0)
    target.Aspect = target.CharSize.cx / target.CharSize.cy;
}

bool CSelectionTextChangeCommand::Start() {
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection, true))
    return true;
  std::vector<CDrawObject*> objects;
  for (CDrawObject* object : selection.Objects()) {
    if (TextSettingsOf(object))
      objects.push_back(object);
  }
  // A reference to shared state, so the assignments below are seen by the next command. Whether
  // this command started the match must be read before the id is cleared.
  quint32& afterMatch = CTextEditorCommand::AfterMatchCommandId();
  const bool returning = afterMatch == CommandIds::kDotX13;
  Merged merged;
  if (!MergeSelection(objects, merged)) {
    UnhighlightObjects(selection);
    PostCancelCommand();
    return true;
  }
  if (afterMatch > 0) {
    afterMatch = 0;
    // Back from a match, the current settings stand in for the merged record. The block numbers
    // still come from the selection.
    merged.record = GetSettingValues()->TextSettingsRecord;
  }
  if (returning)
    merged.texts = KeptTexts();

  CTextEditorDialog dialog(QApplication::activeWindow());
  dialog.SetSettings(merged.record);
  dialog.WorkingTexts() = merged.texts;
  dialog.SetCommand(CTextEditorDialog::kSelectionCommandId, 1);
  const bool skip = dialog.RunMacroPrePass();
  if (!skip && dialog.exec() != QDialog::Accepted) {
    UnhighlightObjects(selection);
    return true;
  }
  if (dialog.IsMatchPressed()) {
    // Nothing has been changed yet; the texts and this command's id are left for the run that
    // follows the match.
    KeptTexts() = merged.texts;
    afterMatch = CommandIds::kDotX13;
    PostCommand(CommandIds::kMH);
    return true;
  }
  CTextSettings edited = dialog.GetSettings();
  const QStringList lines = dialog.OutputTexts();
  const bool convert = dialog.IsConvertToMText();
  const int explode = GetSettingValues()->TextExplode2;
  // A layer is taken only when it accepts data; a locked one is refused once, with the message.
  const auto assignLayer = [&edited](int& layer) {
    if (edited.Layer < 0 || edited.Layer == CTextSettings::kDiffersInt)
      return;
    if (AssignUnlockedLayer(&layer, edited.Layer) == 0)
      edited.Layer = CTextSettings::kDiffersInt;
  };

  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray results;
  for (size_t i = 0; i < objects.size(); ++i) {
    CDrawObject* object = objects[i];
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetHighlighted(false);
    if (copy->GetTypeCode() == EntityType::kTextLine) {
      auto* text = static_cast<CTextLine*>(copy.get());
      CTextSettings record = text->GetSettings();
      ApplyMerged(edited, record);
      // Undoes any layer that ApplyMerged set, so that assignLayer alone decides and a refused
      // layer leaves the text on its own.
      record.Layer = text->GetSettings().Layer;
      assignLayer(record.Layer);
      text->SetSettings(record);
      text->SetColorIndex(record.ColorIndex);
      text->SetLayer(record.Layer);
      text->SetLineType(record.LineType);
      // Its own block, found by the object and not by its place in the selection.
      text->SetText(TextOfBlock(lines, merged.firstBlock[i]));
      text->ResetLayout();
      if (convert) {
        // The type changes, so the old object is erased and a new one added in place of a Modify.
        // If the conversion gives null, the text line goes on to the steps below.
        if (std::unique_ptr<CMText> mtext = TextLineToMText(*text)) {
          change.Erase(object);
          results.Add(change.Add(std::move(mtext)));
          continue;
        }
      }
      if (explode >= 1) {
        CDrawObjectArray pieces;
        text->SplitIntoLines(pieces, explode);
        // The pieces are noted before the array is handed to the transaction.
        for (const auto& piece : pieces)
          results.Add(piece.get());
        change.Erase(object);
        change.Add(pieces);
        continue;
      }
    } else {
      // A multi-line text takes the settings only: its wording stays as it was, and conversion and
      // splitting do not apply to it.
      auto* mtext = static_cast<CMText*>(copy.get());
      CTextSettings record = mtext->GetSettings();
      ApplyMerged(edited, record);
      mtext->SetJustification(record.Justification);
      mtext->SetCharSize(CFPoint(record.CharSize.cx, record.CharSize.cy));
      int layer = mtext->GetLayer();
      assignLayer(layer);
      mtext->SetPieceProperties(record.ColorIndex, layer, record.LineType, -1);
      mtext->SetColorIndex(record.ColorIndex);
      mtext->SetLayer(layer);
      mtext->ApplySettingsToAll();
    }
    // Noted before the move on the next line, after which copy is null.
    results.Add(copy.get());
    change.Modify(object, std::move(copy));
  }
  change.Commit();
  CloseEditScope();
  UnhighlightObjects(selection);
  SetMacroEntityList(results);
  if (objects.size() > 1)
    PostCommand(CommandIds::kDotRD2);
  return true;
}

constexpr CommandRow kTextChangeCommandsRows[] = {
    {".X13", CommandIds::kDotX13, RUNTIME_CLASS(CSelectionTextChangeCommand)},
};
COMMAND_FAMILY(TextChangeCommands, CommandSet::kMain, kTextChangeCommandsRows)
