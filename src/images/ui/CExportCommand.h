// "XP": exports the current view as a picture (to the clipboard, a picture
// file with its world file, or a new e-mail), the drawing as DWG or DXF, or
// the survey points. Every choice is a modal dialog; the command ends in Start.
#pragma once

#include "commands/CCommand.h"

class CISImageEx;
class CFRect;

class CExportCommand : public CCommand {
  DECLARE_SERIAL(CExportCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Export"); }
  [[nodiscard]] bool Start() override;

  // The picture to the clipboard; "Bitmap copied to clipboard!" on the prompt line.
  void ExportViewBitmapToClipboard();
  // The picture and its world file to the path (".JPG", ".GIF", ".BMP",
  // ".PNG" or ".TIF"); 1 when the picture was written, else 0 with the
  // reason shown.
  int ExportViewBitmapToFile(const QString& path);
  // The file dialog, then ExportViewBitmapToFile.
  void ExportBitmapToChosenFile();
  // The picture as "<title>.jpg" in the data folder, then a new e-mail with it.
  void ExportBitmapToEmail();
  // "Bitmap Size" (unless the whole view is asked for), then ExportBitmapToChosenFile.
  void ExportBitmapWithSizeDialog();
  // The file dialog, then the drawing written as DWG or DXF by the chosen extension.
  void ExportDWG();

  // A file capture takes the view's whole client area at its own size.
  void SetWholeView(bool on) { m_wholeView = on; }

private:
  // The picture of the drawing at "ImageWidth" x "ImageHeight" (the client
  // area for a file capture of the whole view) on the export background, in
  // colour or grey; window receives its world rectangle. False with the
  // reason shown when there is no picture.
  bool CaptureView(bool forFile, CISImageEx& copy, CFRect& window);
  // The drawing's title for the proposed file names.
  [[nodiscard]] QString DrawingTitle();

  bool m_wholeView = false;
};
