// "XR" places another native drawing as an external reference: the layer
// and the mode (placed like a component, or inserted at (0, 0)) in
// "XRef Placement", then the file; placed like a component, a box of the
// file's extents follows the cursor and a pick places the reference.
#pragma once

#include "drawing/ui/DrawingLoadCommands.h"

class CXRefPlaceCommand : public CDrawingLoadBaseCommand {
  DECLARE_SERIAL(CXRefPlaceCommand)

public:
  static constexpr int kFileStep = 0;
  static constexpr int kPointStep = 1;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("XRef Place"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return {}; }
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() == kFileStep; }
  [[nodiscard]] bool IsPointStep() const override { return GetStep() == kPointStep; }
  bool OnTextInput(const QString& text) override;
  bool OnEnterKey() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

  // Loads the chosen file as the reference to place; false with the text
  // for the user ("Could not load: %s", "Invalid Circular Reference to XRef").
  bool LoadForPlacement(QString& message);
  // Places the reference at the point in one undo level; false when the
  // file does not load or would reference the drawing itself.
  bool PlaceAt(const CFPoint& point);
  // A typed or macro file name: the drawing folder in front of a relative
  // one, ".zqd" after one without an extension.
  static QString CompleteXRefName(const QString& name);

  [[nodiscard]] const QString& GetPath() const { return m_fileName; }
  [[nodiscard]] int GetPlacementLayer() const { return m_placeLayer; }

protected:
  // The placement dialog; false on Cancel.
  virtual bool AskPlacement();

private:
  // Loads the path and checks it; the message when it cannot be placed.
  bool LoadChecked(QString& message);
  // After the file is known: placed at the origin at once, or at a pick.
  bool TakeFile(const QString& path, bool typed);
  void DrawPreview();
  void ErasePreview();

  int m_placeLayer = 0;
  int m_placementMode = 1;
  bool m_alreadyLoaded = false;
  CFPoint m_basePoint;
  CFPoint m_previewOffset;
  bool m_previewDrawn = false;
  CFPoint m_previewAt;
  QString m_lastFolder;
};
