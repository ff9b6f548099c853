// "WZ": the objects inside a window are scaled about an origin, by a dynamic
// scale point or typed X and Y factors; they are replaced by scaled copies
// in one undo level (circles and arcs become ellipses under uneven factors).
#pragma once

#include "commands/edit/WindowEditBase.h"

class CWindowScaleCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowScaleCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool AllowsSnap() const override { return GetStep() == 2; }
  bool IsWaitingForValue() const override { return GetStep() >= 3; }
  bool OnTextInput(const QString& text) override;

  // " Scale: ( X:[2.000]    Y:[3.000] )"
  QString FormatScale() const;

private:
  void UpdateDynamicScale(const CFPoint& point);
  void BuildTransform();
  void ApplyScale();

  bool m_dynamic = true;
  double m_typedX = 1.0;
  double m_typedY = 1.0;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_referenceSize = 1.0;
};
