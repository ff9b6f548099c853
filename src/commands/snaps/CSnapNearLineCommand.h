// CSnapNearLineCommand, the near object snap ("NL", "SO"): the point of the
// picked object nearest the pick, or with "E" the object's nearest vertex;
// with ortho on it slides along the object to the ortho rubber line.
#pragma once

#include "commands/snaps/CSnapBaseCommand.h"
#include "util/CommandIds.h"

class CSnapNearLineCommand : public CSnapBaseCommand {
  DECLARE_SERIAL(CSnapNearLineCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap Object"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;

  // Silent use: the object under the point and its nearest point, without
  // delivering. Returns the object (null when none); point is updated.
  CDrawObject* FindWithoutDelivery(CFPoint& point);
  bool IsEndPointMode() const { return m_endPointMode; }

private:
  // With ortho on, the crossing of the object with the ortho rubber line.
  CFPoint SlideOntoOrthoLine(CDrawObject& object, const CFPoint& p);

  CDrawObject* m_object = nullptr;  // not owned
  CFPoint m_askingLast;
  bool m_endPointMode = false;
  bool m_deliver = true;
  bool m_found = false;
  CFPoint m_foundPoint;
};
