// The preview pane: draws drawing objects and components through the view
// transform and the world device context into a picture that a window shows,
// draws image files into it, and saves it as an 8-bit cached bitmap.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"
#include "platform/ColorRef.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class CDrawObject;
class CDrawObjectPtrArray;
class DrawingDocument;
class CViewWorld;

// The window a pane draws into: it shows the last picture drawn for it.
class CPreviewWindow : public QWidget {
  Q_OBJECT
public:
  explicit CPreviewWindow(QWidget* parent = nullptr);
  // The client size; the picture is drawn at this size.
  [[nodiscard]] QImage& Picture();
  [[nodiscard]] const QImage& Picture() const { return m_picture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage m_picture;
};

// Flags of a drawing request.
enum PreviewFlags : int {
  kPreviewReferencePoints = 1,  // the first drawing option of the objects
  kPreviewWide = 2,             // with kPreviewGrey: the extents grown by 1.75
  kPreviewGrey = 4,             // grey background, extents grown by 1.15
};

class CPreview {
public:
  // Draws with the document's drawing loop.
  explicit CPreview(DrawingDocument& document);
  virtual ~CPreview();
  CPreview(const CPreview&) = delete;
  CPreview& operator=(const CPreview&) = delete;

  // Dark and black drawing backgrounds are kept, any other becomes light grey.
  [[nodiscard]] COLORREF GetBackgroundColor() const { return m_background; }
  void Clear(QImage& picture) const;
  void Clear(CPreviewWindow& window) const;
  // Fits the objects' extents into the picture and draws them; false for a
  // request that arrives while a drawing is in progress (it cancels that one).
  bool DrawObjects(QImage& picture, const CDrawObjectPtrArray& objects, int flags);
  bool DrawObjectsPreview(CPreviewWindow& window, const CDrawObjectPtrArray& objects, int flags);
  bool DrawObjectPreview(CPreviewWindow& window, CDrawObject& object, int flags);
  // Draws, then caches the picture as the bitmap path with the extension "bmp".
  bool DrawFilePreview(CPreviewWindow& window, const CDrawObjectPtrArray& objects, const QString& bitmapPath,
                       int flags);
  // Draws the image file stretched over the window; false when it cannot be
  // read, else true only when its size is within 10 pixels of the window's.
  bool DrawImageFile(CPreviewWindow& window, const QString& path) const;
  // The view transform DrawObjects sets up for a picture of that size.
  [[nodiscard]] CViewWorld ViewFor(QSize size, const CDrawObjectPtrArray& objects, int flags) const;
  // The world point under a device point of a picture of that size.
  [[nodiscard]] CFPoint WorldPointOf(QSize size, const CDrawObjectPtrArray& objects, QPoint device,
                                     int flags) const;
  [[nodiscard]] bool IsBusy() const { return m_busy; }
  // Set while a drawing was cancelled by a second request.
  [[nodiscard]] bool WasInterrupted() const { return m_interrupted; }

  // Writes the picture as an 8-bit palette BMP, making missing folders; an
  // error text (empty on success) says what failed.
  static QString SaveWindowBitmap(const QImage& picture, const QString& path);
  // At most count lines of a text file; false when it cannot be opened.
  static bool ReadFirstLines(const QString& path, QStringList& lines, int count);

private:
  DrawingDocument& m_document;
  COLORREF m_background;
  bool m_busy = false;
  bool m_interrupted = false;
};
