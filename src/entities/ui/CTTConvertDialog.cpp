// The TrueType font conversion dialog over CTrueTypeConverter.
#include "entities/ui/CTTConvertDialog.h"

#include "config/Settings.h"
#include "entities/CFontsList.h"
#include "entities/FontLookup.h"
#include "entities/FontServices.h"
#include "entities/TrueTypeConverter.h"
#include "platform/MessageBoxService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Converts installed TrueType faces through CTrueTypeConverter, either those selected in the list
// or those of a batch list. Both ways meet in ConvertFaces, which builds the request from the size
// letter and the Bold and Italic boxes and leaves its outcome in m_converted and m_errors.
// OnConvert starts from the button and reports in message boxes; a batch starts from a timer after
// the dialog is shown and then closes it. A non-empty m_batch is also what tells ConvertFaces to
// keep the error list to itself.
constexpr int kPreviewPixelSize = 35;
constexpr int kBatchDelayMs = 500;

// The folder of the loaded font list wins; the configured font path serves only while that list
// names none.
QString FontFolder() {
  const QString& listed = GetFontsList().GetFolder();
  return listed.isEmpty() ? GetSettingValues()->FontPath : listed;
}

}  // namespace

CTTConvertDialog::CTTConvertDialog(QWidget* parent)
    : QDialog(parent),
      m_fontList(new QListWidget(this)),
      m_preview(new QLabel(this)),
      m_sizeLetter(new QLineEdit(this)),
      m_fontName(new QLineEdit(this)),
      m_fileName(new QLineEdit(this)),
      m_prefix(new QLineEdit(this)),
      m_addToList(new QCheckBox(QStringLiteral("Add to Font List"), this)),
      m_bold(new QCheckBox(QStringLiteral("Bold"), this)),
      m_italic(new QCheckBox(QStringLiteral("Italic"), this)),
      m_convert(new QPushButton(QStringLiteral("<< Convert >>"), this)) {
  setWindowTitle(QStringLiteral("True Type Font Conversion"));
  m_fontList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_fontList->setSortingEnabled(true);
  m_fontList->addItems(ListTrueTypeFamilies());
  m_preview->setMinimumHeight(2 * kPreviewPixelSize);
  m_fileName->setReadOnly(true);
  m_addToList->setChecked(true);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Size Based on Letter:"), m_sizeLetter);
  fields->addRow(QStringLiteral("Font Name:"), m_fontName);
  fields->addRow(QStringLiteral("File Name:"), m_fileName);
  fields->addRow(QStringLiteral("Prefix (3-8 characters):"), m_prefix);
  fields->addRow(m_addToList);
  fields->addRow(m_bold);
  fields->addRow(m_italic);
  auto* right = new QVBoxLayout;
  right->addWidget(m_preview);
  right->addLayout(fields);
  right->addWidget(m_convert);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("True Type Fonts:"), this));
  left->addWidget(m_fontList);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Under extended selection the current row and the selected rows can change separately, so both
  // signals are followed. One click may run the handler twice, which gives the same result.
  connect(m_fontList, &QListWidget::itemSelectionChanged, this, &CTTConvertDialog::OnSelectionChanged);
  connect(m_fontList, &QListWidget::currentItemChanged, this, &CTTConvertDialog::OnSelectionChanged);
  // The clicked signal does not fire on setChecked, so ticking a box from code leaves the preview
  // as it was.
  connect(m_bold, &QCheckBox::clicked, this, &CTTConvertDialog::OnSelectionChanged);
  connect(m_italic, &QCheckBox::clicked, this, &CTTConvertDialog::OnSelectionChanged);
  connect(m_addToList, &QCheckBox::clicked, this, &CTTConvertDialog::OnAddToListClicked);
  connect(m_convert, &QPushButton::clicked, this, &CTTConvertDialog::OnConvert);

  // This default also serves a batch, where nobody types a letter: its code 65 passes the check in
  // ConvertFaces.
  m_sizeLetter->setText(QStringLiteral("A"));
  if (m_fontList->count() > 0)
    m_fontList->setCurrentRow(0);
  // Selecting row 0 has already filled the fields through the signals connected above; this call
  // covers an empty list, where no signal comes.
  OnSelectionChanged();
}

CTTConvertDialog::~CTTConvertDialog() = default;

void CTTConvertDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog hidden and shown again gets another show event; the flag keeps the batch from being
  // scheduled twice.
  if (!m_batch.isEmpty() && !m_batchStarted) {
    m_batchStarted = true;
    QTimer::singleShot(kBatchDelayMs, this, &CTTConvertDialog::OnBatchTimer);
  }
}

// Follows the current item, not the whole selection. Each run rewrites both name fields, so a
// typed name lasts until the next change of selection or click on Bold or Italic.
void CTTConvertDialog::OnSelectionChanged() {
  const QListWidgetItem* item = m_fontList->currentItem();
  const QString face = item ? item->text() : QString();
  m_fontName->setText(face);
  m_fileName->setText(face);
  QFont font(face);
  font.setPixelSize(kPreviewPixelSize);
  font.setBold(m_bold->isChecked());
  font.setItalic(m_italic->isChecked());
  m_preview->setFont(font);
  m_preview->setText(kSampleText);
}

void CTTConvertDialog::OnAddToListClicked() {
  const bool on = m_addToList->isChecked();
  m_fontName->setEnabled(on);
  m_fileName->setEnabled(on);
}

// Both result lists are emptied first, so a refused letter leaves nothing of an earlier run
// behind. Only the first character counts: "Ab" gives 65, while "é" gives 233 and is refused.
bool CTTConvertDialog::ConvertFaces(const QStringList& faces, const QString& singleName) {
  m_converted.clear();
  m_errors.clear();
  const QString letter = m_sizeLetter->text();
  // An empty field gives the terminating zero, which has no outline.
  const int code = letter.isEmpty() ? 0 : letter.at(0).unicode();
  if (code >= 128) {
    tv::CurrentMessageBoxService().Show(QStringLiteral("Please enter a size\nbetween 0 and 255"), windowTitle(),
                                        MB_OK);
    m_sizeLetter->setFocus();
    m_sizeLetter->selectAll();
    return false;
  }
  TrueTypeConvertRequest request;
  request.faces = faces;
  request.singleName = singleName;
  request.sizeLetter = code;
  request.bold = m_bold->isChecked();
  request.italic = m_italic->isChecked();
  request.fontFolder = FontFolder();
  // A batch comes from a drawing: it never replaces a font file.
  request.keepExisting = !m_batch.isEmpty();
  m_converted = CTrueTypeConverter::ConvertFaces(request, m_errors);
  // Back to the dialog's own font, since the preview still carries the face last shown; the next
  // selection change brings the sample back.
  m_preview->setFont(font());
  m_preview->setText(QStringLiteral("Finished!"));
  if (!m_errors.isEmpty() && m_batch.isEmpty())
    tv::CurrentMessageBoxService().Show(m_errors.join(QLatin1Char('\n')), windowTitle(), MB_OK | MB_ICONWARNING);
  // True means the conversion ran, even if some faces failed; those are told by m_errors.
  return true;
}

void CTTConvertDialog::OnConvert() {
  QStringList faces;
  // Walking the rows gives the faces in list order, whatever order they were clicked in.
  for (int row = 0; row < m_fontList->count(); ++row)
    if (m_fontList->item(row)->isSelected())
      faces << m_fontList->item(row)->text();
  if (faces.isEmpty())
    return;
  // A typed name can fit one face only; with several selected an empty name is passed.
  const QString singleName = faces.size() == 1 ? m_fontName->text().trimmed() : QString();
  if (ConvertFaces(faces, singleName))
    tv::CurrentMessageBoxService().Show(CTrueTypeConverter::ConvertedFontsMessage(m_converted), windowTitle(),
                                        MB_OK);
}

void CTTConvertDialog::OnBatchTimer() {
  // The result is not checked: the dialog is accepted either way, and the caller learns the
  // outcome from GetConvertedNames and GetErrors.
  ConvertFaces(m_batch, QString());
  accept();
}
