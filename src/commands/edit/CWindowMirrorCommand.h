// "WI": the objects inside a window stay, and their mirror images in an axis
// of two points are added in one undo level.
#pragma once

#include "commands/edit/WindowEditBase.h"

class CWindowMirrorCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowMirrorCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Window Mirror"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return GetWindowOptionLine(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  // A line picked by "SL": at the axis start it is the axis; at the axis end
  // the axis runs from its start along the line's length and angle.
  bool OnParallelLine(const CDrawObject* line) override;

private:
  void BuildTransform();
  void AddMirroredCopies();
};
