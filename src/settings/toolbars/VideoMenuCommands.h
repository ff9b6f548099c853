// The video menu commands: "LV" loads a menu file into the panel, "/RVM"
// reads it again into a new panel, "VX" removes the panel (or, before an LV
// of the same macro, has the next menu replace its rows) and "PG" shows a
// page or folder.
#pragma once

#include "commands/CCommand.h"

class CVideoMenuLoadCommand : public CCommand {
  DECLARE_SERIAL(CVideoMenuLoadCommand)
public:
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Load Video Menu"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Enter Menu Name> ") + GetInputText(); }

  // The MNUPath folder for a bare name, and ".zqv" (after a native menu) or
  // ".mnu" for a name without any "."; empty stays empty.
  static QString CompleteMenuName(const QString& name);

private:
  bool BrowseMenuFile(QString& path);
  void LoadMenu(const QString& name);
};

class CReloadVideoMenuCommand : public CCommand {
  DECLARE_SERIAL(CReloadVideoMenuCommand)
public:
  bool Start() override;
};

class CVideoMenuRemoveCommand : public CCommand {
  DECLARE_SERIAL(CVideoMenuRemoveCommand)
public:
  bool Start() override;
};

class CPageMenuCommand : public CCommand {
  DECLARE_SERIAL(CPageMenuCommand)
public:
  bool Start() override { return false; }
  bool OnTextInput(const QString& text) override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Page Menu"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QStringLiteral("Enter name of menu page > %1").arg(GetInputText());
  }
};
