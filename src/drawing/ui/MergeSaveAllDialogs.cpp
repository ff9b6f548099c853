// The merge-or-new-drawing question and the save-all prompt.
#include "drawing/ui/MergeSaveAllDialogs.h"

#include "config/Settings.h"
#include "entities/CLayerTable.h"
#include "platform/MessageBoxService.h"
#include "util/PathHelpers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// ---- Merge or New Drawing

CMergeMessageDialog::CMergeMessageDialog(const CLayerTable& layers, Tabs tabs, const QString& holder,
                                         QWidget* parent)
    : CDialogEx(kTemplate, parent), m_newTabRefused(tabs != Tabs::kNone) {
  // Any value of tabs but kNone sets m_newTabRefused, which changes both the message and the
  // second button.
  const Settings& configuration = *GetSettingValues();
  setWindowTitle(QStringLiteral("Merge or New Drawing"));
  auto* layout = new QVBoxLayout(this);
  // The tabs of the drawings open share the tab bar as much as the file's would.
  const QString owner =
      tabs == Tabs::kInFile ? QStringLiteral("The file contains Tabs")
      : holder.isEmpty()    ? QStringLiteral("The drawing open now contains tabs")
                         : QStringLiteral("The drawing %1, open in another tab,\n contains tabs").arg(holder);
  const QString detail =
      m_newTabRefused
          ? owner +
                QStringLiteral(
                    " so only the drawing data will be\n merged. A New Drawing is not allowed in this case.")
          : QStringLiteral("Would you like to Merge the drawing,  or load it into a    New Drawing Tab?");
  auto* message = new QLabel(QStringLiteral(" You are about to Merge into the current Drawing.\n\n %1\n\n").arg(detail), this);
  SetItemId(message, kMessage);
  layout->addWidget(message);

  auto* group = new QGroupBox(QStringLiteral("Merge Options"), this);
  auto* options = new QVBoxLayout(group);
  auto* range = new QLabel(LayerRangeText(layers), group);
  SetItemId(range, kLayerRange);
  options->addWidget(range);
  // In the order of the conflict modes 1 to 3: the loop below takes entry mode - 1 for the text
  // and the id, so a new order here would change what the stored modes mean.
  const struct {
    int id;
    const char* text;
  } radios[] = {{kRetainIndex, "On conflict - retain Layer Index"},
                {kRetainName, "On conflict - retain Layer Name"},
                {kAddOffset, "Merge layers by adding an offset"}};
  for (int mode = 1; mode <= 3; ++mode) {
    auto* radio = new QRadioButton(QString::fromLatin1(radios[mode - 1].text), group);
    SetItemId(radio, radios[mode - 1].id);
    // A stored mode outside 1 to 3 leaves all three buttons unchecked.
    radio->setChecked(configuration.MergeConflictMode == mode);
    // The rule is stored at once: it holds also when the dialog is closed.
    connect(radio, &QRadioButton::clicked, this, [this, mode] { ChooseMode(mode); });
    options->addWidget(radio);
  }
  m_offset = new QLineEdit(QString::number(configuration.MergeLayerOffset), group);
  SetItemId(m_offset, kOffset);
  // The offset applies only to mode 3; ChooseMode keeps this in step when another button is
  // clicked.
  m_offset->setEnabled(configuration.MergeConflictMode == 3);
  options->addWidget(m_offset);
  layout->addWidget(group);

  auto* buttons = new QHBoxLayout;
  auto* merge = new QPushButton(QStringLiteral("&Merge Drawing"), this);
  // One button with two meanings: the id stays kNewTabButton in both cases, and only the text and
  // the result differ.
  auto* other = new QPushButton(
      m_newTabRefused ? QStringLiteral("Launch New Session") : QStringLiteral("New Drawing &Tab"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(merge, kMergeButton);
  SetItemId(other, kNewTabButton);
  SetItemId(cancel, kCancelButton);
  // Enter merges, which is possible whether or not tabs are involved.
  merge->setDefault(true);
  buttons->addWidget(merge);
  buttons->addWidget(other);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(merge, &QPushButton::clicked, this, &CMergeMessageDialog::Merge);
  // The caller tells the choices apart by the result code, so it must match the text given to the
  // button above.
  connect(other, &QPushButton::clicked, this, [this] { done(m_newTabRefused ? kNewSession : kNewTab); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(kClosed); });
}

// The range covers layers that have a name as well as layers in use. With a name on layer 4 and
// layers 0 and 12 in use, the text ends in "0 - 12"; unused numbers in between are not pointed
// out.
QString CMergeMessageDialog::LayerRangeText(const CLayerTable& layers) {
  // -1 means no layer taken yet. Starting the low end at 0 would make every range begin at 0.
  int low = -1;
  int high = -1;
  const auto take = [&](int layer) {
    low = low < 0 ? layer : std::min(low, layer);
    high = std::max(high, layer);
  };
  for (const CLayerName& name : layers.GetNames()) {
    if (layers.HasName(name.Layer))
      take(name.Layer);
  }
  for (int layer = 0; layer < kMaxLayerLimit; ++layer) {
    if (layers.IsInUse(layer))
      take(layer);
  }
  // With neither names nor layers in use the text shows "0 - 0" instead of "-1 - -1".
  if (low < 0)
    low = high = 0;
  return QStringLiteral("Current active layer range: %1 - %2").arg(low).arg(high);
}

// Takes effect at the click, unlike the offset, which is stored only by Merge.
void CMergeMessageDialog::ChooseMode(int mode) {
  GetSettingValues()->MergeConflictMode = mode;
  m_offset->setEnabled(mode == 3);
}

void CMergeMessageDialog::Merge() {
  bool ok = false;
  // ok becomes false for empty text, for anything but a whole number and for a number too large
  // for an int; blanks around it are allowed.
  const int offset = m_offset->text().trimmed().toInt(&ok);
  if (!ok || offset < 0 || offset >= kMaxLayerLimit) {
    tv::MessageBox(QStringLiteral("Enter a layer offset from 0 to %1.").arg(kMaxLayerLimit - 1),
                   MB_OK | MB_ICONEXCLAMATION);
    // The dialog stays open with the text as typed, and neither the offset nor a result is set.
    m_offset->setFocus();
    return;
  }
  // Stored before the dialog closes, so the caller finds the new offset in the settings when it
  // sees kMerge.
  GetSettingValues()->MergeLayerOffset = offset;
  done(kMerge);
}

// ---- Save All

CSaveAllPromptDialog::CSaveAllPromptDialog(const QString& drawingPath, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_drawingPath(drawingPath) {
  setWindowTitle(QStringLiteral("Save All"));
  // The choice made last time is offered again.
  const bool original = GetSettingValues()->SaveToOriginalFolder != 0;
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Save all Drawings to..."), this);
  auto* choices = new QVBoxLayout(group);
  auto* originalPaths = new QRadioButton(QStringLiteral("their Original Paths"), group);
  auto* drawingFolder = new QRadioButton(QStringLiteral("Drawing Path"), group);
  SetItemId(originalPaths, kOriginalPaths);
  SetItemId(drawingFolder, kDrawingPath);
  originalPaths->setChecked(original);
  drawingFolder->setChecked(!original);
  choices->addWidget(originalPaths);
  choices->addWidget(drawingFolder);
  // For display only: the angle brackets are not part of the path, and Store compares
  // m_drawingPath instead of this text.
  auto* path = new QLineEdit(QStringLiteral("< %1 >").arg(drawingPath), group);
  path->setReadOnly(true);
  choices->addWidget(path);
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(buttons->button(QDialogButtonBox::Ok), IDOK);
  SetItemId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
  layout->addWidget(buttons);
  // The settings are written before exec returns, so a caller of Ask can use them as soon as it
  // gets true. "Cancel" goes past Store and leaves them alone.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Store();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CSaveAllPromptDialog::Ask(const QString& folder) {
  // Ending in '/' as the configuration's folders do, so that the drawing folder compares equal.
  QString drawingPath = folder;
  // NormalizeFolder gets a local copy because the parameter is const. An open modal dialog becomes
  // the parent, so the prompt appears above it; without one the parent is null.
  CSaveAllPromptDialog dialog(NormalizeFolder(drawingPath), QApplication::activeModalWidget());
  return dialog.exec() == QDialog::Accepted;
}

// Store unlocks the path only if "Drawing Path" is chosen and the folder really differs. With the
// drawing folder "C:/Plans/", the folder "c:/plans/" counts as the same and LockPath keeps its
// value, while "C:/Other/" clears it.
void CSaveAllPromptDialog::Store() {
  Settings& configuration = *GetSettingValues();
  const bool original = IsButtonChecked(kOriginalPaths);
  configuration.SaveToOriginalFolder = original ? 1 : 0;
  // Saving into another folder than the drawing folder needs the path free.
  if (!original && m_drawingPath.compare(configuration.DrawingPath, Qt::CaseInsensitive) != 0)
    configuration.LockPath = 0;
}
