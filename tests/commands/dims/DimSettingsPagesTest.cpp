// The pages of the dimension settings dialog: a record shown and read back
// untouched comes back byte for byte, one control changes only its field, and
// the preview of three sample settings matches its stored picture. Then the
// dimension setting sets (a round trip over every field of the set file, a
// name that leaves the "Dims" folder) and the dialog-macro commands.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/dims/CDimSettingsTabCtrlEx.h"
#include "commands/dims/CDimTabFormat.h"
#include "commands/dims/CDimTabLeader.h"
#include "commands/dims/CDimTabLine.h"
#include "commands/dims/CDimensionSettingsDialog.h"
#include "config/CConfiguration.h"
#include "controls/CColourPicker.h"
#include "controls/CEditEx.h"
#include "controls/CPreview.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace dim_settings_pages_test {

// The sample's angles are written in degrees for reading and kept in radians.
constexpr double kDegree = kPi / 180.0;

// A valid record with a value off the default in most fields the pages show.
DimSettings SampleRecord() {
  // The values form a state the dialog accepts unchanged: text above the line, for instance, goes
  // with aligned text. Tests compare whole records against this one, so a new value has to be one
  // the pages can show.
  DimSettings d;
  d.DimColor = 5;
  d.DimLayer = 0;
  d.TextPlacement = 1;
  d.TextDirection = 1;
  d.TextCentered = 0;
  d.DimTextSize = 0.3125;
  d.DimTextSlant = 7.5 * kDegree;
  d.DimTextAspect = 0.85;
  d.TextInlineOffset = 0.0625;
  d.TextAboveOffset = 0.09375;
  d.DimTextBtwnSpace = 0.15;
  d.DimTextProportional = 0;
  d.SetFontNameString(QStringLiteral("ROMANS"));
  d.TextTol = 2;
  // This length and the tolerances beside it need more than the four decimals the fixture sets.
  // 0.0078125 would come back as 0.0078 if an untouched edit were read from its text.
  d.TextTolLower = 0.015625;
  d.TextTolUpper = 0.03125;
  d.TextTolFixed = 0.0078125;
  d.TextTolMult = 2.5;
  d.TextTolDecimalValue = 4;
  d.ExtOffset = 0.1875;
  d.ExtBelow = 0.0625;
  d.ExtAbove = 0.125;
  d.ExtStretch = 0;
  d.ExtDisplay2 = 0;
  d.ArrowType = 3;
  d.ArrowLength = 0.1875;
  d.ArrowAngle = 22.5 * kDegree;
  d.ArrowLocationType = 1;
  d.ArrowDisplay1 = 0;
  d.ProximityFixed = 1;
  d.DimDirection = 2;
  d.DimLineAngle = 12.5 * kDegree;
  d.ShoulderLength = 0.75;
  d.DimTextLineSpacing = 1.25;
  d.DimUnit = 3;
  d.DimAngularDegree = 2;
  d.DimDecimalMode = 0;
  d.DimDecimalValue = 3;
  // This field holds the denominator, here 32nds of a unit, and not a position in the list.
  d.DimFractionalValue = 32;
  d.DimLeadingZeros = 0;
  d.DimShowUnits = 0;
  d.DimShowDash = 0;
  d.DimTextFilled = 1;
  // Each part has a flag and a value for its colour and for its width. The indexes are 0 text, 1
  // dimension line, 2 arrows, 3 extension lines and 4 leader arrows.
  d.PartColorSet[1] = 1;
  d.PartColor[1] = 3;
  d.PartWidthSet[2] = 1;
  d.PartWidth[2] = 4;
  d.PartColorSet[4] = 1;
  d.PartColor[4] = 6;
  d.DimBlotOut = 1;
  d.LeaderTextJust = 'R';
  d.LeaderTextVerticalPosition = 3;
  d.UseLeaderArrows = 1;
  d.LeaderArrowType = 5;
  d.LeaderArrowLength = 0.3;
  d.LeaderArrowAngle = 40 * kDegree;
  d.ShowSecondaryDimension = 1;
  d.SecondaryUnit = 6;
  d.AngularArcLengthSymbolPosition = 2;
  d.UseDimShoulder = 1;
  d.DimShoulderLength = 0.4;
  d.DimShowInchesLessThanFoot = 24;
  d.RadDiaSuppressLineToCenter = 1;
  d.RadDiaStringIncludeSymbology = 1;
  return d;
}

class DimSettingsPagesTest : public ::testing::Test {
protected:
  DimSettingsPagesTest() {
    // These settings lie outside the record but feed the pages or the way they print numbers, so
    // they are fixed to keep the edit texts the same on every run.
    m_harness.Set(&Settings::DimMode, 0);
    m_harness.Set(&Settings::UseCurrentLayerForDims, 0);
    m_harness.Set(&Settings::ApplyToNF, 0);
    m_harness.Set(&Settings::Unit, 1);
    m_harness.Set(&Settings::UnitScale, 1.0);
    m_harness.Set(&Settings::DecimalMode, 1);
    m_harness.Set(&Settings::DecimalValue, 4);
    m_harness.Set(&Settings::DimSettingsRecord, DimSettings());
  }

  // A dialog whose pages show the record.
  std::unique_ptr<CDimensionSettingsDialog> Open(const DimSettings& record) {
    auto dialog = std::make_unique<CDimensionSettingsDialog>(nullptr, &m_harness.Document());
    // The record goes in before InitTabs, so the pages are built from it rather than from the
    // defaults.
    dialog->SetSettings(record);
    dialog->InitTabs();
    return dialog;
  }

  ProgramHarness m_harness;
  // Declared after the harness and before the scope that installs it. Members are destroyed in
  // reverse, so the scope lets go of the service while it still exists.
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

// Field by field, so a failure names the field.
void ExpectSameRecord(const DimSettings& got, const DimSettings& want) {
  // Compares every raw byte at once as hex text, which also catches a change in a field that no
  // test names. The text string is compared on its own below.
  EXPECT_EQ(got.ToRaw().toHex().toStdString(), want.ToRaw().toHex().toStdString());
  EXPECT_EQ(got.DimTextString, want.DimTextString);
}

TEST_F(DimSettingsPagesTest, EachPageReadsBackAnUntouchedRecordUnchanged) {
  const DimSettings record = SampleRecord();
  auto dialog = Open(record);
  CDimSettingsTabCtrlEx& tabs = *dialog->Tabs();
  // The three pages share one record, so it is set again before each load; a fault on one page
  // then cannot show up as a failure of the next.
  for (int page = 0; page < CDimSettingsTabCtrlEx::kPageCount; ++page) {
    SCOPED_TRACE(page);
    tabs.SetSettings(record);
    tabs.LoadPage(page);
    ExpectSameRecord(tabs.ReadPage(page), record);
    // Reading also fills the page's list of refused texts, and values the page wrote itself must
    // not land there.
    EXPECT_TRUE(tabs.Page(page)->Refusals().isEmpty());
  }
  // Through every tab and OK: still the record.
  for (int page : {1, 2, 0})
    tabs.setCurrentIndex(page);
  // The order 1, 2, 0 begins away from the first page, so each step is a real switch that passes
  // the record from the page left to the page entered.
  dialog->accept();
  ASSERT_EQ(dialog->result(), int(QDialog::Accepted));
  ExpectSameRecord(dialog->GetSettings(), record);
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// A change record marks a field that is not to be changed with -99999, with -1 for some choices
// and flags, or with dashes for the font. Each marker has to come back as it is, not as the
// nearest valid choice of a list or check box.
TEST_F(DimSettingsPagesTest, AChangeRecordKeepsItsUnsetFieldsThroughEveryPage) {
  DimSettings record = SampleRecord();
  record.DimFractionalValue = -99999;
  record.DimShowInchesLessThanFoot = -99999;
  record.LeaderTextVerticalPosition = -99999;
  record.DimDecimalMode = -1;
  record.DimAngularDegree = -1;
  record.TextCentered = -1;
  record.ExtDisplay1 = -1;
  record.DimTextSize = -99999.0;
  record.ArrowType = -99999;
  record.LeaderArrowType = -99999;
  record.DimLayer = -99999;
  record.DimColor = -99999;
  record.DimUnit = -99999;
  record.TextTol = -99999;
  record.TextPlacement = -99999;
  record.DimDecimalValue = -99999;
  record.SetFontNameString(QStringLiteral("--------"));
  CDimensionSettingsDialog dialog(nullptr, &m_harness.Document());
  dialog.SetSettings(record);
  // Set before the pages are built, as they have to accept the markers instead of refusing them as
  // bad values.
  dialog.SetChangeMode(nullptr, false, false, 0);
  dialog.InitTabs();
  CDimSettingsTabCtrlEx& tabs = *dialog.Tabs();
  for (int page = 0; page < CDimSettingsTabCtrlEx::kPageCount; ++page) {
    SCOPED_TRACE(page);
    tabs.SetSettings(record);
    tabs.LoadPage(page);
    ExpectSameRecord(tabs.ReadPage(page), record);
  }
}

// act works the control on the loaded page and expect makes the same change on a copy of the
// record. The two are then compared whole, so a side effect on another field fails too.
struct OneControl {
  const char* name;
  int page;
  std::function<void(CDialogEx&)> act;
  std::function<void(DimSettings&)> expect;
};

// The edit has to exist on the page that is passed in; a wrong id fails here with its number in
// the message.
void Type(CDialogEx& page, int id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(page.Item(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

void Press(CDialogEx& page, int id) {
  auto* button = qobject_cast<QAbstractButton*>(page.Item(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

void Pick(CDialogEx& page, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(page.Item(id));
  ASSERT_NE(combo, nullptr) << id;
  combo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated(), so the signal of a user's choice is sent by hand
  // for handlers that listen to it.
  emit combo->activated(index);
}

void PickRow(CDialogEx& page, int id, int row) {
  auto* list = qobject_cast<QListWidget*>(page.Item(id));
  ASSERT_NE(list, nullptr) << id;
  list->setCurrentRow(row);
  // As with the combo box, selecting a row in code does not emit itemClicked, so it follows by
  // hand. The row has to exist, or item() gives null.
  emit list->itemClicked(list->item(row));
}

TEST_F(DimSettingsPagesTest, OneControlChangesOnlyItsField) {
  using L = CDimTabLine;
  using F = CDimTabFormat;
  using R = CDimTabLeader;
  // A list position is not always the stored value: position 1 of the units gives 6 and position 3
  // of the fractions gives 16. Character spacing is typed in percent, so 30 is stored as 0.3. A
  // pressed check box flips what the sample holds, so the second extension line goes from 0 to 1
  // and the centre line option from 1 to 0.
  const OneControl cases[] = {
      {"text size", 0, [](CDialogEx& p) { Type(p, L::kTextSize, QStringLiteral("0.4")); },
       [](DimSettings& d) { d.DimTextSize = 0.4; }},
      {"slant", 0, [](CDialogEx& p) { Type(p, L::kSlant, QStringLiteral("-10")); },
       [](DimSettings& d) { d.DimTextSlant = -10 * kDegree; }},
      {"colour", 0, [](CDialogEx& p) { Type(p, L::kColor, QStringLiteral("200")); },
       [](DimSettings& d) { d.DimColor = 200; }},
      {"extension offset", 0, [](CDialogEx& p) { Type(p, L::kExtOffset, QStringLiteral("0.5")); },
       [](DimSettings& d) { d.ExtOffset = 0.5; }},
      {"tolerance list", 0, [](CDialogEx& p) { Pick(p, L::kTolerance, 3); }, [](DimSettings& d) { d.TextTol = 3; }},
      {"vertical direction", 0, [](CDialogEx& p) { Press(p, L::kDirVertical); },
       [](DimSettings& d) { d.DimDirection = 1; }},
      {"arrow type", 0, [](CDialogEx& p) { PickRow(p, L::kArrowType, 6); }, [](DimSettings& d) { d.ArrowType = 6; }},
      {"second extension", 0, [](CDialogEx& p) { Press(p, L::kExtDisplay2); },
       [](DimSettings& d) { d.ExtDisplay2 = 1; }},
      {"text horizontal implies in-line", 0, [](CDialogEx& p) { Press(p, L::kTextHorizontal); },
       [](DimSettings& d) {
         // Two fields change here because the sample has its text above the line, and horizontal
         // text can stand only in the line.
         d.TextDirection = 0;
         d.TextPlacement = 0;
       }},
      {"arc symbol", 0, [](CDialogEx& p) { Pick(p, L::kArcSymbol, 0); },
       [](DimSettings& d) { d.AngularArcLengthSymbolPosition = 0; }},
      {"unit", 1, [](CDialogEx& p) { Pick(p, F::kUnit, 1); }, [](DimSettings& d) { d.DimUnit = 6; }},
      {"decimal mode", 1, [](CDialogEx& p) { Press(p, F::kDecimal); }, [](DimSettings& d) { d.DimDecimalMode = 1; }},
      {"fraction", 1, [](CDialogEx& p) { Pick(p, F::kFractionalValue, 3); },
       [](DimSettings& d) { d.DimFractionalValue = 16; }},
      {"character spacing", 1, [](CDialogEx& p) { Type(p, F::kCharSpace, QStringLiteral("30")); },
       [](DimSettings& d) { d.DimTextBtwnSpace = 0.3; }},
      {"inches below a foot off", 1, [](CDialogEx& p) { Press(p, F::kInchesBelow); },
       [](DimSettings& d) { d.DimShowInchesLessThanFoot = 0; }},
      {"justification", 2, [](CDialogEx& p) { Press(p, R::kLeft); }, [](DimSettings& d) { d.LeaderTextJust = 'L'; }},
      {"leader arrow length", 2, [](CDialogEx& p) { Type(p, R::kArrowLength, QStringLiteral("0.5")); },
       [](DimSettings& d) { d.LeaderArrowLength = 0.5; }},
      {"leader arrow colour", 2, [](CDialogEx& p) { Type(p, R::kColour, QStringLiteral("9")); },
       [](DimSettings& d) { d.PartColor[4] = 9; }},
      {"suppress line to centre", 2, [](CDialogEx& p) { Press(p, R::kSuppressLine); },
       [](DimSettings& d) { d.RadDiaSuppressLineToCenter = 0; }},
  };
  const DimSettings record = SampleRecord();
  for (const OneControl& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for every case, so no control keeps what an earlier case did to it.
    auto dialog = Open(record);
    CDimSettingsTabCtrlEx& tabs = *dialog->Tabs();
    tabs.SetSettings(record);
    tabs.LoadPage(c.page);
    c.act(*tabs.Page(c.page));
    DimSettings want = record;
    c.expect(want);
    const DimSettings& got = tabs.ReadPage(c.page);
    // Compared by itself so that a wrong text size is reported as a number and not only inside the
    // hex of the record.
    EXPECT_EQ(got.DimTextSize, want.DimTextSize);
    ExpectSameRecord(got, want);
  }
}

// Types three values that cannot be taken and expects two refusals, since a disabled edit is not
// read.
TEST_F(DimSettingsPagesTest, TypedValuesThatDoNotReadKeepTheirFieldsAndAreListed) {
  const DimSettings record = SampleRecord();
  auto dialog = Open(record);
  CDimTabLine& line = *dialog->Tabs()->LinePage();
  Type(line, CDimTabLine::kTextSize, QStringLiteral("abc"));
  Type(line, CDimTabLine::kAspect, QStringLiteral("0"));  // an aspect of 0 has no text
  // Part 0 is shown, and the sample has no width override for it, so this edit is disabled and its
  // 16 is ignored.
  Type(line, CDimTabLine::kPartWidth, QStringLiteral("16"));
  // ReadControls has to run before Refusals is asked, because the reading fills that list.
  ExpectSameRecord(line.ReadControls(), record);
  EXPECT_EQ(line.Refusals().size(), 2) << line.Refusals().join(QLatin1Char('|')).toStdString()
                                       << " (the part width edit is disabled without its override)";
  dialog->accept();
  EXPECT_EQ(dialog->result(), 0);
  // Both refusals are told in one message, not one box each.
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("\"abc\"")));
}

TEST_F(DimSettingsPagesTest, AWheelStepTakesWhatWasTypedAndStepsIt) {
  m_harness.Set(&Settings::WheelIncTextSize, 0.25);
  m_harness.Set(&Settings::WheelIncAngle, 5.0 * kDegree);
  auto dialog = Open(SampleRecord());
  CDimTabLine& line = *dialog->Tabs()->LinePage();
  auto* size = qobject_cast<CEditEx*>(line.Item(CDimTabLine::kTextSize));
  ASSERT_NE(size, nullptr);
  // Typed text that the record does not hold yet. Stepping from it gives 0.5 + 0.25 = 0.75, while
  // stepping from the record's 0.3125 would give 0.5625.
  size->setText(QStringLiteral("0.5"));
  size->OnWheelStep(1);
  m_harness.ProcessEvents();
  // Parses the shown text, so the test does not depend on how the distance is written.
  EXPECT_EQ(GetConfiguration()->ParseDistance(size->text()), 0.75) << size->text().toStdString();
  auto* angle = qobject_cast<CEditEx*>(line.Item(CDimTabLine::kArrowAngle));
  ASSERT_NE(angle, nullptr);
  angle->OnWheelStep(-1);
  m_harness.ProcessEvents();
  const DimSettings& read = line.ReadControls();
  EXPECT_EQ(read.DimTextSize, 0.75);
  // The angle steps from 22.5 down to 17.5 degrees. It is shown as text and converted back to
  // radians, hence the tolerance.
  EXPECT_NEAR(read.ArrowAngle, 17.5 * kDegree, 1e-9);
  EXPECT_TRUE(line.Refusals().isEmpty());
}

// A real wheel notch over an edit, as the user turns it.
void TurnWheel(QWidget& edit, int notches) {
  const QPointF at(edit.width() / 2.0, edit.height() / 2.0);
  // Qt counts 120 units of angle for one notch, so a negative count turns the wheel the other way.
  QWheelEvent wheel(at, edit.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Delivered before the call returns, although the edit may show its new value only after further
  // events.
  QApplication::sendEvent(&edit, &wheel);
}

// Checks that the wheel reads the part selected at that moment, and that both the colours and the
// widths stop at their upper ends.
TEST_F(DimSettingsPagesTest, TheWheelStepsTheColourAndWidthOfThePartShown) {
  DimSettings record = SampleRecord();
  // The sample leaves this part's colour override off, and the colour edit can be stepped only
  // with it on. The width override is already on.
  record.PartColorSet[2] = 1;
  // One below the top, so the first notch reaches 255 and the second has to stay there; the width
  // of 14 does the same at 15.
  record.PartColor[2] = 254;
  record.PartWidth[2] = 14;
  auto dialog = Open(record);
  CDimTabLine& line = *dialog->Tabs()->LinePage();
  auto* parts = qobject_cast<QListWidget*>(line.Item(CDimTabLine::kParts));
  auto* colour = qobject_cast<CEditEx*>(line.Item(CDimTabLine::kPartColor));
  auto* width = qobject_cast<CEditEx*>(line.Item(CDimTabLine::kPartWidth));
  auto* dimColour = qobject_cast<CEditEx*>(line.Item(CDimTabLine::kColor));
  auto* partPicker = qobject_cast<CColourPicker*>(line.Item(CDimTabLine::kPartColorPicker));
  auto* dimPicker = qobject_cast<CColourPicker*>(line.Item(CDimTabLine::kColorPicker));
  // One assertion for all six casts; the code below uses these pointers without further tests.
  ASSERT_TRUE(parts && colour && width && dimColour && partPicker && dimPicker);
  // Selects a part as a click would and confirms that the page has switched. A failed assertion
  // inside a lambda leaves only the lambda.
  const auto choosePart = [&](int row) {
    parts->setCurrentRow(row);
    emit parts->itemClicked(parts->item(row));
    ASSERT_EQ(line.CurrentPart(), row);
  };
  const auto turnAndWait = [&](QWidget& edit, int notches, const QString& shows) {
    TurnWheel(edit, notches);
    // Waits up to ten seconds for the text, because a step may appear with a delay. Where the
    // expected text is already shown, as with the second 255, the wait can end at once, and the
    // readings at the end of the test settle the value.
    EXPECT_TRUE(m_harness.ProcessEventsUntil([&] { return line.GetItemText(CDialogEx::ItemId(&edit)) == shows; }, 10000))
        << line.GetItemText(CDialogEx::ItemId(&edit)).toStdString() << " instead of " << shows.toStdString();
  };

  // The edits bound while part 0 was shown step the part chosen later.
  choosePart(1);
  // Part 1 has colour 3 in the sample, so one notch gives 4, and the picker beside the edit has to
  // follow.
  turnAndWait(*colour, 1, QStringLiteral("4"));
  EXPECT_EQ(partPicker->GetColourIndex(), 4);
  choosePart(2);
  EXPECT_EQ(colour->text(), QStringLiteral("254"));
  turnAndWait(*colour, 1, QStringLiteral("255"));
  turnAndWait(*colour, 1, QStringLiteral("255"));  // held at the top
  EXPECT_EQ(partPicker->GetColourIndex(), 255);
  turnAndWait(*width, 1, QStringLiteral("15"));
  turnAndWait(*width, 1, QStringLiteral("15"));
  // Steps the dimension's own colour from 5 down to 4 while part 2 is selected, so the two colour
  // edits must not be mixed up.
  turnAndWait(*dimColour, -1, QStringLiteral("4"));
  EXPECT_EQ(dimPicker->GetColourIndex(), 4);

  const DimSettings& read = line.ReadControls();
  EXPECT_TRUE(line.Refusals().isEmpty());
  // Part 0 was on show when the page opened. Its unchanged colour and width prove that no step
  // went to it.
  EXPECT_EQ(read.PartColor[0], record.PartColor[0]);
  EXPECT_EQ(read.PartColor[1], 4);
  EXPECT_EQ(read.PartColor[2], 255);
  EXPECT_EQ(read.PartWidth[2], 15);
  EXPECT_EQ(read.PartWidth[0], record.PartWidth[0]);
  EXPECT_EQ(read.DimColor, 4);
}

// The preview of a sample setting against its stored picture. With
// TRELVAR_ACCEPT_PREVIEWS=1 the pictures are written instead (after a
// reviewed change of the drawing code).
void ExpectPreviewMatches(CDimSettingsTabCtrlEx& tabs, int kind, const QString& name) {
  CPreviewWindow frame;
  // The stored pictures have this size, and a different one fails the size test before any pixel
  // is compared.
  frame.resize(304, 166);
  // A new QImage holds undefined pixels, so DrawPreview has to paint the whole frame, background
  // included, for the comparison to be repeatable.
  frame.Picture() = QImage(frame.size(), QImage::Format_RGB32);
  tabs.DrawPreview(frame, kind);
  const QImage picture = frame.Picture().convertToFormat(QImage::Format_RGB32);
  // The folder comes from an environment variable. If it is not set, the path is wrong and the
  // test fails on the picture that cannot be loaded.
  const QString path = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA")) + QStringLiteral("/commands/dims/") +
                       name + QStringLiteral(".png");
  // In this mode the picture is written and nothing is compared, so such a run passes whatever was
  // drawn.
  if (qgetenv("TRELVAR_ACCEPT_PREVIEWS") == "1") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(picture.save(path));
    return;
  }
  QImage stored(path);
  ASSERT_FALSE(stored.isNull()) << "no stored preview " << path.toStdString();
  // Both pictures are brought to one pixel format, so that a difference is one of colour and not
  // of storage.
  stored = stored.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(stored.size(), picture.size());
  int differing = 0;
  int drawn = 0;
  // Takes the top left pixel as the background, which holds as long as no sample draws into that
  // corner.
  const QRgb background = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb a = picture.pixel(x, y);
      const QRgb b = stored.pixel(x, y);
      if (a != background)
        ++drawn;
      // A pixel differs when any one channel is more than 16 apart: 200 against 216 still passes,
      // 200 against 217 does not.
      if (std::abs(qRed(a) - qRed(b)) > 16 || std::abs(qGreen(a) - qGreen(b)) > 16 ||
          std::abs(qBlue(a) - qBlue(b)) > 16)
        ++differing;
    }
  }
  // Guards against an empty drawing, since two blank pictures would match each other perfectly.
  EXPECT_GT(drawn, 100) << name.toStdString() << ": the sample drew next to nothing";
  // A few pixels of anti-aliasing may move; a changed layout moves hundreds.
  EXPECT_LE(differing, 40) << name.toStdString() << ": " << differing << " pixels differ";
}

TEST_F(DimSettingsPagesTest, PreviewsOfThreeSampleSettingsMatchTheirStoredPictures) {
  // Thicker lines would cover more pixels, so the width is fixed for all three pictures.
  m_harness.Set(&Settings::LineWidth, 0);
  {
    SCOPED_TRACE("default linear");
    auto dialog = Open(DimSettings());
    ExpectPreviewMatches(*dialog->Tabs(), CDimTabPage::kSampleLinear, QStringLiteral("preview_linear_default"));
  }
  {
    SCOPED_TRACE("vertical linear, arrows outside, above the line");
    DimSettings d;
    d.DimDirection = 1;
    d.ArrowLocationType = 1;
    d.TextPlacement = 1;
    d.DimTextSize = 0.25;
    auto dialog = Open(d);
    ExpectPreviewMatches(*dialog->Tabs(), CDimTabPage::kSampleLinear, QStringLiteral("preview_linear_vertical"));
  }
  {
    SCOPED_TRACE("leader with its own circle arrows");
    // Gives the leader arrows a type and length of their own, so the picture shows whether the
    // sample uses these or the dimension's arrow fields.
    DimSettings d;
    d.UseLeaderArrows = 1;
    d.LeaderArrowType = 6;
    d.LeaderArrowLength = 0.5;
    d.LeaderEntityOption = 2;
    auto dialog = Open(d);
    ExpectPreviewMatches(*dialog->Tabs(), CDimTabPage::kSampleLeader, QStringLiteral("preview_leader_circle"));
    // The straight sample changes only the sample's copy.
    EXPECT_EQ(dialog->Tabs()->Working().LeaderEntityOption, 2);
  }
}

TEST_F(DimSettingsPagesTest, SamplesStandWhereTheSettingsPutThem) {
  DimSettings d;
  // With a text size of 0 the sample's distances would shrink to nothing, so MakeSample falls back
  // on 0.375, and the numbers below follow from that.
  d.DimTextSize = 0.0;
  d.DimDirection = 1;
  auto dialog = Open(d);
  std::unique_ptr<CDrawObject> vertical = dialog->Tabs()->MakeSample(CDimTabPage::kSampleLinear);
  ASSERT_NE(vertical, nullptr);
  EXPECT_NEAR(vertical->Vertex(0).x, 1.0, 1e-12);
  EXPECT_NEAR(vertical->Vertex(1).x, 1.0, 1e-12);
  EXPECT_NEAR(vertical->Vertex(1).y, 0.375, 1e-12) << "a text size of 0 still gives 0.375";
  EXPECT_NEAR(vertical->Vertex(2).x, 1.0, 1e-12) << "all three points on the line x = 1";
  // Half of 0.375 plus a quarter of 0.375 is 0.1875 + 0.09375 = 0.28125, just past the middle of
  // the line and on it.
  EXPECT_NEAR(vertical->Vertex(2).y, 0.375 / 2 + 0.375 * 0.25, 1e-12);
  d.DimDirection = 0;
  // Only the record changes and no page is loaded again, so the sample has to be made from the
  // record at the time of the call.
  dialog->Tabs()->SetSettings(d);
  std::unique_ptr<CDrawObject> horizontal = dialog->Tabs()->MakeSample(CDimTabPage::kSampleLinear);
  // Along a horizontal line the third point is at the middle, 1 + 0.1875 = 1.1875, and a quarter
  // of 0.375 above it.
  EXPECT_NEAR(horizontal->Vertex(2).x, 1.0 + 0.375 / 2, 1e-12);
  EXPECT_NEAR(horizontal->Vertex(2).y, 0.375 * 0.25, 1e-12) << "S above the middle";
  // 7 is no known sample kind, and the answer is null rather than some default sample.
  EXPECT_EQ(dialog->Tabs()->MakeSample(7), nullptr);
}

// ---- Setting sets

class DimSettingSetsTest : public DimSettingsPagesTest {
protected:
  DimSettingSetsTest() {
    // Deletes everything in the sets folder before each test, so a file left by an earlier run
    // cannot make a load succeed. The folder has to be one the tests may empty.
    QDir(CDimensionSettingsDialog::DimSetFolder()).removeRecursively();
  }
};

// Ties a key of the set file to the comparison of the field it stands for.
struct SetField {
  const char* key;
  std::function<bool(const DimSettings&, const DimSettings&)> same;
};

// The field argument is pasted behind the record's name, so it may also be an array element such
// as PartColor[0].
#define SET_FIELD(key, field) {key, [](const DimSettings& a, const DimSettings& b) { return a.field == b.field; }}
// Reals pass through text in the file and may lose their last digits, so they are compared within
// 1e-7 and not for equality.
#define SET_REAL(key, field) \
  {key, [](const DimSettings& a, const DimSettings& b) { return std::fabs(a.field - b.field) < 1e-7; }}

TEST_F(DimSettingSetsTest, ASavedSetLoadsBackEveryFieldOfTheSetFile) {
  // A new key of the set file needs a row here and, in the saved record below, a value that
  // differs from the default.
  const SetField fields[] = {
      {"DimFont", [](const DimSettings& a, const DimSettings& b) { return a.GetFontName() == b.GetFontName(); }},
      SET_FIELD("DimColor", DimColor), SET_FIELD("ArrowType", ArrowType), SET_REAL("ArrowAngle", ArrowAngle),
      SET_REAL("ArrowLength", ArrowLength), SET_FIELD("ArrowLocationType", ArrowLocationType),
      SET_FIELD("ArrowDisplay1", ArrowDisplay1), SET_FIELD("ArrowDisplay2", ArrowDisplay2),
      SET_REAL("ShoulderLength", ShoulderLength), SET_REAL("ExtOffset", ExtOffset), SET_REAL("ExtBelow", ExtBelow),
      SET_REAL("ExtAbove", ExtAbove), SET_FIELD("ExtStretch", ExtStretch), SET_FIELD("ExtDisplay1", ExtDisplay1),
      SET_FIELD("ExtDisplay2", ExtDisplay2), SET_REAL("DimLineAngle", DimLineAngle),
      SET_FIELD("DimLineDisplay", DimLineDisplay), SET_FIELD("ProximityFixed", ProximityFixed),
      SET_FIELD("RadDiaSuppressLineToCenter", RadDiaSuppressLineToCenter), SET_REAL("DimTextSize", DimTextSize),
      SET_FIELD("TextPlacement", TextPlacement), SET_FIELD("TextDirection", TextDirection),
      SET_FIELD("TextCentered", TextCentered), SET_REAL("TextInlineOffset", TextInlineOffset),
      SET_REAL("TextAboveOffset", TextAboveOffset), SET_FIELD("TextTol", TextTol),
      SET_REAL("TextTolLower", TextTolLower), SET_REAL("TextTolUpper", TextTolUpper),
      SET_REAL("TextTolFixed", TextTolFixed), SET_REAL("TextTolMult", TextTolMult),
      SET_FIELD("TextTolDecimalValue", TextTolDecimalValue), SET_FIELD("TextTolFractionalValue", TextTolFractionalValue),
      SET_FIELD("DimTextProportional", DimTextProportional), SET_REAL("DimTextBtwnSpace", DimTextBtwnSpace),
      SET_REAL("DimTextLineSpacing", DimTextLineSpacing), SET_REAL("DimTextAspect", DimTextAspect),
      SET_REAL("DimTextSlant", DimTextSlant), SET_FIELD("DimTextBold", DimTextBold),
      SET_FIELD("DimTextFilled", DimTextFilled), SET_FIELD("TextDisplay", TextDisplay),
      SET_FIELD("RadDiaStringIncludeSymbology", RadDiaStringIncludeSymbology),
      SET_FIELD("LeaderTextJust", LeaderTextJust), SET_FIELD("LeaderEntityOption", LeaderEntityOption),
      SET_FIELD("LeaderTextVerticalPosition", LeaderTextVerticalPosition),
      SET_FIELD("UseLeaderArrows", UseLeaderArrows), SET_FIELD("LeaderArrowType", LeaderArrowType),
      SET_REAL("LeaderArrowAngle", LeaderArrowAngle), SET_REAL("LeaderArrowLength", LeaderArrowLength),
      SET_FIELD("ShowSecondaryDimension", ShowSecondaryDimension), SET_FIELD("SecondaryUnit", SecondaryUnit),
      SET_FIELD("DimBlotOut", DimBlotOut), SET_FIELD("AngularArcLengthSymbolPosition", AngularArcLengthSymbolPosition),
      SET_FIELD("DimUnit", DimUnit), SET_FIELD("DimShowUnits", DimShowUnits), SET_FIELD("DimShowDash", DimShowDash),
      SET_FIELD("DimDecimalMode", DimDecimalMode), SET_FIELD("DimDecimalValue", DimDecimalValue),
      SET_FIELD("DimFractionalValue", DimFractionalValue), SET_FIELD("DimAngularDegree", DimAngularDegree),
      SET_FIELD("DimLeadingZeros", DimLeadingZeros), SET_FIELD("DimShowInchesLessThanFoot", DimShowInchesLessThanFoot),
      SET_FIELD("UseDimTextColor", PartColorSet[0]), SET_FIELD("DimTextColor", PartColor[0]),
      SET_FIELD("UseDimTextWidth", PartWidthSet[0]), SET_FIELD("DimTextWidth", PartWidth[0]),
      SET_FIELD("UseDimLineColor", PartColorSet[1]), SET_FIELD("DimLineColor", PartColor[1]),
      SET_FIELD("UseDimLineWidth", PartWidthSet[1]), SET_FIELD("DimLineWidth", PartWidth[1]),
      SET_FIELD("UseDimArrowColor", PartColorSet[2]), SET_FIELD("DimArrowColor", PartColor[2]),
      SET_FIELD("UseDimArrowWidth", PartWidthSet[2]), SET_FIELD("DimArrowWidth", PartWidth[2]),
      SET_FIELD("UseLeaderArrowColor", PartColorSet[4]), SET_FIELD("LeaderArrowColor", PartColor[4]),
      SET_FIELD("UseLeaderArrowWidth", PartWidthSet[4]), SET_FIELD("LeaderArrowWidth", PartWidth[4]),
      SET_FIELD("UseDimExtensionColor", PartColorSet[3]), SET_FIELD("DimExtensionColor", PartColor[3]),
      SET_FIELD("UseDimExtensionWidth", PartWidthSet[3]), SET_FIELD("DimExtensionWidth", PartWidth[3]),
  };
  // Starts from the sample and changes the fields it leaves at their defaults. A field still at
  // its default would pass even if the file never held it.
  DimSettings saved = SampleRecord();
  saved.DimTextBold = 1;
  saved.TextTolFractionalValue = 8;
  saved.LeaderEntityOption = 2;
  saved.DimLineDisplay = 0;
  saved.TextDisplay = 0;
  saved.ArrowDisplay2 = 0;
  saved.ExtDisplay1 = 0;
  // The text is now horizontal and above the line, a pair the menus would not leave standing; the
  // file has to bring it back as it was saved.
  saved.TextDirection = 0;
  saved.PartWidthSet[1] = 1;
  saved.PartColorSet[2] = 1;
  saved.PartWidthSet[4] = 1;
  // Gives the text and the extension lines distinct values, colour 20 and width 2 for part 0, 23
  // and 5 for part 3, so that swapped parts are noticed.
  for (int part : {0, 3}) {
    saved.PartColorSet[part] = 1;
    saved.PartColor[part] = 20 + part;
    saved.PartWidthSet[part] = 1;
    saved.PartWidth[part] = 2 + part;
  }
  saved.PartWidth[1] = 7;
  saved.PartColor[2] = 8;
  saved.PartWidth[4] = 9;
  CDimensionSettingsDialog writer;
  writer.SetSettings(saved);
  ASSERT_TRUE(writer.SaveDimSet(QStringLiteral("RoundTrip"), true));
  const QString path = CDimensionSettingsDialog::DimSetFolder() + QStringLiteral("RoundTrip.cfg");
  ASSERT_TRUE(QFileInfo::exists(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(file.readAll());

  // A second dialog, so the loaded values can come only from the file and not from the writer's
  // record.
  CDimensionSettingsDialog reader;  // a fresh record with the defaults
  DimSettings fresh;
  // The saved record has direction 2 and this one has 1, so the direction after loading tells
  // which of them won.
  fresh.DimDirection = 1;
  reader.SetSettings(fresh);
  ASSERT_TRUE(reader.LoadDimSet(QStringLiteral("RoundTrip"), true));
  const DimSettings& loaded = reader.GetSettings();
  for (const SetField& field : fields) {
    // The line break in front keeps a short key from being found inside a longer one, as ArrowType
    // would be in LeaderArrowType.
    EXPECT_TRUE(text.contains(QStringLiteral("\n%1 = ").arg(QLatin1String(field.key)))) << field.key;
    EXPECT_TRUE(field.same(loaded, saved)) << field.key;
    // Tests the table itself: the row fails if the saved value equals the default, since the round
    // trip would then prove nothing.
    EXPECT_FALSE(field.same(DimSettings(), saved)) << field.key << " is not a test of the round trip";
  }
  EXPECT_EQ(loaded.DimDirection, 1) << "loading a set never changes the direction";
  // A new set file follows the current layer: its layer reads -1.
  EXPECT_TRUE(text.contains(QStringLiteral("UseCurrentLayerForDims = TRUE;"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("DimLayer = -1;")));
  EXPECT_EQ(reader.SetName(), QStringLiteral("RoundTrip.cfg"));
}

TEST_F(DimSettingSetsTest, AMacroNameThatLeavesTheDimsFolderIsRefusedAndTheMainFileStaysByteIdentical) {
  const QString main = GetConfiguration()->GetCfgPath() + QStringLiteral("Trelvar.cfg");
  QFile seed(main);
  // Noted before anything is written, because it decides at the end whether the file belongs to
  // this test and may be removed.
  const bool existed = seed.exists();
  QByteArray before;
  if (existed) {
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    before = seed.readAll();
    seed.close();
  } else {
    // Without a main file there would be nothing to overwrite, so a small one is written with
    // mixed entries whose bytes can be compared.
    before = QByteArrayLiteral("Unit = 1;\r\n;Dimension Settings\r\nDimTextSize = 0.5;\r\nSnapMode = 3;\r\n");
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(before);
    seed.close();
  }
  // From inside the Dims folder this name leads to the main configuration file one level up.
  RunMacroText(QStringLiteral("DQ,SA,../Trelvar,!;"));
  // The macro has to run to its end although the save is refused.
  ASSERT_TRUE(m_harness.RunMacroToEnd());
  QFile after(main);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // Compares bytes and not settings, so a file rewritten with equal values but another layout
  // fails as well.
  EXPECT_EQ(after.readAll(), before);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("cannot leave the Dims folder")));
  // The other ways out of the folder: a parent with a backslash, an absolute path, a subfolder and
  // a drive prefix. An empty path is the refusal, and callers have to test for it.
  for (const char* name : {"..\\Trelvar", "/tmp/x", "sub/x", "C:x"})
    EXPECT_TRUE(CDimensionSettingsDialog::DimSetPath(QString::fromLatin1(name)).isEmpty()) << name;
  EXPECT_EQ(CDimensionSettingsDialog::DimSetPath(QStringLiteral("Plain")),
            CDimensionSettingsDialog::DimSetFolder() + QStringLiteral("Plain.cfg"));
  if (!existed)
    QFile::remove(main);
}

TEST_F(DimSettingSetsTest, AMissingSetSaysSoAndChangesNothing) {
  CDimensionSettingsDialog dialog;
  DimSettings record = SampleRecord();
  dialog.SetSettings(record);
  // A failed load reports the missing file and returns false, and the record stays as it was, with
  // no field reset to a default.
  EXPECT_FALSE(dialog.LoadDimSet(QStringLiteral("Nowhere"), true));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("File not found: ")));
  ExpectSameRecord(dialog.GetSettings(), record);
  // A set that cannot be written is reported (a folder stands in its way).
  QDir().mkpath(CDimensionSettingsDialog::DimSetFolder() + QStringLiteral("Blocked.cfg"));
  // A folder that bears the file's name makes the write fail without any change of access rights.
  EXPECT_FALSE(dialog.SaveDimSet(QStringLiteral("Blocked"), true));
  // The list was not cleared in between, so the second entry belongs to the save.
  ASSERT_EQ(m_boxes.Shown().size(), 2u);
  EXPECT_TRUE(m_boxes.Shown()[1].text.contains(QStringLiteral("could not be saved")));
}

TEST_F(DimSettingSetsTest, LoadEnvFillsThePagesFromTheChosenSet) {
  CDimensionSettingsDialog writer;
  writer.SetSettings(SampleRecord());
  ASSERT_TRUE(writer.SaveDimSet(QStringLiteral("Pages"), true));
  auto dialog = Open(DimSettings());
  // Here the set is given by its full path and ending, as a file chooser would supply it, while
  // the other tests pass the bare name.
  ASSERT_TRUE(dialog->LoadDimSet(CDimensionSettingsDialog::DimSetFolder() + QStringLiteral("Pages.cfg"), false));
  auto* size = qobject_cast<QLineEdit*>(dialog->Tabs()->LinePage()->Item(CDimTabLine::kTextSize));
  ASSERT_NE(size, nullptr);
  // Read from the edit and not from the record, which shows that the open page was filled again
  // after the load.
  EXPECT_EQ(GetConfiguration()->ParseDistance(size->text()), 0.3125) << size->text().toStdString();
  dialog->accept();
  EXPECT_EQ(dialog->GetSettings().ArrowType, 3);
  // The saved sample has direction 2, yet the dialog keeps its own, as loading a set leaves the
  // direction alone.
  EXPECT_EQ(dialog->GetSettings().DimDirection, DimSettings().DimDirection);
}

// ---- Dialog-macro commands

class DimDialogMacroTest : public DimSettingsPagesTest {
protected:
  void RunMacro(const QString& text) {
    RunMacroText(text);
    // RunMacroText only hands the text over; the run to the end makes the statements take effect
    // before a test reads the record.
    ASSERT_TRUE(m_harness.RunMacroToEnd());
  }
  const DimSettings& Current() { return GetSettingValues()->DimSettingsRecord; }
};

TEST_F(DimDialogMacroTest, ParametersSetTheRecordAndEndAtTheirStatement) {
  // Names layer 4 so that the macro can give the layer by name and the record can be seen to hold
  // its number.
  m_harness.Document().GetLayerTable().SetLayerName(4, QStringLiteral("DIMLAYER"));
  // The word after TP decides what it sets: the number 0.75 goes to the aspect, while A puts the
  // text above the line. "++" switches a flag on whatever its state. Each "!" closes its dialog,
  // and the next DQ starts from the record just stored.
  RunMacro(QStringLiteral("DQ,TF,main,TZ,6.0,TP,0.75,PC,4,PL,DIMLAYER,DX,++,!;DQ,TP,A,TD,H,TT,N,AT,U,!;"));
  EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown()[0].text.toStdString();
  const DimSettings& d = Current();
  EXPECT_EQ(d.GetFontName(), QStringLiteral("MAIN"));
  EXPECT_EQ(d.DimTextSize, 6.0);
  EXPECT_EQ(d.DimTextAspect, 0.75);
  EXPECT_EQ(d.DimColor, 4);
  EXPECT_EQ(d.DimLayer, 4);
  EXPECT_EQ(d.ProximityFixed, 1);
  // The second statement: its own DQ, not words of the first.
  EXPECT_EQ(d.TextPlacement, 1);
  EXPECT_EQ(d.TextDirection, 0);
  EXPECT_EQ(d.TextTol, 0) << "TT,N changes nothing";
  EXPECT_EQ(d.ArrowType, 5);
  EXPECT_TRUE(m_harness.Processor().IsIdle());
}

TEST_F(DimDialogMacroTest, FlagsPartsAndBadValues) {
  // DP chooses a part and the words after it act on that part: R is the leader arrows, index 4,
  // and A the dimension arrows, index 2. A colour of -1 switches the part's override off. The
  // unreadable size is reported once, and the rest of the statement is still carried out and
  // stored.
  RunMacro(QStringLiteral("DQ,DX,AD,DP,R,W,3,DP,A,C,-1,LA,F,TZ,abc,MS,!;"));
  const DimSettings& d = Current();
  EXPECT_EQ(d.ProximityFixed, 1) << "DX before a command word toggles";
  EXPECT_EQ(d.DimAngularDegree, 1) << "and the word runs";
  EXPECT_EQ(d.PartWidthSet[4], 1);
  EXPECT_EQ(d.PartWidth[4], 3);
  EXPECT_EQ(d.PartColorSet[2], 0);
  EXPECT_EQ(d.UseLeaderArrows, 1);
  EXPECT_EQ(d.LeaderArrowType, 1);
  EXPECT_EQ(d.DimTextSize, 0.5) << "a size that does not read leaves the field";
  EXPECT_EQ(GetSettingValues()->DimMode, 0);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("\"abc\"")));

  // Clears the first message so that the count below belongs to the unknown word alone.
  m_boxes.ClearShown();
  RunMacro(QStringLiteral("DQ,ZZ,!;"));
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.startsWith(QStringLiteral("Unrecognized command in macro")));
  // The message quotes the statement, so the user can find the word in a long macro.
  EXPECT_TRUE(m_boxes.Shown()[0].text.contains(QStringLiteral("DQ,ZZ")));
}

TEST_F(DimDialogMacroTest, SaveAndLoadThroughMacros) {
  // SA saves the record as it stands inside the open dialog, with 0.75. The second statement then
  // moves the stored size to 0.25, so a later 0.75 can only have come from the file.
  RunMacro(QStringLiteral("DQ,TZ,0.75,SA,Macro,!;DQ,TZ,0.25,!;"));
  EXPECT_EQ(Current().DimTextSize, 0.25);
  RunMacro(QStringLiteral("DQ,LO,Macro,!;"));
  EXPECT_EQ(Current().DimTextSize, 0.75);
  // This fixture does not empty the sets folder, so the set may be left from an earlier run, and
  // saving over it has to work without a question.
  EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace dim_settings_pages_test
