// The path copy: a path object, its end point, the dialog, the copies.
#include "commands/edit/CSelectionPathCopyCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandView.h"
#include "controls/CCopyPathDlg.h"
#include "entities/CDrawObject.h"
#include "entities/ObjectProjection.h"
#include "geometry/GeomConstants.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>

// Copies the selection along a picked path in two point steps and a dialog. The first pick stores
// the path; the second goes to TakeEndPoint, which sets the origin, measures the usable length and
// asks for count and distance. An accepted dialog only stores the answers and raises m_answered;
// OnFinish then builds the copies from the stored path, origin, start parameter and distance. A
// refused dialog leaves m_answered false, so nothing is copied.
IMPLEMENT_SERIAL(CSelectionPathCopyCommand, CCopyBaseCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kPathEscapeChar = 27;
constexpr int kFirstPathCopyCount = 8;

}  // namespace

CSelectionPathCopyCommand::CSelectionPathCopyCommand() = default;
CSelectionPathCopyCommand::~CSelectionPathCopyCommand() = default;

// The static is shared by all instances, so the count outlives the single command. Returning a
// reference lets TakeEndPoint store a new count through the same function.
int& CSelectionPathCopyCommand::LastCopyCount() {
  static int last = kFirstPathCopyCount;
  return last;
}

// True reports that there is nothing to copy. The extents are needed later, when TakeEndPoint
// projects their centre on the path.
bool CSelectionPathCopyCommand::Start() {
  CCopyBaseCommand::Start();
  if (!GetSelectedObjects(m_selection))
    return true;
  m_extents = DrawingDocument::GetObjectsExtents(m_selection);
  return false;
}

QString CSelectionPathCopyCommand::GetTitle() const {
  return QStringLiteral("Path Copy - copy objects along a path");
}

QString CSelectionPathCopyCommand::GetPrompt() const {
  return (m_step == 0 ? QStringLiteral("Select path object> ")
                      : QStringLiteral("Select end of path point> ")) +
         GetInputText();
}

CCommandResult CSelectionPathCopyCommand::OnPointInput(const CFPoint& point) {
  if (m_step == 0) {
    using namespace EntityType;
    CommandView* view = GetCommandView();
    CDrawObject* path = view ? view->FindObject(point, {kLine, kCircle, kEllipse, kEllipticalArc, kArc,
                                                        kBezier, kComplexCurve, kParabola})
                             : nullptr;
    if (!path) {
      tv::MessageBox(QStringLiteral("Object not found - please try again."));
      return {};
    }
    // TakeEndPoint may reverse the path, so it works on a clone and the drawing's own object keeps
    // its direction.
    m_path = path->Clone();
    NextStep();
    return {};
  }
  if (m_step == 1 && m_path)
    TakeEndPoint(point, false);
  return {};
}

void CSelectionPathCopyCommand::TakeEndPoint(const CFPoint& point, bool reversed) {
  m_origin = m_offsetPoint = point;
  m_mode = kModeOrigin;
  // The copies start from the foot of the selection's centre on the path.
  CFPoint foot;
  double parameter = 0.0;
  if (ProjectPointOnObject(foot, parameter, m_extents.CenterPoint(), *m_path)) {
    m_origin = foot;
    m_startParameter = parameter;
  }
  m_offsetPoint = point;
  double length = 0.0;
  if (!PathLengthBetween(*m_path, m_origin, m_offsetPoint, length)) {
    // Picked behind the origin: the path runs the other way (once).
    if (!reversed) {
      // Reversing changes the parameters along the path, so the whole step runs again and projects
      // the centre anew. If the second run fails too, it returns without a dialog and the command
      // stays at step 1 for another point.
      m_path->Reverse();
      TakeEndPoint(point, true);
    }
    return;
  }
  CCopyPathDlg dialog;
  dialog.m_copies = LastCopyCount();
  // The selection's width along the path is taken off and the rest shared out: length 100, width
  // 20 and 8 copies give 80 / 8 = 10. A count of 0 gives distance 0 instead of a division by zero.
  dialog.m_objectLength = length - GetAlignedExtents().Width();
  dialog.m_distance = dialog.m_copies > 0 ? dialog.m_objectLength / dialog.m_copies : 0.0;
  // A running macro has no parameter feed for the dialog yet: it is shown.
  if (dialog.exec() != QDialog::Accepted) {
    PostCancelCommand();
    return;
  }
  m_copies = dialog.m_copies;
  LastCopyCount() = m_copies;
  m_distance = dialog.m_distance;
  m_answered = true;
  EndCommand();
}

bool CSelectionPathCopyCommand::PathLengthBetween(const CDrawObject& path, const CFPoint& origin,
                                                  const CFPoint& end, double& length) const {
  length = path.GetLength();
  double t0 = 0.0;
  double t1 = 1.0;
  // A point that has no parameter on the path falls back to the path's start (0) or end (1).
  if (!path.GetParameterAtPoint(t0, origin))
    t0 = 0.0;
  if (!path.GetParameterAtPoint(t1, end))
    t1 = 1.0;
  if (t1 < t0)
    return false;
  // Measured along the path between the two parameters, so an origin at the
  // path's start still counts only up to the end point.
  double d0 = 0.0;
  double d1 = 0.0;
  if (path.DistanceAtParameter(t0, d0) && path.DistanceAtParameter(t1, d1)) {
    d0 = std::clamp(d0, 0.0, length);
    d1 = std::clamp(d1, 0.0, length);
    // On a path 50 long, distances 10 and 40 give 30. When both distances coincide, length keeps
    // the whole 50.
    if (d1 > d0)
      length = d1 - d0;
  }
  return true;
}

// The path gives its normal, a quarter turn from the tangent, hence the subtraction. m_path and
// m_startParameter must be set before the call.
CFRect CSelectionPathCopyCommand::GetAlignedExtents() const {
  CFPoint unused;
  double normal = 0.0;
  PointAtPathDistance(*m_path, m_startParameter, 0.0, unused, normal);
  return GetTurnedExtents(normal - kHalfPi);
}

bool CSelectionPathCopyCommand::OnTextInput(const QString& text) {
  if (!text.isEmpty() && text.at(0) == QChar(kPathEscapeChar))
    return false;  // the processor cancels
  return CCopyBaseCommand::OnTextInput(text);
}

void CSelectionPathCopyCommand::OnCancel() {
  EraseCopyBoxes();
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnCancel();
}

void CSelectionPathCopyCommand::OnFinish() {
  if (m_answered) {
    // Cleared before the copies are made, so a repeated finish does not make a second set.
    m_answered = false;
    MakeCopies();
  }
  UnhighlightObjects(m_selection);
  CCopyBaseCommand::OnFinish();
}

void CSelectionPathCopyCommand::MakeCopies() {
  EraseCopyBoxes();
  std::vector<CFPoint> positions;
  std::vector<double> angles;
  double firstAngle = 0.0;
  ComputePathPositions(*m_path, m_origin, m_offsetPoint, m_distance, positions, angles, firstAngle,
                       m_startParameter);
  std::vector<CFTransform> transforms;
  // Positions and angles share one index. BuildRotation leaves its result in m_transform, which
  // the next round overwrites, so each transform is copied into the list before CommitCopies takes
  // them together.
  for (size_t i = 0; i < positions.size(); ++i) {
    BuildRotation(positions[i], angles[i]);
    transforms.push_back(m_transform);
  }
  CommitCopies(transforms);
}
