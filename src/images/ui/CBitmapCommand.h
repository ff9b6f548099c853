// "IG" places a picture file as an image entity in a box the user drags:
// the picture keeps its aspect ratio and sits in the box's lower-left corner.
#pragma once

#include "commands/CCommand.h"

#include <array>

class CBitmapCommand : public CCommand {
  DECLARE_SERIAL(CBitmapCommand)

public:
  // The picture filter of the image commands' file dialogs.
  static const QString& PictureFilter();
  // The filter entry (1-based) of an extension ("jpg" 1 ... "wmf" 6); 1 for others.
  static int FilterIndexOf(const QString& extension);

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Image"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

  // The file placed without asking (a macro's or a test's); empty asks.
  void SetFileName(const QString& path) { m_fileName = path; }

private:
  // Asks for the file; false when the user cancels.
  bool AskImageFile();
  // Reads the picture's size and adds the entity; false (with the message
  // shown) when the file cannot be read.
  bool LoadImageFile();

  QString m_fileName;
  CFPoint m_first;
  CFPoint m_second;
  bool m_bandDrawn = false;
};
