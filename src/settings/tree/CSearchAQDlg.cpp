// The search dialog of the all-settings tree.
#include "settings/tree/CSearchAQDlg.h"

#include "settings/tree/CAllSettingsDialog.h"
#include "settings/tree/COptionTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used for both restoring and saving, which must agree for the dialog to find its last place.
const QString kSearchPlacementKey = QStringLiteral("Dialog\\AQSearch");
}

CSearchAQDlg::CSearchAQDlg(CAllSettingsDialog& owner)
    : CDialogEx(kTemplate, &owner), m_owner(owner), m_edit(new QLineEdit(this)), m_found(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Search"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Search for item string:"), this));
  layout->addWidget(m_edit);
  layout->addWidget(new QLabel(QStringLiteral("Found Items:"), this));
  layout->addWidget(m_found);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  layout->addWidget(close);
  SetItemId(m_edit, 1221);
  SetItemId(m_found, 1282);
  connect(m_edit, &QLineEdit::textChanged, this, &CSearchAQDlg::Search);
  // Qt reports row -1 when no row is current.
  connect(m_found, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      PickRow(row);
  });
  connect(m_found, &QListWidget::itemDoubleClicked, this, [this] { CloseSearch(); });
  connect(close, &QPushButton::clicked, this, &CSearchAQDlg::CloseSearch);
  RestorePlacement(kSearchPlacementKey, 1);
}

// The numbers, the labels and the list's rows are refilled together, so that a row indexes all
// three. Without a tree all three end up empty.
void CSearchAQDlg::Search(const QString& text) {
  if (text.isEmpty())
    return;
  m_numbers.clear();
  m_labels.clear();
  if (COptionTree* tree = m_owner.Tree())
    tree->Model().FindItemsByLabel(text, m_numbers, m_labels);
  // PickRow changes the edit, which runs this again. Blocking the list's signals keeps the refill
  // from reporting a new current row and so picking an item by itself.
  const QSignalBlocker block(m_found);
  m_found->clear();
  m_found->addItems(m_labels);
}

void CSearchAQDlg::PickRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_numbers.size()))
    return;
  // Number and label are copied first, because setText below leads back into Search, which clears
  // both lists.
  const int number = m_numbers[static_cast<size_t>(row)];
  const QString label = m_labels.at(row);
  m_owner.GoToItem(number);
  // The edit's new text searches again, for the whole label.
  m_edit->setText(label);
}

void CSearchAQDlg::CloseSearch() {
  // The Close button and a double click both end here, so either one saves the placement.
  SavePlacement(kSearchPlacementKey);
  close();
}
