// The layer and linetype browse lists.
#include "settings/tree/BrowseListDialogs.h"

#include "controls/CListBoxEx.h"
#include "controls/DialogHost.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "platform/MessageBoxService.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The preset entry sits this many rows below the top of the list.
constexpr int kRowsAbovePreset = 15;

// Empty text does not count as digits, so LayerEntry still adds the number to an empty name.
bool IsOnlyDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

QEvent::Type CBrowseAnswerEvent::Type() {
  // The static registers the number once, on first use; every later call must return the same
  // value for the owner to recognise the event.
  static const auto kType = QEvent::Type(QEvent::registerEventType());
  return kType;
}

CBrowseListDlg::CBrowseListDlg(int templateId, QWidget* parent)
    : CDialogEx(templateId, parent), m_list(new CListBoxEx(this)) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);
  SetItemId(m_list, 1282);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Selecting is choosing: any change of selection ends in OnSelectionChanged, which answers at
  // once. Code that alters the list must therefore block its signals, as Open does.
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CBrowseListDlg::OnSelectionChanged);
}

CBrowseListDlg::~CBrowseListDlg() {
  ReleaseCapture();
}

int CBrowseListDlg::TopRow() const {
  // An empty list has no entry at that point, and the invalid index gives row -1.
  return m_list->indexAt(QPoint(1, 1)).row();
}

void CBrowseListDlg::Open(const QStringList& entries) {
  // Clearing or filling the list could signal a selection change, which would be taken for the
  // user's choice.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  m_list->addItems(entries);
  // With entry 40 chosen, row 25 goes to the top; with entry 10 the result would be -5 and is
  // raised to 0. The check below covers an empty list or a preset beyond its end.
  const int top = std::max(0, m_chosenIndex - kRowsAbovePreset);
  if (top < m_list->count())
    m_list->scrollToItem(m_list->item(top), QAbstractItemView::PositionAtTop);
  // The flag keeps installation and removal of the application-wide filter paired when Open runs
  // again.
  if (!m_capture) {
    m_capture = true;
    qApp->installEventFilter(this);
  }
}

void CBrowseListDlg::ReleaseCapture() {
  if (m_capture) {
    m_capture = false;
    qApp->removeEventFilter(this);
  }
}

bool CBrowseListDlg::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees events of the whole application. The same press also reaches window objects
  // that are not widgets, so only widget deliveries are considered.
  if (m_capture && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !frameGeometry().contains(mouse->globalPosition().toPoint())) {
      OnCancel();
      // The press that cancels is swallowed, so it does not also act on the widget under the
      // mouse.
      return true;
    }
  }
  return CDialogEx::eventFilter(watched, event);
}

void CBrowseListDlg::hideEvent(QHideEvent* event) {
  ReleaseCapture();
  CDialogEx::hideEvent(event);
}

void CBrowseListDlg::OnSelectionChanged() {
  const int row = m_list->GetFirstSelected();
  // A selection that was merely cleared is no choice.
  if (row < 0)
    return;
  // Index and text must be stored before OnOK, because whoever receives the answer reads them from
  // the dialog.
  m_chosenIndex = row;
  m_chosenText = m_list->item(row)->text();
  OnOK();
}

void CBrowseListDlg::OnOK() {
  Answer(CBrowseAnswerEvent::kOK);
}

void CBrowseListDlg::OnCancel() {
  Answer(CBrowseAnswerEvent::kCancel);
}

void CBrowseListDlg::Answer(int code) {
  // Released first, so an outside click while the answer is still queued does not post a cancel
  // after it.
  ReleaseCapture();
  if (QWidget* owner = m_owner.data()) {
    // The owner deletes this dialog when it handles the answer: never from
    // inside the click that chose.
    QCoreApplication::postEvent(owner, new CBrowseAnswerEvent(code, this));
    return;
  }
  done(code == CBrowseAnswerEvent::kOK ? IDOK : IDCANCEL);
}

CLayerBrowseDlg::CLayerBrowseDlg(QWidget* parent) : CBrowseListDlg(kTemplate, parent) {
  List().SetDrawingMode(CListBoxEx::kLayers);
}

int CLayerBrowseDlg::LayerStateFlags(const CLayerTable& table, int layer) {
  // The base bit keeps the character from being zero, and the others add up: a current, displayed
  // layer in use gives 0x80 + 0x01 + 0x02 + 0x04 = 0x87.
  int flags = 0x80;
  if (table.GetCurrentLayer() == layer)
    flags |= 0x01;
  if (table.IsDisplayed(layer))
    flags |= 0x02;
  if (table.IsInUse(layer))
    flags |= 0x04;
  if (table.IsProtected(layer))
    flags |= 0x08;
  if (table.IsLocked(layer))
    flags |= 0x10;
  if (table.IsNoPrint(layer))
    flags |= 0x20;
  if (table.HasByLayerProps(layer))
    flags |= 0x40;
  return flags;
}

QString CLayerBrowseDlg::LayerEntry(const CLayerTable& table, int layer) {
  QString name;
  table.GetLayerName(layer, name);
  QString entry;
  entry += QChar(CListBoxEx::kLayerLine);
  entry += QChar(LayerStateFlags(table, layer));
  // Layer 3 named "WALL" reads "WALL (3)", while a layer named "12" stays "12".
  entry += IsOnlyDigits(name) ? name : QStringLiteral("%1 (%2)").arg(name).arg(layer);
  return entry;
}

void CLayerBrowseDlg::OnInitDialog() {
  CBrowseListDlg::OnInitDialog();
  const CLayerTable* table = m_table;
  if (table == nullptr) {
    if (DrawObjectDocument* document = GetDrawObjectContext().GetCurrentDocument())
      table = &document->GetLayerTable();
  }
  QStringList entries;
  if (table != nullptr) {
    const int count = GetLayerLimit();
    entries.reserve(count);
    // Every layer up to the limit gets a row, in order, so the chosen row is the layer number
    // itself.
    for (int layer = 0; layer < count; ++layer)
      entries << LayerEntry(*table, layer);
  }
  // Without a table the list opens empty, and a click outside still cancels it.
  Open(entries);
  move(GetDialogHost().CursorPos());
}

CLTypeBrowseDlg::CLTypeBrowseDlg(QWidget* parent) : CBrowseListDlg(kTemplate, parent) {
  List().SetDrawingMode(CListBoxEx::kPlainText);
}

QString CLTypeBrowseDlg::LinetypeEntry(const CLinetypeMgr& linetypes, int index) {
  // Padding only lengthens: index 7 becomes "7" and two blanks, while a name over 12 characters
  // stays whole and pushes the label to the right.
  const QString label = linetypes.GetLinetypeLabel(index);
  return QString::number(index).leftJustified(3) + QStringLiteral("  ") +
         linetypes.GetLinetypeName(index).leftJustified(12) + QStringLiteral("  ") +
         label.left(label.size() - 1).leftJustified(24);
}

void CLTypeBrowseDlg::OnInitDialog() {
  CBrowseListDlg::OnInitDialog();
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  QStringList entries;
  entries.reserve(linetypes.GetCount());
  // Rows follow the manager's order, so the chosen row is the linetype's index.
  for (int index = 0; index < linetypes.GetCount(); ++index)
    entries << LinetypeEntry(linetypes, index);
  List().SetItemLimit(int(entries.size()));
  List().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Open(entries);
}
