// "A6": the centre-start-end arc with a fixed radius, a span angle or an arc
// length typed as options.
#pragma once

#include "commands/draw/CArc2Command.h"

class CArc6Command : public CArc2Command {
  DECLARE_SERIAL(CArc6Command)

public:
  CArc6Command();
  ~CArc6Command() override;

  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsWaitingForValue() const override { return m_option != 0; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  double GetRadius() const { return m_radius; }

protected:
  CFPoint ConstrainStart(const CFPoint& point) override;
  CFPoint ConstrainEnd(const CFPoint& point) override;
  bool RefusesEqualPoints() const override { return false; }

private:
  // The end by the span angle, else by the arc length, else as picked.
  CFPoint ApplyEndConstraint(const CFPoint& point);

  double m_radius = 0.0;
  double m_length = 0.0;
  double m_span = 0.0;  // radians, counter-clockwise when positive
  char m_option = 0;    // the pending option letter: 'R', 'L' or 'A'
};
