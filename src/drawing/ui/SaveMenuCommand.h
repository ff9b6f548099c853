// "SA": the one-letter menu of everything that can be saved. Most keys hand
// over to their save command once "SA" has ended; the DWG and DXF saves with
// their log, the view image and the attribute definitions run inside it.
#pragma once

#include "commands/CCommand.h"

#include <QStringList>

class CSaveCommand : public CCommand {
  DECLARE_SERIAL(CSaveCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Save"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // The command a key of the menu posts; 0 for none.
  static quint32 CommandForKey(QChar key);
  // A version text as the user types it ("2010", "r14") in the form the
  // setting keeps ("R2010"); empty when it is none of the versions.
  static QString NormalizeVersion(const QString& text);

private:
  enum Mode { kMenu = 0, kSubPrompt = 1, kAttributeFolder = 2 };
  // The DWG (or DXF) save with its log; false when nothing was written.
  bool SaveForeign(bool dxf);
  void ExportViewImage();
  void WriteAttributeFiles();

  Mode m_mode = kMenu;
  QChar m_choice;
  QStringList m_attributeNames;
};
