// The value picks behind the pick letters of a value step: ".D" measures the
// distance between two points, ".A" the direction from one point to another,
// ".V" the angle at a vertex. Each runs over the step that asked and types
// the value to it, as if the user had typed it.
#pragma once

#include "commands/CCommand.h"

#include <vector>

// What the three share: the points (snaps apply), the rubber band from the
// points taken to the cursor, and the answer typed to the asking step.
// Escape leaves that step waiting as it was.
class CUserValuePickCommand : public CCommand {
public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  // Shift held for the capital pick letter asks for no pick of its own once the step has gone.
  [[nodiscard]] bool CanBePersistent() const override { return false; }

  // The texts typed to the asking step: a distance in display units; an
  // angle in degrees, as decimal degrees or, where the step reads ddd.mmss,
  // as degrees, minutes and seconds with their marks (read alike either way).
  static QString DistanceAnswer(double inches);
  static QString AngleAnswer(double degrees, bool dddmmss);

protected:
  // How many points the pick takes, and the prompt for the one at index.
  [[nodiscard]] virtual size_t PointCount() const = 0;
  [[nodiscard]] virtual QString PointPrompt(size_t index) const = 0;
  // The text for the asking step from the points taken.
  [[nodiscard]] virtual QString Answer(const std::vector<CFPoint>& points) const = 0;
  // An angle as the asking step reads it; "GD" takes it after "ANGLE".
  [[nodiscard]] QString AngleAnswerForAskingStep(double degrees) const;

private:
  void DrawBand(const CFPoint& cursor);

  std::vector<CFPoint> m_points;
  CFPoint m_bandEnd;
  bool m_bandShown = false;
};

// ".D": the distance between two points.
class CUserDistCommand : public CUserValuePickCommand {
  DECLARE_SERIAL(CUserDistCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Show Distance"); }

protected:
  [[nodiscard]] size_t PointCount() const override { return 2; }
  [[nodiscard]] QString PointPrompt(size_t index) const override;
  [[nodiscard]] QString Answer(const std::vector<CFPoint>& points) const override;
};

// ".A": the direction from the first point to the second, counter-clockwise
// from east, 0 to 360 degrees.
class CUserAngle2PtCommand : public CUserValuePickCommand {
  DECLARE_SERIAL(CUserAngle2PtCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Show 2 Pt Angle"); }

protected:
  [[nodiscard]] size_t PointCount() const override { return 2; }
  [[nodiscard]] QString PointPrompt(size_t index) const override;
  [[nodiscard]] QString Answer(const std::vector<CFPoint>& points) const override;
};

// ".V": the angle at the second point (the vertex), counter-clockwise from
// the ray through the first point to the ray through the third, 0 to 360.
class CUserAngle3PtCommand : public CUserValuePickCommand {
  DECLARE_SERIAL(CUserAngle3PtCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Show 3 Pt Angle"); }

protected:
  [[nodiscard]] size_t PointCount() const override { return 3; }
  [[nodiscard]] QString PointPrompt(size_t index) const override;
  [[nodiscard]] QString Answer(const std::vector<CFPoint>& points) const override;
};
