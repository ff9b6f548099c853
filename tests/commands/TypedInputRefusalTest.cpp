// Bad typed input at real prompts: each refused text is told on the prompt
// message line and the step keeps its value; a good text is taken silently.
#include "support/ProgramHarness.h"

#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/PromptBarSink.h"
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <functional>

namespace typed_input_refusal_test {

// What the processor last wrote on the prompt bar (bar 2).
class PromptBar : public PromptBarSink {
public:
  void SetPromptBarText(int kind, const QString& text) override {
    if (kind == 2)
      shown = text;
  }
  QString shown;
};

class TypedInputRefusalTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_harness.Set(&CConfiguration::Unit, 1);
    m_harness.Set(&CConfiguration::UnitScale, 1.0);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);
    m_harness.Set(&CConfiguration::CurrentLayer, 2);
    m_harness.Set(&CConfiguration::PolygonSides, 6);
    m_harness.Set(&CConfiguration::FilletRadius, 0.25);
    m_harness.Set(&CConfiguration::UseCurrentLayerForText, 0);
    m_harness.Set(&CConfiguration::LineWidth, 1);
    m_harness.Set(&CConfiguration::HatchScaleX, 1.0);
    m_harness.Processor().SetPromptBarSink(&m_bar);
    Settings& settings = *GetSettingValues();
    m_savedText = settings.TextSettingsRecord;
    settings.TextSettingsRecord.CharSize.cy = 0.5;
    settings.TextSettingsRecord.Angle = 0.0;
  }
  void TearDown() override {
    EndCommands();
    m_harness.Processor().SetPromptBarSink(nullptr);
    GetSettingValues()->TextSettingsRecord = m_savedText;
  }
  // Cancels what still runs (a refused entry leaves its command at the prompt).
  void EndCommands() {
    for (int i = 0; i < 4 && m_harness.Processor().GetCurrentCommand(); ++i) {
      m_harness.Processor().CancelCommand();
      m_harness.ProcessEvents();
    }
    ASSERT_EQ(m_harness.Processor().GetCurrentCommand(), nullptr);
  }

  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
  ProgramHarness m_harness;
  PromptBar m_bar;

private:
  CTextSettings m_savedText;
};

// The step's value as text, to compare before and after the typed text.
using ValueOf = std::function<QString(ProgramHarness&)>;

QString Number(double value) { return QString::number(value, 'g', 17); }

QString TypedPointState(ProgramHarness& harness) {
  const CFPoint last = GetMacroProcessor().LastPickedPoint();
  return QStringLiteral("%1 objects, last %2,%3").arg(harness.ObjectCount()).arg(Number(last.x), Number(last.y));
}
QString TextSize(ProgramHarness&) { return Number(GetSettingValues()->TextSettingsRecord.CharSize.cy); }
QString TextAngle(ProgramHarness&) { return Number(GetSettingValues()->TextSettingsRecord.Angle); }
QString FilletRadius(ProgramHarness&) { return Number(GetSettingValues()->FilletRadius); }
QString PolygonSides(ProgramHarness&) { return QString::number(GetSettingValues()->PolygonSides); }
QString CurrentLayer(ProgramHarness&) { return QString::number(GetSettingValues()->CurrentLayer); }
QString HatchScale(ProgramHarness&) { return Number(GetSettingValues()->HatchScaleX); }
QString LineWidth(ProgramHarness&) { return QString::number(GetSettingValues()->LineWidth); }
QString TextFollowsCurrentLayer(ProgramHarness&) { return QString::number(GetSettingValues()->UseCurrentLayerForText); }
// The running command's prompt stands for its step.
QString StepPrompt(ProgramHarness& harness) {
  const CCommand* command = harness.Processor().GetCurrentCommand();
  return command ? command->GetPrompt() : QStringLiteral("(none)");
}

TEST_F(TypedInputRefusalTest, EachPromptTellsBadInputAndKeepsItsValue) {
  struct Case {
    const char* code;
    QStringList before;  // entries that reach the prompt
    const char* typed;
    const char* message;  // null: the text is taken without a word
    ValueOf value;
  };
  const Case cases[] = {
      // Point prompts, through the shared point reader.
      {"LI", {}, "abc", "[Unrecognized Point Parameter  Parameter: abc]", TypedPointState},
      {"LI", {}, "1e309,0", "[Unrecognized Point Parameter  Parameter: 1e309,0]", TypedPointState},
      {"LI", {}, "3,inf", "[Unrecognized Point Parameter  Parameter: 3,inf]", TypedPointState},
      {"LI", {}, "10<abc", "[Unrecognized Point Parameter  Parameter: 10<abc]", TypedPointState},
      {"LI", {}, "3,4", nullptr, TypedPointState},
      {"RE", {"1,1"}, "xyz", "[Unrecognized Point Parameter  Parameter: xyz]", TypedPointState},
      {"RE", {"1,1"}, "1e309", "[Unrecognized Point Parameter  Parameter: 1e309]", TypedPointState},
      // Distances.
      {"TZ", {}, "xyz", "[Invalid distance: xyz]", TextSize},
      {"TZ", {}, "1e309", "[Invalid distance: 1e309]", TextSize},
      {"TZ", {}, "-5", "[Text size must be greater than zero: -5]", TextSize},
      {"TZ", {}, "0", "[Text size must be greater than zero: 0]", TextSize},
      {"TZ", {}, "2", nullptr, TextSize},
      {"FR", {}, "xyz", "[Invalid distance: xyz]", FilletRadius},
      {"FR", {}, "1.5", nullptr, FilletRadius},
      // Angles.
      {"TR", {}, "xyz", "[Invalid angle: xyz]", TextAngle},
      {"TR", {}, "1e309", "[Invalid angle: 1e309]", TextAngle},
      {"TR", {}, "30", nullptr, TextAngle},
      // Numbers and whole numbers.
      {"ZM", {}, "abc", "[Invalid number: abc]", StepPrompt},
      {"ZM", {}, "0", "[Value cannot be zero: 0]", StepPrompt},
      {"ZM", {}, "2", nullptr, StepPrompt},
      {"LW", {}, "abc", "[Invalid number: abc]", LineWidth},
      {"LW", {}, "1e309", "[Invalid number: 1e309]", LineWidth},
      {"LW", {}, "99999999999", "[Number out of range: 99999999999]", LineWidth},
      {"LW", {}, "3", nullptr, LineWidth},
      // Sizes that must be above zero; the grid's step prompt stands for its x.
      {"HZ", {}, "-2", "[Value must be greater than zero: -2]", HatchScale},
      {"HZ", {}, "0", "[Value must be greater than zero: 0]", HatchScale},
      {"HZ", {}, "2", nullptr, HatchScale},
      {"GS", {}, "-2", "[Value must be greater than zero: -2]", StepPrompt},
      {"GS", {}, "2", nullptr, StepPrompt},
      // A count with its own reader and range.
      {"RP", {}, "abc", "[Invalid number: abc]", PolygonSides},
      {"RP", {}, "2", "[Number of sides must be from 3 to 999: 2]", PolygonSides},
      {"RP", {}, "1000", "[Number of sides must be from 3 to 999: 1000]", PolygonSides},
      {"RP", {}, "8", nullptr, PolygonSides},
      // Layers.
      {"YC", {}, "99999", "[Layer: 99999 is out of range. (0 - 1023)]", CurrentLayer},
      {"YC", {}, "-1", "[Layer: -1 is out of range. (0 - 1023)]", CurrentLayer},
      {"YC", {}, "-7", "[Layer: -7 is out of range. (0 - 1023)]", CurrentLayer},
      {"YC", {}, "Garden", "[Layer not found: Garden]", CurrentLayer},
      {"YC", {}, "5", nullptr, CurrentLayer},
      // Where -1 means "follow the current layer", a name that is no layer is not -1.
      {"TS", {}, "YGarden", "[Layer not found: Garden]", TextFollowsCurrentLayer},
      {"TS", {}, "Y-1", nullptr, TextFollowsCurrentLayer},
      // The list-taking layer commands read single layers the same way and stay.
      {"YH", {}, "9999", "[Layer: 9999 is out of range. (0 - 1023)]", StepPrompt},
      {"YH", {}, "Nowhere", "[Layer not found: Nowhere]", StepPrompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " '" << c.typed << "'");
    EndCommands();
    GetMacroProcessor().SetLastPoint(CFPoint(-1.0, -1.0), true);
    m_harness.TypeCommand(QString::fromLatin1(c.code));
    ASSERT_NE(m_harness.Processor().GetCurrentCommand(), nullptr);
    for (const QString& entry : c.before)
      m_harness.Type(entry + QLatin1Char('\r'));
    const QString before = c.value(m_harness);
    const qsizetype shown = m_harness.Prompts().size();
    m_harness.Type(QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    m_harness.ProcessEvents();
    QStringList told;
    for (const QString& prompt : m_harness.Prompts().mid(shown)) {
      if (prompt.startsWith(QLatin1Char('[')))
        told << prompt;
    }
    if (c.message) {
      EXPECT_EQ(told, QStringList{QString::fromLatin1(c.message)});
      EXPECT_EQ(m_bar.shown, QString::fromLatin1(c.message)) << "the prompt bar keeps showing why";
      EXPECT_EQ(c.value(m_harness), before) << "a refused text keeps the value";
    } else {
      EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
      EXPECT_NE(c.value(m_harness), before) << "a good text is taken";
    }
  }
  EXPECT_TRUE(m_boxes.Shown().empty());
}

// A point prompt goes on after a refusal: its prompt comes back with the next
// key, and the next good point is its point.
TEST_F(TypedInputRefusalTest, APointPromptTakesTheNextGoodPointAfterARefusal) {
  m_harness.TypeCommand(QStringLiteral("LI"));
  m_harness.Type(QStringLiteral("abc\r"));
  m_harness.ProcessEvents();
  EXPECT_EQ(m_bar.shown, QStringLiteral("[Unrecognized Point Parameter  Parameter: abc]"));
  m_harness.Type(QStringLiteral("7"));
  m_harness.ProcessEvents();
  EXPECT_TRUE(m_bar.shown.endsWith(QStringLiteral("> 7")) || m_bar.shown.endsWith(QStringLiteral(">7")))
      << m_bar.shown.toStdString();
  m_harness.Type(QStringLiteral("\b"));
  for (const char* text : {"abc", "1e309,0", "1,1", "nan,2", "4,5"})
    m_harness.Type(QString::fromLatin1(text) + QLatin1Char('\r'));
  m_harness.ProcessEvents();
  ASSERT_EQ(m_harness.ObjectCount(), 1);
  CFPoint a;
  CFPoint b;
  m_harness.Objects().GetAt(0)->GetStartPoint(a);
  m_harness.Objects().GetAt(0)->GetEndPoint(b);
  EXPECT_EQ(a, CFPoint(1.0, 1.0));
  EXPECT_EQ(b, CFPoint(4.0, 5.0));
}

}  // namespace typed_input_refusal_test
