// "R4" draws a rectangle from a baseline and a corner, as "R3" does, with
// square corners, rounded ends, filleted or chamfered corners. The rounding
// is a factor from 0 to 20 that Alt+Wheel changes, or a fixed radius; the
// result is its lines and arcs in one undo level.
#pragma once

#include "commands/draw/BaselineCornerCommand.h"
#include "util/CommandIds.h"

#include <memory>
#include <vector>

class CCommandAlias;

class CRoundedRectCommand : public CBaselineCornerCommand {
  DECLARE_SERIAL(CRoundedRectCommand)

public:
  enum Style { kSquareCorners = 0, kRoundedEnds = 1, kFilletedCorners = 2, kChamferedCorners = 3 };

  // What the shape is built from besides its corners.
  struct Rounding {
    int style = kRoundedEnds;
    double factor = 0.0;
    bool useFixedRadius = false;
    double fixedRadius = 0.0;
  };
  using Shape = std::vector<std::unique_ptr<CDrawObject>>;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_optionLetters == QLatin1String("MU"); }
  bool OnChar(unsigned character) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  [[nodiscard]] bool Start() override;
  bool OnTextInput(const QString& text) override;

  // Why the rounding cannot be built: a factor that divides by zero or turns
  // the ends or radii negative, or a negative fixed radius. Empty when it can.
  static QString RoundingRefusal(const Rounding& rounding);
  // The rectangle first, second, corner, fourth with the rounding, each piece
  // a copy of the prototype line's properties; the fillet radius used is
  // left in filletRadius. Nothing when the rounding is refused.
  static Shape BuildShape(const CFPoint& first, const CFPoint& second, const CFPoint& corner,
                          const Rounding& rounding, const CDrawObject& prototype, double& filletRadius);

  int GetStyle() const { return m_rounding.style; }
  double GetFactor() const { return m_rounding.factor; }

private:
  Rounding CurrentRounding() const;
  // The factor of the style from the settings; a refused one is said at once.
  void LoadFactor();
  void WarnIfRefused() const;
  void SetStyle(int style);
  void XorDrawCornerShape() override;
  void BuildCornerShape() override { BuildCurrentShape(); }
  void BuildCurrentShape();
  // The corner for a typed height: on the cursor's side of the baseline.
  CFPoint CornerForHeight(double height) const;
  bool OnStyleMenu(const QString& text);

  Rounding m_rounding;
  double m_filletRadius = 1.0;
  Shape m_shape;
};

// The row of "R4".
void RegisterRoundedRectCommands(CCommandAlias& table);
