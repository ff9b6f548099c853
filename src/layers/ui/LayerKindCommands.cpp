// The object-kind layer commands: one table row per kind.
#include "layers/ui/LayerKindCommands.h"

#include "commands/PickListDialogs.h"
#include "config/Settings.h"
#include "commands/CMacroProcessor.h"

namespace {

const LayerKindSetting kDimensions{"Dimension Layer", "Enter Dimension Layer ( %1 ) > %2",
                                   [](const Settings& c) { return c.DimSettingsRecord.DimLayer; },
                                   [](const Settings& c) { return c.UseCurrentLayerForDims; },
                                   SetDimensionLayer};
const LayerKindSetting kText{"Text Layer", "Enter Text Layer ( %1 ) > %2",
                             [](const Settings& c) { return c.TextSettingsRecord.Layer; },
                             [](const Settings& c) { return c.UseCurrentLayerForText; },
                             SetTextLayer};
const LayerKindSetting kComponents{"Component Layer", "Enter Component Layer ( %1 ) > %2",
                                   [](const Settings& c) { return c.ComponentLayer; },
                                   [](const Settings& c) { return c.UseCurrentLayerForComponents; },
                                   SetComponentLayer};
const LayerKindSetting kHatches{"Hatch Layer", "Enter Hatch Layer ( %1 ) > %2",
                                [](const Settings& c) { return c.HatchLayer; },
                                [](const Settings& c) { return c.UseCurrentLayerForHatches; },
                                SetHatchLayer};
const LayerKindSetting kFills{"Fill Layer", "Enter Fill Layer ( %1 ) > %2",
                              [](const Settings& c) { return c.FillLayer; },
                              [](const Settings& c) { return c.UseCurrentLayerForFills; },
                              SetFillLayer};
const LayerKindSetting kImages{"Image Layer", "Enter Image Layer ( %1 ) > %2",
                               [](const Settings& c) { return c.ImageLayer; },
                               [](const Settings& c) { return c.UseCurrentLayerForImages; },
                               SetImageLayer};

}  // namespace

const LayerKindSetting* LayerKindForLetter(QChar letter) {
  switch (letter.toUpper().unicode()) {
    case u'T':
      return &kText;
    case u'D':
      return &kDimensions;
    case u'C':
      return &kComponents;
    case u'H':
      return &kHatches;
    case u'F':
      return &kFills;
    case u'I':
      return &kImages;
    default:
      return nullptr;
  }
}

IMPLEMENT_SERIAL(CLayerKindCommand, CBaseLayerCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDimLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CComponentLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CHatchLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CFillLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CImageLayerCommand, CLayerKindCommand, 1, ClassCategory::plain);

const LayerKindSetting& CLayerKindCommand::Kind() const {
  return kDimensions;
}
const LayerKindSetting& CDimLayerCommand::Kind() const {
  return kDimensions;
}
const LayerKindSetting& CTextLayerCommand::Kind() const {
  return kText;
}
const LayerKindSetting& CComponentLayerCommand::Kind() const {
  return kComponents;
}
const LayerKindSetting& CHatchLayerCommand::Kind() const {
  return kHatches;
}
const LayerKindSetting& CFillLayerCommand::Kind() const {
  return kFills;
}
const LayerKindSetting& CImageLayerCommand::Kind() const {
  return kImages;
}

bool CLayerKindCommand::Start() {
  ShowLayerList();
  return false;
}

QString CLayerKindCommand::GetTitle() const {
  return QString::fromLatin1(Kind().title);
}

QString CLayerKindCommand::GetPrompt() const {
  const Settings& configuration = *GetSettingValues();
  const LayerKindSetting& kind = Kind();
  const QString layer = kind.followsCurrent(configuration) ? QStringLiteral("UseCurrent")
                                                           : QString::number(kind.layer(configuration));
  return QString::fromLatin1(kind.prompt).arg(layer, GetInputText());
}

bool CLayerKindCommand::OnTextInput(const QString& input) {
  ListDialogs().CloseListDialogs();
  QString text = input;
  const int hasText = BeginTextInput(text);
  if (IsEscapeTyped())
    return false;  // the processor cancels the command
  Settings& configuration = *GetSettingValues();
  const LayerKindSetting& kind = Kind();
  int layer = kind.layer(configuration);
  if (GetLayerInput(hasText == 0 ? QString() : text, layer) && !IsLikePickPending()) {
    if (hasText == 0 && kind.followsCurrent(configuration))
      GetMacroProcessor().SetValueInt(-1);
    else
      kind.set(configuration, layer);
  }
  EndAfterInput(text, 1);
  return true;
}
