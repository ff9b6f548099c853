// "DJ": one picked object is cut into pieces of a set length, or into a set
// number of equal parts, and replaced by them in one change level. The mode,
// the distance and the number of parts are drawing settings.
#pragma once

#include "commands/CCommand.h"

class CDivideCommand : public CCommand {
  DECLARE_SERIAL(CDivideCommand)

public:
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  [[nodiscard]] bool IsPointStep() const override { return !IsTypingValue(); }
  [[nodiscard]] bool IsWaitingForValue() const override { return IsTypingValue(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // The length of each piece of the object: the distance, or in equal-parts
  // mode the object's length over the number of parts (at least 1).
  static double GetDivideSegmentLength(const CDrawObject& object);
  // Replaces the object by its pieces; false (with its message) when nothing changed.
  bool DivideObject(CDrawObject* object);

private:
  [[nodiscard]] bool IsTypingValue() const { return m_typingDistance || m_typingParts; }
  void TakeTypedValue(const QString& text);

  bool m_typingDistance = false;
  bool m_typingParts = false;
  bool m_optionsAccepted = false;
};
