// The birds-eye and magnify tool window: the whole drawing drawn small with a
// red frame over the part the drawing view shows, or the area around the
// cursor drawn enlarged. A click or drag in the picture moves the drawing
// view there. It never changes the drawing.
#pragma once

#include "app/DrawingChange.h"
#include "controls/CDialogEx.h"
#include "display/CViewWorld.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QImage>
#include <QPointer>

#include <functional>

class CDrawObjectPtrArray;
class DrawingDocument;
class ViewWindow;
class QMenu;

class CZoomBirdsEyeDialog : public CDialogEx, private DrawingChangeListener {
  Q_OBJECT
public:
  // Appends the running command's preview objects (borrowed: they stay the command's).
  using PreviewSource = std::function<void(CDrawObjectPtrArray& objects)>;

  static constexpr int kTemplateId = 2001;
  static constexpr int kPictureId = 1302;
  static constexpr int kGripStripId = 1426;
  // Timers of the window; each stops itself when it fires.
  static constexpr int kRedrawTimer = 0;
  static constexpr int kFirstHintTimer = 1;
  static constexpr int kLastHintTimer = 4;
  static constexpr int kFrameTimer = 10;
  // Left strip that moves the window instead of the view.
  static constexpr int kGripWidth = 18;
  static constexpr int kSettingsMenuId = 33134;
  static const QString kPlacementKey;

  CZoomBirdsEyeDialog(ViewWindow& view, QWidget* viewWidget, DrawingDocument* document, bool magnify,
                      QWidget* parent);
  ~CZoomBirdsEyeDialog() override;

  [[nodiscard]] bool IsMagnify() const { return m_magnify; }
  // Switches mode, changes the strip and redraws.
  void SetMagnify(bool magnify);

  void Redraw();
  void UpdateViewFrame();
  // The picture position (in picture pixels) becomes the view's centre.
  void PanDrawingView(const QPoint& picturePosition);
  // After each paint of the drawing view.
  void IdleRefresh();
  void MarkStale() { m_stale = true; }
  [[nodiscard]] bool IsStale() const { return m_stale; }

  // The magnify picture shows these previews over the drawing's objects.
  void SetPreviewSource(PreviewSource source) { m_previewSource = std::move(source); }
  void FollowCursor(const CFPoint& point);
  void MagnifierWheel(int delta);
  // "Z1": the view shows the magnified rectangle.
  void TransferMagnifyZoom();
  // "Z2": dynamic and fixed magnification swap; the prompt line text.
  QString ToggleFixedZoom();
  // The settings dialog of the magnify menu; OK stores and redraws.
  void OpenMagnifySettings();

  void OnTimer(int id) override;
  // The document and the view are no longer heard (the window is going).
  void StopListening();

  // What the picture shows and how it maps (tests read these).
  [[nodiscard]] const CViewWorld& PictureTransform() const { return m_pictureWorld; }
  [[nodiscard]] const CFRect& ShownRect() const { return m_shownRect; }
  [[nodiscard]] const CFRect& FrameRect() const { return m_frameRect; }
  [[nodiscard]] const CFRect& LastFrameRect() const { return m_lastFrameRect; }
  [[nodiscard]] bool IsFrameDrawn() const { return m_frameDrawn; }
  // The frame on the picture, in picture pixels, clamped to the picture.
  [[nodiscard]] QRect FrameDeviceRect() const { return m_frameDevice; }
  [[nodiscard]] const CFRect& MagnifiedRect() const { return m_magnifiedRect; }
  [[nodiscard]] double MagnifyFactor() const { return m_magnifyFactor; }
  [[nodiscard]] bool IsHintShown() const { return m_hintShown; }
  [[nodiscard]] const QString& HintText() const { return m_hintText; }
  [[nodiscard]] QWidget* Picture() const { return m_picture; }
  [[nodiscard]] const QImage& PictureImage() const { return m_image; }
  // The last prompt line text of a wheel step or Z2 (the window has no prompt).
  [[nodiscard]] const QString& PromptText() const { return m_promptText; }

  // Paints the picture: image, frame overlay and magnify crosshair.
  void PaintPicture(QWidget& picture);

protected:
  void OnInitDialog() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void reject() override;

private:
  void OnDrawingChanged(const DrawingChange& change) override;
  void LayoutControls();
  void SetupPictureTransform();
  // The drawing's displayed objects; the magnify picture also the running
  // command's previews and the reference and construction points. False
  // when input cut the drawing short.
  bool DrawObjectsInto(QImage& image, bool magnify);
  void RedrawBirdsEye();
  void RedrawMagnify();
  void ShowHint(const QString& text);
  [[nodiscard]] CFPoint ViewPixelToWorld(const QPointF& pixel) const;
  void OnPictureMouse(QMouseEvent* event, bool press);
  void ShowMagnifyMenu(const QPoint& globalPosition);
  [[nodiscard]] quint64 DrawingKey() const;

  ViewWindow& m_view;
  QPointer<QWidget> m_viewWidget;
  DrawingDocument* m_document;
  QWidget* m_picture = nullptr;
  QWidget* m_grip = nullptr;
  QImage m_image;
  CViewWorld m_pictureWorld;
  CFRect m_shownRect;
  CFRect m_frameRect;
  CFRect m_lastFrameRect;
  QRect m_frameDevice;
  bool m_frameDrawn = false;
  bool m_stale = false;
  bool m_busy = false;
  bool m_magnify = false;
  double m_magnifyFactor = 1.0;
  CFPoint m_magnifyCentre;
  CFRect m_magnifiedRect;
  QPoint m_lastMouse{-1, -1};
  bool m_hintShown = false;
  QString m_hintText;
  QString m_promptText;
  int m_stripHeight = 22;
  quint64 m_drawingKey = 0;
  QPoint m_gripPress;
  bool m_movingWindow = false;
  PreviewSource m_previewSource;
};

// The program-wide single window (null when closed).
CZoomBirdsEyeDialog* GetBirdsEyeWindow();
void MarkBirdsEyeStale();
void IdleRefreshBirdsEye();
void MagnifierFollowCursor(const CFPoint& point);
void MagnifierWheel(int delta);
// "ZE" (false) and "ZG" (true): open, switch mode or close the single window.
// previews: where the magnify picture takes the running command's previews.
void ToggleBirdsEyeWindow(bool magnifyCommand, ViewWindow& view, QWidget* viewWidget,
                          DrawingDocument* document, QWidget* parent,
                          CZoomBirdsEyeDialog::PreviewSource previews = {});
// Main window closing: which mode was open is remembered, placement saved.
void CloseBirdsEye();
