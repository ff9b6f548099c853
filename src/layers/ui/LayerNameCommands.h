// "YN" names, renames or un-names one layer; "YU" un-names chosen layers,
// the layers that hold no objects, or every layer.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

class CLayerNameCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerNameCommand)

public:
  bool Start() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Layer Name"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

private:
  // Step 1 begins: a named layer offers rename or un-name first.
  void EnterNameStep();
  void TakeName(const QString& text);
  void TakeOption(QChar letter);
  // Refreshes the layer dialogs, takes the input and ends the command.
  void Done();

  int m_layerNumber = 0;
  bool m_optionState = false;  // the already-named choice is offered
  bool m_rename = false;
};

class CLayerUnNameCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerUnNameCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer UnName"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

private:
  int m_layerNumber = 0;
};

// Un-names every layer from 0 to the limit minus one; with onlyUnused, only
// those that hold no objects. Objects storing a dropped name forget it.
void UnnameLayers(DrawingDocument& document, bool onlyUnused);
