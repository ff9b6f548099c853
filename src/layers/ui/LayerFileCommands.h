// "YS" writes the objects of typed layers to a new drawing named after the
// drawing and the layer; "YL" merges a chosen drawing onto one layer.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

#include "entities/DrawObjectArray.h"

#include <vector>

class CLayerSaveCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerSaveCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Layer Save"); }
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // The proposed file name: drawing name without folder and extension, "-", the label.
  [[nodiscard]] QString ProposedFileName() const;

private:
  void Save(const QString& path);

  CDrawObjectPtrArray m_objects;
  std::vector<int> m_layers;
  QString m_label;
  int m_entered = -1;
};

class CLayerLoadCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerLoadCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Layer Load"); }
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  int m_layer = -1;
};
