// ".X35", the gravity adjust that "GV" starts: every selected object moves
// square to a line the user draws until its nearest vertex lies on it.
// "WV" and ".X7": the line-to-arc convert that collects objects (inside a
// window, or the selection) and changes none of them.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

class CSelectionGravityCommand : public CCommand {
  DECLARE_SERIAL(CSelectionGravityCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Gravity Adjust"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

  // The translation that puts the object's nearest vertex (the first of
  // equally near ones) on the infinite line a-b; identity without vertices.
  [[nodiscard]] static CFTransform GravityMove(const CDrawObject& object, const CFPoint& a, const CFPoint& b);

private:
  CDrawObjectPtrArray m_selection;  // not owned
  CFPoint m_start;
  CFPoint m_end;
  bool m_shown = false;
};

class CWindowConvertCommand : public CCommand {
  DECLARE_SERIAL(CWindowConvertCommand)

public:
  void OnCancel() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Window Convert (Lines to Arcs)"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

protected:
  // The conversion step: it receives the objects and changes none of them.
  static void Convert(const CDrawObjectPtrArray& objects);

private:
  CFPoint m_first;
  CFPoint m_opposite;
  bool m_shown = false;
};

class CSelectionConvertCommand : public CWindowConvertCommand {
  DECLARE_SERIAL(CSelectionConvertCommand)

public:
  bool Start() override;
};
