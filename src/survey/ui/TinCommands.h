// ".S1" builds a surface from the selected points, breaklines and border objects;
// ".S12" (a face pre-selected) rebuilds the whole surface of that face from its own
// corners and the breaklines and borders over it. "TI" runs one of them.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

struct SurfaceTinReport;

class CSelectionTINCommand : public CCommand {
  DECLARE_SERIAL(CSelectionTINCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Create Triangulated Irregular Network (TIN)"); }
  bool Start() override;

private:
  void Build(bool askSettings);
  void Rebuild(CDrawObject* face);
  // Hands the selection to the macro engine and clears its highlight.
  void EndSelection();

  CDrawObjectPtrArray m_objects;
};

// Clears the highlight of a selection a command has used up and redraws it:
// left highlighted, the next selection command would take it as its
// pre-selection (a contour run would regenerate from it).
void ClearUsedSelection(const CCommand& command, const CDrawObjectPtrArray& objects);

// The warning of breakline segments a build could not make edges; nothing when none.
void WarnUnenforcedBreaklines(const SurfaceTinReport& report);
