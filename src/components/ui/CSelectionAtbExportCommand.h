// ".X25", run by ".XA" once its selection is made: the selected placements
// and their attached attributes written to an ASCII file.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionAtbExportCommand : public CCommand {
  DECLARE_SERIAL(CSelectionAtbExportCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Attribute Export"); }
  QString GetPrompt() const override { return QStringLiteral("_[A]scii  [R]ow.layout  [C]olumn.layout"); }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;

  // Asks the file and writes it; false when nothing was written.
  bool ExportAttributes();

private:
  CDrawObjectPtrArray m_objects;
};
