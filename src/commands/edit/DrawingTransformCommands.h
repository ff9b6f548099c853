// "DO", "DR" and "DZ": every live object of the current layout (on hidden,
// locked and protected layers too) moved to a new origin, rotated or scaled,
// replaced by transformed copies in one change level.
#pragma once

#include "commands/CCommand.h"
#include "commands/TransformedCopies.h"
#include "geometry/CFTransform.h"

// The whole current layout replaced by copies made by makeCopy in one change
// level; answers the copies (empty for an empty layout: nothing changes).
CDrawObjectPtrArray TransformWholeLayout(CCommand& command, const MakeTransformedCopy& makeCopy);

class CDrawingMoveCommand : public CCommand {
  DECLARE_SERIAL(CDrawingMoveCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Drawing Origin"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The translation that brings the picked point to 0,0.
  void BuildTransform();
  void Run();

private:
  CFTransform m_transform;
  CFPoint m_point;
  CFPoint m_offset;
  bool m_done = false;
};

class CDrawingRotateCommand : public CCommand {
  DECLARE_SERIAL(CDrawingRotateCommand)

public:
  bool Start() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Drawing Rotate"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  void SetGrabPending(bool on) { m_grabPending = on; }
  // The rotation in radians (entered angle less the grab angle).
  [[nodiscard]] double GetAngle() const { return m_angle - m_grabAngle; }
  [[nodiscard]] bool IsAngleSet() const { return m_angleSet; }
  // About the origin, counter-clockwise for positive angles.
  void BuildTransform();
  void Run();

private:
  double m_angle = 0.0;
  bool m_angleSet = false;
  bool m_grabPending = false;
  double m_grabAngle = 0.0;  // 0: no grab handle
  CFTransform m_transform;
  CFPoint m_origin;
};

class CDrawingScaleCommand : public CCommand {
  DECLARE_SERIAL(CDrawingScaleCommand)

public:
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Drawing Scale"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return GetStep() <= 1; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

  void SetScaleX(double x) { m_scaleX = x; }
  void SetScaleY(double y) { m_scaleY = y; }
  // About the offset point by the two factors.
  void BuildTransform();
  void Run();

private:
  CFTransform m_transform;
  CFPoint m_offset;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  bool m_ready = false;
};
