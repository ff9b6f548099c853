// "LN": a line gets a new length or direction, an arc a new arc length, a circle a new
// radius; the end nearest the pick moves. The picked object is replaced in one change level.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CSetLengthCommand : public CCommand {
  DECLARE_SERIAL(CSetLengthCommand)

public:
  CSetLengthCommand();
  ~CSetLengthCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return m_step == 0; }
  bool IsWaitingForValue() const override { return m_step == 1; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // The changed copy of the picked object for a typed value (an angle in degrees in
  // angle mode); false before a pick.
  bool OnDistanceValue(double value);
  // The picked object's type code, 0 when none.
  int GetObjectType() const;

private:
  void CommitChange();

  double m_length = 0.0;
  double m_angle = 0.0;
  CFPoint m_pick;
  CDrawObject* m_object = nullptr;
  std::unique_ptr<CDrawObject> m_new;
  bool m_angleMode = false;
  bool m_pointNumberSaved = false;
  int m_savedPtNumMode = 0;
};
