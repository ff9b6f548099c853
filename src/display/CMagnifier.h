// The drawing view's magnifying lens: while magnifier mode is armed, a left
// press shows a square lens centred on the press that enlarges the view's
// own picture under it; the release puts the picture back. It works on a
// copy of the picture taken at the press and never redraws the drawing.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// What the lens needs of the view it is shown on.
class MagnifierSurface {
public:
  virtual ~MagnifierSurface() = default;
  // The picture the view shows now, the client size.
  [[nodiscard]] virtual QImage CapturePicture() = 0;
  virtual void ShowPicture(const QImage& picture) = 0;
  // Mouse capture and the hidden cursor while the lens is shown.
  virtual void CaptureMouse(bool on) = 0;
};

class CMagnifier {
public:
  // Reads "MG_Size", "MG_Magnification" and "MG_Round" (the outline) from
  // the registry; answers 1.
  int Init();
  void Activate(MagnifierSurface* view, QSize client);
  // Magnifier mode ends without a press.
  void Deactivate();
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void MoveLens(int x, int y, bool first);

  [[nodiscard]] bool IsDragging() const { return m_dragging; }
  [[nodiscard]] int GetLensSize() const { return m_size; }
  [[nodiscard]] int GetMagnification() const { return m_magnification; }
  [[nodiscard]] bool HasOutline() const { return m_outline; }
  // Right and bottom inclusive, as QRect keeps them.
  [[nodiscard]] QRect GetLensRect() const { return m_lens; }
  // Where the lens draws and the pixels of the copy it enlarges, for a lens
  // centred at (x, y) on a client of that size.
  [[nodiscard]] QRect LensRect(int x, int y) const;
  [[nodiscard]] QRect DestinationRect(const QRect& lens, QSize client) const;
  [[nodiscard]] QRect SourceRect(int x, int y, const QRect& destination) const;

private:
  void DrawMagnified(QImage& picture) const;
  void DrawOutline(QImage& picture) const;

  MagnifierSurface* m_view = nullptr;  // not owned
  QImage m_screenCopy;
  QImage m_saveUnder;
  QImage m_shown;
  bool m_dragging = false;
  bool m_captured = false;
  QSize m_client;
  QRect m_lens;
  QRect m_previousLens;
  int m_centreX = 0;
  int m_centreY = 0;
  int m_size = 300;
  int m_magnification = 3;
  bool m_outline = true;
};
