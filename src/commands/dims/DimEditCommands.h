// "DD" switches which parts new dimensions show; "UV" drags the line or the
// text of an existing dimension, or the shoulder and text side of a leader,
// and replaces it by the edited copy in one undo step.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CCommandAlias;

class CDimDisplayCommand : public CCommand {
  DECLARE_SERIAL(CDimDisplayCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Dimension Display Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
};

class CDimensionMoveCommand : public CCommand {
  DECLARE_SERIAL(CDimensionMoveCommand)

public:
  // What the pick took hold of.
  static constexpr int kLinePart = 1;
  static constexpr int kTextPart = 2;

  CDimensionMoveCommand();
  ~CDimensionMoveCommand() override;

  QString GetTitle() const override { return QStringLiteral("Dimension Move"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  [[nodiscard]] bool WantsCursorTracking() const override;
  void EraseRubberBand() override;
  void OnCancel() override;

  static bool IsMovable(const CDrawObject& object);
  int GetPart() const { return m_part; }

private:
  int PickPart(const CDrawObject& copy, const CFPoint& point) const;
  void ApplyDrag(const CFPoint& drag);
  bool IsTextOffLine(const CFPoint& foot, const CFPoint& cursor);
  void AdjustOrdinate(const CFPoint& drag);
  void DrawCopy();

  CFPoint m_pick;
  CFPoint m_drag1;
  CFPoint m_drag2;
  CDrawObject* m_picked = nullptr;  // the drawing's
  std::unique_ptr<CDrawObject> m_copy;
  int m_part = kLinePart;
  bool m_ordinate = false;
  double m_startOffset = 0.0;
  bool m_textOffLine = false;
  bool m_ctrl = false;
  bool m_shown = false;
};

void RegisterDimEditCommands(CCommandAlias& table);
