// "GF" places a geo-referenced picture (a world file beside it, or GeoTIFF
// tags in it) at its true position and size, its map units (feet or metres)
// turned into drawing units.
#pragma once

#include "commands/CCommand.h"

class CGeoImageCommand : public CCommand {
  DECLARE_SERIAL(CGeoImageCommand)

public:
  ~CGeoImageCommand() override;

  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Geo Image"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  // A macro's file name; "~" opens the dialog.
  bool OnTextInput(const QString& text) override;

  // The file placed without asking (a macro's or a test's); empty asks.
  void SetFileName(const QString& path) { m_fileName = path; }
  // Reads the picture and its geo-reference and adds the image; false (with
  // the message shown) when the picture or its geo-reference cannot be read.
  bool LoadGeoImage();

private:
  QString m_fileName;
};
