// The image context menu's editing commands on the processor's current
// object: "/RESCALEIMAGE" scales the image by two reference points and the
// distance they should have, "/FADEIMAGE" fades it to the chosen menu
// level, ".CONTEXTIMAGEPAGE" shows another page of a multi-page picture,
// ".TF" and ".TB" move it in front of or behind the other objects, ".DF"
// toggles its drawn-first mark. Each change but ".DF" is one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/CSelectionRescaleCommand.h"

class CBitmapObject;

// The image replaced by a copy faded to level percent (0 to 100), in one
// undo level; true when the copy is drawn first, so the caller redraws the
// whole view (it lies behind the other objects).
bool ApplyImageFade(CCommand& command, CBitmapObject& image, int level);
// The level of a fade item of the image context menu (0 ... 99); 0 for any other id.
[[nodiscard]] int FadeLevelOfMenuId(quint32 id);

class CRescaleImageCommand : public CSelectionRescaleCommand {
  DECLARE_SERIAL(CRescaleImageCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CFadeImageCommand : public CCommand {
  DECLARE_SERIAL(CFadeImageCommand)

public:
  [[nodiscard]] bool Start() override;
  // The fade item the menu was left by; "/FADEIMAGE" reads it once.
  static void SetChosenMenuId(quint32 id);
};

class CSetImagePageCommand : public CCommand {
  DECLARE_SERIAL(CSetImagePageCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CImageToFrontCommand : public CCommand {
  DECLARE_SERIAL(CImageToFrontCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CImageToBackCommand : public CCommand {
  DECLARE_SERIAL(CImageToBackCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CDrawImageFirstCommand : public CCommand {
  DECLARE_SERIAL(CDrawImageFirstCommand)

public:
  [[nodiscard]] bool Start() override;
};
