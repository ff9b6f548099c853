// The digitizer commands: "DM" (menu areas, menus, modes and trace settings),
// ".DA" (the trace alignment from two pairs of points) and ".AA" (the tablet's
// active area). Corners and alignment points are read raw, in tablet inches.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"

class CDigitizerMenuCommand : public CCommand {
  DECLARE_SERIAL(CDigitizerMenuCommand)

public:
  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override {
    return m_option == 'S' && (m_setupStep == 1 || m_setupStep == 2);
  }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_option != 0 && !IsPointStep(); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;

private:
  void Restore();
  bool OnMainLetter(QChar letter);
  void OnOptionText(const QString& text);
  void LoadMenu();
  void LoadMenuByName(const QString& name);

  char m_option = 0;  // 0: the main prompt; else the letter whose prompt is up
  int m_setupStep = 0;
  int m_areaNumber = 0;
  int m_columns = 0;
  CFPoint m_corner;
  CFRect m_setupRect;  // the two corners of the area being set up
  int m_traceMode = 0;
  CFRect m_activeArea;
  bool m_restored = false;
};

class CDrawingAlignCommand : public CCommand {
  DECLARE_SERIAL(CDrawingAlignCommand)

public:
  bool Start() override;
  void OnCancel() override;
  [[nodiscard]] QString GetTitle() const override {
    return QStringLiteral("Drawing Align (Set Digitizer Origin, Scale, and Angle)");
  }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void ComputeAlignment();

private:
  CFPoint m_tablet1;
  CFPoint m_tablet2;
  CFPoint m_drawing1;
  CFPoint m_drawing2;
};

class CActiveAreaCommand : public CCommand {
  DECLARE_SERIAL(CActiveAreaCommand)

public:
  bool Start() override;
  void OnCancel() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Active Area"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  void RestoreTraceMode();

  CFPoint m_first;
  CFRect m_rectangle;
  int m_traceMode = 0;
  bool m_restored = false;
};
