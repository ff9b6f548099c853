// The corner commands: "FI" fillets two picked lines or arcs with the
// fillet radius, "F3" fillets two lines with the radius through a given
// point, "CH" cuts the corner of two lines with a chamfer line. A polyline
// takes part through its segment nearest the pick and comes back as separate
// pieces. Each command replaces the picked objects in one undo level, and the
// new objects take the second picked object's properties.
#pragma once

#include "commands/CCommand.h"

#include <vector>

class CLine;

class CFilletCommand : public CCommand {
  DECLARE_SERIAL(CFilletCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool Start() override;

  // A line, an arc or a polyline.
  static bool IsFilletable(const CDrawObject* object);

private:
  CCommandResult OnSecondPick();

  CFPoint m_firstPick;
  CFPoint m_secondPick;
  CDrawObject* m_first = nullptr;  // both the drawing's
  CDrawObject* m_second = nullptr;
};

class CFillet3Command : public CCommand {
  DECLARE_SERIAL(CFillet3Command)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool Start() override;

  // The fillet of two lines whose arc passes through the point, the picks
  // choosing the corner's quarter; the count as FilletObjects answers it.
  static int ComputeFillet(std::vector<std::unique_ptr<CDrawObject>>& results, const CDrawObject& first,
                           const CDrawObject& second, CFPoint firstPick, CFPoint secondPick, CFPoint onArc);

private:
  void OnPointOnArc();

  CFPoint m_firstPick;
  CFPoint m_secondPick;
  CFPoint m_onArc;
  CDrawObject* m_first = nullptr;
  CDrawObject* m_second = nullptr;
};

class CChamferCommand : public CCommand {
  DECLARE_SERIAL(CChamferCommand)

public:
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

  // Each line cut back from the crossing of the two by its distance, towards
  // the end it keeps (the end on its pick's side). False for parallel lines.
  static bool ComputeChamfer(const CDrawObject& first, CFPoint firstPick, const CDrawObject& second,
                             CFPoint secondPick, double firstDistance, double secondDistance,
                             CFPoint& firstKept, CFPoint& firstChamfer, CFPoint& secondKept,
                             CFPoint& secondChamfer);

private:
  void OnSecondPick();

  CFPoint m_firstPick;
  CFPoint m_secondPick;
  CDrawObject* m_first = nullptr;
  CDrawObject* m_second = nullptr;
};
