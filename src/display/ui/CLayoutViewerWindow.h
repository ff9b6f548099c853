// The layout viewer ("VL"): one layout of the drawing drawn fitted into a
// small tool window, with "<< Prev" and "Next >>" and a right-click list of
// the layouts. Any number may be open; none changes the drawing.
#pragma once

#include "app/DrawingChange.h"
#include "controls/CDialogEx.h"
#include "display/CViewWorld.h"
#include "geometry/CFRect.h"

#include <QImage>

class DrawingDocument;
class QPushButton;

class CLayoutViewerWindow : public CDialogEx, private DrawingChangeListener {
  Q_OBJECT
public:
  static constexpr int kPrevId = 1313;
  static constexpr int kNextId = 1314;
  static constexpr int kLayoutTimer = 9;
  static constexpr int kRefreshMenuId = 1000;
  static const QString kPlacementKey;

  CLayoutViewerWindow(DrawingDocument& document, int layoutIndex, QWidget* parent);
  ~CLayoutViewerWindow() override;

  // The tab indices of the layouts, in tab order.
  [[nodiscard]] std::vector<int> LayoutTabs() const;
  [[nodiscard]] int LayoutIndex() const { return m_layoutIndex; }
  void SetLayoutIndex(int index);
  void Prev();
  void Next();
  void DrawLayout();
  // After tab changes: the index stays among the layouts; false: none is left.
  bool Refresh();
  // The drawing still has a layout for it to show.
  [[nodiscard]] bool Stays() const { return !LayoutTabs().empty(); }

  [[nodiscard]] const CFRect& ShownRect() const { return m_shownRect; }
  [[nodiscard]] const QString& HintText() const { return m_hintText; }
  [[nodiscard]] const QImage& PictureImage() const { return m_image; }
  [[nodiscard]] QWidget* Picture() const { return m_picture; }
  // Fills the layouts menu: ids 1 to n, a separator, "Refresh".
  void FillLayoutMenu(class QMenu& menu) const;
  // A chosen menu id: a layout, or Refresh.
  void OnMenuId(int id);

  void OnTimer(int id) override;
  // The document is no longer heard (the window is going).
  void StopListening();
  void PaintPicture(QWidget& picture);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;
  void OnInitDialog() override;

private:
  // The layout tab's objects fitted into the picture, in fast display.
  void DrawLayoutObjects(int tab);
  void OnDrawingChanged(const DrawingChange& change) override;
  void LayoutControls();

  DrawingDocument& m_document;
  int m_layoutIndex = 0;
  QWidget* m_picture = nullptr;
  QPushButton* m_prev = nullptr;
  QPushButton* m_next = nullptr;
  QImage m_image;
  CFRect m_shownRect;
  QString m_hintText;
  bool m_busy = false;
  bool m_menuOpen = false;
  bool m_listening = true;
  int m_stripHeight = 22;
};

// "VL": false with the message when the drawing has no layouts.
bool OpenLayoutViewer(DrawingDocument& document, QWidget* parent);
[[nodiscard]] const std::vector<CLayoutViewerWindow*>& GetLayoutViewers();
void RefreshLayoutViewers();
void RedrawLayoutViewers();
void CloseLayoutViewer(CLayoutViewerWindow* viewer);
void CloseAllLayoutViewers();
// Closes every viewer unless each one stays; true when they were closed.
bool CloseLayoutViewersUnlessAllStay();
