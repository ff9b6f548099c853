// The birds-eye and magnify commands: "ZE" opens or closes the birds-eye
// window, "ZG" the magnify window (each switches the other's mode), "Z1"
// copies the magnified area to the drawing view and "Z2" switches dynamic
// and fixed magnification; "VL" opens a layout viewer; ".MAGNIFIER" arms or
// disarms the view's magnifier lens. All are transparent and end at once.
#pragma once

#include "commands/CCommand.h"

class CZoomBirdsEyeCommand : public CCommand {
  DECLARE_SERIAL(CZoomBirdsEyeCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Zoom Birdseye"); }
};

class CMagnifyBirdsEyeCommand : public CCommand {
  DECLARE_SERIAL(CMagnifyBirdsEyeCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Zoom Magnify"); }
};

class CZoomMagnifyCommand : public CCommand {
  DECLARE_SERIAL(CZoomMagnifyCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Zoom Transfer"); }
};

class CZoomMagnifyFixedCommand : public CCommand {
  DECLARE_SERIAL(CZoomMagnifyFixedCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Zoom Magnify Fixed"); }
};

class CViewLayoutsCommand : public CCommand {
  DECLARE_SERIAL(CViewLayoutsCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("View Layout Tabs"); }
};

class CMagnifierLensCommand : public CCommand {
  DECLARE_SERIAL(CMagnifierLensCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Magnifier Lens"); }
};
