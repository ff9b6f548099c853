/*
 * Lets the user pick one of several clipboard formats and say whether to be asked again. The
 * constructor fills the list from the kinds it is given, Ask() runs the dialog through the message
 * box service, and TakeChoice() turns the widgets' state into the two answers. The getters give
 * those answers only after TakeChoice() has run; before that they return 0 and true.
 */
#include "images/ui/CClipboardListDlg.h"

#include "images/ClipboardDrawings.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CClipboardListDlg::CClipboardListDlg(const std::vector<int>& kinds, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_kinds(kinds) {
  setWindowTitle(QStringLiteral("Clipboard Format List"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Multiple formats detected. Please pick the correct format:"), this));
  m_list = new QListWidget(this);
  SetItemId(m_list, kListId);
  // One line per kind in the order of m_kinds. TakeChoice() relies on this, so the list must not
  // be sorted or filtered.
  for (const int kind : m_kinds)
    m_list->addItem(ClipboardKindLabel(kind));
  // OK without a click thus takes the first format. An empty list has no current row, and
  // TakeChoice() then gives kind 0.
  m_list->setCurrentRow(0);
  layout->addWidget(m_list);
  m_dontShow = new QCheckBox(QStringLiteral("Don't show again. Always use first format found."), this);
  SetItemId(m_dontShow, kDontShowId);
  layout->addWidget(m_dontShow);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(ok, IDOK);
  SetItemId(cancel, IDCANCEL);
  ok->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // The code passed to done() is what exec() returns, and Ask() compares it with IDOK; a double
  // click on a line counts as OK.
  connect(ok, &QPushButton::clicked, this, [this] { done(IDOK); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { done(IDOK); });
}

void CClipboardListDlg::TakeChoice() {
  m_showAgain = !m_dontShow->isChecked();
  // The row is -1 when nothing is selected, so both ends are checked before it is used as an
  // index.
  const int row = m_list->currentRow();
  // The line's position is the kind's position: each line pastes what it names.
  m_chosen = row >= 0 && row < int(m_kinds.size()) ? m_kinds[size_t(row)] : 0;
}

bool CClipboardListDlg::Ask() {
  const tv::CustomMessageBox box{QStringLiteral("Multiple formats detected. Please pick the correct format:"),
                                 windowTitle(),
                                 MB_OKCANCEL,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")},
                                 IDOK};
  // The service gets the question as data and the real dialog as a function to call, so exec()
  // runs only if the service calls it.
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  // Without OK the earlier choice and show-again answer stay, even if the box was ticked.
  if (answer != IDOK)
    return false;
  TakeChoice();
  return true;
}
