// The page "Units/Format/Text" of the dimension settings.
#include "commands/dims/CDimTabFormat.h"

#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "config/Settings.h"
#include "controls/InsertCharMenu.h"
#include "util/EntityTypeCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// Unit codes in the order of FormatUnitEntries, which is not numeric: index 1, "Ft/In", holds code
// 6, and index 2, "Feet", holds code 2. Both lists must change together.
constexpr std::array<int, 6> kFormatUnitOfIndex = {1, 6, 2, 3, 4, 5};
// Limits in inches, in the order of the kInchesBelowList entries: index 1 is 18, shown as 1' 6".
constexpr std::array<int, 5> kFormatInchesBelow = {12, 18, 24, 30, 36};
// Denominators in the order of the kFractionalValue entries. ReadControls spells out the same
// mapping in a switch, so a new entry has to be added there too.
constexpr std::array<int, 6> kFormatFractions = {2, 4, 8, 16, 32, 64};

// The empty last entry, index 6, has no code in kFormatUnitOfIndex. It is what the combo shows for
// a unit that is unknown or not shared by the selection.
QStringList FormatUnitEntries() {
  return {QStringLiteral("Inch"), QStringLiteral("Ft/In"), QStringLiteral("Feet"), QStringLiteral("MM"),
          QStringLiteral("CM"),   QStringLiteral("Meter"), QString()};
}

// The index equals the number of decimals, so DimDecimalValue is stored and shown without a table:
// 3 selects "0.123".
QStringList FormatDecimalEntries() {
  return {QStringLiteral("0."),     QStringLiteral("0.1"),     QStringLiteral("0.12"),     QStringLiteral("0.123"),
          QStringLiteral("0.1234"), QStringLiteral("0.12345"), QStringLiteral("0.123456")};
}

}  // namespace

// Code 6 gives index 1; a code not in the table, such as -99999, gives 6, the empty entry.
int CDimTabFormat::UnitToComboIndex(int unit) {
  for (size_t i = 0; i < kFormatUnitOfIndex.size(); ++i) {
    if (kFormatUnitOfIndex[i] == unit)
      return int(i);
  }
  return 6;
}

// The empty entry (6) and no selection (-1) both answer the old unit, so a mixed or unknown value
// survives being shown and read back unchanged.
int CDimTabFormat::ComboIndexToUnit(int index, int old) {
  return index >= 0 && index < int(kFormatUnitOfIndex.size()) ? kFormatUnitOfIndex[size_t(index)] : old;
}

// Builds the groups first and connects last, because the connections look the controls up by id
// and need them to exist. The ids are also how the fill and read methods reach the controls.
CDimTabFormat::CDimTabFormat(CDimSettingsTabCtrlEx& tabs) : CDimTabPage(kTemplate, tabs) {
  auto* grid = new QGridLayout(this);
  AddCaption(*grid, 0, QStringLiteral("Dimension Numeric Format, Unit, and Text edit"), kCaption);

  auto* unit = new QGroupBox(QStringLiteral("&Unit"), this);
  auto* unitGrid = new QGridLayout(unit);
  AddCombo(*unitGrid, 0, 0, kUnit, QString(), FormatUnitEntries());
  AddCheck(*unitGrid, 1, 0, kSecondaryShown, QStringLiteral("Secondary Unit"));
  AddCombo(*unitGrid, 2, 0, kSecondaryUnit, QString(), FormatUnitEntries());
  grid->addWidget(unit, 1, 0);

  auto* linear = new QGroupBox(QStringLiteral("&Linear"), this);
  auto* linearGrid = new QGridLayout(linear);
  AddRadios(*linearGrid, 0, 0, {kDecimal}, {QStringLiteral("&Decimal")}, false);
  AddCombo(*linearGrid, 0, 2, kDecimalValue, QStringLiteral("Value:"), FormatDecimalEntries());
  AddRadios(*linearGrid, 1, 0, {kFractional}, {QStringLiteral("&Fractional")}, false);
  AddCombo(*linearGrid, 1, 2, kFractionalValue, QStringLiteral("Value:"),
           {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16"),
            QStringLiteral("32"), QStringLiteral("64")});
  // The two buttons stand in separate rows but form one choice.
  auto* decimal = qobject_cast<QRadioButton*>(Item(kDecimal));
  auto* fractional = qobject_cast<QRadioButton*>(Item(kFractional));
  // Each AddRadios call gave its button a group of its own. Moving this one into the group of
  // "Decimal" makes checking either button clear the other.
  fractional->group()->removeButton(fractional);
  decimal->group()->addButton(fractional);
  grid->addWidget(linear, 1, 1);

  auto* spacing = new QGroupBox(QStringLiteral("&Character spacing"), this);
  auto* spacingGrid = new QGridLayout(spacing);
  // The accessor ties the edit to a field of whichever record it is given. ShowBoundValues and
  // ReadBoundValues serve such edits, which is why the spacing fields are not named in
  // FillControls or ReadControls.
  AddBoundEdit(*spacingGrid, 0, 0, kCharSpace, QStringLiteral("Between &Char Space:"), Bound::Percent,
               [](DimSettings& d) { return &d.DimTextBtwnSpace; });
  spacingGrid->addWidget(new QLabel(QStringLiteral("%"), spacing), 0, 2);
  AddBoundEdit(*spacingGrid, 1, 0, kLineSpace, QStringLiteral("Between &Line Space:"), Bound::Percent,
               [](DimSettings& d) { return &d.DimTextLineSpacing; });
  spacingGrid->addWidget(new QLabel(QStringLiteral("%"), spacing), 1, 2);
  AddCheck(*spacingGrid, 2, 0, kProportional, QStringLiteral("&Proportional char spacing"));
  grid->addWidget(spacing, 2, 0);

  auto* angular = new QGroupBox(QStringLiteral("An&gular"), this);
  auto* angularGrid = new QGridLayout(angular);
  AddRadios(*angularGrid, 0, 0, {kDegrees, kDegMinSec, kDegMinSecSymbols},
            {QStringLiteral("&Degrees  (45.5\u00B0)"), QStringLiteral("Deg:&Min:Sec   (45:30:15)"),
             QStringLiteral("Deg\u00B0Min'&Sec\"  (45\u00B030'15\")")},
            true);
  grid->addWidget(angular, 2, 1);

  auto* display = new QGroupBox(QStringLiteral("Displa&y"), this);
  auto* displayGrid = new QGridLayout(display);
  AddCheck(*displayGrid, 0, 0, kLeadingZeros, QStringLiteral("Leading &Zeros"));
  AddCheck(*displayGrid, 0, 2, kShowUnits, QStringLiteral("&Units"));
  AddCheck(*displayGrid, 1, 0, kShowDash, QStringLiteral("&Dash"));
  AddCheck(*displayGrid, 2, 0, kInchesBelow, QStringLiteral("Inches < "));
  AddCombo(*displayGrid, 2, 2, kInchesBelowList, QString(),
           {QStringLiteral("1'"), QStringLiteral("1' 6\""), QStringLiteral("2'"), QStringLiteral("2' 6\""),
            QStringLiteral("3'")});
  grid->addWidget(display, 3, 0);

  auto* textBox = new QWidget(this);
  auto* textGrid = new QGridLayout(textBox);
  textGrid->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("DimText:"), textBox);
  // Widgets made by hand need their id set here, or Item and the text helpers could not find them.
  SetItemId(label, kTextLabel);
  textGrid->addWidget(label, 0, 0);
  auto* insert = new QPushButton(QStringLiteral("Insert  \u00B0 \u00B1 \u00A9   >>"), textBox);
  SetItemId(insert, kInsertChar);
  textGrid->addWidget(insert, 0, 1);
  auto* text = new QPlainTextEdit(textBox);
  SetItemId(text, kText);
  text->setMaximumHeight(60);
  textGrid->addWidget(text, 1, 0, 1, 2);
  grid->addWidget(textBox, 3, 1);

  AddCheck(*grid, 4, 0, kApplyToNF, QStringLiteral("&Apply changes to Numeric Format [NF] and Unit [UN] settings"));
  AddCheck(*grid, 5, 0, kKeepDecimal, QStringLiteral("Keep Dialog values Decimal"));
  AddPreviewFrame(*grid, 1, 2, 3);

  const auto preview = [this] { UpdatePreview(kSampleLinear); };
  // The clicked and activated signals come only from the user, not from setChecked or
  // setCurrentIndex, so filling the page does not set off these handlers.
  for (int id : {kLeadingZeros, kShowUnits, kShowDash, kDecimal, kFractional, kDegrees, kDegMinSec,
                 kDegMinSecSymbols, kSecondaryShown})
    connect(qobject_cast<QAbstractButton*>(Item(id)), &QAbstractButton::clicked, this, preview);
  for (int id : {kDecimalValue, kFractionalValue})
    connect(Combo(id), qOverload<int>(&QComboBox::activated), this, preview);
  // The unit combos have their own handler because a new unit goes into the record, and perhaps
  // into the global settings, before the preview is drawn.
  for (int id : {kUnit, kSecondaryUnit})
    connect(Combo(id), qOverload<int>(&QComboBox::activated), this, [this] { OnUnitChanged(); });
  connect(qobject_cast<QAbstractButton*>(Item(kInchesBelow)), &QAbstractButton::clicked, this,
          [this] { OnInchesBelowClicked(); });
  // Takes effect in the global settings at the click, without waiting for ReadControls.
  connect(qobject_cast<QAbstractButton*>(Item(kKeepDecimal)), &QAbstractButton::clicked, this,
          [](bool on) { GetSettingValues()->KeepDialogValuesDecimal = on ? 1 : 0; });
  connect(insert, &QPushButton::clicked, this, [this] { ShowInsertCharMenu(Item(kText)); });
  CompactLayouts();
}

// Shows m_record, which must have been set before. Fields the selection does not share hold -1 or
// -99999 and appear as an empty choice or a third state, so that ReadControls can leave them
// alone.
void CDimTabFormat::FillControls() {
  const DimSettings& d = m_record;
  const Settings& configuration = *GetSettingValues();
  Combo(kUnit)->setCurrentIndex(UnitToComboIndex(d.DimUnit));
  Combo(kSecondaryUnit)->setCurrentIndex(UnitToComboIndex(d.SecondaryUnit));
  ShowFlag(kSecondaryShown, d.ShowSecondaryDimension);
  // A limit not in the table, including 0, leaves the list without a selection; 24 selects index
  // 2, "2'".
  int below = -1;
  for (size_t i = 0; i < kFormatInchesBelow.size(); ++i) {
    if (kFormatInchesBelow[i] == d.DimShowInchesLessThanFoot)
      below = int(i);
  }
  Combo(kInchesBelowList)->setCurrentIndex(below);
  ShowRadio({kDecimal, kFractional}, {1, 0}, d.DimDecimalMode);
  // The second list gives the stored value for each button: 1 is degrees, 0 is Deg:Min:Sec and 2
  // is the form with symbols. ReadControls must pass the same lists.
  ShowRadio({kDegrees, kDegMinSec, kDegMinSecSymbols}, {1, 0, 2}, d.DimAngularDegree);
  ShowFlag(kLeadingZeros, d.DimLeadingZeros);
  ShowFlag(kShowUnits, d.DimShowUnits);
  ShowFlag(kShowDash, d.DimShowDash);
  // A value the selection does not share (-1 or -99999) shows the third state.
  const bool inchesMixed = d.DimShowInchesLessThanFoot == -1 || d.DimShowInchesLessThanFoot == -99999;
  // A limit of 24 ticks the box, 0 clears it, and -1 or -99999 shows the third state.
  ShowFlag(kInchesBelow, inchesMixed ? -1 : (d.DimShowInchesLessThanFoot > 0 ? 1 : 0));
  CheckButton(kApplyToNF, configuration.ApplyToNF != 0 ? 1 : 0);
  CheckButton(kKeepDecimal, configuration.KeepDialogValuesDecimal != 0 ? 1 : 0);
  // In change mode the values belong to selected objects, so they are not offered as defaults;
  // ReadControls tests m_changeMode again before it copies them.
  DisableItem(kApplyToNF, m_changeMode ? 1 : 0);
  if (m_tabs.EditsText()) {
    ShowText(kText, d.DimTextString);
    SetItemText(kTextLabel, m_tabs.SingleKind() == EntityType::kLeader
                                ? QStringLiteral("Leader Text:")
                                : QStringLiteral("Dim Text: (# = orinial text, && = empty)"));
    DisableItem(kText, 0);
  } else {
    // The text is still shown, but the disabled edit tells ReadControls not to write it back.
    ShowText(kText, d.DimTextString);
    DisableItem(kText, 1);
  }
  // Anything outside 0 to 6 selects nothing, and ReadControls then keeps the stored value.
  Combo(kDecimalValue)->setCurrentIndex(d.DimDecimalValue >= 0 && d.DimDecimalValue <= 6 ? d.DimDecimalValue : -1);
  // An unset fraction of a selection selects nothing and stays unset.
  int fraction = d.DimFractionalValue == -99999 ? -1 : 0;
  // Starts at 1 because index 0 is already the fallback: 16 selects index 3, while 2 or a value
  // not in the table stays at index 0.
  for (size_t i = 1; i < kFormatFractions.size(); ++i) {
    if (kFormatFractions[i] == d.DimFractionalValue)
      fraction = int(i);
  }
  Combo(kFractionalValue)->setCurrentIndex(fraction);
  ShowFlag(kProportional, d.DimTextProportional);
  InitToolTips();
  ShowBoundValues();
  // Must follow the ShowFlag calls above, since the rules look at the state of the "Inches <"
  // button.
  ApplyEnablingRules();
  StartTimer(kPreviewTimer, 250);
}

// Writes into the page's own record and answers it; the tab control copies it into the working
// record where needed. It also updates the global settings, so even a plain read has an effect
// outside the page.
const DimSettings& CDimTabFormat::ReadControls() {
  DimSettings& d = m_record;
  Settings& configuration = *GetSettingValues();
  ReadBoundValues();
  d.DimUnit = ComboIndexToUnit(Combo(kUnit)->currentIndex(), d.DimUnit);
  d.SecondaryUnit = ComboIndexToUnit(Combo(kSecondaryUnit)->currentIndex(), d.SecondaryUnit);
  d.ShowSecondaryDimension = ReadFlag(kSecondaryShown, d.ShowSecondaryDimension);
  d.DimDecimalMode = ReadRadio({kDecimal, kFractional}, {1, 0}, d.DimDecimalMode);
  d.DimAngularDegree = ReadRadio({kDegrees, kDegMinSec, kDegMinSecSymbols}, {1, 0, 2}, d.DimAngularDegree);
  if (const int index = Combo(kDecimalValue)->currentIndex(); index >= 0)
    d.DimDecimalValue = index;
  // -2 stands for an unset value with nothing chosen, and leaves the field unset. Index 3, and no
  // selection while the field holds a value, both reach the default and store 16.
  switch (Combo(kFractionalValue)->currentIndex() < 0 && d.DimFractionalValue == -99999 ? -2
                                                                                    : Combo(kFractionalValue)->currentIndex()) {
    case -2:
      break;
    case 0:
      d.DimFractionalValue = 2;
      break;
    case 1:
      d.DimFractionalValue = 4;
      break;
    case 2:
      d.DimFractionalValue = 8;
      break;
    case 4:
      d.DimFractionalValue = 32;
      break;
    case 5:
      d.DimFractionalValue = 64;
      break;
    default:
      d.DimFractionalValue = 16;
      break;
  }
  d.DimLeadingZeros = ReadFlag(kLeadingZeros, d.DimLeadingZeros);
  d.DimShowUnits = ReadFlag(kShowUnits, d.DimShowUnits);
  d.DimShowDash = ReadFlag(kShowDash, d.DimShowDash);
  // A negative answer matches neither branch below, so the stored limit stays as it is.
  const int below = ReadFlag(kInchesBelow, 1);
  if (below == 0) {
    d.DimShowInchesLessThanFoot = 0;
  } else if (below > 0) {
    QComboBox* list = Combo(kInchesBelowList);
    // Ticking the box without choosing a limit means the first one, 12 inches. The selection also
    // has to exist before the table is indexed, as -1 would read outside it.
    if (list->currentIndex() < 0)
      list->setCurrentIndex(0);
    d.DimShowInchesLessThanFoot = kFormatInchesBelow[size_t(list->currentIndex())];
  }
  d.DimTextProportional = ReadFlag(kProportional, d.DimTextProportional);
  // The text is taken only from an edit that is visible and enabled, so a selection of several
  // objects keeps its texts. A lone "#", the sign for the original text, is not stored.
  if (const QString text = ReadText(kText); text != QLatin1String("#") && IsItemHidden(kText) == false &&
                                            Item(kText)->isEnabled())
    d.DimTextString = text;
  configuration.ApplyToNF = IsButtonChecked(kApplyToNF) ? 1 : 0;
  configuration.KeepDialogValuesDecimal = IsButtonChecked(kKeepDecimal) ? 1 : 0;
  // Comes after all the fields are read, so the global numeric format receives the values just
  // entered and not the earlier ones.
  if (configuration.ApplyToNF && !m_changeMode) {
    configuration.Unit = d.DimUnit;
    configuration.DecimalMode = d.DimDecimalMode;
    configuration.AngularDegree = d.DimAngularDegree;
    configuration.LeadingZeros = d.DimLeadingZeros;
    configuration.ShowUnits = d.DimShowUnits;
    configuration.DecimalValue = d.DimDecimalValue;
    configuration.FractionalValue = d.DimFractionalValue;
    configuration.ShowDash = d.DimShowDash;
  }
  return d;
}

// The rules are applied after each preview, so the click handlers that end here need no call of
// their own.
void CDimTabFormat::UpdatePreview(int kind) {
  CDimTabPage::UpdatePreview(kind);
  ApplyEnablingRules();
}

void CDimTabFormat::ApplyEnablingRules() {
  // Only 0 disables the list; a mixed value leaves it enabled, so a secondary unit can still be
  // chosen for the whole selection.
  DisableItem(kSecondaryUnit, m_record.ShowSecondaryDimension == 0 ? 1 : 0);
  DisableItem(kInchesBelowList, IsButtonChecked(kInchesBelow) ? 0 : 1);
}

// Reads just the unit fields, not the whole page, so half-typed text in the other edits is not
// read by this handler itself.
void CDimTabFormat::OnUnitChanged() {
  DimSettings& d = m_record;
  d.DimUnit = ComboIndexToUnit(Combo(kUnit)->currentIndex(), d.DimUnit);
  d.SecondaryUnit = ComboIndexToUnit(Combo(kSecondaryUnit)->currentIndex(), d.SecondaryUnit);
  d.ShowSecondaryDimension = ReadFlag(kSecondaryShown, d.ShowSecondaryDimension);
  Settings& configuration = *GetSettingValues();
  // The global unit follows at once under the same condition ReadControls uses: the box is ticked
  // and the dialog is not in change mode.
  if (IsButtonChecked(kApplyToNF) && !m_changeMode)
    configuration.Unit = d.DimUnit;
  UpdatePreview(kSampleLinear);
}

void CDimTabFormat::OnInchesBelowClicked() {
  if (IsButtonChecked(kInchesBelow)) {
    QComboBox* list = Combo(kInchesBelowList);
    // Chooses the first limit when none is selected, so the index below stays within the table: a
    // first tick stores 12.
    if (list->currentIndex() < 0)
      list->setCurrentIndex(0);
    m_record.DimShowInchesLessThanFoot = kFormatInchesBelow[size_t(list->currentIndex())];
  }
  UpdatePreview(kSampleLinear);
}

// The insert button has its own text because its caption is mostly symbols. Other push buttons
// show their caption; check boxes, radio buttons and edits are not QPushButton objects and answer
// false.
bool CDimTabFormat::GetToolTipText(int id, QString& text) {
  if (id == kInsertChar) {
    text = QStringLiteral("Insert Char Symbols");
    return true;
  }
  if (auto* button = qobject_cast<QPushButton*>(Item(id))) {
    text = button->text();
    return true;
  }
  return false;
}
