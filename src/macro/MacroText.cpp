// The macro text runner: one parameter typed per turn of the event loop.
#include "macro/MacroText.h"

#include "commands/CCommandProcessor.h"
#include "commands/CMacroProcessor.h"
#include "commands/MacroEngine.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

// While a dialog is up the next parameter waits; it looks again this often.
constexpr int kModalRecheckMs = 50;
// A macro that keeps calling itself ends after this many parameters.
constexpr int kMaxTypedParameters = 1000000;

// An empty parameter is an Enter.
QString Shown(const QString& parameter) {
  return parameter.isEmpty() ? QStringLiteral("<Enter>") : parameter;
}

// Types the running macro's parameters one at a time: each waits until the
// processor has handled what the one before posted (points, command starts),
// so every parameter is read while the macro is still marked running.
class MacroFeeder : public QObject, public MacroEngine {
public:
  void Start(CCommandProcessor& processor) {
    m_processor = &processor;
    m_typed = 0;
    m_steps = 0;
    m_lastTyped = QString();
    GetMacroProcessor().SetActive(true);
    Schedule(0);
  }

  void Abort() {
    if (GetMacroProcessor().IsActive())
      Finish();
  }
  void AbortText() override { Abort(); }

  // The debugger lets one parameter be typed.
  void GrantStep() {
    if (!GetMacroProcessor().IsActive())
      return;
    ++m_steps;
    Schedule(0);
  }

  // The debugger opened or closed, or a text was handed in: look again.
  void Poke() {
    m_steps = 0;
    if (GetMacroProcessor().IsActive()) {
      Schedule(0);
    } else {
      // A macro of an earlier run is no business of a debugger opened now.
      m_lastTyped = QString();
      ShowDebugTexts();
    }
    // Off again: the bars go back to the command's texts.
    if (m_processor && !GetMacroProcessor().IsDebugging())
      m_processor->RefreshPromptBars();
  }

  void SetListener(std::function<void()> listener) { m_listener = std::move(listener); }

  [[nodiscard]] MacroDebugView DebugView() const {
    MacroDebugView view;
    CMacroProcessor& macro = GetMacroProcessor();
    QString next;
    if (macro.IsActive() && macro.GetParam(next, 0)) {
      view.running = true;
      view.next = Shown(next);
      view.rest = macro.PendingMacroText(1);
    }
    if (!m_lastTyped.isNull())
      view.typed = Shown(m_lastTyped);
    return view;
  }

private:
  // Texts 1 to 3: the parameter typed at the next step, the ones after it,
  // and the one typed last.
  void ShowDebugTexts() {
    CMacroProcessor& macro = GetMacroProcessor();
    if (!macro.IsDebugging())
      return;
    const MacroDebugView view = DebugView();
    macro.SetDebugText(1, view.running ? QStringLiteral("Macro step [F8]: ") + view.next : QStringLiteral("No macro running"));
    macro.SetDebugText(2, view.running ? QStringLiteral("Then: ") + view.rest : QString());
    macro.SetDebugText(3, view.typed.isEmpty() ? QString() : QStringLiteral("Typed: ") + view.typed);
    if (m_processor)
      m_processor->RefreshPromptBars();
    if (m_listener)
      m_listener();
  }

  void Schedule(int milliseconds) {
    if (m_scheduled)
      return;
    m_scheduled = true;
    QTimer::singleShot(milliseconds, this, [this] { Step(); });
  }

  void Step() {
    m_scheduled = false;
    // A dialog opened by the parameter being typed: the step typing it goes
    // on once the dialog is closed.
    if (m_feeding)
      return;
    CMacroProcessor& macro = GetMacroProcessor();
    if (!macro.IsActive())
      return;
    if (!m_processor || m_typed >= kMaxTypedParameters || macro.IsStopRequested()) {
      Finish();
      return;
    }
    if (QApplication::activeModalWidget()) {
      Schedule(kModalRecheckMs);
      return;
    }
    if (m_processor->HasPendingInput()) {
      Schedule(0);
      return;
    }
    QString parameter;
    if (!macro.GetParam(parameter, macro.IsDebugging() ? 0 : 1)) {
      Finish();
      return;
    }
    if (macro.IsDebugging()) {
      // Stepping: the parameter waits for the debugger's next step.
      if (m_steps == 0) {
        ShowDebugTexts();
        return;
      }
      --m_steps;
      macro.GetParam(parameter, 1);
    }
    m_lastTyped = parameter;
    ++m_typed;
    m_feeding = true;
    for (const QChar c : parameter)
      m_processor->CharInput(c.unicode());
    m_processor->CharInput(u'\r');
    m_feeding = false;
    Schedule(0);
  }

  void Finish() {
    CMacroProcessor& macro = GetMacroProcessor();
    macro.ClearParameters();
    macro.SetActive(false);
    m_steps = 0;
    ShowDebugTexts();
  }

  QPointer<CCommandProcessor> m_processor;
  bool m_scheduled = false;
  bool m_feeding = false;
  int m_typed = 0;
  int m_steps = 0;  // parameters the debugger let go and not typed yet
  QString m_lastTyped;
  std::function<void()> m_listener;
};

MacroFeeder& Feeder() {
  // Lives as long as the application's event loop; from its first text on the
  // framework's macro aborts reach it.
  static MacroFeeder* feeder = [] {
    auto* created = new MacroFeeder;
    SetMacroEngine(created);
    return created;
  }();
  return *feeder;
}

}  // namespace

QList<QStringList> SplitMacroStatements(const QString& text) {
  QString statements = text;
  statements.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  statements.replace(QLatin1Char(';'), QLatin1Char('\n'));
  QList<QStringList> result;
  for (const QString& statement : statements.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (statement.trimmed().isEmpty())
      continue;
    QStringList parameters;
    for (const QString& token : statement.split(QLatin1Char(',')))
      parameters.append(token.trimmed());
    result.append(parameters);
  }
  return result;
}

QStringList SplitMacroParameters(const QString& text) {
  QStringList parameters;
  for (const QStringList& statement : SplitMacroStatements(text))
    parameters.append(statement);
  return parameters;
}

void TypeMacroText(CCommandProcessor& processor, const QString& text) {
  const QList<QStringList> statements = SplitMacroStatements(text);
  if (statements.isEmpty())
    return;
  CMacroProcessor& macro = GetMacroProcessor();
  // A nested run (a command's own macro text) goes before what is left.
  macro.PushStatements(statements);
  if (!macro.IsActive())
    Feeder().Start(processor);
  else if (macro.IsDebugging())
    Feeder().Poke();
}

bool TakeMacroAskMarker() {
  CMacroProcessor& macro = GetMacroProcessor();
  QString next;
  if (!macro.IsActive() || !macro.GetParam(next, 0) || next != QLatin1String("~"))
    return false;
  macro.GetParam(next, 1);
  return true;
}

void AbortMacroText() {
  Feeder().Abort();
}

void StepMacroDebugger() {
  if (GetMacroProcessor().IsDebugging())
    Feeder().GrantStep();
}

void SetMacroDebugging(bool on) {
  GetMacroProcessor().SetDebugging(on);
  // Closed: the macro runs on by itself.
  Feeder().Poke();
}

void SetMacroDebugListener(std::function<void()> listener) {
  Feeder().SetListener(std::move(listener));
}

MacroDebugView GetMacroDebugView() {
  return Feeder().DebugView();
}
