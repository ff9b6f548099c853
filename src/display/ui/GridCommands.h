// The grid and crosshair commands: "GO" picks the grid origin, "GS" types
// the grid spacing in x and y, "CK" the cursor colour and "CU" the cursor
// size. Each writes its settings and makes the view show the change at once.
#pragma once

#include "commands/CCommand.h"
#include "util/CommandIds.h"

class CGridOriginCommand : public CCommand {
  DECLARE_SERIAL(CGridOriginCommand)

public:
  ~CGridOriginCommand() override;

  QString GetTitle() const override { return QStringLiteral("Grid Origin"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return true; }
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;

private:
  CFPoint m_origin;
  int m_snapToGrid = 0;
  bool m_started = false;
};

class CGridSizeCommand : public CCommand {
  DECLARE_SERIAL(CGridSizeCommand)

public:
  CGridSizeCommand();

  QString GetTitle() const override { return QStringLiteral("Grid Size"); }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;

private:
  double m_x = 0.0;
  double m_y = 0.0;
};

class CCursorColorCommand : public CCommand {
  DECLARE_SERIAL(CCursorColorCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Cursor Color"); }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};

class CCursorSizeCommand : public CCommand {
  DECLARE_SERIAL(CCursorSizeCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Cursor Size"); }
  QString GetPrompt() const override;
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& text) override;
};
