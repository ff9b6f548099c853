// "DK" and "WK": duplicated and collapsed objects of the whole layout or of a
// window, shown highlighted, then erased in one undo level or handed to the
// macro engine as its entity list.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CCleanBaseCommand : public CCommand {
  DECLARE_SERIAL(CCleanBaseCommand)

public:
  // An Escape pressed since the search began (other keys are left alone).
  bool CheckEscapeKey();
  // Highlights and appends to found every object of objects that has a
  // later duplicate or has collapsed; progress on the prompt line.
  void FindDuplicates(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& found);
  // The question of both cleans; true for Yes.
  static bool AskRemove(qsizetype count);
  // One erase level holding the found objects.
  void EraseFound(const CDrawObjectPtrArray& found);

protected:
  CDrawObjectPtrArray m_found;  // not owned
};

class CDrawingCleanCommand : public CCleanBaseCommand {
  DECLARE_SERIAL(CDrawingCleanCommand)

public:
  bool Start() override;
  void Run();
};

class CWindowCleanCommand : public CCleanBaseCommand {
  DECLARE_SERIAL(CWindowCleanCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Window Clean"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

private:
  CFPoint m_corner;  // the moving corner
  CFPoint m_first;
  bool m_shown = false;
  CDrawObjectPtrArray m_inside;  // not owned
};
