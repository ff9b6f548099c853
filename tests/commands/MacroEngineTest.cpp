// The framework's macro aborts: they reach the engine installed, and without
// one the neutral answer still ends the running macro's state.
#include "commands/MacroEngine.h"

#include "commands/CMacroProcessor.h"
#include "commands/CommandHost.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

class CountingEngine : public MacroEngine {
public:
  void AbortText() override { ++aborts; }
  int aborts = 0;
};

}  // namespace

TEST(MacroEngine, TheHostsAbortReachesTheInstalledEngineUntilItIsTakenOut) {
  CountingEngine engine;
  MacroEngine* previous = SetMacroEngine(&engine);
  const auto restore = qScopeGuard([previous] { SetMacroEngine(previous); });
  CommandHost host;
  host.AbortAllMacros();
  EXPECT_EQ(engine.aborts, 1);
  EXPECT_EQ(&CurrentMacroEngine(), &engine);

  EXPECT_EQ(SetMacroEngine(nullptr), &engine);
  host.AbortAllMacros();
  EXPECT_EQ(engine.aborts, 1) << "the neutral engine answers once it is taken out";
}

TEST(MacroEngine, TheNeutralEngineEndsARunningMacroAndDropsItsParameters) {
  MacroEngine* previous = SetMacroEngine(nullptr);
  CMacroProcessor& macro = GetMacroProcessor();
  const auto restore = qScopeGuard([previous, &macro] {
    macro.ClearParameters();
    macro.SetActive(false);
    SetMacroEngine(previous);
  });
  macro.PushParameters({QStringLiteral("LI"), QStringLiteral("0")});
  macro.SetActive(true);
  CommandHost().AbortAllMacros();
  EXPECT_FALSE(macro.IsActive());
  QString parameter;
  EXPECT_FALSE(macro.GetParam(parameter, 0)) << parameter.toStdString();

  // Nothing running: the parameters a command pushed for later stay.
  macro.PushParameters({QStringLiteral("ZE")});
  CommandHost().AbortAllMacros();
  EXPECT_TRUE(macro.GetParam(parameter, 0));
  EXPECT_EQ(parameter, QStringLiteral("ZE"));
}
