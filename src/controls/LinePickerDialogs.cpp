// The linetype and line-width pickers.
#include "controls/LinePickerDialogs.h"

#include "controls/CDialogEx.h"
#include "controls/CListBoxEx.h"
#include "controls/DialogHost.h"
#include "controls/DialogUnits.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Both pickers share this base: the derived class hands in its list, points m_choice at its own
// public field and fills the list in Open at the first show. After that a new selection, a click
// on an item or the button runs OnOK, which writes the selected row through m_choice and ends the
// dialog as accepted. Filling and presetting run with the list's signals blocked, since a
// selection change would otherwise end the dialog before the user chose.
CLinePickerBase::CLinePickerBase(QListWidget* list, QWidget* parent) : QDialog(parent), m_list(list) {
  // The list arrives without a parent; from here on the dialog owns and deletes it.
  m_list->setParent(this);
  CDialogEx::SetItemId(m_list, 1281);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  // Only "OK" is inside the dialog; Escape still cancels.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLinePickerBase::OnOK);
  layout->addWidget(buttons);
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_list->selectedItems().isEmpty())
      OnOK();
  });
  // A click on the preset changes no selection but picks it all the same.
  connect(m_list, &QListWidget::itemClicked, this, &CLinePickerBase::OnOK);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CLinePickerBase::OnOK);
}

void CLinePickerBase::OnOK() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  // The row itself is the value, a linetype index or a width, because both lists are filled from 0
  // upwards without gaps. Sorting or leaving out entries would break that.
  if (m_choice != nullptr && !selected.isEmpty())
    *m_choice = m_list->row(selected.front());
  done(QDialog::Accepted);
}

void CLinePickerBase::showEvent(QShowEvent* event) {
  // A dialog that is hidden and shown again gets another show event; the flag keeps the list from
  // being filled twice.
  if (!m_opened) {
    m_opened = true;
    Open();
  }
  QDialog::showEvent(event);
}

void CLinePickerBase::SelectPreset(int row) {
  const QSignalBlocker quiet(m_list);
  // A preset outside the list, such as -1, selects nothing, and "OK" then leaves the caller's
  // value unchanged.
  if (row >= 0 && row < m_list->count()) {
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row));
  }
}

CLineTypesDialog::CLineTypesDialog(QWidget* parent) : CLinePickerBase(new QListWidget, parent) {
  setWindowTitle(QStringLiteral("Line Types"));
  m_choice = &m_lineType;
  const DialogUnits units(font());
  List().setMinimumSize(units.X(275), units.Y(112));
  // LinetypeEntry lines its columns up with blanks, which needs a fixed-width font.
  List().setFont(QFont(QStringLiteral("Monospace")));
}

QString CLineTypesDialog::LinetypeEntry(const CLinetypeMgr& linetypes, int index) {
  const QString label = linetypes.GetLinetypeLabel(index);
  // leftJustified pads but does not cut: index 7 puts the name at column 6, and a name longer than
  // 12 characters pushes the label to the right.
  return QString::number(index).leftJustified(3) + QStringLiteral("   ") +
         linetypes.GetLinetypeName(index).leftJustified(12) + QStringLiteral("     ") +
         label.left(label.size() - 1).leftJustified(24);
}

void CLineTypesDialog::Open() {
  if (parentWidget() != nullptr) {
    for (const QWidget* control : parentWidget()->findChildren<QWidget*>()) {
      if (CDialogEx::ItemId(control) == 1313) {
        move(control->mapToGlobal(QPoint(0, 0)));
        break;
      }
    }
  }
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  {
    const QSignalBlocker quiet(&List());
    for (int index = 0; index < linetypes.GetCount(); ++index)
      List().addItem(LinetypeEntry(linetypes, index));
  }
  SelectPreset(m_lineType);
}

CLineWidthDialog::CLineWidthDialog(QWidget* parent) : CLinePickerBase(new CListBoxEx, parent) {
  setWindowTitle(QStringLiteral("Line Width"));
  m_choice = &m_width;
  // The cast holds because this constructor created the list as a CListBoxEx.
  static_cast<CListBoxEx&>(List()).SetDrawingMode(CListBoxEx::kWidths);
}

void CLineWidthDialog::Open() {
  move(GetDialogHost().CursorPos());
  {
    const QSignalBlocker quiet(&List());
    for (int width = 0; width < kWidthCount; ++width)
      List().addItem(QString::number(width));
  }
  SelectPreset(m_width);
}
