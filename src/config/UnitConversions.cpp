// Unit conversions of lengths and the layer setters of new objects, which let
// a layer follow the current layer (-1).
#include "config/UnitConversions.h"

#include "config/CConfiguration.h"

namespace {

double ToInches(int unit, double value, double scale) {
  switch (unit) {
    case 1:
    case 6:
      return value * scale;
    case 2:
      return value * 12.0 * scale;
    case 3:
      return value / 25.4 * scale;
    case 4:
      return value / 2.54 * scale;
    case 5:
      return value / 0.0254 * scale;
    default:
      return value;
  }
}

double ScaleOf(double unitScale) { return (unitScale > 0.0 && unitScale != 1.0) ? unitScale : 1.0; }

}  // namespace

double CConfiguration::GetUnitScale() const { return ScaleOf(UnitScale); }

double UnitToInches(int unit, double value) {
  return ToInches(unit, value, GetConfiguration()->GetUnitScale());
}

double CConfiguration::InchesToUnits(double value) const {
  if (Unit < 1 || Unit > 6)
    return value;
  const double scale = GetUnitScale();
  switch (Unit) {
    case 2:
      return value / 12.0 / scale;
    case 3:
      return value * 25.4 / scale;
    case 4:
      return value * 2.54 / scale;
    case 5:
      return value * 0.0254 / scale;
    default:
      return value / scale;
  }
}

double CConfiguration::UnitsToInches(double value) const { return ToInches(Unit, value, GetUnitScale()); }

double GetEffectiveUnitScale() {
  const double scale = GetConfiguration()->UnitScale;
  return scale > 0.0 ? scale : 1.0;
}

namespace {

void SetFollowingLayer(const Settings& configuration, int& setting, int& follows, int layer) {
  if (layer == -1) {
    follows = 1;
    AssignUnlockedLayer(&setting, configuration.CurrentLayer);
    return;
  }
  if (AssignUnlockedLayer(&setting, layer))
    follows = 0;
}

}  // namespace

void SetDimensionLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.DimSettingsRecord.DimLayer, settings.UseCurrentLayerForDims, layer);
}
void SetTextLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.TextSettingsRecord.Layer, settings.UseCurrentLayerForText, layer);
}
void SetComponentLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.ComponentLayer, settings.UseCurrentLayerForComponents, layer);
}
void SetHatchLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.HatchLayer, settings.UseCurrentLayerForHatches, layer);
}
void SetFillLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.FillLayer, settings.UseCurrentLayerForFills, layer);
}
void SetImageLayer(Settings& settings, int layer) {
  SetFollowingLayer(settings, settings.ImageLayer, settings.UseCurrentLayerForImages, layer);
}
