#include "survey/ui/PointNumberDialogs.h"

#include "platform/MessageBoxService.h"
#include "survey/PointNumbers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString PointNumberBaseAbove(const QString& highest) {
  const qint64 n = PointNumberValue(highest);
  return QString::number((n + 100) / 100 * 100);
}

CPtNumBaseDlg::CPtNumBaseDlg(const CDrawObjectArray& objects, QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Duplicate Points Detected"));
  auto* layout = new QVBoxLayout(this);
  auto* highest = new QLabel(this);
  SetItemId(highest, kHighestText);
  layout->addWidget(highest);
  layout->addWidget(new QLabel(QStringLiteral("Set Pt Number Base:"), this));
  m_edit = new QLineEdit(this);
  SetItemId(m_edit, kBaseEdit);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Kept for its place in the dialog; the base is taken by OK.
  SetItemId(buttons->addButton(QStringLiteral("Add Base"), QDialogButtonBox::ActionRole), kAddBase);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
  if (FindHighestPointNumber(objects, m_highest))
    SetItemText(kHighestText, QStringLiteral("* highest pt num in drawing : %1 *").arg(m_highest));
}

void CPtNumBaseDlg::SetBase(const QString& base) {
  m_edit->setText(m_highest.isEmpty() ? base : PointNumberBaseAbove(m_highest));
  // All of it selected, its beginning in view.
  m_edit->setSelection(int(m_edit->text().size()), -int(m_edit->text().size()));
}

QString CPtNumBaseDlg::GetBase() const {
  return m_edit->text();
}

bool CPtNumBaseDlg::Ask(QString& base) {
  SetBase(base);
  const tv::CustomMessageBox box{
      GetBase(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  base = GetBase();
  return true;
}

CPtSelectorDlg::CPtSelectorDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Point Selector"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter Point Numbers:"), this));
  m_edit = new QLineEdit(this);
  SetItemId(m_edit, kNumbersEdit);
  layout->addWidget(m_edit);
  layout->addWidget(new QLabel(QStringLiteral("Points can be entered individually or by range.\n\nExample:1,2,3,"
                                              "7-10\nPoints selected: 1,2,3,7,8,9,10"),
                               this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* all = buttons->addButton(QStringLiteral("All"), QDialogButtonBox::ActionRole);
  SetItemId(all, kAllButton);
  connect(all, &QPushButton::clicked, this, [this] { done(kAllButton); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);
}

QString CPtSelectorDlg::GetNumbers() const {
  return m_edit->text();
}

bool CPtSelectorDlg::Ask() {
  // "All" closes the dialog as OK does, with its own answer.
  const tv::CustomMessageBox box{
      QString(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("All")},
      IDOK};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  m_all = answer == kAllButton;
  return answer == IDOK || m_all;
}
