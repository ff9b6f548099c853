// "OB": removes the stretch of one picked object between two break points; for
// lines, arcs and circles the gap may be typed as a length or centred on the
// first point. The object keeps its own properties throughout: the pick only
// highlights it.
#pragma once

#include "commands/CCommand.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"

class CObjectBreakCommand : public CCommand {
  DECLARE_SERIAL(CObjectBreakCommand)

public:
  ~CObjectBreakCommand() override;
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool WantsCursorTracking() const override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;

  // What remains of the object broken between the two points, with its
  // properties; pieces shorter than 0.0001 are dropped. False when the break
  // cannot be made; true with no pieces when the break takes the whole object.
  static bool BreakObject(const CDrawObject& object, const CFPoint& first, const CFPoint& second,
                          CDrawObjectArray& pieces);

private:
  void PickObject(const CFPoint& point);
  bool TakeFirstPoint(const CFPoint& point);
  // The gap of the length along the object from the first point (centred on
  // it in center-break mode, always for lines); false for other objects.
  bool SetGapLength(double length);
  void FinishBreak();

  CFPoint m_pick;
  CFPoint m_first;
  CFPoint m_second;
  CDrawObject* m_object = nullptr;  // the drawing's object
  bool m_directDistance = false;    // a line, an arc or a circle
  bool m_centerBreak = false;
  bool m_succeeded = false;
  CDrawObjectArray m_preview;
  // The settings the command changes, as they were.
  int m_orthoMode = 0;
  double m_orthoAngle = 0.0;
  int m_keptCursorFree = 0;
  int m_orthoStop = 0;
  int m_dither = 0;
};
