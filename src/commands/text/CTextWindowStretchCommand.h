// "/TEXTWINDOWSTRETCH": the text lines a window catches are stretched: the
// corners of each text's box inside the window move by the displacement from
// a starting point to an offset point, and the text is refitted into the
// moved box, in one change level.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"
#include "geometry/CFTransform.h"

#include <vector>

class CTextLine;

// The text's box: its wrap box when it has one, else its extents.
CFRect GetTextStretchBox(const CTextLine& text);
// Moves the corners of the text's box that lie inside the window by t; the text
// is mapped from its old box onto the bounding box of the four corners.
void StretchTextBox(CTextLine& text, const CFTransform& t, const CFRect& window);

class CTextWindowStretchCommand : public CCommand {
  DECLARE_SERIAL(CTextWindowStretchCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Text Window Stretch"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override { return {}; }
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step >= 1; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  [[nodiscard]] bool CanCancel() const override;
  void OnCancel() override;

  const std::vector<CTextLine*>& GetSelectedTexts() const { return m_selectedTexts; }

private:
  void SelectTexts();
  // Draws (or, drawn again, removes) the stretched copies under the transform.
  void XorStretchedCopies(const CFTransform& t);

  CFRect m_window;
  CFTransform m_displacement;
  std::vector<CTextLine*> m_selectedTexts;
  CFPoint m_offsetPoint;
  CFPoint m_startPoint;
  CFPoint m_secondCorner;
  CFPoint m_firstCorner;
  CFPoint m_lastCursor;
  bool m_rectShown = false;
  bool m_dragShown = false;
};
