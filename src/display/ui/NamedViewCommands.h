// The named-view commands: "NV" names the window shown, "ZV" zooms to a
// named view (or, with the survey commands shown, to a survey point by its
// number), "NX" removes views one by one or all at once. All are transparent
// and take a typed name.
#pragma once

#include "commands/CCommand.h"

#include <QStringList>

class CFRect;

class CZoomViewNameCommand : public CCommand {
  DECLARE_SERIAL(CZoomViewNameCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
};

class CZoomViewCommand : public CCommand {
  DECLARE_SERIAL(CZoomViewCommand)

public:
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;

private:
  QStringList m_pointNumbers;
  bool m_stepping = false;  // stays after a point number for the next one
};

class CZoomViewRemoveCommand : public CCommand {
  DECLARE_SERIAL(CZoomViewRemoveCommand)

public:
  // Typed (or Shift+TAB): asks, then removes every view.
  static constexpr const char* kRemoveAllText = "*REMOVEALLVIEWS*";

  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
};
