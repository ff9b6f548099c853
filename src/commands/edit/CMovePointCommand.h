// "MP": one defining point of an object, or the point several objects share,
// moves to a new place; the objects follow on screen and are replaced by
// their changed copies in one change level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>
#include <vector>

class CMovePointCommand : public CCommand {
  DECLARE_SERIAL(CMovePointCommand)

public:
  CMovePointCommand();
  ~CMovePointCommand() override;

  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return m_step > 0; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step >= 2; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;

  [[nodiscard]] bool IsLineMode() const { return m_lineMode; }
  [[nodiscard]] bool IsRelative() const { return m_relative; }
  // The objects whose point moves, in drawing order.
  [[nodiscard]] const CDrawObjectPtrArray& GetChangingObjects() const { return m_changing; }

private:
  void TakePointStep(const CFPoint& point);
  void ListObject(CDrawObject* object, int pointIndex);
  void MoveCopiesTo(const CFPoint& point);
  void ShowCopies();
  void EraseCopies();
  void SetLastPoint();
  void Commit(const CFPoint& point);
  void RestoreObjects();

  CFPoint m_first;
  CFPoint m_second;  // in line mode: m_first the fixed end, m_second the moving end
  CFPoint m_reference;  // the point that moves, where typed relative points count from
  CDrawObject* m_picked = nullptr;
  CDrawObjectArray m_copies;        // owned until handed to the drawing
  CDrawObjectPtrArray m_changing;   // the objects of the drawing they replace
  std::vector<int> m_pointIndices;  // the vertex each copy moves
  bool m_lineMode = false;
  bool m_relative = false;
  bool m_shown = false;
};
