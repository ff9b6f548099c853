// "WS": the parts of objects inside a window move from a starting point to an
// offset point and the rest stays, so lines and outlines lengthen or shorten.
// The rectangle takes the objects with a vertex inside it, the turned window
// those touching it; the stretched copies replace them in one undo level.
#pragma once

#include "commands/edit/WindowEditBase.h"

#include <memory>
#include <vector>

class CWindowStretchCommand : public CWindowBaseCommand {
  DECLARE_SERIAL(CWindowStretchCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Window Stretch"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return GetWindowOptionLine(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;

  // The copy's vertices inside the window move by the transform.
  void StretchObject(CDrawObject& object, const CFTransform& transform) const;
  // The translation from the starting point to the offset point.
  void BuildTranslation();

private:
  void BuildPreview();

  std::vector<std::unique_ptr<CDrawObject>> m_previewCopies;
};
