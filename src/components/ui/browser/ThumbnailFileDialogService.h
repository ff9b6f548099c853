// Open dialogs for native drawings, components and hatch patterns go to the
// thumbnail file dialog while "ShowDrawingThumbnail", "ShowComponentThumbnail"
// or "ShowHatchThumbnail" is on (hatches in its hatch form);
// every other request goes to the service it stands in front of.
#pragma once

#include "controls/FileDialogService.h"

class ThumbnailFileDialogService : public FileDialogService {
public:
  explicit ThumbnailFileDialogService(FileDialogService& standard) : m_standard(standard) {}
  FileDialogAnswer Run(const FileDialogRequest& request) override;

  // The extension, without its dot, of a request the thumbnail dialog takes
  // ("zqd", "zqc" or "zqh"); empty when the standard dialog is to show it.
  [[nodiscard]] static QString ThumbnailKind(const FileDialogRequest& request);

private:
  FileDialogService& m_standard;
};
