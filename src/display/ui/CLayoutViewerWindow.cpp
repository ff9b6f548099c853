// The layout viewers: each draws one layout's objects fitted into its picture.
#include "display/ui/CLayoutViewerWindow.h"

#include "app/CDrawingTabs.h"
#include "app/DrawParams.h"
#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "config/ValueText.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/ScreenMetrics.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <memory>

// Shows small tool windows that each render one layout tab of the document into an off-screen
// image and display it with a band naming the layout. Document changes, resizing and the Prev and
// Next buttons only start a short timer; when it fires, DrawLayout renders the image anew, while
// painting just copies the finished image. The layout index counts layout tabs alone, so it has to
// go through LayoutTabs before it can address a tab of the document. A static list holds the open
// viewers, and the functions at the end open, refresh, redraw and close them through it.
const QString CLayoutViewerWindow::kPlacementKey = QStringLiteral("Dialog\\ViewLayouts");

namespace {

const QColor kLayoutHintBand(252, 235, 160);
constexpr int kHintBandHeight = 18;

std::vector<CLayoutViewerWindow*>& Viewers() {
  static std::vector<CLayoutViewerWindow*> viewers;
  return viewers;
}

class CLayoutPicture : public QWidget {
public:
  CLayoutPicture(CLayoutViewerWindow& owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    // Qt then does not erase the widget before each paint, which avoids flicker as the image is
    // drawn over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override { m_owner.PaintPicture(*this); }

private:
  CLayoutViewerWindow& m_owner;
};

}  // namespace

CLayoutViewerWindow::CLayoutViewerWindow(DrawingDocument& document, int layoutIndex, QWidget* parent)
    : CDialogEx(2001, parent), m_document(document), m_layoutIndex(std::max(0, layoutIndex)) {
  setWindowFlags(Qt::Tool);
  setWindowTitle(QStringLiteral("View Layout Tabs"));
  m_stripHeight = IsLargeFonts() ? 28 : 22;
  resize(275, 202);
  m_picture = new CLayoutPicture(*this, this);
  // Sends the picture's context menu and wheel events through eventFilter of this window.
  m_picture->installEventFilter(this);
  m_prev = new QPushButton(QStringLiteral("<< Prev"), this);
  m_next = new QPushButton(QStringLiteral("Next >>"), this);
  SetItemId(m_prev, kPrevId);
  SetItemId(m_next, kNextId);
  connect(m_prev, &QPushButton::clicked, this, [this] { Prev(); });
  connect(m_next, &QPushButton::clicked, this, [this] { Next(); });
  auto* close = new QToolButton(this);
  SetItemId(close, 8);
  close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { reject(); });
  // The document is given a pointer to this window, so StopListening must run before the window is
  // destroyed.
  m_document.AddChangeListener(this);
  LayoutControls();
}

CLayoutViewerWindow::~CLayoutViewerWindow() {
  // CloseLayoutViewer may have done both steps already; the listening flag and an erase that finds
  // nothing make repeating them harmless.
  StopListening();
  std::erase(Viewers(), this);
}

void CLayoutViewerWindow::StopListening() {
  if (m_listening)
    m_document.RemoveChangeListener(this);
  m_listening = false;
}

void CLayoutViewerWindow::OnInitDialog() {
  CDialogEx::OnInitDialog();
  RestorePlacement(kPlacementKey, 1);
  LayoutControls();
  DrawLayout();
}

// Closing by button or Escape goes through the common path, so the placement is saved and the
// viewer leaves the list instead of merely being hidden.
void CLayoutViewerWindow::reject() {
  CloseLayoutViewer(this);
}

void CLayoutViewerWindow::OnDrawingChanged(const DrawingChange& /*change*/) {
  // Drawing waits for the timer, so it does not run in the middle of the document's own
  // notification.
  StartTimer(kLayoutTimer, 10);
}

// Maps layout positions to tab indices: if tabs 1 and 3 of four are layouts, the result is {1, 3}
// and layout index 1 means tab 3. It is built afresh on each call, so it cannot go stale when tabs
// change.
std::vector<int> CLayoutViewerWindow::LayoutTabs() const {
  std::vector<int> tabs;
  CDrawingTabs& list = m_document.GetDrawingTabs();
  for (int i = 0; i < list.GetCount(); ++i) {
    if (list.IsLayoutTab(i))
      tabs.push_back(i);
  }
  return tabs;
}

void CLayoutViewerWindow::LayoutControls() {
  const int w = width();
  const int h = height();
  if (QWidget* close = Item(8))
    close->setGeometry(1, 1, 16, 16);
  const int buttonHeight = m_stripHeight;
  // At the initial 275 x 202 with a 22-pixel strip the picture is 253 x 174 and ends at y = 175,
  // above the buttons at y = 178. The lower limit of 1 keeps a tiny window from asking DrawLayout
  // for an empty image.
  m_picture->setGeometry(19, 1, std::max(1, w - 22), std::max(1, h - 5 - m_stripHeight - 1));
  const int buttonWidth = m_prev->sizeHint().width();
  m_prev->setGeometry(19, h - buttonHeight - 2, buttonWidth, buttonHeight);
  m_next->setGeometry(19 + buttonWidth, h - buttonHeight - 2, buttonWidth, buttonHeight);
}

void CLayoutViewerWindow::resizeEvent(QResizeEvent* event) {
  CDialogEx::resizeEvent(event);
  LayoutControls();
  StartTimer(kLayoutTimer, 10);
}

void CLayoutViewerWindow::SetLayoutIndex(int index) {
  // Only the lower end is limited here; DrawLayout shows a plain background for an index past the
  // last layout.
  m_layoutIndex = std::max(0, index);
  DrawLayout();
}

void CLayoutViewerWindow::Prev() {
  if (m_layoutIndex <= 0)
    BeepUnlessExpert(0);
  else
    --m_layoutIndex;
  StartTimer(kLayoutTimer, 10);
}

void CLayoutViewerWindow::Next() {
  if (m_layoutIndex + 1 >= int(LayoutTabs().size()))
    BeepUnlessExpert(0);
  else
    ++m_layoutIndex;
  StartTimer(kLayoutTimer, 10);
}

void CLayoutViewerWindow::DrawLayout() {
  // A call that arrives while a drawing is under way is dropped, because it would replace the
  // image being painted into.
  if (m_busy)
    return;
  m_busy = true;
  const std::vector<int> tabs = LayoutTabs();
  const Settings& values = *GetSettingValues();
  const QColor background(GetRValue(values.BackgroundColor), GetGValue(values.BackgroundColor),
                          GetBValue(values.BackgroundColor));
  // A new image on every run follows the picture's current size, and the fill gives it defined
  // pixels even when there is no layout to draw.
  m_image = QImage(m_picture->size(), QImage::Format_RGB32);
  m_image.fill(background);
  if (m_layoutIndex < int(tabs.size())) {
    // The layout is drawn with its own tab settings, made current for the
    // picture only; the current tab and its settings come back afterwards.
    const int tab = tabs[size_t(m_layoutIndex)];
    CDrawingTabs& list = m_document.GetDrawingTabs();
    list.VisitTab(tab, [&] { DrawLayoutObjects(tab); });
    const QString name = GetFileBaseName(list.GetTabNames().value(tab));
    m_hintText = QStringLiteral(" <%1> - Click here for Layout list").arg(name);
    m_prev->setEnabled(m_layoutIndex > 0);
    m_next->setEnabled(m_layoutIndex + 1 < int(tabs.size()));
  } else {
    m_hintText.clear();
    // The close is queued because callers still use this viewer after DrawLayout returns.
    // RedrawLayoutViewers, for one, is walking the list from which closing removes it.
    if (tabs.empty())
      QMetaObject::invokeMethod(this, [this] { CloseLayoutViewer(this); }, Qt::QueuedConnection);
  }
  m_busy = false;
  m_picture->update();
  update();
}

void CLayoutViewerWindow::DrawLayoutObjects(int tab) {
  CDrawingTabs& list = m_document.GetDrawingTabs();
  const CDrawObjectArray& objects = list.GetObjectArray(tab);
  const CLayerTable& layers = list.GetLayerTable(tab);
  CFRect extents;
  for (const auto& object : objects) {
    // Only erased objects are left out here, while the drawing below also skips objects on layers
    // that are not displayed. Hidden layers therefore still count towards the scale of the
    // picture.
    if (object->IsErased())
      continue;
    CFRect box;
    object->GetExtentsXf(box, CFTransform());
    extents.UnionRect(box);
  }
  m_shownRect = extents;
  CViewWorld world;
  world.SetMargin(1);
  world.SetDeviceRect({0, 0, m_picture->width(), m_picture->height()});
  world.SetWorldRect(extents);
  Settings& settings = *GetSettingValues();
  // The layout's own background.
  m_image.fill(QColor(GetRValue(settings.BackgroundColor), GetGValue(settings.BackgroundColor),
                      GetBValue(settings.BackgroundColor)));
  // The settings are shared with the rest of the program, so each value about to be overwritten is
  // first handed to a saver that lives until the end of this method. The savers must come before
  // the assignments, or they would hold the simplified values.
  CTemp::Saver<int> fastText(&settings.FastText);
  CTemp::Saver<int> noLinetypes(&settings.DisableLT);
  CTemp::Saver<int> noWidths(&settings.DisableLW);
  CTemp::Saver<int> noImages(&settings.DisableImage);
  CTemp::Saver<int> hatches(&settings.HatchDisplay);
  settings.FastText = settings.DisableLT = settings.DisableLW = settings.DisableImage = 1;
  settings.HatchDisplay = 0;
  PainterDeviceContext output(m_image);
  CWorldDC dc(output, world);
  CDrawObjectPtrArray shown;
  for (const auto& object : objects) {
    if (!object->IsErased() && layers.IsObjectDisplayed(*object))
      shown.Add(object.get());
  }
  // Through the document's drawing loop, which selects each object's pen,
  // for the layout's whole extents; the view's own interruption stays as it was.
  DrawingLoopHost& host = m_document.GetDrawingLoopHost();
  const CFRect drawRect = m_document.GetDrawWorldRect();
  const bool viewInterrupted = host.IsRedrawInterrupted();
  // Runs on every way out, including an exception. Both values were read above, before the lines
  // below replace them, so the main view continues with its own rectangle and interruption state.
  const auto restore = qScopeGuard([&] {
    host.SetRedrawInterrupted(viewInterrupted);
    m_document.SetDrawWorldRect(drawRect);
  });
  m_document.SetDrawWorldRect(world.GetWorldRect());
  host.SetRedrawInterrupted(false);
  m_document.DrawObjects(shown, dc, &GetIdentityMatrix(), DrawParams(m_document));
}

bool CLayoutViewerWindow::Refresh() {
  const int count = int(LayoutTabs().size());
  // Has to precede the clamp, whose upper bound would be -1 for no layouts, below its lower bound.
  // False tells RefreshLayoutViewers that nothing is left to show.
  if (count == 0)
    return false;
  // If layouts were removed, the viewer moves to the last one: index 4 with three layouts left
  // becomes 2.
  m_layoutIndex = std::clamp(m_layoutIndex, 0, count - 1);
  StartTimer(kLayoutTimer, 10);
  return true;
}

void CLayoutViewerWindow::OnTimer(int id) {
  if (id == kLayoutTimer) {
    // Stopped first so that each request leads to one drawing instead of a repeating one.
    StopTimer(id);
    DrawLayout();
    return;
  }
  CDialogEx::OnTimer(id);
}

void CLayoutViewerWindow::PaintPicture(QWidget& picture) {
  QPainter painter(&picture);
  painter.drawImage(0, 0, m_image);
  if (m_hintText.isEmpty())
    return;
  // The band of the layout's name along the bottom.
  const int left = 2 * m_prev->width() - 19;
  // With buttons 80 pixels wide the band starts at 141. Its width is that of the whole picture,
  // and the part beyond the right edge is clipped.
  const QRect band(std::max(0, left), picture.height() - kHintBandHeight, picture.width(), kHintBandHeight);
  painter.fillRect(band, kLayoutHintBand);
  QFont font = this->font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_hintText);
}

void CLayoutViewerWindow::FillLayoutMenu(QMenu& menu) const {
  CDrawingTabs& list = m_document.GetDrawingTabs();
  const QStringList names = list.GetTabNames();
  const std::vector<int> tabs = LayoutTabs();
  for (size_t i = 0; i < tabs.size(); ++i) {
    QAction* action = menu.addAction(GetFileBaseName(names.value(tabs[i])));
    // Ids start at 1 because 0 is what an action without data converts to; OnMenuId subtracts the
    // 1 again.
    action->setData(int(i) + 1);
    action->setCheckable(true);
    action->setChecked(int(i) == m_layoutIndex);
  }
  menu.addSeparator();
  menu.addAction(QStringLiteral("Refresh"))->setData(kRefreshMenuId);
}

void CLayoutViewerWindow::OnMenuId(int id) {
  // The layouts are counted again here, since they may have changed while the menu was open. An id
  // outside the range leaves the index alone and just redraws.
  if (id >= 1 && id <= int(LayoutTabs().size()))
    m_layoutIndex = id - 1;
  DrawLayout();
}

bool CLayoutViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_picture) {
    if (event->type() == QEvent::ContextMenu) {
      // The menu runs its own event loop, so a second request can arrive before the first has
      // returned; it is swallowed.
      if (m_menuOpen)
        return true;
      StopTimer(kLayoutTimer);
      QMenu menu(this);
      FillLayoutMenu(menu);
      m_menuOpen = true;
      QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      m_menuOpen = false;
      if (chosen)
        OnMenuId(chosen->data().toInt());
      return true;
    }
    if (event->type() == QEvent::Wheel) {
      StartTimer(kLayoutTimer, 50);
      return true;
    }
  }
  return CDialogEx::eventFilter(watched, event);
}

// ---- Program-wide

bool OpenLayoutViewer(DrawingDocument& document, QWidget* parent) {
  CDrawingTabs& list = document.GetDrawingTabs();
  std::vector<int> tabs;
  // Stays 0, the first layout, unless the current tab is itself a layout. If tabs 1 and 2 are
  // layouts and tab 2 is current, the viewer opens at index 1.
  int current = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    if (!list.IsLayoutTab(i))
      continue;
    if (i == list.GetCurrentIndex())
      current = int(tabs.size());
    tabs.push_back(i);
  }
  if (tabs.empty()) {
    tv::MessageBox(QStringLiteral("No Layouts exist - command aborted"), MB_OK);
    return false;
  }
  auto* viewer = new CLayoutViewerWindow(document, current, parent);
  Viewers().push_back(viewer);
  viewer->show();
  viewer->DrawLayout();
  return true;
}

const std::vector<CLayoutViewerWindow*>& GetLayoutViewers() {
  return Viewers();
}

void RefreshLayoutViewers() {
  // Works on a copy because closing the viewers empties the list. Returning right after the close
  // matters too, as the remaining pointers in the copy are then dangling.
  for (CLayoutViewerWindow* viewer : std::vector<CLayoutViewerWindow*>(Viewers())) {
    if (!viewer->Refresh()) {
      CloseAllLayoutViewers();
      return;
    }
  }
}

void RedrawLayoutViewers() {
  for (CLayoutViewerWindow* viewer : Viewers())
    viewer->DrawLayout();
}

void CloseLayoutViewer(CLayoutViewerWindow* viewer) {
  // Only the pointer is compared, so a second close, such as a queued one that arrives late, ends
  // here without touching the viewer.
  if (std::find(Viewers().begin(), Viewers().end(), viewer) == Viewers().end())
    return;
  WriteRegKeyInt(QStringLiteral("MagnifyBirdseye"), 0);
  WriteRegKeyInt(QStringLiteral("ZoomBirdseye"), 0);
  viewer->SavePlacement(CLayoutViewerWindow::kPlacementKey);
  std::erase(Viewers(), viewer);
  // Deleted later (its own button may be closing it), so it stops hearing the document now.
  viewer->StopListening();
  viewer->hide();
  viewer->deleteLater();
}

void CloseAllLayoutViewers() {
  // The destructor takes each viewer out of the list, so the loop needs a copy. The viewers are
  // destroyed at once, so this must not be called from one of their own handlers.
  for (CLayoutViewerWindow* viewer : std::vector<CLayoutViewerWindow*>(Viewers())) {
    viewer->SavePlacement(CLayoutViewerWindow::kPlacementKey);
    delete viewer;
  }
  Viewers().clear();
}

bool CloseLayoutViewersUnlessAllStay() {
  const std::vector<CLayoutViewerWindow*>& viewers = Viewers();
  // With no viewers the test is true and nothing is closed; otherwise a single viewer that does
  // not stay closes them all.
  if (std::all_of(viewers.begin(), viewers.end(), [](const CLayoutViewerWindow* viewer) { return viewer->Stays(); }))
    return false;
  CloseAllLayoutViewers();
  return true;
}
