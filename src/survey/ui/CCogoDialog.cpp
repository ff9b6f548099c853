// The COGO window's controls, modes, box layouts and typing rules.
#include "survey/ui/CCogoDialog.h"

#include "app/DrawingDocument.h"
#include "commands/BearingText.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "drawing/EntryTexts.h"
#include "geometry/Point3D.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "survey/ui/CCogoOptionsDlg.h"
#include "survey/ui/CCogoWindowCommand.h"
#include "survey/ui/CogoPaneHost.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"
#include "util/ui/UserMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One row per mode. listText fills the mode list and is also searched for a bracketed code such as
// "[TR]", so the brackets in it are part of the matching, not decoration.
struct CogoModeRow {
  const char* listText;
  const char* code;
  const char* heading;
};

// The rows must stand in the order of the Mode values: ModeListText, ModeHeading and ModeCode
// index this table by mode, and the mode list turns its row index straight into a Mode.
constexpr CogoModeRow kCogoModes[CCogoDialog::kModeCount] = {
    {"Report Mode [RM]", "RM", "Report Mode"},
    {"Traverse  [TR]", "TR", "Traverse"},
    {"Sideshot  [SS]", "SS", "Sideshot"},
    {"Inverse  [IN]", "IN", "INVERSE"},
    {"Survey Pt  [PT]", "PT", "SURVEY PT"},
    {"Bearing-Bearing Intersect [BB]", "BB", "BEARING-BEARING INTERSECT"},
    {"Dist-Dist Intersect [DD]", "DD", "DISTANCE-DISTANCE INTERSECT"},
    {"Bearing-Dist Intersect [BD]", "BD", "BEARING-DISTANCE INTERSECTION"},
    {"Stakeout [SO]", "SO", "STAKEOUT"},
    {"Station-Offset [ST]", "ST", "STATION-OFFSET"},
    {"Tangent Curve Traverse [CT]", "CT", "TANGENT CURVE TRAVERSE"},
    {"Radius Curve Traverse [CR]", "CR", "RADIAL CURVE TRAVERSE"},
};

using M = CCogoDialog::Mode;
// The order in which a bracketed code is matched against the mode names.
constexpr M kCommandModeOrder[] = {M::RM, M::TR, M::SS, M::BB, M::DD, M::BD, M::IN, M::PT, M::SO, M::ST};
// The order for codes typed into a box. Unlike the command order it also holds CT and CR, so the
// two curve modes can be reached by typing.
constexpr M kTypedModeOrder[] = {M::RM, M::TR, M::SS, M::BB, M::DD, M::BD,
                                 M::IN, M::PT, M::SO, M::ST, M::CT, M::CR};

// The label texts are compared in code: OnBoxEnter and OnBoxChange look for "Bearing:" and
// "Distance:", and NextCurveLabel matches the whole text including the trailing blank. A changed
// wording changes behaviour.
constexpr const char* kDefaultLabels[7] = {
    "From Pt: ", "Backsight Pt: ", "New Pt: ", "Bearing: ", "Distance: ", "Desc: ", "Assign Elev: "};

// Labels 1 to 8 per mode; null keeps the default, "-" hides label and box.
struct CogoLayoutRow {
  M mode;
  const char* labels[8];
};

// TR and SS have no row and keep the default labels. RM has none either, because LayoutForMode
// returns for it before it reads this table.
constexpr CogoLayoutRow kCogoLayouts[] = {
    {M::BB,
     {"1st From Pt: ", "Bearing: ", "2nd From Pt: ", "Bearing: ", "New pt: ", "Desc: ", "Assign Elev: ",
      "-"}},
    {M::DD,
     {"1st From Pt: ", "Distance: ", "2nd From Pt: ", "Distance: ", "New pt: ", "Desc: ", "Assign Elev: ",
      "A,B,C=both: "}},
    {M::BD,
     {"1st From Pt: ", "Bearing: ", "2nd From Pt: ", "Distance: ", "New pt: ", "Desc: ", "Assign Elev: ",
      "A,B,C=both: "}},
    {M::IN, {"From Pt: ", "To Pt: ", "-", "-", "-", "-", "-", "-"}},
    {M::PT, {"Pt Num: ", "Easting X: ", "Northing Y: ", "Assign Elev: ", "Desc: ", "-", "-", "-"}},
    {M::SO, {"From Pt: ", "Backsight Pt: ", "Stake Pt: ", "-", "-", "-", "-", "-"}},
    {M::ST, {"From Pt: ", "To Pt: ", "Station Pt: ", "-", "-", "-", "-", "-"}},
    {M::CT,
     {"From (PC) Pt: ", "Backsight Pt: ", "Radius Pt: ", "End (PT) Pt: ", "Intersect (PI) Pt: ", "Radius: ",
      "Arc: ", "Direction R/L: "}},
    {M::CR,
     {"Radius Pt: ", "From (PC) Pt: ", "End (PT) Pt: ", "Intersect (PI) Pt: ", "Arc: ", "Reverse Y/N: ",
      "New Radius Pt: ", "Direction R/L: "}},
};

// A decimal angle in degrees packed as ddd.mmss with four decimals.
QString PackedDmsText(double degrees) {
  // Example: 45.5125 gives whole 45, minutes 30.75, m 30 and seconds 45, so 45 + 0.30 + 0.0045 =
  // 45.3045.
  const double whole = std::floor(degrees);
  const double minutes = (degrees - whole) * 60.0;
  // The small allowance catches minutes that fall just short of a whole number. 10.1 degrees
  // yields about 5.99999999999998 minutes; a plain floor would take 5 and leave 60 seconds, while
  // this takes 6.
  const double m = std::floor(minutes + 1e-9);
  const double seconds = (minutes - m) * 60.0;
  return QString::number(RoundDmsValue(whole + m / 100.0 + seconds / 10000.0), 'f', 4);
}

// Strict ddd.mmss for the life of the scope.
class CogoStrictDms {
public:
  // The setting is global, so the old value is kept and put back by the destructor on whichever
  // path leaves the scope. A copy would put it back a second time, hence the deleted copy
  // operations.
  CogoStrictDms() : m_saved(GetDddMmssEntrySetting()) { SetDddMmssEntrySetting(true); }
  ~CogoStrictDms() { SetDddMmssEntrySetting(m_saved); }
  CogoStrictDms(const CogoStrictDms&) = delete;
  CogoStrictDms& operator=(const CogoStrictDms&) = delete;

private:
  bool m_saved;
};

}  // namespace

CCogoDialog::CCogoDialog(CCommandProcessor& processor, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_processor(processor) {
  setWindowTitle(QStringLiteral("COGO Window"));
  setModal(false);
  // The switches are read before the first layout, because LayoutForMode uses them to decide which
  // labels to swap and which boxes to hide.
  const Settings& settings = *GetSettingValues();
  m_reverseNorthingEasting = settings.ReverseNorthingEasting != 0;
  m_hideDesc = settings.HideDesc != 0;
  m_hideElev = settings.HideElev != 0;
  BuildControls();
  FillReportGrid();
  const int remembered = std::clamp(RememberedModeIndex(), 0, int(kModeCount) - 1);
  // Setting the index in code does not emit activated, so the mode members are set and
  // OnModeChange is called by hand. m_created is still false here, which keeps that first layout
  // from requesting the focus.
  m_modeList->setCurrentIndex(remembered);
  m_mode = Mode(remembered);
  m_modeName = ModeListText(m_mode);
  OnModeChange();
  m_created = true;
}

CCogoDialog::~CCogoDialog() {
  // The ddd.mmss flag is the window's while it lives.
  SetDddMmssEntrySetting(false);
}

int& CCogoDialog::RememberedModeIndex() {
  // The index lives as long as the program, not the window: OnModeChange writes it and the next
  // window opened starts in the same mode. The first window starts with row 0, Report Mode.
  static int index = 0;
  return index;
}

QString CCogoDialog::ModeListText(Mode mode) {
  return QString::fromLatin1(kCogoModes[mode].listText);
}

QString CCogoDialog::ModeHeading(Mode mode) {
  return QString::fromLatin1(kCogoModes[mode].heading);
}

QString CCogoDialog::ModeCode(Mode mode) {
  return QString::fromLatin1(kCogoModes[mode].code);
}

void CCogoDialog::BuildControls() {
  auto* top = new QHBoxLayout(this);
  auto* entry = new QVBoxLayout;
  auto* modeRow = new QHBoxLayout;
  m_modeList = new QComboBox(this);
  SetItemId(m_modeList, kModeListId);
  for (int i = 0; i < kModeCount; ++i)
    m_modeList->addItem(ModeListText(Mode(i)));
  auto* helpToggle = new QPushButton(QStringLiteral("?"), this);
  SetItemId(helpToggle, kHelpToggleId);
  helpToggle->setFixedWidth(24);
  modeRow->addWidget(m_modeList, 1);
  modeRow->addWidget(helpToggle);
  entry->addLayout(modeRow);
  auto* boxes = new QGridLayout;
  QFont labelFont(QStringLiteral("MS San Serif"));
  labelFont.setPixelSize(13);
  for (int i = 0; i < kBoxCount; ++i) {
    m_labels[size_t(i)] = new QLabel(QStringLiteral(" "), this);
    QLabel* label = m_labels[size_t(i)];
    SetItemId(label, kFirstLabelId + i);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(labelFont);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: black; background-color: rgb(214, 231, 255); }"));
    // A QLabel has no click signal; eventFilter turns mouse presses on it into OnLabelClick.
    label->installEventFilter(this);
    m_boxes[size_t(i)] = new QLineEdit(this);
    QLineEdit* box = m_boxes[size_t(i)];
    SetItemId(box, kFirstBoxId + i);
    box->installEventFilter(this);
    const int number = i + 1;
    // textEdited reports the user's typing but not setText, so filling boxes from code cannot set
    // off a mode change or a command. Box 7 is left out, and box 8 matters here just for the A/B/C
    // choice of DD and BD.
    connect(box, &QLineEdit::textEdited, this, [this, number] {
      if (number <= 6)
        OnBoxChange(number);
      else if (number == 8 && IsModeIn({DD, BD}))
        OnChoiceChange();
    });
    boxes->addWidget(label, i, 0);
    boxes->addWidget(box, i, 1);
  }
  entry->addLayout(boxes);
  entry->addStretch(1);
  top->addLayout(entry);

  QFont gridFont(QStringLiteral("Verdana"));
  m_grid = new QTableWidget(this);
  SetItemId(m_grid, kGridId);
  m_grid->setFont(gridFont);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grid->verticalHeader()->hide();
  m_helpPane = new QTextBrowser(this);
  SetItemId(m_helpPane, kHelpPaneId);
  m_helpPane->setFont(gridFont);
  m_helpPane->setReadOnly(true);
  m_helpPane->hide();
  top->addWidget(m_grid, 3);
  top->addWidget(m_helpPane, 3);

  auto* buttons = new QVBoxLayout;
  const struct {
    int id;
    const char* text;
  } kButtons[] = {{kSaveReportId, "Save Report"},
                  {kClearReportId, "Clear Report"},
                  {kOptionsId, "Options..."},
                  {kApplyId, "Apply"},
                  {kHelpId, "Help"},
                  {kCloseId, "Close"}};
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), this);
    // An auto-default button in a dialog can be pressed by Enter, which here has to move between
    // the boxes.
    button->setAutoDefault(false);
    SetItemId(button, b.id);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  top->addLayout(buttons);

  // activated comes from a choice by the user, not from setCurrentIndex. That lets SelectMode set
  // the list and call OnModeChange itself without the layout running twice.
  connect(m_modeList, &QComboBox::activated, this, [this](int index) {
    m_mode = Mode(std::clamp(index, 0, int(kModeCount) - 1));
    OnModeChange();
  });
  connect(helpToggle, &QPushButton::clicked, this, [this] { ShowHelpPane(!m_helpShown); });
  // Item finds the buttons by the ids given in the loop above, so these connections have to follow
  // it.
  connect(static_cast<QPushButton*>(Item(kApplyId)), &QPushButton::clicked, this, [this] { ApplyMode(); });
  connect(static_cast<QPushButton*>(Item(kClearReportId)), &QPushButton::clicked, this,
          [this] { ClearReport(); });
  connect(static_cast<QPushButton*>(Item(kSaveReportId)), &QPushButton::clicked, this,
          [this] { SaveReport(QString()); });
  connect(static_cast<QPushButton*>(Item(kCloseId)), &QPushButton::clicked, this, [this] { close(); });
  connect(static_cast<QPushButton*>(Item(kOptionsId)), &QPushButton::clicked, this, [this] {
    CCogoOptionsDlg options(this);
    options.Ask();
  });
  EnableContextHelp(int(CommandIds::kGW));
  connect(static_cast<QPushButton*>(Item(kHelpId)), &QPushButton::clicked, this, [this] { OnContextHelp(); });
  InitToolTips();
}

DrawingDocument* CCogoDialog::Document() const {
  return m_processor.GetHost().GetDocument();
}

QString CCogoDialog::NextFreeNumber() const {
  DrawingDocument* document = Document();
  // Without a document there is nothing to count from, and numbering starts at "1".
  return document ? GetNextFreePointNumber(document->GetObjectArray()) : QStringLiteral("1");
}

bool CCogoDialog::PointExists(const QString& number) const {
  DrawingDocument* document = Document();
  Point3D found{};
  return document && !number.trimmed().isEmpty() &&
         FindSurveyPointByNumber(*document, number.trimmed(), found, false);
}

bool CCogoDialog::IsModeIn(std::initializer_list<Mode> modes) const {
  return std::find(modes.begin(), modes.end(), m_mode) != modes.end();
}

// ---- Boxes

QLineEdit* CCogoDialog::Box(int box) const {
  // Box numbers run from 1 and the arrays from 0. A number out of range gives null here, which
  // BoxText turns into an empty text and SetBoxText ignores.
  return box >= 1 && box <= kBoxCount ? m_boxes[size_t(box - 1)] : nullptr;
}

QString CCogoDialog::BoxText(int box) const {
  QLineEdit* edit = Box(box);
  return edit ? edit->text() : QString();
}

void CCogoDialog::SetBoxText(int box, const QString& text) {
  if (QLineEdit* edit = Box(box))
    edit->setText(text);
}

QString CCogoDialog::LabelText(int box) const {
  return box >= 1 && box <= kBoxCount ? m_labels[size_t(box - 1)]->text() : QString();
}

bool CCogoDialog::IsBoxShown(int box) const {
  QLineEdit* edit = Box(box);
  // isHidden asks whether the box itself was hidden. isVisible would also answer no while the
  // whole window is not yet on screen, and the layout would then seem to have no boxes.
  return edit && !edit->isHidden();
}

// Unlike the readers above, SetLabel and ShowBox do not check the number; callers must pass 1 to
// kBoxCount.
void CCogoDialog::SetLabel(int box, const QString& text) {
  m_labels[size_t(box - 1)]->setText(text);
}

void CCogoDialog::ShowBox(int box, bool shown) {
  m_labels[size_t(box - 1)]->setVisible(shown);
  m_boxes[size_t(box - 1)]->setVisible(shown);
}

// ---- Modes

void CCogoDialog::SelectMode(Mode mode) {
  m_mode = mode;
  m_modeList->setCurrentIndex(int(mode));
  OnModeChange();
}

void CCogoDialog::SelectModeForCommand(int commandId, bool now) {
  // Ids other than these leave m_modeName as it is. The delayed call relies on that: it passes 0
  // and matches the name stored by the first call. Example: kIN stores "[IN]", which is later
  // found in "Inverse  [IN]".
  if (commandId == int(CommandIds::kIN))
    m_modeName = QStringLiteral("[IN]");
  else if (commandId == int(CommandIds::kCogoWindowTraverse))
    m_modeName = QStringLiteral("[TR]");
  else if (commandId == -1)
    return;
  if (!now) {
    // The dialog is the timer's context object, so the call is dropped if the window is destroyed
    // within the quarter second. A mode change in that time replaces m_modeName, and the match
    // then works with the new name.
    QTimer::singleShot(250, this, [this] { SelectModeForCommand(0, true); });
    return;
  }
  for (const Mode mode : kCommandModeOrder) {
    if (ModeListText(mode).contains(m_modeName, Qt::CaseInsensitive)) {
      SelectMode(mode);
      return;
    }
  }
}

void CCogoDialog::OnModeChange() {
  // The common end of each way to change the mode; m_mode must already be set. Remembered index,
  // mode name, boxes and help text all follow from it here.
  RememberedModeIndex() = int(m_mode);
  m_modeName = ModeListText(m_mode);
  LayoutForMode();
  if (m_helpShown)
    m_helpPane->setPlainText(HelpText());
  // LayoutForMode may already have requested box 2 and set m_focusSuppressed. A request for box 1
  // now would start a later timer and take the focus away again.
  if (m_created && !m_focusSuppressed)
    FocusBox(1);
  // The flag holds for one mode change; left set, it would keep the next mode from focusing its
  // first box.
  m_focusSuppressed = false;
}

void CCogoDialog::UpdateSwitchTooltips() {
  const auto tip = [](bool hidden, const char* what) {
    return QStringLiteral("Click to turn %1 %2")
        .arg(hidden ? QStringLiteral("ON") : QStringLiteral("off"), QString::fromLatin1(what));
  };
  // All tips are cleared first because the description and elevation boxes sit at different
  // numbers in different modes, and an old tip would stay on the wrong label. Tips of a single
  // mode must therefore be set after this call.
  for (int i = 1; i <= kBoxCount; ++i)
    m_labels[size_t(i - 1)]->setToolTip(QString());
  if (m_descBox > 0)
    m_labels[size_t(m_descBox - 1)]->setToolTip(tip(m_hideDesc, "Desc"));
  if (m_elevBox > 0)
    m_labels[size_t(m_elevBox - 1)]->setToolTip(tip(m_hideElev, "Assign Elev"));
}

void CCogoDialog::LayoutForMode() {
  // Each layout starts from the defaults, so nothing of the previous mode's labels or hidden boxes
  // carries over. The mode's own row, its box texts and last the two switches are then laid over
  // them.
  for (int i = 1; i <= 7; ++i) {
    SetLabel(i, QString::fromLatin1(kDefaultLabels[i - 1]));
    ShowBox(i, true);
  }
  for (int i = 8; i <= kBoxCount; ++i)
    ShowBox(i, false);
  // The numbers of the boxes that the Desc and Elev switches act on; 0 means the mode has no such
  // box. OnBoxChange also uses them to leave free text alone.
  m_descBox = 6;
  m_elevBox = 7;
  const auto empty = [this](int from, int to) {
    for (int i = from; i <= to; ++i)
      SetBoxText(i, QString());
  };
  if (m_mode == RM) {
    for (int i = 1; i <= kBoxCount; ++i)
      ShowBox(i, false);
    m_descBox = m_elevBox = 0;
    UpdateSwitchTooltips();
    return;
  }
  for (const CogoLayoutRow& row : kCogoLayouts) {
    if (row.mode != m_mode)
      continue;
    for (int i = 1; i <= 8; ++i) {
      const char* label = row.labels[i - 1];
      if (label == nullptr)
        continue;
      // A null label keeps the default and its box, while "-" hides both. The hidden label's text
      // is not changed.
      if (label[0] == '-' && label[1] == 0) {
        ShowBox(i, false);
        continue;
      }
      SetLabel(i, QString::fromLatin1(label));
      ShowBox(i, true);
    }
  }
  bool focusSecond = false;
  switch (m_mode) {
    case TR:
    case SS:
      // Traverse and sideshot go on from the last station and backsight, so the user can continue
      // with box 3. These replace whatever the previous mode had in boxes 1 and 2.
      SetBoxText(1, m_lastStation);
      SetBoxText(2, m_lastBacksight);
      empty(3, 7);
      break;
    case IN:
      // Box 1 keeps its text here and in the other modes that clear from box 2 on, so a point
      // number entered before a mode change stays as the from point.
      empty(2, 2);
      m_descBox = m_elevBox = 0;
      break;
    case PT:
      empty(2, 7);
      // In PT the elevation comes before the description, the reverse of the default order, so
      // both numbers must be set for the switches to hide the right boxes.
      m_elevBox = 4;
      m_descBox = 5;
      // The table row has the easting first; the reversed order changes what boxes 2 and 3 stand
      // for.
      if (m_reverseNorthingEasting) {
        SetLabel(2, QStringLiteral("Northing Y: "));
        SetLabel(3, QStringLiteral("Easting X: "));
      }
      break;
    case SO:
    case ST:
      empty(2, 7);
      m_descBox = m_elevBox = 0;
      break;
    case CT:
      SetBoxText(2, m_lastBacksight);
      empty(3, 7);
      m_descBox = m_elevBox = 0;
      // OnBoxChange clears a typed mode code after SelectMode returns, so a "CT" typed into box 1
      // is still there at this point and must not pass for a point number.
      focusSecond = !BoxText(1).trimmed().isEmpty() && BoxText(1).trimmed() != u"CT";
      break;
    case CR:
      empty(2, 7);
      // Clearing comes first, then the points kept from an earlier curve are filled in. With a
      // start point known, the focus goes to box 2 instead of box 1.
      if (!m_radialRadiusPoint.isEmpty())
        SetBoxText(1, m_radialRadiusPoint);
      if (!m_radialStartPoint.isEmpty()) {
        SetBoxText(2, m_radialStartPoint);
        focusSecond = true;
      }
      m_descBox = m_elevBox = 0;
      break;
    default:
      empty(2, 7);
      break;
  }
  UpdateSwitchTooltips();
  // These tips have to follow UpdateSwitchTooltips, which wipes all of them. The indices count
  // from 0: labels 1 and 2 belong to boxes 2 and 3, label 6 to box 7 and label 4 to box 5.
  if (m_mode == PT) {
    m_labels[1]->setToolTip(QStringLiteral("Click to reverse Northing/Easting order"));
    m_labels[2]->setToolTip(QStringLiteral("Click to reverse Northing/Easting order"));
  } else if (m_mode == CT) {
    m_labels[6]->setToolTip(QStringLiteral("Click for next label (Radius/Arc/Delta/Chord/Tangent)"));
  } else if (m_mode == CR) {
    m_labels[4]->setToolTip(QStringLiteral("Click for next label (Arc/Delta/Chord/Tangent)"));
  }
  // The switches are applied last, because the table loop above shows each box that has a label in
  // the mode's row.
  if (m_descBox > 0 && m_hideDesc)
    ShowBox(m_descBox, false);
  if (m_elevBox > 0 && m_hideElev)
    ShowBox(m_elevBox, false);
  if (focusSecond && m_created) {
    // The curve goes on from the point in box 1: its backsight or start next.
    m_focusSuppressed = true;
    FocusBox(2);
  }
}

void CCogoDialog::SetReportOnly() {
  // The flag stops label clicks at once, while the boxes are hidden two seconds later by
  // ShowReportOnly.
  m_reportOnly = true;
  QTimer::singleShot(2000, this, [this] { ShowReportOnly(); });
}

void CCogoDialog::ShowReportOnly() {
  for (int i = 1; i <= kBoxCount; ++i)
    ShowBox(i, false);
  // The mode name stays: only the list shows the report mode.
  m_modeList->clear();
  m_modeList->addItem(QStringLiteral("COGO Report Mode"));
  m_modeList->setCurrentIndex(0);
}

// ---- Focus

void CCogoDialog::FocusBox(int box, bool shift) {
  // With Shift the callers still pass the box after the current one, so two are taken off. Shift
  // in box 4 arrives as 5 and leads to 3; in box 1 it arrives as 2, gives 0, and no focus is
  // requested.
  int target = shift ? box - 2 : box;
  if (target < 1 || target > kBoxCount || m_mode == RM) {
    m_requestedFocus = 0;
    return;
  }
  // A hidden box passes the focus on (after box 10 comes box 1).
  for (int tries = 0; tries < kBoxCount && !IsBoxShown(target); ++tries)
    target = target % kBoxCount + 1;
  if (!IsBoxShown(target)) {
    m_requestedFocus = 0;
    return;
  }
  // The target is recorded at once, although the focus itself moves when the timer fires.
  m_requestedFocus = target;
  QTimer::singleShot(kFocusMilliseconds, this, [this, target] {
    // The mode or the switches may have changed during the delay, so the box is checked again
    // before it gets the focus.
    if (m_mode == RM || !IsBoxShown(target))
      return;
    Box(target)->setFocus();
    Box(target)->selectAll();
  });
}

// ---- Enter

bool CCogoDialog::SplitPointPair(const QString& input, QString& first, QString& second) const {
  // A plus separates two numbers just like a comma, unless the text also has a minus: "12+13" and
  // "12,13" both give 12 and 13, while "12-13" stays whole in first and leaves second empty.
  QString text = input;
  if (!text.contains(u'-') && text.contains(u'+'))
    text.replace(u'+', u',');
  first = text.section(u',', 0, 0).trimmed();
  second = text.section(u',', 1, 1).trimmed();
  // The answer depends on the second point alone; first is not looked up. Both outputs are written
  // even when the answer is false.
  return !second.isEmpty() && PointExists(second);
}

bool CCogoDialog::CheckOrCreatePoint(const QString& input) {
  // False means the window has switched to PT to create the point and the caller must stop at
  // once. An empty number, a known point and a "no" from the user all let the entry go on.
  const QString number = input.trimmed();
  if (number.isEmpty() || PointExists(number))
    return true;
  if (!AskYesNo(
          QStringLiteral("Point < %1 > not found.\n\nWould you like to create the point now?").arg(number)))
    return true;
  // The mode changes first, because its layout rewrites the boxes. Box 1 may still hold a pair, so
  // it is replaced by just the missing number: with "12,99" and 99 unknown it becomes "99".
  SelectMode(PT);
  SetBoxText(2, QString());
  SetBoxText(1, number);
  return false;
}

void CCogoDialog::BackSightPrefill() {
  QString first;
  QString second;
  // A pair such as "12,13" in box 1 is spread over boxes 1 and 2, and 13 becomes the remembered
  // backsight. Without a pair, the remembered backsight goes into box 2, if there is one.
  if (SplitPointPair(BoxText(1), first, second)) {
    SetBoxText(1, first);
    SetBoxText(2, second);
    m_lastBacksight = second;
  }
  if (!m_lastBacksight.isEmpty())
    SetBoxText(2, m_lastBacksight);
}

bool CCogoDialog::BearingRecall(int box) {
  QString first;
  QString second;
  if (!SplitPointPair(BoxText(box), first, second))
    return false;
  // "12,13" becomes "12" in this box and "12**13" in the bearing box after it. Without a pair
  // nothing is changed, so the caller can go on to the bearing box as usual.
  SetBoxText(box, first);
  SetBoxText(box + 1, QStringLiteral("%1**%2").arg(first, second));
  return true;
}

void CCogoDialog::CleanBearingBox(int box) {
  QString text = BoxText(box).trimmed();
  // A d marks decimal degrees, which are rewritten as ddd.mmss before the common path below:
  // "45.5125d" becomes "45.3045".
  if (text.toLower().contains(u'd')) {
    QString rest = text.toLower().remove(u'd').trimmed();
    qsizetype end = 0;
    while (end < rest.size() && (rest.at(end).isDigit() || rest.at(end) == u'.' ||
                                 (end == 0 && (rest.at(0) == u'-' || rest.at(0) == u'+'))))
      ++end;
    double degrees = rest.left(end).toDouble();
    // One full turn is taken off or added: "370d" becomes 10.0000 and "-10d" becomes 350.0000.
    if (degrees >= 360.0)
      degrees -= 360.0;
    else if (degrees < 0.0)
      degrees += 360.0;
    text = PackedDmsText(degrees);
  }
  // Bearings that start with a quadrant letter keep their form; apart from the trimming, nothing
  // is rewritten.
  if (text.isEmpty() || text.front().toUpper() == u'N' || text.front().toUpper() == u'S') {
    SetBoxText(box, text);
    return;
  }
  EvaluateAngleExpression(text);
  QString suffix;
  // The quadrant suffix is held apart while the number is read and goes back on whether or not the
  // reading succeeds.
  SplitQuadrantSuffix(suffix, text);
  const CogoStrictDms strict;
  AngleEntryMode mode;
  mode.dddmmss = true;
  mode.dddmmssSetting = true;
  double degrees = 0.0;
  bool read = ParseDmsAngleText(text, degrees, mode) == DmsAnswer::read;
  // Text the angle parser does not read but that is a plain number is taken as decimal degrees.
  if (!read && IsNumber(text.trimmed())) {
    degrees = text.trimmed().toDouble();
    read = true;
  }
  // PackedDmsText rounds down with floor, which would give wrong minutes below zero. Negative,
  // non-finite or unreadable entries therefore keep their text.
  if (read && std::isfinite(degrees) && degrees >= 0.0)
    SetBoxText(box, PackedDmsText(degrees) + suffix);
  else
    SetBoxText(box, text + suffix);
}

void CCogoDialog::OnBoxEnter(int box, bool shift) {
  // The bearing is tidied before the mode's own step, so an ApplyMode called below finds the
  // finished text. In the switch, break moves on to the next box, while return means the focus or
  // the apply has been dealt with.
  if (LabelText(box).contains(QStringLiteral("Bearing:")))
    CleanBearingBox(box);
  const bool bothHidden = m_hideDesc && m_hideElev;
  switch (box) {
    case 1: {
      // PT names a point that may not exist yet, and IN takes its pair apart further down, so
      // neither asks to create missing points here.
      if (!IsModeIn({PT, IN})) {
        QString numbers = BoxText(1);
        // Here a minus separates numbers too, unlike in SplitPointPair. With a single number the
        // second field is empty, which CheckOrCreatePoint accepts.
        numbers.replace(u'-', u',').replace(u'+', u',');
        for (int field = 0; field < 2; ++field) {
          if (!CheckOrCreatePoint(numbers.section(u',', field, field)))
            return;
        }
      }
      bool jumped = false;
      if (IsModeIn({TR, SS})) {
        QString first;
        QString second;
        // The pair must be tested before BackSightPrefill, which cuts box 1 down to the first
        // number. A pair also fills box 2, so the focus can jump to box 3.
        jumped = SplitPointPair(BoxText(1), first, second);
        BackSightPrefill();
        SetBoxText(3, NextFreeNumber());
      } else if (IsModeIn({SO, ST})) {
        QString first;
        QString second;
        jumped = SplitPointPair(BoxText(1), first, second);
        BackSightPrefill();
      } else if (m_mode == IN) {
        const QString text = BoxText(1);
        // Two points in one entry, such as "1,2" or "1:2", are enough for an inverse and apply at
        // once. The search starts at the second character, so a leading sign is no separator.
        for (const QChar c : {u',', u'+', u'-', u':'}) {
          if (text.indexOf(c, 1) >= 1) {
            ApplyMode();
            return;
          }
        }
      } else if (IsModeIn({BB, BD})) {
        jumped = BearingRecall(1);
      }
      FocusBox(jumped ? 3 : 2, shift);
      return;
    }
    case 2:
      // From here on, Shift goes back a box without filling or applying anything.
      if (shift)
        break;
      if (IsModeIn({TR, SS}) && BoxText(3).isEmpty()) {
        SetBoxText(3, NextFreeNumber());
      } else if (m_mode == IN) {
        ApplyMode();
        return;
      } else if (IsModeIn({CT, CR})) {
        // Nothing is stored between these lines, so asking NextFreeNumber again would not move on;
        // each further number is derived from the one before. Box 5 is a point in CT but the arc
        // in CR, so CR leaves it alone.
        const QString n = NextFreeNumber();
        SetBoxText(3, n);
        SetBoxText(4, NextPointNumber(n));
        if (m_mode == CT)
          SetBoxText(5, NextPointNumber(BoxText(4)));
      }
      break;
    case 3:
      if (shift)
        break;
      // Enter applies in the last box the mode shows. That is box 3 for SO and ST, and for PT when
      // both elevation and description are hidden.
      if ((m_mode == PT && bothHidden) || IsModeIn({SO, ST})) {
        ApplyMode();
        return;
      }
      // A pair here also supplies the second bearing in box 4, so the focus skips to the new point
      // in box 5. BD has a distance in box 4 and gets no such shortcut.
      if (m_mode == BB && BearingRecall(3)) {
        SetBoxText(5, NextFreeNumber());
        FocusBox(5);
        return;
      }
      if (m_mode == CT && BoxText(4).isEmpty())
        SetBoxText(4, NextFreeNumber());
      break;
    case 4:
      if (shift)
        break;
      // In PT this is the elevation and box 5 the description, so a hidden description makes this
      // the last box.
      if (m_mode == PT && m_hideDesc) {
        ApplyMode();
        return;
      }
      if (IsModeIn({BB, DD, BD}))
        SetBoxText(5, NextFreeNumber());
      break;
    case 5:
      if (shift)
        break;
      if ((IsModeIn({TR, SS}) && bothHidden) || IsModeIn({IN, PT}) ||
          (IsModeIn({BB, DD, BD}) && bothHidden)) {
        ApplyMode();
        return;
      }
      break;
    case 6:
      if (shift)
        break;
      // Box 6 is the description in these modes; with the elevation hidden no box is left to fill.
      if (IsModeIn({TR, SS, BB, DD, BD}) && m_hideElev) {
        ApplyMode();
        return;
      }
      if (m_mode == CR) {
        // A reversed curve turns the other way, so R in box 8 becomes L and L becomes R. Its new
        // radius point takes the number after the one in box 4; without a reversal box 7 shows
        // "N/A".
        const QString reverse = BoxText(6);
        if (reverse == u"Y" || reverse == u"R") {
          const QString side = BoxText(8).trimmed();
          if (side == u"R")
            SetBoxText(8, QStringLiteral("L"));
          else if (side == u"L")
            SetBoxText(8, QStringLiteral("R"));
          SetBoxText(6, QStringLiteral("Y"));
          SetBoxText(7, NextPointNumber(BoxText(4)));
        } else {
          SetBoxText(6, QStringLiteral("N"));
          SetBoxText(7, QStringLiteral("N/A"));
        }
      }
      break;
    case 7:
      if (shift)
        break;
      if (IsModeIn({TR, SS, IN, PT, BB, DD, BD})) {
        ApplyMode();
        return;
      }
      if (IsModeIn({CT, CR})) {
        if (BoxText(8).trimmed().isEmpty())
          SetBoxText(8, QStringLiteral("R"));
        break;
      }
      FocusBox(1);
      return;
    case 8:
      // In DD and BD, box 8 takes its letter as it is typed, through OnChoiceChange, so Enter has
      // nothing to do there.
      if (IsModeIn({CT, CR}))
        ApplyMode();
      return;
    default:
      return;
  }
  // The next box; Shift turns it into the one before the current box.
  FocusBox(box + 1, shift);
}

// ---- Typing

bool CCogoDialog::RunTypedCommand(const QString& text) {
  if (text.size() != 2)
    return false;
  // These pairs are bearing quadrants and must stay in the box even if the command table knows
  // such a code.
  for (const char* quadrant : {"NE", "NW", "SE", "SW"}) {
    if (text == QLatin1String(quadrant))
      return false;
  }
  const quint32 id = m_processor.GetCommandTable().GetCommandId(text);
  if (id == 0)
    return false;
  m_processor.GetHost().PostCommand(int(id));
  using namespace CommandIds;
  // After a zoom or redraw code the focus stays in this window, so the entry can go on; other
  // commands bring the parent window to the front.
  const bool zoom = id == kZA || id == kZP || id == kRD || id == kZO || id == kZI;
  if (!zoom && parentWidget())
    parentWidget()->activateWindow();
  return true;
}

void CCogoDialog::OnBoxChange(int box) {
  // Descriptions and elevations are free text, and a word in them must not switch the mode or
  // start a command.
  if (!m_created || box == m_descBox || box == m_elevBox)
    return;
  const QString text = BoxText(box);
  // A quadrant bearing ("S25...") or a converted distance ("C200") being
  // typed is no command code ("S2", "C2").
  if (text.size() >= 2 && text.at(1).isDigit()) {
    const QChar first = text.front().toUpper();
    if ((LabelText(box).contains(QStringLiteral("Bearing:")) && (first == u'N' || first == u'S')) ||
        (LabelText(box).contains(QStringLiteral("Distance:")) && first == u'C'))
      return;
  }
  QString copy = text;
  // Digits and angle signs are dropped from text that starts with a digit, so "12tr" still finds
  // "[TR]". A plain number such as "12" leaves nothing: "[]" is in no list text and
  // RunTypedCommand wants two characters.
  if (!copy.isEmpty() && copy.front().isDigit()) {
    copy.remove(QRegularExpression(QStringLiteral("[0-9.\u00B0*-]")));
  }
  copy = copy.toUpper();
  // The brackets force a whole code: a lone "T" becomes "[T]" and does not match "[TR]" while the
  // user is still typing.
  const QString bracketed = QStringLiteral("[%1]").arg(copy);
  for (const Mode mode : kTypedModeOrder) {
    if (ModeListText(mode).contains(bracketed, Qt::CaseInsensitive)) {
      SelectMode(mode);
      // The new layout may have put a carried-over point number into this box, and that stays.
      // What is left of the typed code is cleared.
      if (!IsNumber(BoxText(box)))
        SetBoxText(box, QString());
      return;
    }
  }
  if (RunTypedCommand(copy))
    SetBoxText(box, QString());
}

void CCogoDialog::OnChoiceChange() {
  // Guards against a second call while the message or the choice is still being handled.
  if (m_choiceBusy)
    return;
  m_choiceBusy = true;
  const QString text = BoxText(8);
  // An emptied box gives a null character, which counts as a wrong letter and brings up the
  // prompt.
  const QChar letter = text.isEmpty() ? QChar() : text.front().toUpper();
  if (letter == u'A' || letter == u'B' || letter == u'C') {
    FinishPendingChoice(letter);
  } else {
    ShowMessage(m_mode == DD ? QStringLiteral("Type A or B") : QStringLiteral("Type A, B, or C=both"));
    FocusBox(8);
  }
  m_choiceBusy = false;
}

void CCogoDialog::OnQuadrantKey(int box, int key) {
  // Keys 1 to 7 stand for F1 to F7. The fifth has no form, and its null entry below must never be
  // reached.
  if (key == 5 || key < 1 || key > 7)
    return;
  QString text = BoxText(box).trimmed();
  if (text.size() < 2)
    return;
  // An earlier form is taken off first, so the keys replace one another. "45.3045-6" loses its
  // last two characters and "N45.3045E" its two letters; F2 then makes "S45.3045E" of either.
  if (text.at(text.size() - 2) == u'-')
    text.chop(2);
  else if (!text.front().isDigit() && !text.back().isDigit())
    text = text.mid(1, text.size() - 2);
  static const char* const kForms[] = {"N%1E", "S%1E", "S%1W", "N%1W", nullptr, "%1-6", "%1-7"};
  text = QString::fromLatin1(kForms[key - 1]).arg(text);
  // Read once for its side effects (a recall marks its points).
  (void)ParseAngleTextToRadians(text);
  SetBoxText(box, text);
}

// ---- Labels

QString CCogoDialog::NextCurveLabel(const QString& label, bool shift) {
  // Radius leads into the ring but is not part of it: forward the labels go Arc, Delta, Chord,
  // Tangent and back to Arc. With Shift, Arc goes to Tangent. A label not listed comes back
  // unchanged.
  static const char* const kForward[][2] = {{"Radius: ", "Arc: "},
                                            {"Arc: ", "Delta: "},
                                            {"Delta: ", "Chord: "},
                                            {"Chord: ", "Tangent: "},
                                            {"Tangent: ", "Arc: "}};
  static const char* const kBackward[][2] = {{"Radius: ", "Tangent: "},
                                             {"Arc: ", "Tangent: "},
                                             {"Delta: ", "Arc: "},
                                             {"Chord: ", "Delta: "},
                                             {"Tangent: ", "Chord: "}};
  for (const auto& pair : shift ? kBackward : kForward) {
    if (label == QLatin1String(pair[0]))
      return QString::fromLatin1(pair[1]);
  }
  return label;
}

void CCogoDialog::RelayoutToggles() {
  // Unlike LayoutForMode this leaves the box texts alone, so a click on a label does not cost the
  // user what was typed. Modes without these switches return before a box is shown or hidden.
  m_descBox = 6;
  m_elevBox = 7;
  if (m_mode == PT) {
    m_descBox = 5;
    m_elevBox = 4;
    SetLabel(2, m_reverseNorthingEasting ? QStringLiteral("Northing Y: ") : QStringLiteral("Easting X: "));
    SetLabel(3, m_reverseNorthingEasting ? QStringLiteral("Easting X: ") : QStringLiteral("Northing Y: "));
  } else if (IsModeIn({SO, ST, IN, CT, CR, RM})) {
    return;
  }
  ShowBox(m_descBox, !m_hideDesc);
  ShowBox(m_elevBox, !m_hideElev);
  UpdateSwitchTooltips();
}

void CCogoDialog::OnLabelClick(int box, bool shift) {
  if (m_reportOnly || box < 1 || box > kBoxCount)
    return;
  // The label's text decides what a click does, not the box number, because the same field sits in
  // different boxes from mode to mode. The blank labels of unused boxes do nothing.
  const QString text = LabelText(box);
  if (text.trimmed().isEmpty())
    return;
  if (text.contains(QStringLiteral("Desc:"), Qt::CaseInsensitive)) {
    m_hideDesc = !m_hideDesc;
    RelayoutToggles();
  }
  if (text.contains(QStringLiteral("Elev:"))) {
    m_hideElev = !m_hideElev;
    RelayoutToggles();
  }
  if (text.contains(QStringLiteral("Easting")) || text.contains(QStringLiteral("Northing"))) {
    m_reverseNorthingEasting = !m_reverseNorthingEasting;
    RelayoutToggles();
  }
  for (const char* name : {"Arc", "Delta", "Chord", "Tangent"}) {
    if (text.contains(QLatin1String(name))) {
      SetLabel(box, NextCurveLabel(text, shift));
      break;
    }
  }
}

void CCogoDialog::WriteSwitches() const {
  // Label clicks change just this window's members; here they go into the shared settings, from
  // which the next window's constructor reads them.
  Settings& settings = *GetSettingValues();
  settings.ReverseNorthingEasting = m_reverseNorthingEasting ? 1 : 0;
  settings.HideDesc = m_hideDesc ? 1 : 0;
  settings.HideElev = m_hideElev ? 1 : 0;
}

// ---- Docking

void CCogoDialog::SetDocked(bool docked) {
  CogoPaneHost* host = GetCogoPaneHost();
  // Without a pane host a request to dock falls through and the window is shown floating instead.
  if (docked && host) {
    m_docked = true;
    host->ShowCogoPane(true);
    host->SetCogoPaneWidget(this);
    return;
  }
  m_docked = false;
  if (host) {
    // The pane gives up the widget before it is hidden; after that the window gets its title and
    // saved placement back and is shown on its own.
    host->SetCogoPaneWidget(nullptr);
    host->ShowCogoPane(false);
  }
  setWindowTitle(QStringLiteral("COGO Window"));
  RestorePlacement(QString::fromLatin1(kPlacementKey), 1);
  show();
}

void CCogoDialog::HideForPick() {
  m_hiddenForPick = false;
  CogoPaneHost* host = GetCogoPaneHost();
  // A floating window is left as it is. m_hiddenForPick is set only when the pane was really
  // hidden, so RestoreAfterPick does not bring up a pane that was closed before.
  if (host == nullptr || !host->IsCogoPaneVisible())
    return;
  host->ShowCogoPane(false);
  hide();
  m_hiddenForPick = true;
}

void CCogoDialog::RestoreAfterPick() {
  if (!m_hiddenForPick)
    return;
  m_hiddenForPick = false;
  if (CogoPaneHost* host = GetCogoPaneHost())
    host->ShowCogoPane(true);
  show();
}

void CCogoDialog::ToggleDocked() {
  CogoPaneHost* host = GetCogoPaneHost();
  // The pane's actual visibility decides, not m_docked. Without a host this asks to dock, and
  // SetDocked then shows the floating window.
  SetDocked(!(host && host->IsCogoPaneVisible()));
}

void CCogoDialog::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    ToggleDocked();
    event->accept();
    return;
  }
  CDialogEx::mouseDoubleClickEvent(event);
}

// ---- Events

bool CCogoDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 1; i <= kBoxCount; ++i) {
    // Qt sends a double click in place of the second press, so both count and quick clicks are not
    // lost. The event is consumed, which also keeps it from reaching mouseDoubleClickEvent and
    // toggling the docking.
    if (watched == m_labels[size_t(i - 1)] &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton)
        OnLabelClick(i, mouse->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
    if (watched != m_boxes[size_t(i - 1)])
      continue;
    // The click closes the help pane and is still passed on, so it also places the cursor in the
    // box.
    if (event->type() == QEvent::MouseButtonPress && m_helpShown) {
      ShowHelpPane(false);
      return false;
    }
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
        // The key is consumed so that Qt's own tab order does not move the focus as well;
        // OnBoxEnter picks the next box by mode.
        OnBoxEnter(i, shift);
        return true;
      // Qt usually reports Shift+Tab as this key of its own, so the direction is given outright
      // instead of being read from the modifiers.
      case Qt::Key_Backtab:
        OnBoxEnter(i, true);
        return true;
      default:
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F7) {
          OnQuadrantKey(i, key->key() - Qt::Key_F1 + 1);
          return true;
        }
        return false;
    }
  }
  return CDialogEx::eventFilter(watched, event);
}

void CCogoDialog::keyPressEvent(QKeyEvent* event) {
  // Escape is not handed to the base class, since a QDialog would close on it.
  if (event->key() == Qt::Key_Escape) {
    // A waiting intersection goes first; else the view's command is cancelled.
    if (m_pending)
      DropPendingCommand();
    else
      m_processor.PostCancelCommand();
    event->accept();
    return;
  }
  // Enter is swallowed when no box has taken it; otherwise the dialog could press a default
  // button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  CDialogEx::keyPressEvent(event);
}

void CCogoDialog::closeEvent(QCloseEvent* event) {
  // The Close button and the close box write the switches; the frame closes the window.
  WriteSwitches();
  // The event is refused and the closing queued, so CloseCogoWindow runs after this handler has
  // returned. The queued call does not use the dialog's pointer.
  event->ignore();
  QTimer::singleShot(0, [] { CloseCogoWindow(); });
}

bool CCogoDialog::GetToolTipText(int id, QString& text) {
  if (id >= kFirstLabelId && id < kFirstLabelId + kBoxCount - 1) {
    text = QStringLiteral(" ");
    return true;
  }
  if (id == kApplyId) {
    text = QStringLiteral("Place Point");
    return true;
  }
  if (id == kOptionsId) {
    text = QStringLiteral("(Field to Finish) Point label settings");
    return true;
  }
  return false;
}
