// "/BASEANG" and "/REFANG" (the bearings' base and reference angles),
// "/LABOFF" (the bearing label offset), ".SFA" and ".SFD" (the snap offset
// angle and distance): one value each, typed or picked on the drawing.
#pragma once

#include "commands/CCommand.h"

// An angle in degrees as these commands store it: one turn added to a
// negative one, one taken from one above 360 (-30 gives 330, 720 gives 360).
double NormalizeSettingDegrees(double degrees);

// The bearing angles: the setting's field in radians, its title and texts.
class CBearingAngleCommand : public CCommand {
  DECLARE_SERIAL(CBearingAngleCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

protected:
  // false: the reference angle.
  [[nodiscard]] virtual bool IsBaseAngle() const { return true; }

private:
  double m_degrees = 0.0;
};

class CBaseAngleCommand : public CBearingAngleCommand {
  DECLARE_SERIAL(CBaseAngleCommand)
};

class CRefAngleCommand : public CBearingAngleCommand {
  DECLARE_SERIAL(CRefAngleCommand)

protected:
  [[nodiscard]] bool IsBaseAngle() const override { return false; }
};

class CLabelOffsetCommand : public CCommand {
  DECLARE_SERIAL(CLabelOffsetCommand)

public:
  static constexpr unsigned kDistancePickTimer = 1;

  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Bearing Label Offset"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  void OnCommandTimer(unsigned id) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
};

class CSnapOffsetAngleCommand : public CCommand {
  DECLARE_SERIAL(CSnapOffsetAngleCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Snap Offset Angle"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};

class CSnapOffsetDistCommand : public CCommand {
  DECLARE_SERIAL(CSnapOffsetDistCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Snap Offset Distance"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};
