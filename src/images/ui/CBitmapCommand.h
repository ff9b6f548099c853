// "IG" places a picture file as an image entity in a box the user drags:
// the picture keeps its aspect ratio and sits in the box's lower-left corner.
// ".BING" is the same command started by the web map commands with a box
// of a fixed size (the pending image's), placed by one click and drawn
// before the other objects; a macro names the file after the two corners.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFRect.h"

#include <array>

class CBitmapCommand : public CCommand {
  DECLARE_SERIAL(CBitmapCommand)

public:
  ~CBitmapCommand() override;

  // The picture filter of the image commands' file dialogs.
  static const QString& PictureFilter();
  // The filter entry (1-based) of an extension ("jpg" 1 ... "wmf" 6); 1 for others.
  static int FilterIndexOf(const QString& extension);
  // The "Load Image" dialog in the folder of "ImagePath" with the remembered
  // type; the chosen folder (unless "LockPath") and type are remembered.
  // False when the user cancels.
  static bool AskPictureFile(QString& path);
  // The layer new images go on: "ImageLayer", or the current layer.
  static int NewImageLayer();

  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Image"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return GetStep() < kFileNameStep; }
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() == kFileNameStep; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnTextInput(const QString& text) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

  // The file placed without asking (a macro's or a test's); empty asks.
  void SetFileName(const QString& path) { m_fileName = path; }

private:
  // Under a macro the file name follows the corners.
  static constexpr int kFileNameStep = 2;

  // Zooms to the pending box grown by a quarter and waits for the click that places it.
  void PrepareFitBox();
  // Asks for the file; false when the user cancels.
  bool AskImageFile();
  // Reads the picture's size and adds the entity; false (with the message
  // shown) when the file cannot be read.
  bool LoadImageFile();

  QString m_fileName;
  CFPoint m_first;
  CFPoint m_second;
  CFRect m_pendingRect;
  bool m_fixedBox = false;
  bool m_drawnFirst = false;
  bool m_snapshot = false;
  bool m_bandDrawn = false;
};
