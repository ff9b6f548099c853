// The dimension mode and settings commands of the prompt line. "UM" sets the
// mode of the linear and angular dimension commands. "US" edits a working copy
// of the current dimension settings through a tree of option menus and value
// prompts, the letters typed so far naming the menu; a normal end stores the
// copy, a cancel drops it. "UT", "UD", "DT", "AR" and "XS" are "US" started in
// one branch and ending when it is left. Macros and batch files drive them
// with the same letters and values ("US,T,Z,0.5,!,!;").
#pragma once

#include "commands/CCommand.h"
#include "config/DimSettings.h"

class CCommandAlias;

class CDimModeCommand : public CCommand {
  DECLARE_SERIAL(CDimModeCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  // "  [S]ingle  [P]artitioned  [C]umulative" with the current mode highlighted.
  static QString BuildModeChoices();
};

class CDimSettingsCommand : public CCommand {
  DECLARE_SERIAL(CDimSettingsCommand)

public:
  [[nodiscard]] bool Start() override;
  void OnCancel() override {}
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override;
  [[nodiscard]] bool IsOptionText(const QString& text) const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  const DimSettings& GetWorkingCopy() const { return m_work; }
  const QString& GetPath() const { return m_optionLetters; }

  // The 1-based place of a direction in the direction menu (reported to macros).
  static int DirectionToListPosition(int direction);
  QString BuildDirectionChoices() const;
  QString BuildToleranceChoices() const;
  QString GetPlacementName() const;
  QString GetTextDirectionName() const;
  QString GetVerticalPositionName() const;
  static QString GetArrowTypeName(int type);
  QString GetArrowLocationName() const;
  QString GetDimDirectionName() const;

protected:
  // The sub-commands: the letters that open their branch, and whether their
  // branch has been left (the command then ends).
  virtual QString PresetLetters() const { return {}; }
  virtual bool BranchLeft() const { return false; }
  bool IsPresetFed() const { return m_presetFed; }

private:
  void HandleInput(QString text);
  void HandleMenuLetter(const QString& text);
  void HandleValue(const QString& text);
  void HandleLayer(const QString& text);
  void HandleToleranceSequence(const QString& text, int values);
  // Opens the pick list or value pick that the new path asks for.
  void OnPathOpened();
  void ReportValue(int value);
  QString PrecisionPrompt() const;
  QString DimLayerText() const;
  QString GetFontNameWithUnderscores() const;
  static QString BuildJustificationChoices(char letter);

  DimSettings m_work;
  int m_valueCounter = 0;
  int m_continueFlag = 1;
  bool m_presetFed = false;
};

// "DQ": the settings dialog on a copy of the current dimension settings; OK
// makes its record, mode and layer switch the current ones.
class CDimensionSettingsDialogCommand : public CCommand {
  DECLARE_SERIAL(CDimensionSettingsDialogCommand)

public:
  [[nodiscard]] bool Start() override;
};

// The sub-commands, each "US" opened at its branch.
class CDimTolSettingsCommand : public CDimSettingsCommand {
  DECLARE_SERIAL(CDimTolSettingsCommand)

protected:
  QString PresetLetters() const override { return QStringLiteral("TT"); }
  bool BranchLeft() const override;
};

class CDimDirectionSettingsCommand : public CDimSettingsCommand {
  DECLARE_SERIAL(CDimDirectionSettingsCommand)

protected:
  QString PresetLetters() const override { return QStringLiteral("DN"); }
  bool BranchLeft() const override;
};

class CDimTextSettingsCommand : public CDimSettingsCommand {
  DECLARE_SERIAL(CDimTextSettingsCommand)

protected:
  QString PresetLetters() const override { return QStringLiteral("T"); }
  bool BranchLeft() const override;
};

class CDimArrowSettingsCommand : public CDimSettingsCommand {
  DECLARE_SERIAL(CDimArrowSettingsCommand)

protected:
  QString PresetLetters() const override { return QStringLiteral("A"); }
  bool BranchLeft() const override;
};

class CDimExtSettingsCommand : public CDimSettingsCommand {
  DECLARE_SERIAL(CDimExtSettingsCommand)

protected:
  QString PresetLetters() const override { return QStringLiteral("E"); }
  bool BranchLeft() const override;
};

void RegisterDimSettingsCommands(CCommandAlias& table);
