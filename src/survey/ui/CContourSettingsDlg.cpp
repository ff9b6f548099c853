// The contour settings dialog.
#include "survey/ui/CContourSettingsDlg.h"

#include "app/DrawingDocument.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "controls/CButtonEx.h"
#include "controls/CColourPicker.h"
#include "entities/CComplexCurve.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/ContourAttributes.h"
#include "entities/ContourCurves.h"
#include "entities/DrawObjectContext.h"
#include "layers/ui/LayerDialogs.h"
#include "platform/MessageBoxService.h"
#include "controls/LinePickerDialogs.h"
#include "survey/ui/CTensionDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Control ids of the dialog.
enum ContourDlgItem : int {
  // These numbers tie widgets to their handlers: the constructor stamps them on with SetItemId,
  // and the code that shows, reads and steps values finds the widget again through them, so two
  // controls must not share one. The constructor also uses 1283, 1302, 1532 and 1533 as bare
  // numbers; keep those free here.
  kCurveRadio = 1378,
  kPolylineRadio = 1379,
  kTensionEdit = 1313,
  kIntervalEdit = 1223,
  kColorEdit = 1520,
  kColorPicker = 1521,
  kWidthEdit = 1201,
  kLayerList = 1344,
  kLineTypeEdit = 1524,
  kUseMajorCheck = 1284,
  kMajorLabel = 1291,
  kMajorEdit = 1224,
  kMajorColorEdit = 1522,
  kMajorColorPicker = 1523,
  kMajorWidthEdit = 1202,
  kOverwriteCheck = 1303,
  kAutoLabelCheck = 1272,
  kFontList = 1331,
  kBoldCheck = 1305,
  kBoxTextCheck = 1306,
  kTextLineTypeEdit = 1525,
  kTextSizeEdit = 1226,
  kActualSizeEdit = 1229,
  kActualSizeLabel = 1287,
  kRepeatEdit = 1234,
  kActualDistEdit = 1243,
  kActualDistLabel = 1290,
  kGapEdit = 1236,
  kDecimalsEdit = 1489,
  kStatusText = 1330,
  kApplyButton = 1005,
  kWidthPick = 1457,
  kLineTypePick = 1458,
  kMajorWidthPick = 1459,
  kTextLineTypePick = 1461,
  kTextFactorStatic = 1619,
  kDistanceFactorStatic = 1620,
  kTextHeightPick = 468,
  kRepeatPick = 469,
};

// The bitmaps of the two distance pick buttons.
constexpr int kTextHeightPickBitmap = 26408;
constexpr int kRepeatPickBitmap = 26409;

// The timer of the interval edits.
constexpr int kIntervalTimer = 1;
// Long enough to type on: Apply rewrites the interval edits, so running it at each key would
// change a number such as 120 while only its first digit stands there.
constexpr int kIntervalDelayMs = 1000;

// Ids of the label controls that "Auto Label" switches.
constexpr int kLabelItems[] = {
    kFontList,     kBoldCheck,      kBoxTextCheck,         kTextLineTypeEdit, kTextLineTypePick,
    kTextSizeEdit, kTextHeightPick, kActualSizeEdit,       kTextFactorStatic, kRepeatEdit,
    kRepeatPick,   kActualDistEdit, kDistanceFactorStatic, kGapEdit,          kDecimalsEdit};

// Wheel steps of the interval: a foot, or a metre, in inches.
constexpr double kIntervalStep = 12.0;
// 1000 mm / 25.4 mm per inch.
constexpr double kMetricIntervalStep = 39.37007874015748;
// Below this a template's interval is none.
constexpr double kTemplateIntervalTolerance = 0.00001;

// Twelve significant digits without trailing zeros: 12.0 gives "12" and the metric step gives
// "39.3700787402". Noise in the last bits of a double, as after a scale and its inverse, does not
// reach the edits.
QString ContourNumberText(double value) {
  return QString::number(value, 'g', 12);
}

// Contour labels carry their linetype by name, the dialog by number. A number without a name
// becomes CONTINUOUS, so the attributes do not get an empty name.
QString BaseLineTypeName(int number) {
  const QString name = GetDrawObjectContext().GetLinetypeMgr().GetLinetypeName(number);
  return name.isEmpty() ? QStringLiteral("CONTINUOUS") : name;
}

// The way back from BaseLineTypeName; a name the linetype manager does not find gives 0.
int LineTypeNumber(const QString& name) {
  int found = 0;
  return GetDrawObjectContext().GetLinetypeMgr().FindLinetype(name, 0, found) ? found : 0;
}

}  // namespace

// Builds the widgets, connects them and loads the settings into the members only. The controls
// stay unfilled until Ask, which leaves room for SetTemplateContours to replace the loaded values
// first.
CContourSettingsDlg::CContourSettingsDlg(double elevationMin, double elevationMax, const CFRect& extents,
                                         QWidget* parent)
    : CDialogEx(kTemplate, parent), m_elevationMin(elevationMin), m_elevationMax(elevationMax),
      m_extents(extents) {
  setWindowTitle(QStringLiteral("Contour Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  // An edit with its caption, and a picker beside it when given.
  auto addEdit = [&](const QString& label, int id, int column, int labelId = 0, QWidget* beside = nullptr) {
    auto* caption = new QLabel(label, this);
    // 0 means that no other code needs to find the caption. Captions that are disabled or shown
    // together with their edit pass an id.
    if (labelId != 0)
      SetItemId(caption, labelId);
    auto* edit = new QLineEdit(this);
    SetItemId(edit, id);
    grid->addWidget(caption, row, column);
    if (beside == nullptr) {
      grid->addWidget(edit, row, column + 1);
      return edit;
    }
    auto* cell = new QHBoxLayout;
    cell->addWidget(edit);
    cell->addWidget(beside);
    grid->addLayout(cell, row, column + 1);
    return edit;
  };
  // A "..." button that opens the width or linetype picker.
  auto pickButton = [this](int pickId) {
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    SetItemId(pick, pickId);
    pick->setMaximumWidth(pick->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    return pick;
  };
  m_colorPicker = new CColourPicker(this);
  SetItemId(m_colorPicker, kColorPicker);
  m_majorColorPicker = new CColourPicker(this);
  SetItemId(m_majorColorPicker, kMajorColorPicker);
  // Like addEdit, this captures row by reference, so a box lands in whatever row the last ++row
  // reached. It spans two columns, the width of a caption and its edit.
  auto addCheck = [&](const QString& label, int id, int column) {
    auto* box = new QCheckBox(label, this);
    SetItemId(box, id);
    grid->addWidget(box, row, column, 1, 2);
    return box;
  };

  auto* kinds = new QButtonGroup(this);
  auto* curve = new QRadioButton(QStringLiteral("Curve"), this);
  auto* polyline = new QRadioButton(QStringLiteral("Polyline"), this);
  SetItemId(curve, kCurveRadio);
  SetItemId(polyline, kPolylineRadio);
  kinds->addButton(curve);
  kinds->addButton(polyline);
  grid->addWidget(curve, row, 0);
  grid->addWidget(polyline, row, 1);
  // The button shows the tension and opens its dialog.
  auto* tension = new QPushButton(this);
  SetItemId(tension, kTensionEdit);
  tension->setToolTip(QStringLiteral("Curve Tension"));
  grid->addWidget(tension, row, 2);
  ++row;
  addEdit(QStringLiteral("Interval"), kIntervalEdit, 0, 1283);
  addCheck(QStringLiteral("Use Major Contours"), kUseMajorCheck, 2);
  ++row;
  addEdit(QStringLiteral("Color:"), kColorEdit, 0, 0, m_colorPicker);
  addEdit(QStringLiteral("Major:"), kMajorEdit, 2, kMajorLabel);
  ++row;
  addEdit(QStringLiteral("Width:"), kWidthEdit, 0, 0, pickButton(kWidthPick));
  // UpdateControls disables this caption and the one of the major width by the bare ids 1532 and
  // 1533, so the numbers here and there must agree.
  addEdit(QStringLiteral("Color:"), kMajorColorEdit, 2, 1532, m_majorColorPicker);
  ++row;
  addEdit(QStringLiteral("LType:"), kLineTypeEdit, 0, 0, pickButton(kLineTypePick));
  addEdit(QStringLiteral("Width:"), kMajorWidthEdit, 2, 1533, pickButton(kMajorWidthPick));
  ++row;
  grid->addWidget(new QLabel(QStringLiteral("Layer:"), this), row, 0);
  m_layers = new QComboBox(this);
  SetItemId(m_layers, kLayerList);
  grid->addWidget(m_layers, row, 1);
  addCheck(QStringLiteral("Overwrite existing contours"), kOverwriteCheck, 2);
  ++row;
  addCheck(QStringLiteral("Auto Label"), kAutoLabelCheck, 0);
  m_fonts = new QComboBox(this);
  SetItemId(m_fonts, kFontList);
  grid->addWidget(m_fonts, row, 2, 1, 2);
  ++row;
  addCheck(QStringLiteral("Bold"), kBoldCheck, 0);
  addCheck(QStringLiteral("Box Text"), kBoxTextCheck, 2);
  ++row;
  addEdit(QStringLiteral("LType:"), kTextLineTypeEdit, 0, 0, pickButton(kTextLineTypePick));
  addEdit(QStringLiteral("Decimal Val:"), kDecimalsEdit, 2);
  ++row;
  // The program's bitmap buttons; the caption stands in for a missing bitmap.
  auto distancePick = [this](int pickId, int bitmap, const char* tip) {
    auto* pick = new CButtonEx(QStringLiteral("<>"), this);
    SetupIconButton(*pick, bitmap, false);
    ShowCaptionWithoutBitmap(*pick);
    SetItemId(pick, pickId);
    pick->setToolTip(QString::fromLatin1(tip));
    // Three times the caption's width keeps the button narrow, but the limit is never below the
    // size hint, which would cut the button's content.
    pick->setMaximumWidth(
        std::max(pick->sizeHint().width(), pick->fontMetrics().horizontalAdvance(QStringLiteral("<>")) * 3));
    connect(pick, &QAbstractButton::clicked, this, [this, pickId] { ArmDistancePick(pickId); });
    return pick;
  };
  addEdit(QStringLiteral("Text Size:"), kTextSizeEdit, 0, 0,
          distancePick(kTextHeightPick, kTextHeightPickBitmap, "Show Text Height"));
  addEdit(QStringLiteral("Actual Size:"), kActualSizeEdit, 2, kActualSizeLabel);
  auto* textFactor = new QLabel(this);
  SetItemId(textFactor, kTextFactorStatic);
  grid->addWidget(textFactor, row, 4);
  ++row;
  addEdit(QStringLiteral("Repeat Dist:"), kRepeatEdit, 0, 0,
          distancePick(kRepeatPick, kRepeatPickBitmap, "Show Repeat Distance"));
  addEdit(QStringLiteral("Actual Dist:"), kActualDistEdit, 2, kActualDistLabel);
  auto* distanceFactor = new QLabel(this);
  SetItemId(distanceFactor, kDistanceFactorStatic);
  grid->addWidget(distanceFactor, row, 4);
  ++row;
  addEdit(QStringLiteral("Text Gap %:"), kGapEdit, 0);
  layout->addLayout(grid);
  m_status = new QLabel(this);
  SetItemId(m_status, kStatusText);
  m_status->setWordWrap(true);
  layout->addWidget(m_status);
  m_preview = new QLabel(this);
  SetItemId(m_preview, 1302);
  m_preview->setFixedSize(320, 180);
  m_preview->setFrameShape(QFrame::Box);
  // Sends the preview's events through eventFilter, where OnPreviewMouse gets the first look at
  // them.
  m_preview->installEventFilter(this);
  layout->addWidget(m_preview, 0, Qt::AlignHCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
  SetItemId(apply, kApplyButton);
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  // Closes with IDOK or IDCANCEL because Ask hands on the result of exec() and compares it with
  // IDOK.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
  layout->addWidget(buttons);

  // One connection covers both radio buttons: the group is exclusive, so choosing either of them
  // toggles this one.
  connect(curve, &QRadioButton::toggled, this, [this] {
    UpdateControls();
    RefreshPreview();
  });
  connect(tension, &QPushButton::clicked, this, &CContourSettingsDlg::OpenTensionDialog);
  connect(m_layers, &QComboBox::activated, this, &CContourSettingsDlg::OnLayerPicked);
  for (const auto& [pickerPtr, editId] :
       {std::pair{m_colorPicker, kColorEdit}, std::pair{m_majorColorPicker, kMajorColorEdit}}) {
    // Plain copies for the lambdas below, since a structured binding cannot be captured before
    // C++20.
    CColourPicker* picker = pickerPtr;
    const int edit = editId;
    // Picker and edit follow each other without a loop: setting an edit's text from code does not
    // emit textEdited, the signal by which the edit drives the picker.
    connect(picker, &CColourPicker::SelectionConfirmed, this, [this, edit](int number) {
      SetItemInt(edit, std::clamp(number, 0, 255));
      RefreshPreview();
    });
    connect(static_cast<QLineEdit*>(Item(edit)), &QLineEdit::textEdited, picker,
            [this, picker, edit] { picker->SetColourIndex(std::clamp(GetItemInt(edit), 0, 255)); });
  }
  // Typing only starts the timer; the work is done in OnTimer once the delay has run out.
  for (const int id : {kIntervalEdit, kMajorEdit}) {
    connect(static_cast<QLineEdit*>(Item(id)), &QLineEdit::textEdited, this,
            [this] { StartTimer(kIntervalTimer, kIntervalDelayMs); });
  }
  for (const int id : {kBoldCheck, kBoxTextCheck})
    connect(static_cast<QCheckBox*>(Item(id)), &QCheckBox::toggled, this, [this] { RefreshPreview(); });
  connect(m_fonts, &QComboBox::activated, this, [this] { RefreshPreview(); });
  connect(static_cast<QLineEdit*>(Item(kDecimalsEdit)), &QLineEdit::textEdited, this, [this] { RefreshPreview(); });
  for (const auto& [pickId, editId] : {std::pair{kWidthPick, kWidthEdit}, std::pair{kMajorWidthPick, kMajorWidthEdit}}) {
    const int edit = editId;
    connect(static_cast<QPushButton*>(Item(pickId)), &QPushButton::clicked, this, [this, edit] {
      CLineWidthDialog picker(this);
      // The picker opens on a width within 0 to 15, the range ReadControls enforces as well, even
      // if the edit holds something else.
      picker.m_width = std::clamp(GetItemInt(edit), 0, 15);
      if (picker.exec() == QDialog::Accepted) {
        SetItemInt(edit, picker.m_width);
        RefreshPreview();
      }
    });
  }
  for (const auto& [pickId, editId] :
       {std::pair{kLineTypePick, kLineTypeEdit}, std::pair{kTextLineTypePick, kTextLineTypeEdit}}) {
    const int edit = editId;
    connect(static_cast<QPushButton*>(Item(pickId)), &QPushButton::clicked, this, [this, edit] {
      CLineTypesDialog picker(this);
      // Only negative numbers are caught here; the upper limit of 15 is applied when ReadControls
      // takes the value.
      picker.m_lineType = std::max(0, GetItemInt(edit));
      if (picker.exec() == QDialog::Accepted) {
        SetItemInt(edit, picker.m_lineType);
        RefreshPreview();
      }
    });
  }
  for (const int id : {kUseMajorCheck, kAutoLabelCheck}) {
    connect(static_cast<QCheckBox*>(Item(id)), &QCheckBox::toggled, this, [this] {
      UpdateControls();
      RefreshPreview();
    });
  }
  // The companion of a size follows at once as it is typed.
  connect(static_cast<QLineEdit*>(Item(kTextSizeEdit)), &QLineEdit::textEdited, this, [this] {
    m_actualSizeEdited = false;
    SetItemText(kActualSizeEdit, ContourNumberText(GetItemDouble(kTextSizeEdit) * m_textFactor));
  });
  connect(static_cast<QLineEdit*>(Item(kActualSizeEdit)), &QLineEdit::textEdited, this, [this] {
    m_actualSizeEdited = true;
    SetItemText(kTextSizeEdit, ContourNumberText(GetItemDouble(kActualSizeEdit) / m_textFactor));
  });
  // The same pairing for the repeat distance, with its own flag and factor, as the two factors can
  // differ.
  connect(static_cast<QLineEdit*>(Item(kRepeatEdit)), &QLineEdit::textEdited, this, [this] {
    m_actualDistanceEdited = false;
    SetItemText(kActualDistEdit, ContourNumberText(GetItemDouble(kRepeatEdit) * m_distanceFactor));
  });
  connect(static_cast<QLineEdit*>(Item(kActualDistEdit)), &QLineEdit::textEdited, this, [this] {
    m_actualDistanceEdited = true;
    SetItemText(kRepeatEdit, ContourNumberText(GetItemDouble(kActualDistEdit) / m_distanceFactor));
  });
  // The edits that step by the wheel. The list matches the cases of StepByWheel: an edit missing
  // here never gets there, and an id without a case there is passed on unhandled.
  for (const int id : {kIntervalEdit, kMajorEdit, kRepeatEdit, kTextSizeEdit, kActualSizeEdit, kActualDistEdit,
                       kColorEdit, kMajorColorEdit, kWidthEdit, kMajorWidthEdit, kLineTypeEdit, kTextLineTypeEdit,
                       kDecimalsEdit})
    Item(id)->installEventFilter(this);
  LoadSettings();
}

CContourSettingsDlg::~CContourSettingsDlg() = default;

// The preview's mouse handling comes first and may consume the event. A vertical wheel turn over a
// watched edit then becomes one step, whatever its size: a delta of 120 or 240 both count as 1.
// Sideways turns and controls without a step go on to the base class.
bool CContourSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_preview && OnPreviewMouse(event))
    return true;
  if (event->type() == QEvent::Wheel) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (widget && delta != 0 && StepByWheel(ItemId(widget), delta > 0 ? 1 : -1))
      return true;
  }
  return CDialogEx::eventFilter(watched, event);
}

// Changes the edit's value by its own step and returns true when the id is one that steps.
// Intervals and sizes are not limited here, while colours, widths, linetypes and decimals stay
// within their ranges: a colour of 255 stepped up remains 255.
bool CContourSettingsDlg::StepByWheel(int id, int notches) {
  const Settings& c = *GetSettingValues();
  auto stepNumber = [&](double step) {
    SetItemText(id, ContourNumberText(GetItemDouble(id) + notches * step));
  };
  auto stepCount = [&](int low, int high) { SetItemInt(id, std::clamp(GetItemInt(id) + notches, low, high)); };
  switch (id) {
    case kIntervalEdit:
      // Interval values are in inches whichever unit is active, so a metric step is a metre's
      // worth of inches.
      stepNumber(IsMetricUnit() ? kMetricIntervalStep : kIntervalStep);
      break;
    case kMajorEdit:
    case kRepeatEdit:
      stepNumber(c.WheelIncSize);
      break;
    case kTextSizeEdit:
    case kActualSizeEdit:
    case kActualDistEdit:
      stepNumber(c.WheelIncTextSize);
      break;
    case kColorEdit:
    case kMajorColorEdit:
      stepCount(0, 255);
      break;
    case kWidthEdit:
    case kMajorWidthEdit:
    case kLineTypeEdit:
    case kTextLineTypeEdit:
      stepCount(0, 15);
      break;
    case kDecimalsEdit:
      stepCount(0, 6);
      break;
    default:
      return false;
  }
  // The companion of a size or distance follows as when typing.
  if (id == kTextSizeEdit || id == kActualSizeEdit || id == kRepeatEdit || id == kActualDistEdit)
    emit static_cast<QLineEdit*>(Item(id))->textEdited(GetItemText(id));
  if (id == kColorEdit)
    m_colorPicker->SetColourIndex(GetItemInt(id));
  else if (id == kMajorColorEdit)
    m_majorColorPicker->SetColourIndex(GetItemInt(id));
  // Setting the text from code emits no textEdited, so the preview is refreshed here. The
  // intervals are not reconciled by a wheel step; that happens in Apply.
  RefreshPreview();
  return true;
}

// Copies the stored settings into the members and picks the scale factors behind the "actual"
// sizes. No control is touched. Calling it after SetTemplateContours would undo the template's
// values.
void CContourSettingsDlg::LoadSettings() {
  const Settings& c = *GetSettingValues();
  m_labelled = c.LabelContours != 0;
  m_overwrite = c.ContourReplaceIdenticalExisting != 0;
  m_font = c.ContourFont;
  m_textSize = c.ContourTextSize;
  m_spacing = c.ContourTextSpacing;
  m_decimals = c.ContourTextDecimalValue;
  m_gapFraction = c.ContourTextGapPercentage;
  m_interval = c.IndexContourLevel;
  m_curve = c.IndexContourIsCurve != 0;
  m_color = c.IndexContourColor;
  m_layer = c.IndexContourLayer;
  m_lineType = c.IndexContourLineType;
  m_width = c.IndexContourLineWidth;
  m_textLineType = c.ContourTextControlLinetype;
  m_bold = c.ContourTextControlBold != 0;
  m_boxText = c.ContourTextControlBoxText != 0;
  m_major = c.MajorContours != 0;
  m_majorInterval = c.MajorContourLevel;
  m_majorColor = c.MajorContourColor;
  m_majorWidth = c.MajorContourLineWidth;
  m_tension = c.ContourTension;
  m_distanceFactor = c.LineTypeScale;
  m_textFactor = c.LineTypeScale;
  m_textFactorLabel = m_distanceFactorLabel = QStringLiteral("Linetype Scale");
  // The contour scale, when in use, wins and applies to text and distance alike. The symbolic
  // scale is looked at only without it and changes the text factor alone, so the repeat distance
  // keeps the general linetype scale.
  if (c.UseContourLineTypeScale != 0) {
    m_distanceFactor = c.ContourLineTypeScale;
    m_textFactor = c.ContourLineTypeScale;
    m_textFactorLabel = m_distanceFactorLabel = QStringLiteral("Contour Linetype Scale");
  } else if (c.UseSymbolicLineTypeScale != 0) {
    m_textFactor = c.SymbolicLineTypeScale;
    m_textFactorLabel = QStringLiteral("Symbolic Linetype Scale");
  }
  // A zero factor would make every actual value infinite.
  if (!(m_textFactor > 0.0))
    m_textFactor = 1.0;
  // The negated test also catches NaN, which a plain "<= 0" would let through. ReadControls and
  // the edit handlers divide by these factors.
  if (!(m_distanceFactor > 0.0))
    m_distanceFactor = 1.0;
}

// Takes the starting values from existing contours, for use between construction and Ask. Either
// may be null, and with both null nothing changes. Colour, width and interval come from each
// contour itself; curve kind, layer, tension and labels come from the ordinary one, or from the
// major one if it stands alone.
void CContourSettingsDlg::SetTemplateContours(CDrawObject* ordinary, CDrawObject* major) {
  if (ordinary == nullptr && major == nullptr)
    return;
  if (ordinary) {
    // A template without a usable interval leaves the one from the settings, so the dialog does
    // not start at zero.
    const double interval = GetContourInterval(*ordinary);
    if (interval > kTemplateIntervalTolerance)
      m_interval = interval;
    m_color = ordinary->GetColorIndex();
    m_width = ordinary->GetWidth();
  }
  // A missing major contour switches major contours off, even if the settings had them on.
  m_major = major != nullptr;
  if (major) {
    const double interval = GetContourInterval(*major);
    if (interval > kTemplateIntervalTolerance)
      m_majorInterval = interval;
    m_majorColor = major->GetColorIndex();
    m_majorWidth = major->GetWidth();
  }
  CDrawObject* source = ordinary ? ordinary : major;
  m_curve = !source->IsBulgePolyline();
  m_layer = source->GetLayer();
  // The tension is looked up as a double first and as an integer if that is outside 1 to 10. If
  // neither lies in the range, the tension from the settings stays.
  double tension = source->GetXDataDouble(QStringLiteral("TENSION"), 0);
  if (tension < 1.0 || tension > 10.0)
    tension = source->GetXDataInt(QStringLiteral("TENSION"), 0, false);
  if (tension >= 1.0 && tension <= 10.0)
    m_tension = tension;
  // Cleared before the label is looked up: a template without one must come out unlabelled with
  // linetype 0, not with the settings' choices. When there is a label, TakeAttributes sets these
  // three again.
  m_labelled = false;
  m_lineType = 0;
  m_textLineType = 0;
  ContourAttributes labels;
  if (GetContourLabel(*source, labels))
    TakeAttributes(labels);
}

// Packs the label members into the form used by contours. It starts from a fresh
// ContourAttributes, so nothing of the caller's old content survives. textGapPercentage holds a
// fraction in spite of its name: 0.125 stands for 12.5 %.
void CContourSettingsDlg::MakeAttributes(ContourAttributes& labels) const {
  labels = ContourAttributes();
  labels.baseLineTypeName = BaseLineTypeName(m_lineType);
  labels.showLabels = m_labelled ? 1 : 0;
  labels.fontName = m_font;
  labels.textGapPercentage = m_gapFraction;
  labels.decimals = m_decimals;
  labels.betweenLength = m_spacing;
  labels.textSize = m_textSize;
  labels.textLineTypeIndex = m_textLineType;
  labels.boldText = m_bold ? 1 : 0;
  labels.boxText = m_boxText ? 1 : 0;
}

// The reverse of MakeAttributes; a member added to one belongs in the other. The linetype goes
// through its name, so one that is not found comes back as 0.
void CContourSettingsDlg::TakeAttributes(const ContourAttributes& labels) {
  m_lineType = LineTypeNumber(labels.baseLineTypeName);
  m_labelled = labels.showLabels != 0;
  m_font = labels.fontName;
  m_gapFraction = labels.textGapPercentage;
  m_decimals = labels.decimals;
  m_spacing = labels.betweenLength;
  m_textSize = labels.textSize;
  m_textLineType = labels.textLineTypeIndex;
  m_bold = labels.boldText != 0;
  m_boxText = labels.boxText != 0;
}

// Writes the members to the controls. Layer and font are not among them: FillLayers and Ask select
// those.
void CContourSettingsDlg::ShowValues() {
  // Controls set here report toggles: nothing is read back half shown.
  const CTemp::Saver<bool> showing(&m_showingValues);
  m_showingValues = true;
  CheckButton(kCurveRadio, m_curve ? 1 : 0);
  CheckButton(kPolylineRadio, m_curve ? 0 : 1);
  // The caption is rounded: a tension of 4.6 shows as 5. The member keeps 4.6, because
  // ReadControls does not read this button.
  SetItemText(kTensionEdit, QString::number(std::lround(m_tension)));
  SetItemText(kIntervalEdit, ContourNumberText(m_interval));
  SetItemInt(kColorEdit, m_color);
  m_colorPicker->SetColourIndex(std::clamp(m_color, 0, 255));
  SetItemInt(kWidthEdit, m_width);
  SetItemInt(kLineTypeEdit, m_lineType);
  CheckButton(kUseMajorCheck, m_major ? 1 : 0);
  SetItemText(kMajorEdit, ContourNumberText(m_majorInterval));
  SetItemInt(kMajorColorEdit, m_majorColor);
  m_majorColorPicker->SetColourIndex(std::clamp(m_majorColor, 0, 255));
  SetItemInt(kMajorWidthEdit, m_majorWidth);
  CheckButton(kOverwriteCheck, m_overwrite ? 1 : 0);
  CheckButton(kAutoLabelCheck, m_labelled ? 1 : 0);
  CheckButton(kBoldCheck, m_bold ? 1 : 0);
  CheckButton(kBoxTextCheck, m_boxText ? 1 : 0);
  SetItemInt(kTextLineTypeEdit, m_textLineType);
  SetItemText(kTextSizeEdit, ContourNumberText(m_textSize));
  SetItemText(kActualSizeEdit, ContourNumberText(m_textSize * m_textFactor));
  SetItemText(kRepeatEdit, ContourNumberText(m_spacing));
  SetItemText(kActualDistEdit, ContourNumberText(m_spacing * m_distanceFactor));
  // Shown as a percentage with two decimals: 0.125 becomes "12.50%". ReadControls strips the sign
  // and divides by 100, so finer digits are lost: 0.123456 shows as 12.35% and returns as 0.1235.
  SetItemText(kGapEdit, QString::asprintf("%1.2lf%%", m_gapFraction * 100.0));
  SetItemInt(kDecimalsEdit, m_decimals);
}

// The reverse of ShowValues: brings the controls into the members and forces colours into 0 to
// 255, widths and linetypes into 0 to 15. The tension is left out, as it changes only through its
// own dialog or a template.
void CContourSettingsDlg::ReadControls() {
  m_curve = IsButtonChecked(kCurveRadio);
  bool ok = false;
  m_interval = GetItemDouble(kIntervalEdit);
  m_color = std::clamp(GetItemInt(kColorEdit), 0, 255);
  m_width = std::clamp(GetItemInt(kWidthEdit), 0, 15);
  m_lineType = std::clamp(GetItemInt(kLineTypeEdit), 0, 15);
  m_major = IsButtonChecked(kUseMajorCheck);
  m_majorInterval = GetItemDouble(kMajorEdit);
  m_majorColor = std::clamp(GetItemInt(kMajorColorEdit), 0, 255);
  m_majorWidth = std::clamp(GetItemInt(kMajorWidthEdit), 0, 15);
  m_overwrite = IsButtonChecked(kOverwriteCheck);
  m_labelled = IsButtonChecked(kAutoLabelCheck);
  m_bold = IsButtonChecked(kBoldCheck);
  m_boxText = IsButtonChecked(kBoxTextCheck);
  m_textLineType = std::clamp(GetItemInt(kTextLineTypeEdit), 0, 15);
  // An empty list has index -1; the layer then stays as it was.
  if (m_layers->currentIndex() >= 0)
    m_layer = m_layers->currentIndex();
  // The row of dashes closing the font list is a separator. Choosing it keeps the former font.
  if (m_fonts->currentIndex() >= 0 && m_fonts->currentText() != QStringLiteral("--------"))
    m_font = m_fonts->currentText();
  // Reads the edit that was typed in last and derives the size from it, instead of trusting the
  // other edit's text, which has been cut to twelve digits.
  m_textSize = m_actualSizeEdited ? GetItemDouble(kActualSizeEdit) / m_textFactor : GetItemDouble(kTextSizeEdit);
  m_spacing =
      m_actualDistanceEdited ? GetItemDouble(kActualDistEdit) / m_distanceFactor : GetItemDouble(kRepeatEdit);
  // Text that is not a number leaves the old gap in place; "12.5%" and "12.5" both give 0.125.
  QString gap = GetItemText(kGapEdit);
  gap.remove(QLatin1Char('%'));
  const double percent = gap.toDouble(&ok);
  if (ok)
    m_gapFraction = percent / 100.0;
  // A negative count of decimals is ignored.
  const int decimals = GetItemText(kDecimalsEdit).toInt(&ok);
  if (ok && decimals >= 0)
    m_decimals = decimals;
}

// Makes the major interval a whole multiple of the interval, rounded down but at least twice it.
// With an interval of 12, a major of 50 becomes floor(4.17) * 12 = 48, and a major of 12 is raised
// to 24. An interval of zero or less is left alone, which also avoids dividing by zero.
void CContourSettingsDlg::ReconcileIntervals() {
  if (m_interval > 0.0)
    m_majorInterval = std::max(std::floor(m_majorInterval / m_interval) * m_interval, 2.0 * m_interval);
}

// The order matters: the typed values are read, the major interval is corrected, and only then are
// the controls, the preview and the warning brought up to date with it. Nothing goes to the
// settings here; that waits until Ask is answered with OK.
void CContourSettingsDlg::Apply() {
  ReadControls();
  ReconcileIntervals();
  ShowValues();
  RedrawPreview();
  UpdateStatus();
}

// The light update while editing: it reads the controls and redraws, but does not write back to
// them or correct the intervals, so a half-typed number is not changed under the user. During
// ShowValues it does nothing, since reading then would replace members not yet shown with old
// control contents.
void CContourSettingsDlg::RefreshPreview() {
  if (m_showingValues)
    return;
  ReadControls();
  RedrawPreview();
}

void CContourSettingsDlg::OnTimer(int id) {
  if (id != kIntervalTimer) {
    CDialogEx::OnTimer(id);
    return;
  }
  // Stopped first so that one pause in typing gives one Apply, not one every second.
  StopTimer(kIntervalTimer);
  Apply();
}

// Cancel keeps the old tension, yet the rest still runs. Apply ends up in ShowValues, which puts
// the new tension on the button.
void CContourSettingsDlg::OpenTensionDialog() {
  CTensionDlg tension(m_tension, this, this);
  if (tension.exec() == IDOK)
    m_tension = tension.m_tension;
  Item(kCurveRadio)->setFocus();
  UpdateControls();
  Apply();
}

QString CContourSettingsDlg::StatusText() const {
  return m_status->text();
}

// The status line has two uses. While a distance is being picked in the preview it prompts for the
// next point, and after the first click it adds the distance so far. Otherwise it shows the
// elevation range and, where needed, the warning.
void CContourSettingsDlg::UpdateStatus() {
  if (m_pickTarget != 0) {
    QString text = QStringLiteral("Show Distance in Preview : Click %1 point>")
                       .arg(m_pickClicks == 0 ? QStringLiteral("first") : QStringLiteral("second"));
    if (m_pickClicks == 1)
      text += QStringLiteral("      < %1 >").arg(DistanceToText(PickedDistance(), true));
    m_status->setText(text);
    // Clears the red that an earlier warning may have left.
    m_status->setStyleSheet(QString());
    return;
  }
  Settings& c = *GetSettingValues();
  QString text;
  {
    // DistanceToText follows the program-wide settings, so unit and decimals are changed just for
    // this text. The savers restore them at the closing brace; without that inner block the change
    // would last to the end of the method.
    const CTemp::Saver<int> unit(&c.Unit);
    const CTemp::Saver<int> decimals(&c.DecimalValue);
    c.Unit = IsMetricUnit() ? 5 : 2;
    c.DecimalValue = 1;
    text = QStringLiteral(" Elevation Min: %1  Max: %2")
               .arg(DistanceToText(m_elevationMin, true), DistanceToText(m_elevationMax, true));
  }
  const double range = m_elevationMax - m_elevationMin;
  // Warns when the range reaches neither interval: a range of 100 with intervals of 120 and 240
  // does, while a range of 120 does not. The negated comparisons make a NaN count as not reached.
  m_warning = !(range >= m_interval) && !(range >= m_majorInterval);
  if (m_warning) {
    text += QStringLiteral("  WARNING - The  contour interval value exceeds the elevation range, no contours "
                           "will be generated.");
  }
  m_status->setText(text);
  m_status->setStyleSheet(m_warning ? QStringLiteral("color: red") : QString());
}

// Goes by the state of the buttons, not by the members, so it is right inside a toggle handler,
// before RefreshPreview has read the new state.
void CContourSettingsDlg::UpdateControls() {
  const bool curve = IsButtonChecked(kCurveRadio);
  DisableItem(kTensionEdit, curve ? 0 : 1);
  const bool major = IsButtonChecked(kUseMajorCheck);
  // The casts give the list a single type; enumerators mixed with the bare numbers 1532 and 1533
  // would not deduce one.
  for (const int id : {int(kMajorEdit), int(kMajorLabel), int(kMajorColorEdit), int(kMajorColorPicker),
                       int(kMajorWidthEdit), int(kMajorWidthPick), 1532, 1533})
    DisableItem(id, major ? 0 : 1);
  const bool labelled = IsButtonChecked(kAutoLabelCheck);
  for (const int id : kLabelItems)
    DisableItem(id, labelled ? 0 : 1);
  const bool sameSize = m_textFactor == 1.0;
  ShowItem(kActualSizeEdit, sameSize ? 1 : 0);
  ShowItem(kActualSizeLabel, sameSize ? 1 : 0);
  ShowItem(kTextFactorStatic, sameSize ? 1 : 0);
  const bool sameDistance = m_distanceFactor == 1.0;
  ShowItem(kActualDistEdit, sameDistance ? 1 : 0);
  ShowItem(kActualDistLabel, sameDistance ? 1 : 0);
  ShowItem(kDistanceFactorStatic, sameDistance ? 1 : 0);
}

// Writes the members to the program-wide settings. Ask calls it after OK and a last ReadControls,
// so a cancelled dialog leaves the settings as they were.
void CContourSettingsDlg::StoreSettings() {
  Settings& c = *GetSettingValues();
  c.LabelContours = m_labelled ? 1 : 0;
  c.ContourReplaceIdenticalExisting = m_overwrite ? 1 : 0;
  c.IndexContourLevel = m_interval;
  c.IndexContourIsCurve = m_curve ? 1 : 0;
  c.IndexContourColor = m_color;
  c.IndexContourLayer = m_layer;
  c.IndexContourLineWidth = m_width;
  c.MajorContours = m_major ? 1 : 0;
  c.MajorContourLevel = m_majorInterval;
  c.MajorContourColor = m_majorColor;
  c.MajorContourLineWidth = m_majorWidth;
  c.ContourTension = m_tension;
  // The label values take the same route as for a contour, through MakeAttributes, which turns the
  // linetype number into its name for the settings.
  ContourAttributes labels;
  MakeAttributes(labels);
  ContourLabelSettings settings;
  settings.LineTypeName = labels.baseLineTypeName;
  settings.Font = labels.fontName;
  settings.DecimalValue = labels.decimals;
  settings.GapPercentage = labels.textGapPercentage;
  settings.Spacing = labels.betweenLength;
  settings.TextSize = labels.textSize;
  settings.LabelContours = labels.showLabels;
  settings.TextControlLinetype = labels.textLineTypeIndex;
  settings.TextControlBold = labels.boldText;
  settings.TextControlBoxText = labels.boxText;
  SetContourLabelSettings(c, settings);
}

// Rebuilds the list with at most 256 entries, one for each layer number from 0 up, so an entry's
// index is its layer; ReadControls and OnLayerPicked depend on that. A table set on the dialog
// goes before the document's, and without either the bare numbers are shown.
void CContourSettingsDlg::FillLayers() {
  m_layers->clear();
  const int layers = std::min(GetLayerLimit(), 256);
  const CLayerTable* table = m_layerTable;
  if (table == nullptr && m_document != nullptr)
    table = &m_document->GetLayerTable();
  for (int i = 0; i < layers; ++i) {
    QString label = QString::number(i);
    if (table)
      table->GetLayerLabel(i, label);
    m_layers->addItem(label);
  }
  if (m_layer >= 0 && m_layer < layers)
    m_layers->setCurrentIndex(m_layer);
}

// With a document, an unnamed layer can be given a name first. If that returns 0, the list goes
// back to the former layer and m_layer is unchanged. Resetting the index from code does not emit
// activated, so this does not call itself.
void CContourSettingsDlg::OnLayerPicked(int entry) {
  int layer = entry;
  if (m_document != nullptr && AskLayerNameIfUnnamed(*m_document, layer) == 0) {
    m_layers->setCurrentIndex(m_layer);
    return;
  }
  m_layer = layer;
  // The new name shows in the list.
  FillLayers();
}

// Fills the controls from the members, runs the dialog and, on OK, stores the result and returns
// true. Title flag, font names, layer table, document and template values must be set before the
// call, as they are read here.
bool CContourSettingsDlg::Ask() {
  if (m_regenerate)
    setWindowTitle(QStringLiteral("Regenerate Contours"));
  FillLayers();
  m_fonts->clear();
  // A font that is not in the list is put in front, so the current one can always be selected and
  // is not swapped for another merely by opening the dialog.
  QStringList fonts = m_fontNames;
  if (!fonts.contains(m_font))
    fonts.prepend(m_font);
  fonts << QStringLiteral("--------");
  m_fonts->addItems(fonts);
  const int font = int(fonts.indexOf(m_font));
  m_fonts->setCurrentIndex(font >= 0 ? font : 0);
  SetItemText(kTextFactorStatic, QString::asprintf("Scaling Factor %.2f\n* ", m_textFactor) + m_textFactorLabel);
  SetItemText(kDistanceFactorStatic,
              QString::asprintf("Scaling Factor %.2f\n* ", m_distanceFactor) + m_distanceFactorLabel);
  m_colorPicker->SetupIndexPicker(std::clamp(m_color, 0, 255));
  m_majorColorPicker->SetupIndexPicker(std::clamp(m_majorColor, 0, 255));
  // Needs the lists and pickers set up above. UpdateControls comes last in this group because it
  // reads the check boxes filled here.
  ShowValues();
  RedrawPreview();
  UpdateStatus();
  UpdateTitle();
  UpdateControls();
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDOK};
  // The dialog runs through the message box service, which gets exec() as a callback and supplies
  // the answer. Anything but IDOK ends here, before the settings are touched.
  if (tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); }) != IDOK)
    return false;
  // A box answered for the dialog leaves its controls as they were shown.
  ReadControls();
  StoreSettings();
  return true;
}
