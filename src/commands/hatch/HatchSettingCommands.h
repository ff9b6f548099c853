// The hatch and fill setting commands: one value each ("HN", "HR", "HZ",
// "HK"/"HC", "FK"/"FC"), the display switches ("DH", "DF") and "HS", which
// sets them all from one option line. They change only the settings.
#pragma once

#include "commands/CCommand.h"

// One typed value, then the command ends; Escape cancels.
class CHatchValueCommand : public CCommand {
public:
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;

protected:
  // A text that is not empty: stores what parses.
  virtual void TakeValue(const QString& text) = 0;
};

class CHatchNameCommand : public CHatchValueCommand {
  DECLARE_SERIAL(CHatchNameCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Hatch Name"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;

protected:
  void TakeValue(const QString& text) override;
};

class CHatchRotateCommand : public CHatchValueCommand {
  DECLARE_SERIAL(CHatchRotateCommand)

public:
  bool Start() override;
  bool IsTransparent() const override { return true; }
  QString GetTitle() const override { return QStringLiteral("Hatch Rotation"); }
  QString GetPrompt() const override;
  // Stores the angle and ends the command.
  void SetAngleDegrees(double degrees);

protected:
  void TakeValue(const QString& text) override;

private:
  double m_angle = 0.0;  // radians
};

class CHatchScaleCommand : public CHatchValueCommand {
  DECLARE_SERIAL(CHatchScaleCommand)

public:
  bool Start() override;
  bool IsTransparent() const override { return true; }
  QString GetTitle() const override { return QStringLiteral("Hatch Scale"); }
  QString GetPrompt() const override;

protected:
  void TakeValue(const QString& text) override;
};

class CHatchColorCommand : public CHatchValueCommand {
  DECLARE_SERIAL(CHatchColorCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Hatch Color"); }
  QString GetPrompt() const override;

protected:
  void TakeValue(const QString& text) override;
};

class CFillColorCommand : public CHatchValueCommand {
  DECLARE_SERIAL(CFillColorCommand)

public:
  bool Start() override;
  QString GetTitle() const override { return QStringLiteral("Fill Color"); }
  QString GetPrompt() const override;

protected:
  void TakeValue(const QString& text) override;
};

// Switch the setting and say so on the prompt line; done at start.
class CDisplayHatchCommand : public CCommand {
  DECLARE_SERIAL(CDisplayHatchCommand)

public:
  bool Start() override;
};

class CDisplayFillCommand : public CCommand {
  DECLARE_SERIAL(CDisplayFillCommand)

public:
  bool Start() override;
};

// Every hatch and fill setting from one option line; stays until Enter or
// Escape with no value pending.
class CHatchSettingsCommand : public CCommand {
  DECLARE_SERIAL(CHatchSettingsCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override;
  QString GetTitle() const override { return QStringLiteral("Hatch Settings"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // "UseCurrent" while the layer follows the current layer, else its label.
  static QString HatchLayerText();
  static QString FillLayerText();

  // Settings files: a bare file name (".cfg" added when it has no
  // extension) in the hatch folder of the data folder; empty for a name
  // with a folder in it.
  static QString SettingsFilePath(const QString& name);
  // Applies the hatch and fill keys of the file and nothing else; false
  // when it cannot be read.
  static bool LoadSettingsFile(const QString& name);
  // Writes the hatch and fill settings; a failure is reported.
  static bool SaveSettingsFile(const QString& name);

private:
  void TakeValue(const QString& pending, const QString& text);
  void ShowListFor(QChar letter);
};
