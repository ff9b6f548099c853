// The entity examine command: one read or one change per run.
#include "commands/measure/EntityExamineCommand.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandChars.h"
#include "commands/PickListDialogs.h"
#include "commands/measure/ValueTextHelpers.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "platform/MessageBoxService.h"
#include "drawing/AngleTexts.h"
#include "drawing/CLayerTable.h"
#include "drawing/CUndoManager.h"
#include "drawing/LengthUnits.h"
#include "entities/CArc.h"
#include "entities/CEllipticalArc.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityTypeCodes.h"
#include "geometry/GeomConstants.h"
#include "geometry/LinesArcs.h"
#include "geometry/ScalarMath.h"
#include "macro/CMacroProcessor.h"
#include "util/NumberText.h"

#include <cmath>

IMPLEMENT_SERIAL(CEntityExamineCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kEscape = 27;
constexpr int kFeetInchUnit = 6;
constexpr int kInchUnit = 1;
constexpr int kFirstTextLineCode = 101;

QString LengthText(double inches) {
  return DistanceToCString(inches);
}

QString AngleText(double radians) {
  return AngleToCString(radians);
}

// The value of a typed expression; the formula parser is the only reader.
double Evaluate(const QString& text) {
  QString expression = text;
  return EvaluateExpressionText(expression);
}

// A typed length in display units, in inches.
double EvaluateLength(const QString& text) {
  return GetConfiguration()->UnitsToInches(Evaluate(text));
}

QString BoxText(const CFRect& box) {
  return QStringLiteral("%1,%2,%3,%4")
      .arg(LengthText(box.left), LengthText(box.bottom), LengthText(box.right), LengthText(box.top));
}

// The lines of a text, split at "\r"; a last line that is only "\r" is not one.
QStringList TextLines(const QString& text) {
  QStringList lines = text.split(u'\r');
  for (QString& line : lines) {
    if (line.startsWith(u'\n'))
      line.remove(0, 1);
  }
  if (lines.size() > 1 && lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

QString ArcValueText(const CDrawObject& object, int code) {
  CFPoint centre;
  double radius = 0.0;
  double sweep = 0.0;
  if (const auto* arc = dynamic_cast<const CArc*>(&object)) {
    CFPoint a = object.Vertex(0);
    CFPoint b = object.Vertex(1);
    CFPoint c = object.Vertex(2);
    arc->CircleFrom3Points(a, b, c, centre, radius);
    double start = 0.0;
    object.GetArcData(centre, radius, start, sweep);
    if (sweep >= kTwoPi)
      sweep -= kTwoPi;
  } else if (const auto* ellipticalArc = dynamic_cast<const CEllArc*>(&object)) {
    double minor = 0.0;
    double rotation = 0.0;
    double start = 0.0;
    ellipticalArc->GetEllipseData(centre, radius, minor, rotation);
    ellipticalArc->GetStartAndSweep(start, sweep);
  }
  switch (code) {
    case 1:
      // $PNTX and $PNTY take the centre too.
      SetMacroLastPoint(centre);
      return LengthText(centre.x) + u',' + LengthText(centre.y);
    case 2:
      return LengthText(radius);
    case 3:
      return AngleText(sweep);
    case 4:
      return LengthText(object.GetLength());
    case 5:
      return AreaToCString(object.GetArea());
    default:
      return {};
  }
}

QString TextValueText(const CTextLine& constText, int code) {
  auto& text = const_cast<CTextLine&>(constText);
  const CTextSettings& s = text.GetSettings();
  if (code >= kFirstTextLineCode) {
    const QStringList lines = TextLines(text.GetText());
    const int line = code - kFirstTextLineCode;
    return line < lines.size() ? lines.at(line) : QString();
  }
  switch (code) {
    case 1:
      return LengthText(s.CharSize.cx);
    case 2:
      return LengthText(s.CharSize.cy);
    case 3:
      return AngleText(s.Angle);
    case 4:
      return FormatDoubleTrimmed(s.Slant);
    case 5:
      return FormatDoubleTrimmed(s.CharSpacing * 100.0);
    case 6:
      return s.GetFontName();
    case 7:
      return FormatDoubleTrimmed(s.LineSpacing * 100.0);
    case 8:
      return text.GetText();
    case 9: {
      double length = 0.0;
      if (!text.GetLineLength(0, length))
        return {};
      return LengthText(length * s.CharSize.cx);
    }
    case 10:
      return QString(QChar::fromLatin1(s.Justification));
    case 11: {
      QStringList lines;
      std::vector<CFPoint> points;
      text.GetLinesInWorld(lines, points);
      if (!lines.isEmpty() && lines.back() == QStringLiteral("\r"))
        lines.removeLast();
      return QString::number(lines.size());
    }
    case 12: {
      CFRect box;
      text.GetExtents(box);
      return BoxText(box);
    }
    default:
      return {};
  }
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

void SetPlacementValue(CComponentPlace& placement, int code, const QString& typed) {
  CFSize scale = placement.GetScale();
  switch (code) {
    case 1:
      scale.cx = Evaluate(typed);
      break;
    case 2:
      scale.cy = Evaluate(typed);
      break;
    case 3:
      placement.SetAngle(DegToRad(Evaluate(typed)));
      return;
    default:
      return;
  }
  placement.SetScale(scale);
  placement.InvalidateExtents();
}

void SetTextValue(CTextLine& text, int code, const QString& typed) {
  text.ResetLayout();
  CTextSettings s = text.GetSettings();
  if (code >= kFirstTextLineCode) {
    QStringList lines = TextLines(text.GetText());
    const int line = code - kFirstTextLineCode;
    if (line >= lines.size())
      return;
    lines[line] = typed;
    QString joined = lines.front();
    for (int i = 1; i < lines.size(); ++i) {
      if (!joined.endsWith(u'\r'))
        joined += u'\r';
      joined += lines.at(i);
    }
    text.SetText(joined);
    return;
  }
  switch (code) {
    case 1:
      text.SetTextSize({EvaluateLength(typed), s.CharSize.cy});
      return;
    case 2:
      text.SetTextSize({s.CharSize.cx, EvaluateLength(typed)});
      return;
    case 3:
      text.SetAngle(DegToRad(Evaluate(typed)));
      return;
    case 4:
      s.Slant = Evaluate(typed);
      break;
    case 5:
      s.CharSpacing = Evaluate(typed) / 100.0;
      break;
    case 6:
      text.SetFontName(typed.trimmed());
      return;
    case 7:
      s.LineSpacing = Evaluate(typed) / 100.0;
      break;
    case 8:
      text.SetText(typed);
      return;
    case 10: {
      const QChar letter = typed.isEmpty() ? QChar() : typed.at(0).toUpper();
      if (letter == u'L' || letter == u'C' || letter == u'R')
        text.SetJustification(char(letter.toLatin1()));
      return;
    }
    default:
      return;
  }
  text.SetSettings(s);
}

}  // namespace

CEntityExamineCommand::CEntityExamineCommand() {
  // Feet and inches would be neither shown nor read as one number.
  CConfiguration& c = *GetConfiguration();
  m_savedUnit = c.Unit;
  if (c.Unit == kFeetInchUnit)
    c.Unit = kInchUnit;
}

CEntityExamineCommand::~CEntityExamineCommand() {
  GetConfiguration()->Unit = m_savedUnit;
}

bool CEntityExamineCommand::Start() {
  m_singleKey = false;
  return false;
}

QString CEntityExamineCommand::GetTitle() const {
  if (GetStep() == 0)
    return QStringLiteral("Enter number of entity to examine : %1").arg(GetInputText());
  return QStringLiteral("Enter number of entity to examine : %1").arg(m_entityNumber);
}

QString CEntityExamineCommand::GetPrompt() const {
  const int step = GetStep();
  if (step == 0)
    return GetTitle();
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
      if (m_pointNumber < 1 || m_pointNumber > object->GetVertexCount())
        return {};
      CFPoint p = object->Vertex(m_pointNumber - 1);
      return QStringLiteral("Current.value.(%1)   [A]ccept  [N]ew.Point %2")
          .arg(GetConfiguration()->FormatCoordinateDisplay(p), typed);
    }
    case 8:
      return QStringLiteral("Enter the X,Y value > %1").arg(typed);
    case 9:
      return QStringLiteral("Enter value code > %1").arg(typed);
    case 10: {
      CTemp::Saver<int> units(&GetConfiguration()->ShowUnits);
      GetConfiguration()->ShowUnits = 0;
      const QString value = GetValueText(m_valueCode);
      return QStringLiteral("Current.value.(%1)  [A]ccept  [N]ew.Value(%2)").arg(value, typed);
    }
    case 11:
      return QStringLiteral("Enter new value > %1").arg(typed);
    default:
      return {};
  }
}

void CEntityExamineCommand::GoToStep(int step) {
  SetStep(step);
  m_singleKey = step == 1 || step == 7 || step == 10;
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
      QString name = QString::number(object->GetLayer());
      if (const CLayerTable* table = GetLayerTable())
        table->GetLayerName(object->GetLayer(), name);
      macro.SetStringResult(name);
      break;
    }
    case 7:
      if (m_pointNumber >= 1 && m_pointNumber <= object->GetVertexCount()) {
        CFPoint p = object->Vertex(m_pointNumber - 1);
        SetMacroLastPoint(p);
      }
      break;
    case 10: {
      CTemp::Saver<int> units(&GetConfiguration()->ShowUnits);
      GetConfiguration()->ShowUnits = 0;
      macro.SetStringResult(GetValueText(m_valueCode));
      break;
    }
    default:
      break;
  }
}

bool CEntityExamineCommand::OnChar(unsigned character) {
  const QChar c(character);
  if (!m_singleKey || IsMacroStarted() || c == QChar(kEscape) || IsEnterChar(c) || character < u' ')
    return false;
  return OnTextInput(QString(c.toUpper()));
}

bool CEntityExamineCommand::OnTextInput(const QString& text) {
  QString typed = text;
  const int hasText = BeginTextInput(typed);
  if (IsEscapeTyped()) {
    CancelIfEscape(true);
    EndTextInput(typed, 1);
    return true;
  }
  CDrawObject* object = GetExaminedObject();
  const int step = GetStep();
  if (step == 0) {
    if (hasText == 0) {
      EndAfterInput(typed, 1);
      return true;
    }
    GetIntInput(typed, m_entityNumber);
    GoToStep(1);
    EndTextInput(typed, 1);
    return true;
  }
  if (step == 6 || step == 9) {
    GetIntInput(typed, step == 6 ? m_pointNumber : m_valueCode);
    GoToStep(step + 1);
    EndTextInput(typed, 1);
    return true;
  }
  if (step == 1) {
    QChar letter;
    GetCharInput(typed, letter, true);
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
      GetMacroProcessor().SetValueInt(GetLegacyTypeCode(*object));
    else if (object != nullptr && letter == u'N')
      GetMacroProcessor().SetValueInt(object->GetVertexCount());
    EndAfterInput(typed, 1);
    return true;
  }
  if (step == 7 || step == 10) {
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
  if (index < 0 || index >= int(list.size()))
    return nullptr;
  CDrawObject* object = list[size_t(index)];
  // Only an object still in the drawing is examined.
  CVantroDoc* document = GetDocument();
  if (object == nullptr || document == nullptr)
    return nullptr;
  for (const std::unique_ptr<CDrawObject>& live : document->GetCurrentObjectArray()) {
    if (live.get() == object)
      return object->IsErased() ? nullptr : object;
  }
  return nullptr;
}

int CEntityExamineCommand::GetLegacyTypeCode(const CDrawObject& object) {
  switch (object.GetTypeCode()) {
    case EntityType::kParabola:
      return 4;
    case EntityType::kHatch:
      return 52;
    case EntityType::kFill:
      return 42;
    case EntityType::kComplexCurve:
      return 13;
    case EntityType::kLine:
      return 2;
    case EntityType::kComponentPlacement:
      return 32;
    case EntityType::kPoint:
      return 1;
    case EntityType::kCircle:
      return 10;
    case EntityType::kArc:
      return 11;
    case EntityType::kEllipse:
      return 12;
    case EntityType::kEllipticalArc:
      return 17;
    case EntityType::kBezier:
      return 14;
    case EntityType::kLinearDimension:
      return 62;
    case EntityType::kAngularDimension:
      return 63;
    case EntityType::kDiameterDimension:
      return 64;
    case EntityType::kRadialDimension:
      return 65;
    case EntityType::kLeader:
      return 66;
    case EntityType::kTextLine:
      return 24;
    default:
      return 0;
  }
}

QString CEntityExamineCommand::GetValueText(int code) const {
  const CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return {};
  switch (object->GetTypeCode()) {
    case EntityType::kTextLine:
      return TextValueText(static_cast<const CTextLine&>(*object), code);
    case EntityType::kArc:
    case EntityType::kEllipticalArc:
      return ArcValueText(*object, code);
    case EntityType::kComponentPlacement:
      return PlacementValueText(static_cast<const CComponentPlace&>(*object), code);
    default:
      return DimensionValueText(*object, code);
  }
}

void CEntityExamineCommand::ApplyValue(int code, const QString& text) {
  if (GetExaminedObject() == nullptr)
    return;
  ReplaceWithChangedCopy([code, text](CDrawObject& copy) {
    if (copy.GetTypeCode() == EntityType::kTextLine)
      SetTextValue(static_cast<CTextLine&>(copy), code, text);
    else if (copy.GetTypeCode() == EntityType::kComponentPlacement)
      SetPlacementValue(static_cast<CComponentPlace&>(copy), code, text);
    else
      SetDimensionValue(copy, code, text);
  });
}

CDrawObject* CEntityExamineCommand::ReplaceWithChangedCopy(const std::function<void(CDrawObject&)>& change) {
  CDrawObject* object = GetExaminedObject();
  if (object == nullptr)
    return nullptr;
  std::unique_ptr<CDrawObject> copy = object->Clone();
  change(*copy);
  CDrawObject* changed = copy.get();
  DrawingTransaction transaction = BeginChange(kUndoChange);
  transaction.Modify(object, std::move(copy));
  transaction.Commit();
  ReplaceEntityListId(m_entityNumber - 1, changed);
  return changed;
}

void CEntityExamineCommand::ReplaceEntityListId(int index, CDrawObject* object) {
  CMacroProcessor& macro = GetMacroProcessor();
  const std::vector<CDrawObject*>& list = macro.GetEntityList();
  if (index < 0 || index >= int(list.size()))
    return;
  const CDrawObject* old = list[size_t(index)];
  CDrawObjectPtrArray replaced;
  for (CDrawObject* entry : list)
    replaced.Add(entry == old ? object : entry);
  // Setting the list sets $VAL to its count: the value read before stays.
  const double value = macro.LastValue();
  macro.SetEntityListFromArray(replaced);
  macro.SetValue(value);
}
