// The entity examine command: one read or one change per run.
#include "commands/measure/EntityExamineCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/PickListDialogs.h"
#include "commands/measure/KindExamineValues.h"
#include "commands/measure/ValueTextHelpers.h"
#include "components/CComponentPlace.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "drawing/CoordinateDisplay.h"
#include "config/LengthUnits.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "drawing/CUndoManager.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "commands/measure/EntityValueTexts.h"
#include "geometry/ScalarMath.h"
#include "commands/CMacroProcessor.h"
#include "entities/CArc.h"
#include "entities/CEllipticalArc.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "util/NumberText.h"

#include <cmath>

// Runs the examine command as numbered steps. OnTextInput reads the input for the current step and
// GoToStep enters the next one, handing the current value to the macro processor on the way. The
// steps share the entity number, point number and value code, which must be stored before GoToStep
// uses them. The entity is looked up afresh by GetExaminedObject, not kept between inputs. Changes
// pass through ReplaceWithChangedCopy, which edits a clone, swaps it in as one undoable change and
// then repoints the macro entity list.
IMPLEMENT_SERIAL(CEntityExamineCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kEscape = 27;
constexpr int kFeetInchUnit = 6;
constexpr int kInchUnit = 1;

QString LengthText(double inches) {
  return DistanceToCString(inches);
}

QString AngleText(double radians) {
  return AngleToCString(radians);
}

// The value of a typed expression; the formula parser is the only reader.
double EvaluateText(const QString& text) {
  QString expression = text;
  return EvaluateExpressionText(expression);
}

// A typed length in display units, in inches.
double EvaluateLength(const QString& text) {
  // The expression is worked out first and its result converted once, so "2+3" is converted as 5
  // display units.
  return UnitsToInches(EvaluateText(text));
}

// A placement's scales, angle and component name.
QString PlacementValueText(const CComponentPlace& placement, int code) {
  switch (code) {
    case 1:
      return DoubleToCString(placement.GetScale().cx);
    case 2:
      return DoubleToCString(placement.GetScale().cy);
    case 3:
      return AngleText(placement.GetAngle());
    case 4:
      return placement.GetName();
    default:
      return {};
  }
}

// Codes 1 and 2 change one scale and keep the other: with scales 2 and 3, code 1 and "4" give 4
// and 3. The name, code 4, can be read but is not set here.
void SetPlacementValue(CComponentPlace& placement, int code, const QString& typed) {
  CFSize scale = placement.GetScale();
  switch (code) {
    case 1:
      scale.cx = EvaluateText(typed);
      break;
    case 2:
      scale.cy = EvaluateText(typed);
      break;
    case 3:
      // Angles are typed in degrees and stored in radians, so "180" is stored as pi. This case
      // returns at once because the scale is not touched.
      placement.SetAngle(DegToRad(EvaluateText(typed)));
      return;
    default:
      return;
  }
  placement.SetScale(scale);
  placement.InvalidateExtents();
}

// The examine command's value texts for the entities' own value codes.
class EntityExamineTexts final : public ExamineValueTexts {
public:
  QString Length(double inches) const override { return LengthText(inches); }
  QString Angle(double radians) const override { return AngleText(radians); }
  QString Area(double squareInches) const override { return AreaToCString(squareInches); }
  // $PNTX and $PNTY take the point too.
  QString Point(const CFPoint& p) const override {
    SetMacroLastPoint(p);
    return LengthText(p.x) + u',' + LengthText(p.y);
  }
  double Evaluate(const QString& typed) const override { return EvaluateText(typed); }
  // The leading :: is needed: without it the name would find this member first and the call would
  // recurse without end.
  double EvaluateLength(const QString& typed) const override { return ::EvaluateLength(typed); }
};

}  // namespace

CEntityExamineCommand::CEntityExamineCommand() {
  // Feet and inches would be neither shown nor read as one number.
  Settings& c = *GetSettingValues();
  // Saved whatever the unit is, because the destructor writes it back without a test. The swapped
  // unit therefore lasts as long as the command object.
  m_savedUnit = c.Unit;
  if (c.Unit == kFeetInchUnit)
    c.Unit = kInchUnit;
}

CEntityExamineCommand::~CEntityExamineCommand() {
  GetSettingValues()->Unit = m_savedUnit;
}

bool CEntityExamineCommand::Start() {
  // An entity number can have several digits, so step 0 must not take a single key as the whole
  // answer.
  m_singleKey = false;
  return false;
}

QString CEntityExamineCommand::GetTitle() const {
  // At step 0 the number is still being typed, so the raw input is shown; later steps show the
  // number that was read.
  if (GetStep() == 0)
    return QStringLiteral("Enter number of entity to examine : %1").arg(GetInputText());
  return QStringLiteral("Enter number of entity to examine : %1").arg(m_entityNumber);
}

QString CEntityExamineCommand::GetPrompt() const {
  const int step = GetStep();
  if (step == 0)
    return GetTitle();
  // The lookup is repeated for each prompt. With no entity the prompt is empty, which lets the
  // cases below use the pointer without a test.
  const CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return {};
  const QString typed = GetInputText();
  switch (step) {
    case 1:
      return QStringLiteral(
                 "_[E]ntity  [C]olor  [T]ype  [W]idth  [L]ayer  [P]oint  [V]alue  [A]ttribute  [N]points") +
             typed;
    case 2:
      return QStringLiteral("Enter new color index ( %1 ) > %2").arg(object->GetColorIndex()).arg(typed);
    case 3:
      return QStringLiteral("Enter new line type index ( %1 ) > %2")
          .arg(object->GetDrawLineType())
          .arg(typed);
    case 4:
      return QStringLiteral("Enter new line width ( %1 ) > %2").arg(object->GetWidth()).arg(typed);
    case 5:
      return QStringLiteral("Enter new layer ( %1 ) > %2").arg(object->GetLayer()).arg(typed);
    case 6:
      return QStringLiteral("Enter point number to examine (1..%1) > %2")
          .arg(object->GetVertexCount())
          .arg(typed);
    case 7: {
      // The point number is what the user typed and may be out of range, so it is tested before
      // use. Points count from 1 and vertices from 0: point 3 is Vertex(2).
      if (m_pointNumber < 1 || m_pointNumber > object->GetVertexCount())
        return {};
      CFPoint p = object->Vertex(m_pointNumber - 1);
      return QStringLiteral("Current.value.(%1)   [A]ccept  [N]ew.Point %2")
          .arg(FormatCoordinateDisplay(p), typed);
    }
    case 8:
      return QStringLiteral("Enter the X,Y value > %1").arg(typed);
    case 9:
      return QStringLiteral("Enter value code > %1").arg(typed);
    case 10: {
      // The saver has to be created before ShowUnits is cleared, so that it holds the user's
      // setting. A value that GetValueText writes through Point also sets the macro's last point,
      // even when it is fetched just for this prompt.
      CTemp::Saver<int> units(&GetSettingValues()->ShowUnits);
      GetSettingValues()->ShowUnits = 0;
      const QString value = GetValueText(m_valueCode);
      return QStringLiteral("Current.value.(%1)  [A]ccept  [N]ew.Value(%2)").arg(value, typed);
    }
    case 11:
      return QStringLiteral("Enter new value > %1").arg(typed);
    default:
      return {};
  }
}

// Enters a step and publishes its current value before the user answers, so a macro can read it
// without making a change. The step is set even when there is no entity; then nothing is
// published.
void CEntityExamineCommand::GoToStep(int step) {
  SetStep(step);
  // These three steps are answered with one letter, which OnChar sends on without waiting for
  // Enter.
  m_singleKey = step == 1 || step == 7 || step == 10;
  // Clears what was typed for the step before, which the new prompt would otherwise show after its
  // own text.
  SetInputText(QString(), true);
  const CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return;
  CMacroProcessor& macro = GetMacroProcessor();
  switch (step) {
    case 2:
      macro.SetValueInt(object->GetColorIndex());
      ShowListDialog(CommandListDialogs::kColor, object->GetColorIndex());
      break;
    case 3:
      macro.SetValueInt(object->GetDrawLineType());
      ShowListDialog(CommandListDialogs::kLinetype);
      break;
    case 4:
      macro.SetValueInt(object->GetWidth());
      ShowListDialog(CommandListDialogs::kWidth);
      break;
    case 5: {
      macro.SetValueInt(object->GetLayer());
      ShowListDialog(CommandListDialogs::kLayer);
      // The number as text is the fallback name when there is no layer table. A layer thus gives
      // the macro both a number and a string.
      QString name = QString::number(object->GetLayer());
      if (const CLayerTable* table = GetLayerTable())
        table->GetLayerName(object->GetLayer(), name);
      macro.SetStringResult(name);
      break;
    }
    case 7:
      // A point number out of range leaves the macro's last point as it was.
      if (m_pointNumber >= 1 && m_pointNumber <= object->GetVertexCount()) {
        CFPoint p = object->Vertex(m_pointNumber - 1);
        SetMacroLastPoint(p);
      }
      break;
    case 10: {
      CTemp::Saver<int> units(&GetSettingValues()->ShowUnits);
      GetSettingValues()->ShowUnits = 0;
      macro.SetStringResult(GetValueText(m_valueCode));
      break;
    }
    default:
      break;
  }
}

bool CEntityExamineCommand::OnChar(unsigned character) {
  const QChar c(character);
  // Returning false leaves the key unhandled here. That covers Escape, Enter, control characters
  // below the space, and all keys while a macro is started or a step expects a longer answer.
  if (!m_singleKey || IsMacroStarted() || c == QChar(kEscape) || IsEnterChar(c) || character < u' ')
    return false;
  return OnTextInput(QString(c.toUpper()));
}

bool CEntityExamineCommand::OnTextInput(const QString& text) {
  QString typed = text;
  const int hasText = BeginTextInput(typed);
  // Escape is tested before the step is looked at, so it cancels from any step. Each return path
  // below closes the input with EndTextInput when the command goes on, or EndAfterInput when it is
  // finished.
  if (IsEscapeTyped()) {
    CancelIfEscape(true);
    EndTextInput(typed, 1);
    return true;
  }
  // Looked up with the entity number read earlier, so the step 0 branch, which reads a new number,
  // must not use it.
  CDrawObject* object = GetExaminedObject();
  const int step = GetStep();
  if (step == 0) {
    if (hasText == 0) {
      EndAfterInput(typed, 1);
      return true;
    }
    // The number has to be stored before GoToStep, which finds the entity by it. A number outside
    // the list is not refused here; the lookup then gives null.
    GetIntInput(typed, m_entityNumber);
    GoToStep(1);
    EndTextInput(typed, 1);
    return true;
  }
  if (step == 6 || step == 9) {
    // Step 6 fills the point number and step 9 the value code. Both then move on by one, to step 7
    // or 10, where GoToStep publishes the datum just chosen.
    GetIntInput(typed, step == 6 ? m_pointNumber : m_valueCode);
    GoToStep(step + 1);
    EndTextInput(typed, 1);
    return true;
  }
  if (step == 1) {
    QChar letter;
    GetCharInput(typed, letter, true);
    // Zero means there is no further step: E and N put their answer straight into the macro value
    // below, and any other letter just ends the command.
    const int next = letter == u'C'   ? 2
                     : letter == u'T' ? 3
                     : letter == u'W' ? 4
                     : letter == u'L' ? 5
                     : letter == u'P' ? 6
                     : letter == u'A' ? 8
                     : letter == u'V' ? 9
                                      : 0;
    if (next != 0) {
      GoToStep(next);
      EndTextInput(typed, 1);
      return true;
    }
    if (object != nullptr && letter == u'E')
      GetMacroProcessor().SetValueInt(EntityKindOf(*object).macroKind);
    else if (object != nullptr && letter == u'N')
      GetMacroProcessor().SetValueInt(object->GetVertexCount());
    EndAfterInput(typed, 1);
    return true;
  }
  if (step == 7 || step == 10) {
    // N goes on to the step that reads the new value, 7 to 8 or 10 to 11. Any other answer, an
    // empty one included, keeps the current value and ends the command.
    if (typed.trimmed().toUpper().startsWith(u'N')) {
      GoToStep(step + 1);
      EndTextInput(typed, 1);
    } else {
      EndAfterInput(typed, 1);
    }
    return true;
  }
  if (step == 8) {
    // A typed point arrives as a pick (OnPointInput); anything else ends.
    if (hasText != 0 && ParsePoint(typed) == 1) {
      // The command stays at step 8 here, since OnPointInput makes the change and ends it.
      EndTextInput(typed, 1);
      return true;
    }
    EndAfterInput(typed, 1);
    return true;
  }
  if (step == 11) {
    double value = 0.0;
    GetRealInput(typed, value);
    ApplyValue(m_valueCode, typed);
    EndAfterInput(typed, 1);
    return true;
  }
  // Steps 2 to 5: a property of the entity.
  if (object != nullptr && hasText != 0) {
    int value = 0;
    if (step == 5) {
      // Choosing the layer the entity is already on makes no copy and so no undo level. A
      // protected layer is refused with a message, and the command then ends like the other cases.
      if (GetLayerInput(typed, value) == 1 && value >= 0 && value != object->GetLayer()) {
        const CLayerTable* table = GetLayerTable();
        if (table != nullptr && table->IsProtected(value))
          ShowMessageBox(QStringLiteral("This layer is protected. Try again."), MB_OK);
        else
          ReplaceWithChangedCopy([value](CDrawObject& copy) { copy.SetLayer(value); });
      }
    } else if (step == 2 && GetColorInput(typed, value) == 1) {
      ReplaceWithChangedCopy([value](CDrawObject& copy) { copy.SetColorIndex(value); });
    } else if (step == 3 && GetLinetypeInput(typed, value) == 1) {
      ReplaceWithChangedCopy([value](CDrawObject& copy) { copy.SetLineType(value); });
    } else if (step == 4 && GetWidthInput(typed, value) == 1) {
      ReplaceWithChangedCopy([value](CDrawObject& copy) { copy.SetWidth(value); });
    }
  }
  EndAfterInput(typed, 1);
  return true;
}

// Ends the command whatever the step is, but changes a vertex at step 8 only. The index is tested
// against the copy's own vertex count, and a point number of 0 gives -1, which changes nothing.
CCommandResult CEntityExamineCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 8 && GetExaminedObject() != nullptr) {
    const int index = m_pointNumber - 1;
    ReplaceWithChangedCopy([index, point](CDrawObject& copy) {
      if (index >= 0 && index < copy.GetVertexCount())
        copy.SetVertex(index, point);
    });
  }
  EndCommand();
  return {};
}

CDrawObject* CEntityExamineCommand::GetExaminedObject() const {
  const std::vector<CDrawObject*>& list = GetMacroProcessor().GetEntityList();
  const int index = m_entityNumber - 1;
  // Covers the starting number -1, zero, numbers past the end and an empty list. Entity 1 is list
  // entry 0.
  if (index < 0 || index >= int(list.size()))
    return nullptr;
  CDrawObject* object = list[size_t(index)];
  // Only an object still in the drawing is examined.
  DrawingDocument* document = GetDocument();
  if (object == nullptr || document == nullptr)
    return nullptr;
  // The list holds plain pointers that may outlive their objects, so the address is compared with
  // the live objects first and IsErased is called only after a match.
  for (const std::unique_ptr<CDrawObject>& live : document->GetCurrentObjectArray()) {
    if (live.get() == object)
      return object->IsErased() ? nullptr : object;
  }
  return nullptr;
}

// Placements and dimensions answer in the command: their value codes need
// their own subsystems' texts.
QString CEntityExamineCommand::GetValueText(int code) const {
  const CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return {};
  if (const auto* placement = dynamic_cast<const CComponentPlace*>(object))
    return PlacementValueText(*placement, code);
  if (object->AsDimension() != nullptr)
    return DimensionValueText(*object, code);
  return ExamineValue(*object, code, EntityExamineTexts());
}

void CEntityExamineCommand::ApplyValue(int code, const QString& text) {
  if (GetExaminedObject() == nullptr)
    return;
  // The kinds are tested in the same order as in GetValueText, so a code means the same datum when
  // read and when changed.
  ReplaceWithChangedCopy([code, text](CDrawObject& copy) {
    if (auto* placement = dynamic_cast<CComponentPlace*>(&copy))
      SetPlacementValue(*placement, code, text);
    else if (copy.AsDimension() != nullptr)
      SetDimensionValue(copy, code, text);
    else
      SetExamineValue(copy, code, text, EntityExamineTexts());
  });
}

CDrawObject* CEntityExamineCommand::ReplaceWithChangedCopy(const std::function<void(CDrawObject&)>& change) {
  CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> copy = object->Clone();
  // The change is made on the clone before the transaction begins, so the entity in the drawing is
  // not edited in place.
  change(*copy);
  // Taken before the move below, which leaves the unique_ptr empty; the list update and the return
  // value need it.
  CDrawObject* changed = copy.get();
  DrawingTransaction transaction = BeginChange(kUndoChange);
  transaction.Modify(object, std::move(copy));
  transaction.Commit();
  // Without this the list would go on naming the replaced object instead of its copy.
  ReplaceEntityListId(m_entityNumber - 1, changed);
  return changed;
}

void CEntityExamineCommand::ReplaceEntityListId(int index, CDrawObject* object) {
  CMacroProcessor& macro = GetMacroProcessor();
  const std::vector<CDrawObject*>& list = macro.GetEntityList();
  if (index < 0 || index >= int(list.size()))
    return;
  // Kept for comparison because one entity can be listed more than once: for A, B, A with index 0
  // and new object C, the result is C, B, C. The new list is built apart, as the loop still reads
  // the old one by reference.
  const CDrawObject* old = list[size_t(index)];
  CDrawObjectPtrArray replaced;
  for (CDrawObject* entry : list)
    replaced.Add(entry == old ? object : entry);
  // Setting the list sets $VAL to its count: the value read before stays.
  const double value = macro.LastValue();
  macro.SetEntityListFromArray(replaced);
  macro.SetValue(value);
}
