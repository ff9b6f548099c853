// The dimension change of a selection: merge, dialog, and the changed copies in one level.
#include "commands/dims/CSelectionDimChangeCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "commands/text/CTextEditorCommand.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "drawing/CUndoManager.h"
#include "entities/CDrawObject.h"
#include "entities/CLeader.h"
#include "entities/DimensionCapable.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CSelectionDimChangeCommand, CCommand, 1, ClassCategory::plain);

// Stands for "the fonts differ" in a merged record; ApplyChanges leaves an object's font alone
// when it meets this name.
const char* const CSelectionDimChangeCommand::kUnsetFont = "--------";

namespace {

using DS = DimSettings;
using DC = CSelectionDimChangeCommand;

constexpr double kDimChangeNear = 0.00001;

// Doubles that differ beyond 0.00001; the third column says when a value is applied.
enum class DimApplied { FarFromUnset, NotUnset, LeaderFarFromUnset };
struct DimRealRow {
  double DS::*field;
  bool exact;
  DimApplied applied;
};
// Read by MarkDifferences and ApplyChanges alike. A new double of the record needs a row here, or
// differences in it go unnoticed and edits to it never reach the objects.
const DimRealRow kDimReals[] = {
    {&DS::DimTextSize, false, DimApplied::FarFromUnset},       {&DS::DimTextSlant, false, DimApplied::FarFromUnset},
    {&DS::DimTextAspect, false, DimApplied::FarFromUnset},     {&DS::TextInlineOffset, false, DimApplied::FarFromUnset},
    {&DS::TextAboveOffset, false, DimApplied::FarFromUnset},   {&DS::ExtOffset, false, DimApplied::FarFromUnset},
    {&DS::ExtBelow, false, DimApplied::FarFromUnset},          {&DS::ExtAbove, false, DimApplied::FarFromUnset},
    {&DS::ArrowLength, false, DimApplied::FarFromUnset},       {&DS::ArrowAngle, false, DimApplied::FarFromUnset},
    {&DS::ShoulderLength, false, DimApplied::FarFromUnset},    {&DS::DimShoulderLength, false, DimApplied::FarFromUnset},
    {&DS::LeaderArrowLength, false, DimApplied::LeaderFarFromUnset},
    {&DS::LeaderArrowAngle, false, DimApplied::LeaderFarFromUnset},
    {&DS::DimTextBtwnSpace, false, DimApplied::NotUnset},      {&DS::DimLineAngle, false, DimApplied::NotUnset},
    {&DS::DimTextLineSpacing, false, DimApplied::NotUnset},    {&DS::TextOffsetX, false, DimApplied::NotUnset},
    {&DS::TextOffsetY, false, DimApplied::NotUnset},           {&DS::TextTolLower, true, DimApplied::FarFromUnset},
    {&DS::TextTolUpper, true, DimApplied::FarFromUnset},       {&DS::TextTolFixed, true, DimApplied::FarFromUnset},
    {&DS::TextTolMult, true, DimApplied::NotUnset},
};

// Integers compared exactly, unset as -99999.
int DS::*const kDimIntegers[] = {
    &DS::DimColor,         &DS::TextPlacement,          &DS::TextDirection,       &DS::TextTol,
    &DS::TextTolDecimalValue, &DS::ArrowType,           &DS::DimDirection,        &DS::DimUnit,
    &DS::DimDecimalValue,  &DS::DimFractionalValue,     &DS::SecondaryUnit,       &DS::DimShowInchesLessThanFoot,
    &DS::LeaderEntityOption, &DS::LeaderTextVerticalPosition,
};

// Flags compared exactly, unset as -1.
int DS::*const kDimFlags[] = {
    &DS::TextDisplay,     &DS::TextCentered,       &DS::DimTextProportional, &DS::DimTextBold,
    &DS::ExtStretch,      &DS::ExtDisplay1,        &DS::ExtDisplay2,         &DS::ArrowLocationType,
    &DS::ArrowDisplay1,   &DS::ArrowDisplay2,      &DS::ProximityFixed,      &DS::DimLineDisplay,
    &DS::DimAngularDegree, &DS::DimDecimalMode,    &DS::DimLeadingZeros,     &DS::DimShowUnits,
    &DS::DimShowDash,     &DS::DimTextFilled,      &DS::DimBlotOut,          &DS::ShowSecondaryDimension,
    &DS::UseDimShoulder,  &DS::RadDiaSuppressLineToCenter, &DS::RadDiaStringIncludeSymbology,
};

// Bounds the part loops of merging and applying: indexes 0 to 4 take part, so the part arrays need
// at least five elements.
constexpr int kDimMergedParts = 5;

bool IsLeaderObject(const CDrawObject& object) {
  return object.GetTypeCode() == EntityType::kLeader;
}

// The settings an object is compared by: a leader whose own arrows are off
// counts its leader arrows as the dimension arrows.
DimSettings ComparedSettings(const CDrawObject& object, bool leadersOnly) {
  // A copy, so the arrow substitution below never touches the object.
  DimSettings settings = const_cast<CDrawObject&>(object).AsDimension()->GetDimSettings();
  if (leadersOnly && IsLeaderObject(object) && settings.UseLeaderArrows == 0) {
    settings.ArrowType = settings.LeaderArrowType;
    settings.ArrowLength = settings.LeaderArrowLength;
    settings.ArrowAngle = settings.LeaderArrowAngle;
  }
  return settings;
}

// Builds the single line the user edits, with "#" holding the place of an empty text. Prefix "2x "
// and suffix " TYP" without a text give "2x # TYP"; three empty strings give "#"; a text of its
// own is simply joined between prefix and suffix. ApplyChanges takes the line apart again at the
// first "#".
QString JoinedDimText(const CDrawObject& object) {
  QString text, prefix, suffix;
  const_cast<CDrawObject&>(object).AsDimension()->GetDimTexts(text, prefix, suffix);
  if (text.isEmpty() && prefix.isEmpty() && suffix.isEmpty())
    return QStringLiteral("#");
  if (text.isEmpty())
    return prefix + QLatin1Char('#') + suffix;
  return prefix + text + suffix;
}

// Called once per further object, narrowing the record each time. A value stays only while every
// object agrees; once unset it does not come back. Colours 1, 1 and 3 keep 1 after the second
// object and become kUnsetInt at the third. DimTextString is not compared, which is why
// ApplyChanges uses it for a single object only.
void MarkDifferences(DimSettings& record, const DimSettings& other) {
  for (const DimRealRow& row : kDimReals) {
    double& value = record.*row.field;
    if (value == DC::kUnsetNumber)
      continue;
    const double theirs = other.*row.field;
    // Text sizes 2.5 and 2.500004 count as equal and the record keeps the first; the same gap
    // between two upper tolerances, an exact row, marks the field unset.
    if (row.exact ? value != theirs : std::fabs(value - theirs) >= kDimChangeNear)
      value = DC::kUnsetNumber;
  }
  for (int DS::*field : kDimIntegers) {
    if (record.*field != other.*field)
      record.*field = DC::kUnsetInt;
  }
  // Kept out of kDimIntegers because ApplyChanges gives this value to leaders only, while the
  // table goes to every object.
  if (record.LeaderArrowType != other.LeaderArrowType)
    record.LeaderArrowType = DC::kUnsetInt;
  for (int DS::*field : kDimFlags) {
    if (record.*field != other.*field)
      record.*field = DC::kUnsetFlag;
  }
  for (int part = 0; part < kDimMergedParts; ++part) {
    if (record.PartColor[part] != other.PartColor[part])
      record.PartColor[part] = DC::kUnsetInt;
    if (record.PartWidth[part] != other.PartWidth[part])
      record.PartWidth[part] = DC::kUnsetInt;
    if (record.PartColorSet[part] != other.PartColorSet[part])
      record.PartColorSet[part] = DC::kUnsetFlag;
    if (record.PartWidthSet[part] != other.PartWidthSet[part])
      record.PartWidthSet[part] = DC::kUnsetFlag;
  }
  if (record.DimLayer != other.DimLayer)
    record.DimLayer = DC::kUnsetInt;
  // Names that differ only in case count as the same font, and the first object's spelling is
  // kept.
  if (record.GetFontName().compare(other.GetFontName(), Qt::CaseInsensitive) != 0)
    record.SetFontNameString(QString::fromLatin1(DC::kUnsetFont));
  if (record.LeaderTextJust != other.LeaderTextJust)
    record.LeaderTextJust = DC::kUnsetLetter;
}

}  // namespace

// Judges by type code alone. BuildCommonSettings also tests AsDimension, and ApplyChanges returns
// early when that is null.
bool CSelectionDimChangeCommand::IsChangeable(int typeCode) {
  return IsDimensionType(typeCode);
}

// The first changeable object supplies the record and each later one is merged in through
// MarkDifferences; null and unchangeable entries are passed over. The result tells whether the
// changeable objects are all leaders, or after a match whether the first one is. When none is
// changeable it answers false, sets any to false and leaves the record untouched, so callers need
// any to tell that from a mixed selection.
bool CSelectionDimChangeCommand::BuildCommonSettings(const std::vector<CDrawObject*>& objects, DimSettings& record,
                                                     bool* any) {
  bool allLeaders = false;
  if (any)
    *any = false;
  const CDrawObject* first = nullptr;
  for (CDrawObject* object : objects) {
    if (object && IsChangeable(object->GetTypeCode()) && object->AsDimension()) {
      first = object;
      break;
    }
  }
  if (!first)
    return false;
  if (any)
    *any = true;
  // A reference to shared state that Start sets before it posts the match command. Resetting it
  // below makes the matched settings count for one run only.
  quint32& afterMatch = CTextEditorCommand::AfterMatchCommandId();
  if (afterMatch > 0) {
    // Back from "Match": the matched settings with the first object's direction.
    afterMatch = 0;
    // Read before the record is filled, then put back, since CopyFrom overwrites the direction.
    // The other objects are not compared on this path.
    const int direction = const_cast<CDrawObject*>(first)->AsDimension()->GetDimSettings().DimDirection;
    record.CopyFrom(GetSettingValues()->DimSettingsRecord);
    record.DimDirection = direction;
    return IsLeaderObject(*first);
  }
  record.CopyFrom(const_cast<CDrawObject*>(first)->AsDimension()->GetDimSettings());
  record.DimTextString = JoinedDimText(*first);
  allLeaders = IsLeaderObject(*first);
  if (allLeaders && record.UseLeaderArrows == 0) {
    record.LeaderArrowType = record.ArrowType;
    record.LeaderArrowLength = record.ArrowLength;
    record.LeaderArrowAngle = record.ArrowAngle;
  }
  bool past = false;
  for (CDrawObject* object : objects) {
    if (object == first) {
      past = true;
      continue;
    }
    if (!past || !object || !IsChangeable(object->GetTypeCode()) || !object->AsDimension())
      continue;
    if (!IsLeaderObject(*object))
      allLeaders = false;
    MarkDifferences(record, ComparedSettings(*object, allLeaders));
  }
  return allLeaders;
}

// Starts from the object's own settings and overlays only the fields the record has set. If the
// record holds text size 3.0 and an unset colour, the object gets the new size and keeps its
// colour. It alters the object it is given, so Start, ApplyPreview and ShowChanges pass it clones.
void CSelectionDimChangeCommand::ApplyChanges(CDrawObject& object, const DimSettings& record, bool single) {
  IDimensionObject* dimension = object.AsDimension();
  if (!dimension)
    return;
  const bool leader = IsLeaderObject(object);
  DimSettings settings = dimension->GetDimSettings();
  for (const DimRealRow& row : kDimReals) {
    const double value = record.*row.field;
    // The margin also catches a mark that is slightly off: -99998.6 still counts as unset, while
    // -99997 would be applied.
    const bool far = std::fabs(value - kUnsetNumber) >= 1.0;
    const bool apply = row.applied == DimApplied::NotUnset       ? value != kUnsetNumber
                       : row.applied == DimApplied::FarFromUnset ? far
                                                              : leader && far;
    if (apply)
      settings.*row.field = value;
  }
  for (int DS::*field : kDimIntegers) {
    if (record.*field != kUnsetInt)
      settings.*field = record.*field;
  }
  if (leader && record.LeaderArrowType != kUnsetInt)
    settings.LeaderArrowType = record.LeaderArrowType;
  for (int DS::*field : kDimFlags) {
    if (record.*field != kUnsetFlag)
      settings.*field = record.*field;
  }
  for (int part = 0; part < kDimMergedParts; ++part) {
    if (record.PartColor[part] != kUnsetInt)
      settings.PartColor[part] = record.PartColor[part];
    if (record.PartWidth[part] != kUnsetInt)
      settings.PartWidth[part] = record.PartWidth[part];
    if (record.PartColorSet[part] != kUnsetFlag)
      settings.PartColorSet[part] = record.PartColorSet[part];
    if (record.PartWidthSet[part] != kUnsetFlag)
      settings.PartWidthSet[part] = record.PartWidthSet[part];
  }
  // Negative layers, the unset mark included, are skipped. AssignUnlockedLayer writes into the
  // settings, and its result decides whether the object itself moves too, so that the settings and
  // the object name the same layer.
  bool layerSet = false;
  if (record.DimLayer >= 0)
    layerSet = AssignUnlockedLayer(&settings.DimLayer, record.DimLayer) != 0;
  if (record.GetFontName() != QLatin1String(kUnsetFont))
    settings.SetFontNameString(record.GetFontName());
  if (record.LeaderTextJust != kUnsetLetter)
    settings.LeaderTextJust = record.LeaderTextJust;
  if (leader)
    settings.UseLeaderArrows = record.UseLeaderArrows;
  if (record.AngularArcLengthSymbolPosition != kUnsetFlag)
    settings.AngularArcLengthSymbolPosition = record.AngularArcLengthSymbolPosition;
  dimension->SetDimSettings(settings);
  if (layerSet)
    object.SetLayer(settings.DimLayer);

  // The text belongs to one object, so a change of several never touches it. Leaving when the
  // joined line is unchanged also preserves how it was divided: prefix "A" and text "B" read as
  // "AB", and without this test would be stored back as the text "AB" with no prefix.
  if (!single || record.DimTextString == JoinedDimText(object))
    return;
  const QString& text = record.DimTextString;
  if (leader) {
    // The whole text, however long: nothing the user typed is dropped.
    static_cast<CLeader&>(object).SetText(text);
    return;
  }
  // The first "#" divides the line: "2x # TYP" becomes prefix "2x ", text "#" and suffix " TYP",
  // and any later "#" stays in the suffix. A line without "#" becomes the whole text and clears
  // prefix and suffix.
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) {
    dimension->SetDimTexts(text, QString(), QString());
    return;
  }
  dimension->SetDimTexts(QStringLiteral("#"), text.left(hash), text.mid(hash + 1));
}

// Merges the selection into one record, lets a macro or the dialog edit it, then replaces every
// changeable object by an altered clone in one transaction. The originals stay untouched until
// that transaction, so cancelling only needs the highlight removed and a redraw.
bool CSelectionDimChangeCommand::Start() {
  CDrawObjectPtrArray selection;
  if (!GetSelectedObjects(selection, true))
    return true;
  m_selection.clear();
  for (CDrawObject* object : selection.Objects())
    m_selection.push_back(object);
  DimSettings record;
  bool any = false;
  const bool allLeaders = BuildCommonSettings(m_selection, record, &any);
  if (!any) {
    UnhighlightObjects(selection);
    PostCancelCommand();
    return true;
  }
  // The kind reaches the dialog only when exactly one object is changeable, whereas single below
  // counts the whole selection. One dimension selected with one line therefore passes its kind but
  // is not single, and its text is left alone.
  int changeable = 0;
  int singleKind = 0;
  for (CDrawObject* object : m_selection) {
    if (IsChangeable(object->GetTypeCode())) {
      ++changeable;
      singleKind = object->GetTypeCode();
    }
  }
  const bool single = m_selection.size() == 1;
  UpdatePromptBar(kTitleBar, QStringLiteral("Change Dim settings"));

  CDimensionSettingsDialog dialog(CDimensionSettingsDialog::DialogParent(), GetDocument());
  dialog.SetSettings(record);
  dialog.SetChangeMode(this, allLeaders, single, changeable == 1 ? singleKind : 0);
  // A nonzero answer means the macro parameters did the whole edit: exec is skipped and
  // GetSettings below returns what they left in the record.
  const bool skip = dialog.RunMacroParameters() != 0;
  // Drops copies kept from an earlier Apply before this dialog can make new ones.
  m_workingCopies.DeleteAll();
  if (!skip && dialog.exec() != QDialog::Accepted) {
    UnhighlightObjects(selection);
    PostCommand(CommandIds::kDotRD2);
    return true;
  }
  quint32& afterMatch = CTextEditorCommand::AfterMatchCommandId();
  afterMatch = 0;
  // Tested before the settings are used, since Match also ends the dialog as Accepted. The stored
  // id is what BuildCommonSettings looks for on the next run. The selection is not unhighlighted
  // on this path.
  if (dialog.IsMatchRequested()) {
    afterMatch = CommandIds::kDotX14;
    PostCommand(CommandIds::kMH);
    return true;
  }
  UnhighlightObjects(selection);
  DimSettings edited = dialog.GetSettings();
  if (skip && !dialog.IsTextGiven())
    edited.DimTextString = record.DimTextString;  // a macro that set no text changes none

  DrawingTransaction change = BeginChange(kUndoChange);
  CDrawObjectPtrArray clones;
  bool changed = false;
  for (CDrawObject* object : m_selection) {
    if (!IsChangeable(object->GetTypeCode()))
      continue;
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetHighlighted(false);
    ApplyChanges(*copy, edited, single);
    copy->InvalidateExtents();
    // The raw pointer is noted before the next line moves the clone into the transaction, after
    // which copy is null.
    clones.Add(copy.get());
    change.Modify(object, std::move(copy));
    changed = true;
  }
  if (changed) {
    change.Commit();
    CloseEditScope();
    SetMacroEntityList(clones);
  }
  PostCommand(CommandIds::kDotRD2);
  return true;
}

// Draws the effect of Apply without touching the drawing. Every object is cloned, unchangeable
// ones as they are, and the set replaces the one from the previous Apply.
void CSelectionDimChangeCommand::ApplyPreview(const DimSettings& record) {
  m_workingCopies.DeleteAll();
  const bool single = m_selection.size() == 1;
  for (CDrawObject* object : m_selection) {
    std::unique_ptr<CDrawObject> copy = object->Clone();
    if (IsChangeable(copy->GetTypeCode())) {
      ApplyChanges(*copy, record, single);
      copy->SetHighlighted(false);
      copy->InvalidateExtents();
    }
    m_workingCopies.Add(std::move(copy));
  }
  for (const auto& copy : m_workingCopies)
    DrawObject(copy.get());
}

// Showing draws altered clones of the changeable objects only; hiding draws the whole selection in
// its original state. The copies of the previous call are dropped first either way.
void CSelectionDimChangeCommand::ShowChanges(const DimSettings& record, bool show) {
  m_previewCopies.DeleteAll();
  if (!show) {
    for (CDrawObject* object : m_selection)
      DrawObject(object);
    return;
  }
  const bool single = m_selection.size() == 1;
  for (CDrawObject* object : m_selection) {
    if (!IsChangeable(object->GetTypeCode()))
      continue;
    std::unique_ptr<CDrawObject> copy = object->Clone();
    ApplyChanges(*copy, record, single);
    copy->SetHighlighted(false);
    copy->InvalidateExtents();
    // Drawn before the move below, which leaves copy null.
    DrawObject(copy.get());
    m_previewCopies.Add(std::move(copy));
  }
}

// The dialog calls this when it closes after an Apply; it posts the same command that Start posts
// on cancel and at its end.
void CSelectionDimChangeCommand::RequestRedraw() {
  PostCommand(CommandIds::kDotRD2);
}

// The id in this row is the one Start stores before a match, so both must keep naming this
// command.
constexpr CommandRow kDimChangeCommandsRows[] = {
    {".X14", CommandIds::kDotX14, RUNTIME_CLASS(CSelectionDimChangeCommand)},
};
COMMAND_FAMILY(DimChangeCommands, CommandSet::kMain, kDimChangeCommandsRows)
