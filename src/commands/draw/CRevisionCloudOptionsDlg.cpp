// The revision cloud's options dialog (TAB in "RV").
#include "commands/draw/CRevisionCloudOptionsDlg.h"

#include "controls/SnapDialogSupport.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "platform/MessageBoxService.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// Fills the dialog from the stored settings and writes them back once every field has passed its
// check. The constructor builds the rows, loads the values and connects the signals;
// UpdateFixedSize keeps the arc count in step with its check box; accept parses and checks all the
// numbers before it changes a setting. The fields hold the edits until then, so a refused entry
// leaves the stored values as they were.
CRevisionCloudOptionsDlg::CRevisionCloudOptionsDlg(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowTitle(QStringLiteral("Revision Cloud"));
  const Settings& settings = *GetSettingValues();
  auto* layout = new QVBoxLayout(this);
  auto* chords = new QGroupBox(QStringLiteral("Arc Chord Length"), this);
  layout->addWidget(chords);
  auto* chordGrid = new QGridLayout(chords);
  SnapDialogs::AddEdit(*this, *chordGrid, 0, kMinimum, QStringLiteral("Min"));
  SnapDialogs::AddEdit(*this, *chordGrid, 1, kMaximum, QStringLiteral("Max"));
  auto* modeGrid = new QGridLayout;
  layout->addLayout(modeGrid);
  QRadioButton* drag = SnapDialogs::AddRadio(*this, *modeGrid, 0, kDragMode, QStringLiteral("Drag Mode"));
  QRadioButton* click = SnapDialogs::AddRadio(*this, *modeGrid, 1, kClickMode, QStringLiteral("Click Mode"));
  auto* shapes = new QGroupBox(QStringLiteral("Circle, Rectangle, Ellipse"), this);
  layout->addWidget(shapes);
  auto* shapeGrid = new QGridLayout(shapes);
  QCheckBox* fixed = SnapDialogs::AddCheck(*this, *shapeGrid, 0, kFixed, QStringLiteral("Fixed size"));
  SnapDialogs::AddEdit(*this, *shapeGrid, 1, kFixedSize, QString());
  auto* arcs = new QLabel(QStringLiteral("arcs"), this);
  SetItemId(arcs, kFixedSizeLabel);
  shapeGrid->addWidget(arcs, 1, 2);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  SetItemId(box->button(QDialogButtonBox::Ok), 1);
  SetItemId(box->button(QDialogButtonBox::Cancel), 2);
  layout->addWidget(box);

  SetItemText(kMinimum, DistanceToText(settings.CloudMin, false));
  SetItemText(kMaximum, DistanceToText(settings.CloudMax, false));
  (settings.CloudDragMode ? drag : click)->setChecked(true);
  fixed->setChecked(settings.CloudFixed != 0);
  SetItemText(kFixedSize, QString::number(settings.CloudFixedSize));
  UpdateFixedSize();

  connect(fixed, &QCheckBox::clicked, this, [this] { UpdateFixedSize(); });
  connect(box, &QDialogButtonBox::accepted, this, &CRevisionCloudOptionsDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Called once by the constructor and again on each click of the check box, because
// QCheckBox::clicked is not emitted by setChecked.
void CRevisionCloudOptionsDlg::UpdateFixedSize() {
  // DisableItem takes 1 to disable, hence the inverted flag.
  const int off = IsButtonChecked(kFixed) ? 0 : 1;
  DisableItem(kFixedSize, off);
  DisableItem(kFixedSizeLabel, off);
}

// Each failed check shows its message and returns before the base accept, so the dialog stays open
// with the typed text.
void CRevisionCloudOptionsDlg::accept() {
  // The isfinite tests are needed beside the comparisons: NaN and infinity both pass a plain "<=
  // 0.0" test.
  const double minimum = ParseDistance(GetItemText(kMinimum).trimmed());
  const double maximum = ParseDistance(GetItemText(kMaximum).trimmed());
  // A chord of zero or less would lay no cloud at all.
  if (!std::isfinite(minimum) || minimum <= 0.0 || !std::isfinite(maximum) || maximum <= 0.0) {
    tv::MessageBox(QStringLiteral("Arc chord length must be greater than zero."));
    return;
  }
  bool isNumber = false;
  // The count is checked even with "Fixed size" off, since it is stored either way. Both limits
  // are allowed: 8 and 99 pass, 7 and 100 do not.
  const int arcs = ParseCInteger(GetItemText(kFixedSize).trimmed(), &isNumber);
  if (!isNumber || arcs < kFewestArcs || arcs > kMostArcs) {
    tv::MessageBox(
        QStringLiteral("Please enter an integer between %1 and %2.").arg(kFewestArcs).arg(kMostArcs));
    return;
  }
  // Nothing below can fail, so the five settings change together.
  Settings& settings = *GetSettingValues();
  settings.CloudMin = minimum;
  settings.CloudMax = maximum;
  settings.CloudDragMode = IsButtonChecked(kDragMode) ? 1 : 0;
  settings.CloudFixed = IsButtonChecked(kFixed) ? 1 : 0;
  settings.CloudFixedSize = arcs;
  CDialogEx::accept();
}

QWidget* CRevisionCloudOptionsDlg::DialogParent() {
  return SnapDialogs::DialogParent();
}
