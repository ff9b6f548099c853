// Small operations of the settings store that commands and drawing code use:
// assigning layers without ever targeting a locked one, the layer property
// maps of viewports and external references, the point-number entry mode and
// the bearing label layout chosen by a digit.
#include "config/CConfiguration.h"
#include "config/ConfigServices.h"
#include "config/LayerTableAccess.h"
#include "config/Warnings.h"

// Changes settings of the store under a few guards. AssignUnlockedLayer works on whatever layer
// setting the caller points to, while the CConfiguration methods swap layer property maps and the
// point-number mode or look up a label layout. Each push keeps the earlier value in one Saved
// field, not a stack, so its pop has to come before the next push or the first value is lost. The
// external-reference map has no saved copy.
int AssignUnlockedLayer(int* setting, int layer) {
  if (!setting)
    return 0;
  LayerTableAccess* table = GetConfigServices().CurrentLayerTable();
  // Without a table nothing is checked, and -1 is stored without asking the table.
  if (!table || layer == -1 || table->AcceptsData(layer)) {
    *setting = layer;
    return 1;
  }
  CConfiguration* configuration = GetConfiguration();
  // The wanted layer was refused. The setting moves only if its present layer is refused too, and
  // the result stays 0 because the wanted layer was not taken.
  if (!table->AcceptsData(*setting)) {
    bool unlockedZero = false;
    *setting = table->FirstUnlockedLayer(&unlockedZero);
    if (unlockedZero)
      GetConfigServices().ShowSettingsMessage(LayerZeroUnlockedMessage());
    GetConfigServices().ShowSettingsMessage(
        QStringLiteral("This layer cannot be locked - layer changed to %1").arg(*setting));
  } else {
    ShowWarning(QStringLiteral("Layer %1 is locked and cannot accept data.").arg(layer),
                &configuration->WarningLockLayerMakeCurrentAttempt);
  }
  return 0;
}

void CConfiguration::PushLayerPropertyMap(const std::vector<CLayerPropertyMap>& map) {
  SavedLayerPropertyMapActive = LayerPropertyMapActive;
  SavedLayerPropertyMap = LayerPropertyMap;
  LayerPropertyMapActive = 1;
  LayerPropertyMap = map;
}

void CConfiguration::PopLayerPropertyMap() {
  LayerPropertyMapActive = SavedLayerPropertyMapActive;
  LayerPropertyMap = SavedLayerPropertyMap;
}

void CConfiguration::SetXRefLayerPropertyMap(const std::vector<CLayerPropertyMap>& map) {
  XRefLayerPropertyMapActive = 1;
  XRefLayerPropertyMap = map;
}

void CConfiguration::ClearXRefLayerPropertyMap() {
  XRefLayerPropertyMapActive = 0;
  XRefLayerPropertyMap.clear();
}

void CConfiguration::PushPointNumberModeOn() {
  if (!GetShowSurveyCommands())
    return;
  SavedPtNumMode = PtNumMode;
  PtNumMode = 1;
}

void CConfiguration::PushPointNumberModeOff() {
  if (!GetShowSurveyCommands())
    return;
  SavedPtNumMode = PtNumMode;
  PtNumMode = 0;
}

void CConfiguration::PopPointNumberMode() {
  if (!GetShowSurveyCommands())
    return;
  PtNumMode = SavedPtNumMode;
}

void CConfiguration::SetBearingLabelFormatByDigit(QChar digit) {
  static const int kFormats[9][2] = {{1, 0}, {2, 0}, {3, 0}, {3, 2}, {2, 3}, {0, 1}, {0, 2}, {0, 3}, {4, 0}};
  if (digit < QLatin1Char('1') || digit > QLatin1Char('9'))
    return;
  // '5' picks row 4, {2, 3}: 2 for the top label, 3 for the bottom one.
  const int* pair = kFormats[digit.unicode() - '1'];
  BearingTopLabelFormat = pair[0];
  BearingBottomLabelFormat = pair[1];
}
