// The radial and diameter dimension commands. "RX" and "IX" pick an arc or a
// circle and take its centre and radius; "RY" and "IY" ask for the centre and
// a point on the curve. Each then offers the measured value as text and drags
// the dimension to its placement point.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CRadDiaDim;

// What the four share: the three points, the pending dimension, its drag
// image and the commit.
class CRadDiaDimCommandBase : public CCommand {
  DECLARE_SERIAL(CRadDiaDimCommandBase)

public:
  CRadDiaDimCommandBase();
  ~CRadDiaDimCommandBase() override;

  void OnCancel() override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  // At the text step: the typed value text; an empty line keeps the measured
  // value.
  bool OnTextInput(const QString& text) override;

  const CRadDiaDim* GetDimension() const { return m_dim.get(); }

protected:
  // pickedCurve: vertex 1 lies on the circle towards the placement point;
  // else it is the point given.
  CRadDiaDimCommandBase(bool radial, bool pickedCurve, int textStep);

  int PlacementStep() const { return m_textStep + 1; }
  // Creates the pending dimension when there is none and sets it from the
  // points, the width, the dimension layer and the settings.
  CRadDiaDim& BuildPreview();
  // Takes centre and circle point from an arc or circle; false otherwise.
  bool TakeCurve(const CDrawObject* found);
  // "# = value", or "# = Tolerance Value" with tolerance text on.
  QString ValueText() const;
  QString HiddenLayerWarning() const;
  // '#' replaces a trailing '_' of the command line at the text step.
  bool AppendValueMark(unsigned character);
  // Gives the dimension the typed text; false when it is no value.
  bool ApplyText(const QString& text);
  CCommandResult Commit(const CFPoint& point);

  CFPoint m_centre;
  CFPoint m_onCurve;
  CFPoint m_placement;
  std::unique_ptr<CRadDiaDim> m_dim;

private:
  bool m_radial = true;
  bool m_pickedCurve = true;
  int m_textStep = 1;
  bool m_shown = false;
};

class CRadDimCommand : public CRadDiaDimCommandBase {
  DECLARE_SERIAL(CRadDimCommand)

public:
  CRadDimCommand();
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == 1; }
  [[nodiscard]] bool WantsCursorTracking() const override { return m_step > 1; }
  bool OnChar(unsigned character) override { return AppendValueMark(character); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

private:
  CFPoint m_reference;
  bool m_firstMove = true;
};

class CDiaDimCommand : public CRadDiaDimCommandBase {
  DECLARE_SERIAL(CDiaDimCommand)

public:
  CDiaDimCommand();
  ~CDiaDimCommand() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool AllowsSnap() const override { return false; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetInputStep() == 1; }
  bool OnChar(unsigned character) override { return AppendValueMark(character); }
  bool OnWheelModifier(const WheelInput& wheel) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
};

// "RY" and "IY": centre, point on the curve, text, placement.
class CRadDiaDimByCentreCommand : public CRadDiaDimCommandBase {
  DECLARE_SERIAL(CRadDiaDimByCentreCommand)

public:
  CRadDiaDimByCentreCommand();
  CCommandResult OnPointInput(const CFPoint& point) override;

protected:
  explicit CRadDiaDimByCentreCommand(bool radial);
};

class CRadDimRYCommand : public CRadDiaDimByCentreCommand {
  DECLARE_SERIAL(CRadDimRYCommand)

public:
  CRadDimRYCommand();
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
};

class CDiaDimIYCommand : public CRadDiaDimByCentreCommand {
  DECLARE_SERIAL(CDiaDimIYCommand)

public:
  CDiaDimIYCommand();
  QString GetTitle() const override { return QStringLiteral("Diameter Dimension"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
};
