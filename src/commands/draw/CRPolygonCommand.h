// "RP" draws a regular polygon of 3 to 999 sides as separate lines, from its
// centre and a corner or side midpoint, or from one side and the side it lies on.
#pragma once

#include "commands/CCommand.h"

#include <memory>
#include <vector>

class CLine;

class CRPolygonCommand : public CCommand {
  DECLARE_SERIAL(CRPolygonCommand)

public:
  enum InputStep {
    kSidesStep = 0,
    kConstructionStep = 1,
    kFirstPointStep = 2,
    kSecondPointStep = 3,
    kSidePointStep = 4
  };

  ~CRPolygonCommand() override;
  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool WantsCursorTracking() const override { return m_inputStep > kFirstPointStep; }
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return m_inputStep == kSidesStep; }
  bool OnChar(unsigned character) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  int GetInputStep() const { return m_inputStep; }
  // The corners in order. Centre construction: a is the centre and b a corner
  // (inscribed) or the midpoint of the side before the first corner. Side
  // construction: a-b is a side, the polygon lies on the side of it that s is.
  static std::vector<CFPoint> Vertices(int sides, bool sideConstruction, bool inscribe, const CFPoint& a,
                                       const CFPoint& b, const CFPoint& s);

private:
  bool IsSideConstruction() const { return m_construction == 'S'; }
  void PlaceLines();
  void DrawPreview();
  void TakeText(const QString& text);

  int m_sides = 6;
  int m_savedShowDragImage = 0;
  bool m_started = false;
  char m_construction = 'C';
  int m_inputStep = kSidesStep;
  bool m_pointGiven = false;
  bool m_drawn = false;
  CFPoint m_a;
  CFPoint m_b;
  CFPoint m_s;
  std::vector<std::unique_ptr<CLine>> m_lines;
};
