// The unit and number display setters and the commands that take one value
// for a setting: decimal places, fraction denominator, fillet radius and
// leader shoulder. A value command shows the value it keeps on Enter.
#include "settings/SettingCommands.h"

#include "commands/CCommand.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "drawing/LengthUnits.h"

#include <algorithm>

namespace {

// A fixed setter of the unit or the number display, with its prompt-line text.
class CUnitSetter : public CCommand {
public:
  bool IsTransparent() const override { return true; }
  bool Start() override {
    Apply(*GetConfiguration());
    ShowPromptMessage(Message());
    return true;
  }

protected:
  virtual void Apply(CConfiguration& settings) const = 0;
  virtual QString Message() const = 0;
};

#define TV_UNIT(name, code, text)                                                   \
  class name final : public CUnitSetter {                                           \
    DECLARE_SERIAL(name)                                                            \
                                                                                    \
  protected:                                                                        \
    void Apply(CConfiguration& settings) const override { settings.SetUnit(code); } \
    QString Message() const override { return QStringLiteral("Unit : " text); }     \
  };                                                                                \
  IMPLEMENT_SERIAL(name, CCommand, 1, ClassCategory::plain)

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
  void Apply(CConfiguration& settings) const override { settings.SetDecimalMode(1); }
  QString Message() const override { return QStringLiteral("Decimal display : ON"); }
};
IMPLEMENT_SERIAL(CDecimalCommand, CCommand, 1, ClassCategory::plain);

class CFractionsCommand final : public CUnitSetter {
  DECLARE_SERIAL(CFractionsCommand)

protected:
  void Apply(CConfiguration& settings) const override { settings.SetDecimalMode(0); }
  QString Message() const override { return QStringLiteral("Fractional display : ON"); }
};
IMPLEMENT_SERIAL(CFractionsCommand, CCommand, 1, ClassCategory::plain);

// A command that waits for one typed value and ends; Enter keeps the value.
class CValueSettingCommand : public CCommand {
public:
  bool IsTransparent() const override { return true; }
  bool IsWaitingForValue() const override { return true; }
  bool OnTextInput(const QString& typed) override {
    QString text = typed;
    if (BeginTextInput(text) != 0)
      Take(text);
    if (!IsEscapeTyped())
      EndAfterInput(text, 1);
    EndTextInput(text, 1);
    return true;
  }

protected:
  virtual void Take(const QString& text) = 0;
};

class CDecimalValueCommand final : public CValueSettingCommand {
  DECLARE_SERIAL(CDecimalValueCommand)

public:
  static constexpr int kMaxPlaces = 8;
  bool Start() override {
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
    places = std::clamp(places, 0, kMaxPlaces);
    settings.SetDecimalValue(places);
    settings.DimSettingsRecord.DimDecimalValue = places;
  }

private:
  int m_shown = 0;
};
IMPLEMENT_SERIAL(CDecimalValueCommand, CCommand, 1, ClassCategory::plain);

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
    for (const int valid : {2, 4, 8, 16, 32, 64}) {
      if (denominator == valid) {
        settings.DimSettingsRecord.DimFractionalValue = denominator;
        settings.SetFractionalValue(denominator);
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
    if (IsRepeatOfParent())
      return true;
    SetDistancePickAllowed(true);
    return false;
  }
  QString GetPrompt() const override {
    return QString::fromLatin1(PromptFormat()).arg(DistanceToText(Length(), true), GetInputText());
  }

protected:
  virtual const char* PromptFormat() const = 0;
  virtual double Length() const = 0;
  virtual void Store(double length) = 0;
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
  void Store(double length) override { GetConfiguration()->SetFilletRadius(length); }
};
IMPLEMENT_SERIAL(CFilletRadiusCommand, CCommand, 1, ClassCategory::plain);

class CLeaderShoulderCommand final : public CLengthSettingCommand {
  DECLARE_SERIAL(CLeaderShoulderCommand)

public:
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

}  // namespace

void RegisterValueSettingCommands(CCommandAlias& table) {
  const struct {
    const char* code;
    quint32 id;
    const CRuntimeClass* runtimeClass;
  } hidden[] = {
      {".U1", 33027, RUNTIME_CLASS(CUnitMetersCommand)}, {".U2", 33028, RUNTIME_CLASS(CUnitCMCommand)},
      {".U3", 33030, RUNTIME_CLASS(CUnitMMCommand)},     {".U4", 33032, RUNTIME_CLASS(CUnitInchCommand)},
      {".U5", 33034, RUNTIME_CLASS(CUnitFeetCommand)},   {".U6", 33036, RUNTIME_CLASS(CUnitFeetInchCommand)},
      {".U7", 33044, RUNTIME_CLASS(CDecimalCommand)},    {".U8", 33047, RUNTIME_CLASS(CFractionsCommand)},
  };
  for (const auto& row : hidden)
    table.AddName(QString::fromLatin1(row.code), row.id, row.runtimeClass);
  table.AddCommand(QStringLiteral("DV"), 33045, QStringLiteral("Decimal Value"), QStringLiteral("Units"),
                   RUNTIME_CLASS(CDecimalValueCommand), 0);
  table.AddCommand(QStringLiteral("FV"), 33046, QStringLiteral("Fractional Value"), QStringLiteral("Units"),
                   RUNTIME_CLASS(CFractionalValueCommand), 0);
  table.AddCommand(QStringLiteral("FR"), 34109, QStringLiteral("Fillet Radius"), QStringLiteral("Edit"),
                   RUNTIME_CLASS(CFilletRadiusCommand), 0);
  table.AddCommand(QStringLiteral("LL"), 34209, QStringLiteral("Leader Shoulder"),
                   QStringLiteral("Dimension"), RUNTIME_CLASS(CLeaderShoulderCommand), 0);
}
