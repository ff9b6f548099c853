// The stamp options dialog.
#include "print/ui/PrintStampDialog.h"

#include "config/Settings.h"
#include "print/PrintStamp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CPrintStampDialog::CPrintStampDialog(const QString& drawingPath, QWidget* parent)
    : CDialogEx(0, parent), m_path(drawingPath) {
  Settings& s = *GetSettingValues();
  s.StampEnable = 1;
  setWindowTitle(QStringLiteral("Stamp Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Stamp Settings"));
  auto* boxes = new QVBoxLayout(group);
  m_fileName = new QCheckBox(QStringLiteral("Filename"));
  m_time = new QCheckBox(QStringLiteral("Time"));
  m_date = new QCheckBox(QStringLiteral("Date"));
  m_scale = new QCheckBox(QStringLiteral("Scale"));
  m_dateOrder = new QComboBox;
  m_dateOrder->addItems({QStringLiteral("Mo/Da/Yr"), QStringLiteral("Da/Mo/Yr")});
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(m_date);
  dateRow->addWidget(m_dateOrder);
  boxes->addWidget(m_fileName);
  boxes->addWidget(m_time);
  boxes->addLayout(dateRow);
  boxes->addWidget(m_scale);
  layout->addWidget(group);
  m_preview = new QLineEdit;
  m_preview->setReadOnly(true);
  m_preview->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  m_preview->setFont(font);
  layout->addWidget(m_preview);
  auto* form = new QFormLayout;
  m_location = new QComboBox;
  m_location->addItems({QStringLiteral("Bottom/Center"), QStringLiteral("Left/Vertical")});
  m_size = new QComboBox;
  m_size->addItems({QStringLiteral("Small"), QStringLiteral("Med"), QStringLiteral("Large"), QStringLiteral("Ex-Large")});
  form->addRow(QStringLiteral("Location:"), m_location);
  form->addRow(QStringLiteral("Text Size:"), m_size);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);

  m_fileName->setChecked(s.StampFilename != 0);
  m_time->setChecked(s.StampTime != 0);
  m_date->setChecked(s.StampDateMDY != 0 || s.StampDateDMY != 0);
  m_scale->setChecked(s.StampScale != 0);
  m_dateOrder->setCurrentIndex(s.StampDateMDY == 0 && s.StampDateDMY != 0 ? 1 : 0);
  m_location->setCurrentIndex(s.StampLocation == 1 ? 1 : 0);
  m_size->setCurrentIndex(s.StampSize >= 1 && s.StampSize <= 4 ? s.StampSize - 1 : 0);

  for (QCheckBox* box : {m_fileName, m_time, m_date, m_scale})
    connect(box, &QCheckBox::toggled, this, &CPrintStampDialog::UpdatePreview);
  connect(m_dateOrder, &QComboBox::currentIndexChanged, this, &CPrintStampDialog::UpdatePreview);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPrintStampDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  UpdatePreview();
}

void CPrintStampDialog::SetPreviewScale(double scale) {
  m_previewScale = scale;
  UpdatePreview();
}

QString CPrintStampDialog::PreviewText() const {
  PrintStampParts parts;
  parts.fileName = m_fileName->isChecked();
  parts.time = m_time->isChecked();
  parts.scale = m_scale->isChecked();
  parts.dateMonthFirst = m_date->isChecked() && m_dateOrder->currentIndex() == 0;
  parts.dateDayFirst = m_date->isChecked() && m_dateOrder->currentIndex() == 1;
  return ComposeStampPreview(parts, m_path, m_previewScale, QDateTime::currentDateTime());
}

void CPrintStampDialog::UpdatePreview() {
  m_preview->setText(PreviewText());
}

void CPrintStampDialog::accept() {
  Settings& s = *GetSettingValues();
  s.StampFilename = m_fileName->isChecked() ? 1 : 0;
  s.StampTime = m_time->isChecked() ? 1 : 0;
  s.StampScale = m_scale->isChecked() ? 1 : 0;
  const bool dayFirst = m_dateOrder->currentIndex() == 1;
  s.StampDateDMY = m_date->isChecked() && dayFirst ? 1 : 0;
  s.StampDateMDY = m_date->isChecked() && !dayFirst ? 1 : 0;
  s.StampLocation = m_location->currentIndex();
  s.StampSize = m_size->currentIndex() + 1;
  CDialogEx::accept();
}
