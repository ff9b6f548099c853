// The toggle commands and the fixed setters. Every toggle is one row of a
// table (code, id, setting, message, how it switches); its class only names
// it in the command table, and the few with more to do override a step.
#include "settings/SettingCommands.h"

#include "commands/CCommand.h"
#include "commands/CommandRows.h"
#include "commands/CommandView.h"
#include "config/AngleTexts.h"
#include "config/ConfigServices.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "display/ViewWindow.h"
#include "entities/CLayerTable.h"
#include "platform/RuntimeClass.h"
#include "settings/toolbars/VideoMenuPanel.h"
#include "util/CommandIds.h"

#include <array>
#include <numbers>
#include <span>

int& MacroAutoFilletFlag() {
  static int flag = 0;
  return flag;
}

int& ExperimentalToggleFlag() {
  static int flag = 0;
  return flag;
}

namespace {

// The toggle rule lets a macro's next parameter decide; a plain flip inverts
// also inside macros.
enum class Switch { toggleRule, flip };

struct ToggleRow {
  CommandRow command;
  int& (*field)(Settings&);
  const char* message;  // %1 is "ON" or "off"; null shows nothing
  Switch rule;
  bool transparent;
  bool erasesRubberBand;  // the band of the command below follows the new setting
  // The item of the id is checked while the setting is on.
  bool checksItem = false;
};

const ToggleRow& RowOf(const CRuntimeClass* runtimeClass);

class CSettingToggleCommand : public CCommand {
public:
  bool IsTransparent() const override { return Row().transparent; }
  bool Start() override;

protected:
  const ToggleRow& Row() const { return RowOf(GetRuntimeClass()); }
  virtual int Read() const { return Row().field(*GetSettingValues()); }
  virtual void Write(int value) { Row().field(*GetSettingValues()) = value; }
  virtual void BeforeSwitch() {}
  // Only after a switch the rule carried out.
  virtual void AfterSwitch(int /*value*/) {}
  virtual QString Message() const {
    const char* text = Row().message;
    return text ? QString::fromLatin1(text).arg(OnOffText(Read())) : QString();
  }
};

bool CSettingToggleCommand::Start() {
  if (Row().erasesRubberBand) {
    if (CCommand* below = GetParentCommand())
      below->EraseRubberBand();
  }
  BeforeSwitch();
  int value = Read();
  bool switched = true;
  if (Row().rule == Switch::flip)
    value = value == 0 ? 1 : 0;
  else
    switched = ToggleFlagValue(value) != 0;
  if (switched) {
    Write(value);
    AfterSwitch(value);
  }
  const QString text = Message();
  if (!text.isEmpty())
    ShowPromptMessage(text);
  return true;
}

#define TV_TOGGLE(name)                             \
  class name final : public CSettingToggleCommand { \
    DECLARE_SERIAL(name)                            \
  };                                                \
  IMPLEMENT_SERIAL(name, CCommand, 1, ClassCategory::plain)

TV_TOGGLE(CBackwardRedrawCommand);
TV_TOGGLE(CDisplayPointsCommand);
TV_TOGGLE(CAutoFilletCommand);
TV_TOGGLE(CHighlightCommand);
TV_TOGGLE(CRubberBandCommand);
TV_TOGGLE(CCursorFreeCommand);
TV_TOGGLE(CComponentImageCommand);
TV_TOGGLE(CProximityFixedCommand);
TV_TOGGLE(CTinFilledCommand);
TV_TOGGLE(CReferencePointsCommand);
TV_TOGGLE(CConstructionPointsCommand);
TV_TOGGLE(CCompSnapCommand);
TV_TOGGLE(CSnapNonEditableLayer);
TV_TOGGLE(CRestrictCursorCommand);
TV_TOGGLE(CAllowRightLeftCrossingCommand);
TV_TOGGLE(CLayerStatusSavedCommand);
TV_TOGGLE(CHideCurrentLayerAllowedCommand);
TV_TOGGLE(CSaveToOriginalFolderCommand);
TV_TOGGLE(CFileLockingCommand);
TV_TOGGLE(CAutoPanMiddleButtonCommand);
TV_TOGGLE(CMacroAutoFilletCommand);
TV_TOGGLE(CAddToSelectionCommand);
TV_TOGGLE(CSnapTextCommand);
TV_TOGGLE(CSnapDimCommand);
TV_TOGGLE(CSnapImageCommand);
TV_TOGGLE(CSnapHatchCommand);
TV_TOGGLE(CSnapXRefCommand);
TV_TOGGLE(CSnapVPCommand);
TV_TOGGLE(CDefLayersCommand);
TV_TOGGLE(CX1Command);
TV_TOGGLE(CShowStatusPromptCommand);

#undef TV_TOGGLE

// The flip works on the effective state (Ctrl held inverts it); the view
// hears of the change through the store.
// The panel is shown or hidden first; showing and hiding store the setting too.
class CVideoMenuCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CVideoMenuCommand)

protected:
  void Write(int value) override {
    ShowVideoMenu(value != 0 ? 1 : 0, false);
    CSettingToggleCommand::Write(value);
  }
};
IMPLEMENT_SERIAL(CVideoMenuCommand, CCommand, 1, ClassCategory::plain);

class CVideoMenuPreviewCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CVideoMenuPreviewCommand)

protected:
  void AfterSwitch(int value) override { SetVideoMenuPreview(value != 0); }
};
IMPLEMENT_SERIAL(CVideoMenuPreviewCommand, CCommand, 1, ClassCategory::plain);

class COrthoModeSetCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(COrthoModeSetCommand)

protected:
  [[nodiscard]] int Read() const override { return IsOrthoActive(*GetSettingValues()); }
  void Write(int value) override { SetOrthoMode(*GetSettingValues(), value); }
  QString Message() const override {
    const Settings& s = *GetSettingValues();
    return QStringLiteral("Ortho Mode : %1    Ortho Angle: %2")
        .arg(OnOffText(s.OrthoMode), RadiansToAngleText(s.OrthoAngle, true));
  }
};
IMPLEMENT_SERIAL(COrthoModeSetCommand, CCommand, 1, ClassCategory::plain);

// The dots go and come on the picture itself: no redraw of the drawing.
class CGridDisplayCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CGridDisplayCommand)

protected:
  void BeforeSwitch() override {
    if (CommandView* view = GetCommandView())
      view->DrawGridNow(0);
  }
  void AfterSwitch(int value) override {
    if (CommandView* view = GetCommandView())
      view->DrawGridNow(value);
  }
};
IMPLEMENT_SERIAL(CGridDisplayCommand, CCommand, 1, ClassCategory::plain);

class CAllLayerEditCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CAllLayerEditCommand)

protected:
  int Read() const override { return GetAllLayerEdit(); }
  void Write(int value) override {
    if (CLayerTable* layers = GetLayerTable())
      layers->SetAllLayerEdit(value);
    else
      GetSettingValues()->AllLayerEdit = value;
  }
};
IMPLEMENT_SERIAL(CAllLayerEditCommand, CCommand, 1, ClassCategory::plain);

// On means outside (1); any other stored value counts as inside.
class CArrowFlipCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CArrowFlipCommand)

protected:
  int Read() const override { return Row().field(*GetSettingValues()) == 1 ? 1 : 0; }
  QString Message() const override {
    return Read() ? QStringLiteral("Arrow Flip : Outside") : QStringLiteral("Arrow Flip : Inside");
  }
};
IMPLEMENT_SERIAL(CArrowFlipCommand, CCommand, 1, ClassCategory::plain);

// Switched on, the dimension or text layer takes the current layer unless it
// is locked; the message shows the layer the setting then holds.
class CUseCurrentLayerCommand : public CSettingToggleCommand {
protected:
  virtual int& Layer() const = 0;
  virtual const char* Format() const = 0;
  void AfterSwitch(int value) override {
    if (value == 1)
      AssignUnlockedLayer(&Layer(), GetSettingValues()->CurrentLayer);
  }
  QString Message() const override {
    return QString::fromLatin1(Format()).arg(OnOffText(Read())).arg(Layer());
  }
};

class CUseCurrentLayerForDimsCommand final : public CUseCurrentLayerCommand {
  DECLARE_SERIAL(CUseCurrentLayerForDimsCommand)

protected:
  int& Layer() const override { return GetSettingValues()->DimSettingsRecord.DimLayer; }
  const char* Format() const override { return "Use Current Layer for Dimensions : %1 - Dim Layer: %2"; }
};
IMPLEMENT_SERIAL(CUseCurrentLayerForDimsCommand, CCommand, 1, ClassCategory::plain);

class CUseCurrentLayerForTextCommand final : public CUseCurrentLayerCommand {
  DECLARE_SERIAL(CUseCurrentLayerForTextCommand)

protected:
  int& Layer() const override { return GetSettingValues()->TextSettingsRecord.Layer; }
  const char* Format() const override { return "Use Current Layer for Text : %1  - Text Layer: %2"; }
};
IMPLEMENT_SERIAL(CUseCurrentLayerForTextCommand, CCommand, 1, ClassCategory::plain);

class CToggleAutoSaveCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CToggleAutoSaveCommand)

protected:
  QString Message() const override {
    const Settings& s = *GetSettingValues();
    const QString minutes =
        Read() == 1 ? QStringLiteral("  /  [%1] minutes").arg(s.AutoSaveMinutes) : QString();
    return QStringLiteral("Auto Save is : %1%2").arg(OnOffText(Read()), minutes);
  }
};
IMPLEMENT_SERIAL(CToggleAutoSaveCommand, CCommand, 1, ClassCategory::plain);

// Without exclusive-or drawing, black objects vanish on a black screen: the
// warning pops up every time it goes off.
class CDisplayXORCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CDisplayXORCommand)

protected:
  static QString Warning() {
    return QStringLiteral(
        "Warning - you have turned XOR off.\n\nBlack objects will be invisible on a black screen, and "
        "printed "
        "white objects invisible on paper.");
  }
  void AfterSwitch(int value) override {
    if (auto* view = dynamic_cast<ViewWindow*>(GetCommandView()))
      view->RedrawAll();
    if (value == 0) {
      Settings& s = *GetSettingValues();
      s.WarningDisplayXORoff = kWarningPopup;
      ShowWarning(Warning(), &s.WarningDisplayXORoff);
    }
  }
  QString Message() const override {
    const QString warning =
        Read() == 0 ? QStringLiteral("  --  ") + QString(Warning()).remove(u'\n') : QString();
    return QStringLiteral("Display XOR : %1%2").arg(OnOffText(Read()), warning);
  }
};
IMPLEMENT_SERIAL(CDisplayXORCommand, CCommand, 1, ClassCategory::plain);

// Snapping inside external references or viewports needs snapping inside components.
class CSnapInsideCommand : public CSettingToggleCommand {
protected:
  void AfterSwitch(int value) override {
    if (value == 1)
      GetSettingValues()->ComponentSnap = 1;
  }
};

class CSnapXRefsCommand final : public CSnapInsideCommand {
  DECLARE_SERIAL(CSnapXRefsCommand)
};
IMPLEMENT_SERIAL(CSnapXRefsCommand, CCommand, 1, ClassCategory::plain);

class CSnapViewportsCommand final : public CSnapInsideCommand {
  DECLARE_SERIAL(CSnapViewportsCommand)
};
IMPLEMENT_SERIAL(CSnapViewportsCommand, CCommand, 1, ClassCategory::plain);

// Only with a tablet: switching between digitizer (1) and mouse (0) turns
// the tablet's context on or off. The stored key reads 2 for automatic mode.
class CDigModeCommand final : public CSettingToggleCommand {
  DECLARE_SERIAL(CDigModeCommand)

public:
  bool Start() override {
    if (!GetConfigServices().TabletPresent()) {
      ShowNotFoundWarning(QStringLiteral("No digitizer detected"));
      return true;
    }
    return CSettingToggleCommand::Start();
  }

protected:
  int Read() const override {
    const Settings& s = *GetSettingValues();
    return s.DigitizerAutoMode ? 2 : s.DigitizerMode;
  }
  void Write(int value) override {
    const int old = Read();
    Settings& s = *GetSettingValues();
    s.DigitizerMode = value;
    s.DigitizerAutoMode = 0;
    if (old == 0 && value == 1)
      GetConfigServices().SetTabletContext(true);
    else if (old == 1 && value == 0)
      GetConfigServices().SetTabletContext(false);
  }
  QString Message() const override { return QStringLiteral("Digitizer Mode : %1").arg(OnOffText(Read())); }
};
IMPLEMENT_SERIAL(CDigModeCommand, CCommand, 1, ClassCategory::plain);

#define TV_FIELD(member) [](Settings& s) -> int& { return s.member; }

constexpr Switch kRule = Switch::toggleRule;
constexpr Switch kFlip = Switch::flip;
constexpr bool kChecksItem = true;

// "PF" takes the id it shares with "T1"; "T1" is reached by its code.
constexpr ToggleRow kToggles[] = {
    {WithMenu({"OR", CommandIds::kOR, RUNTIME_CLASS(COrthoModeSetCommand), "Ortho Mode", "Draw"},
              {FrameMenu::kSettings, 1, 30, "Ortho"}),
     TV_FIELD(OrthoMode), nullptr, kRule, true, false, kChecksItem},
    {WithMenu({"BR", CommandIds::kBR, RUNTIME_CLASS(CBackwardRedrawCommand), "Backward Redraw", "Zooms"},
              {FrameMenu::kSettings, 3, 50, "Backward Redraw"}),
     TV_FIELD(BackwardRedraw), "Backward Redraw Mode : %1 ", kRule, true, false, kChecksItem},
    {WithMenu({"PS", CommandIds::kPS, RUNTIME_CLASS(CDisplayPointsCommand), "Display Points", "Display"},
              {FrameMenu::kSettings, 3, 10, "Display Points"}),
     TV_FIELD(DisplayPoints), "Display Standard Points : %1", kRule, true, false, kChecksItem},
    {{"AF", CommandIds::kAF, RUNTIME_CLASS(CAutoFilletCommand), "Auto Fillet", "Edit"},
     TV_FIELD(AutoFillet), "Auto Fillet : %1", kRule, true, false, kChecksItem},
    {WithMenu({"HI", CommandIds::kHI, RUNTIME_CLASS(CHighlightCommand), "Highlight selection", "Selection"},
              {FrameMenu::kSettings, 2, 10, "Highlight"}),
     TV_FIELD(Highlight), "Highlight : %1", kRule, true, false, kChecksItem},
    {WithMenu({"AL", CommandIds::kAL, RUNTIME_CLASS(CAllLayerEditCommand), "All Layer Edit", "Layer"},
              {FrameMenu::kSettings, 2, 20, "All Layer Edit"}),
     TV_FIELD(AllLayerEdit), "All Layer Edit : %1", kRule, true, false, kChecksItem},
    {WithMenu({"RB", CommandIds::kRB, RUNTIME_CLASS(CRubberBandCommand), "Rubber Band", "Setting"},
              {FrameMenu::kSettings, 1, 60, "Rubber Band"}),
     TV_FIELD(RubberBand), "RubberBand : %1", kRule, true, true, kChecksItem},
    {WithMenu({"CF", CommandIds::kCF, RUNTIME_CLASS(CCursorFreeCommand), "Cursor Free", "Setting"},
              {FrameMenu::kSettings, 1, 40, "Cursor Free"}),
     TV_FIELD(CursorFree), "Cursor Free : %1", kRule, true, true, kChecksItem},
    {{"KF", CommandIds::kCF, RUNTIME_CLASS(CCursorFreeCommand), "Cursor Free", "Setting", 0, RowClaim::kTakesOver},
     TV_FIELD(CursorFree), "Cursor Free : %1", kRule, true, true},
    {WithMenu({"CI", CommandIds::kCI, RUNTIME_CLASS(CComponentImageCommand), "Component Image", "Component"},
              {FrameMenu::kSettings, 3, 40, "Component Images"}),
     TV_FIELD(ComponentImage), "Component Image : %1", kRule, true, false, kChecksItem},
    {{"T1", CommandIds::kPF, RUNTIME_CLASS(CTinFilledCommand), "Show TIN Surfaces as Fills", "TIN"},
     TV_FIELD(ShowTINSurfaceAsFill), "Show TIN Surfaces Filled : %1", kRule, true, false},
    {WithMenu({"PF", CommandIds::kPF, RUNTIME_CLASS(CProximityFixedCommand), "Proximity Fixed",
               "Dimension", 0, RowClaim::kTakesOver},
              {FrameMenu::kDimension, 4, 10, "&Proximity Fixed"}),
     TV_FIELD(DimSettingsRecord.ProximityFixed), "Proximity Fixed : %1", kRule, true, false, kChecksItem},
    {WithMenu({"PR", CommandIds::kPR, RUNTIME_CLASS(CReferencePointsCommand), "Reference Point",
               "Screen Display"},
              {FrameMenu::kSettings, 3, 20, "Reference Points"}),
     TV_FIELD(ReferencePoints), "Show Reference Points : %1", kRule, true, false, kChecksItem},
    {WithMenu({"PC", CommandIds::kPC, RUNTIME_CLASS(CConstructionPointsCommand), "Construction Point",
               "Screen Display"},
              {FrameMenu::kSettings, 3, 30, "Construction Points"}),
     TV_FIELD(ConstructionPoints), "Show Construction Points : %1", kRule, true, false, kChecksItem},
    {WithMenu({"GC", CommandIds::kSnapInsideComponents, RUNTIME_CLASS(CCompSnapCommand), "Comp Snap Mode",
               "Component"},
              {FrameMenu::kSnapOptions, 1, 10, "Snap inside Components"}),
     TV_FIELD(ComponentSnap), "Component snap mode : %1", kRule, true, true, kChecksItem},
    {WithMenu({"GR", CommandIds::kGR, RUNTIME_CLASS(CGridDisplayCommand), "Grid Display", "Grid"},
              {FrameMenu::kSettings, 1, 10, "Grid"}),
     TV_FIELD(GridDisplay), "Grid Display : %1", kRule, true, true, kChecksItem},
    {WithMenu({"SY", CommandIds::kSY, RUNTIME_CLASS(CSnapNonEditableLayer), "Snap to non-editable layer",
               "Toggle"},
              {FrameMenu::kSettings, 2, 30, "Snap to Non-Editable Layers"}),
     TV_FIELD(SnapNonEditLayer), "Snap to non-editable layer : %1", kRule, true, false, kChecksItem},
    {WithMenu({"XC", CommandIds::kXC, RUNTIME_CLASS(CRestrictCursorCommand), "Restrict Cursor Movement",
               "Draw"},
              {FrameMenu::kSettings, 1, 50, "Restrict Cursor to Drawing"}),
     TV_FIELD(RestrictCursor), "Restrict Cursor to Drawing Area : %1", kRule, true, false, kChecksItem},
    {{"AW", CommandIds::kAW, RUNTIME_CLASS(CArrowFlipCommand), "Arrow Flip", "Dimension"},
     TV_FIELD(DimSettingsRecord.ArrowLocationType), nullptr, kRule, true, false},
    {{".T01", CommandIds::kUseCurrentLayerForDims, RUNTIME_CLASS(CUseCurrentLayerForDimsCommand)},
     TV_FIELD(UseCurrentLayerForDims), nullptr, kRule, true, false, kChecksItem},
    {{".T02", CommandIds::kUseCurrentLayerForText, RUNTIME_CLASS(CUseCurrentLayerForTextCommand)},
     TV_FIELD(UseCurrentLayerForText), nullptr, kRule, true, false, kChecksItem},
    {{".T03", CommandIds::kRightLeftCrossing, RUNTIME_CLASS(CAllowRightLeftCrossingCommand)},
     TV_FIELD(AllowCrossing), "Allow Right/Left Crossing for Selection Window : %1", kRule, true, false,
     kChecksItem},
    {{".T04", CommandIds::kRestoreLayerStatus, RUNTIME_CLASS(CLayerStatusSavedCommand)},
     TV_FIELD(RestoreHiddenLayerStatus), "Save Layer Hidden Status with Drawing : %1", kRule, true, false,
     kChecksItem},
    {{".T05", CommandIds::kHideCurrentLayerAllowed, RUNTIME_CLASS(CHideCurrentLayerAllowedCommand)},
     TV_FIELD(HideCurrentLayerAllowed), "Allow Current Layer to be Hidden : %1", kRule, true, false,
     kChecksItem},
    {{"/SAVE2ORGINAL", CommandIds::kSaveToOriginalFolder, RUNTIME_CLASS(CSaveToOriginalFolderCommand), "Save to Original Folder", "File", 4},
     TV_FIELD(SaveToOriginalFolder), "Save to Original Folder : %1", kRule, true, false, kChecksItem},
    {{"/FILELOCK", CommandIds::kFileLocking, RUNTIME_CLASS(CFileLockingCommand), "File Locking", "File", 4},
     TV_FIELD(FileLocking), "File locking is : %1", kRule, true, false, kChecksItem},
    {{"VM", CommandIds::kVM, RUNTIME_CLASS(CVideoMenuCommand), "Video Menu", "Utility"},
     TV_FIELD(VideoMenu), nullptr, kRule, true, false, kChecksItem},
    {{"/DIGMODE", CommandIds::kDigitizerMode, RUNTIME_CLASS(CDigModeCommand), "Dig/Mouse Mode Toggle", "Digitizer"},
     TV_FIELD(DigitizerMode), nullptr, kRule, true, false},
    // The display, snap and behaviour toggles.
    {{".TOGGLEAUTOSAVE", CommandIds::kDotTOGGLEAUTOSAVE, RUNTIME_CLASS(CToggleAutoSaveCommand)},
     TV_FIELD(AutoSave), nullptr, kFlip, false, false},
    {{".TOGGLEAUTOPAN", CommandIds::kAutoPanOnMiddleButton, RUNTIME_CLASS(CAutoPanMiddleButtonCommand)},
     TV_FIELD(AutoPanOnMiddleButton), "Auto Pan on Middle Button is : %1", kFlip, false, false, kChecksItem},
    {{".XOR", CommandIds::kXORDisplay, RUNTIME_CLASS(CDisplayXORCommand)},
     TV_FIELD(DisplayXOR), nullptr, kRule, false, false, kChecksItem},
    {{"/AFM", CommandIds::kSlashAFM, RUNTIME_CLASS(CMacroAutoFilletCommand), "Macro Auto Fillet", "Macro Command", 5},
     [](Settings&) -> int& { return MacroAutoFilletFlag(); }, "Macro Auto Fillet is : %1", kRule, false, false},
    {{"/ADDTOSEL", CommandIds::kSlashADDTOSEL, RUNTIME_CLASS(CAddToSelectionCommand)},
     TV_FIELD(AddToSelection), "Add to Selection is : %1", kRule, false, false, kChecksItem},
    {{"/VMP", CommandIds::kSlashVMP, RUNTIME_CLASS(CVideoMenuPreviewCommand), "Video Menu Preview", "Utility", 7},
     TV_FIELD(ShowVideoMenuPreview), "Video Menu Preview is [%1]", kRule, false, false},
    {WithMenu({"/SNAPT", CommandIds::kSlashSNAPT, RUNTIME_CLASS(CSnapTextCommand), "Snap Text", "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 20, "Snap Text"}),
     TV_FIELD(TextSnap), "Snap Text : %1", kRule, true, false, kChecksItem},
    {WithMenu({"/SNAPD", CommandIds::kSlashSNAPD, RUNTIME_CLASS(CSnapDimCommand), "Snap Dimensions",
               "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 30, "Snap Dimensions"}),
     TV_FIELD(DimensionSnap), "Snap Dimensions : %1", kRule, true, false, kChecksItem},
    {WithMenu({"/SNAPI", CommandIds::kSlashSNAPI, RUNTIME_CLASS(CSnapImageCommand), "Snap Image Corners",
               "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 40, "Snap Image Corners"}),
     TV_FIELD(ImageSnap), "Snap Image Corners : %1", kRule, true, false, kChecksItem},
    {WithMenu({"/SNAPH", CommandIds::kSlashSNAPH, RUNTIME_CLASS(CSnapHatchCommand), "Snap Hatch/Fills",
               "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 50, "Snap Hatch/Fills"}),
     TV_FIELD(HatchSnap), "Snap Hatch/Fills : %1", kRule, true, false, kChecksItem},
    {WithMenu({"/SNAPX", CommandIds::kSlashSNAPX, RUNTIME_CLASS(CSnapXRefCommand), "Snap inside Xrefs",
               "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 60, "Snap inside XRefs"}),
     TV_FIELD(XRefSnap), "Snap inside XRefs : %1", kRule, true, false, kChecksItem},
    {WithMenu({"/SNAPV", CommandIds::kSlashSNAPV, RUNTIME_CLASS(CSnapVPCommand), "Snap inside Viewports",
               "Snaps", 11},
              {FrameMenu::kSnapOptions, 1, 70, "Snap inside Viewports"}),
     TV_FIELD(ViewportSnap), "Snap inside Viewports : %1", kRule, true, false, kChecksItem},
    {{"/SNAPXREFS", CommandIds::kSlashSNAPXREFS, RUNTIME_CLASS(CSnapXRefsCommand)},
     TV_FIELD(XRefSnap), nullptr, kFlip, false, false, kChecksItem},
    {{"/SNAPVIEWPORTS", CommandIds::kSlashSNAPVIEWPORTS, RUNTIME_CLASS(CSnapViewportsCommand)},
     TV_FIELD(ViewportSnap), nullptr, kFlip, false, false, kChecksItem},
    {{"/DEFLAYERS", CommandIds::kIncludeDefLayers, RUNTIME_CLASS(CDefLayersCommand), "Include Component Def Layers", "Layers", 11},
     TV_FIELD(ComponentDefLayers), "Include component definition layers in layer hide and display : %1", kRule, true,
     false, kChecksItem},
    {{"X1", CommandIds::kX1, RUNTIME_CLASS(CX1Command)},
     [](Settings&) -> int& { return ExperimentalToggleFlag(); }, "Experimental Toggle : %1", kRule, true, false},
    {{".SHOWSTATUSPROMPT", CommandIds::kDotSHOWSTATUSPROMPT, RUNTIME_CLASS(CShowStatusPromptCommand)},
     TV_FIELD(ShowStatusPrompt), nullptr, kFlip, false, false, kChecksItem},
};

#undef TV_FIELD

const ToggleRow& RowOf(const CRuntimeClass* runtimeClass) {
  for (const ToggleRow& row : kToggles) {
    if (row.command.runtimeClass == runtimeClass)
      return row;
  }
  Q_UNREACHABLE();
}

// ---- Fixed setters

class CManualEntryCommand : public CCommand {
public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    SetManualEntryMode(*GetSettingValues(), Mode());
    ShowPromptMessage(Message());
    return true;
  }

protected:
  virtual int Mode() const = 0;
  virtual QString Message() const = 0;
};

class CManualEntryRelativeCommand final : public CManualEntryCommand {
  DECLARE_SERIAL(CManualEntryRelativeCommand)

protected:
  int Mode() const override { return 0; }
  QString Message() const override { return QStringLiteral("Relative Mode"); }
};
IMPLEMENT_SERIAL(CManualEntryRelativeCommand, CCommand, 1, ClassCategory::plain);

class CManualEntryAbsoluteCommand final : public CManualEntryCommand {
  DECLARE_SERIAL(CManualEntryAbsoluteCommand)

protected:
  int Mode() const override { return 1; }
  QString Message() const override { return QStringLiteral("Absolute Mode"); }
};
IMPLEMENT_SERIAL(CManualEntryAbsoluteCommand, CCommand, 1, ClassCategory::plain);

class CManualEntryBasepointCommand final : public CManualEntryCommand {
  DECLARE_SERIAL(CManualEntryBasepointCommand)

protected:
  int Mode() const override { return 2; }
  QString Message() const override {
    const Settings& s = *GetSettingValues();
    return QStringLiteral("Basepoint Mode (%1, %2)")
        .arg(DistanceToText(s.BasepointX, true), DistanceToText(s.BasepointY, true));
  }
};
IMPLEMENT_SERIAL(CManualEntryBasepointCommand, CCommand, 1, ClassCategory::plain);

// ---- The text toolbar's buttons: silent, transparent, done at once

class CTextToolbarButton : public CCommand {
public:
  bool IsTransparent() const override { return true; }
};

class CTextJustifyCommand : public CTextToolbarButton {
public:
  bool Start() override {
    GetSettingValues()->TextSettingsRecord.Justification = Letter();
    return true;
  }

protected:
  virtual char Letter() const = 0;
};

class CTextJustifyLeftCommand final : public CTextJustifyCommand {
  DECLARE_SERIAL(CTextJustifyLeftCommand)

protected:
  char Letter() const override { return 'L'; }
};
IMPLEMENT_SERIAL(CTextJustifyLeftCommand, CCommand, 1, ClassCategory::plain);

class CTextJustifyCenterCommand final : public CTextJustifyCommand {
  DECLARE_SERIAL(CTextJustifyCenterCommand)

protected:
  char Letter() const override { return 'C'; }
};
IMPLEMENT_SERIAL(CTextJustifyCenterCommand, CCommand, 1, ClassCategory::plain);

class CTextJustifyRightCommand final : public CTextJustifyCommand {
  DECLARE_SERIAL(CTextJustifyRightCommand)

protected:
  char Letter() const override { return 'R'; }
};
IMPLEMENT_SERIAL(CTextJustifyRightCommand, CCommand, 1, ClassCategory::plain);

class CTextBoldCommand final : public CTextToolbarButton {
  DECLARE_SERIAL(CTextBoldCommand)

public:
  bool Start() override {
    int& bold = GetSettingValues()->TextSettingsRecord.Bold;
    bold = bold == 0 ? 1 : 0;
    return true;
  }
};
IMPLEMENT_SERIAL(CTextBoldCommand, CCommand, 1, ClassCategory::plain);

// Any slant but none counts as italic and goes back to upright.
class CTextItalicCommand final : public CTextToolbarButton {
  DECLARE_SERIAL(CTextItalicCommand)

public:
  bool Start() override {
    double& slant = GetSettingValues()->TextSettingsRecord.Slant;
    slant = slant == 0.0 ? 15.0 * std::numbers::pi / 180.0 : 0.0;
    return true;
  }
};
IMPLEMENT_SERIAL(CTextItalicCommand, CCommand, 1, ClassCategory::plain);

// The font box of the text toolbar picks its font itself.
class CTextFontComboCommand final : public CTextToolbarButton {
  DECLARE_SERIAL(CTextFontComboCommand)

public:
  bool Start() override { return true; }
};
IMPLEMENT_SERIAL(CTextFontComboCommand, CCommand, 1, ClassCategory::plain);

constexpr CommandRow kFixedSetterRows[] = {
    {"MR", CommandIds::kMR, RUNTIME_CLASS(CManualEntryRelativeCommand), "Manual Entry: Relative", "Setting"},
    {"MO", CommandIds::kMO, RUNTIME_CLASS(CManualEntryAbsoluteCommand), "Manual Entry: Absolute", "Setting"},
    {"MB", CommandIds::kMB, RUNTIME_CLASS(CManualEntryBasepointCommand), "Manual Entry: Basepoint", "Setting"},
    {".TXTJL", CommandIds::kDotTXTJL, RUNTIME_CLASS(CTextJustifyLeftCommand)},
    {".TXTJC", CommandIds::kDotTXTJC, RUNTIME_CLASS(CTextJustifyCenterCommand)},
    {".TXTJR", CommandIds::kDotTXTJR, RUNTIME_CLASS(CTextJustifyRightCommand)},
    {".TXTB", CommandIds::kDotTXTB, RUNTIME_CLASS(CTextBoldCommand)},
    {".TXTI", CommandIds::kDotTXTI, RUNTIME_CLASS(CTextItalicCommand)},
    {".TXTF", CommandIds::kDotTXTF, RUNTIME_CLASS(CTextFontComboCommand)},
};

// The toggles' command rows, each with the check of its item, then the fixed setters'.
constexpr auto kSettingCommandsRows = [] {
  std::array<CommandRow, std::size(kToggles) + std::size(kFixedSetterRows)> rows{};
  std::size_t n = 0;
  for (const ToggleRow& toggle : kToggles) {
    rows[n] = toggle.command;
    if (toggle.checksItem)
      rows[n].menu.check = CheckedWhileOn(toggle.field);
    ++n;
  }
  for (const CommandRow& row : kFixedSetterRows)
    rows[n++] = row;
  return rows;
}();

}  // namespace

COMMAND_FAMILY(SettingCommands, CommandSet::kMain, kSettingCommandsRows)
