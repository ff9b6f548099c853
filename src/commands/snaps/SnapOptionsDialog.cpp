// The auto-snap options and the snap sets.
#include "commands/snaps/SnapOptionsDialog.h"

#include "commands/CSnapPreviewTracker.h"
#include "commands/snaps/SnapSets.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "controls/DialogHost.h"
#include "util/NumberText.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

// One check box: its control id, its caption and the int setting it shows, held as a pointer to
// member so that one loop over a table can load or save all its boxes through c.*row.setting.
struct BoxRow {
  int id;
  const char* text;
  int Settings::*setting;
};

// The kinds, in the order "All" checks them (with the snap box, 1314).
constexpr std::array kKindBoxes{
    BoxRow{1272, "Endpoint", &Settings::AutoSnapEndPoint},
    BoxRow{1284, "Midpoint", &Settings::AutoSnapMidpoint},
    BoxRow{1304, "Intersection", &Settings::AutoSnapIntersection},
    BoxRow{1306, "Perpendicular", &Settings::AutoSnapPerp},
    BoxRow{1273, "Object", &Settings::AutoSnapObject},
    BoxRow{1311, "Center", &Settings::AutoSnapCenter},
    BoxRow{1303, "Percentage", &Settings::AutoSnapPercentage},
    BoxRow{1312, "Distance", &Settings::AutoSnapDistance},
    BoxRow{1305, "Tangent", &Settings::AutoSnapTangent},
    BoxRow{1307, "Quadrant", &Settings::AutoSnapQuadrant},
};
// The snap box is stored as an option but counts for "All", so AreAllKindsChecked and OnAllBox
// name it apart from the kinds table.
constexpr int kSnapBoxId = 1314;

// The preview row must stay first, since BuildControls places kOptionBoxes[0] on its own above the
// kinds. LoadFromConfig and SaveToConfig walk the whole table, so each row also needs a box built
// for it.
constexpr std::array kOptionBoxes{
    BoxRow{CSnapOptionsDlg::kPreviewBox, " Preview Auto Snaps", &Settings::AutoSnapMode},
    BoxRow{1274, "Skip short objects", &Settings::AutoSnapSkipShortObjects},
    BoxRow{1285, "Tap Ctrl key to toggle AS", &Settings::AutoSnapCtrlKeyToggle},
    BoxRow{1286, "Show Cursor Info", &Settings::CursorInfo_AutoSnaps},
    BoxRow{1276, "Allow TAB key for Sticky Snaps", &Settings::AutoSnapTabForStickySnaps},
    BoxRow{1310, "Allow TAB when Nested", &Settings::AutoSnapTabForStickySnapsAllowNested},
    BoxRow{kSnapBoxId, "Show Snap Box (OC, OM,WC,WM)", &Settings::SnapBox},
    BoxRow{1275, "Text corners *", &Settings::TextSnap},
    BoxRow{1620, "Dimensions *", &Settings::DimensionSnap},
    BoxRow{1279, "Image cornners *", &Settings::ImageSnap},
    BoxRow{1287, "Hatch/Fills *", &Settings::HatchSnap},
    BoxRow{1280, "Components", &Settings::ComponentSnap},
    BoxRow{1281, "Viewports", &Settings::ViewportSnap},
    BoxRow{1282, "XRefs", &Settings::XRefSnap},
    BoxRow{CSnapOptionsDlg::kSetAndExitBox, "Set and exit when button clicked",
           &Settings::AutoSnapSetAndExit},
};

// Boxes whose click reaches the settings at once.
bool IsImmediate(int id) {
  for (int immediate :
       {1303, 1308, 1274, 1276, 1310, 1286, 1312, 1314, 1275, 1620, 1279, 1280, 1281, 1282, 1287})
    if (id == immediate)
      return true;
  return false;
}

// The position is the stored value less one: AutoSnapShowSnaps 1 is "All", 2 the near ones, 3 the
// closest. Reordering these changes what a saved setting means.
constexpr std::array kShowRadios{CSnapOptionsDlg::kShowAllRadio, CSnapOptionsDlg::kShowNearRadio,
                                 CSnapOptionsDlg::kShowClosestRadio};

QString OptionNumberText(double value) {
  // Ten significant digits: 0.25 shows as 0.25, while 33.3333333333 shows as 33.33333333.
  // SaveToConfig reads the text back, so the shorter number is the one stored.
  return QLocale::c().toString(value, 'g', 10);
}

// An edit's number; the value stays when the text is none.
void ReadNumber(const QLineEdit* edit, double& value) {
  if (edit == nullptr)
    return;
  bool ok = false;
  const double read = ParseCNumber(edit->text().trimmed(), &ok);
  if (ok && std::isfinite(read))
    value = read;
}

}  // namespace

// The order matters: the boxes must exist before LoadFromConfig checks them by id, the members
// must be loaded before UpdateData(false) prints them, and UpdateControls comes last because it
// enables controls by which boxes are checked.
CSnapOptionsDlg::CSnapOptionsDlg(CSnapPreviewTracker* tracker, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_tracker(tracker) {
  setWindowTitle(QStringLiteral("Auto Snap Options"));
  // Window flags change before the first show: changing them hides a shown window.
  EnableContextHelp(int(CommandIds::kSlashASO));
  BuildControls();
  if (m_tracker != nullptr)
    m_tracker->EnableHoverTimer(false);
  LoadFromConfig(*GetSettingValues());
  UpdateData(false);
  UpdateControls();
}

// The hover timer is started again only when the preview setting is on at closing, so turning the
// preview off in the dialog leaves it alone.
CSnapOptionsDlg::~CSnapOptionsDlg() {
  if (m_tracker != nullptr && GetSettingValues()->AutoSnapMode != 0)
    m_tracker->EnableHoverTimer(true);
}

void CSnapOptionsDlg::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  const auto addBox = [this](QLayout* into, const BoxRow& row) {
    auto* box = new QCheckBox(QString::fromLatin1(row.text), this);
    SetItemId(box, row.id);
    box->setObjectName(QString::number(row.id));
    into->addWidget(box);
    // The id is captured by value because the lambda outlives this call. Qt emits clicked for the
    // user's clicks, not for setChecked.
    connect(box, &QCheckBox::clicked, this, [this, id = row.id] { OnImmediateBox(id); });
    return box;
  };
  const auto addEdit = [this](QLayout* into, int id, const QString& label) {
    if (!label.isEmpty())
      into->addWidget(new QLabel(label, this));
    auto* edit = new QLineEdit(this);
    SetItemId(edit, id);
    edit->setObjectName(QString::number(id));
    into->addWidget(edit);
    // Typing marks the dialog as changed, which makes the next set button define a set instead of
    // applying one.
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (!m_loading)
        m_changed = 1;
    });
    return edit;
  };

  // Auto snaps / sticky snaps: the preview box sits on the group's caption line.
  auto* kinds = new QGroupBox(QStringLiteral("Auto Snaps"), this);
  SetItemId(kinds, 1347);
  auto* kindsLayout = new QGridLayout(kinds);
  addBox(kindsLayout, kOptionBoxes[0]);
  int row = 1;
  for (const BoxRow& k : kKindBoxes) {
    auto* cell = new QVBoxLayout;
    addBox(cell, k);
    if (k.id == 1303)
      addEdit(cell, kPercentEdit, {});
    if (k.id == 1312)
      addEdit(cell, kDistanceEdit, {});
    kindsLayout->addLayout(cell, row, 0);
    ++row;
  }
  auto* all = new QCheckBox(QStringLiteral("All"), this);
  SetItemId(all, kAllBox);
  all->setObjectName(QString::number(kAllBox));
  connect(all, &QCheckBox::clicked, this, [this] { OnAllBox(); });
  kindsLayout->addWidget(all, row, 0);
  layout->addWidget(kinds);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  SetItemId(options, 1348);
  auto* optionsLayout = new QVBoxLayout(options);
  addEdit(optionsLayout, kToleranceEdit, QStringLiteral("Snap Tolerance:"));
  addEdit(optionsLayout, kHoverEdit, QStringLiteral("Hover Time\ntil Preview : (s)"));
  // Of this table only 1274 passes the test, which puts the "Skip short objects" box directly
  // above its size edit.
  for (const BoxRow& o : kOptionBoxes)
    if (o.id != kPreviewBox && o.id != kSetAndExitBox && o.id < 1275)
      addBox(optionsLayout, o);
  addEdit(optionsLayout, kShortSizeEdit, QStringLiteral("screen size"));
  for (int id : {1285, 1286, 1276, 1310, kSnapBoxId})
    for (const BoxRow& o : kOptionBoxes)
      if (o.id == id)
        addBox(optionsLayout, o);
  optionsLayout->addWidget(new QLabel(QStringLiteral("Show Preview Snaps:"), this));
  const char* radioTexts[] = {"All", "Only ones near ", "Closest one"};
  for (size_t i = 0; i < kShowRadios.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(radioTexts[i]), this);
    SetItemId(radio, kShowRadios[i]);
    radio->setObjectName(QString::number(kShowRadios[i]));
    connect(radio, &QRadioButton::clicked, this, [this] { m_changed = 1; });
    optionsLayout->addWidget(radio);
  }
  auto* dontLaunch = new QCheckBox(QStringLiteral("Do not launch Options with AS"), this);
  SetItemId(dontLaunch, kDontLaunchBox);
  dontLaunch->setObjectName(QString::number(kDontLaunchBox));
  optionsLayout->addWidget(dontLaunch);
  layout->addWidget(options);

  auto* inside = new QGroupBox(QStringLiteral("Snap inside..."), this);
  SetItemId(inside, 1350);
  auto* insideLayout = new QVBoxLayout(inside);
  // What is left over goes here: 1275, 1620, 1279, 1287, 1280, 1281 and 1282. A new row with an id
  // of 1275 or more also lands in this group unless the test excludes it.
  for (const BoxRow& o : kOptionBoxes)
    if (o.id >= 1275 && o.id != 1276 && o.id != 1285 && o.id != 1286 && o.id != 1310 && o.id != kSnapBoxId &&
        o.id != kSetAndExitBox && o.id != kPreviewBox)
      addBox(insideLayout, o);
  insideLayout->addWidget(new QLabel(QStringLiteral("* NP snap only"), this));
  layout->addWidget(inside);

  auto* sets = new QGroupBox(QStringLiteral("Pre-Defined Auto Snaps"), this);
  SetItemId(sets, 1349);
  auto* setsLayout = new QHBoxLayout(sets);
  for (char letter = 'A'; letter <= 'D'; ++letter) {
    auto* button = new QPushButton(this);
    // The four ids run on from kSetButtonA, so 'C' gets 1573 + 2 = 1575. GetToolTipText and
    // UpdateControls rely on the same run, and the latter gives the buttons their captions.
    const int id = kSetButtonA + (letter - 'A');
    SetItemId(button, id);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, letter] { OnSetButton(letter); });
    setsLayout->addWidget(button);
  }
  auto* setsColumn = new QVBoxLayout;
  setsColumn->addWidget(new QLabel(QStringLiteral("Shift+Click button to redefine"), this));
  for (const BoxRow& o : kOptionBoxes)
    if (o.id == kSetAndExitBox)
      addBox(setsColumn, o);
  setsLayout->addLayout(setsColumn);
  layout->addWidget(sets);

  auto* buttons = new QHBoxLayout;
  const std::pair<int, const char*> buttonRows[] = {
      {1, "OK"}, {2, "Cancel"}, {kSetAsDefault, "Set as Default"}, {kApply, "Apply"}};
  for (const auto& [id, text] : buttonRows) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    SetItemId(button, id);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(id == 1);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  // The buttons are found by the ids given in the loop above, so this must run after it. OK goes
  // through Accept, which saves before it closes.
  connect(qobject_cast<QPushButton*>(Item(1)), &QPushButton::clicked, this, [this] { Accept(); });
  connect(qobject_cast<QPushButton*>(Item(2)), &QPushButton::clicked, this, [this] { reject(); });
  connect(qobject_cast<QPushButton*>(Item(kSetAsDefault)), &QPushButton::clicked, this, [this] {
    SaveAsDefault();
    accept();
  });
  connect(qobject_cast<QPushButton*>(Item(kApply)), &QPushButton::clicked, this, [this] {
    UpdateData(true);
    UpdateData(false);
  });
}

void CSnapOptionsDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  InitToolTips();
}

bool CSnapOptionsDlg::GetToolTipText(int id, QString& text) {
  if (id >= kSetButtonA && id < kSetButtonA + 4) {
    text = QStringLiteral("Pre-defined Auto Snaps - Shift+Click to redefine");
    return true;
  }
  return false;
}

// Moves numbers between the edits and the members, not the settings; LoadFromConfig and
// SaveToConfig do that part. It returns true even when an edit is unreadable, as that member then
// keeps its last number.
bool CSnapOptionsDlg::UpdateData(bool saveAndValidate) {
  auto* percent = qobject_cast<QLineEdit*>(Item(kPercentEdit));
  auto* distance = qobject_cast<QLineEdit*>(Item(kDistanceEdit));
  auto* tolerance = qobject_cast<QLineEdit*>(Item(kToleranceEdit));
  auto* hover = qobject_cast<QLineEdit*>(Item(kHoverEdit));
  auto* shortSize = qobject_cast<QLineEdit*>(Item(kShortSizeEdit));
  if (saveAndValidate) {
    // The edit shows a percentage and the member holds a fraction: 0.5 appears as 50, and a typed
    // 25 is kept as 0.25. Starting from the present value lets unreadable text fall back to it.
    double percentText = m_percentage * 100.0;
    ReadNumber(percent, percentText);
    m_percentage = percentText / 100.0;
    ReadNumber(distance, m_distance);
    ReadNumber(tolerance, m_tolerance);
    ReadNumber(hover, m_hoverTime);
    ReadNumber(shortSize, m_shortSize);
    return true;
  }
  m_loading = true;
  percent->setText(OptionNumberText(m_percentage * 100.0));
  distance->setText(OptionNumberText(m_distance));
  tolerance->setText(OptionNumberText(m_tolerance));
  hover->setText(OptionNumberText(m_hoverTime));
  shortSize->setText(OptionNumberText(m_shortSize));
  m_loading = false;
  return true;
}

// Fills the members and checks the boxes but does not touch the edits, so UpdateData(false) has to
// follow, as it does in the constructor and in ApplySetString.
void CSnapOptionsDlg::LoadFromConfig(Settings& c) {
  m_percentage = c.SnapPercentage / 100.0;
  m_distance = c.SnapDistanceValue;
  m_tolerance = c.AutoSnapTolerance;
  m_shortSize = c.AutoSnapShortObjSize;
  m_hoverTime = c.AutoSnapPreviewDelay;
  for (const BoxRow& row : kKindBoxes)
    CheckButton(row.id, c.*row.setting != 0);
  for (const BoxRow& row : kOptionBoxes)
    CheckButton(row.id, c.*row.setting != 0);
  // The box is worded as a negative, so it is checked for 0 and cleared for the rest.
  CheckButton(kDontLaunchBox, c.AutoSnapOptions == 0);
  // "None" is not offered here: the dialog is how the preview comes back.
  if (c.AutoSnapShowSnaps == 4)
    c.AutoSnapShowSnaps = 1;
  for (size_t i = 0; i < kShowRadios.size(); ++i)
    CheckButton(kShowRadios[i], c.AutoSnapShowSnaps == int(i) + 1);
  CheckButton(kAllBox, AreAllKindsChecked());
}

void CSnapOptionsDlg::SaveToConfig(Settings& c) {
  UpdateData(true);
  c.SnapPercentage = m_percentage * 100.0;
  c.SnapDistanceValue = m_distance;
  c.AutoSnapTolerance = m_tolerance;
  c.AutoSnapPreviewDelay = m_hoverTime;
  // The limited size goes back into the member too, so a typed 5 becomes 2 for both GetShortSize
  // and the settings.
  m_shortSize = SnapSets::ClampShortObjSize(m_shortSize);
  c.AutoSnapShortObjSize = m_shortSize;
  for (const BoxRow& row : kKindBoxes)
    c.*row.setting = IsButtonChecked(row.id) ? 1 : 0;
  for (const BoxRow& row : kOptionBoxes)
    c.*row.setting = IsButtonChecked(row.id) ? 1 : 0;
  // With no radio checked the setting keeps the value it had.
  for (size_t i = 0; i < kShowRadios.size(); ++i)
    if (IsButtonChecked(kShowRadios[i]))
      c.AutoSnapShowSnaps = int(i) + 1;
  c.AutoSnapOptions = IsButtonChecked(kDontLaunchBox) ? 0 : 1;
}

void CSnapOptionsDlg::OK(Settings* configuration) {
  if (configuration != nullptr)
    SaveToConfig(*configuration);
}

void CSnapOptionsDlg::SaveAsDefault() {
  CConfiguration* running = GetConfiguration();
  SaveToConfig(*running);
  // A null result leaves only the running settings changed. Otherwise the dialog writes its own
  // fields into the opened configuration and gives up ownership of it to have it closed.
  std::unique_ptr<CConfiguration> file =
      OpenConfigurationFile(running->GetDefaultCfgFolder() + QStringLiteral("Trelvar.cfg"));
  if (file) {
    SaveToConfig(*file);
    CConfiguration::CloseConfigurationFile(std::move(file), 0);
  }
}

void CSnapOptionsDlg::Accept() {
  OK(GetConfiguration());
  accept();
}

bool CSnapOptionsDlg::AreAllKindsChecked() const {
  for (const BoxRow& row : kKindBoxes)
    if (!IsButtonChecked(row.id))
      return false;
  return IsButtonChecked(kSnapBoxId);
}

void CSnapOptionsDlg::OnImmediateBox(int id) {
  Settings& c = *GetSettingValues();
  // This box is no part of a set, so it is stored without raising m_changed. Otherwise ticking it
  // would make the next set button ask for a name instead of applying its set.
  if (id == kSetAndExitBox) {
    c.AutoSnapSetAndExit = IsButtonChecked(id) ? 1 : 0;
    return;
  }
  m_changed = 1;
  if (!IsImmediate(id)) {
    UpdateControls();
    return;
  }
  // The id may be in either table, so both are searched. The setting changes here, at the click,
  // before OK is pressed.
  for (const BoxRow& row : kKindBoxes)
    if (row.id == id)
      c.*row.setting = IsButtonChecked(id) ? 1 : 0;
  for (const BoxRow& row : kOptionBoxes)
    if (row.id == id)
      c.*row.setting = IsButtonChecked(id) ? 1 : 0;
  UpdateControls();
}

void CSnapOptionsDlg::OnAllBox() {
  const bool checked = IsButtonChecked(kAllBox);
  const bool allChecked = AreAllKindsChecked();
  // Qt has already toggled "All" when this runs. Single boxes do not refresh it, so it can be out
  // of step: with "All" checked and Endpoint then cleared, a click clears "All", which now
  // matches, and the boxes stay. A second click checks it and turns every kind and the snap box
  // on.
  if (checked != allChecked) {
    for (const BoxRow& row : kKindBoxes)
      CheckButton(row.id, checked);
    CheckButton(kSnapBoxId, checked);
  }
  m_changed = 1;
  UpdateControls();
}

// Enabling follows the boxes as they are on screen, while the set captions come from the settings,
// so both must be up to date before the call.
void CSnapOptionsDlg::UpdateControls() {
  Settings& c = *GetSettingValues();
  const bool previewOn = IsButtonChecked(kPreviewBox);
  const bool sticky = IsButtonChecked(1276);
  // The kinds serve the preview and sticky snaps alike, so either one keeps them enabled; the
  // hover, tolerance and radio controls below need the preview itself.
  const bool group = previewOn || sticky;
  for (const BoxRow& row : kKindBoxes)
    DisableItem(row.id, !group);
  DisableItem(kAllBox, !group);
  DisableItem(kPercentEdit, !(group && IsButtonChecked(1303)));
  DisableItem(kDistanceEdit, !(group && IsButtonChecked(1312)));
  const bool skip = IsButtonChecked(1274);
  for (int id : {kToleranceEdit, kHoverEdit, 1274, kShowAllRadio, kShowNearRadio, kShowClosestRadio})
    DisableItem(id, !previewOn);
  DisableItem(kShortSizeEdit, !(previewOn && skip));
  DisableItem(1310, !sticky);
  for (char letter = 'A'; letter <= 'D'; ++letter) {
    // The set's text decides, not its name: a named button with an empty set still shows as
    // undefined.
    const QString* text = SnapSets::SetText(c, letter);
    SetItemText(kSetButtonA + (letter - 'A'), text->isEmpty() ? QStringLiteral("Undefined - Click to Define")
                                                              : SnapSets::SetName(c, letter));
  }
  if (auto* frame = qobject_cast<QGroupBox*>(Item(1347)))
    frame->setTitle(sticky ? QStringLiteral("Auto Snaps / Sticky Snaps") : QStringLiteral("Auto Snaps"));
}

void CSnapOptionsDlg::BuildSetString(QString& text) {
  SaveToConfig(*GetSettingValues());
  // Built after the save so that the text reflects the screen. The captions follow, since text may
  // be the very setting UpdateControls tests for emptiness.
  text = SnapSets::Build(*GetSettingValues());
  UpdateControls();
}

void CSnapOptionsDlg::ApplySetString(const QString& text) {
  Settings& c = *GetSettingValues();
  SnapSets::Apply(c, text);
  LoadFromConfig(c);
  UpdateControls();
  // Must come before SaveAsDefault: that reads the edits back, and old text still in them would
  // overwrite the numbers the set just brought.
  UpdateData(false);
  // A set applied is also the default from now on.
  SaveAsDefault();
}

// The name is stored before the set is built, because BuildSetString refreshes the captions from
// the settings. An empty name undefines the button by clearing its text as well.
void CSnapOptionsDlg::StoreSet() {
  Settings& c = *GetSettingValues();
  *SnapSets::ButtonName(c, m_setLetter) = m_setName;
  QString* set = SnapSets::SetText(c, m_setLetter);
  if (m_setName.isEmpty())
    set->clear();
  else
    BuildSetString(*set);
}

void CSnapOptionsDlg::ApplySet() {
  ApplySetString(*SnapSets::SetText(*GetSettingValues(), m_setLetter));
}

void CSnapOptionsDlg::OnSetButton(char letter) {
  Settings& c = *GetSettingValues();
  // Refuses letters outside 'A' to 'D' before m_setLetter is stored, which lets StoreSet and
  // ApplySet use the pointers for it without a null test.
  if (SnapSets::SetText(c, letter) == nullptr)
    return;
  m_setLetter = letter;
  m_setName = SnapSets::SetName(c, letter);
  const bool shift = (GetDialogHost().KeyboardModifiers() & Qt::ShiftModifier) != 0;
  if (m_changed != 0 || shift || SnapSets::SetText(c, letter)->isEmpty()) {
    CPreDefineDlg define(m_setName, this);
    // OK and "Undefine" both end with kOkCode; an empty name tells them apart in StoreSet, so OK
    // with the edit left empty undefines the set too.
    if (define.exec() == CPreDefineDlg::kOkCode) {
      m_setName = define.GetName();
      StoreSet();
      UpdateControls();
    }
    // Cleared even after Cancel. Check a box, press B, cancel, press B again: the second press
    // applies set B, if it holds one, and the options on screen give way to it.
    m_changed = 0;
    return;
  }
  ApplySet();
  UpdateControls();
  if (c.AutoSnapSetAndExit != 0)
    Accept();
}

// m_name starts as the present name and changes only through OK or "Undefine", so Cancel leaves
// GetName as it was.
CPreDefineDlg::CPreDefineDlg(const QString& name, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_name(name) {
  setWindowTitle(QStringLiteral("Define Auto-Snap set"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Name and Create Auto-Snap set"), this);
  auto* row = new QHBoxLayout(group);
  row->addWidget(new QLabel(QStringLiteral("Button Name:"), this));
  m_edit = new QLineEdit(m_name, this);
  SetItemId(m_edit, kNameEdit);
  m_edit->setObjectName(QString::number(kNameEdit));
  row->addWidget(m_edit);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  const std::pair<int, const char*> rows[] = {{kOkCode, "OK"}, {kUndefine, "Undefine"}, {2, "Cancel"}};
  for (const auto& [id, text] : rows) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    SetItemId(button, id);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(id == kOkCode);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(qobject_cast<QPushButton*>(Item(kOkCode)), &QPushButton::clicked, this, [this] {
    m_name = m_edit->text();
    done(kOkCode);
  });
  connect(qobject_cast<QPushButton*>(Item(kUndefine)), &QPushButton::clicked, this, [this] {
    m_name.clear();
    done(kOkCode);
  });
  connect(qobject_cast<QPushButton*>(Item(2)), &QPushButton::clicked, this, [this] { reject(); });
}

void CPreDefineDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_edit->setFocus();
  // With the old name selected, typing replaces it at once.
  m_edit->selectAll();
}
