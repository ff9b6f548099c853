// The warning pop-up.
#include "controls/CWarningDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Shows a warning's text beside a list whose position is the warning's level, and returns the
// choice through RunWarningDialog. The constructor builds the controls and copies each pick into
// m_level. OnInitDialog fills them from m_text, m_caption and m_level, so those must be set before
// it runs.
CWarningDialog::CWarningDialog(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Trelvar Warning"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* inGroup = new QVBoxLayout(group);
  m_textLabel = new QLabel(group);
  m_textLabel->setWordWrap(true);
  SetItemId(m_textLabel, kText);
  inGroup->addWidget(m_textLabel);
  layout->addWidget(group);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Change warning level:"), this));
  m_list = new QComboBox(this);
  SetItemId(m_list, kLevelList);
  // The position of an entry is the level it stands for, so the order must not change on its own.
  for (const char* text : {"No Warning", "Prompt line message", "Popup message box", "Title Bar message"})
    m_list->addItem(QString::fromLatin1(text));
  connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0)
      m_level = index;
  });
  row->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  row->addWidget(buttons);
  layout->addLayout(row);
}

void CWarningDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // A level outside the list, such as 7 with four entries, selects nothing and is kept, so OK
  // without a pick returns 7.
  const int level = m_level;
  m_list->setCurrentIndex(level >= 0 && level < m_list->count() ? level : -1);
  m_level = level;
  if (!m_caption.isEmpty())
    setWindowTitle(m_caption);
  // The program's texts hold "<" and ">" ("< %s >"), never markup; and a
  // line is wrapped only past a width the screen has room for.
  m_textLabel->setTextFormat(Qt::PlainText);
  m_textLabel->setText(m_text);
  int widest = 0;
  for (const QString& line : m_text.split(u'\n'))
    widest = std::max(widest, m_textLabel->fontMetrics().horizontalAdvance(line));
  // A widest line of 300 pixels asks for 302; one of 900 asks for 640 and wraps.
  m_textLabel->setMinimumWidth(std::min(widest + 2, kWidestTextLine));
}

bool RunWarningDialog(const QString& text, int& level, QWidget* parent) {
  CWarningDialog dialog(parent);
  dialog.m_text = text;
  dialog.m_level = level;
  if (dialog.exec() != QDialog::Accepted)
    return false;
  level = dialog.m_level;
  return true;
}
