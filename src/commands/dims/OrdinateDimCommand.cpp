// The ordinate dimension command.
#include "commands/dims/OrdinateDimCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/dims/LeaderCommands.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "drawing/CUndoManager.h"
#include "entities/CLinDim.h"
#include "entities/DimensionPieces.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

#include <cmath>

// Runs a repeating dimension command: the first label fixes a datum and a text level, and later
// points are measured from that datum along the chosen axis. Points enter through OnPointInput,
// which offers them first to the nested leader and otherwise builds m_dim and hands it to Commit.
// m_step tells a label's first point from its text placement, while m_inputStep stays 0 until the
// axis question is answered. The settings record is shared with the rest of the program, so what
// is written to it here lasts until the destructor puts it back.
IMPLEMENT_SERIAL(COrdinateDimCommand, CCommand, 1, ClassCategory::plain);

namespace {

DimSettings& OrdinateRecord() {
  return GetSettingValues()->DimSettingsRecord;
}

}  // namespace

// Type 1 is the x axis and agrees with m_xAxis starting as true, so a point given before X or Y is
// pressed is measured along x.
COrdinateDimCommand::COrdinateDimCommand() {
  LoadCurrentProperties();
  OrdinateRecord().OrdinateType = 1;
  OrdinateRecord().TextOffsetX = 0.0;
  OrdinateRecord().TextOffsetY = 0.0;
}

COrdinateDimCommand::~COrdinateDimCommand() {
  m_leader.reset();
  // Later dimensions are neither ordinate ones nor moved by the offsets the
  // first label's drag wrote.
  OrdinateRecord().OrdinateType = 0;
  OrdinateRecord().TextOffsetX = 0.0;
  OrdinateRecord().TextOffsetY = 0.0;
  // A running macro keeps its input line; only an interactive run clears it.
  if (!IsMacroStarted())
    SetInputText(QString(), false);
}

QString COrdinateDimCommand::GetPrompt() const {
  if (m_leader)
    return m_leader->GetPrompt();
  QString prompt;
  // Both counters must be 0 for the axis question. Finished labels put m_inputStep back to 1, so
  // the question does not return between labels.
  if (m_step == 0 && GetInputStep() == 0)
    prompt = QStringLiteral("Dimension [X]-axis  [Y]-axis> ");
  else if (m_step == 0)
    prompt = m_datumSet ? QStringLiteral("Enter next ordinate dim point> ")
                        : QStringLiteral("Enter datum point> ");
  else if (!m_datumSet)
    prompt = QStringLiteral("Enter text placement point> ");
  return prompt + GetInputText();
}

QString COrdinateDimCommand::GetOptionLine() const {
  if (IsLayerHidden(GetLayerForNewDims(*GetSettingValues())))
    return QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");
  const QString shoulder = OnOffBlankText(OrdinateRecord().UseDimShoulder);
  if (GetInputStep() == 0 && m_step == 0)
    return QStringLiteral("_[U]se.Shoulder(%1)").arg(shoulder);
  if (!m_datumSet && m_step == 0)
    return QStringLiteral("[Press.ESC.to.finish]  -  [U]se.Shoulder(%1)").arg(shoulder);
  return QStringLiteral("[Press ESC to finish]");
}

// Returns true when the key has been used up. Control characters and the space are left alone, and
// so is every key while a leader is running.
bool COrdinateDimCommand::OnChar(unsigned character) {
  const QChar c = QChar(character).toUpper();
  if (c <= QLatin1Char(' ') || m_leader)
    return false;
  // The shoulder option can be switched only until the datum is set, so the labels of one run are
  // all drawn the same way.
  if (c == u'U' && !m_datumSet && m_step == 0) {
    int& shoulder = OrdinateRecord().UseDimShoulder;
    shoulder = shoulder != 0 ? 0 : 1;
    ResetPromptCaret(true);
    return true;
  }
  if (GetInputStep() != 0)
    return false;
  // Only the two axes answer the question; any other key asks again.
  if (c == u'X' || c == u'Y') {
    m_xAxis = c == u'X';
    // The record's type and m_xAxis must change together: TrackTextOffset goes by the type, the
    // measuring code by the flag.
    OrdinateRecord().OrdinateType = m_xAxis ? 1 : 2;
    ++m_inputStep;
  }
  ResetPromptCaret(true);
  return true;
}

double COrdinateDimCommand::GetAxisAngle() const {
  return m_xAxis ? kPi / 2.0 : 0.0;
}

void COrdinateDimCommand::StartDimension() {
  m_dim = std::make_unique<CLinDim>();
  m_dim->SetDocument(GetDocument());
  m_dim->SetWidth(GetWidth());
  m_dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
}

// Each call copies the whole shared record into the dimension again. Settings meant for one label
// must therefore be applied after its last SetPoint, or they are overwritten.
void COrdinateDimCommand::SetPoint(int index, const CFPoint& point) {
  if (!m_dim)
    return;
  m_dim->SetVertex(index, point);
  m_dim->SetDimSettings(OrdinateRecord());
}

// Writes to the shared record, not to m_dim. An x-axis label moves its text in y and a y-axis
// label in x, so just one offset changes.
void COrdinateDimCommand::TrackTextOffset(const CFPoint& cursor) {
  if (OrdinateRecord().OrdinateType == 1)
    OrdinateRecord().TextOffsetY = cursor.y - m_datum.y;
  else
    OrdinateRecord().TextOffsetX = cursor.x - m_datum.x;
}

// Has a side effect: the first call makes its point the datum and so gives the text for distance
// 0. Later the sign is dropped: on the x axis, datum x 10 and point x 4 give 6.
QString COrdinateDimCommand::ValueText(const CFPoint& point) {
  if (!m_datumSet) {
    m_datum = point;
    m_datumSet = true;
  }
  const double distance = m_xAxis ? point.x - m_datum.x : point.y - m_datum.y;
  return LinearDimValueText(std::fabs(distance), OrdinateRecord(), false);
}

// Takes ownership, so after Commit(std::move(m_dim)) the member is null and mouse moves draw
// nothing until a new label starts. A null dimension adds nothing. Each label gets a transaction
// of its own.
void COrdinateDimCommand::Commit(std::unique_ptr<CLinDim> dim) {
  if (!dim)
    return;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(dim));
  change.Commit();
  CloseEditScope();
}

// Returns true when the point was used here, and OnPointInput must then leave it alone. A leader
// already under way keeps receiving points whatever the option says.
bool COrdinateDimCommand::HandleShoulderPoint(const CFPoint& point) {
  if (OrdinateRecord().UseDimShoulder == 0 && !m_leader)
    return false;
  if (!m_leader) {
    m_leader = std::make_unique<CLeaderCommand>();
    if (CCommandProcessor* processor = GetProcessor())
      m_leader->AttachToProcessor(*processor);
    m_leader->SetMacroStarted(IsMacroStarted());
    // The leader only collects points and shows the drag. It must not add itself to the drawing,
    // because BuildFromLeader adds a dimension in its place.
    m_leader->SetNoCommit(true);
    m_leader->SetLeaderText(ValueText(point));
    m_leader->AcceptInput(1);
    // The leader starts at step 1 with its text already given, so the same click that created it
    // also serves as its first point below.
    m_leader->SetStep(1);
  }
  if (m_leader->OnPointInput(point).IsDone()) {
    // The dimension is read from the leader's points, so the leader may be released only
    // afterwards.
    BuildFromLeader(*m_leader);
    m_leader.reset();
  }
  return true;
}

void COrdinateDimCommand::BuildFromLeader(const CLeaderCommand& leader) {
  auto dim = std::make_unique<CLinDim>();
  DimSettings settings = OrdinateRecord();
  settings.OrdinateShoulder = OrdinateRecord().UseDimShoulder != 0 ? 1 : 0;
  // The leader's points already place the text, so the offsets are cleared in this copy and the
  // shared record stays as it is.
  settings.TextOffsetX = settings.TextOffsetY = 0.0;
  // The shoulder points right (0) when it starts left of the flip point, otherwise left (pi).
  // Start x 4 and flip x 9 give 0; equal x values give pi.
  settings.OrdinateShoulderAngle = leader.GetShoulderStart().x < leader.GetFlipPoint().x ? 0.0 : kPi;
  dim->SetDimSettings(settings);
  dim->SetDocument(GetDocument());
  dim->SetWidth(GetWidth());
  dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
  dim->SetVertex(0, m_datum);
  dim->SetVertex(1, leader.GetArrowPoint());
  dim->SetVertex(2, leader.GetShoulderStart());
  Commit(std::move(dim));
  SetStep(0);
  // Leaves the axis answered, so the next click is taken as a new label point on the same axis and
  // datum.
  m_inputStep = 1;
}

CCommandResult COrdinateDimCommand::OnPointInput(const CFPoint& point) {
  if (HandleShoulderPoint(point))
    return {};
  const int step = NextStep();
  if (step == 0) {
    StartDimension();
    // The first point is the datum and all three vertices start on it. m_datumSet stays false
    // until the text is placed, which is what makes the prompt ask for the placement.
    if (!m_datumSet) {
      m_datum = point;
      SetPoint(0, point);
      SetPoint(1, point);
      SetPoint(2, point);
      return {};
    }
    // The text stands at the first label's level.
    SetPoint(0, m_datum);
    SetPoint(1, point);
    CFPoint textPoint;
    PolarPoint(textPoint, point, m_offset, GetAxisAngle());
    SetPoint(2, textPoint);
    // Comes after the last SetPoint, which would copy the shared record over these offsets.
    DimSettings settings = m_dim->GetDimSettings();
    if (m_xAxis)
      settings.TextOffsetY = m_offset + m_datum.y - point.y;
    else
      settings.TextOffsetX = m_datum.x - point.x + m_offset;
    m_dim->SetDimSettings(settings);
    Commit(std::move(m_dim));
    SetStep(0);
    m_inputStep = 1;
    return {};
  }
  // The first label's text placement.
  EraseRubberBand();
  CFPoint textPoint;
  PolarPoint(textPoint, m_datum, m_offset, GetAxisAngle());
  SetPoint(2, textPoint);
  if (m_dim) {
    DimSettings settings = m_dim->GetDimSettings();
    if (m_xAxis)
      m_offset = settings.TextOffsetY = point.y - m_datum.y;
    else
      m_offset = settings.TextOffsetX = point.x - m_datum.x;
    m_dim->SetDimSettings(settings);
  }
  Commit(std::move(m_dim));
  m_datumSet = true;
  SetStep(0);
  m_inputStep = 1;
  return {};
}

bool COrdinateDimCommand::WantsCursorTracking() const {
  return m_leader != nullptr || m_step > 0;
}

void COrdinateDimCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_leader) {
    m_leader->OnMouseMove(flags, point);
    return;
  }
  if (m_step != 1 || !m_dim)
    return;
  // The old image is removed while m_dim still has the geometry it was drawn with; only then is
  // the text point moved.
  EraseRubberBand();
  SetPoint(2, point);
  TrackTextOffset(point);
  DrawDragImage();
}

// Drawing is by exclusive or, so a second pass over the same pixels restores them. m_shown records
// that such a pass is still owed.
void COrdinateDimCommand::DrawDragImage() {
  CDrawObjectPtrArray objects;
  objects.Add(m_dim.get());
  XorDrawObjects(objects, CFTransform());
  m_shown = true;
}

void COrdinateDimCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_dim)
    objects.Add(m_dim.get());
}

void COrdinateDimCommand::EraseRubberBand() {
  if (m_leader)
    m_leader->EraseRubberBand();
  if (m_shown && m_dim) {
    CDrawObjectPtrArray objects;
    objects.Add(m_dim.get());
    XorDrawObjects(objects, CFTransform());
  }
  m_shown = false;
}

void COrdinateDimCommand::OnCancel() {
  if (m_leader)
    m_leader->OnCancel();
  // Needs m_dim to draw over the old image, so the label is released only after this.
  EraseRubberBand();
  m_dim.reset();
  CCommand::OnCancel();
}

// The row ties the typed name, the command id, the runtime class and the menu entry together.
constexpr CommandRow kOrdinateDimCommandsRows[] = {
    WithMenu({"OD", CommandIds::kOrdinateDim, RUNTIME_CLASS(COrdinateDimCommand), "Ordinate Dim", "Dimen",
              11},
             {FrameMenu::kDimension, 1, 120, "O&rdinate"}),
};
COMMAND_FAMILY(OrdinateDimCommands, CommandSet::kMain, kOrdinateDimCommandsRows)
