// "MH": the picked object's properties become the current ones.
#include "commands/edit/CMatchParamCommand.h"

#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourCapable.h"
#include "entities/DrawObjectContext.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

IMPLEMENT_SERIAL(CMatchParamCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr quint32 kEntityFilterCommandId = 34133;  // "EF"
constexpr unsigned kMatchBeep = 0xFFFFFFFF;

}  // namespace

CMatchParamCommand::~CMatchParamCommand() {
  // The filter served this one pick.
  GetConfiguration()->SetFilterMode(0);
}

QString CMatchParamCommand::GetPrompt() const {
  return QStringLiteral("Select object to match> ") + GetInputText();
}

QString CMatchParamCommand::GetOptionLine() const {
  return QStringLiteral(" use.[F]ilter.when.picking.object(%1)").arg(OnOffBlankText(GetConfiguration()->FilterMode));
}

bool CMatchParamCommand::OnChar(unsigned character) {
  if ((character != 'F' && character != 'f') || !GetInputText().isEmpty())
    return CCommand::OnChar(character);
  CConfiguration& configuration = *GetConfiguration();
  int mode = configuration.FilterMode;
  ToggleFlagInt(mode);
  configuration.SetFilterMode(mode);
  if (mode != 0)
    PostCommand(kEntityFilterCommandId);
  return true;
}

CCommandResult CMatchParamCommand::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  CDrawObject* object = view ? view->FindObject(point, {}) : nullptr;
  if (object == nullptr) {
    BeepUnlessExpert(kMatchBeep);
  } else if (const QString report = MatchObject(*object); !report.isEmpty()) {
    ShowPromptMessage(report);
  }
  EndCommand();
  return {};
}

QString CMatchParamCommand::PropertyText(const CDrawObject& object) {
  QString layer = QString::number(object.GetLayer());
  if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
    document->GetLayerTable().GetLayerName(object.GetLayer(), layer);
  QString lineType = object.GetLineTypeName();
  if (lineType.isEmpty())
    lineType = GetDrawObjectContext().GetLinetypeMgr().GetName(object.GetDrawLineType());
  QString text = QStringLiteral("Color: %1, Layer: %2, Type: %3, Width: %4")
                     .arg(object.GetColorIndex())
                     .arg(layer, lineType)
                     .arg(object.GetWidth());
  if (object.IsColorByLayer())
    text += QStringLiteral(", UseLayerColor: ON");
  if (object.IsLineTypeByLayer())
    text += QStringLiteral(", UseLayerType: ON");
  if (object.IsWidthByLayer())
    text += QStringLiteral(", UseLayerWidth: ON");
  return text;
}

QString CMatchParamCommand::MatchObject(CDrawObject& object) {
  const int type = object.GetTypeCode();
  object.MakeCurrent();
  const auto matched = [&object](const char* kind) {
    return QLatin1String(kind) + QStringLiteral(" Matched: ") + PropertyText(object);
  };
  switch (type) {
    case EntityType::kPoint:
      return matched("Point");
    case EntityType::kLine:
      return matched("Line");
    case EntityType::kArc:
      return matched("Arc");
    case EntityType::kBezier:
      return matched("Bezier");
    case EntityType::kCircle:
      return matched("Circle");
    case EntityType::kComplexCurve:
      if (const IContourObject* contour = object.AsContour(); contour && contour->IsContour())
        return QStringLiteral("Contour Properties Matched");
      if (object.IsSurfaceTriangle())
        return QStringLiteral("TIN Surface Properties Matched");
      return matched("Curve");
    case EntityType::kComponentPlacement: {
      QString name;
      object.GetName(name);
      return QStringLiteral("Component Matched: ") + name;
    }
    case EntityType::kLinearDimension:
      return QStringLiteral("Linear Dimen Matched");
    case EntityType::kAngularDimension:
      return QStringLiteral("Angular Dimen Matched");
    case EntityType::kRadialDimension:
      return QStringLiteral("Radial Dimen Matched");
    case EntityType::kDiameterDimension:
      return QStringLiteral("Diameter Dimen Matched");
    case EntityType::kEllipse:
      return matched("Ellipse");
    case EntityType::kFill:
      return QStringLiteral("Fill Matched");
    case EntityType::kHatch: {
      QString report = QStringLiteral("Hatch Matched");
      if (static_cast<const CHatch&>(object).GetPatternName() == QLatin1String("*UNKNOWN")) {
        report += QStringLiteral(
                      " - Hatch pattern is an [UNKNOWN] converted KSD hatch, current pattern will remain [%1].")
                      .arg(GetConfiguration()->HatchName);
        BeepUnlessExpert(kMatchBeep);
      }
      return report;
    }
    case EntityType::kParabola:
      return matched("Quadratic Curve");
    case EntityType::kTextLine:
      return QStringLiteral("Text Matched");
    case EntityType::kLeader:
      return QStringLiteral("Leader Matched");
    default:
      return {};
  }
}

void RegisterMatchParamCommands(CCommandAlias& table) {
  table.AddCommand(QStringLiteral("MH"), CommandIds::kMH, QStringLiteral("Match Parameters"),
                   QStringLiteral("Utility"), RUNTIME_CLASS(CMatchParamCommand), 0);
}
