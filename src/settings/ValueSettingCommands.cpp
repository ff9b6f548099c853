// The unit and number display setters and the commands that take a value
// for a setting: decimal places, fraction denominator, fillet radius, leader
// shoulder, ortho angle, chamfer distances, double-line offsets, linetype
// scale and zoom limits. A value command shows the value it keeps on Enter.
#include "settings/SettingCommands.h"

#include "commands/CCommand.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/AngleTexts.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <algorithm>
#include <numbers>

namespace {

// A fixed setter of the unit or the number display, with its prompt-line text.
class CUnitSetter : public CCommand {
public:
  bool IsTransparent() const override { return true; }
  // Returning true ends the command at once, since a fixed value leaves nothing to ask. Message is
  // fixed text too and does not read the setting back.
  bool Start() override {
    Apply(*GetConfiguration());
    ShowPromptMessage(Message());
    return true;
  }

protected:
  virtual void Apply(CConfiguration& settings) const = 0;
  virtual QString Message() const = 0;
};

// Defines one unit command and its serial entry. The text must be a string literal, because it is
// joined to "Unit : " at compile time: "Inch" gives "Unit : Inch".
#define TV_UNIT(name, code, text)                                                    \
  class name final : public CUnitSetter {                                            \
    DECLARE_SERIAL(name)                                                             \
                                                                                     \
  protected:                                                                         \
    void Apply(CConfiguration& settings) const override { SetUnit(settings, code); } \
    QString Message() const override { return QStringLiteral("Unit : " text); }      \
  };                                                                                 \
  IMPLEMENT_SERIAL(name, CCommand, 1, ClassCategory::plain)

// The codes do not follow the order of the typed names: .U1 is meters with code 5, while .U4 is
// inches with code 1.
TV_UNIT(CUnitMetersCommand, 5, "Meters");
TV_UNIT(CUnitCMCommand, 4, "Centimeters");
TV_UNIT(CUnitMMCommand, 3, "Millimeters");
TV_UNIT(CUnitInchCommand, 1, "Inch");
TV_UNIT(CUnitFeetCommand, 2, "Feet");
TV_UNIT(CUnitFeetInchCommand, 6, "Feet/Inch");

#undef TV_UNIT

class CDecimalCommand final : public CUnitSetter {
  DECLARE_SERIAL(CDecimalCommand)

protected:
  // Decimal and fractional display are the two values of one mode, 1 here and 0 in
  // CFractionsCommand, so setting one replaces the other.
  void Apply(CConfiguration& settings) const override { SetDecimalMode(settings, 1); }
  QString Message() const override { return QStringLiteral("Decimal display : ON"); }
};
IMPLEMENT_SERIAL(CDecimalCommand, CCommand, 1, ClassCategory::plain);

class CFractionsCommand final : public CUnitSetter {
  DECLARE_SERIAL(CFractionsCommand)

protected:
  void Apply(CConfiguration& settings) const override { SetDecimalMode(settings, 0); }
  QString Message() const override { return QStringLiteral("Fractional display : ON"); }
};
IMPLEMENT_SERIAL(CFractionsCommand, CCommand, 1, ClassCategory::plain);

// A command that waits for one typed value and ends; Enter keeps the value.
class CValueSettingCommand : public CCommand {
public:
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  // Take sees the text only when something was entered, so a plain Enter leaves the setting alone.
  // Take reports nothing back: an entry it turns down goes on to EndAfterInput just as an accepted
  // one does.
  bool OnTextInput(const QString& typed) override {
    QString text = typed;
    const bool entered = BeginTextInput(text) != 0;
    // Escape is the processor's: it cancels the command.
    if (IsEscapeTyped())
      return false;
    if (entered)
      Take(text);
    EndAfterInput(text, 1);
    EndTextInput(text, 1);
    return true;
  }

protected:
  // Parses the text and stores the result. An implementation must leave the setting untouched when
  // the parser refuses the text, because the caller neither checks nor restores it.
  virtual void Take(const QString& text) = 0;
};

class CDecimalValueCommand final : public CValueSettingCommand {
  DECLARE_SERIAL(CDecimalValueCommand)

public:
  // Used by both the prompt and the clamp, so the limit shown and the limit applied cannot drift
  // apart.
  static constexpr int kMaxPlaces = 8;
  bool Start() override {
    // The prompt shows this copy, taken at the start, and not the live setting.
    m_shown = GetSettingValues()->DecimalValue;
    return false;
  }
  QString GetTitle() const override { return QStringLiteral("Decimal Value"); }
  QString GetPrompt() const override {
    return QString::asprintf("Enter number of decimal places (%d) Limits: 0 to %d > ", m_shown, kMaxPlaces) +
           GetInputText();
  }

protected:
  void Take(const QString& text) override {
    CConfiguration& settings = *GetConfiguration();
    int places = settings.DimSettingsRecord.DimDecimalValue;
    if (!GetIntInput(text, places))
      return;
    // A number out of range is pulled to the nearest limit, not refused: 12 becomes 8 and -3
    // becomes 0.
    places = std::clamp(places, 0, kMaxPlaces);
    // One entry sets the general places and the dimension places alike. Dropping either of these
    // two writes would let them differ after this command.
    SetDecimalValue(settings, places);
    settings.DimSettingsRecord.DimDecimalValue = places;
  }

private:
  int m_shown = 0;
};
IMPLEMENT_SERIAL(CDecimalValueCommand, CCommand, 1, ClassCategory::plain);

// Only a macro sets the places the macro engine writes numbers with.
class CDecimalValueMacroCommand final : public CValueSettingCommand {
  DECLARE_SERIAL(CDecimalValueMacroCommand)

public:
  static constexpr int kMaxPlaces = 16;
  bool Start() override {
    CConfiguration& settings = *GetConfiguration();
    m_shown = settings.MacroDecimalValue;
    // Inside a macro the command goes on to wait for the value. Otherwise it resets the places to
    // 0 and ends, so a value left by an earlier macro does not survive the attempt.
    if (IsMacroStarted())
      return false;
    settings.MacroDecimalValue = 0;
    // The macro processor is told separately from the configuration, so each change of the setting
    // here is paired with this call.
    GetMacroProcessor().SetMacroDecimalPlaces(0);
    ShowPromptMessage(QStringLiteral("/DVM can only be set from a macro - value reset to 0"));
    return true;
  }
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Macro Decimal Value"); }
  [[nodiscard]] QString GetPrompt() const override {
    return QString::asprintf("Enter number of decimal places for Macro values (%d) Limits: 0 to %d > ",
                             m_shown, kMaxPlaces);
  }

protected:
  void Take(const QString& text) override {
    CConfiguration& settings = *GetConfiguration();
    int places = settings.MacroDecimalValue;
    if (!GetIntInput(text, places))
      return;
    // The formula parser writes its results with them too.
    settings.MacroDecimalValue = std::clamp(places, 0, kMaxPlaces);
    // Passes on the clamped setting, not the typed number: an entry of 20 gives 16 in both places.
    GetMacroProcessor().SetMacroDecimalPlaces(settings.MacroDecimalValue);
  }

private:
  int m_shown = 0;
};
IMPLEMENT_SERIAL(CDecimalValueMacroCommand, CCommand, 1, ClassCategory::plain);

class CFractionalValueCommand final : public CValueSettingCommand {
  DECLARE_SERIAL(CFractionalValueCommand)

public:
  bool Start() override {
    m_shown = GetSettingValues()->FractionalValue;
    return false;
  }
  QString GetTitle() const override { return QStringLiteral("Fractional Value"); }
  QString GetPrompt() const override {
    return QString::asprintf("Enter fractional value (1/%d) Valid: 2,4,8,16,32,64 > ", m_shown) +
           GetInputText();
  }

protected:
  // Any other number changes nothing.
  void Take(const QString& text) override {
    CConfiguration& settings = *GetConfiguration();
    int denominator = settings.FractionalValue;
    if (!GetIntInput(text, denominator))
      return;
    // Needs an exact match, with no rounding to a neighbor: 16 matches on the fourth pass and is
    // stored, while 12 matches none and both settings stay as they were.
    for (const int valid : {2, 4, 8, 16, 32, 64}) {
      if (denominator == valid) {
        // The dimension fraction follows the general one, so both take the same denominator from a
        // valid entry.
        settings.DimSettingsRecord.DimFractionalValue = denominator;
        SetFractionalValue(settings, denominator);
      }
    }
  }

private:
  int m_shown = 0;
};
IMPLEMENT_SERIAL(CFractionalValueCommand, CCommand, 1, ClassCategory::plain);

// A length with "D" to pick it as a distance; started over itself it ends.
class CLengthSettingCommand : public CValueSettingCommand {
public:
  bool Start() override {
    // Comes before the pick is allowed, so a repeated start changes nothing on its way out.
    if (IsRepeatOfParent())
      return true;
    SetDistancePickAllowed(true);
    return false;
  }
  // The format needs %1 for the current length and %2 for the text typed so far. Both go in with
  // one arg call, so a "%1" typed by the user is not itself replaced. Length is read on each call,
  // so the prompt follows the stored value.
  QString GetPrompt() const override {
    return QString::fromLatin1(PromptFormat()).arg(DistanceToText(Length(), true), GetInputText());
  }

protected:
  virtual const char* PromptFormat() const = 0;
  virtual double Length() const = 0;
  virtual void Store(double length) = 0;
  // The local length starts as the stored one and reaches Store only when GetDistanceInput reports
  // success, so a refused entry never writes.
  void Take(const QString& text) override {
    double length = Length();
    if (GetDistanceInput(text, length))
      Store(length);
  }
};

class CFilletRadiusCommand final : public CLengthSettingCommand {
  DECLARE_SERIAL(CFilletRadiusCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Fillet Radius"); }

protected:
  const char* PromptFormat() const override { return "Enter Fillet Radius (%1)> %2"; }
  double Length() const override { return GetSettingValues()->FilletRadius; }
  // Goes through SetFilletRadius rather than writing the field, unlike the leader shoulder below,
  // which assigns its field directly.
  void Store(double length) override { SetFilletRadius(*GetConfiguration(), length); }
};
IMPLEMENT_SERIAL(CFilletRadiusCommand, CCommand, 1, ClassCategory::plain);

class CLeaderShoulderCommand final : public CLengthSettingCommand {
  DECLARE_SERIAL(CLeaderShoulderCommand)

public:
  // Replaces the base version without its repeat test: started over itself, this command asks for
  // a length again and does not end.
  bool Start() override {
    SetDistancePickAllowed(true);
    return false;
  }
  QString GetTitle() const override { return QStringLiteral("Leader shoulder length"); }

protected:
  const char* PromptFormat() const override { return "Enter Leader shoulder length (%1) > %2"; }
  double Length() const override { return GetSettingValues()->DimSettingsRecord.ShoulderLength; }
  void Store(double length) override { GetSettingValues()->DimSettingsRecord.ShoulderLength = length; }
};
IMPLEMENT_SERIAL(CLeaderShoulderCommand, CCommand, 1, ClassCategory::plain);

// Ortho is off while the angle is entered, so that a picked angle is not held
// to the old one; a taken angle turns it on, anything else puts it back.
class COrthoAngleCommand final : public CCommand {
  DECLARE_SERIAL(COrthoAngleCommand)

public:
  bool IsTransparent() const override { return true; }
  bool AllowsSnap() const override { return false; }
  bool IsWaitingForValue() const override { return true; }
  bool Start() override {
    // Must stay ahead of every change below. A repeated start leaves ortho as it stands, and
    // m_orthoHeld stays false, so cancelling this run has nothing to put back.
    if (IsRepeatOfParent())
      return true;
    CConfiguration& settings = *GetConfiguration();
    SetAnglePickAllowed(true);
    // The setting is kept in radians, while the prompt and the entry work in degrees: a stored
    // pi/4 is shown as 45.
    m_degrees = settings.OrthoAngle * 180.0 / std::numbers::pi;
    // Has to be read before SetOrthoMode turns ortho off, or the mode saved for later would be the
    // off state set by this command itself.
    m_savedOrtho = settings.IsOrthoActive();
    // Marks that ortho is switched off on loan, which tells OnCancel that it has a mode to
    // restore.
    m_orthoHeld = true;
    SetOrthoMode(settings, 0);
    return false;
  }
  QString GetTitle() const override { return QStringLiteral("Ortho Angle"); }
  QString GetPrompt() const override {
    return QStringLiteral("Enter Ortho Angle (%1)> %2").arg(AngleToText(m_degrees, true), GetInputText());
  }
  bool OnTextInput(const QString& typed) override {
    QString text = typed;
    BeginTextInput(text);
    // Leaves ortho off and m_orthoHeld set; putting the old mode back is the work of OnCancel when
    // the processor cancels the command.
    if (IsEscapeTyped())
      return false;
    double degrees = m_degrees;
    const bool taken = GetAngleInput(text, degrees) != 0;
    // The entry may have started a pick instead of giving an angle. The command then stays open
    // with ortho still off, and neither restores the mode nor ends until an angle has been
    // settled.
    if (m_anglePickPending || IsLikePickPending()) {
      EndTextInput(text, 1);
      return true;
    }
    CConfiguration& settings = *GetConfiguration();
    if (taken) {
      // Shifts the angle by one full turn when it lies outside 0 to 360: -90 becomes 270 and 450
      // becomes 90. Exactly 360 is left as it is.
      if (degrees < 0.0)
        degrees += 360.0;
      else if (degrees > 360.0)
        degrees -= 360.0;
      m_degrees = degrees;
      // Converts back to the radians the setting is kept in, so 90 degrees is stored as pi/2.
      SetOrthoAngle(settings, degrees * std::numbers::pi / 180.0);
      ShowPromptMessage(QStringLiteral("Ortho Angle: %1").arg(AngleToText(degrees, true)));
      SetOrthoMode(settings, 1);
    } else {
      SetOrthoMode(settings, m_savedOrtho);
    }
    // Both branches have now settled the mode. If the flag stayed set, a later OnCancel would put
    // the saved mode back over a newly taken angle's ortho.
    m_orthoHeld = false;
    EndAfterInput(text, 1);
    EndTextInput(text, 1);
    return true;
  }
  void OnCancel() override {
    // A cancel before Start has switched ortho off, or after an entry has settled it, must not
    // touch the mode; m_savedOrtho would then be unset or out of date.
    if (m_orthoHeld)
      SetOrthoMode(*GetConfiguration(), m_savedOrtho);
    m_orthoHeld = false;
    CCommand::OnCancel();
  }

private:
  double m_degrees = 0.0;
  int m_savedOrtho = 0;
  bool m_orthoHeld = false;
};
IMPLEMENT_SERIAL(COrthoAngleCommand, CCommand, 1, ClassCategory::plain);

// Two lengths, one step each; "D" picks a distance.
class CTwoLengthCommand : public CCommand {
public:
  bool IsWaitingForValue() const override { return true; }
  bool Start() override {
    SetDistancePickAllowed(true);
    return false;
  }
  QString GetPrompt() const override {
    // The step picks both the wording and the value, so the same call asks for the first length at
    // step 0 and for the second afterwards.
    return QString::fromLatin1(m_step == 0 ? FirstPrompt() : SecondPrompt())
        .arg(DistanceToText(m_step == 0 ? First() : Second(), true), GetInputText());
  }
  // Shared handling for both steps: it parses the entry and leaves to Advance whether the value is
  // stored and whether the command moves on. A derived class differs from the others mainly in its
  // Advance.
  bool OnTextInput(const QString& typed) override {
    QString text = typed;
    const bool entered = BeginTextInput(text) != 0;
    if (IsEscapeTyped())
      return false;
    // Starts from the value of the current step, so when nothing is taken, length still holds the
    // stored setting.
    double length = m_step == 0 ? First() : Second();
    // A plain Enter is not parsed and reaches Advance with both flags false. Text that is no
    // distance arrives with entered true and taken false, which lets a derived class tell the two
    // apart.
    const bool taken = entered && GetDistanceInput(text, length) != 0;
    // While a pick is pending no distance has arrived yet. Without this test the double line and
    // zoom limit commands, which move on even when nothing was taken, would leave the step before
    // the pick had answered.
    if (!IsPickPending())
      Advance(entered, taken, length, text);
    EndTextInput(text, 1);
    return true;
  }

protected:
  virtual const char* FirstPrompt() const = 0;
  virtual const char* SecondPrompt() const = 0;
  // Returns a reference to the setting itself, so an assignment in Advance through First or Second
  // changes the stored value at once. A later cancel does not undo it.
  virtual double& First() const = 0;
  virtual double& Second() const = 0;
  // What an entry does at the current step: entered is false for a plain Enter.
  virtual void Advance(bool entered, bool taken, double length, const QString& text) = 0;
  bool IsPickPending() const { return m_distancePickPending || IsLikePickPending(); }
  // Called once an entry is finished with: step 0 leads to step 1, and any other step ends the
  // command. An Advance that returns without calling it keeps the current step and so asks again.
  void NextOrEnd(const QString& text) {
    if (m_step == 0) {
      SetStep(1);
      // Refreshes the prompt bar after the step has changed, with empty text, so that it asks for
      // the second value. The order matters because GetPrompt chooses by m_step.
      UpdatePromptBar(kPromptBar, QString());
    } else {
      EndAfterInput(text, 1);
    }
  }
};

// Enter keeps a distance and moves on; a taken first distance sets both; an
// entry that is no distance asks again.
class CChamferDistCommand final : public CTwoLengthCommand {
  DECLARE_SERIAL(CChamferDistCommand)

public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    if (IsRepeatOfParent())
      return true;
    return CTwoLengthCommand::Start();
  }
  QString GetTitle() const override { return QStringLiteral("Chamfer Distance"); }

protected:
  const char* FirstPrompt() const override { return "Enter Chamfer Dist 1 (%1) > %2"; }
  const char* SecondPrompt() const override { return "Enter Chamfer Dist 2 (%1) > %2"; }
  double& First() const override { return GetSettingValues()->ChamferDist1; }
  double& Second() const override { return GetSettingValues()->ChamferDist2; }
  void Advance(bool entered, bool taken, double length, const QString& text) override {
    if (entered && !taken)
      return;
    if (taken) {
      // The second distance is written at both steps. Entering 5 first gives 5 and 5; entering 3
      // next gives 5 and 3, while a plain Enter there keeps 5 and 5.
      Second() = length;
      if (m_step == 0)
        First() = length;
    }
    NextOrEnd(text);
  }
};
IMPLEMENT_SERIAL(CChamferDistCommand, CCommand, 1, ClassCategory::plain);

// Each entry moves on, taken or not; the left offset sets both.
class CDoubleLineThicknessCommand final : public CTwoLengthCommand {
  DECLARE_SERIAL(CDoubleLineThicknessCommand)

public:
  bool IsTransparent() const override { return true; }
  QString GetTitle() const override { return QStringLiteral("Double line offsets"); }

protected:
  const char* FirstPrompt() const override { return "Change left offset (%1) > %2"; }
  const char* SecondPrompt() const override { return "Change right offset (%1) > %2"; }
  double& First() const override { return GetSettingValues()->LeftOffset; }
  double& Second() const override { return GetSettingValues()->RightOffset; }
  void Advance(bool /*entered*/, bool taken, double length, const QString& text) override {
    // An entry of 4 at the first step sets both offsets to 4, and 6 at the second changes just the
    // right one. With nothing taken both stay, and the command still moves on.
    if (taken) {
      Second() = length;
      if (m_step == 0)
        First() = length;
    }
    NextOrEnd(text);
  }
};
IMPLEMENT_SERIAL(CDoubleLineThicknessCommand, CCommand, 1, ClassCategory::plain);

// Zoom limits: zero or less is refused and asked again; below 1 becomes 1.
class CLimitSetCommand final : public CTwoLengthCommand {
  DECLARE_SERIAL(CLimitSetCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Set Zoom Limits"); }

protected:
  const char* FirstPrompt() const override { return "Enter Zoom Limit Width (%1) > %2"; }
  const char* SecondPrompt() const override { return "Enter Zoom Limit Height (%1) > %2"; }
  double& First() const override { return GetSettingValues()->WidthLimit; }
  double& Second() const override { return GetSettingValues()->HeightLimit; }
  void Advance(bool /*entered*/, bool taken, double length, const QString& text) override {
    // Checked just for a taken value, because otherwise length is the stored limit and Enter must
    // be able to keep it. Returning before NextOrEnd holds the step, so 0 or -5 asks for the same
    // limit again.
    if (taken && length <= 0.0) {
      BeepUnlessExpert(0);
      ShowPromptMessage(QStringLiteral("Value cannot be zero"));
      return;
    }
    // Writes the limit of the current step alone, unlike the chamfer and double line commands,
    // where the first entry sets both. An entry of 0.4 is stored as 1, and 250 stays 250.
    if (taken)
      (m_step == 0 ? First() : Second()) = std::max(length, 1.0);
    NextOrEnd(text);
  }
};
IMPLEMENT_SERIAL(CLimitSetCommand, CCommand, 1, ClassCategory::plain);

class CLineScaleCommand final : public CValueSettingCommand {
  DECLARE_SERIAL(CLineScaleCommand)

public:
  // Takes back what the base class grants: this value command does not run over another one.
  bool IsTransparent() const override { return false; }
  bool CanBePersistent() const override { return false; }
  bool Start() override {
    SetDistancePickAllowed(true);
    return false;
  }
  QString GetTitle() const override { return QStringLiteral("Line Type Scale"); }
  QString GetPrompt() const override {
    // Shows two decimals while the stored scale keeps its full precision: 0.333 appears as 0.33.
    return QString::asprintf("Change Multiplier (%1.2lf)> ", GetSettingValues()->LineTypeScale) +
           GetInputText();
  }
  QString GetOptionLine() const override {
    return QStringLiteral("Note: Applies to indices greater than or equal to 20");
  }

protected:
  void Take(const QString& text) override {
    double scale = GetSettingValues()->LineTypeScale;
    // The scale is written only when the parser accepts the entry; otherwise the multiplier in use
    // stays.
    if (GetNonZeroInput(text, scale))
      GetSettingValues()->LineTypeScale = scale;
  }
};
IMPLEMENT_SERIAL(CLineScaleCommand, CCommand, 1, ClassCategory::plain);

}  // namespace

// The number in a unit row's CheckedAt repeats the code its class passes to SetUnit, as with 1 for
// .U4 and CUnitInchCommand, and the decimal and fraction rows repeat their mode in the same way.
// Change both together, or the menu marks the wrong entry. The command classes sit in the unnamed
// namespace above, so their rows have to stay in this file.
constexpr CommandRow kValueSettingCommandsRows[] = {
    WithMenu({".U1", CommandIds::kMeter, RUNTIME_CLASS(CUnitMetersCommand)},
             {FrameMenu::kUnits, 1, 60, "Meter", CheckedAt(TV_MENU_SETTING(Unit), 5)}),
    WithMenu({".U2", CommandIds::kCentimeter, RUNTIME_CLASS(CUnitCMCommand)},
             {FrameMenu::kUnits, 1, 50, "Centimeter", CheckedAt(TV_MENU_SETTING(Unit), 4)}),
    WithMenu({".U3", CommandIds::kMillimeter, RUNTIME_CLASS(CUnitMMCommand)},
             {FrameMenu::kUnits, 1, 40, "Millimeter", CheckedAt(TV_MENU_SETTING(Unit), 3)}),
    WithMenu({".U4", CommandIds::kInch, RUNTIME_CLASS(CUnitInchCommand)},
             {FrameMenu::kUnits, 1, 10, "Inch", CheckedAt(TV_MENU_SETTING(Unit), 1)}),
    WithMenu({".U5", CommandIds::kFeet, RUNTIME_CLASS(CUnitFeetCommand)},
             {FrameMenu::kUnits, 1, 20, "Feet", CheckedAt(TV_MENU_SETTING(Unit), 2)}),
    WithMenu({".U6", CommandIds::kFeetInch, RUNTIME_CLASS(CUnitFeetInchCommand)},
             {FrameMenu::kUnits, 1, 30, "Feet/Inch", CheckedAt(TV_MENU_SETTING(Unit), 6)}),
    WithMenu({".U7", CommandIds::kDecimals, RUNTIME_CLASS(CDecimalCommand)},
             {FrameMenu::kUnits, 2, 10, "Decimals", CheckedAt(TV_MENU_SETTING(DecimalMode), 1)}),
    WithMenu({".U8", CommandIds::kFractions, RUNTIME_CLASS(CFractionsCommand)},
             {FrameMenu::kUnits, 2, 20, "Fractions", CheckedAt(TV_MENU_SETTING(DecimalMode), 0)}),
    {"DV", CommandIds::kDV, RUNTIME_CLASS(CDecimalValueCommand), "Decimal Value", "Units"},
    {"FV", CommandIds::kFV, RUNTIME_CLASS(CFractionalValueCommand), "Fractional Value", "Units"},
    {"/DVM", CommandIds::kSlashDVM, RUNTIME_CLASS(CDecimalValueMacroCommand), "Macro Decimal Value",
     "Macro Command"},
    WithMenu({"FR", CommandIds::kFR, RUNTIME_CLASS(CFilletRadiusCommand), "Fillet Radius", "Edit"},
             {FrameMenu::kModify, 7, 20, "Fillet Radius"}),
    {"OA", CommandIds::kOA, RUNTIME_CLASS(COrthoAngleCommand), "Ortho Angle", "Setting"},
    {"CA", CommandIds::kCA, RUNTIME_CLASS(CChamferDistCommand), "Chamfer Settings", "Edit"},
    {"TH", CommandIds::kTH, RUNTIME_CLASS(CDoubleLineThicknessCommand), "Double Line thickness", "Settings"},
    {"LZ", CommandIds::kLZ, RUNTIME_CLASS(CLineScaleCommand), "Line Type Scale (Multiplier)", "Draw"},
    {"LS", CommandIds::kLS, RUNTIME_CLASS(CLimitSetCommand), "Set Zoom Limits", "Zooms"},
    {"LL", CommandIds::kLL, RUNTIME_CLASS(CLeaderShoulderCommand), "Leader Shoulder", "Dimension"},
};
COMMAND_FAMILY(ValueSettingCommands, CommandSet::kMain, kValueSettingCommandsRows)
