// Universal points: ten stored points ("UP" sets one under an index 0 to 9)
// that "SU" hands to the command waiting for a point as if it had been
// picked. The points live in the macro engine and travel with the drawing's
// settings.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CUniversalPointCommand : public CCommand {
  DECLARE_SERIAL(CUniversalPointCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool IsPointStep() const override { return m_inputStep == 1; }
  bool IsWaitingForValue() const override { return m_inputStep == 0; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;

  int GetIndex() const { return m_index; }

private:
  int m_index = 0;
};

class CJumpToPointCommand : public CCommand {
  DECLARE_SERIAL(CJumpToPointCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Snap to Universal Point"); }
  QString GetPrompt() const override;
  bool IsTransparent() const override { return true; }
  bool IsPointStep() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

private:
  int m_index = 0;
  bool m_chosen = false;
};

// A stored universal point, or false when the index was never set (or lies outside 0 to 9).
bool GetDefinedUniversalPoint(int index, CFPoint& point);
