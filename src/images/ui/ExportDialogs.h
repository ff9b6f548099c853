// The export command's three questions: what to export, the bitmap's size,
// background and colour, and where the bitmap goes.
#pragma once

#include "controls/CDialogEx.h"

#include <QSize>

// The first two switch the digitizer off while they live (the base puts it back).

// "Export File Type": a bitmap of the view, a DWG or DXF drawing, or the
// survey points; each button stores its choice and ends with OK.
class CExportBitmapOrVectorDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 293;
  enum ItemId : int { kBitmap = 1313, kDwgDxf = 1314, kPoints = 1315 };
  enum Choice : int { kChoiceNone = 0, kChoiceBitmap = 1, kChoiceDwg = 2, kChoicePoints = 3 };

  explicit CExportBitmapOrVectorDialog(QWidget* parent = nullptr);

  int m_choice = kChoiceNone;

private:
  void Choose(int choice);
};

// "Bitmap Size": the size radios and fields, the background and grey. "Next
// >>>" stores "ImageWidth", "ImageHeight", "ImageInColor" and
// "ImageBackgroundColor" and sets m_next; a size that is no whole number or
// out of range is refused with a message and the dialog stays.
class CExportBitmapSizeDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 291;
  enum ItemId : int {
    k320 = 1378,
    k640 = 1379,
    k800 = 1380,
    k1024 = 1381,
    kUserSize = 1383,
    kFullView = 1384,
    kWidth = 1221,
    kHeight = 1222,
    kUseCurrent = 1387,
    kWhite = 1388,
    kBlack = 1392,
    kGrayscale = 1284,
  };

  // The view's client size: the full-view size is 4 pixels less each way.
  explicit CExportBitmapSizeDialog(QSize viewClientSize, QWidget* parent = nullptr);

  [[nodiscard]] QSize FullViewSize() const { return m_fullView; }
  void accept() override;

  int m_width = 0;
  int m_height = 0;
  bool m_grayscale = false;
  bool m_next = false;

private:
  void ChooseSize(int width, int height);
  void FillFields();

  QSize m_fullView;
};

// "Export Bitmap": clipboard, file or e-mail, preset from "ImageSave"; OK
// stores the choice back into it.
class CExportBitmapToDialog : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 294;
  enum ItemId : int { kClipboard = 1378, kFile = 1379, kEmail = 1380 };
  enum Choice : int { kChoiceNone = 0, kChoiceClipboard = 2, kChoiceFile = 3, kChoiceEmail = 4 };

  explicit CExportBitmapToDialog(QWidget* parent = nullptr);

  void accept() override;

  int m_choice = kChoiceNone;
};
