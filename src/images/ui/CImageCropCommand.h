// "/CROP" crops the image the command was started on to a window picked
// inside it: the cropped picture is written beside its file (or into the
// data folder's "Images/") and a new image of it takes the old one's place,
// in one undo level.
#pragma once

#include "commands/CCommand.h"

class CBitmapObject;

class CImageCropCommand : public CCommand {
  DECLARE_SERIAL(CImageCropCommand)

public:
  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Crop Image"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

private:
  // Writes the cropped picture and replaces the image; false with the
  // message shown when the picture cannot be cropped or written.
  bool CropTo(const CFRect& window);

  CBitmapObject* m_image = nullptr;
  CFPoint m_first;
  CFPoint m_second;
  bool m_bandDrawn = false;
};
