// "YA" (layer states to and from a file), "/COPYLAYERS" and "/PASTELAYERS"
// (the layers' display between drawing tabs), "BY" (the by-layer states
// dialog) and "YY" (the layers new text, dimensions, components, hatches,
// fills and images go to).
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

#include <QStringList>

struct LayerKindSetting;

// What a layer-state macro asks: its operation, the file kind ("dat", "sta",
// "nam"), the file's path, and whether the dialog's file picker runs instead.
struct LayerStateRequest {
  enum class Operation { kDialog, kLoad, kSave } operation = Operation::kDialog;
  QString kind = QStringLiteral("dat");
  QString path;
  bool pickFile = false;
};

// The macro fields after "YA" (operation, second, third) as the command reads
// them; the folder is where names without a folder are taken.
LayerStateRequest ReadLayerStateFields(const QStringList& fields, const QString& folder);

class CLayerStatesCommand : public CCommand {
  DECLARE_SERIAL(CLayerStatesCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Layer States"); }
  [[nodiscard]] bool IsTransparent() const override { return true; }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;

private:
  // Enough fields for the request: the operation is no load or save, the
  // second names a file, or all three are in.
  [[nodiscard]] bool HasAllFields() const;
  void Carry(const LayerStateRequest& request);

  QStringList m_fields;
};

class CCopyLayerStatesCommand : public CCommand {
  DECLARE_SERIAL(CCopyLayerStatesCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Copy Layer States"); }
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};

class CPasteLayerStatesCommand : public CCommand {
  DECLARE_SERIAL(CPasteLayerStatesCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Paste Layer States"); }
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};

class CByLayerStatesDlgCommand : public CCommand {
  DECLARE_SERIAL(CByLayerStatesDlgCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("By-Layer States"); }
  bool Start() override;
};

// "YY": an option letter chooses the kind at once; then a layer, "~" for the
// pick list, -1 to follow the current layer.
class CSetLayersCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CSetLayersCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Set Layers for..."); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsTransparent() const override { return true; }
  // Only while a kind waits for its layer is a typed word a value.
  [[nodiscard]] bool IsWaitingForValue() const override { return m_kind != nullptr; }
  bool Start() override { return false; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

private:
  const LayerKindSetting* m_kind = nullptr;
};
