// The fill and hatch commands' shared making, checking and hand-over.
#include "commands/hatch/AreaCommandSupport.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommand.h"
#include "config/AngleTexts.h"
#include "config/CHatchPattern.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/HatchLines.h"
#include "geometry/ScalarMath.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

namespace {

// Makes fills and hatches from the current settings and takes them into the drawing once they
// prove to be real areas. The making functions read the settings at each call and keep no state of
// their own. The caller adds the boundary objects to the new entity and passes it to
// CommitAreaEntity, which assembles the loops, puts a hatch through AcceptHatchEstimate and adds
// the entity in one transaction. The outcome then goes to ReportAreaOutcome, which turns it into a
// warning where one is due and a plain success flag.
int AreaLayerOf(int setting, int followsCurrent) {
  const Settings& settings = *GetSettingValues();
  return followsCurrent || setting < 0 ? settings.CurrentLayer : setting;
}

}  // namespace

const std::vector<int>& AreaBoundaryKinds() {
  using namespace EntityType;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<int> kKinds = {kLine,         kArc,     kBezier,   kCircle,
                                         kComplexCurve, kEllipse, kParabola, kEllipticalArc};
  return kKinds;
}

bool IsAreaBoundaryKind(int type) { return std::ranges::find(AreaBoundaryKinds(), type) != AreaBoundaryKinds().end(); }

int SeedFillLayer() {
  const Settings& settings = *GetSettingValues();
  return AreaLayerOf(settings.FillLayer, settings.UseCurrentLayerForFills);
}

int SeedHatchLayer() {
  const Settings& settings = *GetSettingValues();
  return AreaLayerOf(settings.HatchLayer, settings.UseCurrentLayerForHatches);
}

std::unique_ptr<CFill> MakeSettingsFill() {
  const Settings& settings = *GetSettingValues();
  auto fill = std::make_unique<CFill>(SeedFillLayer(), ColorIndexToRGB(settings.FillColor));
  return fill;
}

std::unique_ptr<CHatch> MakeSettingsHatch(bool ownScaleY) {
  const Settings& settings = *GetSettingValues();
  auto hatch = std::make_unique<CHatch>(settings.SeedFillGapTol);
  hatch->SetLayer(SeedHatchLayer());
  hatch->SetName(settings.HatchName);
  hatch->SetScaleX(settings.HatchScaleX);
  hatch->SetScaleY(ownScaleY ? settings.HatchScaleY : settings.HatchScaleX);
  hatch->SetAngle(settings.HatchAngle);
  hatch->SetColor(ColorIndexToRGB(settings.HatchColor));
  return hatch;
}

QString HatchSettingsOptionText() {
  const Settings& settings = *GetSettingValues();
  // The angle is stored in radians and shown in degrees. The four texts go into one arg call, so a
  // pattern name that itself contains %2 is not filled in a second time.
  return QStringLiteral("_[TAB]_for_settings.--.(_%1_/.Scale:_%2./.Rot:_%3./.Color:_%4)")
      .arg(settings.HatchName, DistanceToText(settings.HatchScaleX, true),
           AngleToText(RadToDeg(settings.HatchAngle), true), QString::number(settings.HatchColor));
}

bool IsHatchPatternAvailable() { return FindHatchPattern(GetSettingValues()->HatchName) != nullptr; }

void WarnHatchPatternMissing() {
  ShowNotFoundWarning(QStringLiteral("!!! Warning !!! - Hatch pattern < %1 > not found - Hatch will not be created")
                          .arg(GetSettingValues()->HatchName));
}

bool AcceptHatchEstimate(const CHatch& hatch) {
  // The hard limit comes first and leaves no choice; the softer one below asks.
  if (hatch.SegmentBound() > kMaxHatchMemorySegments) {
    ShowMessageBox(QStringLiteral("!!! Warning !!! - Hatch too dense (more than %1 segments) - Hatch will not be created")
                       .arg(kMaxHatchMemorySegments),
                   MB_OK | MB_ICONWARNING);
    return false;
  }
  // An estimate of exactly 10000 passes without a question, 10001 asks. No and Cancel both refuse,
  // because just IDYES gives true.
  const int estimate = hatch.EstimateSegments();
  return estimate <= kHugeHatchSegments ||
         ShowMessageBox(QStringLiteral("Warning: Huge Hatch (Estimated %1 Segments) - Continue?").arg(estimate),
                        MB_YESNOCANCEL | MB_ICONWARNING) == IDYES;
}

AreaOutcome CommitAreaEntity(CCommand& command, std::unique_ptr<CBoundedAreaObject> area) {
  // Has to run before the loop count and the area are read. The area test is written as "not
  // greater than zero" so that a NaN area is refused too.
  area->AssembleLoops();
  // A loop that encloses nothing (a line out and back) is no area either.
  if (area->Boundary().GetLoopCount() == 0 || !(area->GetArea() > 0.0))
    return AreaOutcome::kNoLoop;
  if (area->GetTypeCode() == EntityType::kHatch) {
    auto& hatch = static_cast<CHatch&>(*area);
    // Asked before EnsureSegments, so a declined hatch costs no line generation.
    if (!AcceptHatchEstimate(hatch))
      return AreaOutcome::kDeclined;
    if (!hatch.EnsureSegments())
      return AreaOutcome::kNoLines;
  }
  // Read now because the move below leaves area empty.
  const int layer = area->GetLayer();
  DrawingTransaction change = command.BeginChange(kUndoAdd);
  change.Add(std::move(area));
  change.Commit();
  command.SetCurrentLayer(layer);
  return AreaOutcome::kAdded;
}

// kDeclined and kNoLines give false without a message from here.
bool ReportAreaOutcome(AreaOutcome outcome, bool hatch) {
  if (outcome == AreaOutcome::kNoLoop) {
    ShowNotFoundWarning(hatch ? QStringLiteral("Error creating Hatch - possible problem with hatch boundary.")
                              : QStringLiteral("Error creating Fill - possible problem with fill boundary."));
  }
  return outcome == AreaOutcome::kAdded;
}
