// The angular dimension commands. "AX" is a front that hands every step to a
// mode command chosen by "DimMode" when it is first needed: Single places one
// dimension, Cumulative measures every further ray from the first one,
// Partitioned chains each new angle on to the last ray at the first radius.
// "AD" dimensions the length of an arc, or of a part of it.
#pragma once

#include "commands/CCommand.h"
#include "commands/dims/DimModeFrontCommand.h"

#include <memory>

class CAngDim;
class CAngDimModeCommand;

class CAngDimCommand : public CDimModeFrontCommand {
  DECLARE_SERIAL(CAngDimCommand)

public:
  CAngDimCommand();
  ~CAngDimCommand() override;

protected:
  std::unique_ptr<CCommand> MakeModeCommand(DimMode mode) const override;
  bool IsModeFinished() const override;
};

// What the three modes share: the pending dimension, its drag image, the
// settings copy at every point, the commit and the text step.
class CAngDimModeCommand : public CCommand {
  DECLARE_SERIAL(CAngDimModeCommand)

public:
  CAngDimModeCommand();
  ~CAngDimModeCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return !IsWaitingForValue(); }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == kTextStep; }
  [[nodiscard]] bool WantsButtonDown() const override { return m_step == kTextStep; }
  void EraseRubberBand() override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

  const CAngDim* GetDimension() const { return m_dim.get(); }
  // The single mode placed its dimension: the front ends.
  bool IsFinished() const { return m_finished; }

  static constexpr int kTextStep = 4;

protected:
  enum class Mode { Single, Cumulative, Partitioned };
  explicit CAngDimModeCommand(Mode mode);

  // "# = value" of the text step.
  QString ValueTitle() const;
  void StartDimension();
  void SetPoint(int index, const CFPoint& point);
  void SetVertices(std::initializer_list<int> indices, const CFPoint& point);
  // The vertex and the two rays (steps 0 to 2), alike in every mode: false for
  // a later step.
  bool PlaceRayPoint(int step, const CFPoint& point);
  // The arc's location of a new dimension, then its text template.
  void PlaceLocation(const CFPoint& point);
  // Hands the dimension to the drawing in one undo level; the drawing owns it
  // afterwards and the pointer stays valid for the rest of the step.
  CAngDim* CommitDimension();
  void FillTextTemplate();
  void DrawDragImage();

  Mode m_mode = Mode::Single;
  std::unique_ptr<CAngDim> m_dim;
  bool m_dragDrawn = false;
  bool m_finished = false;
};

class CAngDimSingleCommand : public CAngDimModeCommand {
  DECLARE_SERIAL(CAngDimSingleCommand)

public:
  CAngDimSingleCommand();
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
};

class CAngDimCumulativeCommand : public CAngDimModeCommand {
  DECLARE_SERIAL(CAngDimCumulativeCommand)

public:
  CAngDimCumulativeCommand();
  CCommandResult OnPointInput(const CFPoint& point) override;
};

class CAngDimPartitionedCommand : public CAngDimModeCommand {
  DECLARE_SERIAL(CAngDimPartitionedCommand)

public:
  CAngDimPartitionedCommand();
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;

private:
  bool m_first = true;
  double m_chainRadius = 0.0;
  double m_chainAngle = 0.0;
  // Vertex and second ray of the last dimension placed: the next one starts there.
  bool m_hasPrevious = false;
  CFPoint m_previousVertex;
  CFPoint m_previousRay;
};

class CArcLengthDimCommand : public CCommand {
  DECLARE_SERIAL(CArcLengthDimCommand)

public:
  CArcLengthDimCommand();
  ~CArcLengthDimCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  [[nodiscard]] bool AllowsSnap() const override { return m_step > 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;

  // An arc-length dimension of the arc, with its settings, layer and document.
  std::unique_ptr<CAngDim> BuildDimension(const CDrawObject& arc) const;
  const CAngDim* GetDimension() const { return m_dim.get(); }

private:
  void DrawRubberBand();

  bool m_endPointMode = false;
  const CDrawObject* m_arc = nullptr;
  double m_firstParameter = 0.0;
  std::unique_ptr<CAngDim> m_dim;
  bool m_dragDrawn = false;
};
