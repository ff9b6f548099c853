// The settings component placing and exploding use: "CR" the angle and "CZ"
// the scale factors of new placements (both may run over the place command,
// whose drag image follows at the next mouse move), "XY" the layer exploded
// members go to.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFSize.h"

class CComponentRotateCommand : public CCommand {
  DECLARE_SERIAL(CComponentRotateCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Component Rotate"); }
  QString GetPrompt() const override;
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void OnFinish() override {}

private:
  bool m_redrawParent = false;
};

class CComponentScaleCommand : public CCommand {
  DECLARE_SERIAL(CComponentScaleCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Component Scale"); }
  QString GetPrompt() const override;
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override {}

private:
  CFSize m_scale;
};

class CCompExplodeDestLayerCommand : public CCommand {
  DECLARE_SERIAL(CCompExplodeDestLayerCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Explode Component Destination Layer"); }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
};
