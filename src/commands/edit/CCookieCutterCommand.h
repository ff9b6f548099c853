// "KK": cuts or copies everything inside a closed boundary. The boundary is a
// polygon of picked points, a circle, rectangle or ellipse drawn by the shape
// commands, objects of the drawing picked for it, or a viewport's border; then "U" cuts (the touched
// objects are replaced by their outside pieces, one undo level) or "C" copies.
// The inside pieces go to the clipboard. The command's own boundary pieces never
// enter the drawing: they are drawn over it and kept by the command.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <memory>

class CViewport;
struct CookieCutterDivision;

class CCookieCutterCommand : public CCommand {
  DECLARE_SERIAL(CCookieCutterCommand)

public:
  CCookieCutterCommand();
  ~CCookieCutterCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  void OnPenUp() override;
  bool OnCmdMsg(quint32 commandId) override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  void SetTrackingPoint(int index, const CFPoint& point) override;
  [[nodiscard]] bool IsPointStep() const override { return !m_complete; }
  [[nodiscard]] bool WantsCursorTracking() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void OnViewPaint(CWorldDC& dc) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  bool OnUndoInCommand() override;

  [[nodiscard]] QChar GetMethod() const { return m_method; }
  [[nodiscard]] bool IsBoundaryComplete() const { return m_complete; }
  // The boundary: the command's own pieces, or the drawing's objects picked for it.
  [[nodiscard]] CDrawObjectPtrArray BoundaryObjects() const;

private:
  void StartShape(QChar method);
  void TakeShape();
  void AddSegment(const CFPoint& to);
  void RemoveLastSegment();
  void CompleteBoundary();
  void ShowBoundary(bool highlighted);
  void Process();
  // The viewport's content cut to its border replaces the viewport.
  void ProcessViewport();
  void CommitDivision(CookieCutterDivision& division, const CDrawObjectPtrArray& boundary);
  // "L": only the objects a macro listed are cut; they are shown highlighted.
  void TogglePreSelected();
  void ReleasePreSelected();
  [[nodiscard]] std::unique_ptr<CDrawObject> CopyOfBoundaryPiece(const CDrawObject& piece) const;

  QChar m_method;
  CFPoint m_first;
  CFPoint m_current;
  CFPoint m_last;
  bool m_bandShown = false;
  bool m_complete = false;
  bool m_finishing = false;
  bool m_processed = false;
  CDrawObjectArray m_drawn;        // the command's own boundary pieces
  CDrawObjectPtrArray m_picked;    // the drawing's objects taken as the boundary ("S")
  CDrawObjectPtrArray m_preSelected;  // "L": the macro's listed objects now highlighted
  std::unique_ptr<CCommand> m_child;
  CViewport* m_viewport = nullptr;  // "V": the picked viewport
};
