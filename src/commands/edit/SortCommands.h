// "WO" and ".X6" (started by "VS"): curves put into end-to-start chain order
// from a picked first object and starting point. The chaining works on
// copies; the drawing changes only on "Accept?" Yes, in one change level
// whose copies are appended in the new order.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>
#include <vector>

// The chain order of the objects, reversing those that run the other way;
// first is moved to the front and reversed when its last vertex lies nearer
// to start. Only the entries of the vector are swapped and reversed.
void SortIntoChainOrder(std::vector<CDrawObject*>& objects, CDrawObject* first, const CFPoint& start,
                        double tolerance);

class CWindowSortCommand : public CCommand {
  DECLARE_SERIAL(CWindowSortCommand)

public:
  bool Start() override;
  void OnCancel() override;
  void EraseRubberBand() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  [[nodiscard]] bool IsPointStep() const override { return true; }

  // Chains copies of the objects, shows them, asks and commits on Yes.
  void SortChain();

protected:
  CDrawObjectPtrArray m_objects;  // not owned
  double m_tolerance = 0.001;
  CDrawObject* m_first = nullptr;
  CFPoint m_start;
  CFPoint m_pick;
  CFPoint m_opposite;
  CFPoint m_corner;
  bool m_vectorSort = false;
  bool m_shown = false;
};

class CSelectionSortCommand : public CWindowSortCommand {
  DECLARE_SERIAL(CSelectionSortCommand)

public:
  bool Start() override;
};
