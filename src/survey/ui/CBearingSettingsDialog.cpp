/*
 * Runs the modeless bearing settings dialog, of which one is open at a time: "BQ" toggles it,
 * while Open only shows it. Settings are copied into members and controls by ReadSettings; a
 * change then goes through Apply, which checks the typed fields, stores everything in the settings
 * and rewrites the controls from the members. m_loading holds Apply off while code fills the
 * controls, and m_target sends the same values into a configuration file instead. A screen pick
 * hides the dialog and posts a command, and the dialog's timer brings it back with fresh settings
 * when that command has ended. Finish is the common way out for the buttons, the close box and
 * "BQ".
 */
#include "survey/ui/CBearingSettingsDialog.h"

#include "app/DrawingDocument.h"
#include "commands/BearingText.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/AngleTexts.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/ValueText.h"
#include "drawing/EntryTexts.h"
#include "geometry/GeomConstants.h"
#include "platform/RuntimeClass.h"
#include "survey/BearingSettings.h"
#include "survey/ui/CArcLabelDlg.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CBearingSettingsDialogCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Saving and restoring the window placement both use this key; if they differed, the position
// would not come back.
const QString kBearingDialogPlacement = QStringLiteral("Dialog\\BearingSettings7.1");
constexpr int kBearingDialogTickMs = 250;
constexpr int kBearingFrameRefreshTimer = 2;

// Holds the open dialog. The QPointer turns null by itself when the window is deleted, also when
// its parent takes it down, and it is returned by reference so that Toggle and Finish can set it.
QPointer<CBearingSettingsDialog>& OpenBearingDialog() {
  static QPointer<CBearingSettingsDialog> dialog;
  return dialog;
}

// Collapsed when last closed in this run.
bool g_collapsedAtClose = false;

// The index in these lists is the format number that is stored. Numbers 0 to 3 mean the same in
// both quadrant lists; 4, the split label, exists for the top only. Reordering the texts would
// change what stored settings mean.
const char* const kQuadrantTop[] = {"None", "N45\u00B0 30' 30\"E  100'  (B-D)", "100.0'                (Distance)",
                                    "N 45\u00B0 30' 30\"E   (Bearing)", "N45\u00B0 30' 30\"E <Split> 100'"};
const char* const kQuadrantBottom[] = {"None", "N45\u00B0 30' 30\"E  100'  (B-D)", "100.0'                (Distance)",
                                       "N 45\u00B0 30' 30\"E   (Bearing)"};
// Azimuth mode counts differently: the top list has no "None" and starts with the combined text at
// 0, so number 1 is the bearing here but bearing with distance in quadrant mode.
const char* const kAzimuthTop[] = {"225.0\u00B0 100.0'", "225.0\u00B0       (Bearing)", "100.0'      (Distance)"};
const char* const kAzimuthBottom[] = {"None", "225.0\u00B0       (Bearing)", "100.0'      (Distance)"};
const char* const kSpacings[] = {"Min  <N45\u00B030'30\"E  100.0>", "Med  <N 45\u00B030'30\"E   100.0>",
                                 "Max  <N 45\u00B0 30' 30\" E   100.0>"};

// Degrees from an angle field: degree-minute-second forms, else a number or
// an expression; false for anything else.
bool ReadBearingAngleField(const QString& text, double& degrees) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty())
    return false;
  // The degree-minute-second forms are tried before the expression reader. degrees is written only
  // on success, so a caller's earlier value survives refused text.
  AngleEntryMode mode;
  double value = 0.0;
  if (ParseDmsAngleText(trimmed, value, mode) == DmsAnswer::read && std::isfinite(value)) {
    degrees = value;
    return true;
  }
  QString expression = trimmed;
  if (!EvaluateValueText(expression, value) || !std::isfinite(value))
    return false;
  degrees = value;
  return true;
}

// A length in inches: digits with the unit's marks, not words.
bool ReadBearingLengthField(const QString& text, double& inches) {
  // The text needs at least one digit, a sign only in front and one unit only at the end. 5'6" and
  // 1/2 in pass; 5'-6" fails on its inner hyphen and 12ft 6in on its first unit.
  static const QRegularExpression kLength(QStringLiteral("^[-+]?[0-9.\\s'\"/]*[0-9][0-9.\\s'\"/]*(m|mm|cm|km|ft|in)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString trimmed = text.trimmed();
  if (!kLength.match(trimmed).hasMatch())
    return false;
  const double value = ParseDistance(trimmed);
  if (!std::isfinite(value))
    return false;
  inches = value;
  return true;
}

// Brings an angle into one turn. fmod keeps the sign of its argument, so -90 stays -90 and needs
// the added 360 to become 270; 450 becomes 90.
double NormalBearingDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace

// Settles the two format numbers after a choice in the top list, where the top wins. 1 and 4
// already hold both bearing and distance, so the bottom is cleared: 4 over 3 becomes 4 over 0. Two
// empty lines would leave no label, so 0 over 0 becomes 1 over 0.
void ApplyTopLabelChoice(int& top, int& bottom) {
  if (top == 1 || top == 4 || bottom == 1)
    bottom = 0;
  if (top == 0 && bottom == 0)
    top = 1;
}

// The counterpart for a choice in the bottom list, where the bottom wins: 1 over 3 becomes 0 over
// 3, because a combined top line would repeat the bearing. 2 over 3 passes unchanged.
void ApplyBottomLabelChoice(int& top, int& bottom) {
  if (bottom == 1 || top == 1 || top == 4)
    top = 0;
  if (top == 0 && bottom == 0)
    top = 1;
}

// True when none of the four compass buttons stands for the angle. 360 is in the list because
// 359.99995 degrees is as good as 0 yet lies far from it in numbers. The tolerance is tighter than
// the one in UpdateControls, so an angle accepted here as standard finds its button there.
bool IsCustomBaseAngle(double radians) {
  const double degrees = NormalBearingDegrees(radians * kDegPerRad);
  for (const double standard : {0.0, 90.0, 180.0, 270.0, 360.0})
    if (std::fabs(degrees - standard) <= 0.0001)
      return false;
  return true;
}

CBearingSettingsDialog::CBearingSettingsDialog(CCommandProcessor* processor, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_processor(processor) {
  setWindowTitle(QStringLiteral("Bearing Settings"));
  // Closing the window deletes it, so the dialog must be created with new and not touched after
  // Finish beyond the current event.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  Build();
  InitToolTips();
  // Needs the controls that Build has made, since it checks buttons and fills the lists.
  ReadSettings();
  m_tickTimer = startTimer(kBearingDialogTickMs);
}

CBearingSettingsDialog::~CBearingSettingsDialog() = default;

// Creates the controls and wires them. Each gets an item id, by which the other methods find it,
// and user changes lead to Apply, so settings follow the dialog without waiting for OK.
void CBearingSettingsDialog::Build() {
  auto* outer = new QVBoxLayout(this);
  const auto radio = [this](const QString& text, int id, QButtonGroup* group) {
    auto* button = new QRadioButton(text, this);
    SetItemId(button, id);
    group->addButton(button);
    return button;
  };
  const auto check = [this](const QString& text, int id) {
    auto* box = new QCheckBox(text, this);
    SetItemId(box, id);
    connect(box, &QCheckBox::clicked, this, [this] { Apply(); });
    return box;
  };
  const auto edit = [this](int id) {
    auto* line = new QLineEdit(this);
    SetItemId(line, id);
    // A field also ends editing when it loses the focus. The two tests keep it from storing while
    // the controls are being filled or while the dialog is hidden for a pick.
    connect(line, &QLineEdit::editingFinished, this, [this] {
      if (!m_loading && isVisible())
        Apply();
    });
    return line;
  };
  const auto small = [this](int id, Pick pick, int commandId) {
    auto* button = new QToolButton(this);
    button->setText(QStringLiteral("Pick"));
    SetItemId(button, id);
    connect(button, &QToolButton::clicked, this, [this, pick, commandId] { StartPick(pick, commandId); });
    return button;
  };

  // The angle group: the base angle round a compass, the reference angle, the direction.
  auto* angles = new QGroupBox(QStringLiteral("Base Angle"), this);
  auto* angleGrid = new QGridLayout(angles);
  // Button groups, not the surrounding box, decide which radio buttons exclude each other: base
  // angle and direction share one box but must be chosen independently.
  auto* baseGroup = new QButtonGroup(this);
  angleGrid->addWidget(radio(QStringLiteral("90\u00B0"), kBase90, baseGroup), 0, 1, Qt::AlignHCenter);
  angleGrid->addWidget(radio(QStringLiteral("180\u00B0"), kBase180, baseGroup), 1, 0);
  angleGrid->addWidget(new QLabel(QStringLiteral("\u271B"), this), 1, 1, Qt::AlignCenter);
  angleGrid->addWidget(radio(QStringLiteral("0\u00B0"), kBase0, baseGroup), 1, 2);
  angleGrid->addWidget(radio(QStringLiteral("270\u00B0"), kBase270, baseGroup), 2, 1, Qt::AlignHCenter);
  angleGrid->addWidget(radio(QStringLiteral("Custom"), kCustom, baseGroup), 3, 0);
  angleGrid->addWidget(edit(kCustomEdit), 3, 1);
  angleGrid->addWidget(small(kShowBase, Pick::baseAngle, CommandIds::kSlashBASEANG), 3, 2);
  auto* useRef = check(QStringLiteral("Use Ref Angle"), kUseRef);
  angleGrid->addWidget(useRef, 4, 0);
  angleGrid->addWidget(new QLabel(QStringLiteral("Ref Angle:"), this), 4, 1);
  angleGrid->addWidget(edit(kRefEdit), 5, 0, 1, 2);
  angleGrid->addWidget(small(kShowRef, Pick::referenceAngle, CommandIds::kSlashREFANG), 5, 2);
  auto* directionGroup = new QButtonGroup(this);
  angleGrid->addWidget(radio(QStringLiteral("Clockwise (CW)"), kCw, directionGroup), 6, 0, 1, 2);
  angleGrid->addWidget(radio(QStringLiteral("Counter Clockwise (CCW)"), kCcw, directionGroup), 7, 0, 1, 3);
  outer->addWidget(angles);
  // The buttons must exist already, since Item looks them up. clicked is used because it answers
  // the user only; a state set by code doesn't emit it, so UpdateControls can't start an Apply
  // this way.
  for (const auto& [id, degrees] : {std::pair{kBase0, 0.0}, std::pair{kBase90, 90.0}, std::pair{kBase180, 180.0},
                                    std::pair{kBase270, 270.0}}) {
    const double radians = degrees / kDegPerRad;
    connect(qobject_cast<QAbstractButton*>(Item(id)), &QAbstractButton::clicked, this,
            [this, radians] { OnBaseRadio(radians); });
  }
  connect(qobject_cast<QAbstractButton*>(Item(kCustom)), &QAbstractButton::clicked, this, [this] {
    // The field is blank until Custom is chosen. UpdateControls has to fill it from m_customBase
    // before Apply, or ReadEdits would refuse the empty text.
    m_custom = true;
    UpdateControls();
    Apply();
  });
  connect(directionGroup, &QButtonGroup::buttonClicked, this, [this] { Apply(); });

  // The option group.
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionGrid = new QGridLayout(options);
  auto* shotGroup = new QButtonGroup(this);
  optionGrid->addWidget(radio(QStringLiteral("Traverse"), kTraverse, shotGroup), 0, 0);
  optionGrid->addWidget(radio(QStringLiteral("Sideshot"), kSideshot, shotGroup), 0, 1);
  optionGrid->addWidget(check(QStringLiteral("Add Line"), kAddLine), 1, 0);
  optionGrid->addWidget(check(QStringLiteral("Auto Label"), kAutoLabel), 1, 1);
  optionGrid->addWidget(new QLabel(QStringLiteral("Angle  Entry"), this), 2, 0, 1, 2);
  auto* entryGroup = new QButtonGroup(this);
  optionGrid->addWidget(radio(QStringLiteral("Degrees/DMS"), kDegrees, entryGroup), 3, 0);
  optionGrid->addWidget(radio(QStringLiteral("Gradians/Gons"), kGrads, entryGroup), 3, 1);
  connect(shotGroup, &QButtonGroup::buttonClicked, this, [this] { Apply(); });
  connect(entryGroup, &QButtonGroup::buttonClicked, this, [this] { Apply(); });
  outer->addWidget(options);

  // Everything that collapsing hides lives in this one widget; the base angle and option boxes
  // above it stay in view.
  m_lower = new QWidget(this);
  auto* lower = new QVBoxLayout(m_lower);
  lower->setContentsMargins(0, 0, 0, 0);
  auto* blOptions = new QGroupBox(QStringLiteral("BL Options"), m_lower);
  auto* blGrid = new QGridLayout(blOptions);
  auto* pickGroup = new QButtonGroup(this);
  blGrid->addWidget(radio(QStringLiteral("1-Pick Method"), kOnePick, pickGroup), 0, 0);
  blGrid->addWidget(radio(QStringLiteral("2-Pick Method"), kTwoPick, pickGroup), 0, 1);
  connect(pickGroup, &QButtonGroup::buttonClicked, this, [this] { Apply(); });
  lower->addWidget(blOptions);

  auto* format = new QGroupBox(QStringLiteral("Label Format"), m_lower);
  auto* formatGrid = new QGridLayout(format);
  m_top = new QComboBox(this);
  SetItemId(m_top, kTopList);
  m_bottom = new QComboBox(this);
  SetItemId(m_bottom, kBottomList);
  m_spaces = new QComboBox(this);
  SetItemId(m_spaces, kSpacing);
  formatGrid->addWidget(m_top, 0, 0, 1, 2);
  formatGrid->addWidget(m_bottom, 1, 0, 1, 2);
  formatGrid->addWidget(new QLabel(QStringLiteral("Spacing:"), this), 2, 0);
  formatGrid->addWidget(m_spaces, 2, 1);
  formatGrid->addWidget(new QLabel(QStringLiteral("Label offset above line"), this), 3, 0);
  auto* offsetRow = new QHBoxLayout;
  offsetRow->addWidget(edit(kOffsetEdit));
  offsetRow->addWidget(small(kShowOffset, Pick::labelOffset, CommandIds::kSlashLABOFF));
  formatGrid->addLayout(offsetRow, 3, 1);
  formatGrid->addWidget(new QLabel(QStringLiteral("Label angle rule n\u00B0 off 90\u00B0"), this), 4, 0);
  formatGrid->addWidget(edit(kRuleEdit), 4, 1);
  auto* curveSetup = new QPushButton(QStringLiteral("Curve Label Setup..."), this);
  SetItemId(curveSetup, kCurveSetup);
  formatGrid->addWidget(curveSetup, 5, 0, 1, 2);
  // activated fires for a choice by the user and not for setCurrentIndex, so refilling or
  // repositioning the lists doesn't come back here.
  connect(m_top, &QComboBox::activated, this, [this](int index) { OnTopChoice(index); });
  connect(m_bottom, &QComboBox::activated, this, [this](int index) { OnBottomChoice(index); });
  connect(m_spaces, &QComboBox::activated, this, [this] { Apply(); });
  connect(curveSetup, &QPushButton::clicked, this, [this] {
    // Without a processor or a document the curve label dialog is told that no curve table exists.
    DrawingDocument* document = m_processor ? m_processor->GetHost().GetDocument() : nullptr;
    const bool tableExists = document && document->HasComponentDefinition(QStringLiteral("__GROUP__CURVETABLE"));
    CArcLabelDlg::Open(tableExists, this);
  });
  lower->addWidget(format);

  auto* modeBox = new QGroupBox(QStringLiteral("Label Mode"), m_lower);
  auto* modeGrid = new QGridLayout(modeBox);
  auto* modeGroup = new QButtonGroup(this);
  modeGrid->addWidget(radio(QStringLiteral("US Quadrant"), kQuadrant, modeGroup), 0, 0);
  modeGrid->addWidget(radio(QStringLiteral("Azimuth  (0\u00B0-360\u00B0)"), kAzimuth, modeGroup), 0, 1);
  modeGrid->addWidget(check(QStringLiteral("Deg Min Sec"), kDegMinSec), 1, 1);
  auto* leading = new QCheckBox(QStringLiteral("Show Bearing Leading Zeros"), this);
  SetItemId(leading, kLeadingZero);
  modeGrid->addWidget(leading, 2, 0, 1, 2);
  modeGrid->addWidget(new QLabel(QStringLiteral("Conversion Factor:"), this), 3, 0);
  modeGrid->addWidget(edit(kFactorEdit), 3, 1);
  modeGrid->addWidget(new QLabel(QStringLiteral("use 'c'  Ex 225.0 c100'"), this), 4, 0, 1, 2);
  modeGrid->addWidget(check(QStringLiteral("Use Conversion Factor for BL"), kUseFactor), 5, 0, 1, 2);
  // The azimuth reference box and its field stay hidden but are still in use: ReadSettings and
  // StoreInto carry their state, so they can't simply be dropped.
  auto* useAzRef = check(QStringLiteral("Use Az Ref Angle"), kUseAzRef);
  useAzRef->hide();
  auto* azRef = edit(kAzRefEdit);
  azRef->setReadOnly(true);
  azRef->hide();
  connect(modeGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
    // m_mode must change first, because FillLists chooses its texts by it; the lists must be
    // refilled before UpdateControls sets their positions.
    m_mode = button == Item(kAzimuth) ? 1 : 0;
    FillLists();
    UpdateControls();
    Apply();
  });
  connect(leading, &QCheckBox::clicked, this, [this](bool on) {
    // Written directly as well as through Apply, so this flag takes hold even when Apply refuses
    // one of the typed fields.
    GetSettingValues()->BearingLeadingZero = on ? 1 : 0;
    Apply();
  });
  // The two reference boxes exclude each other.
  connect(useRef, &QCheckBox::clicked, this, [useAzRef](bool on) {
    if (on)
      useAzRef->setChecked(false);
  });
  connect(useAzRef, &QCheckBox::clicked, this, [useRef](bool on) {
    if (on)
      useRef->setChecked(false);
  });
  lower->addWidget(modeBox);
  outer->addWidget(m_lower);

  // The strip lies outside m_lower, so it is still there to expand a collapsed dialog.
  auto* strip = new QToolButton(this);
  SetItemId(strip, kStrip);
  strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(strip, &QToolButton::clicked, this, [this] { SetCollapsed(!m_collapsed); });
  outer->addWidget(strip);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](int id, const QString& text, auto slot) {
    auto* push = new QPushButton(text, this);
    SetItemId(push, id);
    // QDialog makes push buttons automatic defaults. With that off in this row and Apply set as
    // the default, Enter in a field applies the values and doesn't close the dialog.
    push->setAutoDefault(false);
    connect(push, &QPushButton::clicked, this, slot);
    buttons->addWidget(push);
    return push;
  };
  button(kHelp, QStringLiteral("Help"), [this] { OnContextHelp(); });
  button(kSaveEnv, QStringLiteral("Save Env"), [this] { SaveEnv(); });
  button(kApply, QStringLiteral("Apply"), [this] { Apply(); })->setDefault(true);
  button(1, QStringLiteral("OK"), [this] { OnOK(); });
  button(2, QStringLiteral("Cancel"), [this] { reject(); });
  outer->addLayout(buttons);
  EnableContextHelp(int(CommandIds::kBQ));
}

bool CBearingSettingsDialog::GetToolTipText(int id, QString& text) {
  // The pick buttons all read "Pick", so the caption used as a fallback would not tell them apart.
  switch (id) {
    case kShowBase:
      text = QStringLiteral("Show base angle on screen");
      return true;
    case kShowRef:
      text = QStringLiteral("Show reference angle on screen");
      return true;
    case kShowOffset:
      text = QStringLiteral("Show label offset distance on screen");
      return true;
    case kCurveSetup:
      text = QStringLiteral("Curve Label Setup...");
      return true;
    case kStrip:
      text = QStringLiteral("Collapse or expand the dialog");
      return true;
    default:
      // Every other control with a caption shows it.
      if (const auto* button = qobject_cast<const QAbstractButton*>(Item(id)); button && !button->text().isEmpty()) {
        text = button->text();
        return true;
      }
      return false;
  }
}

void CBearingSettingsDialog::ReadSettings() {
  const Settings& s = *GetSettingValues();
  // Whether the base angle is custom isn't stored; it is worked out from the angle. Both base
  // members start from the same value, and the one not in use waits for a switch.
  m_custom = IsCustomBaseAngle(s.BearingBaseAngle);
  m_customBase = s.BearingBaseAngle;
  m_radioBase = s.BearingBaseAngle;
  m_reference = s.BearingReferenceAngle;
  m_azReference = s.BearingAzReferenceAngle;
  m_rule = s.LabelAngleRule;
  m_offset = s.BearingLabelOffset;
  m_factor = s.BearingConversionFactor;
  m_mode = s.BearingLabelMode != 0 ? 1 : 0;
  m_topPosition = s.BearingTopLabelFormat;
  m_bottomPosition = s.BearingBottomLabelFormat;
  m_spacing = std::clamp(s.BearingLabelSpaces, 0, 2);
  // From here Apply returns at once, so half-filled controls can't be written back over the
  // settings.
  m_loading = true;
  CheckButton(kUseRef, s.UseRefAngle != 0);
  CheckButton(kUseAzRef, s.UseAzRefAngle != 0);
  CheckButton(kCw, s.AngleDirectionCCW == 0);
  CheckButton(kCcw, s.AngleDirectionCCW != 0);
  CheckButton(kTraverse, s.BearingSideshotMode == 0);
  CheckButton(kSideshot, s.BearingSideshotMode != 0);
  CheckButton(kAddLine, s.BearingPlacePoint == 0);
  CheckButton(kAutoLabel, s.BearingLabel != 0);
  CheckButton(kDegrees, s.BearingAngleEntry == 0);
  CheckButton(kGrads, s.BearingAngleEntry != 0);
  CheckButton(kOnePick, s.BearingLabelPickMethod == 1);
  CheckButton(kTwoPick, s.BearingLabelPickMethod != 1);
  CheckButton(kQuadrant, m_mode == 0);
  CheckButton(kAzimuth, m_mode != 0);
  CheckButton(kDegMinSec, s.BearingLabelDegMinSec != 0);
  CheckButton(kLeadingZero, s.BearingLeadingZero != 0);
  CheckButton(kUseFactor, s.UseConversionFactorForBL != 0);
  // FillLists ends with m_loading false, so whatever needs that protection has to come before this
  // call.
  FillLists();
  m_loading = false;
  UpdateControls();
}

void CBearingSettingsDialog::FillLists() {
  m_loading = true;
  const auto fill = [](QComboBox* list, const char* const* texts, int count, int position) {
    list->clear();
    for (int i = 0; i < count; ++i)
      list->addItem(QString::fromUtf8(texts[i]));
    // A position the list doesn't have selects nothing instead of the first entry. Position 4 of
    // the quadrant list, for example, shows blank in azimuth mode, and the member keeps its
    // number.
    list->setCurrentIndex(position >= 0 && position < count ? position : -1);
  };
  if (m_mode == 0) {
    fill(m_top, kQuadrantTop, 5, m_topPosition);
    fill(m_bottom, kQuadrantBottom, 4, m_bottomPosition);
  } else {
    fill(m_top, kAzimuthTop, 3, m_topPosition);
    fill(m_bottom, kAzimuthBottom, 3, m_bottomPosition);
  }
  fill(m_spaces, kSpacings, 3, m_spacing);
  m_loading = false;
}

// Writes the members out to the controls and enables what applies. It replaces the text of every
// edit field, so text that ReadEdits hasn't taken yet is lost.
void CBearingSettingsDialog::UpdateControls() {
  // The earlier state is put back at the end rather than false, so a call made during loading
  // doesn't lift the guard too soon.
  const bool previous = m_loading;
  m_loading = true;
  if (m_custom) {
    CheckButton(kCustom, 1);
  } else {
    CheckButton(kCustom, 0);
    // The button within 0.01 degree of the angle is checked; 359.995 is nearer to a full turn than
    // that and counts as 0.
    const double degrees = NormalBearingDegrees(m_radioBase * kDegPerRad);
    for (const auto& [id, value] : {std::pair{kBase0, 0.0}, std::pair{kBase90, 90.0}, std::pair{kBase180, 180.0},
                                    std::pair{kBase270, 270.0}})
      CheckButton(id, std::fabs(degrees - value) < 0.01 || (value == 0.0 && std::fabs(degrees - 360.0) < 0.01));
  }
  SetItemText(kCustomEdit, m_custom ? AngleToText(m_customBase * kDegPerRad, true) : QString());
  SetItemText(kRefEdit, AngleToText(m_reference * kDegPerRad, true));
  SetItemText(kAzRefEdit, AngleToText(m_azReference * kDegPerRad, true));
  SetItemText(kRuleEdit, AngleToText(m_rule * kDegPerRad, true));
  SetItemText(kOffsetEdit, DistanceToText(m_offset, true));
  // Up to 15 significant digits without trailing zeros, so 0.3048 is shown as 0.3048.
  SetItemText(kFactorEdit, QString::number(m_factor, 'g', 15));
  // The reference field and its pick button follow the check box as it stands now, not the stored
  // flag.
  const bool useRef = IsButtonChecked(kUseRef);
  DisableItem(kRefEdit, !useRef);
  DisableItem(kShowRef, !useRef);
  DisableItem(kCustomEdit, !m_custom);
  DisableItem(kDegMinSec, m_mode == 0);
  m_top->setCurrentIndex(m_topPosition < m_top->count() ? m_topPosition : -1);
  m_bottom->setCurrentIndex(m_bottomPosition < m_bottom->count() ? m_bottomPosition : -1);
  m_spaces->setCurrentIndex(m_spacing);
  if (auto* strip = qobject_cast<QToolButton*>(Item(kStrip)))
    strip->setText(m_collapsed ? QStringLiteral("\u25BC") : QStringLiteral("\u25B2"));
  m_loading = previous;
}

// Takes the typed fields into the members, all or none: values are read into locals and copied
// only after the last test has passed. The first refused field ends the chain, restores the
// display and gives the one message.
bool CBearingSettingsDialog::ReadEdits() {
  double customDegrees = m_customBase * kDegPerRad;
  double referenceDegrees = m_reference * kDegPerRad;
  double ruleDegrees = m_rule * kDegPerRad;
  double offset = m_offset;
  double factor = m_factor;
  QString refused;
  // A field is read only when it counts. The custom angle is blank unless Custom is chosen, and a
  // reference angle not in use keeps its old value instead of blocking the rest.
  if (m_custom && !ReadBearingAngleField(GetItemText(kCustomEdit), customDegrees))
    refused = QStringLiteral("The custom base angle \"%1\" is not an angle.").arg(GetItemText(kCustomEdit));
  else if (IsButtonChecked(kUseRef) && !ReadBearingAngleField(GetItemText(kRefEdit), referenceDegrees))
    refused = QStringLiteral("The reference angle \"%1\" is not an angle.").arg(GetItemText(kRefEdit));
  else if (!ReadBearingAngleField(GetItemText(kRuleEdit), ruleDegrees) || ruleDegrees < 0.0 || ruleDegrees >= 90.0)
    refused = QStringLiteral("The label angle rule \"%1\" must be an angle from 0 up to 90 degrees.")
                  .arg(GetItemText(kRuleEdit));
  else if (!ReadBearingLengthField(GetItemText(kOffsetEdit), offset) || offset < 0.0)
    refused = QStringLiteral("The label offset \"%1\" must be a length of 0 or more.").arg(GetItemText(kOffsetEdit));
  else {
    QString text = GetItemText(kFactorEdit).trimmed();
    if (text.isEmpty() || !EvaluateValueText(text, factor) || !std::isfinite(factor) || factor <= 0.0)
      refused = QStringLiteral("The conversion factor \"%1\" must be a number above 0.").arg(GetItemText(kFactorEdit));
  }
  if (!refused.isEmpty()) {
    // The fields show the values in force again.
    UpdateControls();
    // The message was built before the fields were restored, so it still quotes what the user
    // typed.
    ShowMessage(refused);
    return false;
  }
  // Bearings are stored within one turn, so a typed -90 is kept as 270 degrees, about 4.712
  // radians. The rule has been held to 0 up to 90 and needs no folding.
  m_customBase = NormalBearingDegrees(customDegrees) / kDegPerRad;
  m_reference = NormalBearingDegrees(referenceDegrees) / kDegPerRad;
  m_rule = ruleDegrees / kDegPerRad;
  m_offset = offset;
  m_factor = factor;
  return true;
}

// Writes the dialog's whole state into one settings object, the drawing's or a file's. Base angle,
// reference angle and direction must be stored before the azimuth reference, which is computed
// from them as read back out of s.
void CBearingSettingsDialog::StoreInto(Settings& s) {
  s.BearingBaseAngle = m_custom ? m_customBase : m_radioBase;
  s.BearingReferenceAngle = m_reference;
  s.LabelAngleRule = m_rule;
  s.AngleDirectionCCW = IsButtonChecked(kCcw) ? 1 : 0;
  s.BearingAngleEntry = IsButtonChecked(kDegrees) ? 0 : 1;
  s.BearingSideshotMode = IsButtonChecked(kTraverse) ? 0 : 1;
  s.BearingPlacePoint = IsButtonChecked(kAddLine) ? 0 : 1;
  s.BearingLabelPickMethod = IsButtonChecked(kOnePick) ? 1 : 2;
  s.BearingLabel = IsButtonChecked(kAutoLabel) ? 1 : 0;
  s.UseRefAngle = IsButtonChecked(kUseRef) ? 1 : 0;
  s.UseAzRefAngle = IsButtonChecked(kUseAzRef) ? 1 : 0;
  s.BearingLabelDegMinSec = IsButtonChecked(kDegMinSec) ? 1 : 0;
  s.BearingLeadingZero = IsButtonChecked(kLeadingZero) ? 1 : 0;
  s.UseConversionFactorForBL = IsButtonChecked(kUseFactor) ? 1 : 0;
  s.BearingLabelMode = m_mode;
  // The azimuth reference follows the reference angle.
  m_azReference = ReferenceAzimuth(s.BearingReferenceAngle, s.BearingBaseAngle, s.AngleDirectionCCW != 0);
  // The result is kept in the member too, so the next UpdateControls shows the new azimuth
  // reference.
  s.BearingAzReferenceAngle = m_azReference;
  s.BearingTopLabelFormat = m_topPosition;
  s.BearingBottomLabelFormat = m_bottomPosition;
  s.BearingLabelOffset = m_offset;
  s.BearingLabelSpaces = m_spacing;
  s.BearingConversionFactor = m_factor;
}

// Check, store, redisplay. It answers false only when a typed field was refused, and callers then
// stay open or give up their next step; during loading there is nothing to store, which counts as
// success.
bool CBearingSettingsDialog::Apply() {
  if (m_loading)
    return true;
  if (!ReadEdits())
    return false;
  // The spacing list has no handler that updates its member, so it is read here. No selection is
  // -1 and becomes 0, the narrowest.
  m_spacing = std::max(0, m_spaces->currentIndex());
  StoreInto(m_target ? *m_target : *GetSettingValues());
  // Shows the values as stored: a custom angle typed as 450 comes back as 90.
  UpdateControls();
  return true;
}

bool CBearingSettingsDialog::ApplyTo(CConfiguration& configuration) {
  // The target holds for this one call. Left in place, it would send later changes to a
  // configuration that no longer exists instead of the drawing's settings.
  m_target = &configuration;
  const bool applied = Apply();
  m_target = nullptr;
  return applied;
}

void CBearingSettingsDialog::OnBaseRadio(double radians) {
  m_radioBase = radians;
  // m_custom goes off before Apply, so the custom field is not read. m_customBase keeps its angle,
  // and going back to Custom offers it again until the settings are next read.
  m_custom = false;
  UpdateControls();
  Apply();
}

void CBearingSettingsDialog::OnTopChoice(int index) {
  m_topPosition = index;
  // The pair is settled before it is stored. Apply then redraws both lists from the members, so
  // choosing the split format with a bearing below visibly sets the bottom list to "None".
  ApplyTopLabelChoice(m_topPosition, m_bottomPosition);
  Apply();
}

void CBearingSettingsDialog::OnBottomChoice(int index) {
  m_bottomPosition = index;
  ApplyBottomLabelChoice(m_topPosition, m_bottomPosition);
  Apply();
}

// Starts a value pick on the drawing. Nothing is hidden or posted when a field is refused, so the
// user can correct it first.
void CBearingSettingsDialog::StartPick(Pick pick, int commandId) {
  if (!m_processor)
    return;
  if (pick == Pick::referenceAngle) {
    // Picking a reference angle means using it, so the box is checked before Apply stores the
    // flags.
    CheckButton(kUseRef, 1);
    CheckButton(kUseAzRef, 0);
  }
  // What the dialog shows goes first, so that the pick changes only its value.
  if (!Apply())
    return;
  // From here the timer watches for the end of this command; the id tells it which one to wait
  // for.
  m_pick = pick;
  m_pickCommand = commandId;
  hide();
  // The pick's first click must reach the drawing: a view that is not focused
  // would take that click for its focus only.
  if (QWidget* view = m_processor->GetHost().GetViewWindow()) {
    view->window()->activateWindow();
    view->setFocus(Qt::OtherFocusReason);
  }
  m_processor->GetHost().PostCommand(commandId);
}

void CBearingSettingsDialog::RefreshFromSettings() {
  // Ends the watch. Without this every tick would read the settings again and overwrite what the
  // user is typing.
  m_pick = Pick::none;
  ReadSettings();
  show();
  raise();
}

void CBearingSettingsDialog::OnRefreshTick() {
  // The first tick asks for one more repaint of the window; later ticks skip it.
  if (!m_painted) {
    m_painted = true;
    update();
  }
  if (m_pick == Pick::none || !m_processor)
    return;
  // The posted pick starts before the first tick; once it has ended, picked
  // or cancelled, the dialog shows what is in force.
  if (m_processor->GetCurrentCommandId() != quint32(m_pickCommand))
    RefreshFromSettings();
}

void CBearingSettingsDialog::timerEvent(QTimerEvent* event) {
  // Only the dialog's own timer is handled; other timer events belong to the base class.
  if (event->timerId() == m_tickTimer) {
    OnRefreshTick();
    return;
  }
  CDialogEx::timerEvent(event);
}

void CBearingSettingsDialog::SetCollapsed(bool collapsed) {
  m_collapsed = collapsed;
  // The lower part is hidden or shown before adjustSize, which can fit the window only to what is
  // visible by then. UpdateControls turns the arrow on the strip.
  m_lower->setVisible(!collapsed);
  UpdateControls();
  adjustSize();
}

// Stores the values twice: in the drawing's settings, then in the default configuration file. Only
// the fields StoreInto writes are changed in the opened configuration. The dialog closes when both
// have worked and stays open after a failure.
bool CBearingSettingsDialog::SaveEnv() {
  if (!Apply())
    return false;
  const QString path = QDir(GetConfiguration()->GetDefaultCfgFolder()).filePath(QStringLiteral("Trelvar.cfg"));
  std::unique_ptr<CConfiguration> file = OpenConfigurationFile(path);
  if (!ApplyTo(*file))
    return false;
  if (!file->OnSaveDocument(path)) {
    // The drawing's settings have the values; the user learns the file has not.
    ShowMessage(QStringLiteral("The settings could not be saved to %1\n%2").arg(path, file->LastSaveError));
    return false;
  }
  Finish();
  return true;
}

void CBearingSettingsDialog::OnOK() {
  if (!Apply())
    return;
  Finish();
}

// Cancel closes without taking anything back: changes were stored as they were made, and only text
// not yet applied is dropped.
void CBearingSettingsDialog::reject() { Finish(); }

void CBearingSettingsDialog::Finish() {
  // Position and collapsed state are recorded while the window is still there; Toggle uses both
  // for the next dialog.
  SavePlacement(kBearingDialogPlacement);
  g_collapsedAtClose = m_collapsed;
  // Closed is gone for "BQ", though the window is deleted a moment later.
  if (OpenBearingDialog() == this)
    OpenBearingDialog() = nullptr;
  // The window outlives this call for a moment, and a tick in that time could otherwise still act
  // on it.
  killTimer(m_tickTimer);
  // Calls the base directly, since going through reject would lead back here.
  CDialogEx::done(QDialog::Rejected);
}

void CBearingSettingsDialog::closeEvent(QCloseEvent* event) {
  // The close box: the base asks reject, which finishes the dialog.
  CDialogEx::closeEvent(event);
}

// Closes the open dialog or creates one. The new window owns itself through delete-on-close, so
// only the QPointer is kept here.
void CBearingSettingsDialog::Toggle(CCommandProcessor* processor, QWidget* parent) {
  QPointer<CBearingSettingsDialog>& open = OpenBearingDialog();
  if (open) {
    open->Finish();
    return;
  }
  open = new CBearingSettingsDialog(processor, parent);
  // Collapsing resizes the window, so it comes before the placement is restored; afterwards it
  // would undo the restored size.
  if (g_collapsedAtClose)
    open->SetCollapsed(true);
  // With no placement saved yet, the one the window gets on being shown is saved below, after show
  // has given it a position.
  const bool placed = open->RestorePlacement(kBearingDialogPlacement, 0) != 0;
  open->show();
  if (!placed)
    open->SavePlacement(kBearingDialogPlacement);
  if (processor)
    processor->GetHost().StartFrameTimer(kBearingFrameRefreshTimer, kBearingDialogTickMs);
}

void CBearingSettingsDialog::Open(CCommandProcessor* processor, QWidget* parent) {
  // This also brings back a dialog hidden for a pick. Toggle is reached only when none is open, so
  // there it creates one and can't close it.
  if (CBearingSettingsDialog* open = Current()) {
    open->show();
    open->raise();
    open->activateWindow();
    return;
  }
  Toggle(processor, parent);
}

CBearingSettingsDialog* CBearingSettingsDialog::Current() { return OpenBearingDialog().data(); }

// Each run of the command switches between open and closed. The dialog lives on after the command,
// with the view's top-level window as its parent when there is a view.
bool CBearingSettingsDialogCommand::Start() {
  CCommandProcessor* processor = GetProcessor();
  QWidget* view = processor ? processor->GetHost().GetViewWindow() : nullptr;
  CBearingSettingsDialog::Toggle(processor, view ? view->window() : nullptr);
  return true;
}

constexpr CommandRow kBearingSettingsDialogRows[] = {
    {"BQ", CommandIds::kBQ, RUNTIME_CLASS(CBearingSettingsDialogCommand), "Bearing Settings Dlg", "Draw", 3},
};
COMMAND_FAMILY(BearingSettingsDialogCommands, CommandSet::kMain, kBearingSettingsDialogRows)
