// "IF" fills and "IH" (also "H2") hatches the closed area around a picked
// point: the closed-boundary search runs on the drawing's boundary objects, or
// on those of a search window ("W"), and one fill or hatch is added with the
// outer loop and the islands found.
#pragma once

#include "commands/CCommand.h"
#include "commands/hatch/AreaCommandSupport.h"
#include "entities/DrawObjectArray.h"

#include <vector>

struct SeedBoundaryReport;

// What both commands share: the search window, the candidates and the search.
class CSeedCommandBase : public CCommand {
public:
  bool Start() override;
  void OnCancel() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool AllowsSnap() const override { return false; }
  void EraseRubberBand() override;
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // The objects a search may use: live, on an editable layer, of a kind that
  // can bound an area (no points, texts, dimensions, fills or components),
  // and either in the search set or, without one, in the current layout
  // (on screen only while SeedFillOffScreenObjects is off).
  void GatherCandidates(CDrawObjectPtrArray& objects) const;
  [[nodiscard]] bool IsPlacingWindow() const { return m_windowFlag != 0; }
  [[nodiscard]] const CDrawObjectPtrArray& GetSearchSet() const { return m_searchSet; }

protected:
  // A point at step 0 outside the window: the command's own work.
  virtual CCommandResult OnSeedPoint(const CFPoint& point) = 0;
  // Runs the search around the seed with the tolerance captured at start.
  bool FindBoundary(const CFPoint& seed, CDrawObjectArray& outer, std::vector<CDrawObjectArray>& islands,
                    SeedBoundaryReport& report);
  // The failure question with the search's message; Yes zooms to the last
  // piece of the incomplete path and shows it highlighted.
  void OfferZoom(const SeedBoundaryReport& report, const QString& question);
  QString WindowPrompt() const;

  double m_gapTolerance = 0.0;
  int m_areaCount = 0;
  int m_windowFlag = 0;
  CDrawObjectPtrArray m_searchSet;  // not owned
  CFPoint m_corner1;
  CFPoint m_corner2;
  unsigned char m_bandDrawn = 0;
};

class CSeedFillCommandV3 : public CSeedCommandBase {
  DECLARE_SERIAL(CSeedFillCommandV3)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;

protected:
  CCommandResult OnSeedPoint(const CFPoint& point) override;
};

class CSeedHatchCommandV3 : public CSeedCommandBase {
  DECLARE_SERIAL(CSeedHatchCommandV3)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  // TAB opens the hatch settings over the command.
  bool OnChar(unsigned character) override;

protected:
  CCommandResult OnSeedPoint(const CFPoint& point) override;
};
