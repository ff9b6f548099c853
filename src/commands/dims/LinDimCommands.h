// The linear dimension commands. "LX", "H1", "V1", "A1" and "Q1" are one front
// command that hands every step to a mode command chosen by "DimMode" when it
// is first needed: Single places one dimension, Cumulative a chain from one
// base point, Partitioned a chain continuing on one dimension line. The front
// takes the wheel itself: Shift or Ctrl with it changes the dimension text
// height and with it the lengths that follow the text.
#pragma once

#include "commands/CCommand.h"
#include "commands/dims/DimModeFrontCommand.h"

#include <memory>

class CLinDim;

class CLinDimCommand : public CDimModeFrontCommand {
  DECLARE_SERIAL(CLinDimCommand)

public:
  CLinDimCommand();
  ~CLinDimCommand() override;

  [[nodiscard]] bool Start() override;

  // The step of the mode command.
  int GetModeStep() const { return GetModeCommand().GetStep(); }

  // The wheel of the dimension commands: Alt steps the wheel size, else the
  // text height of the current dimension settings goes up or down by the text
  // size step (0 counts as down). Always taken.
  static bool OnDimWheel(CCommand& command, const WheelInput& wheel);

protected:
  std::unique_ptr<CCommand> MakeModeCommand(DimMode mode) const override;

  bool m_quickMode = false;
};

class CHorzDimCommand : public CLinDimCommand {
  DECLARE_SERIAL(CHorzDimCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CVertDimCommand : public CLinDimCommand {
  DECLARE_SERIAL(CVertDimCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CAlignedDimCommand : public CLinDimCommand {
  DECLARE_SERIAL(CAlignedDimCommand)

public:
  [[nodiscard]] bool Start() override;
};

// Single mode, aligned, picking a line with one click; the mode and direction
// it changes are put back when it goes.
class CQuickDimCommand : public CLinDimCommand {
  DECLARE_SERIAL(CQuickDimCommand)

public:
  CQuickDimCommand();
  ~CQuickDimCommand() override;
  [[nodiscard]] bool Start() override;

private:
  int m_savedMode = 0;
  int m_savedDirection = 0;
};

// What the three mode commands share: the dimension under construction, its
// drag image, its update from the cursor, placing it and its text.
class CLinDimModeCommand : public CCommand {
  DECLARE_SERIAL(CLinDimModeCommand)

public:
  CLinDimModeCommand();
  ~CLinDimModeCommand() override;

  void OnCancel() override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  [[nodiscard]] bool IsPointStep() const override { return !IsWaitingForValue(); }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == TextStep(); }
  [[nodiscard]] bool WantsButtonDown() const override { return m_step == TextStep(); }
  bool OnChar(unsigned character) override;
  QString GetOptionLine() const override;

  void SetQuickMode(bool on) { m_quickMode = on; }
  const CLinDim* GetDimension() const { return m_dim.get(); }

protected:
  virtual int TextStep() const { return 3; }
  virtual bool IsFollower() const { return false; }
  // "Aligned / Single" and the like.
  QString DirectionTitle(const QString& mode) const;
  // The title of the text step, or of the position step.
  QString TextStepTitle() const;
  QString PositionTitle() const;

  void StartDimension();
  void UpdateDimension(int index, const CFPoint& point);
  void SetVertices(std::initializer_list<int> indices, const CFPoint& point);
  // Hands the dimension to the drawing in one undo level.
  void PlaceDimension();
  // The typed text as the dimension's text; false when it was not taken.
  bool SetTextFromInput(const QString& text);
  void FillTextTemplate();
  void ClearCommandLine();
  void DrawDragImage();
  void EraseDragImage();

  std::unique_ptr<CLinDim> m_dim;
  bool m_quickMode = false;
  int m_chainDirection = 2;
  double m_chainAngle = 0.0;

private:
  bool m_dragDrawn = false;
  std::unique_ptr<CLinDim> m_preview;
};

class CLinDimSingleCommand : public CLinDimModeCommand {
  DECLARE_SERIAL(CLinDimSingleCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  [[nodiscard]] bool WantsCursorTracking() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

protected:
  int TextStep() const override { return 2; }

private:
  // Quick mode: a line under the click gives both measured points.
  bool PickLine(const CFPoint& point);

  CFPoint m_bandStart;
  CFPoint m_bandEnd;
  CFPoint m_second;
  bool m_bandDrawn = false;
};

class CLinDimCumulativeCommand : public CLinDimModeCommand {
  DECLARE_SERIAL(CLinDimCumulativeCommand)

public:
  CLinDimCumulativeCommand();
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

protected:
  bool IsFollower() const override { return !m_first; }

private:
  CFPoint m_base;
  bool m_first = true;
  double m_stackOffset = 0.0;
  bool m_otherSide = false;
  bool m_proximityFixed = false;
  bool m_textTyped = false;
  CFPoint m_firstLineStart;
  CFPoint m_firstLineEnd;
};

class CLinDimPartitionedCommand : public CLinDimModeCommand {
  DECLARE_SERIAL(CLinDimPartitionedCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

protected:
  bool IsFollower() const override { return !m_first; }

private:
  bool m_first = true;
};
