// The side-menu window every name list is: docked at the view's right edge,
// following the view's pointer height, padded to the rows that fit, handing
// picks and typed keys on to the command.
#include "commands/NameListDialogs.h"

#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "controls/CListBoxEx.h"
#include "commands/CMacroProcessor.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

// The frame width the list is inset by at the left: the panel's grip there.
constexpr int kFrameWidth = 4;
constexpr int kLeastWidth = 40;
const QString kBracketOpen = QStringLiteral("[");

}  // namespace

const QString& CNameListDialog::BlankRow() {
  static const QString kBlank(20, QLatin1Char(' '));
  return kBlank;
}

CNameListDialog::CNameListDialog(QWidget* parent, int templateId) : CDialogEx(templateId, parent) {
  setWindowFlag(Qt::Tool);
  // Opened beside a prompt: what the user types goes on to the prompt line.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // 70 x 190 dialog units of the template, in pixels of the usual font.
  resize(140, 380);
  setMouseTracking(true);
  m_search = new QLineEdit(this);
  m_search->hide();
  m_list = new CListBoxEx(this);
  m_list->SetDrawingMode(CListBoxEx::kFlaggedText);
  m_list->SetNotifyMouseMoves(true);
  m_list->installEventFilter(this);
  m_search->installEventFilter(this);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { OnSearchTextChanged(text); });
  // Picks reach the command after the click's own handling: the command may
  // end and close the panel.
  connect(m_list, &QListWidget::itemClicked, this, [this] { QueuePick(); });
  connect(m_list, &QListWidget::itemActivated, this, [this] { QueuePick(); });
  connect(m_list, &CListBoxEx::ItemNotify, this, [this](int code, int row) {
    if (code == CListBoxEx::kMouseMove && row >= 0 && !m_closing)
      SelectRow(row);
    else if (code == CListBoxEx::kRightButtonDown && row >= 0)
      OnItemMenu(row);
  });
  LayoutPanel();
}

CNameListDialog::~CNameListDialog() {
  Close();
}

CommandHost& CNameListDialog::Host() const {
  CommandHost* host = m_hostOf ? m_hostOf() : nullptr;
  return host ? *host : NeutralCommandHost();
}

void CNameListDialog::Open() {
  if (m_opened)
    return;
  m_opened = true;
  Settings& settings = *GetSettingValues();
  m_pickReady = false;
  // The pointer is free and the list follows it while the panel is open.
  m_savedRestrictCursor = settings.RestrictCursor;
  settings.RestrictCursor = 0;
  m_savedTandemCursor = settings.TandemCursor;
  settings.TandemCursor = 1;
  Host().RegisterSideMenu(this);
  // Kept above the main window by the window manager, without being its child.
  if (QWidget* window = Host().GetViewWindow(); window && window->windowHandle()) {
    winId();
    if (windowHandle())
      windowHandle()->setTransientParent(window->windowHandle());
  }
  OnOpening();
  m_names.clear();
  FillList(m_names);
  if (!GetPlacementKey().isEmpty())
    RestorePlacement(GetPlacementKey(), 1);
  m_list->setUpdatesEnabled(false);
  LayoutPanel();
  ApplySearch();
  // Rows are measured once there is one, then the list is padded.
  CountVisibleRows();
  ApplySearch();
  m_list->setUpdatesEnabled(true);
  StartTimer(kReadyPickTimer, 25);
  StartTimer(kCursorBandTimer, 10);
  ApplyMenuFont();
}

void CNameListDialog::Close() {
  if (!m_opened || m_closing)
    return;
  StopTimer(kCursorBandTimer);
  Settings& settings = *GetSettingValues();
  settings.RestrictCursor = m_savedRestrictCursor;
  settings.TandemCursor = m_savedTandemCursor;
  m_closing = true;
  if (!GetPlacementKey().isEmpty())
    SavePlacement(GetPlacementKey());
  Host().UnregisterSideMenu(this);
}

void CNameListDialog::ApplyMenuFont() {
  const Settings& settings = *GetSettingValues();
  if (settings.MenuFont.isEmpty() || settings.MenuFont == QLatin1String("System Default"))
    return;
  // Tenths of a point, as the font size setting steps.
  QFont font(settings.MenuFont);
  font.setPointSizeF((settings.MenuFontSize * 4 + 76) / 10.0);
  m_list->setFont(font);
  CountVisibleRows();
  ApplySearch();
}

void CNameListDialog::CountVisibleRows() {
  if (!m_opened)
    return;
  const int itemHeight = ItemHeight();
  m_visibleRows = itemHeight > 0 ? ListClientHeight() / itemHeight : 10;
}

int CNameListDialog::ItemHeight() const {
  if (m_list->count() > 0)
    return m_list->sizeHintForRow(0);
  // An empty list measures a row of its font.
  return std::max(m_list->fontMetrics().height() + 4, 16);
}

int CNameListDialog::ListClientHeight() const {
  // The list's own height, known before the window is first shown.
  int client = m_list->height() - 2 * m_list->frameWidth();
  if (m_list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
    client -= m_list->horizontalScrollBar()->sizeHint().height();
  return std::max(client, 0);
}

void CNameListDialog::Refresh() {
  const int top = TopIndex();
  m_names.clear();
  FillList(m_names);
  ApplySearch();
  SetTopIndex(top);
}

void CNameListDialog::ReloadList() {
  Refresh();
}

void CNameListDialog::OnListDialogToggle() {
  m_mode = !m_mode;
  Refresh();
  OnModeToggled();
}

void CNameListDialog::SetSearchText(const QString& text) {
  m_search->setText(text);
}

QStringList CNameListDialog::GetShownNames() const {
  QStringList shown;
  for (int i = 0; i < m_list->count(); ++i) {
    const QString row = m_list->item(i)->text();
    if (row != BlankRow())
      shown.append(ShownName(row));
  }
  return shown;
}

void CNameListDialog::AddRows(const QStringList& names) {
  const QString search = m_search->text().trimmed();
  for (const QString& name : names) {
    if (search.isEmpty() || name.contains(search, Qt::CaseInsensitive))
      m_list->addItem(name);
  }
}

void CNameListDialog::ApplySearch() {
  m_list->clear();
  AddRows(m_names);
  PadRows();
}

void CNameListDialog::PadRows() {
  // Every height of the view has a row, so a pick there always answers; a
  // list made shorter drops the padding it no longer needs.
  while (m_list->count() > m_visibleRows && m_list->item(m_list->count() - 1)->text() == BlankRow())
    delete m_list->takeItem(m_list->count() - 1);
  while (m_list->count() < m_visibleRows)
    m_list->addItem(BlankRow());
}

void CNameListDialog::PlaceList() {
  const int above = GetPreviewHeight();
  m_list->setGeometry(kFrameWidth, above + 1, std::max(width() - kFrameWidth, 1),
                      std::max(height() - above - 2, 1));
  if (m_opened) {
    CountVisibleRows();
    PadRows();
  }
}

int CNameListDialog::TopIndex() const {
  const QModelIndex top = m_list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void CNameListDialog::SetTopIndex(int row) {
  if (m_list->count() == 0)
    return;
  row = std::clamp(row, 0, int(m_list->count()) - 1);
  m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtTop);
}

void CNameListDialog::SelectRow(int row) {
  if (row < 0 || row >= m_list->count())
    return;
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row));
  UpdatePreview();
}

QString CNameListDialog::SelectedText() const {
  const QListWidgetItem* item = m_list->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

// ---- Picks

void CNameListDialog::QueuePick() {
  QTimer::singleShot(0, this, [this] { OnPick(); });
}

void CNameListDialog::OnPick() {
  if (!m_pickReady)
    return;
  if (m_previewBusy) {
    StartTimer(kRetryPickTimer, 250);
    return;
  }
  const QListWidgetItem* item = m_list->currentItem();
  if (!item)
    return;
  Pick(item->text());
}

void CNameListDialog::Pick(const QString& name) {
  // A row in brackets (a font of the drawing) is picked without them.
  QString text = name;
  if (text.size() >= 2 && text.startsWith(kBracketOpen) && text.endsWith(QLatin1Char(']')))
    text = text.mid(1, text.size() - 2);
  // The receiver may end the command, and the command closes this panel:
  // nothing of it is touched after the call.
  if (m_receiver) {
    const auto receiver = m_receiver;
    receiver(text);
  }
}

bool CNameListDialog::PickHighlighted() {
  if (m_closing || !m_pickReady || !m_list->currentItem())
    return false;
  OnPick();
  return true;
}

// ---- Following the view

int CNameListDialog::RowAtHeight(int y) const {
  const int itemHeight = ItemHeight();
  if (itemHeight <= 0)
    return -1;
  const int top = TopIndex();
  int row = top + y / itemHeight;
  // Near the top edge the row above comes in, which scrolls the list up.
  if (y < 8)
    --row;
  row = std::max(row, 0);
  const int fit = std::max(1, ListClientHeight() / itemHeight);
  return row < top + fit ? row : -1;
}

void CNameListDialog::HoverAt(int /*x*/, int y) {
  if (m_closing)
    return;
  const int row = RowAtHeight(y);
  if (row >= 0)
    SelectRow(row);
}

void CNameListDialog::PageScroll(bool down) {
  // Past the last page the list starts again at the top, and before the first at the end.
  QScrollBar* bar = m_list->verticalScrollBar();
  const int visible = std::max(1, m_visibleRows);
  const int top = TopIndex();
  if (down)
    SetTopIndex(bar->value() >= bar->maximum() ? 0 : top + visible);
  else
    SetTopIndex(bar->value() <= bar->minimum() ? m_list->count() - 1 : std::max(0, top - visible));
}

void CNameListDialog::SelectNext() {
  const int row = m_list->currentRow();
  if (row + 1 < m_list->count())
    SelectRow(row + 1);
}

void CNameListDialog::SelectPrevious() {
  const int row = m_list->currentRow();
  if (row > 0)
    SelectRow(row - 1);
}

void CNameListDialog::WheelScroll(int delta, bool shift) {
  if (m_list->count() == 0)
    return;
  if (shift) {
    SetTopIndex(delta < 0 ? m_list->count() - 1 : 0);
    return;
  }
  // Three rows per notch, as a list box scrolls.
  QScrollBar* bar = m_list->verticalScrollBar();
  bar->setValue(bar->value() - delta / 120 * 3 * std::max(1, bar->singleStep()));
}

QString CNameListDialog::MatchTypedText(const QString& text) {
  if (text.isEmpty() || text == m_lastMatched)
    return SelectedText();
  m_lastMatched = text;
  // A row that begins with the whole text wins; else the first row that
  // agrees with the text as far as the shorter of the two goes.
  int found = -1;
  for (int row = 0; row < m_list->count() && found < 0; ++row) {
    if (m_list->item(row)->text().startsWith(text, Qt::CaseInsensitive))
      found = row;
  }
  for (int row = 0; row < m_list->count() && found < 0; ++row) {
    const QString name = m_list->item(row)->text();
    const qsizetype n = std::min(name.size(), text.size());
    if (n > 0 && name.left(n).compare(text.left(n), Qt::CaseInsensitive) == 0)
      found = row;
  }
  if (found >= 0 && !GetMacroProcessor().IsActive()) {
    SelectRow(found);
    // The pointer goes to the row's height, so the tandem cursor agrees.
    const QRect rect = m_list->visualItemRect(m_list->item(found));
    if (isVisible() && rect.isValid())
      QCursor::setPos(QCursor::pos().x(), m_list->viewport()->mapToGlobal(rect.bottomLeft()).y() - 8);
  }
  return SelectedText();
}

// ---- Placement

void CNameListDialog::LayoutPanel() {
  const QRect view = Host().GetViewScreenRect();
  if (view.isValid()) {
    // Against the view's right edge, one pixel inside it at the top and bottom.
    setGeometry(view.right() - width() + 1, view.top() + 1, width(), std::max(view.height() - 2, 40));
  }
  PlaceList();
  m_list->show();
  LayoutButtons();
  ShowPreviewArea();
  AfterLayout();
}

void CNameListDialog::resizeEvent(QResizeEvent* event) {
  CDialogEx::resizeEvent(event);
  PlaceList();
  LayoutButtons();
  ShowPreviewArea();
}

// The left edge is the panel's grip: dragged, the width changes and the panel
// docks again at the view's right edge.
void CNameListDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().x() < kFrameWidth) {
    m_edgeDrag = true;
    m_dragStartWidth = width();
    m_dragStartX = int(event->globalPosition().x());
    return;
  }
  CDialogEx::mousePressEvent(event);
}

void CNameListDialog::mouseMoveEvent(QMouseEvent* event) {
  if (m_edgeDrag || event->position().x() < kFrameWidth)
    setCursor(Qt::SizeHorCursor);
  else
    unsetCursor();
  CDialogEx::mouseMoveEvent(event);
}

void CNameListDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (m_edgeDrag && event->button() == Qt::LeftButton) {
    m_edgeDrag = false;
    const int moved = int(event->globalPosition().x()) - m_dragStartX;
    resize(std::max(kLeastWidth, m_dragStartWidth - moved), height());
    LayoutPanel();
    return;
  }
  CDialogEx::mouseReleaseEvent(event);
}

// ---- Timers

void CNameListDialog::OnTimer(int id) {
  switch (id) {
    case kReadyPickTimer:
      StopTimer(kReadyPickTimer);
      m_pickReady = true;
      break;
    case kCursorBandTimer:
      KeepCursorInBand();
      break;
    case kPreviewTimer:
      StopTimer(kPreviewTimer);
      UpdatePreview();
      break;
    case kRetryPickTimer:
      StopTimer(kRetryPickTimer);
      OnPick();
      break;
    default:
      CDialogEx::OnTimer(id);
      break;
  }
}

void CNameListDialog::KeepCursorInBand() {
  // Only when the setting is switched on while the panel is open.
  if (!GetSettingValues()->RestrictCursor || !isVisible())
    return;
  const QPoint cursor = m_list->mapFromGlobal(QCursor::pos());
  int bottom = m_list->height() - 8;
  if (m_list->horizontalScrollBar()->isVisible())
    bottom -= m_list->horizontalScrollBar()->height();
  if (cursor.y() < 0 || cursor.y() > bottom) {
    const int y = std::clamp(cursor.y(), 0, std::max(bottom, 0));
    QCursor::setPos(m_list->mapToGlobal(QPoint(cursor.x(), y)));
  }
}

// ---- Keys

bool CNameListDialog::HandleKey(QKeyEvent* event, bool fromSearchBox) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      PageScroll(key == Qt::Key_PageDown);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // The command answers Enter and Escape, the panel only passes them on.
      Host().ReplayKeyToView(key, int(event->modifiers()), event->text());
      return true;
    default:
      break;
  }
  if (fromSearchBox)
    return false;
  // Typing goes to the command line.
  Host().ReplayKeyToView(key, int(event->modifiers()), event->text());
  return true;
}

bool CNameListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == m_list || watched == m_search)) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool fromSearch = watched == m_search;
    // Escape in the search box leaves it for the list.
    if (fromSearch && key->key() == Qt::Key_Escape) {
      m_list->setFocus();
      return true;
    }
    return HandleKey(key, fromSearch);
  }
  return CDialogEx::eventFilter(watched, event);
}

void CNameListDialog::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event, false))
    CDialogEx::keyPressEvent(event);
}

void CNameListDialog::closeEvent(QCloseEvent* event) {
  // Closing the window cancels the prompt as Escape does.
  event->ignore();
  Host().ReplayKeyToView(Qt::Key_Escape, 0, QString(QChar(27)));
}
