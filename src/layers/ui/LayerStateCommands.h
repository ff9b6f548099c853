// "YD", "YH", "YP", "YK" and "YC": display, hide, protect or lock layers
// entry by entry until Enter, and make one layer current.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

// Display and hide share the first-entry rule: typed from the keyboard the
// first entry sets its layer's state and every further entry toggles it; in
// a macro every entry sets it.
class CLayerShowHideCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerShowHideCommand)

public:
  bool Start() override;
  void OnCancel() override;
  QString GetOptionLine() const override { return GetListOptionLine(); }
  bool OnTextInput(const QString& text) override { return HandleLayerEntry(text, true); }
  bool OnChar(unsigned character) override { return OnLayerListChar(character); }

protected:
  void OnAllLayers() override;
  void OnSingleLayer(int layer) override;
  // True for display, false for hide.
  [[nodiscard]] virtual bool ShowsLayers() const { return true; }

  bool m_firstEntry = true;
};

class CLayerDisplayCommand : public CLayerShowHideCommand {
  DECLARE_SERIAL(CLayerDisplayCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer Display"); }
  QString GetPrompt() const override;
};

class CLayerHideCommand : public CLayerShowHideCommand {
  DECLARE_SERIAL(CLayerHideCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer Hide"); }
  QString GetPrompt() const override;

protected:
  [[nodiscard]] bool ShowsLayers() const override { return false; }
};

// Protect and lock exclude each other: protecting needs an unlocked layer,
// locking clears the protection. "All" alternates between on and off.
class CLayerProtectLockCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerProtectLockCommand)

public:
  bool Start() override;
  void OnCancel() override;
  QString GetOptionLine() const override { return GetListOptionLine(); }
  bool OnTextInput(const QString& text) override { return HandleLayerEntry(text, true); }
  bool OnChar(unsigned character) override { return OnLayerListChar(character); }

protected:
  bool m_firstEntry = true;
  bool m_allOn = false;  // what the last all-layers entry set
};

class CLayerProtectCommand : public CLayerProtectLockCommand {
  DECLARE_SERIAL(CLayerProtectCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer Protect"); }
  QString GetPrompt() const override;

protected:
  void OnAllLayers() override;
  void OnSingleLayer(int layer) override;
};

class CLayerLockCommand : public CLayerProtectLockCommand {
  DECLARE_SERIAL(CLayerLockCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Layer Lock"); }
  QString GetPrompt() const override;

protected:
  void OnAllLayers() override;
  void OnSingleLayer(int layer) override;
};

// One entry (Enter keeps the current layer), then the command ends.
class CLayerCurrentCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerCurrentCommand)

public:
  bool Start() override;
  void OnFinish() override;
  QString GetTitle() const override { return QStringLiteral("Current Layer"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool OnTextInput(const QString& text) override;
};
