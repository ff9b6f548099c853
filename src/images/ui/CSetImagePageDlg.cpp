// The page dialog of multi-page pictures.
#include "images/ui/CSetImagePageDlg.h"

#include "images/CBitmapObject.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

// Lets the user pick a page and sets it on the caller's copy of the image, then calls the preview.
// Row changes lead to ChoosePage, whose refusal is shown as a message box. The copy keeps the last
// page set on it even after Cancel.
CSetImagePageDlg::CSetImagePageDlg(CBitmapObject& copy, std::function<void(CBitmapObject&)> preview,
                                   QWidget* parent)
    : CDialogEx(kTemplate, parent), m_copy(copy), m_preview(std::move(preview)) {
  setWindowTitle(QStringLiteral("Set Image Page"));
  // At least one page is assumed, which also keeps the clamp's upper bound from falling below 0.
  m_pageCount = std::max(1, copy.GetPageCount());
  m_chosenPage = std::clamp(copy.GetPage(), 0, m_pageCount - 1);
  m_list = new QListWidget(this);
  for (int page = 1; page <= m_pageCount; ++page)
    m_list->addItem(QStringLiteral("Page %1").arg(page));
  // Selected before currentRowChanged is connected, so opening the dialog neither sets a page nor
  // calls the preview.
  m_list->setCurrentRow(m_chosenPage);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    QString message;
    if (row >= 0 && !ChoosePage(row, message))
      tv::MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  });
}

bool CSetImagePageDlg::Ask() {
  const tv::CustomMessageBox box{windowTitle(), windowTitle(), MB_OK,
                                 {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  return tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }) ==
         IDOK;
}

bool CSetImagePageDlg::ChoosePage(int page, QString& message) {
  if (page < 0 || page >= m_pageCount)
    return false;
  const WaitCursor wait;
  // A page already set is not read again, yet the preview still runs. On failure m_chosenPage
  // keeps its value.
  if (page != m_copy.GetPage() && !m_copy.SetPage(page, message))
    return false;
  m_chosenPage = page;
  if (m_preview)
    m_preview(m_copy);
  return true;
}
