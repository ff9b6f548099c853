// "YS" writes the objects of typed layers to a new drawing named after the
// drawing and the layer; "YL" merges a chosen drawing onto one layer.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

#include "entities/DrawObjectArray.h"

#include <vector>

class DrawingDocument;

// Only the objects carry the highlight the selection save looks for while it
// lives; the drawing's own highlights come back after.
class HighlightOnly {
public:
  HighlightOnly(DrawingDocument& document, const CDrawObjectPtrArray& objects);
  ~HighlightOnly();
  HighlightOnly(const HighlightOnly&) = delete;
  HighlightOnly& operator=(const HighlightOnly&) = delete;

private:
  CDrawObjectPtrArray m_before;
  CDrawObjectPtrArray m_objects;
};

// Writes the objects alone as a drawing chosen in the save dialog (proposed
// name: the drawing's name, "-", the label); the file keeps only the entered
// layer's name (none for -1) and the drawing keeps all of its own, whatever
// the save does. A failure is reported; answers whether a file was written.
bool SaveObjectsAsDrawing(DrawingDocument& document, const CDrawObjectPtrArray& objects, int enteredLayer,
                          const QString& label);

class CLayerSaveCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerSaveCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Layer Save"); }
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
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
