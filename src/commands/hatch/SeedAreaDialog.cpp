// The seed area dialog: every refresh recomputes the value texts with the
// area settings' decimal places and rebuilds the place text.
#include "commands/hatch/SeedAreaDialog.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/measure/AreaOptionsDlg.h"
#include "commands/measure/ValueTextHelpers.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "controls/CButtonEx.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the last measured area in four rows and turns the ticked ones into a text for the drawing.
// Refresh computes the value texts, and BuildPlaceText joins them with the prefixes and suffixes
// from the settings. The ticks are kept in the settings: StoreIncludes copies them there from the
// check boxes, and BuildPlaceText does so before it reads them. The dialog does not close itself;
// its ways out lead through EndCommand, which saves the placement and asks the owning command to
// cancel, and that command then destroys the dialog.
constexpr double kAreaDlgSqInPerAcre = 144.0 * 43560.0;
constexpr double kAreaDlgSqMPerSqIn = 0.0254 * 0.0254;
const QString kSeedAreaPlacement = QStringLiteral("Dialog\\SeedArea7");
constexpr int kPlaceDelayMs = 150;

struct SeedAreaRow {
  const char* label;
  int check;
  int field;
  const char* tip;
};
// The order area, acres, hectares, perimeter is shared by index with the included, targets and
// parts arrays and with m_texts. A row moved here must move in all of them, or a tick would govern
// another value.
constexpr SeedAreaRow kSeedAreaRows[4] = {
    {"Area sq:", CSeedAreaDialog::kIncludeArea, CSeedAreaDialog::kAreaText, "Include Area in Place Text"},
    {"Acres:", CSeedAreaDialog::kIncludeAcres, CSeedAreaDialog::kAcreText, "Include Acres in Place Text"},
    {"Hectares:", CSeedAreaDialog::kIncludeHectares, CSeedAreaDialog::kHectareText,
     "Include Hectares in Place Text"},
    {"Perimeter:", CSeedAreaDialog::kIncludePerimeter, CSeedAreaDialog::kPerimeterText,
     "Include Perimeter in Place Text"},
};

}  // namespace

CSeedAreaDialog::CSeedAreaDialog(CCommand& owner, double area, double perimeter)
    : CDialogEx(kTemplateId), m_owner(owner), m_area(area), m_perimeter(perimeter) {
  setWindowTitle(QStringLiteral("Seed Area"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const Settings& settings = *GetSettingValues();
  const int included[4] = {settings.IncludeAreaText, settings.IncludeAcreText, settings.IncludeHectareText,
                           settings.IncludePerimeterText};
  int row = 0;
  for (const SeedAreaRow& r : kSeedAreaRows) {
    auto* check = new QCheckBox(QString::fromLatin1(r.label), this);
    SetItemId(check, r.check);
    check->setChecked(included[row] != 0);
    // Qt emits clicked for the user's clicks but not for setChecked, so restoring the ticks above
    // does not run Refresh on a half-built dialog.
    connect(check, &QCheckBox::clicked, this, [this] { Refresh(false); });
    grid->addWidget(check, row, 0);
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    SetItemId(field, r.field);
    grid->addWidget(field, row, 1);
    SetItemToolTip(r.check, QString::fromLatin1(r.tip));
    ++row;
  }
  auto* buttons = new QHBoxLayout;
  const struct {
    const char* text;
    int id;
    const char* tip;
    int bitmap;
  } buttonRows[] = {{"Place Text", kPlaceText, "Place text string", 488},
                    {"Settings", kSettings, "Set Prefix/Suffix for Area string", 441},
                    {"Close", 1, nullptr, 0}};
  for (const auto& b : buttonRows) {
    auto* button = new CButtonEx(QString::fromLatin1(b.text), this);
    SetItemId(button, b.id);
    if (b.bitmap != 0)
      SetupBitmapTextButton(*button, b.bitmap);
    else
      button->SetTextStyle(CButtonEx::kCentred);
    if (b.tip)
      button->setToolTip(QString::fromLatin1(b.tip));
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  // The buttons are found by item id, so this has to come after the loop that assigned the ids.
  connect(qobject_cast<QAbstractButton*>(Item(kPlaceText)), &QAbstractButton::clicked, this,
          [this] { PlaceText(); });
  connect(qobject_cast<QAbstractButton*>(Item(kSettings)), &QAbstractButton::clicked, this,
          [this] { OpenSettings(); });
  connect(qobject_cast<QAbstractButton*>(Item(1)), &QAbstractButton::clicked, this, [this] { reject(); });

  RestorePlacement(kSeedAreaPlacement, 0);
  // Fills the fields and the tooltip for the first time; false keeps a newly opened dialog from
  // placing text by itself.
  Refresh(false);
}

void CSeedAreaDialog::SetValues(double area, double perimeter) {
  m_area = area;
  m_perimeter = perimeter;
}

void CSeedAreaDialog::StoreIncludes() const {
  Settings& s = *GetSettingValues();
  int* targets[4] = {&s.IncludeAreaText, &s.IncludeAcreText, &s.IncludeHectareText, &s.IncludePerimeterText};
  for (int i = 0; i < 4; ++i) {
    bool on = false;
    GetButtonCheckBool(kSeedAreaRows[i].check, on);
    *targets[i] = on ? 1 : 0;
  }
}

QString CSeedAreaDialog::BuildPlaceText(const QString& separator) const {
  // Takes the ticks over first, so the text follows the boxes as they stand now. The method is
  // const for the dialog but does write the settings.
  StoreIncludes();
  const Settings& s = *GetSettingValues();
  const struct {
    int include;
    const QString& prefix;
    const QString& suffix;
  } parts[4] = {{s.IncludeAreaText, s.AreaPrefixText, s.AreaSuffixText},
                {s.IncludeAcreText, s.AcrePrefixText, s.AcreSuffixText},
                {s.IncludeHectareText, s.HectarePrefixText, s.HectareSuffixText},
                {s.IncludePerimeterText, s.PerimeterPrefixText, s.PerimeterSuffixText}};
  QString text;
  for (int i = 0; i < 4; ++i) {
    if (parts[i].include == 0)
      continue;
    if (!parts[i].prefix.isEmpty())
      text += parts[i].prefix + QLatin1Char(' ');
    text += m_texts[i];
    if (!parts[i].suffix.isEmpty())
      text += QLatin1Char(' ') + parts[i].suffix;
    text += separator;
  }
  // Each part is followed by the separator, and the last one is cut off here character by
  // character. With " / ", "Area: 120.00 sf / 44.00 / " becomes "Area: 120.00 sf / 44.00". With
  // nothing ticked the text is empty and the loop does not run.
  while (!text.isEmpty() && separator.contains(text.back()))
    text.chop(1);
  return text;
}

void CSeedAreaDialog::Refresh(bool autoPlace) {
  Settings& settings = *GetSettingValues();
  const int areaPlaces = settings.AreaDecimalValue;
  const int acrePlaces = settings.AcreDecimalValue;
  {
    // AreaToDecimalText has no argument for the places, so the general setting is changed for this
    // block only; the savers put both settings back at its end.
    CTemp::Saver<int> places(&settings.DecimalValue);
    CTemp::Saver<int> units(&settings.ShowUnits);
    settings.DecimalValue = areaPlaces;
    settings.ShowUnits = 0;
    m_texts[0] = AreaToDecimalText(m_area, false);
    m_texts[3] = DistanceToTextPrec(m_perimeter, areaPlaces, false);
  }
  // Acres and hectares share one setting for their places. With 2 places, 3136320 square inches
  // give "0.50" acres and "0.20" hectares.
  m_texts[1] = QString::asprintf("%1.*f", acrePlaces, m_area / kAreaDlgSqInPerAcre);
  m_texts[2] = QString::asprintf("%1.*f", acrePlaces, m_area * kAreaDlgSqMPerSqIn / 10000.0);
  // Needs the m_texts filled above; earlier, the tooltip would show the previous area's values.
  SetItemToolTip(kPlaceText, BuildPlaceText(QStringLiteral(" / ")));
  for (int i = 0; i < 4; ++i)
    SetItemText(kSeedAreaRows[i].field, m_texts[i]);
  // Only a new area arriving in an open dialog passes true; ticks and changed settings never place
  // text. This stays last because placing ends the command.
  if (autoPlace && settings.AutoPlaceText != 0)
    PlaceText();
}

void CSeedAreaDialog::PlaceText() {
  // A carriage return as separator puts each included value on a line of its own.
  CopyTextToClipboard(BuildPlaceText(QStringLiteral("\r")), true);
  // Fetched before EndCommand; from there on only this local pointer is used, so nothing depends
  // on the dialog or its command still existing.
  CCommandProcessor* processor = m_owner.GetProcessor();
  EndCommand();
  if (processor == nullptr)
    return;
  // The placing command starts once the seed area command has gone.
  QTimer::singleShot(kPlaceDelayMs, processor, [processor] {
    processor->GetHost().SendCommand(static_cast<int>(CommandIds::kSlashPLACECLIPBOARDTEXT));
  });
}

void CSeedAreaDialog::OpenSettings() {
  CAreaOptionsDlg options(m_area, m_perimeter, this);
  options.exec();
  // Runs however the options dialog was left, so changed places, prefixes or suffixes show at
  // once.
  Refresh(false);
}

void CSeedAreaDialog::EndCommand() {
  SavePlacement(kSeedAreaPlacement);
  m_owner.PostCancelCommand();
}

void CSeedAreaDialog::reject() {
  // The base reject is not called, so the window stays until the owner's OnCancel destroys it. The
  // Close button comes this way, too.
  StoreIncludes();
  EndCommand();
}

void CSeedAreaDialog::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself; it goes with the command. The
  // ticks need no storing here, since each click on a box already stored them through Refresh.
  event->ignore();
  EndCommand();
}
