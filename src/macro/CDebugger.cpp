// The macro debugger window and its toggle.
#include "macro/CDebugger.h"

#include "macro/MacroText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// Empty means no debugger is open. The QPointer clears itself when a parent deletes the window, so
// the functions below don't meet a dangling pointer.
QPointer<CDebugger>& OpenDebugger() {
  static QPointer<CDebugger> debugger;
  return debugger;
}

QLabel* AddRow(QGridLayout& grid, int row, const QString& caption, QWidget* parent) {
  grid.addWidget(new QLabel(caption, parent), row, 0, Qt::AlignTop);
  auto* text = new QLabel(parent);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setWordWrap(true);
  text->setMinimumWidth(320);
  grid.addWidget(text, row, 1);
  return text;
}

}  // namespace

const QString CDebugger::kPlacementKey = QStringLiteral("Dialog\\MacroDebugger");

CDebugger::CDebugger(QWidget* parent) : CDialogEx(kTemplateId, parent) {
  setWindowFlags(Qt::Tool);
  setWindowTitle(QStringLiteral("Macro Debugger"));
  auto* grid = new QGridLayout(this);
  m_next = AddRow(*grid, 0, QStringLiteral("Next:"), this);
  m_rest = AddRow(*grid, 1, QStringLiteral("Then:"), this);
  m_typed = AddRow(*grid, 2, QStringLiteral("Typed:"), this);
  m_step = new QPushButton(QStringLiteral("&Step (F8)"), this);
  SetItemId(m_step, kStepId);
  grid->addWidget(m_step, 3, 1, Qt::AlignRight);
  connect(m_step, &QPushButton::clicked, this, [this] { Step(); });
  auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
  connect(f8, &QShortcut::activated, this, [this] { Step(); });
  // Set only once the labels and the button exist: with no macro running, SetMacroDebugging calls
  // the listener at once, and ShowTexts writes to all four.
  SetMacroDebugListener([this] { ShowTexts(); });
  SetMacroDebugging(true);
  ShowTexts();
}

// The holder can still name this window here, because a QPointer is cleared by the base class
// destructors, which run after this body.
CDebugger::~CDebugger() {
  // Deleted with its parent while open; one closed before was let go already.
  if (OpenDebugger() == this) {
    // The listener captures this window, so it must not outlive it.
    SetMacroDebugListener({});
    SetMacroDebugging(false);
  }
}

// Only grants a step: the parameter is typed on a later turn of the event loop, and the listener
// then brings the new texts.
void CDebugger::Step() {
  StepMacroDebugger();
}

void CDebugger::ShowTexts() {
  // An active macro with no parameter left also counts as not running, which disables the step
  // button.
  const MacroDebugView view = GetMacroDebugView();
  m_next->setText(view.running ? view.next : QStringLiteral("No macro running"));
  m_rest->setText(view.rest);
  m_typed->setText(view.typed);
  m_step->setEnabled(view.running);
}

QString CDebugger::NextText() const {
  return m_next->text();
}

QString CDebugger::RestText() const {
  return m_rest->text();
}

QString CDebugger::TypedText() const {
  return m_typed->text();
}

// Escape arrives here too. The base reject isn't called, since CloseMacroDebugger does the hiding.
void CDebugger::reject() {
  // The close box: the same as "GG" again.
  CloseMacroDebugger();
}

bool ToggleMacroDebugger(QWidget* parent) {
  if (OpenDebugger()) {
    CloseMacroDebugger();
    return false;
  }
  auto* debugger = new CDebugger(parent);
  OpenDebugger() = debugger;
  debugger->RestorePlacement(CDebugger::kPlacementKey, 0);
  debugger->show();
  return true;
}

CDebugger* GetMacroDebugger() {
  return OpenDebugger();
}

void CloseMacroDebugger() {
  CDebugger* debugger = OpenDebugger();
  if (!debugger)
    return;
  // Cleared first, so that the destructor, which runs later, finds itself no longer the open one
  // and leaves alone the listener of a debugger opened in the meantime.
  OpenDebugger() = nullptr;
  debugger->SavePlacement(CDebugger::kPlacementKey);
  // Deleted later: its own button or close box may be what closes it.
  debugger->hide();
  SetMacroDebugListener({});
  SetMacroDebugging(false);
  debugger->deleteLater();
}

bool StepMacroDebuggerIfOpen() {
  if (!OpenDebugger())
    return false;
  OpenDebugger()->Step();
  return true;
}
