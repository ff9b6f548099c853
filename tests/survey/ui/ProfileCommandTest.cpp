// The terrain profile over a tilted plane, whose heights along any section are
// known: the samples, the graph and its labels, the dialog's interval
// reductions, and the command from the picks to the group its paste places.
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "config/CConfiguration.h"
#include "drawing/CUndoManager.h"
#include "entities/CComplexCurve.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/GeomConstants.h"
#include "controls/CEditEx.h"
#include "platform/MessageBoxService.h"
#include "survey/ui/ProfileCommand.h"
#include "support/QStringPrinter.h"
#include "support/TerrainSurfaces.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace profile_command_test {

// z = 100 + x / 2 over [0, 600] x [0, 600], in cells of 60.
double Plane(double x, double /*y*/) { return 100.0 + 0.5 * x; }

// Drives the command below its user interface: a test sets the section's two ends directly, then
// runs the sampling, the drawing or the dialog against one known surface. Members are destroyed in
// reverse order, so the command goes before the harness whose processor it is attached to, and the
// message box scope goes after both.
class ProfileCommandTest : public testing::Test {
protected:
  // Fixes every setting the expected texts depend on. Model lengths are in inches whatever the
  // display unit, so the horizontal interval of 60 is labelled as 5 feet and the vertical interval
  // of 120 as 10 feet.
  ProfileCommandTest() {
    m_harness.Processor().GetCommandTable().RegisterSurveyCommands();
    m_harness.Set(&CConfiguration::Unit, 2);  // feet
    m_harness.Set(&CConfiguration::DecimalValue, 3);
    m_harness.Set(&CConfiguration::DecimalMode, 0);
    m_harness.Set(&CConfiguration::LeadingZeros, 1);
    m_harness.Set(&CConfiguration::ProfileHorzDist, 60.0);
    m_harness.Set(&CConfiguration::ProfileVertDist, 120.0);
    CDrawObjectArray faces;
    AddGridSurface(faces, {0, 0}, 10, 60.0, Plane);
    // Each Detach(0) moves the first face out of the array and into the document, so the array
    // shrinks until the loop ends. The faces then belong to the document's object list, where the
    // sampling looks for them.
    while (!faces.IsEmpty())
      m_harness.Objects().Add(faces.Detach(0));
    m_command.AttachToProcessor(m_harness.Processor());
  }

  // Stands in for the two picks. It samples nothing by itself: a test must still call
  // CollectProfileData or BuildProfileObjects before it reads any result.
  void Section(const CFPoint& start, const CFPoint& end) {
    m_command.m_profile.m_start = start;
    m_command.m_profile.m_end = end;
  }

  // Picks the graph's objects of one type in the order they were drawn, which lets the tests
  // compare them with the samples index by index. The pointers are borrowed from m_objects and
  // must not be kept across another build.
  template <class T>
  std::vector<T*> GraphObjects() {
    std::vector<T*> out;
    for (const auto& object : m_command.m_profile.m_objects) {
      if (auto* typed = dynamic_cast<T*>(object.get()))
        out.push_back(typed);
    }
    return out;
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  CProfileCommand m_command;
};

TEST_F(ProfileCommandTest, SamplesFollowThePlaneAndTheSummaryTakesTheWholeSurface) {
  // From x = 30 to 570: samples every 60 up to the section's length.
  Section({30, 300}, {570, 300});
  m_command.CollectProfileData();
  const std::vector<ProfileData>& samples = m_command.m_profile.m_samples;
  // The section is 540 long, so multiples of 60 give distances 0 to 480. The multiple at 540 would
  // be the end itself and is left out, hence nine samples and not ten.
  ASSERT_EQ(samples.size(), 9u);
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_DOUBLE_EQ(samples[i].distance, 60.0 * double(i));
    EXPECT_NEAR(samples[i].elevation, Plane(30.0 + samples[i].distance, 0), 1e-9) << i;
  }
  // The lowest ground is at the start, x = 30: 100 + 30 / 2 = 115.
  EXPECT_NEAR(m_command.m_profile.m_sampleLow, 115.0, 1e-9);
  // The walk reaches the section's end (x = 570), the resampling stops short of it.
  EXPECT_NEAR(m_command.m_profile.m_sampleHigh, 385.0, 1e-9);
  // The connected surface reaches from 100 to 400, beyond the section.
  EXPECT_DOUBLE_EQ(m_command.m_profile.m_surfaceLow, 100.0);
  // The surface limits come from the whole plane, x = 0 to 600, and stay apart from the sample
  // limits of 115 and 385. The summary text prints the surface limits, while the graph's height is
  // measured from the lowest sample.
  EXPECT_DOUBLE_EQ(m_command.m_profile.m_surfaceHigh, 400.0);
}

TEST_F(ProfileCommandTest, TheGraphDrawsEverySampleAboveItsLabelWithOneDecimalFeet) {
  Section({30, 300}, {570, 300});
  // No CollectProfileData call comes first here: building the objects has to gather the samples as
  // well.
  ASSERT_TRUE(m_command.BuildProfileObjects());
  const double vertical = 120.0;
  const double low = 115.0;
  // The curve and a point at every sample, the elevation drawn 3 V above the lowest.
  const std::vector<CComplexCurve*> curves = GraphObjects<CComplexCurve>();
  ASSERT_EQ(curves.size(), 1u);
  const std::vector<CPointObject*> points = GraphObjects<CPointObject>();
  ASSERT_EQ(curves[0]->GetVertexCount(), 9);
  ASSERT_EQ(points.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const double d = 60.0 * i;
    // At the first sample the height is 115 - 115 + 360 = 360, at the ninth 355 - 115 + 360 = 600.
    // Heights are drawn at the same scale as distances; only the offset of three vertical
    // intervals is added.
    const CFPoint expected(d, Plane(30.0 + d, 0) - low + 3.0 * vertical);
    EXPECT_NEAR(curves[0]->Vertex(i).x, expected.x, 1e-9) << i;
    EXPECT_NEAR(curves[0]->Vertex(i).y, expected.y, 1e-9) << i;
    EXPECT_NEAR(points[size_t(i)]->Vertex(0).y, expected.y, 1e-9) << i;
  }
  // The distance axis is the first object and starts at the graph origin.
  ASSERT_EQ(m_command.m_profile.m_objects[0]->GetTypeCode(), EntityType::kLine);
  EXPECT_EQ(m_command.m_profile.m_objects[0]->Vertex(0), CFPoint(0, 0));
  // The axis spans the full section length of 540, although the last sample lies at 480.
  EXPECT_EQ(m_command.m_profile.m_objects[0]->Vertex(1), CFPoint(540, 0));

  QStringList texts, distances, elevations;
  for (CTextLine* text : GraphObjects<CTextLine>()) {
    texts << text->GetText();
    // Texts are told apart by how they are set: right-justified ones are elevation labels, centred
    // ones below the axis are distance labels. The prefix test keeps the texts that begin with
    // "Elevation" out of the distances.
    if (text->GetSettings().Justification == 'R')
      elevations << text->GetText();
    else if (text->GetSettings().Justification == 'C' && text->Vertex(0).y < 0 &&
             !text->GetText().startsWith(QStringLiteral("Elevation")))
      distances << text->GetText();
  }
  // The limits are those of the surface in feet: 100 / 12 = 8.3, 400 / 12 = 33.3 and a range of
  // 300 / 12 = 25.0. One decimal is printed although the setting asks for three.
  EXPECT_TRUE(texts.contains(QStringLiteral("Elevation :  Min = 8.3'   Max = 33.3'   Range = 25.0'"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("Distance ->")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Elevation ->")));
  EXPECT_EQ(distances, (QStringList{"0.0'", "5.0'", "10.0'", "15.0'", "20.0'", "25.0'", "30.0'", "35.0'", "40.0'"}));
  // From the grid multiple at the lowest sample (115 in) up to the first above the highest (385 in).
  EXPECT_EQ(elevations, (QStringList{"10.0'", "20.0'", "30.0'", "40.0'"}));
  EXPECT_EQ(texts.size(), 3 + 9 + 4);
  // The sample text holds one "distance,elevation" line per sample. Its elevations are true ground
  // heights without the drawing offset: 115 / 12 = 9.6 at the start and 355 / 12 = 29.6 at the
  // ninth sample.
  const QStringList lines =
      m_command.m_profile.m_sampleText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], QStringLiteral("0.0',9.6'"));
  EXPECT_EQ(lines[8], QStringLiteral("40.0',29.6'"));
  // The forced format is given back.
  EXPECT_EQ(GetSettingValues()->DecimalValue, 3);
  EXPECT_EQ(GetSettingValues()->Unit, 2);
  EXPECT_EQ(GetSettingValues()->DecimalMode, 0);

  // Metric units label in metres with one decimal.
  m_harness.Set(&CConfiguration::Unit, 5);
  // A second build on the same section must follow the new unit: the first elevation, 115 inches,
  // is 2.921 metres and prints as 2.9m.
  ASSERT_TRUE(m_command.BuildProfileObjects());
  EXPECT_EQ(m_command.m_profile.m_sampleText.section(QStringLiteral("\r\n"), 0, 0),
            QStringLiteral("0.0m,2.9m"));
}

// An interval longer than the section becomes a whole twentieth of the section's length; one
// larger than the sample range becomes a whole tenth of that range. Either result is raised to 1
// when truncation leaves nothing, because an interval of 0 would never advance along its axis.
TEST_F(ProfileCommandTest, IntervalReductionsNeverReachZero) {
  struct Case {
    const char* name;
    double horizontal, vertical, length;
    bool rangeValid;
    double low, high;
    double wantHorizontal, wantVertical;
  };
  // Traced: 250 / 20 = 12.5 is cut to 12, and 15 / 20 is cut to 0 and raised to 1. A range of 65 -
  // 10 = 55 gives 5.5, cut to 5. Without a valid range the vertical interval has nothing to be
  // compared with and stays at 120.
  const Case cases[] = {
      {"long section, tall range", 600, 120, 2000, true, 0, 500, 600, 120},
      {"section a twentieth", 600, 120, 250, true, 0, 500, 12, 120},
      {"section under 20", 600, 120, 15, true, 0, 500, 1, 120},
      {"zero-length section", 600, 120, 0, true, 0, 500, 1, 120},
      {"range a tenth", 600, 120, 2000, true, 10, 65, 600, 5},
      {"range under 10", 600, 120, 2000, true, 10, 14, 600, 1},
      {"flat range", 600, 120, 2000, true, 20, 20, 600, 1},
      {"no range", 600, 120, 2000, false, 0, 0, 600, 120},
      {"fields below 1", 0.25, -3, 2000, false, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies are needed because the function changes both intervals in place, and the table is
    // const.
    double horizontal = c.horizontal;
    double vertical = c.vertical;
    AdjustProfileIntervals(horizontal, vertical, c.length, c.rangeValid, c.low, c.high);
    EXPECT_EQ(horizontal, c.wantHorizontal);
    EXPECT_EQ(vertical, c.wantVertical);
  }
}

TEST_F(ProfileCommandTest, ApplyOnAShortSectionStillDrawsThePreview) {
  m_harness.Set(&CConfiguration::ProfileHorzDist, 600.0);
  // 15 long and rising 7.5: both reductions would be 0 by truncation.
  Section({200, 300}, {215, 300});
  // The dialog reduces the vertical interval by the sampled range, so the samples have to be
  // gathered before Apply.
  m_command.CollectProfileData();
  CProfileDlg dialog(m_command, m_command.m_profile.SectionLength());
  dialog.Apply();
  EXPECT_TRUE(m_boxes.Shown().empty());
  // Apply writes the reduced intervals back to the settings: 15 / 20 and 7.5 / 10 both truncate to
  // 0 and are raised to 1.
  EXPECT_EQ(GetSettingValues()->ProfileHorzDist, 1.0);
  EXPECT_EQ(GetSettingValues()->ProfileVertDist, 1.0);
  ASSERT_FALSE(dialog.PreviewImage().isNull());
  // The corner pixel serves as the background colour. Counting the pixels that differ from it
  // shows that something was drawn without tying the test to exact line positions.
  const QRgb ground = dialog.PreviewImage().pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < dialog.PreviewImage().height(); ++y)
    for (int x = 0; x < dialog.PreviewImage().width(); ++x)
      drawn += dialog.PreviewImage().pixel(x, y) != ground ? 1 : 0;
  EXPECT_GT(drawn, 100);
  // The preview's objects are gone again.
  EXPECT_TRUE(m_command.m_profile.m_objects.IsEmpty());
}

TEST_F(ProfileCommandTest, AWheelStepStoresTheFieldAndRebuildsThePreview) {
  m_harness.Set(&CConfiguration::WheelIncSize, 24.0);
  Section({30, 300}, {570, 300});
  m_command.CollectProfileData();
  CProfileDlg dialog(m_command, m_command.m_profile.SectionLength());
  // Opening the dialog draws nothing; the first preview comes from Apply or from a changed field.
  ASSERT_TRUE(dialog.PreviewImage().isNull());
  // One step adds the wheel increment of 24 to the vertical field, 120 + 24 = 144. The result is
  // checked only after the pending events have run.
  dialog.m_verticalEdit->OnWheelStep(1);
  m_harness.ProcessEvents();
  // 144 is below the sample range of 270, so Apply keeps it.
  EXPECT_EQ(GetSettingValues()->ProfileVertDist, 144.0);
  EXPECT_EQ(GetSettingValues()->ProfileHorzDist, 60.0);
  EXPECT_FALSE(dialog.PreviewImage().isNull());
}

// Ask stores what the fields say, turned from feet into inches, and applies only the lower limit.
// When the question is cancelled, the settings keep their earlier values whatever was typed.
TEST_F(ProfileCommandTest, PlaceTakesTheFieldsAsTypedButNeverBelowOne) {
  Section({30, 300}, {570, 300});
  m_command.CollectProfileData();
  struct Case {
    const char* vertical;
    const char* horizontal;
    int answer;
    double wantVertical, wantHorizontal;
  };
  // In feet: 0.5 ft is 6 in; 0.01 in would give an elevation label every hundredth of an inch.
  const Case cases[] = {
      {"0.5", "30", IDOK, 6.0, 360.0},
      {"0.0001", "0", IDOK, 1.0, 12.0},
      {"-2", "10", IDOK, 1.0, 120.0},
      {"3", "3", IDCANCEL, 120.0, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical);
    // Every row starts from the same stored intervals, because an accepted row leaves its own
    // values in the settings.
    GetSettingValues()->ProfileVertDist = 120.0;
    GetSettingValues()->ProfileHorzDist = 60.0;
    CProfileDlg dialog(m_command, m_command.m_profile.SectionLength());
    dialog.m_verticalEdit->setText(QString::fromLatin1(c.vertical));
    dialog.m_horizontalEdit->setText(QString::fromLatin1(c.horizontal));
    // The answer must be queued before Ask, which puts its question to the message box service and
    // returns true only for IDOK.
    m_boxes.QueueAnswer(c.answer);
    EXPECT_EQ(dialog.Ask(), c.answer == IDOK);
    EXPECT_DOUBLE_EQ(GetSettingValues()->ProfileVertDist, c.wantVertical);
    EXPECT_DOUBLE_EQ(GetSettingValues()->ProfileHorzDist, c.wantHorizontal);
  }
}

TEST_F(ProfileCommandTest, ASectionOffTheSurfaceSaysWhyThereIsNoGraph) {
  // The plane ends at 600 in both directions, so this section meets no face at all.
  Section({700, 700}, {900, 900});
  m_command.CollectProfileData();
  CProfileDlg dialog(m_command, m_command.m_profile.SectionLength());
  dialog.Apply();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Shown()[0].text, QStringLiteral("No profile create.\n\nMake sure Horizontal Distance "
                                                    "Interval is set small enough for the profile."));
  EXPECT_TRUE(dialog.PreviewImage().isNull());
}

TEST_F(ProfileCommandTest, LockedLayersAndErasedFacesAreNotSampled) {
  // Cells are 60 wide and x = 300 is the edge between the fifth and sixth, so every face falls
  // wholly on one side and none is split between the two groups.
  for (const auto& object : m_harness.Objects()) {
    CFRect r;
    object->GetExtents(r);
    // The faces left of x = 300 on a layer to lock, the rest erased.
    if (r.right <= 300)
      object->SetLayer(3);
    else
      object->SetEraseLevel(kEraseErased);
  }
  // Editing on all layers is switched on first, so that the lock alone accounts for the empty
  // result.
  m_harness.Set(&CConfiguration::AllLayerEdit, 1);
  m_harness.Document().GetLayerTable().SetLocked(3, true);
  Section({30, 300}, {570, 300});
  m_command.CollectProfileData();
  EXPECT_TRUE(m_command.m_profile.m_samples.empty());
  m_harness.Document().GetLayerTable().SetLocked(3, false);
  // Unlocked, but only the current layer may be edited.
  m_harness.Set(&CConfiguration::AllLayerEdit, 0);
  m_command.CollectProfileData();
  EXPECT_TRUE(m_command.m_profile.m_samples.empty());
  m_harness.Set(&CConfiguration::AllLayerEdit, 1);
  m_command.CollectProfileData();
  // Only the unlocked half is left: samples up to x = 300.
  ASSERT_FALSE(m_command.m_profile.m_samples.empty());
  // The section starts at x = 30, so the remaining surface ends 300 - 30 = 270 along it. A larger
  // distance would mean that an erased face had been sampled.
  EXPECT_LE(m_command.m_profile.m_samples.back().distance, 270.0);
}

// Place hands the graph to the paste with matrix, which places it like any
// paste: turned by the wheel, the graph origin on the pick.
TEST_F(ProfileCommandTest, PlacePutsTheGraphAsOneGroupAtThePickAndTheSamplesOnTheClipboard) {
  // The view has to hold both picks on the surface and the paste point at (800, 100), which lies
  // to the right of the surface.
  m_harness.ShowWorld(CFRect(-100, -100, 1100, 800));
  const int before = m_harness.ObjectCount();
  m_harness.TypeCommand(QStringLiteral("PE"));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(),
            QStringLiteral("Enter starting point of cross section> "));
  m_harness.Click(CFPoint(30, 300));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetPrompt(),
            QStringLiteral("Enter ending point of cross section> "));
  // Queued before the second click, because that click completes the section and brings up the
  // question that Place answers.
  m_boxes.QueueAnswer(IDOK);
  m_harness.Click(CFPoint(570, 300));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr) << "the paste places the graph";
  ASSERT_FALSE(m_harness.DelayedCommands().empty());
  // The harness only records the delayed command; it doesn't run by itself here. The test sends
  // the same menu id further down, which keeps the state between Place and the paste open to
  // checks.
  EXPECT_EQ(m_harness.DelayedCommands().back(), std::make_pair(int(CommandIds::kDotPASTEPROFILE), 100));
  EXPECT_EQ(m_harness.ObjectCount(), before) << "nothing is placed before the paste";
  const QByteArray csv = QGuiApplication::clipboard()->mimeData()->data(kCsvMimeType);
  EXPECT_TRUE(csv.startsWith("0.0',")) << csv.toStdString();
  // Each sample is one line with a single comma and a closing line break, so equal counts show
  // that no line is cut short.
  EXPECT_EQ(csv.count("\r\n"), csv.count(',')) << csv.toStdString();

  ASSERT_TRUE(m_harness.SendMenuId(CommandIds::kDotPASTEPROFILE));
  ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand()->GetTitle(), QStringLiteral("Paste with Matrix"));
  // With a quarter turn per step, the single wheel notch of 120 units turns the graph by exactly
  // that angle.
  m_harness.Set(&CConfiguration::WheelIncComponentAngle, kHalfPi);
  m_harness.Wheel(CFPoint(800, 100), 120, Qt::ControlModifier);
  m_harness.Click(CFPoint(800, 100));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  // The whole graph adds a single object to the drawing, a placement whose index is the old count.
  // Its parts live in the component definition that the placement refers to by name.
  ASSERT_EQ(m_harness.ObjectCount(), before + 1);
  auto* placement = dynamic_cast<CComponentPlace*>(m_harness.Objects()[before]);
  ASSERT_NE(placement, nullptr);
  EXPECT_NEAR(placement->Vertex(0).x, 800.0, 1.0);
  EXPECT_NEAR(placement->Vertex(0).y, 100.0, 1.0);
  EXPECT_NEAR(placement->GetAngle(), kHalfPi, 1e-12) << "turned by the wheel";
  CComponentDefinition* definition = m_harness.Document().FindComponentDefinition(placement->GetName());
  ASSERT_NE(definition, nullptr);
  // Axes, three texts, nine labels and points, the curve, four elevation labels.
  EXPECT_EQ(definition->Members().GetSize(), 2 + 3 + 18 + 1 + 4);
  m_harness.Document().UndoLastLevel(false);
  EXPECT_TRUE(m_harness.Objects()[before]->IsErased() || m_harness.ObjectCount() == before);
}

}  // namespace profile_command_test
