// The front of the linear and angular dimension commands: every step goes to
// a mode command (single, cumulative or partitioned) made from "DimMode" when
// it is first needed, so the mode in force at the user's first input decides.
// The wheel changes the dimension text height in every mode.
#pragma once

#include "commands/CCommand.h"

#include <memory>

enum class DimMode;

class CDimModeFrontCommand : public CCommand {
public:
  ~CDimModeFrontCommand() override;

  void OnCancel() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  [[nodiscard]] bool WantsCursorTracking() const override;
  [[nodiscard]] bool IsWaitingForValue() const override;
  [[nodiscard]] bool WantsButtonDown() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  bool OnWheelModifier(const WheelInput& wheel) override;

  // The mode command, made on first use.
  CCommand& GetModeCommand() const;

protected:
  CDimModeFrontCommand();
  // A new mode command for a mode ("DimMode" outside its range runs single).
  virtual std::unique_ptr<CCommand> MakeModeCommand(DimMode mode) const = 0;
  // The mode command has placed what it places: the front ends with it.
  virtual bool IsModeFinished() const { return false; }
  // The prompt bars may ask before Start: a mode command made then goes, so
  // that the one used sees the mode and direction Start set.
  void DropModeCommand() { m_mode.reset(); }

private:
  mutable std::unique_ptr<CCommand> m_mode;
};
