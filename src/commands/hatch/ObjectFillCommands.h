// Fills and hatches of objects that already enclose an area: picked one by
// one ("OF", "OH"), caught in a window ("WF", "WH") or the current selection
// (".X30", ".X33", run for "FL" and "HA"). The entity keeps copies; the
// chosen objects stay in the drawing unchanged.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>

class CBoundedAreaObject;

// Picking: a click toggles the object under it in the boundary (a second
// pick takes it out again, as its highlight shows); pen up, Enter or "&"
// makes the entity, Escape makes none.
class CObjectAreaCommand : public CCommand {
public:
  bool Start() override;
  bool IsPointStep() const override { return true; }
  bool AllowsSnap() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool OnCmdMsg(quint32 commandId) override;
  // "OO" takes the last pick back; the drawing is not touched.
  bool OnUndoInCommand() override;
  void OnCancel() override;
  void OnFinish() override;

  [[nodiscard]] const CDrawObjectPtrArray& GetPicked() const { return m_picked; }

protected:
  [[nodiscard]] bool MissedThisStep() const { return m_missStep == m_step; }
  // Builds and hands over the entity of the picked objects.
  virtual void MakeArea(const CDrawObjectPtrArray& objects) = 0;

private:
  void UnhighlightPicked();

  CDrawObjectPtrArray m_picked;  // not owned
  int m_missStep = kNoMiss;
  static constexpr int kNoMiss = -2;
};

class CObjectFillCommand : public CObjectAreaCommand {
  DECLARE_SERIAL(CObjectFillCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Object Fill"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;

protected:
  void MakeArea(const CDrawObjectPtrArray& objects) override;
};

class CObjectHatchCommand : public CObjectAreaCommand {
  DECLARE_SERIAL(CObjectHatchCommand)

public:
  // A missing pattern ends the command at once.
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Object Hatch"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  // TAB opens the hatch settings over the command.
  bool OnChar(unsigned character) override;

protected:
  void MakeArea(const CDrawObjectPtrArray& objects) override;
};

// Two corners; the boundary objects wholly inside the window make the entity.
class CWindowAreaCommand : public CCommand {
public:
  bool IsPointStep() const override { return true; }
  bool AllowsSnap() const override { return false; }
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

protected:
  virtual void MakeArea(const CDrawObjectPtrArray& objects) = 0;

private:
  CFPoint m_corner1;
  CFPoint m_corner2;
  bool m_bandShown = false;
};

class CWindowFillCommand : public CWindowAreaCommand {
  DECLARE_SERIAL(CWindowFillCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Window Fill"); }

protected:
  void MakeArea(const CDrawObjectPtrArray& objects) override;
};

class CWindowHatchCommand : public CWindowAreaCommand {
  DECLARE_SERIAL(CWindowHatchCommand)

public:
  // A missing pattern is warned about; the command goes on.
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Window Hatch"); }
  QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;

protected:
  void MakeArea(const CDrawObjectPtrArray& objects) override;
};

// The current selection's boundary objects, all at start.
class CSelectionFillCommand : public CCommand {
  DECLARE_SERIAL(CSelectionFillCommand)

public:
  bool Start() override;
};

class CSelectionHatchCommand : public CCommand {
  DECLARE_SERIAL(CSelectionHatchCommand)

public:
  bool Start() override;
};
