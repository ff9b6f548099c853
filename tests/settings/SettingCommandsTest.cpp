// The toggle and setting commands in the program's harness: each toggle flips
// its setting and back, says so on the prompt line, and the menu check and
// status cell follow; the toggles with more to do, the fixed setters, and a
// toggle switched while a line command waits.
#include "app/ui/CStatusBar.h"
#include "app/ui/CVantroView.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBarLayouts.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/FakeConfigServices.h"
#include "config/LengthUnits.h"
#include "config/Warnings.h"
#include "entities/CLine.h"
#include "settings/SettingCommands.h"
#include "support/ProgramHarness.h"
#include "support/GeometryExpectations.h"
#include "support/QStringPrinter.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"
#include "commands/CMacroProcessor.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <QImage>

#include <numbers>
#include <optional>

using namespace PromptPane;

namespace {

// Drives the setting commands through the program harness as typed codes, menu ids and macro text,
// then checks the stored setting, the prompt line, the menu check and the status cell. The
// settings are one shared object, so tests change them through the harness or put them back
// themselves. A table covers the plain toggles; the tests after it take up toggles with side
// effects, fixed setters, commands that wait for a value, and commands run while a line waits for
// its end.
Settings& S() {
  return *GetSettingValues();
}

// Runs a code as the user does: typed, or by its id when the code is hidden.
void RunToggle(ProgramHarness& h, const char* code, quint32 id) {
  // A leading dot marks a code that is sent by its menu id instead of being typed. The assertion
  // ends just this helper, so the caller's checks still run after a failure.
  if (code[0] == '.')
    ASSERT_TRUE(h.SendMenuId(id)) << code;
  else
    h.TypeCommand(QString::fromLatin1(code));
}

QString LastPrompt(const ProgramHarness& h) {
  return h.Prompts().isEmpty() ? QString() : h.Prompts().last();
}

// Builds the menu state from the present settings on each call. An empty result means that no item
// of this id carries a check mark, which differs from an item that is unchecked.
std::optional<bool> MenuCheck(quint32 id) {
  std::optional<bool> checked;
  for (const MenuItemUpdate& u : MenuItemUpdates(S(), MenuUpdateState{}, false)) {
    if (u.id == id && u.checked)
      checked = u.checked;
  }
  return checked;
}

// Asks the view to fill an update for the one pane, the same call that supplies the pane's text in
// the entry mode test.
bool PaneHighlighted(CVantroView& view, quint32 pane) {
  StatusPaneUpdate update;
  update.id = pane;
  view.UpdateStatusPane(update);
  return update.highlighted;
}

// A setting that the test puts back.
class Restore {
public:
  // Holds a reference, so the field must outlive this object. The value is taken at construction,
  // so it has to be built before the test changes the field.
  explicit Restore(int& field) : m_field(field), m_saved(field) {}
  ~Restore() { m_field = m_saved; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

private:
  int& m_field;
  int m_saved;
};

struct ToggleCase {
  const char* code;
  quint32 id;
  // A function instead of a reference, so the settings are looked up when a test calls it and not
  // while the static table is being built.
  int& (*field)();
  const char* message;  // %1 is the state; null: nothing is shown
  bool menuChecked;     // a menu item of the id carries a check mark
  quint32 pane;         // the status cell showing it, or 0
};

// The lambda captures nothing and therefore converts to the plain function pointer in the table.
#define FIELD(expr) []() -> int& { return expr; }

// Rows may share an id or a field. "CF" and "KF" are two codes for one toggle, while "PF" and "T1"
// share an id but switch different fields, so the menu check is tested on the first alone.
// "/SNAPX" and "/SNAPXREFS" switch the same field, the first with a message and the second
// silently.
const ToggleCase kToggles[] = {
    {"OR", 33000, FIELD(S().OrthoMode), "Ortho Mode : %1    Ortho Angle: ", true, kOrtho},
    {"BR", 34303, FIELD(S().BackwardRedraw), "Backward Redraw Mode : %1 ", true, 0},
    {"PS", 34290, FIELD(S().DisplayPoints), "Display Standard Points : %1", true, 0},
    {"AF", 34258, FIELD(S().AutoFillet), "Auto Fillet : %1", true, 0},
    {"HI", 34261, FIELD(S().Highlight), "Highlight : %1", true, 0},
    {"AL", 33017, FIELD(S().AllLayerEdit), "All Layer Edit : %1", true, kAllLayers},
    {"RB", 34271, FIELD(S().RubberBand), "RubberBand : %1", true, 0},
    {"CF", 34157, FIELD(S().CursorFree), "Cursor Free : %1", true, kCursorFree},
    {"KF", 34157, FIELD(S().CursorFree), "Cursor Free : %1", true, kCursorFree},
    {"CI", 34206, FIELD(S().ComponentImage), "Component Image : %1", true, 0},
    {"PF", 34208, FIELD(S().DimSettingsRecord.ProximityFixed), "Proximity Fixed : %1", true, 0},
    {"T1", 34208, FIELD(S().ShowTINSurfaceAsFill), "Show TIN Surfaces Filled : %1", false, 0},
    {"PR", 32988, FIELD(S().ReferencePoints), "Show Reference Points : %1", true, 0},
    {"PC", 32989, FIELD(S().ConstructionPoints), "Show Construction Points : %1", true, 0},
    {"GC", 34226, FIELD(S().ComponentSnap), "Component snap mode : %1", true, 0},
    {"GR", 34228, FIELD(S().GridDisplay), "Grid Display : %1", true, 0},
    {"SY", 34244, FIELD(S().SnapNonEditLayer), "Snap to non-editable layer : %1", true, kSnapNonEdit},
    {"XC", 34316, FIELD(S().RestrictCursor), "Restrict Cursor to Drawing Area : %1", true, kRestrictCursor},
    {".T03", 33070, FIELD(S().AllowCrossing), "Allow Right/Left Crossing for Selection Window : %1", true, 0},
    {".T04", 33072, FIELD(S().RestoreHiddenLayerStatus), "Save Layer Hidden Status with Drawing : %1", true,
     0},
    {".T05", 33291, FIELD(S().HideCurrentLayerAllowed), "Allow Current Layer to be Hidden : %1", true, 0},
    {"/SAVE2ORGINAL", 34498, FIELD(S().SaveToOriginalFolder), "Save to Original Folder : %1", true, 0},
    {"/FILELOCK", 34499, FIELD(S().FileLocking), "File locking is : %1", true, 0},
    {"VM", 34160, FIELD(S().VideoMenu), nullptr, true, 0},
    {".TOGGLEAUTOPAN", 33294, FIELD(S().AutoPanOnMiddleButton), "Auto Pan on Middle Button is : %1", true, 0},
    {"/AFM", 34668, FIELD(MacroAutoFilletFlag()), "Macro Auto Fillet is : %1", false, 0},
    {"/ADDTOSEL", 34702, FIELD(S().AddToSelection), "Add to Selection is : %1", true, 0},
    {"/VMP", 34846, FIELD(S().ShowVideoMenuPreview), "Video Menu Preview is [%1]", false, 0},
    {"/SNAPT", 34953, FIELD(S().TextSnap), "Snap Text : %1", true, 0},
    {"/SNAPD", 34954, FIELD(S().DimensionSnap), "Snap Dimensions : %1", true, 0},
    {"/SNAPI", 34955, FIELD(S().ImageSnap), "Snap Image Corners : %1", true, 0},
    {"/SNAPH", 34956, FIELD(S().HatchSnap), "Snap Hatch/Fills : %1", true, 0},
    {"/SNAPX", 34957, FIELD(S().XRefSnap), "Snap inside XRefs : %1", true, 0},
    {"/SNAPV", 34958, FIELD(S().ViewportSnap), "Snap inside Viewports : %1", true, 0},
    {"/SNAPXREFS", 33445, FIELD(S().XRefSnap), nullptr, true, 0},
    {"/SNAPVIEWPORTS", 33443, FIELD(S().ViewportSnap), nullptr, true, 0},
    {"/DEFLAYERS", 34960, FIELD(S().ComponentDefLayers),
     "Include component definition layers in layer hide and display : %1", true, 0},
    {"X1", 34940, FIELD(ExperimentalToggleFlag()), "Experimental Toggle : %1", false, 0},
    {".SHOWSTATUSPROMPT", 34633, FIELD(S().ShowStatusPrompt), nullptr, true, 0},
};

#undef FIELD

TEST(SettingCommands, EachToggleFlipsItsSettingAndBackWithMenuAndStatusCellFollowing) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.code);
    ProgramHarness h;
    Restore restore(c.field());
    // The toggles for references and viewports also switch component snapping on, so this setting
    // goes through the harness besides the field of the row.
    h.Set(&Settings::ComponentSnap, S().ComponentSnap);
    // A stored value other than 1 counts as off.
    c.field() = 2;
    // Starting from the stored 2, the three runs must give 0, then 1, then 0 again, so both
    // directions are covered.
    for (const int expected : {0, 1, 0}) {
      // A silent toggle is proved by an unchanged count, since the last prompt could be left from
      // an earlier command.
      const qsizetype promptsBefore = h.Prompts().size();
      RunToggle(h, c.code, c.id);
      EXPECT_EQ(c.field(), expected);
      EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr) << "a toggle never stays on the stack";
      const QString state = expected ? QStringLiteral("ON") : QStringLiteral("off");
      if (!c.message) {
        EXPECT_EQ(h.Prompts().size(), promptsBefore);
      } else if (c.id == 33000) {
        // The ortho message goes on with the angle, so only its beginning is compared.
        EXPECT_TRUE(LastPrompt(h).startsWith(QString::fromLatin1(c.message).arg(state)))
            << LastPrompt(h).toStdString();
      } else {
        EXPECT_EQ(LastPrompt(h), QString::fromLatin1(c.message).arg(state));
      }
      if (c.menuChecked) {
        // Comparing with a filled optional makes a missing check mark fail as well as a wrong one.
        EXPECT_EQ(MenuCheck(c.id), std::optional<bool>(expected == 1));
      }
      if (c.pane) {
        EXPECT_EQ(PaneHighlighted(h.View(), c.pane), expected == 1);
      }
    }
  }
}

// Every toggle of this set runs over a waiting command except the
// behaviour switches, which the processor treats as ordinary commands.
TEST(SettingCommands, TransparentTogglesLeaveTheLineCommandAtItsStep) {
  struct Case {
    const char* code;
    quint32 id;
    bool transparent;
  };
  const Case cases[] = {{"AF", 34258, true},
                        {"/SNAPT", 34953, true},
                        {"MR", 34116, true},
                        {".TOGGLEAUTOSAVE", 34638, false},
                        {"/ADDTOSEL", 34702, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ProgramHarness h;
    for (int Settings::*touched : {&Settings::AutoFillet, &Settings::TextSnap, &Settings::ManualEntryMode,
                                   &Settings::AutoSave, &Settings::AddToSelection})
      h.Set(touched, S().*touched);
    // The line gets its first point before the toggle runs, so a toggle that restarted it would
    // show as a changed step.
    h.TypeCommand(QStringLiteral("LI"));
    h.Click(CFPoint(1.0, 1.0));
    CCommand* line = h.Processor().GetCurrentCommand();
    ASSERT_NE(line, nullptr);
    const int step = line->GetStep();
    RunToggle(h, c.code, c.id);
    if (c.transparent) {
      // The same object must be current again, not merely another line command.
      ASSERT_EQ(h.Processor().GetCurrentCommand(), line);
      EXPECT_EQ(line->GetStep(), step);
    } else {
      EXPECT_NE(h.Processor().GetCurrentCommand(), line);
    }
    // Two Escapes, because a command may still be running over or after the line when the case
    // ends.
    h.PressEscape();
    h.PressEscape();
  }
}

// Ortho switched on while the line waits for its end: the end taken next is
// held to the ortho angle; off again, the click lands where it was made.
TEST(SettingCommands, OrthoSwitchedDuringALineHoldsItsEnd) {
  for (const int ortho : {1, 0}) {
    SCOPED_TRACE(ortho);
    ProgramHarness h;
    // Starts from the opposite state, so that the single "OR" typed later brings the wanted one.
    h.Set(&Settings::OrthoMode, 1 - ortho);
    h.Set(&Settings::OrthoAngle, 0.0);
    // Object and grid snapping are off, since either could move the clicked points and hide the
    // effect of ortho.
    h.Set(&Settings::AutoSnapMode, 0);
    h.Set(&Settings::SnapToGrid, 0);
    h.TypeCommand(QStringLiteral("LI"));
    h.Click(CFPoint(2.0, 2.0));
    h.TypeCommand(QStringLiteral("OR"));
    EXPECT_EQ(S().OrthoMode, ortho);
    h.MoveTo(CFPoint(9.0, 3.0));
    h.Click(CFPoint(9.0, 3.0));
    h.PressEscape();
    ASSERT_EQ(h.ObjectCount(), 1);
    auto* line = dynamic_cast<CLine*>(h.Objects().GetAt(0));
    ASSERT_NE(line, nullptr);
    CFPoint a = line->Vertex(0);
    CFPoint b = line->Vertex(1);
    // The harness clicks on whole pixels, so the expected points are taken through the same pixel
    // conversion before the tight comparison.
    const CFPoint start = h.PixelPoint(CFPoint(2.0, 2.0));
    const CFPoint end = h.PixelPoint(CFPoint(9.0, 3.0));
    EXPECT_NEAR(a.x, start.x, 1e-9);
    EXPECT_NEAR(a.y, start.y, 1e-9);
    EXPECT_NEAR(b.x, end.x, 1e-9);
    // At ortho angle 0 the end keeps the start's y and the click's x: a click at (9, 3) from (2,
    // 2) ends close to (9, 2). Without ortho both coordinates are the click's.
    EXPECT_NEAR(b.y, ortho ? start.y : end.y, 1e-9);
  }
}

// The dots appear and go on the picture at once, with nothing else drawn.
TEST(SettingCommands, GridDotsComeAndGoWithGR) {
  ProgramHarness h;
  h.Set(&Settings::GridDisplay, 0);
  h.Set(&Settings::GridSizeX, 1.0);
  h.Set(&Settings::GridSizeY, 1.0);
  h.Set(&Settings::GridOriginX, 0.0);
  h.Set(&Settings::GridOriginY, 0.0);
  h.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
  h.Set(&Settings::GridColor, RGB(255, 255, 0));
  h.Set(&Settings::HideOriginPt, 1);
  h.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  // With spacing 1 and origin 0, the point (7, 4) falls on a grid node and (7.5, 4.5) lies midway
  // between nodes, so one pixel must change and the other must not.
  const POINT node = h.View().WorldToClient(CFPoint(7.0, 4.0));
  const POINT between = h.View().WorldToClient(CFPoint(7.5, 4.5));
  const auto pixel = [&](POINT p) { return h.View().GetBackingImage().pixel(int(p.x), int(p.y)); };
  const QRgb black = qRgb(0, 0, 0);
  // The node has to be black at first, or the yellow found later would prove nothing.
  ASSERT_EQ(pixel(node), black);

  h.TypeCommand(QStringLiteral("GR"));
  EXPECT_EQ(pixel(node), qRgb(255, 255, 0));
  EXPECT_EQ(pixel(between), black);
  h.TypeCommand(QStringLiteral("GR"));
  EXPECT_EQ(pixel(node), black);
}

TEST(SettingCommands, ArrowFlipCountsOnlyOneAsOutside) {
  ProgramHarness h;
  int& side = S().DimSettingsRecord.ArrowLocationType;
  Restore restore(side);
  // Neither of the two normal values. The first flip gives 1, outside, so the stored 2 was treated
  // like inside.
  side = 2;
  for (const auto& [stored, text] :
       {std::pair{1, "Arrow Flip : Outside"}, std::pair{0, "Arrow Flip : Inside"}}) {
    h.TypeCommand(QStringLiteral("AW"));
    EXPECT_EQ(side, stored);
    EXPECT_EQ(LastPrompt(h), QLatin1String(text));
  }
}

// Switched on, the dimension or text layer takes the current layer unless
// that is locked; the message shows the layer the setting then holds.
TEST(SettingCommands, UseCurrentLayerTogglesTakeOnlyAnUnlockedLayer) {
  struct Case {
    quint32 id;
    int Settings::*use;
    // The layers sit in nested records, which a pointer to a member of the settings cannot reach,
    // so a function returns them.
    int& (*layer)();
    const char* message;
    int current;
    int expectedLayer;
  };
  const auto dimLayer = []() -> int& { return S().DimSettingsRecord.DimLayer; };
  const auto textLayer = []() -> int& { return S().TextSettingsRecord.Layer; };
  const Case cases[] = {
      {34379, &Settings::UseCurrentLayerForDims, dimLayer,
       "Use Current Layer for Dimensions : ON - Dim Layer: %1", 7, 7},
      {34379, &Settings::UseCurrentLayerForDims, dimLayer,
       "Use Current Layer for Dimensions : ON - Dim Layer: %1", 5, 3},
      {34380, &Settings::UseCurrentLayerForText, textLayer,
       "Use Current Layer for Text : ON  - Text Layer: %1", 7, 7},
      {34380, &Settings::UseCurrentLayerForText, textLayer,
       "Use Current Layer for Text : ON  - Text Layer: %1", 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.current);
    FakeLayerTable layers;
    // Layer 5 is the locked one. The cases with current layer 7 take it over, and those with 5
    // keep the earlier layer 3.
    layers.locked = {5};
    FakeConfigServices services;
    services.layers = &layers;
    FakeServicesScope scope(services);
    ProgramHarness h;
    Restore restore(c.layer());
    h.Set(c.use, 0);
    h.Set(&Settings::CurrentLayer, c.current);
    h.Set(&Settings::WarningLockLayerMakeCurrentAttempt, kWarningPopup);
    // Differs from both current layers, so it shows whether the layer was taken or left.
    c.layer() = 3;
    ASSERT_TRUE(h.SendMenuId(c.id));
    // The toggle itself goes on even when the locked layer is not taken.
    EXPECT_EQ(S().*c.use, 1);
    EXPECT_EQ(c.layer(), c.expectedLayer);
    EXPECT_EQ(LastPrompt(h), QString::fromLatin1(c.message).arg(c.expectedLayer));
    // Starting any command on a locked layer warns too; the toggle's own warning comes last.
    if (c.current == 5) {
      ASSERT_FALSE(services.dialogTexts.isEmpty());
      EXPECT_EQ(services.dialogTexts.last(), QStringLiteral("Layer 5 is locked and cannot accept data."));
    } else {
      EXPECT_TRUE(services.dialogTexts.isEmpty());
    }
  }
}

TEST(SettingCommands, XorOffWarnsEachTimeAndSaysSoOnThePromptLine) {
  FakeConfigServices services;
  FakeServicesScope scope(services);
  ProgramHarness h;
  h.Set(&Settings::DisplayXOR, 1);
  // The warning is stored as switched off, yet it must appear: the command sets it back to popup,
  // as the check in the loop shows.
  h.Set(&Settings::WarningDisplayXORoff, kWarningNone);
  const QString off = QStringLiteral(
      "Display XOR : off  --  Warning - you have turned XOR off.Black objects will be invisible on a black "
      "screen, and "
      "printed white objects invisible on paper.");
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(h.SendMenuId(34640));
    EXPECT_EQ(S().DisplayXOR, 0);
    EXPECT_EQ(S().WarningDisplayXORoff, kWarningPopup);
    // One more dialog for each time XOR goes off. The same count after switching it on again shows
    // that this direction does not warn.
    EXPECT_EQ(services.dialogTexts.size(), round);
    EXPECT_EQ(LastPrompt(h), off);
    ASSERT_TRUE(h.SendMenuId(34640));
    EXPECT_EQ(S().DisplayXOR, 1);
    EXPECT_EQ(services.dialogTexts.size(), round);
    EXPECT_EQ(LastPrompt(h), QStringLiteral("Display XOR : ON"));
  }
}

TEST(SettingCommands, AutoSaveToggleNamesItsMinutesWhenOn) {
  ProgramHarness h;
  h.Set(&Settings::AutoSave, 0);
  h.Set(&Settings::AutoSaveMinutes, 7);
  ASSERT_TRUE(h.SendMenuId(34638));
  // The number in brackets is the stored interval. Switched off, the message ends after the state.
  EXPECT_EQ(LastPrompt(h), QStringLiteral("Auto Save is : ON  /  [7] minutes"));
  ASSERT_TRUE(h.SendMenuId(34638));
  EXPECT_EQ(LastPrompt(h), QStringLiteral("Auto Save is : off"));
}

// Snapping inside references or viewports turns component snapping on; turning
// them off leaves it as it is.
TEST(SettingCommands, SnapInsideTogglesTurnComponentSnapOnOnly) {
  for (const quint32 id : {33445u, 33443u}) {
    SCOPED_TRACE(id);
    ProgramHarness h;
    h.Set(&Settings::XRefSnap, 0);
    h.Set(&Settings::ViewportSnap, 0);
    h.Set(&Settings::ComponentSnap, 0);
    ASSERT_TRUE(h.SendMenuId(id));
    EXPECT_EQ(S().ComponentSnap, 1);
    // Cleared by hand between the two runs, so a toggle that also switched component snapping on
    // when going off would be caught.
    S().ComponentSnap = 0;
    ASSERT_TRUE(h.SendMenuId(id));
    // Both start at 0 and one id is sent twice, so a zero sum means that the toggled one is off
    // and the other was not touched.
    EXPECT_EQ(S().XRefSnap + S().ViewportSnap, 0);
    EXPECT_EQ(S().ComponentSnap, 0);
  }
}

TEST(SettingCommands, DigitizerModeNeedsATablet) {
  FakeConfigServices services;
  FakeServicesScope scope(services);
  ProgramHarness h;
  h.Set(&Settings::DigitizerMode, 0);
  h.Set(&Settings::DigitizerAutoMode, 0);
  h.Set(&Settings::WarningObjectNotFound, kWarningPopup);
  h.TypeCommand(QStringLiteral("/DIGMODE"));
  // Without a tablet the mode stays off and the dialog is the sole response that is checked.
  EXPECT_EQ(S().DigitizerMode, 0);
  EXPECT_EQ(services.dialogTexts, QStringList{QStringLiteral("No digitizer detected")});

  services.tablet = true;
  h.TypeCommand(QStringLiteral("/DIGMODE"));
  EXPECT_EQ(S().DigitizerMode, 1);
  EXPECT_EQ(LastPrompt(h), QStringLiteral("Digitizer Mode : ON"));
  h.TypeCommand(QStringLiteral("/DIGMODE"));
  EXPECT_EQ(S().DigitizerMode, 0);
  // One event for each change of mode, in this order, and none from the first attempt without a
  // tablet.
  EXPECT_EQ(services.events.filter(QStringLiteral("tablet")),
            (QStringList{QStringLiteral("tablet on"), QStringLiteral("tablet off")}));
  // Automatic mode (stored as 2) goes to mouse mode without touching the context.
  S().DigitizerAutoMode = 1;
  S().DigitizerMode = 1;
  h.TypeCommand(QStringLiteral("/DIGMODE"));
  // Both flags are cleared together when leaving automatic mode.
  EXPECT_EQ(S().DigitizerMode + S().DigitizerAutoMode, 0);
  // Still the two events from before, so no further tablet call was made.
  EXPECT_EQ(services.events.filter(QStringLiteral("tablet")).size(), 2);
}

TEST(SettingCommands, ManualEntrySettersSetTheModeAndTheEntryCell) {
  struct Case {
    const char* code;
    int mode;
    const char* cell;
  };
  // Starting from mode 1, the order gives 0, 2 and 1, so each setter has to change the stored
  // value to pass.
  const Case cases[] = {{"MR", 0, "REL"}, {"MB", 2, "BAS"}, {"MO", 1, "ABS"}};
  ProgramHarness h;
  h.Set(&Settings::BasepointX, 12.5);
  h.Set(&Settings::BasepointY, -3.0);
  h.Set(&Settings::ManualEntryMode, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    h.TypeCommand(QString::fromLatin1(c.code));
    EXPECT_EQ(S().ManualEntryMode, c.mode);
    StatusPaneUpdate pane;
    pane.id = kEntryMode;
    h.View().UpdateStatusPane(pane);
    EXPECT_EQ(pane.text, QLatin1String(c.cell));
  }
  h.TypeCommand(QStringLiteral("MB"));
  // The coordinates are formatted with the program's own function, so the expectation follows the
  // units in force.
  EXPECT_EQ(
      LastPrompt(h),
      QStringLiteral("Basepoint Mode (%1, %2)").arg(DistanceToText(12.5, true), DistanceToText(-3.0, true)));
  h.TypeCommand(QStringLiteral("MR"));
  EXPECT_EQ(LastPrompt(h), QStringLiteral("Relative Mode"));
}

TEST(SettingCommands, TextToolbarButtonsSetJustificationBoldAndSlant) {
  ProgramHarness h;
  CTextSettings& text = S().TextSettingsRecord;
  // The whole record is copied, because the buttons below change justification, bold and slant in
  // it.
  const CTextSettings saved = text;
  constexpr double kDegree = std::numbers::pi / 180.0;
  for (const auto& [id, letter] : {std::pair{34424u, 'R'}, std::pair{34423u, 'C'}, std::pair{34422u, 'L'}}) {
    ASSERT_TRUE(h.SendMenuId(id));
    EXPECT_EQ(text.Justification, letter);
  }
  struct Step {
    int boldBefore, boldAfter;
    double slantBefore, slantAfter;
  };
  // Bold goes to 0 from any value but 0, here from 1 and from 2. Slant likewise drops to 0 from 10
  // or 15 degrees, and from 0 it goes to 15 degrees, stored in radians.
  const Step steps[] = {
      {0, 1, 0.0, 15.0 * kDegree}, {1, 0, 10.0 * kDegree, 0.0}, {2, 0, 15.0 * kDegree, 0.0}};
  for (const Step& s : steps) {
    text.Bold = s.boldBefore;
    text.Slant = s.slantBefore;
    ASSERT_TRUE(h.SendMenuId(34425));
    ASSERT_TRUE(h.SendMenuId(34426));
    EXPECT_EQ(text.Bold, s.boldAfter);
    EXPECT_NEAR(text.Slant, s.slantAfter, 1e-15);
  }
  text = saved;
}

// The unit and number display setters: their setting, prompt text and the
// check mark of their item in the Units menu.
TEST(SettingCommands, UnitAndDisplaySettersCheckTheirMenuItem) {
  struct Case {
    quint32 id;
    int Settings::*setting;
    int value;
    const char* message;
  };
  // Inch and decimal display are the values set before the loop, so they come after other values
  // of the same setting; placed first, they would pass even if the command did nothing.
  const Case cases[] = {
      {33027, &Settings::Unit, 5, "Unit : Meters"},
      {33028, &Settings::Unit, 4, "Unit : Centimeters"},
      {33030, &Settings::Unit, 3, "Unit : Millimeters"},
      {33034, &Settings::Unit, 2, "Unit : Feet"},
      {33036, &Settings::Unit, 6, "Unit : Feet/Inch"},
      {33032, &Settings::Unit, 1, "Unit : Inch"},
      {33047, &Settings::DecimalMode, 0, "Fractional display : ON"},
      {33044, &Settings::DecimalMode, 1, "Decimal display : ON"},
  };
  ProgramHarness h;
  h.Set(&Settings::Unit, 1);
  h.Set(&Settings::DecimalMode, 1);
  h.Set(&Settings::ApplyToNF, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(h.SendMenuId(c.id));
    EXPECT_EQ(S().*c.setting, c.value);
    EXPECT_EQ(LastPrompt(h), QLatin1String(c.message));
    // The mark is read from a menu state built after the command, so it follows the stored setting
    // and not the message.
    EXPECT_EQ(MenuCheck(c.id), std::optional<bool>(true));
  }
}

// Value commands: the typed text is read as their kind of value; a value out
// of range is held to it or refused, text that is no value and an empty
// Enter keep the setting, and the command ends either way.
TEST(SettingCommands, ValueCommandsReadTypedValues) {
  struct Case {
    const char* code;
    const char* typed;
    double expected;
  };
  // These readers turn whole-number and floating settings into one type, so a single loop can
  // compare them all.
  const auto decimals = []() { return double(S().DecimalValue); };
  const auto dimDecimals = []() { return double(S().DimSettingsRecord.DimDecimalValue); };
  const auto denominator = []() { return double(S().FractionalValue); };
  const auto radius = []() { return S().FilletRadius; };
  const auto shoulder = []() { return S().DimSettingsRecord.ShoulderLength; };
  struct Group {
    double (*read)();
    // A second setting that must receive the same value: "DV" stores the decimal places for
    // dimensions along with the general ones.
    double (*alsoRead)();
    std::vector<Case> cases;
  };
  // Cases of a group run in order on the value left by the one before. For "DV", 12 is held to 8
  // and -2 to 0, after which "abc" and Enter keep that 0. For "FV", 10 is refused and leaves 32
  // instead of being moved to a nearby value.
  const Group groups[] = {
      {decimals,
       dimDecimals,
       {{"DV", "3", 3}, {"DV", "12", 8}, {"DV", "-2", 0}, {"DV", "abc", 0}, {"DV", "", 0}}},
      {denominator, nullptr, {{"FV", "32", 32}, {"FV", "10", 32}, {"FV", "xy", 32}, {"FV", "2", 2}}},
      {radius, nullptr, {{"FR", "2.5", 2.5}, {"FR", "abc", 2.5}, {"FR", "", 2.5}, {"FR", "0.75", 0.75}}},
      {shoulder, nullptr, {{"LL", "1.25", 1.25}, {"LL", "zz", 1.25}}},
  };
  ProgramHarness h;
  h.Set(&Settings::Unit, 1);
  h.Set(&Settings::DecimalValue, 4);
  h.Set(&Settings::FractionalValue, 16);
  h.Set(&Settings::FilletRadius, 0.25);
  // The dimension record is held as a whole, since "DV" and "LL" both write into it.
  CTemp::Saver<DimSettings> dims(&S().DimSettingsRecord);
  for (const Group& g : groups) {
    for (const Case& c : g.cases) {
      SCOPED_TRACE(std::string(c.code) + " " + c.typed);
      h.TypeCommand(QString::fromLatin1(c.code));
      ASSERT_NE(h.Processor().GetCurrentCommand(), nullptr) << "a value command waits for its value";
      // The carriage return is the Enter key, so an empty text sends Enter alone.
      h.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
      EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
      EXPECT_DOUBLE_EQ(g.read(), c.expected);
      if (g.alsoRead) {
        EXPECT_DOUBLE_EQ(g.alsoRead(), c.expected);
      }
    }
  }
}

// Rubber band off while a line waits for its end: the band on screen goes
// at once; on again, the next move draws it.
TEST(SettingCommands, RubberBandToggleTakesTheWaitingBandOffTheScreen) {
  ProgramHarness h;
  h.Set(&Settings::RubberBand, 1);
  h.Set(&Settings::AutoSnapMode, 0);
  // A grid dot on the sampled pixel would look like the band, so the grid is off.
  h.Set(&Settings::GridDisplay, 0);
  h.Set(&Settings::BackgroundColor, RGB(0, 0, 0));
  h.ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  // Halfway along the band from (2, 2) to (8, 5), so the band has to cross this pixel.
  const POINT middle = h.View().WorldToClient(CFPoint(5.0, 3.5));
  const auto onBand = [&] {
    return h.View().GetBackingImage().pixel(int(middle.x), int(middle.y)) != qRgb(0, 0, 0);
  };
  h.TypeCommand(QStringLiteral("LI"));
  h.Click(CFPoint(2.0, 2.0));
  h.MoveTo(CFPoint(8.0, 5.0));
  ASSERT_TRUE(onBand());
  h.TypeCommand(QStringLiteral("RB"));
  EXPECT_EQ(S().RubberBand, 0);
  EXPECT_FALSE(onBand());
  // The move is so short that a band drawn now would pass the sampled point by about 0.01 units. A
  // black pixel therefore means that no band was drawn, not that it went elsewhere.
  h.MoveTo(CFPoint(8.0, 5.0 + 0.02));
  EXPECT_FALSE(onBand());
  h.TypeCommand(QStringLiteral("RB"));
  // The band is looked for after a move and not right after the toggle, because the move is what
  // draws it.
  h.MoveTo(CFPoint(8.0, 5.0));
  EXPECT_TRUE(onBand());
  h.PressEscape();
  h.PressEscape();
}

// Ortho angle: ortho is off while the angle is asked; a taken angle is
// brought into range once and turns ortho on; Escape or text that is no angle
// leave ortho as it was.
TEST(SettingCommands, OrthoAngleTakesAnAngleAndSwitchesOrthoOn) {
  struct Case {
    const char* typed;  // null: Escape
    int orthoBefore;
    double degrees;  // the stored angle after
    int orthoAfter;
  };
  // One full turn at most is added or taken off: -90 becomes 270 and 400 becomes 40, but -400
  // becomes -40 and stays negative, and 360 is kept. Enter alone accepts the stored 30 degrees and
  // switches ortho on, whereas Escape brings back the earlier state, whether on or off.
  const Case cases[] = {
      {"-90", 0, 270.0, 1}, {"400", 0, 40.0, 1},   {"-400", 0, -40.0, 1}, {"360", 1, 360.0, 1},
      {"", 0, 30.0, 1},     {nullptr, 1, 30.0, 1}, {nullptr, 0, 30.0, 0}, {"xyz", 1, 30.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "Escape");
    SCOPED_TRACE(c.orthoBefore);
    ProgramHarness h;
    h.Set(&Settings::OrthoAngle, 30.0 * std::numbers::pi / 180.0);
    h.Set(&Settings::OrthoMode, c.orthoBefore);
    h.TypeCommand(QStringLiteral("OA"));
    ASSERT_NE(h.Processor().GetCurrentCommand(), nullptr);
    // Checked before anything is typed, as the command switches ortho off when it starts and
    // settles it again when it ends.
    EXPECT_EQ(S().OrthoMode, 0) << "ortho is off while the angle is asked";
    if (c.typed)
      h.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    else
      h.PressEscape();
    EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
    EXPECT_NEAR(S().OrthoAngle, c.degrees * std::numbers::pi / 180.0, 1e-12);
    EXPECT_EQ(S().OrthoMode, c.orthoAfter);
  }
}

// The two-step and the refusing value commands, entry by entry ("" is Enter,
// null is Escape): where each stays and what it stores.
TEST(SettingCommands, TwoStepValueCommandsStoreTheirLengths) {
  struct Case {
    const char* code;
    std::vector<const char*> entries;
    double first, second;  // the two settings after
    bool running;          // the command still waits
    const char* message;   // the last prompt-line text, or null
  };
  // "CA" and "TH" copy the first length into the second at once, so 5 followed by Enter or Escape
  // leaves 5 and 5. Text that is no number holds "CA" at its step, but lets "TH" go on with the
  // old value. "LS" raises 0.5 to 1, refuses zero and negative values while still waiting, and
  // does not copy: after 30 the second limit is still 2.
  const Case cases[] = {
      {"CA", {"5", ""}, 5.0, 5.0, false, nullptr},
      {"CA", {"abc"}, 1.0, 2.0, true, nullptr},
      {"CA", {"", "4"}, 1.0, 4.0, false, nullptr},
      {"CA", {"5", nullptr}, 5.0, 5.0, false, nullptr},
      {"TH", {"2", ""}, 2.0, 2.0, false, nullptr},
      {"TH", {"abc", "3"}, 1.0, 3.0, false, nullptr},
      {"LS", {"0.5", "20"}, 1.0, 20.0, false, nullptr},
      {"LS", {"0"}, 1.0, 2.0, true, "Value cannot be zero"},
      {"LS", {"-3", "30", "-1"}, 30.0, 2.0, true, "Value cannot be zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ProgramHarness h;
    h.Set(&Settings::Unit, 1);
    const bool chamfer = c.code == std::string("CA");
    const bool offsets = c.code == std::string("TH");
    // The three commands store in different pairs of settings, so pointers to members let one set
    // of checks serve them all.
    double Settings::*first = chamfer   ? &Settings::ChamferDist1
                              : offsets ? &Settings::LeftOffset
                                        : &Settings::WidthLimit;
    double Settings::*second = chamfer   ? &Settings::ChamferDist2
                               : offsets ? &Settings::RightOffset
                                         : &Settings::HeightLimit;
    // The two starting values differ, which tells a kept second value from one copied from the
    // first.
    h.Set(first, 1.0);
    h.Set(second, 2.0);
    h.TypeCommand(QString::fromLatin1(c.code));
    for (const char* entry : c.entries) {
      if (entry)
        h.Type(QString::fromLatin1(entry) + QLatin1Char('\r'));
      else
        h.PressEscape();
    }
    EXPECT_DOUBLE_EQ(S().*first, c.first);
    EXPECT_DOUBLE_EQ(S().*second, c.second);
    EXPECT_EQ(h.Processor().GetCurrentCommand() != nullptr, c.running);
    if (c.message) {
      EXPECT_EQ(LastPrompt(h), QLatin1String(c.message));
    }
    // Ends the command in the cases that leave it waiting.
    h.PressEscape();
  }
}

TEST(SettingCommands, EscapeCancelsAValueCommandAndLinetypeScaleRefusesZero) {
  ProgramHarness h;
  h.Set(&Settings::DecimalValue, 4);
  h.Set(&Settings::LineTypeScale, 1.0);
  h.TypeCommand(QStringLiteral("DV"));
  h.PressEscape();
  EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(S().DecimalValue, 4);
  // The zero comes after 2 and must leave 2 in place. Unlike "LS", the command ends on the refused
  // value instead of asking again.
  for (const auto& [typed, scale] : {std::pair{"2", 2.0}, std::pair{"0", 2.0}, std::pair{"0.5", 0.5}}) {
    SCOPED_TRACE(typed);
    h.TypeCommand(QStringLiteral("LZ"));
    h.Type(QString::fromLatin1(typed) + QLatin1Char('\r'));
    EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
    EXPECT_DOUBLE_EQ(S().LineTypeScale, scale);
  }
}

}  // namespace

namespace {

// "/DVM" typed by the user resets the macro decimal places and says so; a
// macro sets them, held to 0..16.
TEST(SettingCommands, MacroDecimalPlacesComeOnlyFromAMacro) {
  ProgramHarness h;
  h.Set(&Settings::MacroDecimalValue, 5);
  // The value is held both in the settings and in the macro processor. Both start at 5, so the
  // reset has to reach the two of them.
  GetMacroProcessor().SetMacroDecimalPlaces(5);
  // The macro processor is not one of the harness settings, so its places are cleared by this
  // guard, also when an assertion ends the test early.
  const auto unset = qScopeGuard([] { GetMacroProcessor().SetMacroDecimalPlaces(0); });
  h.TypeCommand(QStringLiteral("/DVM"));
  EXPECT_EQ(S().MacroDecimalValue, 0);
  EXPECT_EQ(GetMacroProcessor().MacroDecimalPlaces(), 0);
  EXPECT_EQ(LastPrompt(h), QStringLiteral("/DVM can only be set from a macro - value reset to 0"));
  EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
  for (const auto& [typed, places] :
       {std::pair{"3", 3}, std::pair{"20", 16}, std::pair{"-4", 0}, std::pair{"x", 0}}) {
    SCOPED_TRACE(typed);
    RunMacroText(QStringLiteral("/DVM,%1;").arg(QLatin1String(typed)));
    // The text is run to its end before the checks, as the value arrives through the macro and not
    // through the keyboard.
    ASSERT_TRUE(h.RunMacroToEnd());
    EXPECT_EQ(S().MacroDecimalValue, places);
    EXPECT_EQ(GetMacroProcessor().MacroDecimalPlaces(), places);
    EXPECT_EQ(h.Processor().GetCurrentCommand(), nullptr);
  }
}

// "AP": while it runs a left drag moves the drawing with the cursor and picks
// nothing; Escape gives the button back, and the line it ran over goes on.
TEST(SettingCommands, AutoPanDragsTheDrawingWithTheLeftButton) {
  ProgramHarness h;
  h.TypeCommand(QStringLiteral("LI"));
  h.Click(CFPoint(1.0, 1.0));
  // Started over the waiting line, which has its first point and must be found again after Escape.
  h.TypeCommand(QStringLiteral("AP"));
  ASSERT_NE(h.Processor().GetCurrentCommand(), nullptr);
  EXPECT_EQ(h.Processor().GetCurrentCommand()->GetPrompt(),
            QStringLiteral("Pan Drawing by clicking and dragging mouse"));
  EXPECT_EQ(S().DragPanActive, 1);
  const CFRect before = h.View().GetVisibleWorldRect();
  h.Drag(CFPoint(5.0, 5.0), CFPoint(8.0, 6.0));
  const CFRect after = h.View().GetVisibleWorldRect();
  // The drawing follows the cursor by 3 to the right and 1 up, so the visible world shifts by the
  // same amounts the other way. The tolerance allows for whole-pixel movement.
  EXPECT_NEAR(after.left, before.left - 3.0, 0.05);
  EXPECT_NEAR(after.bottom, before.bottom - 1.0, 0.05);
  EXPECT_EQ(h.ObjectCount(), 0) << "the drag placed no point";

  h.PressEscape();
  EXPECT_EQ(S().DragPanActive, 0);
  ASSERT_NE(h.Processor().GetCurrentCommand(), nullptr);
  // Escape ended the panning alone, and the line command is current again.
  EXPECT_EQ(h.Processor().GetCurrentCommand()->GetCommandId(), CommandIds::kLI);
  // Started over itself it ends at once and leaves the first running.
  h.TypeCommand(QStringLiteral("AP"));
  h.TypeCommand(QStringLiteral("AP"));
  EXPECT_EQ(S().DragPanActive, 1);
  // One Escape is enough to clear the flag, so the second start left nothing of its own behind.
  h.PressEscape();
  EXPECT_EQ(S().DragPanActive, 0);
  const CFRect still = h.View().GetVisibleWorldRect();
  h.Drag(CFPoint(5.0, 5.0), CFPoint(8.0, 6.0));
  // With panning ended, the same drag must leave the view where it was.
  ExpectNearRect(h.View().GetVisibleWorldRect(), still, 1e-9);
}

}  // namespace
