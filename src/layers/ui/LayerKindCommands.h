// "UL"/"UY", "TY", "CY", "HY", "FY" and "/IMGLAY": one entry sets the layer
// that new dimensions, text, components, hatches, fills or raster images go
// to; -1 (or a name no layer carries) makes them follow the current layer.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

struct Settings;

// What one member of the family reads and sets.
struct LayerKindSetting {
  const char* title;
  const char* prompt;  // %1 the layer or "UseCurrent", %2 the typed text
  int (*layer)(const Settings&);
  int (*followsCurrent)(const Settings&);
  void (*set)(Settings&, int);
};

// The kind of an option letter of "Set Layers" (T, D, C, H, F or I, either
// case), else null.
const LayerKindSetting* LayerKindForLetter(QChar letter);

class CLayerKindCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerKindCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return QStringLiteral("[RET]=accept  [-1]=Use.Current.Layer"); }
  bool OnTextInput(const QString& text) override;

protected:
  [[nodiscard]] virtual const LayerKindSetting& Kind() const;
};

#define TV_LAYER_KIND_COMMAND(name)                              \
  class name : public CLayerKindCommand {                        \
    DECLARE_SERIAL(name)                                         \
                                                                 \
  protected:                                                     \
    [[nodiscard]] const LayerKindSetting& Kind() const override; \
  };
TV_LAYER_KIND_COMMAND(CDimLayerCommand)
TV_LAYER_KIND_COMMAND(CTextLayerCommand)
TV_LAYER_KIND_COMMAND(CComponentLayerCommand)
TV_LAYER_KIND_COMMAND(CHatchLayerCommand)
TV_LAYER_KIND_COMMAND(CFillLayerCommand)
TV_LAYER_KIND_COMMAND(CImageLayerCommand)
#undef TV_LAYER_KIND_COMMAND
