// The trim, extend and auto corner commands: the picks, the messages and the
// one change level in which the picked object is replaced by its changed copy.
#include "commands/edit/CTrimCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/edit/CMultiExtendCommand.h"
#include "commands/edit/CMultiTrimCommand.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "entities/CArc.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CTrimCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CExtendCommand, CTrimCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CAutoCornerCommand, CTrimCommand, 1, ClassCategory::plain);

namespace {

// What can be trimmed: circles and ellipses only ever serve as boundaries.
const std::vector<int>& TrimObjectKinds() {
  using namespace EntityType;
  static const std::vector<int> kKinds = {kLine, kArc, kBezier, kComplexCurve, kParabola, kEllipticalArc};
  return kKinds;
}

const std::vector<int>& TrimBoundaryKinds() {
  using namespace EntityType;
  static const std::vector<int> kKinds = {kLine,         kArc,      kCircle,  kPoint,        kBezier,
                                         kComplexCurve, kParabola, kEllipse, kEllipticalArc};
  return kKinds;
}

bool IsTrimResultUnchanged(const CDrawObject& a, const CDrawObject& b) {
  if (a.GetVertexCount() != b.GetVertexCount())
    return false;
  for (int i = 0; i < a.GetVertexCount(); ++i) {
    if (a.Vertex(i) != b.Vertex(i))
      return false;
  }
  return true;
}

}  // namespace

CTrimCommand::CTrimCommand() = default;

CTrimCommand::~CTrimCommand() = default;

QString CTrimCommand::GetTitle() const {
  switch (m_mode) {
    case kExtendMode:
      return QStringLiteral("Extend");
    case kAutoCornerMode:
      return QStringLiteral("Auto Corner (Super Trim)");
    default:
      return QStringLiteral("Trim");
  }
}

QString CTrimCommand::GetPrompt() const {
  QString prompt;
  if (m_mode == kExtendMode) {
    prompt = m_step == 0 ? QStringLiteral("Select point on object to Extend> ")
                         : QStringLiteral("Select an object to Extend to> ");
  } else if (m_mode == kAutoCornerMode && m_nestedUndoCount == 0) {
    prompt = QStringLiteral("Select an object to Trim> ");
  } else if (m_step == 0) {
    prompt = QStringLiteral("Select an object to Trim> ");
  } else if (m_step == 1) {
    prompt = QStringLiteral("Select an object to Trim to> ");
  } else {
    prompt = QStringLiteral("Select next object to Trim to> ");
  }
  return prompt + GetInputText();
}

QString CTrimCommand::GetOptionLine() const {
  if (m_mode == kAutoCornerMode && m_step == 2)
    return QStringLiteral(
        "[ESC]=to.finish  - or, select and trim to original object to automatically complete");
  return {};
}

bool CTrimCommand::Start() {
  m_nestedUndoCount = -1;
  m_highestNestedUndoCount = -1;
  return false;
}

void CTrimCommand::OnCancel() {
  UnhighlightObject(m_object);
  CCommand::OnCancel();
}

CCommandResult CTrimCommand::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  const int step = NextStep();
  if (step == 0) {
    m_objectPick = point;
    m_object = view ? view->FindObject(point, TrimObjectKinds()) : nullptr;
    if (m_object == nullptr) {
      SetStep(0);
      ShowObjectNotFoundWarning();
      return {};
    }
    HighlightObject(m_object);
    return {};
  }

  m_boundaryPick = point;
  // An undo run over the command may have taken the picked object away.
  if (!IsLiveObject(m_object)) {
    ShowObjectNotFoundWarning();
    return CCommandResult(CCommandResult::kDone);
  }
  if (m_mode == kAutoCornerMode)
    m_toPoint = false;
  if (!m_toPoint) {
    CDrawObject* found = view ? view->FindObject(point, TrimBoundaryKinds()) : nullptr;
    if (found == nullptr) {
      if (m_mode == kAutoCornerMode) {
        ShowObjectNotFoundWarning();
        SetStep(step);
        return {};
      }
      m_toPoint = true;
      ShowWarning(m_mode == kExtendMode ? QStringLiteral("Object not found - Extending to point")
                                        : QStringLiteral("Object not found - Trimming to point"),
                  &GetSettingValues()->WarningTrimToPoint);
      m_boundary.reset();
    } else {
      if (found == m_object || found->GetTypeCode() == EntityType::kPoint)
        m_toPoint = true;
      m_boundary = found->Clone();
    }
  }

  return CommitResult(TrimToBoundary(m_object, m_boundary.get(), m_objectPick, m_boundaryPick, m_toPoint));
}

CCommandResult CTrimCommand::CommitResult(std::unique_ptr<CDrawObject> result) {
  // A copy that nothing changed (a parallel boundary, a missed circle) is a
  // failed edit, not an undo level that changes nothing.
  if (result && IsTrimResultUnchanged(*result, *m_object))
    result.reset();
  if (!result) {
    UnhighlightObject(m_object);
    if (m_mode == kTrimMode)
      ShowNotFoundWarning(QStringLiteral("Error trimming object!"));
    else if (m_mode == kExtendMode)
      ShowNotFoundWarning(QStringLiteral("Error extending object!"));
    return CCommandResult(CCommandResult::kDone);
  }

  m_nestedUndoCount = 1;
  m_highestNestedUndoCount = std::max(m_highestNestedUndoCount, 1);
  UnhighlightObject(m_object);
  result->SetHighlighted(false);
  result->MarkErased(kEraseLive);
  CDrawObject* committed = result.get();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(m_object, std::move(result));
  const bool goOn = m_mode == kAutoCornerMode && ContinueAutoCorner(change, committed);
  change.Commit();
  if (m_mode != kAutoCornerMode) {
    GetMacroProcessor().SetEntityListToObject(committed);
    return CCommandResult(CCommandResult::kDone);
  }
  if (!goOn) {
    UnhighlightObject(m_object);
    return CCommandResult(CCommandResult::kDone);
  }
  // The next corner starts from the object just trimmed back.
  HighlightObject(m_object);
  return {};
}

bool CTrimCommand::OnUndoInCommand() {
  if (m_mode != kAutoCornerMode || m_nestedUndoCount < 0)
    return false;
  if (m_nestedUndoCount == 0)
    return true;  // taken, and nothing more goes back
  // The drawing takes the corner back; the chain it belonged to is gone.
  m_nestedUndoCount = 0;
  UnhighlightObject(m_object);
  m_object = nullptr;
  m_firstResult = nullptr;
  m_boundary.reset();
  SetStep(0);
  return false;
}

bool CTrimCommand::OnRedoInCommand() {
  if (m_mode != kAutoCornerMode || m_nestedUndoCount < 0)
    return false;
  if (m_nestedUndoCount >= m_highestNestedUndoCount)
    return true;
  ++m_nestedUndoCount;
  return false;
}

bool CTrimCommand::OnTextInput(const QString& text) {
  bool isNumber = false;
  const double change = ParseCNumber(text.trimmed(), &isNumber);
  if (m_step != 1 || !isNumber || !IsLiveObject(m_object))
    return CCommand::OnTextInput(text);
  std::unique_ptr<CDrawObject> result = LengthenedBy(change);
  if (!result)
    return CCommand::OnTextInput(text);
  QString typed = text;
  BeginTextInput(typed);
  m_toPoint = true;
  if (CommitResult(std::move(result)).IsDone())
    EndCommand();
  EndTextInput(typed, 1);
  return true;
}

std::unique_ptr<CDrawObject> CTrimCommand::LengthenedBy(double change) const {
  const int type = m_object->GetTypeCode();
  if (type == EntityType::kLine) {
    CFPoint nearEnd;
    int index = 0;
    m_object->NearestEndPointPoint(nearEnd, m_objectPick, index);
    const CFPoint farEnd = m_object->Vertex(1 - index);
    CFPoint newEnd;
    RelativePolarPoint(newEnd, farEnd, nearEnd, m_object->GetLength() + change, 0.0);
    std::unique_ptr<CDrawObject> copy = m_object->Clone();
    copy->SetVertex(0, farEnd);
    copy->SetVertex(1, newEnd);
    return copy;
  }
  if (type == EntityType::kArc) {
    // The arc grows or shrinks at the end nearer the pick, keeping its start.
    std::unique_ptr<CDrawObject> copy = m_object->Clone();
    if (m_objectPick.Distance(copy->StartPoint()) < m_objectPick.Distance(copy->EndPoint()))
      copy->Reverse();
    static_cast<CArc&>(*copy).SetArcLength(m_object->GetLength() + change);
    return copy;
  }
  return nullptr;
}

bool CTrimCommand::ContinueAutoCorner(DrawingTransaction& change, CDrawObject* committed) {
  CommandView* view = GetCommandView();
  CDrawObject* next = view ? view->FindObject(m_boundaryPick, TrimBoundaryKinds()) : nullptr;
  if (next == nullptr || next == m_object)
    return false;
  // The next object keeps the part it was picked on and meets the result in a corner.
  std::unique_ptr<CDrawObject> nextResult =
      TrimToBoundary(next, committed, m_boundaryPick, m_objectPick, false);
  if (!nextResult) {
    // Nothing to trim it back to: the chain ends with the corner just made.
    return false;
  }
  if (m_firstResult == nullptr)
    m_firstResult = committed;
  const bool closed = next == m_firstResult;
  UnhighlightObject(next);
  CDrawObject* chained = next;
  // An object that already ends in the corner goes on unchanged.
  if (!IsTrimResultUnchanged(*nextResult, *next)) {
    nextResult->SetHighlighted(false);
    nextResult->MarkErased(kEraseLive);
    chained = nextResult.get();
    change.Modify(next, std::move(nextResult));
  }
  m_object = chained;
  m_objectPick = m_boundaryPick;
  m_boundary.reset();
  SetStep(2);
  return !closed;
}

constexpr CommandRow kTrimExtendCommandsRows[] = {
    WithMenu({"AC", CommandIds::kAC, RUNTIME_CLASS(CAutoCornerCommand), "Auto Corner (Super Trim)", "Trim",
              8},
             {FrameMenu::kModify, 3, 30, "&Auto Corner"}),
    WithMenu({"RM", CommandIds::kRM, RUNTIME_CLASS(CTrimCommand), "Trim", "Trim"},
             {FrameMenu::kModify, 3, 10, "&Trim"}),
    WithMenu({"XT", CommandIds::kXT, RUNTIME_CLASS(CExtendCommand), "Extend", "Trim"},
             {FrameMenu::kModify, 3, 20, "&Extend"}),
    WithMenu({"MT", CommandIds::kMT, RUNTIME_CLASS(CMultiTrimCommand), "Multi-Trim", "Modify"},
             {FrameMenu::kModify, 3, 40, "Multi-Tri&m"}),
    WithMenu({"MX", CommandIds::kMX, RUNTIME_CLASS(CMultiExtendCommand), "Multi-Extend", "Modify"},
             {FrameMenu::kModify, 3, 50, "Multi-E&xtend"}),
};
COMMAND_FAMILY(TrimExtendCommands, CommandSet::kMain, kTrimExtendCommandsRows)
