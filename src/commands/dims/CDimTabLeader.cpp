// The page "Leader/Radial/Diameter" of the dimension settings.
#include "commands/dims/CDimTabLeader.h"

#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "controls/CColourPicker.h"
#include "controls/InsertCharMenu.h"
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

namespace {

// Index into PartColor, PartColorSet, PartWidth and PartWidthSet for every pen override on this
// page. The handlers write no other part.
constexpr int kLeaderArrowPart = DimSettings::kPartLeaderArrows;

// The row number is what LeaderArrowType stores, so the order is part of the data: "Slash" is row
// 4 and is stored as 4. Moving an entry would change the arrows of existing records.
QStringList LeaderArrowEntries() {
  return {QStringLiteral("Normal-Closed"), QStringLiteral("Normal-Filled"), QStringLiteral("Normal-Open"),
          QStringLiteral("Notched"),       QStringLiteral("Slash"),         QStringLiteral("Circle-UnFilled"),
          QStringLiteral("Circle-Filled")};
}

}  // namespace

// Builds the widgets first and connects them afterwards, because the connections look their
// controls up by id through Item(). The lists stay empty and no value is shown until FillControls
// runs. Each bound edit carries a lambda that returns the address of its record field.
CDimTabLeader::CDimTabLeader(CDimSettingsTabCtrlEx& tabs) : CDimTabPage(kTemplate, tabs) {
  auto* grid = new QGridLayout(this);

  auto* text = new QGroupBox(QStringLiteral("Leader Text Settings"), this);
  auto* textGrid = new QGridLayout(text);
  textGrid->addWidget(new QLabel(QStringLiteral("Vertical Positioning:"), text), 0, 0);
  auto* positions = new QListWidget(text);
  SetItemId(positions, kVerticalPosition);
  positions->setMaximumHeight(110);
  textGrid->addWidget(positions, 1, 0, 1, 2);
  textGrid->addWidget(new QLabel(QStringLiteral("Justification: "), text), 2, 0);
  AddRadios(*textGrid, 3, 0, {kLeft, kCenter, kRight},
            {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, false);
  AddBoundEdit(*textGrid, 4, 0, kShoulder, QStringLiteral("&Shoulder Length:"), Bound::Length,
               [](DimSettings& d) { return &d.ShoulderLength; });
  grid->addWidget(text, 0, 0, 2, 1);

  auto* arrows = new QGroupBox(QStringLiteral("&Leader Arrow Types"), this);
  auto* arrowGrid = new QGridLayout(arrows);
  auto* types = new QListWidget(arrows);
  SetItemId(types, kArrowType);
  types->setMaximumHeight(110);
  arrowGrid->addWidget(types, 0, 0, 1, 2);
  AddCheck(*arrowGrid, 1, 0, kUseLeaderArrows, QStringLiteral("Use Leader Arrows and Arrow Part"));
  AddBoundEdit(*arrowGrid, 2, 0, kArrowAngle, QStringLiteral("&Angle: "), Bound::Angle,
               [](DimSettings& d) { return &d.LeaderArrowAngle; });
  AddBoundEdit(*arrowGrid, 3, 0, kArrowLength, QStringLiteral("&Length:"), Bound::Length,
               [](DimSettings& d) { return &d.LeaderArrowLength; });
  auto* part = new QGroupBox(QStringLiteral("Arrow Part"), arrows);
  auto* partGrid = new QGridLayout(part);
  AddCheck(*partGrid, 0, 0, kColourSet, QStringLiteral("Color"));
  AddBoundEdit(*partGrid, 0, 2, kColour, QString(), Bound::Colour, {},
               [](DimSettings& d) { return &d.PartColor[kLeaderArrowPart]; });
  // Owned by its parent group box through Qt; the member is just a shortcut for the handlers and
  // ApplyArrowRules.
  m_picker = new CColourPicker(part);
  SetItemId(m_picker, kColourPicker);
  partGrid->addWidget(m_picker, 0, 4);
  AddCheck(*partGrid, 1, 0, kWidthSet, QStringLiteral("Width"));
  AddBoundEdit(*partGrid, 1, 2, kWidth, QString(), Bound::Width, {},
               [](DimSettings& d) { return &d.PartWidth[kLeaderArrowPart]; });
  auto* widthButton = new QPushButton(QStringLiteral("..."), part);
  SetItemId(widthButton, kWidthDialog);
  partGrid->addWidget(widthButton, 1, 4);
  arrowGrid->addWidget(part, 4, 0, 1, 2);
  grid->addWidget(arrows, 0, 1, 2, 1);

  auto* radial = new QGroupBox(QStringLiteral("Radial / Diameter"), this);
  auto* radialGrid = new QGridLayout(radial);
  AddCheck(*radialGrid, 0, 0, kSuppressLine, QStringLiteral("Suppress Line to Center"));
  AddCheck(*radialGrid, 1, 0, kIncludeSymbology, QStringLiteral("Include Symbology (R,\u00F8) in String"));
  grid->addWidget(radial, 2, 0);

  auto* textBox = new QWidget(this);
  auto* textBoxGrid = new QGridLayout(textBox);
  textBoxGrid->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("&Leader Text:"), textBox);
  SetItemId(label, kTextLabel);
  textBoxGrid->addWidget(label, 0, 0);
  auto* insert = new QPushButton(QStringLiteral("Insert  \u00B0 \u00B1 \u00A9   >>"), textBox);
  SetItemId(insert, kInsertChar);
  textBoxGrid->addWidget(insert, 0, 1);
  auto* edit = new QPlainTextEdit(textBox);
  SetItemId(edit, kText);
  edit->setMaximumHeight(60);
  textBoxGrid->addWidget(edit, 1, 0, 1, 2);
  grid->addWidget(textBox, 2, 1);
  AddPreviewFrame(*grid, 0, 2, 2);

  const std::pair<int, char> justifications[] = {{kLeft, 'L'}, {kCenter, 'C'}, {kRight, 'R'}};
  for (const auto& [id, letter] : justifications) {
    // The letter is copied into the lambda, since the local array is gone when a click arrives.
    connect(qobject_cast<QAbstractButton*>(Item(id)), &QAbstractButton::clicked, this, [this, letter = letter] {
      m_record.LeaderTextJust = letter;
      UpdatePreview(kSampleLeader);
    });
  }
  // This signal also fires on changes made by code. A row of -1 means that nothing is selected,
  // and changes on a hidden page are ignored.
  connect(positions, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && isVisible()) {
      m_record.LeaderTextVerticalPosition = row;
      UpdatePreview(kSampleLeader);
    }
  });
  // Unlike the signal above, itemClicked comes from the mouse alone, so refilling the list in
  // FillControls does not reach this handler.
  connect(types, &QListWidget::itemClicked, this, [this, types] {
    const int row = types->currentRow();
    if (row < 0)
      return;
    m_record.LeaderArrowType = row;
    // While the leader follows the dimension arrows, FillControls copies ArrowType over
    // LeaderArrowType. The choice is stored in both so that the next fill does not undo it.
    if (m_record.UseLeaderArrows == 0)
      m_record.ArrowType = row;
    UpdatePreview(kSampleLeader);
  });
  connect(qobject_cast<QAbstractButton*>(Item(kUseLeaderArrows)), &QAbstractButton::clicked, this, [this] {
    // The record's value is flipped, not read from the box; any value other than 0 counts as on
    // and becomes 0.
    m_record.UseLeaderArrows = m_record.UseLeaderArrows != 0 ? 0 : 1;
    ApplyArrowRules();
  });
  connect(qobject_cast<QAbstractButton*>(Item(kColourSet)), &QAbstractButton::clicked, this, [this] {
    // ApplyArrowRules rewrites the edits from the record, so text typed but not yet stored has to
    // be read first.
    ReadBoundValues();
    // Just the value 1 means overridden. Both 0 and the unset -99999 turn into 1 here.
    m_record.PartColorSet[kLeaderArrowPart] = m_record.PartColorSet[kLeaderArrowPart] == 1 ? 0 : 1;
    ApplyArrowRules();
    UpdatePreview(kSampleLeader);
  });
  connect(qobject_cast<QAbstractButton*>(Item(kWidthSet)), &QAbstractButton::clicked, this, [this] {
    ReadBoundValues();
    m_record.PartWidthSet[kLeaderArrowPart] = m_record.PartWidthSet[kLeaderArrowPart] == 1 ? 0 : 1;
    m_record.DimTextBold = 0;
    ApplyArrowRules();
    UpdatePreview(kSampleLeader);
  });
  connect(widthButton, &QPushButton::clicked, this, [this] { OnWidthDialog(); });
  // Keeps the picker in step while a number is typed. Text such as "256" or "1x" leaves the picker
  // as it was, and the record gets its value later through ReadBoundValues.
  connect(qobject_cast<QLineEdit*>(Item(kColour)), &QLineEdit::textEdited, this, [this](const QString& typed) {
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (ok && number >= 0 && number <= 255)
      m_picker->SetColourIndex(number);
  });
  connect(m_picker, &CColourPicker::SelectionConfirmed, this, [this](int number) {
    // Must come before PartColor is assigned: read afterwards, the old number still in the edit
    // would replace the picked one.
    ReadBoundValues();
    m_picker->SetColourIndex(number);
    m_record.PartColor[kLeaderArrowPart] = number;
    ShowBoundValues();
    UpdatePreview(kSampleLeader);
  });
  connect(qobject_cast<QAbstractButton*>(Item(kSuppressLine)), &QAbstractButton::clicked, this,
          [this] { m_record.RadDiaSuppressLineToCenter = ReadFlag(kSuppressLine, 0); });
  connect(qobject_cast<QAbstractButton*>(Item(kIncludeSymbology)), &QAbstractButton::clicked, this,
          [this] { m_record.RadDiaStringIncludeSymbology = ReadFlag(kIncludeSymbology, 0); });
  connect(insert, &QPushButton::clicked, this, [this] { ShowInsertCharMenu(Item(kText)); });
  CompactLayouts();
}

// Copies the record into the controls and corrects it on the way: the vertical position is brought
// into range and the leader arrows may be replaced by the dimension arrows. These corrections stay
// in m_record, so they have to precede ShowBoundValues.
void CDimTabLeader::FillControls() {
  DimSettings& d = m_record;
  ShowText(kText, d.DimTextString);
  // ReadControls tests this enabled state, so a disabled text box also protects DimTextString from
  // being overwritten.
  DisableItem(kText, m_tabs.EditsText() ? 0 : 1);
  ShowRadio({kLeft, kCenter, kRight}, {'L', 'C', 'R'}, d.LeaderTextJust);
  ShowFlag(kSuppressLine, d.RadDiaSuppressLineToCenter);
  ShowFlag(kIncludeSymbology, d.RadDiaStringIncludeSymbology);
  auto* positions = qobject_cast<QListWidget*>(Item(kVerticalPosition));
  {
    // Without the blocker, clearing and selecting would run the currentRowChanged handler, which
    // could store a row and redraw the preview during the fill.
    const QSignalBlocker quiet(positions);
    positions->clear();
    positions->addItems({QStringLiteral("Middle Top"), QStringLiteral("Lower Top"), QStringLiteral("Upper Top"),
                         QStringLiteral("Middle Text Box"), QStringLiteral("Middle Bottom"),
                         QStringLiteral("Lower Bottom")});
    // Outside the list it becomes "Lower Top"; a selection's unset value stays unset.
    if (d.LeaderTextVerticalPosition != -99999 &&
        (d.LeaderTextVerticalPosition < 0 || d.LeaderTextVerticalPosition > 5))
      d.LeaderTextVerticalPosition = 1;
    positions->setCurrentRow(d.LeaderTextVerticalPosition == -99999 ? -1 : d.LeaderTextVerticalPosition);
  }
  if (d.UseLeaderArrows == 0) {
    // The leader arrows follow the dimension arrows.
    d.LeaderArrowAngle = d.ArrowAngle;
    d.LeaderArrowType = d.ArrowType;
    d.LeaderArrowLength = d.ArrowLength;
  }
  // A change of existing objects works with separate leader arrows. The flag is forced after the
  // copy above, so a record with 0 still starts from the dimension arrows; set earlier, it would
  // skip that copy.
  if (m_changeMode) {
    d.UseLeaderArrows = 1;
    HideItem(kUseLeaderArrows);
  }
  ShowFlag(kUseLeaderArrows, d.UseLeaderArrows);
  auto* types = qobject_cast<QListWidget*>(Item(kArrowType));
  types->clear();
  types->addItems(LeaderArrowEntries());
  if (d.LeaderArrowType != -99999)
    types->setCurrentRow(d.LeaderArrowType);
  types->scrollToTop();
  InitToolTips();
  // Needed although ApplyArrowRules also shows the values, because that method returns early when
  // the leader arrows are off.
  ShowBoundValues();
  ApplyArrowRules();
  StartTimer(kPreviewTimer, 250);
}

// Collects the bound edits and the text. The other fields were stored by their handlers at the
// moment of the click.
const DimSettings& CDimTabLeader::ReadControls() {
  ReadBoundValues();
  if (Item(kText)->isEnabled()) {
    // A lone "#" stands for the original text and keeps the record's string.
    if (const QString text = ReadText(kText); text != QLatin1String("#"))
      m_record.DimTextString = text;
  }
  return m_record;
}

// Sets the whole arrow group first, then narrows it by the two override flags. With colour
// overridden and width not, the picker and colour edit are usable and the width edit is disabled.
void CDimTabLeader::ApplyArrowRules() {
  const bool off = m_record.UseLeaderArrows == 0;
  for (int id : {kColourSet, kWidthSet, kColourPicker, kColour, kWidth, kArrowType, kArrowAngle, kArrowLength})
    DisableItem(id, off ? 1 : 0);
  if (off)
    return;
  m_picker->SetupIndexPicker(m_record.GetPartColor(kLeaderArrowPart));
  ShowFlag(kColourSet, m_record.PartColorSet[kLeaderArrowPart] == 1 ? 1 : 0);
  ShowFlag(kWidthSet, m_record.PartWidthSet[kLeaderArrowPart] == 1 ? 1 : 0);
  const bool colour = m_record.PartColorSet[kLeaderArrowPart] == 1;
  DisableItem(kColourPicker, colour ? 0 : 1);
  DisableItem(kColour, colour ? 0 : 1);
  DisableItem(kWidth, m_record.PartWidthSet[kLeaderArrowPart] == 1 ? 0 : 1);
  // Replaces whatever is in the edits, so callers that must keep typed text call ReadBoundValues
  // beforehand.
  ShowBoundValues();
}

// Accepting the dialog stores the width and switches the override on, after which ApplyArrowRules
// ticks the box and enables the edit. Cancelling leaves the record unchanged.
void CDimTabLeader::OnWidthDialog() {
  CLineWidthDialog picker(this);
  picker.m_width = m_record.GetPartWidth(kLeaderArrowPart);
  if (picker.exec() != QDialog::Accepted)
    return;
  m_record.PartWidth[kLeaderArrowPart] = picker.m_width;
  m_record.PartWidthSet[kLeaderArrowPart] = 1;
  ApplyArrowRules();
  UpdatePreview(kSampleLeader);
}

bool CDimTabLeader::GetToolTipText(int id, QString& text) {
  // Tested before the general case, since this control is a push button too and would otherwise
  // show its caption as the tip.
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
