// The option tree window: painting, mouse and keys over its model, and the
// editors of the item being edited.
#include "settings/tree/COptionTree.h"

#include "commands/CommandRows.h"
#include "config/CConfiguration.h"
#include "config/ui/MessageBoxRoutine.h"
#include "controls/CColourPopup.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"
#include "settings/tree/BrowseListDialogs.h"
#include "settings/tree/ConfigTreeText.h"
#include "util/RegistryValues.h"
#include "util/TextHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Draws the rows of COptionTreeModel, turns mouse and keys into changes of that model, and places
// a real widget over the value being edited. ActivateItem opens the editor, LayoutEditor keeps it
// on its row, and CloseEditor checks the text and passes it to Commit, which sends the
// notification. m_editor and m_editItem are set and cleared together and mark the one open edit.
// While m_browsing is set a picker is open, and the editor must survive losing the focus. After
// changing the model, callers use UpdateTree to bring scroll bar, column, editor and painting back
// in line.
const QString kColumnKey = QStringLiteral("AQColumn");

// The info pane below the list; the tree paints it.
class COptionTreeInfo : public QWidget {
public:
  explicit COptionTreeInfo(COptionTree* tree) : QWidget(tree) {}
};

// Kinds without a letter of their own, such as folder and list file, get the dots.
QString ButtonText(int kind) {
  switch (kind) {
    case COptionTreeItemEditWithButton::kColour:
      return QStringLiteral("#");
    case COptionTreeItemEditWithButton::kLayer:
      return QStringLiteral("L");
    case COptionTreeItemEditWithButton::kLinetype:
      return QStringLiteral("T");
    default:
      return QStringLiteral("...");
  }
}

}  // namespace

COptionTree::COptionTree(QWidget* parent, int options) : QAbstractScrollArea(parent) {
  m_model.SetOptions(options);
  // Forwards the model's notifications as a Qt signal. The false result means that receivers of
  // the signal can't stop a splitter drag or an activation.
  m_model.SetNotify([this](int code, COptionTreeItem* item) {
    emit Notify(code, item);
    return false;
  });
  const int column = ReadRegKeyIntDefault(kColumnKey, 0);
  // A stored column counts only above 100: 180 is used, while 100 or a missing value, read as 0,
  // gives the default. The width is passed as 0 because nothing is laid out yet.
  m_model.SetColumn(column > 100 ? column : COptionTreeModel::kDefaultColumn, 0);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  m_info = new COptionTreeInfo(this);
  // The pane has no paint code of its own; eventFilter catches its paint events and calls
  // PaintInfo.
  m_info->installEventFilter(this);
  if (options & COptionTreeModel::kShowInfo)
    setViewportMargins(0, 0, 0, kInfoHeight);
  else
    m_info->hide();
  m_folderPicker = [this](const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(this, title, start);
  };
}

COptionTree::~COptionTree() {
  // Stored under the key the constructor reads, so the next tree starts with this column.
  WriteRegKeyInt(kColumnKey, m_model.Column());
}

void COptionTree::SetNotify(bool on) {
  const int options = m_model.Options();
  m_model.SetOptions(on ? options | COptionTreeModel::kNotify : options & ~COptionTreeModel::kNotify);
  UpdateTree();
}

int COptionTree::PageHeight() const {
  return viewport()->height() + 1;
}

// Brings everything that depends on the model up to date. The scroll offset is settled before the
// editor is laid out, since the editor's place is computed from it. While the model is loading
// nothing is done, so the loader's caller has to call this afterwards.
void COptionTree::UpdateTree() {
  if (m_model.m_loading)
    return;
  SyncScrollBar();
  // A window not laid out yet has no width to hold the column to.
  if (isVisible())
    m_model.SetColumn(m_model.Column(), viewport()->width());
  LayoutEditor();
  viewport()->update();
  m_info->update();
}

// Gives the model the page height first, then copies its offset to the bar. With a viewport 299
// high the page is 300, so content of 1000 gives a range of 0 to 700, and content of 200 gives 0.
void COptionTree::SyncScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  const int page = PageHeight();
  const int content = m_model.ContentHeight();
  m_model.SetScrollOffset(m_model.ScrollOffset(), page);
  // Blocked because setValue would otherwise come back through scrollContentsBy in the middle of
  // the update.
  const QSignalBlocker block(bar);
  bar->setRange(0, std::max(0, content - page));
  bar->setPageStep(page);
  bar->setSingleStep(COptionTreeModel::kLineStep);
  bar->setValue(m_model.ScrollOffset());
}

void COptionTree::SetColumn(int x) {
  m_model.SetColumn(x, viewport()->width());
  UpdateTree();
}

QRect COptionTree::InfoRect() const {
  // Below the list, beside the scroll bar.
  const QRect list = viewport()->geometry();
  // QRect::bottom is the last row of pixels inside the rectangle, so the pane starts one below it.
  return {list.left(), list.bottom() + 1, list.width(), kInfoHeight};
}

void COptionTree::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  m_info->setGeometry(InfoRect());
  UpdateTree();
}

bool COptionTree::viewportEvent(QEvent* event) {
  // The scroll bar coming or going changes the list's width, not the tree's.
  if (event->type() == QEvent::Resize)
    m_info->setGeometry(InfoRect());
  return QAbstractScrollArea::viewportEvent(event);
}

// Takes the bar's value into the model. The base class is not called: the rows are painted from
// the model's offset, so a full repaint does the scrolling.
void COptionTree::scrollContentsBy(int /*dx*/, int /*dy*/) {
  m_model.SetScrollOffset(verticalScrollBar()->value(), PageHeight());
  LayoutEditor();
  viewport()->update();
}

// Gives the value cell in viewport coordinates, one pixel short of the row so that its bottom line
// stays visible. An item that is not among the model's rows gives an empty rectangle, which
// LayoutEditor takes as a sign to hide the editor.
QRect COptionTree::ValueRect(const COptionTreeItem& item) const {
  for (const COptionTreeModel::Row& row : m_model.Rows()) {
    if (row.item == &item) {
      const int top = row.top - m_model.ScrollOffset();
      return {m_model.Column() + 5, top, std::max(0, viewport()->width() - m_model.Column() - 5), item.Height() - 1};
    }
  }
  return {};
}

// --- Painting

void COptionTree::paintEvent(QPaintEvent* /*event*/) {
  // The saved offset waits until now because it needs the page height, which is not settled before
  // the window has its size. It is applied once, so later paints don't undo the user's scrolling.
  if (m_firstPaint) {
    m_firstPaint = false;
    if (m_initialScroll > 0) {
      m_model.SetScrollOffset(m_initialScroll, PageHeight());
      SyncScrollBar();
    }
  }
  QPainter painter(viewport());
  const QPalette& colours = palette();
  const QRect area = viewport()->rect();
  painter.fillRect(area, colours.color(isEnabled() ? QPalette::Base : QPalette::Button));
  const bool shade = (m_model.Options() & COptionTreeModel::kShadeExpandColumn) || !isEnabled();
  painter.fillRect(QRect(0, 0, COptionTreeModel::kExpandColumn, area.height()),
                   colours.color(shade ? QPalette::Button : QPalette::Base));
  // Both are collected anew in each paint, so m_widestLabel covers the rows in view and not the
  // whole tree.
  m_paintedRows = 0;
  m_widestLabel = 0;
  const int scroll = m_model.ScrollOffset();
  for (const COptionTreeModel::Row& row : m_model.Rows()) {
    const int top = row.top - scroll;
    // The rows run from top to bottom, so the first one below the area ends the loop, while rows
    // above it are merely skipped.
    if (top >= area.height())
      break;
    if (top + row.item->Height() <= 0)
      continue;
    PaintRow(painter, row);
  }
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawLine(COptionTreeModel::kExpandColumn, 0, COptionTreeModel::kExpandColumn, area.height());
  // During a drag only this bar moves, four pixels wide around the mouse; the column itself
  // changes on release.
  if (m_dragging) {
    QBrush hatch(colours.color(QPalette::Dark), Qt::Dense4Pattern);
    painter.fillRect(QRect(m_dragX - 2, 0, 4, area.height()), hatch);
  }
}

// Paints in layers: category shade, expand box, label, command reference, grid lines and then the
// value. A category stops before the value, as its label has the whole width.
void COptionTree::PaintRow(QPainter& painter, const COptionTreeModel::Row& row) {
  ++m_paintedRows;
  const COptionTreeItem& item = *row.item;
  const QPalette& colours = palette();
  const int top = row.top - m_model.ScrollOffset();
  const int height = item.Height();
  const int width = viewport()->width();
  const int column = m_model.Column();
  const bool category = item.IsCategory();
  const QRect labelArea = category ? QRect(row.indent + 16, top, width - row.indent - 16, height)
                                   : QRect(row.indent + 16, top, std::max(0, column - row.indent - 16), height);
  const QRect valueArea(column + 5, top, std::max(0, width - column - 5), height - 1);

  if (category) {
    const bool shade = (m_model.Options() & COptionTreeModel::kShadeCategories) || !isEnabled();
    painter.fillRect(QRect(16, top, width - 16, height), colours.color(shade ? QPalette::Button : QPalette::Base));
  }
  if (item.HasChildren()) {
    const QRect box(row.indent + 4, top + 5, 8, 8);
    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(category ? Qt::NoBrush : colours.brush(QPalette::Base));
    painter.drawRect(box);
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(box.left() + 2, box.top() + 4, box.left() + 6, box.top() + 4);
    // The horizontal stroke alone makes a minus; this second stroke turns it into a plus for a
    // collapsed row.
    if (!item.IsExpanded())
      painter.drawLine(box.left() + 4, box.top() + 2, box.left() + 4, box.top() + 6);
  }

  QFont font = this->font();
  font.setBold(category);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString label = item.GetLabelText();
  int drawnWidth = 0;
  if (!label.trimmed().isEmpty()) {
    const QRect textArea = labelArea.adjusted(5, 0, 0, 0);
    const QString shown = metrics.elidedText(label, Qt::ElideRight, std::max(0, textArea.width()));
    drawnWidth = metrics.horizontalAdvance(shown);
    // Takes the right edge of the shown text, indent included. A double click on the splitter sets
    // the column by it.
    m_widestLabel = std::max(m_widestLabel, textArea.left() + drawnWidth);
    if (item.IsSelected()) {
      painter.fillRect(QRect(16, top, labelArea.right() + 5 - 16, height), colours.color(QPalette::Highlight));
      painter.setPen(colours.color(QPalette::HighlightedText));
    } else {
      painter.setPen(colours.color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
    }
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }
  const QString reference = COptionTreeItem::GetCommandReference(item.GetInfoText());
  // The reference is drawn only where it fits beside the label, at an estimated seven pixels a
  // character. With a label area of 150 and a label of 100 there are 45 left: six characters (42)
  // fit, seven (49) don't.
  if (!reference.isEmpty() && reference.size() * 7 < labelArea.width() - drawnWidth - 5) {
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawText(labelArea.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     reference);
  }
  painter.setPen(colours.color(QPalette::Mid));
  if (category)
    painter.drawLine(16, top, width, top);
  painter.drawLine(16, top + height - 1, width, top + height - 1);
  if (category)
    return;
  painter.drawLine(column, top, column, top + height - 1);
  if (&item == m_editItem && m_editor)
    return;  // the editor shows the value
  // The clip and font for the value must not reach the next row, which uses the same painter, so
  // each way out below this point restores it.
  painter.save();
  painter.setClipRect(valueArea);
  QFont valueFont = this->font();
  if (item.GetKind() == COptionTreeItem::Kind::Static)
    valueFont.setBold(static_cast<const COptionTreeItemStatic&>(item).IsBold());
  painter.setFont(valueFont);
  painter.setPen(colours.color(item.IsReadOnly() || !isEnabled() ? QPalette::PlaceholderText : QPalette::Text));
  QRect textArea = valueArea;
  if (item.GetKind() == COptionTreeItem::Kind::CheckBox) {
    const auto& check = static_cast<const COptionTreeItemCheckBox&>(item);
    if (check.Options() & COptionTreeItemCheckBox::kShowCheck) {
      const QRect box(valueArea.left(), valueArea.top() + 3, 13, 13);
      painter.drawRect(box);
      if (check.GetCheck()) {
        painter.drawLine(box.left() + 3, box.center().y(), box.center().x(), box.bottom() - 3);
        painter.drawLine(box.center().x(), box.bottom() - 3, box.right() - 2, box.top() + 3);
      }
      textArea.setLeft(box.right() + 6);
    }
    // A check item without kShowText is finished once its box is drawn; the text below is left
    // out.
    if (!(check.Options() & COptionTreeItemCheckBox::kShowText)) {
      painter.restore();
      return;
    }
  }
  const bool multiLine = item.GetKind() == COptionTreeItem::Kind::Edit &&
                         (static_cast<const COptionTreeItemEdit&>(item).Options() & COptionTreeItemEdit::kMultiLine);
  painter.drawText(textArea, multiLine ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   item.DisplayText());
  painter.restore();
}

// Builds a sentence from a reference of the form "code,choice". "AB,2" gives "Set with the AB
// command, its choice 2.", with the row's description in brackets after "command" if one is found.
// The code is compared without regard to case, and the last matching row with a description wins.
QString CommandReferenceDescription(const QString& reference) {
  const QString code = reference.section(u',', 0, 0).trimmed();
  const QString choice = reference.section(u',', 1, 1).trimmed();
  QString described;
  for (const CommandFamily* family : CommandFamilies()) {
    for (const CommandRow& row : family->rows) {
      if (row.description && code.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
        described = QString::fromUtf8(row.description);
    }
  }
  QString text = QStringLiteral("Set with the %1 command").arg(code);
  if (!described.isEmpty())
    text += QStringLiteral(" (%1)").arg(described);
  if (!choice.isEmpty())
    text += QStringLiteral(", its choice %1").arg(choice);
  return text + QLatin1Char('.');
}

QString COptionTree::InfoTitle() const {
  if (const COptionTreeItem* item = m_model.GetFocusedItem())
    return item->GetLabelText();
  return m_model.Options() & COptionTreeModel::kDefaultInfoText ? QStringLiteral("No Item Selected") : QString();
}

QString COptionTree::InfoDescription() const {
  if (const COptionTreeItem* item = m_model.GetFocusedItem()) {
    QString text = item->GetInfoText();
    // Read before the tags are stripped, because the reference is taken from the tagged text.
    const QString reference = COptionTreeItem::GetCommandReference(text);
    StripAngleTags(text);
    // A setting whose row has only its tags says which command sets it.
    if (text.trimmed().isEmpty() && !reference.isEmpty())
      text = CommandReferenceDescription(reference);
    return text;
  }
  return m_model.Options() & COptionTreeModel::kDefaultInfoText ? QStringLiteral("Select an item to see its description.")
                                                                : QString();
}

void COptionTree::PaintInfo(QPainter& painter) {
  const QPalette& colours = palette();
  const QRect area(0, 0, width(), kInfoHeight);
  painter.fillRect(area, colours.color(QPalette::Button));
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  const QRect inner = area.adjusted(4, 4, -4, -4);
  painter.setPen(colours.color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  const int titleHeight = QFontMetrics(bold).height();
  painter.drawText(QRect(inner.left(), inner.top(), inner.width(), titleHeight), Qt::AlignLeft | Qt::TextSingleLine,
                   InfoTitle());
  painter.setFont(font());
  painter.drawText(inner.adjusted(0, titleHeight, 0, 0), Qt::AlignLeft | Qt::TextWordWrap, InfoDescription());
}

// Serves two widgets: it paints the info pane, and it watches the open editor for Escape, Enter
// and loss of focus.
bool COptionTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_info && event->type() == QEvent::Paint) {
    QPainter painter(static_cast<QWidget*>(watched));
    PaintInfo(painter);
    return true;
  }
  if (watched == m_editor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      // Escape is used up here; passed on, it could reach the dialog and close it.
      CloseEditor(false);
      setFocus();
      return true;
    }
    // Commits and hands the focus back to the tree. Returning true also keeps Enter from
    // travelling up to the dialog, where it applies and closes.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CloseEditor(true);
      setFocus();
      return true;
    }
  }
  if (watched == m_editor && event->type() == QEvent::FocusOut) {
    // Focus going to the browse button or a pop-up of the editor keeps it open.
    QWidget* now = QApplication::focusWidget();
    if (m_browsing || (now != nullptr && (now == m_button || m_editor->isAncestorOf(now))))
      return false;
    // Closing waits for the next turn of the event loop, when the focus has settled and the editor
    // is no longer inside its own event. The conditions are tested again, as a picker may have
    // opened or the focus returned by then.
    QTimer::singleShot(0, this, [this] {
      if (m_editor && !m_browsing && !m_editor->hasFocus() && QApplication::focusWidget() != m_button)
        CloseEditor(true);
    });
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// --- Mouse and keys

void COptionTree::mousePressEvent(QMouseEvent* event) {
  if (!isEnabled())
    return;
  setFocus();
  const QPoint point = event->position().toPoint();
  const COptionTreeModel::Row* row = m_model.RowAt(point);
  int hit = m_model.HitTest(point);
  if (row && row->item->HasChildren() && hit != COptionTreeModel::kHitSplitter)
    hit = COptionTreeModel::kHitExpand;  // a row with children toggles wherever it is clicked
  if (event->button() == Qt::LeftButton && hit == COptionTreeModel::kHitSplitter) {
    // A true result from Notify refuses the drag. The bar starts at the present column so that it
    // doesn't jump before the mouse moves.
    if (!m_model.Notify(COptionTreeModel::kSplitterDrag, row ? row->item : nullptr)) {
      m_dragging = true;
      m_dragX = m_model.Column();
      viewport()->update();
    }
    return;
  }
  // Pressing another row or the empty area commits the open editor before the press does anything
  // else; a press on the edited row leaves it open at this point.
  if (m_editor && (!row || row->item != m_editItem))
    CloseEditor(true);
  if (hit == COptionTreeModel::kHitExpand && row) {
    m_model.ToggleExpanded(*row->item);
  } else if (row) {
    COptionTreeItem* item = row->item;
    m_model.FocusRow(item, PageHeight());
    m_model.m_history.push_back(item->GetLabelText());
    // Notify comes last in the test, so kActivating is sent just for a value that can be edited,
    // and a true answer keeps the editor closed.
    if (hit == COptionTreeModel::kHitValue && !item->IsCategory() && !item->IsReadOnly() &&
        !m_model.Notify(COptionTreeModel::kActivating, item))
      ActivateItem(item, point.x());
  } else {
    m_model.SelectNone();
    // The change is reported only if a row had the focus, so repeated clicks on the empty area
    // send nothing more.
    if (m_model.GetFocusedItem()) {
      m_model.SetFocusedItem(nullptr, PageHeight());
      m_model.Notify(COptionTreeModel::kSelectionChanged, nullptr);
    }
  }
  UpdateTree();
  // A right click first selects or toggles like any other press and then asks for help on the row,
  // provided that it has info text.
  if (event->button() == Qt::RightButton && row && !row->item->GetInfoText().isEmpty())
    emit HelpRequested(row->item->GetInfoText());
}

void COptionTree::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // While the splitter is dragged the move belongs to it, and the cursor tests below are skipped.
  if (m_dragging) {
    m_dragX = point.x();
    viewport()->update();
    return;
  }
  const int hit = m_model.HitTest(point);
  const COptionTreeModel::Row* row = m_model.RowAt(point);
  if (hit == COptionTreeModel::kHitSplitter)
    viewport()->setCursor(Qt::SplitHCursor);
  else if (row && row->item->HasChildren() && hit == COptionTreeModel::kHitExpand)
    viewport()->setCursor(Qt::PointingHandCursor);
  else
    viewport()->unsetCursor();
}

void COptionTree::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging)
    return;
  m_dragging = false;
  const int x = event->position().toPoint().x();
  // Keeps both columns usable. In a viewport 600 wide, a release at 30 gives 41, one at 590 gives
  // 575, and one at 300 stays 300.
  m_model.SetColumn(x <= 40 ? 41 : std::min(x, viewport()->width() - 25), viewport()->width());
  UpdateTree();
}

void COptionTree::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const int hit = m_model.HitTest(point);
  const COptionTreeModel::Row* row = m_model.RowAt(point);
  if (hit == COptionTreeModel::kHitSplitter) {
    // Fits the column to the widest label last painted, with five pixels to spare: 180 gives 185,
    // unless that comes within 25 of the right edge.
    m_model.SetColumn(std::min(m_widestLabel + 5, viewport()->width() - 25), viewport()->width());
    UpdateTree();
    return;
  }
  if (row && row->item->HasChildren()) {
    // The press before the double click toggled it once already.
    if (row->item->IsCategory() || hit != COptionTreeModel::kHitValue) {
      m_model.ToggleExpanded(*row->item);
      UpdateTree();
    }
    return;
  }
  // On any other row the second click of a pair acts as a click.
  mousePressEvent(event);
}

bool COptionTree::event(QEvent* event) {
  if (event->type() == QEvent::EnabledChange)
    viewport()->update();
  if (event->type() == CBrowseAnswerEvent::Type()) {
    auto* answer = static_cast<CBrowseAnswerEvent*>(event);
    auto* dialog = qobject_cast<CBrowseListDlg*>(answer->Dialog());
    // The answer arrives later, so the edited item is looked up now. If the editor has closed
    // meanwhile, the item is null and the choice is dropped.
    auto* item = m_editItem && m_editItem->GetKind() == COptionTreeItem::Kind::EditWithButton
                     ? static_cast<COptionTreeItemEditWithButton*>(m_editItem)
                     : nullptr;
    if (dialog && item && answer->Code() == CBrowseAnswerEvent::kOK) {
      if (qobject_cast<CLayerBrowseDlg*>(dialog)) {
        // A layer is entered by its name. The number serves as the text when there is no current
        // document to ask.
        QString name = QString::number(dialog->m_chosenIndex);
        if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
          document->GetLayerTable().GetLayerName(dialog->m_chosenIndex, name);
        SetEditText(*item, name);
      } else {
        SetEditText(*item, QString::number(dialog->m_chosenIndex));
      }
    }
    // Cleared for a cancelled dialog as well; left set, it would block further browsing and keep
    // the editor open on every loss of focus.
    m_browsing = false;
    delete dialog;
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void COptionTree::wheelEvent(QWheelEvent* event) {
  if (m_model.ContentHeight() < viewport()->height())
    return;
  // Each wheel event moves one line step whatever the size of its delta; a positive delta moves
  // towards the top.
  const int step = event->angleDelta().y() > 0 ? -COptionTreeModel::kLineStep : COptionTreeModel::kLineStep;
  m_model.SetScrollOffset(m_model.ScrollOffset() + step, PageHeight());
  SyncScrollBar();
  // SyncScrollBar blocks the bar's signals, so scrollContentsBy does not run and the editor and
  // viewport are handled here.
  LayoutEditor();
  viewport()->update();
  setFocus();
}

void COptionTree::keyPressEvent(QKeyEvent* event) {
  if (!isEnabled())
    return;
  const int key = event->key();
  // Movement keys come first; the model tells by its result whether it used the key.
  if (m_model.MoveByKey(key, PageHeight())) {
    UpdateTree();
    return;
  }
  COptionTreeItem* focus = m_model.GetFocusedItem();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // Tab and Backtab act as Down and Up from a setting and then open the editor of the row
    // reached. From a category the focus stays, and ActivateItem turns the category away.
    if (focus && !focus->IsCategory())
      m_model.MoveByKey(key == Qt::Key_Tab ? Qt::Key_Down : Qt::Key_Up, PageHeight());
    // Passing over a check item opens nothing: only a click or Enter flips it.
    COptionTreeItem* next = m_model.GetFocusedItem();
    if (next && next->GetKind() != COptionTreeItem::Kind::CheckBox)
      ActivateItem(next);
    UpdateTree();
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focus && !focus->IsCategory()) {
    ActivateItem(focus);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// --- Editors

void COptionTree::ActivateItem(COptionTreeItem* item, int clickX) {
  if (!item || item->IsCategory() || item->IsReadOnly())
    return;
  // There is one editor at a time, so the former one is committed before m_editor is set again.
  if (m_editor)
    CloseEditor(true);
  // Each BeginEdit is matched by one EndEdit: through Commit for a check box, through CloseEditor
  // for the editors, and directly for kinds without an editor.
  item->BeginEdit();
  switch (item->GetKind()) {
    case COptionTreeItem::Kind::CheckBox: {
      // One click in the value column flips the value.
      auto& check = static_cast<COptionTreeItemCheckBox&>(*item);
      check.SetCheck(!check.GetCheck());
      Commit(*item);
      return;
    }
    case COptionTreeItem::Kind::ComboBox: {
      auto& list = static_cast<COptionTreeItemComboBox&>(*item);
      auto* combo = new QComboBox(viewport());
      combo->addItems(list.Choices());
      combo->setCurrentIndex(list.GetCurSel());
      // Limits the open list to about 150 pixels of tree rows.
      combo->setMaxVisibleItems(150 / COptionTreeItem::kRowHeight);
      m_editor = combo;
      m_editItem = item;
      // activated comes from a choice by the user, not from setCurrentIndex above, so opening the
      // list commits nothing.
      connect(combo, &QComboBox::activated, this, [this, item](int index) {
        if (m_editItem != item)
          return;
        // Stored before closing, because CloseEditor reads text back from line edits alone and
        // takes a list's selection as it stands in the item.
        static_cast<COptionTreeItemComboBox*>(item)->SetCurSel(index);
        CloseEditor(true);
        setFocus();
      });
      break;
    }
    case COptionTreeItem::Kind::Edit:
    case COptionTreeItem::Kind::EditWithButton: {
      auto& editItem = static_cast<COptionTreeItemEdit&>(*item);
      auto* edit = new QLineEdit(viewport());
      edit->setText(editItem.GetText());
      if (editItem.Options() & COptionTreeItemEdit::kPassword)
        edit->setEchoMode(QLineEdit::Password);
      if (editItem.Options() & COptionTreeItemEdit::kDigitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      m_editor = edit;
      m_editItem = item;
      if (item->GetKind() == COptionTreeItem::Kind::EditWithButton) {
        auto& buttonItem = static_cast<COptionTreeItemEditWithButton&>(*item);
        auto* button = new QToolButton(viewport());
        button->setText(ButtonText(buttonItem.ButtonKind()));
        // A button that took the focus would make the editor lose it, and the edit could be
        // committed before the picker opened.
        button->setFocusPolicy(Qt::NoFocus);
        m_button = button;
        connect(button, &QToolButton::clicked, this, [this, item] {
          if (m_editItem == item)
            RunButtonAction(static_cast<COptionTreeItemEditWithButton&>(*item));
        });
        const QRect value = ValueRect(*item);
        // The button did not exist when this click was made. A click where it now appears counts
        // as a click on it, deferred until the editor has been shown and focused.
        if (clickX >= 0 && clickX >= value.right() - COptionTreeItemEditWithButton::kButtonWidth)
          QTimer::singleShot(0, this, [this, item] {
            if (m_editItem == item)
              RunButtonAction(static_cast<COptionTreeItemEditWithButton&>(*item));
          });
      }
      break;
    }
    default:
      item->EndEdit();
      return;
  }
  // Installed before the editor gets the focus, so that its keys and its loss of focus are seen
  // from the start.
  m_editor->installEventFilter(this);
  LayoutEditor();
  m_editor->show();
  if (m_button)
    m_button->show();
  m_editor->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(m_editor.data()))
    edit->selectAll();
  viewport()->update();
}

void COptionTree::LayoutEditor() {
  if (!m_editor || !m_editItem)
    return;
  const QRect value = ValueRect(*m_editItem);
  // The row has no value cell to cover at the moment, so editor and button are hidden rather than
  // left over another row.
  if (value.isEmpty()) {
    m_editor->hide();
    if (m_button)
      m_button->hide();
    return;
  }
  if (m_button) {
    const int buttonWidth = COptionTreeItemEditWithButton::kButtonWidth;
    m_editor->setGeometry(value.adjusted(0, 0, -buttonWidth, 0));
    // Right-aligned in the cell: with a right edge at 399 and a button 20 wide, it starts at 380
    // and ends at 399.
    m_button->setGeometry(QRect(value.right() - buttonWidth + 1, value.top(), buttonWidth, value.height()));
    m_button->show();
  } else {
    m_editor->setGeometry(value);
  }
  m_editor->show();
}

// Ends the edit, taking the text over if commit is set and it is accepted. Calling it with no
// editor open does nothing.
void COptionTree::CloseEditor(bool commit) {
  if (!m_editor || !m_editItem)
    return;
  COptionTreeItem* item = m_editItem;
  bool accepted = commit;
  if (commit && (item->GetKind() == COptionTreeItem::Kind::Edit ||
                 item->GetKind() == COptionTreeItem::Kind::EditWithButton)) {
    auto& edit = static_cast<COptionTreeItemEdit&>(*item);
    const QString text = static_cast<QLineEdit*>(m_editor.data())->text();
    // Text that was not changed skips the check, so opening and leaving a value that would be
    // refused today raises no message.
    const QString refusal = text == edit.GetText() ? QString() : RefuseTreeValue(*GetConfiguration(), edit, text);
    if (!refusal.isEmpty()) {
      // A value that does not fit keeps the one the item had.
      ShowMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
      accepted = false;
    } else {
      edit.SetText(text);
    }
  }
  // Both pointers are cleared before Commit sends its notification, so receivers find no editor
  // open and a nested call returns at once.
  QWidget* editor = m_editor;
  m_editor = nullptr;
  m_editItem = nullptr;
  editor->removeEventFilter(this);
  editor->hide();
  // Deleted later because this can run from a signal or key event of the editor itself, which must
  // still exist when that returns.
  editor->deleteLater();
  if (m_button) {
    m_button->hide();
    m_button->deleteLater();
    m_button = nullptr;
  }
  if (accepted)
    Commit(*item);
  else
    item->EndEdit();
  viewport()->update();
}

void COptionTree::Commit(COptionTreeItem& item) {
  // kCommitted goes out only when EndEdit returns true. An edit given up in CloseEditor calls
  // EndEdit directly and sends nothing.
  if (item.EndEdit())
    m_model.Notify(COptionTreeModel::kCommitted, &item);
  viewport()->update();
}

// With the item's line edit open the text goes there and waits for the normal commit, so Escape
// can still drop it. Otherwise it is stored and committed at once.
void COptionTree::SetEditText(COptionTreeItemEditWithButton& item, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(m_editor.data()); edit && m_editItem == &item) {
    edit->setText(text);
    edit->setFocus();
  } else {
    item.SetText(text);
    Commit(item);
  }
}

void COptionTree::RunButtonAction(COptionTreeItemEditWithButton& item) {
  if (m_browsing)
    return;
  // Text typed but not yet committed takes precedence over the stored value as the picker's
  // starting point.
  const QString current = m_editItem == &item && qobject_cast<QLineEdit*>(m_editor.data())
                              ? static_cast<QLineEdit*>(m_editor.data())->text()
                              : item.GetText();
  switch (item.ButtonKind()) {
    case COptionTreeItemEditWithButton::kFolder: {
      // The picker takes the focus from the editor; with the flag set, eventFilter leaves the
      // editor open to receive the answer.
      m_browsing = true;
      const QString folder = m_folderPicker(QStringLiteral("Pick the %1 Folder").arg(item.BrowseCaption()), current);
      m_browsing = false;
      // An empty folder means that the picker was cancelled, and the value stays.
      if (!folder.isEmpty())
        SetEditText(item, folder);
      break;
    }
    case COptionTreeItemEditWithButton::kListFile: {
      FileDialogRequest request;
      request.open = true;
      request.filter = QStringLiteral("%1 files (*.%1)|*.%1||").arg(QStringLiteral("LST"));
      request.defaultExtension = QStringLiteral("LST");
      request.initialFolder = m_dataFolder.isEmpty() ? GetConfiguration()->GetDataFolder() : m_dataFolder;
      m_browsing = true;
      const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
      m_browsing = false;
      if (answer.accepted && !answer.paths.isEmpty())
        SetEditText(item, answer.paths.front());
      break;
    }
    case COptionTreeItemEditWithButton::kColour: {
      const QRect value = ValueRect(item);
      bool ok = false;
      const int number = current.toInt(&ok);
      // Text that is not a number starts the popup at 0. The colour may be chosen after the editor
      // has closed; SetEditText then stores it in the item directly.
      auto* popup = new CColourPopup(viewport()->mapToGlobal(value.topRight()), ok ? number : 0,
                                     QStringLiteral("Color: "), 256, 16, this);
      COptionTreeItemEditWithButton* target = &item;
      connect(popup, &CColourPopup::SelectionAccepted, this,
              [this, target](int chosen) { SetEditText(*target, QString::number(chosen)); });
      break;
    }
    case COptionTreeItemEditWithButton::kLayer: {
      auto* dialog = new CLayerBrowseDlg(this);
      dialog->SetOwner(this);
      if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
        dialog->m_chosenIndex = std::max(0, document->GetLayerTable().LayerFromText(current));
      // show returns at once, so unlike the pickers above the flag stays set after this method
      // ends. The answer event handled in event() clears it and deletes the dialog.
      m_browsing = true;
      dialog->show();
      break;
    }
    case COptionTreeItemEditWithButton::kLinetype: {
      auto* dialog = new CLTypeBrowseDlg(this);
      dialog->SetOwner(this);
      m_browsing = true;
      dialog->show();
      break;
    }
    default:
      break;
  }
}
