// What the fill and hatch commands share: new entities with the current fill
// or hatch settings, the pattern check, the huge-hatch question and the
// hand-over that never adds an area without a closed loop.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class CBoundedAreaObject;
class CCommand;
class CFill;
class CHatch;

// Estimated hatch lines above this ask before the hatch is added.
inline constexpr int kHugeHatchSegments = 10000;

// The layer fills and hatches go to: the setting's, or the current layer
// when the setting follows it or is negative.
int SeedFillLayer();
int SeedHatchLayer();

// The kinds that can bound an area: lines, arcs, beziers, circles, complex
// curves, ellipses, parabolas and elliptical arcs.
[[nodiscard]] bool IsAreaBoundaryKind(int type);
[[nodiscard]] const std::vector<int>& AreaBoundaryKinds();

// A fill with the SeedFillGapTol loop tolerance, FillColor and the fill layer.
std::unique_ptr<CFill> MakeSettingsFill();
// A hatch with the loop tolerance, HatchName, HatchScaleX (and HatchScaleY
// as its y scale when ownScaleY, else HatchScaleX again), HatchAngle,
// HatchColor and the hatch layer.
std::unique_ptr<CHatch> MakeSettingsHatch(bool ownScaleY);

// "_[TAB]_for_settings.--.(_name_/.Scale:_s./.Rot:_r./.Color:_c)" of the
// hatch settings, for the option lines.
[[nodiscard]] QString HatchSettingsOptionText();

// HatchName is in the pattern library.
[[nodiscard]] bool IsHatchPatternAvailable();
// "!!! Warning !!! ... will not be created" through the not-found warning.
void WarnHatchPatternMissing();
// A hatch too dense to make is refused with a message; above kHugeHatchSegments
// the Yes/No/Cancel question; true to go on.
[[nodiscard]] bool AcceptHatchEstimate(const CHatch& hatch);

enum class AreaOutcome {
  kAdded,
  kNoLoop,     // no closed loop, or loops without area: nothing added
  kDeclined,   // the huge-hatch question was not answered Yes
  kNoLines,    // the hatch lines could not be made (pattern missing, cancelled)
};

// Assembles the loops and hands the area to the drawing in one undo level,
// marking its layer in use; a hatch is first asked about when huge and its
// lines generated. A refused area is deleted.
AreaOutcome CommitAreaEntity(CCommand& command, std::unique_ptr<CBoundedAreaObject> area);
// "Error creating Fill - possible problem with fill boundary." (or Hatch)
// through the not-found warning for an area without a loop; true when added.
bool ReportAreaOutcome(AreaOutcome outcome, bool hatch);
