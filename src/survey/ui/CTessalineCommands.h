// ".V1" to ".V11": the three-dimensional view's standard directions, the
// first drawing tab and the lighting dialog. Without an open 3D view the
// standard views say that none is open.
#pragma once

#include "commands/CCommand.h"
#include "geometry/Point3D.h"

#include <optional>

// A standard direction of the three-dimensional view: its view code and the
// eye and target points (unit directions, before the view scales them).
struct StandardView {
  int viewCode;
  Point3D eye;
  Point3D target;
};

// The standard direction a view command id selects; none for ".V10", ".V11"
// and any other id.
[[nodiscard]] std::optional<StandardView> StandardViewOfCommand(quint32 commandId);

class CTessalineCommands : public CCommand {
  DECLARE_SERIAL(CTessalineCommands)

public:
  bool Start() override;
};
