// The page "Dimension" of the dimension settings, and its leader-edit layout.
#include "commands/dims/CDimTabLine.h"

#include "app/DrawingDocument.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "config/Settings.h"
#include "controls/CColourPicker.h"
#include "controls/InsertCharMenu.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "controls/LinePickerDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

// Last entry of the font list, shown when the record's font name is this same string. FillFontList
// excludes it from the search for missing fonts so that it is not added twice.
const QString kLineDiffersFont = QStringLiteral("--------");

// Row numbers are stored as ArrowType, or as LeaderArrowType in the leader layout, so the order
// must not change.
QStringList LineArrowEntries() {
  return {QStringLiteral("Normal-Closed"), QStringLiteral("Normal-Filled"), QStringLiteral("Normal-Open"),
          QStringLiteral("Notched"),       QStringLiteral("Slash"),         QStringLiteral("Circle-UnFilled"),
          QStringLiteral("Circle-Filled")};
}

// The index equals the number of decimals: "0.123" is entry 3 and is stored as TextTolDecimalValue
// 3.
QStringList LineDecimalEntries() {
  return {QStringLiteral("0."),     QStringLiteral("0.1"),     QStringLiteral("0.12"),     QStringLiteral("0.123"),
          QStringLiteral("0.1234"), QStringLiteral("0.12345"), QStringLiteral("0.123456")};
}

// Rows 0 to 5 are the stored LeaderTextVerticalPosition. FillControls falls back to 1 and relies
// on "Lower Top" being that row.
QStringList LineVerticalEntries() {
  return {QStringLiteral("Middle Top"),    QStringLiteral("Lower Top"),     QStringLiteral("Upper Top"),
          QStringLiteral("Middle Text Box"), QStringLiteral("Middle Bottom"), QStringLiteral("Lower Bottom")};
}

// Check boxes of the normal layout and their fields.
struct LineFlagBox {
  int id;
  // A pointer to member lets one loop in FillControls and one in ReadControls serve every box in
  // the table.
  int DimSettings::*field;
};
// A new plain check box needs a row here plus its AddCheck call. Of these ids the leader layout
// creates just kFilled and kBlotOut, so ReadControls tests whether the control exists before
// reading it.
const LineFlagBox kLineFlags[] = {
    {CDimTabLine::kTextDisplay, &DimSettings::TextDisplay},     {CDimTabLine::kCentered, &DimSettings::TextCentered},
    {CDimTabLine::kProximityFixed, &DimSettings::ProximityFixed}, {CDimTabLine::kLineDisplay, &DimSettings::DimLineDisplay},
    {CDimTabLine::kExtDisplay1, &DimSettings::ExtDisplay1},     {CDimTabLine::kExtDisplay2, &DimSettings::ExtDisplay2},
    {CDimTabLine::kExtStretch, &DimSettings::ExtStretch},       {CDimTabLine::kArrowDisplay1, &DimSettings::ArrowDisplay1},
    {CDimTabLine::kArrowDisplay2, &DimSettings::ArrowDisplay2}, {CDimTabLine::kArrowsOutside, &DimSettings::ArrowLocationType},
    {CDimTabLine::kFilled, &DimSettings::DimTextFilled},        {CDimTabLine::kBlotOut, &DimSettings::DimBlotOut},
    {CDimTabLine::kUseShoulder, &DimSettings::UseDimShoulder},
};

// The position in these lists matches the value lists passed to ShowRadio and ReadRadio. With {0,
// 1}, in-line is 0 and above the line is 1.
const std::vector<int> kPlacementIds = {CDimTabLine::kPlacementInline, CDimTabLine::kPlacementAbove};
const std::vector<int> kTextDirectionIds = {CDimTabLine::kTextHorizontal, CDimTabLine::kTextAligned};
// Stored as DimDirection 0 to 3 in this order, so "At Angle" is 3.
const std::vector<int> kDirectionIds = {CDimTabLine::kDirHorizontal, CDimTabLine::kDirVertical,
                                        CDimTabLine::kDirAligned, CDimTabLine::kDirAtAngle};
const std::vector<int> kJustIds = {CDimTabLine::kLeft, CDimTabLine::kCenter, CDimTabLine::kRight};

}  // namespace

// The template id picks one of two layouts that share ids and handlers. Building must precede
// ConnectHandlers, which finds the controls by id and skips several that a layout lacks.
CDimTabLine::CDimTabLine(int templateId, CDimSettingsTabCtrlEx& tabs)
    : CDimTabPage(templateId, tabs),
      m_leaderEdit(templateId == kLeaderTemplate),
      m_useCurrentLayer(GetSettingValues()->UseCurrentLayerForDims != 0 ? 1 : 0) {
  if (m_leaderEdit)
    BuildLeaderLayout();
  else
    BuildNormalLayout();
  ConnectHandlers();
  CompactLayouts();
}

// Both layouts need this group, because ConnectHandlers, FillControls and ReadControls use the
// layer list, the colour picker and the current-layer box without testing for them. The layer list
// is filled later by FillLayerList.
void CDimTabLine::AddPropertiesGroup(QGridLayout& grid) {
  auto* properties = new QGroupBox(QStringLiteral("&Properties"), this);
  auto* pg = new QGridLayout(properties);
  AddCombo(*pg, 0, 0, kLayer, QStringLiteral("&Layer:"), {});
  AddBoundEdit(*pg, 1, 0, kColor, QStringLiteral("&Color:"), Bound::Colour, {},
               [](DimSettings& d) { return &d.DimColor; });
  m_colorPicker = new CColourPicker(properties);
  SetItemId(m_colorPicker, kColorPicker);
  pg->addWidget(m_colorPicker, 1, 2);
  AddCheck(*pg, 2, 0, kUseCurrentLayer, QStringLiteral("Use Current Layer"));
  grid.addWidget(properties, 0, 0);
}

// Takes rows 0 to 3 of the caller's grid; the callers place their own controls from row 4 on or in
// the columns to the right. The aspect label is a parameter because the normal layout has room for
// a short one.
void CDimTabLine::AddTextShapeEdits(QGridLayout& tg, const QString& aspectLabel) {
  AddCombo(tg, 0, 0, kFont, QStringLiteral("&Font:"), {});
  AddBoundEdit(tg, 1, 0, kTextSize, QStringLiteral("Si&ze:"), Bound::Length,
               [](DimSettings& d) { return &d.DimTextSize; });
  AddBoundEdit(tg, 2, 0, kSlant, QStringLiteral("&Slant:"), Bound::SignedAngle,
               [](DimSettings& d) { return &d.DimTextSlant; });
  AddBoundEdit(tg, 3, 0, kAspect, aspectLabel, Bound::NonZeroNumber,
               [](DimSettings& d) { return &d.DimTextAspect; });
}

// Creates the box without placing it; the caller adds the returned widget to its grid. One colour
// edit and one width edit serve whichever part is selected.
QGroupBox* CDimTabLine::MakePartsGroup(int listHeight) {
  auto* parts = new QGroupBox(QStringLiteral("Dim Parts"), this);
  auto* rg = new QGridLayout(parts);
  auto* list = new QListWidget(parts);
  SetItemId(list, kParts);
  list->setMaximumHeight(listHeight);
  rg->addWidget(list, 0, 0, 1, 4);
  AddCheck(*rg, 1, 0, kPartColorSet, QStringLiteral("Color"));
  // The lambda looks at m_part when it is called, so the edit follows the selected part. That is
  // why the edits must be read before m_part changes and shown again afterwards. The clamp keeps
  // the index inside the array: an m_part of -1 gives part 0.
  AddBoundEdit(*rg, 1, 1, kPartColor, QString(), Bound::Colour, {},
               [this](DimSettings& d) { return &d.PartColor[std::clamp(m_part, 0, 5)]; });
  m_partPicker = new CColourPicker(parts);
  SetItemId(m_partPicker, kPartColorPicker);
  rg->addWidget(m_partPicker, 1, 3);
  AddCheck(*rg, 2, 0, kPartWidthSet, QStringLiteral("Width"));
  AddBoundEdit(*rg, 2, 1, kPartWidth, QString(), Bound::Width, {},
               [this](DimSettings& d) { return &d.PartWidth[std::clamp(m_part, 0, 5)]; });
  auto* widthButton = new QPushButton(QStringLiteral("..."), parts);
  SetItemId(widthButton, kPartWidthDialog);
  rg->addWidget(widthButton, 2, 3);
  return parts;
}

// Arranges the full dimension page in three columns. Ids used here and in BuildLeaderLayout may be
// bound to different record fields, so a change to one layout should be checked against the other.
void CDimTabLine::BuildNormalLayout() {
  auto* grid = new QGridLayout(this);
  // Returns the box together with its layout, so that the callers can unpack both in one line.
  const auto group = [this](const QString& title) {
    auto* box = new QGroupBox(title, this);
    return std::pair{box, new QGridLayout(box)};
  };

  AddPropertiesGroup(*grid);

  auto [text, tg] = group(QStringLiteral("&Text"));
  AddTextShapeEdits(*tg, QStringLiteral("&Asp:"));
  AddCheck(*tg, 0, 2, kTextDisplay, QStringLiteral("&Display"));
  AddCheck(*tg, 1, 2, kCentered, QStringLiteral("&Centered"));
  AddCheck(*tg, 2, 2, kFilled, QStringLiteral("Filled"));
  AddCheck(*tg, 3, 2, kBlotOut, QStringLiteral("Blotout"));
  AddBoundEdit(*tg, 4, 0, kInlineOffset, QStringLiteral("&In-Line:"), Bound::Length,
               [](DimSettings& d) { return &d.TextInlineOffset; });
  AddBoundEdit(*tg, 4, 2, kAboveOffset, QStringLiteral("&Above line:"), Bound::Length,
               [](DimSettings& d) { return &d.TextAboveOffset; });
  tg->addWidget(new QLabel(QStringLiteral("Placement"), text), 5, 0);
  AddRadios(*tg, 5, 1, kPlacementIds, {QStringLiteral("&In-Line"), QStringLiteral("&Above line")}, false);
  tg->addWidget(new QLabel(QStringLiteral("Direction"), text), 6, 0);
  AddRadios(*tg, 6, 1, kTextDirectionIds, {QStringLiteral("&Horizontal"), QStringLiteral("&Aligned")}, false);
  grid->addWidget(text, 1, 0, 2, 1);

  auto [tolerance, og] = group(QStringLiteral("Tolerance "));
  // The list index is stored directly as TextTol, for example 2 for "Stacked Variance".
  AddCombo(*og, 0, 0, kTolerance, QString(),
           {QStringLiteral("None"), QStringLiteral("Max/Min"), QStringLiteral("Stacked Variance"),
            QStringLiteral("Fixed Variance")});
  AddBoundEdit(*og, 0, 2, kTolFixed, QStringLiteral("Fixed:"), Bound::ToleranceLength,
               [](DimSettings& d) { return &d.TextTolFixed; });
  AddBoundEdit(*og, 1, 0, kTolUpper, QStringLiteral("&Upper:"), Bound::ToleranceLength,
               [](DimSettings& d) { return &d.TextTolUpper; });
  AddBoundEdit(*og, 1, 2, kTolLower, QStringLiteral("&Lower:"), Bound::ToleranceLength,
               [](DimSettings& d) { return &d.TextTolLower; });
  AddBoundEdit(*og, 2, 0, kTolMult, QStringLiteral("&Multiplier:"), Bound::NonZeroNumber,
               [](DimSettings& d) { return &d.TextTolMult; });
  AddCombo(*og, 2, 2, kTolDecimals, QStringLiteral("&Val:"), LineDecimalEntries());
  Combo(kTolDecimals)->setToolTip(QStringLiteral("Tolerance Decimal Val"));
  grid->addWidget(tolerance, 3, 0);

  // Qt shows "&&" as a single ampersand, whereas the "&x" makes X the shortcut key.
  auto* label = new QLabel(QStringLiteral("Dim Te&xt: (# = original text, && = empty)"), this);
  SetItemId(label, kTextLabel);
  grid->addWidget(label, 4, 0);
  auto* edit = new QPlainTextEdit(this);
  // Gives the label's shortcut a target: it moves the focus to the text box.
  label->setBuddy(edit);
  SetItemId(edit, kText);
  edit->setMaximumHeight(40);
  grid->addWidget(edit, 5, 0);

  auto [direction, dg] = group(QStringLiteral("&Dim Direction"));
  AddRadios(*dg, 0, 0, kDirectionIds,
            {QStringLiteral("&Horizontal"), QStringLiteral("&Vertical"), QStringLiteral("&Aligned"),
             QStringLiteral("At Angl&e")},
            true);
  AddBoundEdit(*dg, 1, 0, kLineAngle, QString(), Bound::Angle, [](DimSettings& d) { return &d.DimLineAngle; });
  AddCheck(*dg, 2, 0, kProximityFixed, QStringLiteral("Pro&ximity Fixed"));
  AddCheck(*dg, 3, 0, kLineDisplay, QStringLiteral("&Display"));
  grid->addWidget(direction, 0, 1);

  auto [extensions, eg] = group(QStringLiteral("&Extensions"));
  AddBoundEdit(*eg, 0, 0, kExtOffset, QStringLiteral("&Offset:"), Bound::Length,
               [](DimSettings& d) { return &d.ExtOffset; });
  AddBoundEdit(*eg, 1, 0, kExtAbove, QStringLiteral("Length &above line:"), Bound::Length,
               [](DimSettings& d) { return &d.ExtAbove; });
  AddBoundEdit(*eg, 2, 0, kExtBelow, QStringLiteral("Length &below line:"), Bound::Length,
               [](DimSettings& d) { return &d.ExtBelow; });
  AddCheck(*eg, 3, 0, kExtDisplay1, QStringLiteral("Display &1"));
  AddCheck(*eg, 3, 1, kExtDisplay2, QStringLiteral("Display &2"));
  AddCheck(*eg, 4, 0, kExtStretch, QStringLiteral("Stretc&h"));
  // The index is stored as AngularArcLengthSymbolPosition, 0 to 2.
  AddCombo(*eg, 5, 0, kArcSymbol, QStringLiteral("Arc Length Symbol:"),
           {QStringLiteral("None"), QStringLiteral("Before Text"), QStringLiteral("Above Text")});
  grid->addWidget(extensions, 1, 1, 2, 1);

  auto [arrows, ag] = group(QStringLiteral("&Arrow Types"));
  auto* types = new QListWidget(arrows);
  SetItemId(types, kArrowType);
  types->setMaximumHeight(72);
  ag->addWidget(types, 0, 0, 1, 2);
  AddBoundEdit(*ag, 1, 0, kArrowAngle, QStringLiteral("&Angle: "), Bound::Angle,
               [](DimSettings& d) { return &d.ArrowAngle; });
  AddBoundEdit(*ag, 2, 0, kArrowLength, QStringLiteral("&Length:"), Bound::Length,
               [](DimSettings& d) { return &d.ArrowLength; });
  AddCheck(*ag, 3, 0, kArrowDisplay1, QStringLiteral("Display&1"));
  AddCheck(*ag, 4, 0, kArrowDisplay2, QStringLiteral("Display&2"));
  AddCheck(*ag, 5, 0, kArrowsOutside, QStringLiteral("&Flip Arrows Outside"));
  grid->addWidget(arrows, 3, 1, 3, 1);

  grid->addWidget(MakePartsGroup(80), 0, 2);

  auto [shoulder, sg] = group(QStringLiteral("Dim Shoulder"));
  AddCheck(*sg, 0, 0, kUseShoulder, QStringLiteral("Use Shoulder"));
  AddBoundEdit(*sg, 1, 0, kShoulderLength, QStringLiteral("&Length:"), Bound::Length,
               [](DimSettings& d) { return &d.DimShoulderLength; });
  grid->addWidget(shoulder, 1, 2);
  auto* modeRow = new QGridLayout;
  // The mode belongs to the configuration's DimMode and not to the dimension record; FillControls
  // and ReadControls move it through m_mode.
  AddCombo(*modeRow, 0, 0, kMode, QStringLiteral("Mode:"),
           {QStringLiteral("Single"), QStringLiteral("Partitioned"), QStringLiteral("Cumulative")});
  grid->addLayout(modeRow, 2, 2);
  AddPreviewFrame(*grid, 3, 2, 3);
}

// Arranges the reduced page for editing leaders. It has no tolerance, direction, extension,
// shoulder switch or mode controls, so code shared with the normal layout has to cope with their
// absence.
void CDimTabLine::BuildLeaderLayout() {
  auto* grid = new QGridLayout(this);
  const auto group = [this](const QString& title) {
    auto* box = new QGroupBox(title, this);
    return std::pair{box, new QGridLayout(box)};
  };
  AddPropertiesGroup(*grid);

  auto [text, tg] = group(QStringLiteral("&Text"));
  AddTextShapeEdits(*tg, QStringLiteral("&Aspect:"));
  AddCheck(*tg, 4, 0, kFilled, QStringLiteral("Filled"));
  AddCheck(*tg, 4, 2, kBlotOut, QStringLiteral("Blotout"));
  // Edits the same field as "In-Line" in the normal layout, under another label.
  AddBoundEdit(*tg, 5, 0, kInlineOffset, QStringLiteral("Offset"), Bound::Length,
               [](DimSettings& d) { return &d.TextInlineOffset; });
  AddBoundEdit(*tg, 6, 0, kLeaderShoulder, QStringLiteral("&Shoulder:"), Bound::Length,
               [](DimSettings& d) { return &d.ShoulderLength; });
  AddBoundEdit(*tg, 7, 0, kCharSpace, QStringLiteral("Between &Char Space:"), Bound::Percent,
               [](DimSettings& d) { return &d.DimTextBtwnSpace; });
  AddBoundEdit(*tg, 8, 0, kLineSpace, QStringLiteral("Between &Line Space:"), Bound::Percent,
               [](DimSettings& d) { return &d.DimTextLineSpacing; });
  AddCheck(*tg, 9, 0, kProportional, QStringLiteral("&Proportional char spacing"));
  grid->addWidget(text, 1, 0, 3, 1);

  auto [vertical, vg] = group(QStringLiteral("Vert Position"));
  auto* positions = new QListWidget(vertical);
  SetItemId(positions, kVerticalPosition);
  positions->setMaximumHeight(110);
  vg->addWidget(positions, 0, 0);
  grid->addWidget(vertical, 0, 1);

  auto [arrows, ag] = group(QStringLiteral("&Arrow Types"));
  auto* types = new QListWidget(arrows);
  SetItemId(types, kArrowType);
  types->setMaximumHeight(72);
  ag->addWidget(types, 0, 0, 1, 2);
  // The ids are those of the normal layout, but here they edit the leader's own arrow angle and
  // length instead of the dimension's.
  AddBoundEdit(*ag, 1, 0, kArrowAngle, QStringLiteral("&Angle: "), Bound::Angle,
               [](DimSettings& d) { return &d.LeaderArrowAngle; });
  AddBoundEdit(*ag, 2, 0, kArrowLength, QStringLiteral("&Length:"), Bound::Length,
               [](DimSettings& d) { return &d.LeaderArrowLength; });
  grid->addWidget(arrows, 1, 1);

  grid->addWidget(MakePartsGroup(70), 2, 1);

  auto [justification, jg] = group(QStringLiteral("Justification"));
  AddRadios(*jg, 0, 0, kJustIds, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
            false);
  grid->addWidget(justification, 3, 1);

  auto* label = new QLabel(QStringLiteral("Leader Te&xt:"), this);
  SetItemId(label, kTextLabel);
  grid->addWidget(label, 4, 0);
  auto* insert = new QPushButton(QStringLiteral("Insert  \u00B0 \u00B1 \u00A9   >>"), this);
  SetItemId(insert, kInsertChar);
  grid->addWidget(insert, 4, 1);
  auto* edit = new QPlainTextEdit(this);
  SetItemId(edit, kText);
  edit->setMaximumHeight(60);
  grid->addWidget(edit, 5, 0, 1, 2);
  // Connected here because the normal layout has no insert button.
  connect(insert, &QPushButton::clicked, this, [this] { ShowInsertCharMenu(Item(kText)); });
  AddPreviewFrame(*grid, 0, 2, 4);
}

// Relies on signals that come from the user's actions, such as clicked, activated, itemClicked and
// textEdited. Filling the controls by code therefore does not run these handlers.
void CDimTabLine::ConnectHandlers() {
  // Gives null when the layout lacks the id, which the callers test for controls that are not in
  // both layouts.
  const auto button = [this](int id) { return qobject_cast<QAbstractButton*>(Item(id)); };
  const auto preview = [this] { UpdatePreview(kSampleLinear); };
  // These buttons need no code of their own to store a value. Their state is taken by ReadControls
  // through the flag table and the radio lists.
  for (int id : {kPlacementInline, kDirHorizontal, kDirVertical, kDirAligned, kDirAtAngle, kProximityFixed,
                 kLineDisplay, kExtDisplay1, kExtDisplay2, kExtStretch, kArrowDisplay1, kArrowDisplay2,
                 kArrowsOutside, kTextDisplay, kFilled}) {
    if (QAbstractButton* b = button(id))
      connect(b, &QAbstractButton::clicked, this, preview);
  }
  for (int id : {kFont, kTolerance, kTolDecimals}) {
    if (QComboBox* combo = Combo(id))
      connect(combo, qOverload<int>(&QComboBox::activated), this, preview);
  }
  if (QAbstractButton* b = button(kPlacementAbove)) {
    connect(b, &QAbstractButton::clicked, this, [this] {
      m_record.TextPlacement = 1;
      m_record.TextDirection = 1;  // above the line implies aligned
      // The radios must show the new pair as well as the record, because ReadControls reads them
      // back and would otherwise restore the previous direction.
      ShowRadio(kPlacementIds, {0, 1}, 1);
      ShowRadio(kTextDirectionIds, {0, 1}, 1);
      UpdatePreview(kSampleLinear);
    });
  }
  if (QAbstractButton* b = button(kTextHorizontal)) {
    // Counterpart of the handler above: together they keep a click from leaving text above the
    // line but horizontal. In-line text may be horizontal or aligned.
    connect(b, &QAbstractButton::clicked, this, [this] {
      m_record.TextDirection = 0;
      m_record.TextPlacement = 0;  // horizontal implies in-line
      ShowRadio(kPlacementIds, {0, 1}, 0);
      ShowRadio(kTextDirectionIds, {0, 1}, 0);
      UpdatePreview(kSampleLinear);
    });
  }
  if (QAbstractButton* b = button(kTextAligned))
    connect(b, &QAbstractButton::clicked, this, preview);
  if (QAbstractButton* b = button(kCentered)) {
    connect(b, &QAbstractButton::clicked, this, [this] {
      // Centred text has no offset. FillControls clears the centred flag when an offset exceeds
      // 0.01, so an offset left here would undo the choice at the next fill.
      m_record.TextOffsetX = 0.0;
      m_record.TextOffsetY = 0.0;
      UpdatePreview(kSampleLinear);
    });
  }
  if (QAbstractButton* b = button(kUseShoulder)) {
    connect(b, &QAbstractButton::clicked, this, [this] {
      m_record.UseDimShoulder = m_record.UseDimShoulder != 0 ? 0 : 1;
      // The length edit is usable just while the shoulder is on.
      DisableItem(kShoulderLength, m_record.UseDimShoulder != 0 ? 0 : 1);
      UpdatePreview(kSampleLinear);
    });
  }
  connect(button(kUseCurrentLayer), &QAbstractButton::clicked, this, [this] { OnUseCurrentLayer(); });
  connect(Combo(kLayer), qOverload<int>(&QComboBox::activated), this, [this] {
    // Picking a layer by hand ends the use of the current one. The box has to be cleared too,
    // since ReadControls takes the state from it and would replace the chosen layer.
    m_useCurrentLayer = 0;
    CheckButton(kUseCurrentLayer, 0);
    UpdatePreview(kSampleLinear);
  });
  auto* parts = qobject_cast<QListWidget*>(Item(kParts));
  connect(parts, &QListWidget::itemClicked, this, [this, parts] {
    // Stores the typed colour and width while m_part still names the old part. After the next line
    // the same edits would write into the newly selected part.
    ReadBoundValues();
    m_part = PartOfRow(parts->currentRow());
    ApplyPartRules();
    UpdatePreview(kSampleLinear);
  });
  connect(button(kPartColorSet), &QAbstractButton::clicked, this, [this] {
    if (m_part < 0 || m_part > 5) {
      m_part = 0;
      return;
    }
    // FillPartsList ends by rewriting the part edits from the record, so typed values are saved
    // first.
    ReadBoundValues();
    m_record.PartColorSet[m_part] = m_record.PartColorSet[m_part] == 1 ? 0 : 1;
    // Rebuilds the whole list because the "*" behind a part's name depends on the flag just
    // changed.
    FillPartsList();
    UpdatePreview(kSampleLinear);
  });
  connect(button(kPartWidthSet), &QAbstractButton::clicked, this, [this] {
    if (m_part < 0 || m_part > 5) {
      m_part = 0;
      return;
    }
    ReadBoundValues();
    m_record.PartWidthSet[m_part] = m_record.PartWidthSet[m_part] == 1 ? 0 : 1;
    // Changing the width override also drops the bold setting, as on the leader page.
    m_record.DimTextBold = 0;
    FillPartsList();
    UpdatePreview(kSampleLinear);
  });
  connect(button(kPartWidthDialog), &QAbstractButton::clicked, this, [this] { OnPartWidthDialog(); });
  connect(qobject_cast<QLineEdit*>(Item(kPartColor)), &QLineEdit::textEdited, this, [this](const QString& typed) {
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    // Out-of-range or unfinished input is ignored. The picker is merely kept in step here; the
    // record is written by ReadBoundValues.
    if (ok && number >= 0 && number <= 255)
      m_partPicker->SetColourIndex(number);
  });
  connect(qobject_cast<QLineEdit*>(Item(kColor)), &QLineEdit::textEdited, this, [this](const QString& typed) {
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (ok && number >= 0 && number <= 255)
      m_colorPicker->SetColourIndex(number);
  });
  connect(m_colorPicker, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    // Order matters: the edits are read, then the new colour is stored, then shown. Reading after
    // the assignment would bring the old number back from the edit.
    ReadBoundValues();
    m_colorPicker->SetColourIndex(number);
    m_record.DimColor = number;
    ShowBoundValues();
    UpdatePreview(kSampleLinear);
  });
  connect(m_partPicker, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    ReadBoundValues();
    m_partPicker->SetColourIndex(number);
    // The picker can confirm while no valid part is selected; then nothing is stored.
    if (m_part >= 0 && m_part <= 5)
      m_record.PartColor[m_part] = number;
    ShowBoundValues();
    UpdatePreview(kSampleLinear);
  });
  if (m_leaderEdit) {
    // Editing the arrows makes the leader use its own. m_arrowTouched repeats this outside the
    // record because MergeInto copies another record over m_record; ReadControls then sets
    // UseLeaderArrows again.
    const auto touched = [this] {
      m_record.UseLeaderArrows = 1;
      m_arrowTouched = true;
    };
    for (int id : {kArrowAngle, kArrowLength})
      connect(qobject_cast<QLineEdit*>(Item(id)), &QLineEdit::textEdited, this, touched);
    connect(qobject_cast<QListWidget*>(Item(kArrowType)), &QListWidget::itemClicked, this, [this, touched] {
      touched();
      UpdatePreview(kSampleLeader);
    });
    connect(qobject_cast<QListWidget*>(Item(kVerticalPosition)), &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) {
              m_record.LeaderTextVerticalPosition = item->listWidget()->row(item);
              UpdatePreview(kSampleLeader);
            });
    const std::pair<int, char> letters[] = {{kLeft, 'L'}, {kCenter, 'C'}, {kRight, 'R'}};
    for (const auto& [id, letter] : letters) {
      // The letter is captured by value, because the array does not outlive this method.
      connect(button(id), &QAbstractButton::clicked, this, [this, letter = letter] {
        m_record.LeaderTextJust = letter;
        UpdatePreview(kSampleLeader);
      });
    }
  } else {
    connect(qobject_cast<QListWidget*>(Item(kArrowType)), &QListWidget::itemClicked, this, preview);
    // Asks for the angular sample, as the arc length symbol belongs to angular dimensions.
    connect(Combo(kArcSymbol), qOverload<int>(&QComboBox::activated), this, [this](int index) {
      m_record.AngularArcLengthSymbolPosition = index;
      UpdatePreview(kSampleAngular);
    });
  }
}

// Shows the record's values again after a wheel step and updates what mirrors them: the angle copy
// or one of the pickers. The edits are not read here, so the record must already hold the stepped
// value.
void CDimTabLine::OnWheelStepped(int id) {
  ShowBoundValues();
  const DimSettings& d = m_record;
  if (id == kLineAngle)
    m_angleCopy = d.DimLineAngle;
  else if (id == kColor)
    m_colorPicker->SetColourIndex(d.DimColor);
  else if (id == kPartColor && m_part >= 0 && m_part <= 5)
    m_partPicker->SetColourIndex(d.GetPartColor(m_part));
  UpdatePreview(kSampleLinear);
}

// Fills the list and selects the record's font. A name counts as found when an entry begins with
// it, ignoring case, and the first such entry is selected.
void CDimTabLine::FillFontList() {
  QComboBox* fonts = Combo(kFont);
  const QSignalBlocker quiet(fonts);
  fonts->clear();
  QStringList names;
  GetFontsList().GetFontNames(names);
  const QString current = m_record.GetFontName();
  // A stored font the list does not hold is kept, not swapped for the first entry.
  if (!current.isEmpty() && current != kLineDiffersFont &&
      std::none_of(names.begin(), names.end(),
                   [&](const QString& name) { return name.startsWith(current, Qt::CaseInsensitive); }))
    names.append(current);
  names.append(kLineDiffersFont);
  fonts->addItems(names);
  int selected = 0;
  for (int i = 0; i < names.size(); ++i) {
    // Every string starts with an empty one, so the test for an empty name keeps the search from
    // treating it as a match. The selection then stays at entry 0.
    if (names[i].startsWith(current, Qt::CaseInsensitive) && !current.isEmpty()) {
      selected = i;
      break;
    }
  }
  fonts->setCurrentIndex(selected);
}

// Each entry carries its layer number as item data, and all lookups go through that number instead
// of the visible label. Without a document the list holds at most the record's own layer.
void CDimTabLine::FillLayerList() {
  QComboBox* layers = Combo(kLayer);
  const QSignalBlocker quiet(layers);
  layers->clear();
  QStringList labels;
  if (DrawingDocument* document = m_tabs.Document())
    document->GetLayerNameList(labels, true);
  // The position in the name list is the layer number; a layer without a name is shown by its
  // number.
  for (int i = 0; i < labels.size(); ++i)
    layers->addItem(labels[i].isEmpty() ? QString::number(i) : labels[i], i);
  const int layer = m_record.DimLayer;
  if (layer != -99999 && layer >= 0 && layers->findData(layer) < 0)
    layers->addItem(QString::number(layer), layer);
  // An unset layer gives no selection. A stored layer beyond the names, say 300, was added above
  // and is found here by its data.
  layers->setCurrentIndex(layer == -99999 ? -1 : layers->findData(layer));
}

// With nothing selected the old value is returned, so an unset layer of -99999 survives a change
// of several dimensions.
int CDimTabLine::SelectedLayer(int old) const {
  const QComboBox* layers = Combo(kLayer);
  return layers->currentIndex() < 0 ? old : layers->currentData().toInt();
}

// The leader layout lists three rows, of which row 2 stands for the leader arrows, part 4. In the
// normal layout row and part are the same. A row of -1 passes through and is caught by
// ApplyPartRules.
int CDimTabLine::PartOfRow(int row) const {
  return m_leaderEdit && row == 2 ? DimSettings::kPartLeaderArrows : row;
}

// Inverse of PartOfRow; the two must be changed together.
int CDimTabLine::RowOfPart(int part) const {
  return m_leaderEdit && part == DimSettings::kPartLeaderArrows ? 2 : part;
}

// Loads the record into the controls, correcting some of its fields first. The mode comes from the
// configuration. Values a list cannot show leave it without a selection, and ReadControls skips
// such lists, so the stored value is kept.
void CDimTabLine::FillControls() {
  DimSettings& d = m_record;
  m_mode = GetSettingValues()->DimMode;
  m_angleCopy = d.DimLineAngle;
  m_colorPicker->SetupIndexPicker(d.DimColor);
  // Index 0 is a starting value; FillPartsList below sets the colour of the selected part.
  m_partPicker->SetupIndexPicker(0);
  ShowFlag(kProportional, d.DimTextProportional);
  FillFontList();
  FillLayerList();
  if (QComboBox* tolerance = Combo(kTolerance))
    tolerance->setCurrentIndex(d.TextTol == -99999 ? -1 : d.TextTol);
  auto* types = qobject_cast<QListWidget*>(Item(kArrowType));
  {
    const QSignalBlocker quiet(types);
    types->clear();
    types->addItems(LineArrowEntries());
    const int type = m_leaderEdit ? d.LeaderArrowType : d.ArrowType;
    if (type != -99999)
      types->setCurrentRow(type);
    types->scrollToTop();
  }
  FillPartsList();
  // Moved text is not centred.
  if (std::fabs(d.TextOffsetX) > 0.01 || std::fabs(d.TextOffsetY) > 0.01)
    d.TextCentered = 0;
  // Changing existing dimensions must not move them to the current layer, so the option starts
  // off.
  if (m_changeMode)
    m_useCurrentLayer = 0;
  // Runs after TextCentered was corrected for moved text, so the box shows the corrected flag.
  for (const LineFlagBox& flag : kLineFlags)
    ShowFlag(flag.id, d.*flag.field);
  CheckButton(kUseCurrentLayer, m_useCurrentLayer);
  DisableItem(kShoulderLength, d.UseDimShoulder == 1 ? 0 : 1);
  ShowRadio(kPlacementIds, {0, 1}, d.TextPlacement);
  ShowRadio(kTextDirectionIds, {0, 1}, d.TextDirection);
  ShowRadio(kDirectionIds, {0, 1, 2, 3}, d.DimDirection);
  // A value outside 0 to 6, such as the unset -99999, selects nothing and so remains in the
  // record.
  if (QComboBox* decimals = Combo(kTolDecimals))
    decimals->setCurrentIndex(d.TextTolDecimalValue >= 0 && d.TextTolDecimalValue <= 6 ? d.TextTolDecimalValue : -1);
  if (QComboBox* symbol = Combo(kArcSymbol))
    symbol->setCurrentIndex(d.AngularArcLengthSymbolPosition >= 0 && d.AngularArcLengthSymbolPosition <= 2
                                ? d.AngularArcLengthSymbolPosition
                                : -1);
  // The mode applies to new dimensions. During a change the list is disabled; otherwise an unknown
  // mode is shown as "Single".
  if (QComboBox* mode = Combo(kMode)) {
    DisableItem(kMode, m_changeMode ? 1 : 0);
    if (!m_changeMode)
      mode->setCurrentIndex(m_mode >= 0 && m_mode <= 2 ? m_mode : 0);
  }
  // Kept for comparison in ReadControls, which takes the text just when it differs from this one.
  m_startText = d.DimTextString;
  ShowText(kText, d.DimTextString);
  DisableItem(kText, m_tabs.EditsText() ? 0 : 1);
  ShowRadio(kJustIds, {'L', 'C', 'R'}, d.LeaderTextJust);
  if (auto* positions = qobject_cast<QListWidget*>(Item(kVerticalPosition))) {
    const QSignalBlocker quiet(positions);
    positions->clear();
    positions->addItems(LineVerticalEntries());
    // Outside the list it becomes "Lower Top"; a selection's unset value stays unset.
    if (d.LeaderTextVerticalPosition != -99999 &&
        (d.LeaderTextVerticalPosition < 0 || d.LeaderTextVerticalPosition > 5))
      d.LeaderTextVerticalPosition = 1;
    positions->setCurrentRow(d.LeaderTextVerticalPosition == -99999 ? -1 : d.LeaderTextVerticalPosition);
  }
  // Comes after the corrections above so that the edits show the final record.
  ShowBoundValues();
  m_angleTyped = false;
}

// Collects the controls into the record and returns it. It also writes FilledFontDisplay and
// DimMode to the configuration, so calling it has effects beyond this page. Controls that a layout
// lacks, and lists without a selection, leave their fields as they were.
const DimSettings& CDimTabLine::ReadControls() {
  DimSettings& d = m_record;
  Settings& configuration = *GetSettingValues();
  ReadBoundValues();
  d.SetFontNameString(Combo(kFont)->currentText());
  const int layer = SelectedLayer(d.DimLayer);
  // With no selection and an unset record the result is -99999. A new dimension then gets layer 0,
  // whereas a change keeps the marker.
  d.DimLayer = layer < 0 && !m_changeMode ? 0 : layer;
  if (QComboBox* tolerance = Combo(kTolerance); tolerance && tolerance->currentIndex() >= 0)
    d.TextTol = tolerance->currentIndex();
  if (const int row = qobject_cast<QListWidget*>(Item(kArrowType))->currentRow(); row >= 0) {
    if (m_leaderEdit) {
      d.LeaderArrowType = row;
      // Without an edit of the arrows UseLeaderArrows stays as the record has it, although the
      // type is stored either way.
      if (m_arrowTouched)
        d.UseLeaderArrows = 1;
    } else {
      d.ArrowType = row;
    }
  }
  for (const LineFlagBox& flag : kLineFlags) {
    if (Item(flag.id))
      d.*flag.field = ReadFlag(flag.id, d.*flag.field);
  }
  // A flag of 0 leaves the configuration's value untouched.
  if (d.DimTextFilled != 0)
    configuration.FilledFontDisplay = d.DimTextFilled;
  m_useCurrentLayer = IsButtonChecked(kUseCurrentLayer) ? 1 : 0;
  // Follows the reading of the layer list on purpose, so that the current layer takes precedence
  // over the selected one.
  if (m_useCurrentLayer && !m_changeMode)
    AssignUnlockedLayer(&d.DimLayer, configuration.CurrentLayer);
  if (QComboBox* decimals = Combo(kTolDecimals); decimals && decimals->currentIndex() >= 0)
    d.TextTolDecimalValue = decimals->currentIndex();
  if (QComboBox* symbol = Combo(kArcSymbol); symbol && symbol->currentIndex() >= 0)
    d.AngularArcLengthSymbolPosition = symbol->currentIndex();
  // Only an edited text is taken; an untouched one leaves the record's, so
  // that no page hands an emptied text to the dimension change.
  if (Item(kText)->isEnabled()) {
    if (const QString text = ReadText(kText); text != m_startText && text != QLatin1String("#"))
      d.DimTextString = text;
  }
  if (Item(kProportional))
    d.DimTextProportional = ReadFlag(kProportional, d.DimTextProportional);
  // The justification buttons exist just in the leader layout, where the position list is built
  // with them, so one test covers both.
  if (Item(kLeft)) {
    d.LeaderTextJust = char(ReadRadio(kJustIds, {'L', 'C', 'R'}, d.LeaderTextJust));
    if (const int row = qobject_cast<QListWidget*>(Item(kVerticalPosition))->currentRow(); row >= 0)
      d.LeaderTextVerticalPosition = row;
  }
  d.TextPlacement = ReadRadio(kPlacementIds, {0, 1}, d.TextPlacement);
  d.TextDirection = ReadRadio(kTextDirectionIds, {0, 1}, d.TextDirection);
  d.DimDirection = ReadRadio(kDirectionIds, {0, 1, 2, 3}, d.DimDirection);
  if (QComboBox* mode = Combo(kMode)) {
    if (!m_changeMode && mode->currentIndex() >= 0)
      m_mode = mode->currentIndex();
    // During a change m_mode still holds the value FillControls took from the configuration, and
    // that value is written back.
    configuration.DimMode = m_mode;
  }
  return d;
}

// Several shared handlers ask for the linear sample. In the leader layout each request is turned
// into the leader sample here, so the handlers need no case of their own.
void CDimTabLine::UpdatePreview(int kind) {
  CDimTabPage::UpdatePreview(m_leaderEdit ? kSampleLeader : kind);
}

// Puts this page's control values on top of another record. ReadControls works on m_record, so the
// incoming record is copied there first and the result is copied back at the end. Most fields
// without a control here thus keep the incoming values.
void CDimTabLine::MergeInto(DimSettings& record) {
  // The part edits show one part at a time, and the overrides of the others exist just in
  // m_record. They are saved before CopyFrom replaces them and restored for parts 0 to 4 below.
  const DimSettings saved = m_record;
  m_record.CopyFrom(record);
  ReadControls();
  for (int part = 0; part <= DimSettings::kPartLeaderArrows; ++part) {
    m_record.PartColorSet[part] = saved.PartColorSet[part];
    m_record.PartColor[part] = saved.PartColor[part];
    m_record.PartWidthSet[part] = saved.PartWidthSet[part];
    m_record.PartWidth[part] = saved.PartWidth[part];
  }
  record.CopyFrom(m_record);
}

// Rebuilds the list with its marks, selects the current part again and updates the part controls.
// In the leader layout it also changes the record.
void CDimTabLine::FillPartsList() {
  auto* list = qobject_cast<QListWidget*>(Item(kParts));
  const QSignalBlocker quiet(list);
  list->clear();
  DimSettings& d = m_record;
  // Copies the leader arrow overrides to the dimension arrows, so that both parts hold the same
  // pen while a leader is edited.
  if (m_leaderEdit) {
    const int from = DimSettings::kPartLeaderArrows;
    d.PartColorSet[DimSettings::kPartArrows] = d.PartColorSet[from];
    d.PartColor[DimSettings::kPartArrows] = d.PartColor[from];
    d.PartWidthSet[DimSettings::kPartArrows] = d.PartWidthSet[from];
    d.PartWidth[DimSettings::kPartArrows] = d.PartWidth[from];
  }
  // A part with its colour or width overridden gets a star: a width override on part 0 gives "Dim
  // Text *".
  const auto mark = [&d](int part) {
    return d.PartColorSet[part] == 1 || d.PartWidthSet[part] == 1 ? QStringLiteral("*") : QString();
  };
  list->addItem(QStringLiteral("Dim Text %1").arg(mark(0)));
  list->addItem(QStringLiteral("Dim Line %1").arg(mark(1)));
  if (m_leaderEdit) {
    list->addItem(QStringLiteral("Arrows %1").arg(mark(DimSettings::kPartLeaderArrows)));
  } else {
    list->addItem(QStringLiteral("Arrows %1").arg(mark(2)));
    list->addItem(QStringLiteral("Extensions %1").arg(mark(3)));
  }
  // Clearing the list dropped the selection. The part is translated back to its row, for example
  // part 4 to row 2 in the leader layout.
  list->setCurrentRow(RowOfPart(m_part));
  ApplyPartRules();
}

// Brings the colour and width controls in line with the selected part. An index outside 0 to 5 is
// reset to 0 and the controls are left as they are.
void CDimTabLine::ApplyPartRules() {
  if (m_part < 0 || m_part > 5) {
    m_part = 0;
    return;
  }
  const DimSettings& d = m_record;
  m_partPicker->SetColourIndex(d.GetPartColor(m_part));
  ShowFlag(kPartColorSet, d.PartColorSet[m_part] == 1 ? 1 : 0);
  ShowFlag(kPartWidthSet, d.PartWidthSet[m_part] == 1 ? 1 : 0);
  const bool colour = d.PartColorSet[m_part] == 1;
  // The colour controls are usable just while the colour override is 1; the width edit follows its
  // own flag.
  DisableItem(kPartColorPicker, colour ? 0 : 1);
  DisableItem(kPartColor, colour ? 0 : 1);
  DisableItem(kPartWidth, d.PartWidthSet[m_part] == 1 ? 0 : 1);
  // Refreshes these two edits alone, so text typed into the other edits is not replaced when a
  // part is selected.
  ShowBoundValue(kPartColor);
  ShowBoundValue(kPartWidth);
}

// Switches the list between the current layer and the record's own. With layer 3 selected and
// layer 7 current, switching on stores 3 in DimLayer and shows 7; switching off shows 3 again if
// ReadControls has not replaced DimLayer in between.
void CDimTabLine::OnUseCurrentLayer() {
  ReadBoundValues();
  m_useCurrentLayer = IsButtonChecked(kUseCurrentLayer) ? 1 : 0;
  QComboBox* layers = Combo(kLayer);
  const Settings& configuration = *GetSettingValues();
  if (m_useCurrentLayer) {
    // Must precede the new selection, because afterwards the list no longer tells which layer was
    // chosen.
    if (layers->currentIndex() >= 0)
      m_record.DimLayer = layers->currentData().toInt();
    layers->setCurrentIndex(layers->findData(configuration.CurrentLayer));
  } else if (m_record.DimLayer != -99999) {
    layers->setCurrentIndex(layers->findData(m_record.DimLayer));
  }
  // The choice is remembered for later dimensions, where the constructor reads it again. A change
  // of existing dimensions does not alter it.
  if (!m_changeMode)
    GetSettingValues()->UseCurrentLayerForDims = m_useCurrentLayer;
}

// Takes the width from the dialog into the selected part. Without a valid part, or after a cancel,
// nothing changes.
void CDimTabLine::OnPartWidthDialog() {
  if (m_part < 0 || m_part > 5)
    return;
  CLineWidthDialog picker(this);
  picker.m_width = m_record.GetPartWidth(m_part);
  if (picker.exec() != QDialog::Accepted)
    return;
  m_record.PartWidth[m_part] = picker.m_width;  // the override flag stays as it is
  ShowBoundValues();
  UpdatePreview(kSampleLinear);
}
