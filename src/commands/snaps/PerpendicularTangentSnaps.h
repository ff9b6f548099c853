// The perpendicular snap ("SP") and the tangent snap ("SX", "ST"): the foot
// of the perpendicular from the asking command's last point on the picked
// object, or the point where a line from there touches the picked curve.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

#include <memory>

class CSnapPerpendicularCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapPerpendicularCommand)

public:
  ~CSnapPerpendicularCommand() override;
  QString GetTitle() const override { return QStringLiteral("Snap Perpendicular"); }
  QString GetPrompt() const override { return QStringLiteral("Select object> ") + GetInputText(); }
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The foot of the perpendicular from `from` on the object; false for a kind
  // without one (text, points, elliptical arcs) or a degenerate object.
  static bool FootOnObject(const CDrawObject& object, const CFPoint& from, CFPoint& foot);

private:
  CDrawObject* m_object = nullptr;  // not owned
  std::unique_ptr<CDrawObject> m_segment;
  int m_pointCount = 0;
  CFPoint m_foot;
  CFPoint m_firstGiven;  // the first point this snap gave an asking command without one
  bool m_gaveFirst = false;
  bool m_flagSet = false;
};

class CSnapTangentCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapTangentCommand)

public:
  CSnapTangentCommand();
  ~CSnapTangentCommand() override;
  QString GetTitle() const override { return QStringLiteral("Snap Tangent"); }
  QString GetPrompt() const override { return QStringLiteral("Tangent to> ") + GetInputText(); }
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  // The point of the object touched by a line from `from`; of two, the one
  // nearer `pick`. False for lines, texts and points, and for a from-point
  // inside a circle or arc, where no tangent exists.
  static bool TangentOnObject(const CDrawObject& object, const CFPoint& from, const CFPoint& pick,
                              CFPoint& tangent);

private:
  CDrawObject* m_object = nullptr;  // not owned
  std::unique_ptr<CDrawObject> m_segment;
  int m_pointCount = 0;
  CFPoint m_tangent;
  CFPoint m_pick;
  CFPoint m_objectPick;  // the pick that found the object
  bool m_flagSet = false;
};

// The rows of the near point, closest point, parallel, perpendicular and
// tangent snaps.
