// The export command's dialogs.
#include "images/ui/ExportDialogs.h"

#include "config/Settings.h"
#include "images/ViewPictureFile.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Builds the three export dialogs in code and carries their answers to and from the application
// settings. Shared helpers create each button or radio and tag it with its control id, which later
// lookups such as CheckButton and IsButtonChecked go by. Constant tables tie radio ids to sizes
// and stored values, and constructors and accept() walk the same tables, so what is preset and
// what is stored agree. Settings are written in the accept() overrides alone, so Cancel leaves
// them as they were; the caller reads the public members once the dialog has closed.
QPushButton* AddDialogButton(CDialogEx& dialog, QBoxLayout& row, const QString& text, int id) {
  auto* button = new QPushButton(text, &dialog);
  CDialogEx::SetItemId(button, id);
  row.addWidget(button);
  return button;
}

// The parent has to be the group box, not the dialog: Qt makes radios exclusive among siblings of
// one parent, so a size and a background can be checked side by side.
QRadioButton* AddRadio(QWidget& parent, QBoxLayout& column, const QString& text, int id) {
  auto* radio = new QRadioButton(text, &parent);
  CDialogEx::SetItemId(radio, id);
  column.addWidget(radio);
  return radio;
}

// "Next >>>" (OK) and "Cancel" along the bottom.
void AddNextAndCancel(CDialogEx& dialog, QBoxLayout& layout) {
  // Made without a parent; addLayout at the end hands it to the dialog's layout, which then owns
  // it.
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* next = AddDialogButton(dialog, *row, QStringLiteral("Next >>>"), IDOK);
  next->setDefault(true);
  QPushButton* cancel = AddDialogButton(dialog, *row, QStringLiteral("Cancel"), IDCANCEL);
  // accept() is virtual, so this connection reaches a dialog's own override and its checks run
  // before the dialog closes.
  QObject::connect(next, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  layout.addLayout(row);
}

struct PresetSize {
  int id;
  int width;
  int height;
};

// Used twice: to build the radios in this order and to find the one matching the stored size. A
// stored 640 by 480 checks k640.
constexpr std::array<PresetSize, 4> kPresetSizes{{
    {CExportBitmapSizeDialog::k320, 320, 240},
    {CExportBitmapSizeDialog::k640, 640, 480},
    {CExportBitmapSizeDialog::k800, 800, 600},
    {CExportBitmapSizeDialog::k1024, 1024, 768},
}};

// The stored background choice and its radio: 2 "Use Current", 1 "White", 0 "Black".
struct BackgroundRadio {
  int id;
  // The value kept in ImageBackgroundColor.
  int setting;
};

constexpr std::array<BackgroundRadio, 3> kBackgroundRadios{{
    {CExportBitmapSizeDialog::kUseCurrent, 2},
    {CExportBitmapSizeDialog::kWhite, 1},
    {CExportBitmapSizeDialog::kBlack, 0},
}};

// The radios of "Export Bitmap" and the "ImageSave" value each stands for.
struct TargetRadio {
  int id;
  // The value m_choice takes, which is numbered differently from the stored one: the file target
  // is choice 3 but is stored as 0.
  int choice;
  int imageSave;
};

// The order must match the label texts in the CExportBitmapToDialog constructor, which are paired
// with these rows by index.
constexpr std::array<TargetRadio, 3> kTargetRadios{{
    {CExportBitmapToDialog::kClipboard, CExportBitmapToDialog::kChoiceClipboard, 1},
    {CExportBitmapToDialog::kFile, CExportBitmapToDialog::kChoiceFile, 0},
    {CExportBitmapToDialog::kEmail, CExportBitmapToDialog::kChoiceEmail, 2},
}};

}  // namespace

// ---- "Export File Type"

CExportBitmapOrVectorDialog::CExportBitmapOrVectorDialog(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Export File Type"));
  SuspendDigitizer();
  auto* row = new QHBoxLayout(this);
  const std::array<std::pair<const char*, int>, 3> choices{{
      {"&Bitmap", kChoiceBitmap},
      {"&DWG / DXF", kChoiceDwg},
      {"&Points", kChoicePoints},
  }};
  // Ids are handed out by counting up from kBitmap (1313, 1314, 1315), so the choices above must
  // stay in the order of ItemId.
  int id = kBitmap;
  for (const auto& [text, choice] : choices) {
    QPushButton* button = AddDialogButton(*this, *row, QString::fromLatin1(text), id++);
    // The choice is copied into the lambda, which outlives the loop variable it comes from.
    connect(button, &QPushButton::clicked, this, [this, value = choice] { Choose(value); });
  }
  QPushButton* cancel = AddDialogButton(*this, *row, QStringLiteral("Cancel"), IDCANCEL);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The choice is stored before accept() ends the dialog, so the caller finds it set; after Cancel
// it is still kChoiceNone.
void CExportBitmapOrVectorDialog::Choose(int choice) {
  m_choice = choice;
  accept();
}

// ---- "Bitmap Size"

CExportBitmapSizeDialog::CExportBitmapSizeDialog(QSize viewClientSize, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_fullView(viewClientSize.width() - 4, viewClientSize.height() - 4) {
  setWindowTitle(QStringLiteral("Bitmap Size"));
  SuspendDigitizer();
  const Settings& settings = *GetSettingValues();
  m_width = settings.ImageWidth;
  m_height = settings.ImageHeight;
  // The setting holds colour and the member holds grey, so the sense is turned round here and
  // again in accept().
  m_grayscale = settings.ImageInColor == 0;

  auto* layout = new QVBoxLayout(this);
  auto* sizes = new QGroupBox(QStringLiteral("Select bitmap size"), this);
  auto* sizeColumn = new QVBoxLayout(sizes);
  for (const PresetSize& preset : kPresetSizes) {
    QRadioButton* radio =
        AddRadio(*sizes, *sizeColumn, QStringLiteral("%1 X %2").arg(preset.width).arg(preset.height), preset.id);
    // clicked follows a user's press and not setChecked, so presetting a radio does not overwrite
    // the size. The preset is captured by value because the loop variable is gone by then.
    connect(radio, &QRadioButton::clicked, this, [this, preset] { ChooseSize(preset.width, preset.height); });
  }
  QRadioButton* full = AddRadio(*sizes, *sizeColumn,
                                QStringLiteral("Full screen current view (%1 X %2)")
                                    .arg(m_fullView.width())
                                    .arg(m_fullView.height()),
                                kFullView);
  connect(full, &QRadioButton::clicked, this, [this] { ChooseSize(m_fullView.width(), m_fullView.height()); });
  // Needs no handler: accept() reads the two fields and never the size radios, so choosing this
  // one simply leaves the numbers to be typed.
  AddRadio(*sizes, *sizeColumn, QStringLiteral("User selected size"), kUserSize);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Width:"), sizes), 0, 0);
  auto* width = new QLineEdit(sizes);
  SetItemId(width, kWidth);
  fields->addWidget(width, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("Height:"), sizes), 1, 0);
  auto* height = new QLineEdit(sizes);
  SetItemId(height, kHeight);
  fields->addWidget(height, 1, 1);
  sizeColumn->addLayout(fields);
  layout->addWidget(sizes);

  auto* background = new QGroupBox(QStringLiteral("Image Background: "), this);
  auto* backgroundRow = new QHBoxLayout(background);
  AddRadio(*background, *backgroundRow, QStringLiteral("Use Current"), kUseCurrent);
  AddRadio(*background, *backgroundRow, QStringLiteral("White"), kWhite);
  AddRadio(*background, *backgroundRow, QStringLiteral("Black"), kBlack);
  layout->addWidget(background);
  // The doubled ampersand shows as a single one; a lone one would mark a shortcut key.
  auto* grey = new QCheckBox(QStringLiteral("Grayscale (B&&W)"), this);
  SetItemId(grey, kGrayscale);
  layout->addWidget(grey);
  AddNextAndCancel(*this, *layout);

  // Falls back to the user size when nothing matches. Presets are tried before the full view, so
  // with a client area of 804 by 604 (full view 800 by 600) a stored 800 by 600 checks k800, not
  // kFullView.
  int sizeRadio = kUserSize;
  for (const PresetSize& preset : kPresetSizes) {
    if (m_width == preset.width && m_height == preset.height)
      sizeRadio = preset.id;
  }
  if (sizeRadio == kUserSize && m_width == m_fullView.width() && m_height == m_fullView.height())
    sizeRadio = kFullView;
  CheckButton(sizeRadio, 1);
  for (const BackgroundRadio& radio : kBackgroundRadios) {
    if (settings.ImageBackgroundColor == radio.setting)
      CheckButton(radio.id, 1);
  }
  CheckButton(kGrayscale, m_grayscale ? 1 : 0);
  // Comes last because the fields are found by id and must exist by now.
  FillFields();
}

void CExportBitmapSizeDialog::ChooseSize(int width, int height) {
  m_width = width;
  m_height = height;
  FillFields();
}

void CExportBitmapSizeDialog::FillFields() {
  SetItemText(kWidth, QString::number(m_width));
  SetItemText(kHeight, QString::number(m_height));
}

// Validates both fields before anything is stored. Each early return skips the base accept(),
// which keeps the dialog open with the typed text and leaves members and settings untouched.
void CExportBitmapSizeDialog::accept() {
  bool widthIsNumber = false;
  bool heightIsNumber = false;
  const int width = ParseCInteger(GetItemText(kWidth).trimmed(), &widthIsNumber);
  const int height = ParseCInteger(GetItemText(kHeight).trimmed(), &heightIsNumber);
  if (!widthIsNumber || !heightIsNumber) {
    tv::MessageBox(QStringLiteral("Please enter an integer."), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A picture of no pixels, or more than can be read back, is no picture.
  if (width < 1 || height < 1 || width > kMaxExportPictureSide || height > kMaxExportPictureSide) {
    tv::MessageBox(QStringLiteral("Please enter an integer between 1 and %1.").arg(kMaxExportPictureSide),
                   MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_width = width;
  m_height = height;
  m_grayscale = IsButtonChecked(kGrayscale);
  Settings& configuration = *GetSettingValues();
  // If none of the three radios is checked, because the stored value matched no row and the user
  // picked none, the old background setting is kept.
  for (const BackgroundRadio& radio : kBackgroundRadios) {
    if (IsButtonChecked(radio.id))
      configuration.ImageBackgroundColor = radio.setting;
  }
  configuration.ImageInColor = m_grayscale ? 0 : 1;
  configuration.ImageWidth = m_width;
  configuration.ImageHeight = m_height;
  configuration.SetModifiedFlag();
  // Set on this path alone, so it stays false after Cancel and tells the caller to go on.
  m_next = true;
  CDialogEx::accept();
}

// ---- "Export Bitmap"

CExportBitmapToDialog::CExportBitmapToDialog(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Export Bitmap"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Export Image to..."), this);
  auto* column = new QVBoxLayout(group);
  const std::array<const char*, 3> texts{"Clipboard", "File Save Dialog", "Attach to Email"};
  const int stored = GetSettingValues()->ImageSave;
  for (std::size_t i = 0; i < kTargetRadios.size(); ++i) {
    const TargetRadio& target = kTargetRadios[i];
    QRadioButton* radio = AddRadio(*group, *column, QString::fromLatin1(texts[i]), target.id);
    connect(radio, &QRadioButton::clicked, this, [this, choice = target.choice] { m_choice = choice; });
    // Presets the member along with the radio, since setChecked does not emit clicked. A stored 2
    // checks kEmail and sets m_choice to 4; a value in no row leaves m_choice at kChoiceNone.
    if (stored == target.imageSave) {
      radio->setChecked(true);
      m_choice = target.choice;
    }
  }
  layout->addWidget(group);
  AddNextAndCancel(*this, *layout);
}

// Turns the choice back into its stored value, so kChoiceFile (3) is saved as 0. With kChoiceNone
// no row matches: the settings and their modified flag are left alone, but the dialog still closes
// with OK.
void CExportBitmapToDialog::accept() {
  for (const TargetRadio& target : kTargetRadios) {
    if (m_choice == target.choice) {
      Settings& configuration = *GetSettingValues();
      configuration.ImageSave = target.imageSave;
      configuration.SetModifiedFlag();
    }
  }
  CDialogEx::accept();
}
