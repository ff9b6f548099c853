// ".X27" (after "MC"): copies of the selection placed with the component
// placement's rotation, scale and flips (Ctrl and Alt with the wheel), one
// add level per placement until Escape. ".X44" (after "MM", matrix move):
// one placement that replaces the selection in one change level. The copies
// are the selection's own objects under the placement transform, so no
// component definition is made or touched.
#pragma once

#include "components/ui/CComponentPlaceBaseCommand.h"
#include "components/ui/InsertionPointParent.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"

#include <memory>

namespace CTemp {
class SaverBase;
}

class CSelectionMultiCopyCommand : public CComponentPlaceBaseCommand, public InsertionPointParent {
  DECLARE_SERIAL(CSelectionMultiCopyCommand)

public:
  CSelectionMultiCopyCommand();
  // The component placement settings and the current layer get their old values.
  ~CSelectionMultiCopyCommand() override;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return !m_layerPrompt; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_layerPrompt; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step > 0 && !m_pasteMode; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void OnFinish() override;
  bool OnUndoInCommand() override;
  bool OnRedoInCommand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  // The insertion point command ("IP" from a menu, a key or a macro) may run over a placement.
  [[nodiscard]] bool AcceptsNestedCommand(quint32 commandId) const override;

  // The insertion point, typed here or chosen by the insertion point command:
  // the objects stand still at the point, and the offset of the point then
  // picked on them moves the base point.
  [[nodiscard]] bool TakesInsertionPoint() const override { return m_step > 0 && !m_layerPrompt; }
  bool PlaceTemporarily(const CFPoint& point, Placement& placed) override;
  void TakeBackTemporaryPlacement() override;
  void TakeInsertionOffset(const CFPoint& offset) override { MoveInsertionPoint(offset); }
  // The base point moves by the offset, given in the objects' own units.
  void MoveInsertionPoint(const CFPoint& offset);

  // The placement of the base point at the point, with the current component
  // rotation, scale and flips.
  [[nodiscard]] CFTransform PlacementAt(const CFPoint& point) const;
  [[nodiscard]] int GetDestinationLayer() const { return m_destinationLayer; }
  [[nodiscard]] bool IsMoveMode() const { return m_moveMode; }

protected:
  // Saves the settings and takes the objects (the selection unless a paste
  // gave them); false when there are none.
  bool StartPlacing();
  // The base point: the point of the objects that lands on each placement.
  void TakeBasePoint(const CFPoint& point);
  // Hands the placement at the point to the drawing; the objects placed.
  virtual CDrawObjectPtrArray Place(const CFPoint& point);
  void ErasePreview();
  [[nodiscard]] QString PlacementOptionLine(const QString& pasteOptions) const;
  // "IP" typed: the temporary place or the point on it is asked for.
  [[nodiscard]] bool IsChoosingInsertionPoint() const { return m_insertionPointStep != 0; }

  CDrawObjectPtrArray m_objects;  // the drawing's (selection) or the paste's own
  CFPoint m_basePoint;
  CFPoint m_rubberStartPoint;
  CFPoint m_cursorPoint;
  bool m_moveMode = false;
  bool m_pasteMode = false;
  bool m_layerPrompt = false;
  int m_destinationLayer = -1;

private:
  void ShowPreview(const CFPoint& point);
  void OnLayerText(const QString& text);
  // "IP": the objects stand at a first point; the point then picked on them
  // becomes the base point.
  void TakeInsertionPointStep(const CFPoint& point);

  int m_insertionPointStep = 0;  // 1: the temporary place, 2: the point on it
  Placement m_temporaryPlacement;
  bool m_previewShown = false;
  CFTransform m_previewTransform;
  bool m_rubberShown = false;
  std::vector<std::unique_ptr<CTemp::SaverBase>> m_savers;
  int m_savedCurrentLayer = -1;
  QString m_typedLetters;  // "OO" and "UU" are seen across two characters
};

class CSelectionMatrixMoveCommand : public CSelectionMultiCopyCommand {
  DECLARE_SERIAL(CSelectionMatrixMoveCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
};
