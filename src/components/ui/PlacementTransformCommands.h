// Turning or scaling the one placement the context menu was opened on:
// ".CONXRT" asks an absolute angle, ".CONXCZ" the scale factors, each in its
// dialog; "&Use Mouse" turns or scales about the insertion point with the
// cursor (typed factors too for the scale). Each change is one undo step.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFSize.h"
#include "geometry/CFTransform.h"

#include <functional>

class CComponentPlace;

class CPlacementTransformCommand : public CCommand {
public:
  static constexpr int kMouseStep = 1;

  bool Start() override;
  bool IsPointStep() const override { return GetStep() == kMouseStep; }
  bool WantsCursorTracking() const override { return GetStep() == kMouseStep; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  void OnFinish() override;

protected:
  // The dialog and its answer; true keeps the command for the mouse.
  virtual bool RunDialog(CComponentPlace& placement) = 0;
  // The drag transform for the cursor (the state follows it).
  virtual CFTransform TransformForCursor(const CFPoint& cursor) = 0;
  virtual CFTransform CurrentTransform() const = 0;
  // The placement replaced by a copy changed by the function, in one change step.
  void ReplaceWithChangedCopy(const std::function<void(CComponentPlace&)>& change);
  void BeginMouseMode(CComponentPlace& placement);
  void FinishMouse();
  [[nodiscard]] CFPoint Base() const { return m_base; }
  [[nodiscard]] CComponentPlace* Target() const { return m_target; }

private:
  CComponentPlace* m_target = nullptr;  // the drawing's
  CFPoint m_base;
  CFPoint m_cursor;
  CFTransform m_shownTransform;
  bool m_imageShown = false;
  bool m_pointTaken = false;
};

class CRotateComponentCommand : public CPlacementTransformCommand {
  DECLARE_SERIAL(CRotateComponentCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Component Rotate"); }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // Identity, move by minus the base, rotate, move back.
  static CFTransform BuildTransform(const CFPoint& base, double angle);

protected:
  bool RunDialog(CComponentPlace& placement) override;
  CFTransform TransformForCursor(const CFPoint& cursor) override;
  CFTransform CurrentTransform() const override { return BuildTransform(Base(), m_angle); }

private:
  double m_angle = 0.0;
};

class CScaleComponentCommand : public CPlacementTransformCommand {
  DECLARE_SERIAL(CScaleComponentCommand)

public:
  QString GetTitle() const override {
    return QStringLiteral("Scale Component  --  Click offset point or enter Scale values");
  }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return GetStep() == kMouseStep; }
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // Identity, move by minus the base, scale, move back.
  static CFTransform BuildTransform(const CFPoint& base, const CFSize& factors);
  // The cursor's distance from the base over the reference size; false (the
  // factor unchanged) within 0.000001 of the base, without a size or for a tiny factor.
  static bool ScaleFromPoint(const CFPoint& base, const CFPoint& cursor, double referenceSize, double& factor);

protected:
  bool RunDialog(CComponentPlace& placement) override;
  CFTransform TransformForCursor(const CFPoint& cursor) override;
  CFTransform CurrentTransform() const override;

private:
  double m_referenceSize = 0.0;
  CFSize m_typed{1.0, 1.0};
  CFSize m_mouse{1.0, 1.0};
  int m_inputStep = 0;
  bool m_useMouse = true;
};
