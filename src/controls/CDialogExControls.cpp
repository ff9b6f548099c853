// The dialog base's helpers on its controls: ids, texts, numbers, checks,
// showing, moving, group frames, spin stepping, tooltips and the setup of
// the program's buttons.
#include "controls/CDialogEx.h"

#include "config/Settings.h"
#include "controls/CButtonEx.h"
#include "util/UtilServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const kIdProperty = "controlId";

// The rule of the system's rectangles: right and bottom edges lie outside.
bool CornersInside(const QRect& frame, const QRect& child) {
  return frame.contains(child.topLeft()) &&
         frame.contains(QPoint(child.x() + child.width(), child.y() + child.height()));
}

}  // namespace

void CDialogEx::SetItemId(QWidget* control, int id) {
  control->setProperty(kIdProperty, id);
}

int CDialogEx::ItemId(const QWidget* control) {
  return control ? control->property(kIdProperty).toInt() : 0;
}

QWidget* CDialogEx::Item(int id) const {
  if (id == 0)
    return nullptr;
  for (QWidget* child : findChildren<QWidget*>()) {
    if (ItemId(child) == id)
      return child;
  }
  return nullptr;
}

// The controls are the dialog's state: what changes them is not const, though
// it reaches them through pointers.
// NOLINTBEGIN(readability-make-member-function-const)

void CDialogEx::CheckButton(int id, int state) {
  // The program's button keeps its checked state by its draw style.
  if (auto* own = qobject_cast<CButtonEx*>(Item(id))) {
    own->SetChecked(state != 0);
  } else if (auto* box = qobject_cast<QCheckBox*>(Item(id))) {
    box->setTristate(state == 2 || box->isTristate());
    box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(Item(id))) {
    button->setChecked(state != 0);
  }
}

int CDialogEx::GetButtonCheck(int id, int& out) const {
  out = 0;
  if (auto* own = qobject_cast<CButtonEx*>(Item(id)))
    out = own->IsChecked() ? 1 : 0;
  else if (auto* box = qobject_cast<QCheckBox*>(Item(id)))
    out = box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
  else if (auto* button = qobject_cast<QAbstractButton*>(Item(id)))
    out = button->isChecked() ? 1 : 0;
  return out;
}

void CDialogEx::GetButtonCheckBool(int id, bool& out) const {
  int state = 0;
  out = GetButtonCheck(id, state) != 0;
}

bool CDialogEx::IsButtonChecked(int id) const {
  int state = 0;
  return GetButtonCheck(id, state) == 1;
}

void CDialogEx::GrayItem(int id) {
  DisableItem(id, 1);
}

void CDialogEx::DisableItem(int id, int disable) {
  DisableControl(Item(id), disable);
}

void CDialogEx::DisableControl(QWidget* control, int disable) {
  if (control)
    control->setEnabled(disable == 0);
}

void CDialogEx::SetItemText(int id, const QString& text) {
  QWidget* control = Item(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    plain->setPlainText(text);
  else if (auto* rich = qobject_cast<QTextEdit*>(control))
    rich->setPlainText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(text);
  else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
    combo->setEditText(text);
  else if (control)
    control->setWindowTitle(text);
}

QString CDialogEx::GetItemText(int id) const {
  QWidget* control = Item(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return edit->text();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(control))
    return rich->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->text();
  if (auto* label = qobject_cast<QLabel*>(control))
    return label->text();
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->currentText();
  return control ? control->windowTitle() : QString();
}

void CDialogEx::SetItemInt(int id, int value) {
  SetItemText(id, QString::number(value));
}

int CDialogEx::GetItemInt(int id) const {
  return std::atoi(GetItemText(id).toLatin1().constData());
}

double CDialogEx::GetItemDouble(int id) const {
  const QString text = GetItemText(id).trimmed();
  if (text == QLatin1String(".") || text == QLatin1String("-") || text == QLatin1String("-."))
    return 0.0;
  return std::strtod(text.toLatin1().constData(), nullptr);
}

// Visible within the dialog, so the answer holds before the dialog is shown.
bool CDialogEx::IsItemHidden(int id) const {
  QWidget* control = Item(id);
  return control && !control->isVisibleTo(this);
}

void CDialogEx::UnhideItem(int id) {
  if (QWidget* control = Item(id); control && (m_alwaysShowHide || IsItemHidden(id)))
    control->show();
}

void CDialogEx::HideItem(int id) {
  if (QWidget* control = Item(id); control && (m_alwaysShowHide || !IsItemHidden(id)))
    control->hide();
}

void CDialogEx::ShowControl(QWidget* control, int hide) {
  if (!control)
    return;
  const bool hidden = !control->isVisibleTo(this);
  if (hide && (m_alwaysShowHide || !hidden))
    control->hide();
  else if (!hide && (m_alwaysShowHide || hidden))
    control->show();
}

void CDialogEx::ShowItem(int id, int hide) {
  ShowControl(Item(id), hide);
}

void CDialogEx::MoveItemTo(int id, int x, int y) {
  if (QWidget* control = Item(id)) {
    control->move(x, y);
    control->show();
    control->update();
  }
}

void CDialogEx::MoveItem(int id, int x, int width, int y) {
  if (QWidget* control = Item(id)) {
    const QRect rect = control->geometry();
    control->setGeometry(x, y < 0 ? rect.y() : y, width <= 0 ? rect.width() : width, rect.height());
  }
}

void CDialogEx::PlaceItemBelow(int id, int refId, int gap) {
  QWidget* control = Item(id);
  const QRect ref = GetItemRect(refId);
  if (control && Item(refId))
    control->move(ref.x(), ref.y() + ref.height() + gap);
}

void CDialogEx::PlaceItemAbove(int id, int refId, int gap) {
  QWidget* control = Item(id);
  const QRect ref = GetItemRect(refId);
  if (control && Item(refId))
    control->move(ref.x(), ref.y() - control->height() - gap);
}

void CDialogEx::PlaceItemRightOf(int id, int refId, int gap) {
  QWidget* control = Item(id);
  const QRect ref = GetItemRect(refId);
  if (control && Item(refId))
    control->move(ref.x() + ref.width() + gap, ref.y());
}

void CDialogEx::StretchItemTo(int id, int refId, int gap) {
  QWidget* control = Item(id);
  const QRect ref = GetItemRect(refId);
  if (control && Item(refId)) {
    const QRect rect = GetControlRect(control);
    control->resize(rect.width(), ref.y() + ref.height() + gap);
  }
}

void CDialogEx::FocusItemSelectAll(int id) {
  QWidget* control = Item(id);
  if (!control)
    return;
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->selectAll();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->selectAll();
    plain->ensureCursorVisible();
  }
}

QRect CDialogEx::GetItemRect(int id) const {
  return GetControlRect(Item(id));
}

QRect CDialogEx::GetControlRect(const QWidget* control) const {
  if (!control)
    return {};
  return QRect(control->mapTo(this, QPoint(0, 0)), control->size());
}

int CDialogEx::ControlIdFromPoint(int x, int y) const {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisibleTo(this) && child->geometry().contains(x, y))
      return ItemId(child) & 0xFFFF;
  }
  return 0;
}

void CDialogEx::FillDwgVersionCombo(QComboBox* combo) const {
  static const char* const kVersions[] = {"R2013", "R2012", "R2011", "R2010", "R2009", "R2008",
                                          "R2007", "R2006", "R2004", "R2000", "R14",   "R13",
                                          "R12",   "R11",   "R10",   "R9"};
  for (const char* version : kVersions)
    combo->addItem(QString::fromLatin1(version));
  // A text the list does not hold selects nothing.
  combo->setCurrentIndex(-1);
  // The stored text selects the first entry that begins with it.
  const QString wanted = GetSettingValues()->ACADVersion;
  for (int i = 0; i < combo->count(); ++i) {
    if (!wanted.isEmpty() && combo->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(i);
      break;
    }
  }
}

void CDialogEx::SpinDouble(int delta, double& value, double step, bool allowZero, bool allowNegative) {
  // A refused step keeps what the field holds now, not what it held before.
  UpdateData(true);
  const double old = value;
  value = step * std::floor(value / step + 0.0001) + step * -delta;
  if ((!allowNegative && value < 0.0) || (!allowZero && std::fabs(value) < 1e-5))
    value = old;
  UpdateData(false);
}

void CDialogEx::SpinInt(int delta, int& value, int step, bool allowZero, bool allowNegative) {
  // A refused step keeps what the field holds now, not what it held before.
  UpdateData(true);
  const int old = value;
  value += step * -delta;
  if ((!allowNegative && value < 0) || (!allowZero && value == 0))
    value = old;
  UpdateData(false);
}

template <class Action>
void CDialogEx::ForEachGroupMember(int groupId, Action action) {
  QWidget* frame = Item(groupId);
  if (!frame)
    return;
  const QRect area = frame->geometry();
  // Collected first: the actions move children the test looks at.
  std::vector<QWidget*> members;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != frame && CornersInside(area, child->geometry()))
      members.push_back(child);
  }
  for (QWidget* member : members)
    action(member);
}

void CDialogEx::MoveGroupBy(int groupId, int dx, int dy) {
  ForEachGroupMember(groupId, [&](QWidget* member) {
    member->move(member->pos() + QPoint(dx, dy));
    member->show();
  });
  if (QWidget* frame = Item(groupId))
    frame->move(frame->pos() + QPoint(dx, dy));
}

void CDialogEx::MoveGroupTo(int groupId, int x, int y) {
  if (QWidget* frame = Item(groupId))
    MoveGroupBy(groupId, x - frame->x(), y - frame->y());
}

void CDialogEx::ShowGroup(int groupId, int hide) {
  ForEachGroupMember(groupId, [&](QWidget* member) { member->setVisible(hide == 0); });
  ShowItem(groupId, hide);
}

void CDialogEx::EnableGroup(int groupId, int disable) {
  ForEachGroupMember(groupId, [&](QWidget* member) { member->setEnabled(disable == 0); });
}

int CDialogEx::InitToolTips() {
  m_toolTipsOn = true;
  for (QWidget* child : findChildren<QWidget*>()) {
    const int id = ItemId(child);
    QString text;
    if (id != 0 && GetToolTipText(id, text)) {
      AdjustToolTipText(id, text);
      child->setToolTip(text);
    }
  }
  return 1;
}

void CDialogEx::SetItemToolTip(int id, const QString& text) {
  if (QWidget* control = Item(id))
    control->setToolTip(text);
}

// NOLINTEND(readability-make-member-function-const)

void CDialogEx::SubclassButton(CButtonEx& button) {
  button.SetTextStyle(CButtonEx::kCentred);
  button.SetDrawStyle(CButtonEx::kPushHot);
}

void CDialogEx::SetupIconButton(CButtonEx& button, int bitmapId, bool flat) {
  button.SetBitmap(bitmapId, CButtonEx::kDefaultTransparent);
  button.SetTextStyle(CButtonEx::kNoText);
  button.SetDrawStyle(flat ? CButtonEx::kToggleHot : CButtonEx::kPushHot);
}

void CDialogEx::ShowCaptionWithoutBitmap(CButtonEx& button) {
  if (button.GetTextStyle() == CButtonEx::kNoText &&
      (button.GetBitmapId() == 0 || LoadBitmapResource(button.GetBitmapId()).isNull()))
    button.SetTextStyle(CButtonEx::kCentred);
}

void CDialogEx::SetupBitmapTextButton(CButtonEx& button, int bitmapId) {
  if (bitmapId != 0)
    button.SetBitmap(bitmapId, CButtonEx::kDefaultTransparent);
  button.SetTextStyle(CButtonEx::kLeft);
  button.SetDrawStyle(CButtonEx::kPushHot);
}

void CDialogEx::SetupFlatBitmapButton(CButtonEx& button, int bitmapId) {
  if (bitmapId != 0)
    button.SetBitmap(bitmapId, CButtonEx::kDefaultTransparent);
  button.SetTextStyle(CButtonEx::kCentred);
  button.SetDrawStyle(CButtonEx::kToggleHot);
}
