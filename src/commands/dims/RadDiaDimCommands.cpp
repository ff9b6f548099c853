// The radial and diameter dimension commands.
#include "commands/dims/RadDiaDimCommands.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommandView.h"
#include "commands/dims/LinDimCommands.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CRadDiaDim.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"

// Collects a centre, a point on the curve, a text and a placement point, and adds one radial or
// diameter dimension from them. The base class holds these points and rebuilds m_dim from them in
// BuildPreview, which the text step, the drag and Commit all share. Commands that pick an existing
// arc or circle go through pick, text and placement; those given a centre go through centre, curve
// point, text and placement. Each point handler ends by setting m_inputStep to m_step, because
// text input is checked against the first and the drag against the second.
IMPLEMENT_SERIAL(CRadDiaDimCommandBase, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRadDimCommand, CRadDiaDimCommandBase, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDiaDimCommand, CRadDiaDimCommandBase, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRadDiaDimByCentreCommand, CRadDiaDimCommandBase, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CRadDimRYCommand, CRadDiaDimByCentreCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDiaDimIYCommand, CRadDiaDimByCentreCommand, 1, ClassCategory::plain);

namespace {

const QString kAcceptLine = QStringLiteral("Press Enter or Click to accept");

// Escape reaches the text step as text: it cancels, it is no dimension text.
bool IsRadEscapeText(const QString& text) {
  return text.size() == 1 && text.at(0) == QChar(0x1b);
}

}  // namespace

// ---- Shared

CRadDiaDimCommandBase::CRadDiaDimCommandBase() = default;

// pickedCurve decides whether the curve point follows the placement in BuildPreview, and textStep
// is the step at which a line of text is taken as the dimension text.
CRadDiaDimCommandBase::CRadDiaDimCommandBase(bool radial, bool pickedCurve, int textStep)
    : m_radial(radial), m_pickedCurve(pickedCurve), m_textStep(textStep) {}

// Returns false for text it does not use. A command that overrides this has to repeat the Escape
// test and the step handling itself.
bool CRadDiaDimCommandBase::OnTextInput(const QString& text) {
  if (IsRadEscapeText(text))
    return false;
  // Clicks advance m_step, so in an interactive run the input step is brought level before it is
  // compared with the text step.
  if (!IsMacroStarted())
    m_inputStep = m_step;
  // Away from the text step a blank line is refused and other text goes to the general command
  // handling.
  if (GetInputStep() != m_textStep)
    return !text.trimmed().isEmpty() && CCommand::OnTextInput(text);
  // ApplyText does nothing without a dimension, so one is made first.
  BuildPreview();
  // An empty line keeps the measured value.
  const QString entry = text.trimmed();
  if (!entry.isEmpty())
    ApplyText(entry);
  AcceptInput(1);
  // Both counters move on together: OnMouseMove starts dragging only when m_step is the placement
  // step.
  m_step = m_inputStep = PlacementStep();
  return true;
}

CRadDiaDimCommandBase::~CRadDiaDimCommandBase() = default;

void CRadDiaDimCommandBase::OnCancel() {
  // Comes first because erasing needs both m_dim and a step above 0.
  EraseRubberBand();
  m_dim.reset();
  m_shown = false;
  CCommand::OnCancel();
}

// Creates the dimension on first use and afterwards updates the same object, so a text already
// applied to it is not lost with a new one. The returned reference is to an object m_dim owns and
// must not be used as this command's preview once Commit has moved it away.
CRadDiaDim& CRadDiaDimCommandBase::BuildPreview() {
  if (!m_dim)
    m_dim = std::make_unique<CRadDiaDim>(m_radial);
  m_dim->SetVertex(0, m_centre);
  CFPoint onCurve = m_onCurve;
  // A placement on the centre counts as direction 0.
  if (m_pickedCurve)
    RelativePolarPoint(onCurve, m_centre, m_placement, m_centre.Distance(m_onCurve), 0.0);
  m_dim->SetVertex(1, onCurve);
  m_dim->SetVertex(2, m_placement);
  m_dim->SetDocument(GetDocument());
  m_dim->SetWidth(GetWidth());
  m_dim->SetLayer(GetLayerForNewDims(*GetSettingValues()));
  // The current settings are copied in on every rebuild, so a change made while placing shows at
  // the next move.
  m_dim->SetDimSettings(GetSettingValues()->DimSettingsRecord);
  return *m_dim;
}

// Returns false for null and for any other kind of object. The click only finds the object; the
// points come from the object's own vertices, so an imprecise click does not affect the measured
// size.
bool CRadDiaDimCommandBase::TakeCurve(const CDrawObject* found) {
  if (const auto* arc = dynamic_cast<const CArc*>(found)) {
    double radius = 0.0;
    // The centre of an arc is worked out from its three points. A result other than 0 refuses the
    // arc.
    if (arc->CircleFrom3Points(arc->Vertex(0), arc->Vertex(1), arc->Vertex(2), m_centre, radius) != 0)
      return false;
    // The placement starts on the curve, so BuildPreview has a usable point before the mouse has
    // moved.
    m_onCurve = m_placement = arc->Vertex(1);
    return true;
  }
  if (const auto* circle = dynamic_cast<const CCircle*>(found)) {
    m_centre = circle->Vertex(0);
    m_onCurve = m_placement = circle->Vertex(1);
    return true;
  }
  return false;
}

// Explains what # stands for in the typed text: the measured value, or a fixed wording when
// tolerance text is on. Without a dimension the value is blank.
QString CRadDiaDimCommandBase::ValueText() const {
  if (GetSettingValues()->DimSettingsRecord.TextTol != 0)
    return QStringLiteral("# = Tolerance Value");
  return QStringLiteral("# = %1").arg(m_dim ? m_dim->GetMeasurementText() : QString());
}

QString CRadDiaDimCommandBase::HiddenLayerWarning() const {
  if (IsLayerHidden(GetLayerForNewDims(*GetSettingValues())))
    return QStringLiteral("[!!!Warning!!! Dimension Layer is Hidden.]");
  return {};
}

// Adds # to the line being typed and returns true if the key was used. One trailing underscore is
// dropped first, so "R=_" becomes "R=#".
bool CRadDiaDimCommandBase::AppendValueMark(unsigned character) {
  if (GetInputStep() != 1 || character != u'#')
    return false;
  QString typed = GetInputText();
  if (typed.endsWith(QLatin1Char('_')))
    typed.chop(1);
  SetInputText(typed + QLatin1Char('#'), false);
  return true;
}

// The dimension changes only if there is one and GetStringInput returns a value other than 0;
// otherwise its text stays as it was.
bool CRadDiaDimCommandBase::ApplyText(const QString& text) {
  QString entry;
  if (!m_dim || GetStringInput(text, entry) == 0)
    return false;
  m_dim->SetDimTextFromEntry(entry);
  return true;
}

void CRadDiaDimCommandBase::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step != PlacementStep())
    return;
  // Erase before changing anything: the old image can be removed only by drawing the same geometry
  // again.
  EraseRubberBand();
  m_placement = point;
  BuildPreview();
  CDrawObjectPtrArray objects;
  objects.Add(m_dim.get());
  XorDrawObjects(objects, CFTransform());
  m_shown = true;
}

// Draws the same image a second time, which cancels the first under exclusive-or drawing. m_shown
// is cleared in every case, so repeated calls are harmless and never leave a stray image.
void CRadDiaDimCommandBase::EraseRubberBand() {
  if (m_step > 0 && m_shown && m_dim) {
    CDrawObjectPtrArray objects;
    objects.Add(m_dim.get());
    XorDrawObjects(objects, CFTransform());
  }
  m_shown = false;
}

CCommandResult CRadDiaDimCommandBase::Commit(const CFPoint& point) {
  EraseRubberBand();
  m_placement = point;
  BuildPreview();
  // Read before the move below, after which m_dim is null.
  const int layer = m_dim->GetLayer();
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(m_dim));
  change.Commit();
  CloseEditScope();
  // The layer the dimension went to becomes the current one.
  SetCurrentLayer(layer);
  // The command is finished after one dimension.
  return CCommandResult(CCommandResult::kDone);
}

// ---- "RX"

CRadDimCommand::CRadDimCommand() : CRadDiaDimCommandBase(true, true, 1) {}

QString CRadDimCommand::GetTitle() const {
  const QString title = QStringLiteral("Radial Dimension");
  // The value is shown only at the text step, where # can be typed to stand for it.
  return m_step == 1 ? title + QStringLiteral("  ") + ValueText() : title;
}

QString CRadDimCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter point on arc or circle> ") + GetInputText();
    case 1:
      return QStringLiteral("> ") + GetInputText();
    default:
      return QStringLiteral("Enter placement point> ") + GetInputText();
  }
}

QString CRadDimCommand::GetOptionLine() const {
  const QString warning = HiddenLayerWarning();
  // The hidden layer warning takes the place of the accept hint, at whichever step it applies.
  if (!warning.isEmpty())
    return warning;
  return m_step == 1 ? kAcceptLine : QString();
}

CCommandResult CRadDimCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0: {
      CommandView* view = GetCommandView();
      // Without a view nothing is found, and that is handled like a click on empty space.
      const CDrawObject* found =
          view ? view->FindObject(point, {EntityType::kArc, EntityType::kCircle}) : nullptr;
      if (!TakeCurve(found)) {
        ShowNotFoundWarning(QStringLiteral("Object must be an Arc or Circle. Try again."));
        // Asks for the curve again; the assignment after the switch brings the input step back to
        // 0 as well.
        SetStep(0);
        break;
      }
      CRadDiaDim& dim = BuildPreview();
      // TakeCurve has succeeded, so found is not null here. For an arc the dimension also receives
      // the arc's three points.
      if (found->GetTypeCode() == EntityType::kArc)
        dim.SetArcXData(found->Vertex(0), found->Vertex(1), found->Vertex(2));
      m_reference = m_centre;
      // Interactively the line starts as "#", so pressing Enter at once accepts the measured
      // value. A macro brings its own text.
      if (!IsMacroStarted())
        SetInputText(QStringLiteral("#"), true);
      break;
    }
    case 1:
      // A click accepts what the command line holds, as Enter would.
      if (!IsMacroStarted()) {
        // OnTextInput acts on the dimension text only at input step 1. It sets both counters to 2
        // itself, hence the return that skips the assignment below the switch.
        m_inputStep = 1;
        OnTextInput(GetInputText());
        return {};
      }
      break;
    default:
      return Commit(point);
  }
  m_inputStep = m_step;
  return {};
}

// The first move after the curve is chosen hands the centre to the view, once per run. The drag
// itself is left to the base class, which waits for the placement step.
void CRadDimCommand::OnMouseMove(unsigned flags, const CFPoint& point) {
  if (m_step >= 1 && m_firstMove) {
    // Distances and relative input while placing count from the centre.
    m_firstMove = false;
    if (CommandView* view = GetCommandView())
      view->SetCursorPoint(m_reference, true);
  }
  CRadDiaDimCommandBase::OnMouseMove(flags, point);
}

// Differs from the shared version on an empty line. The line was filled with "#", so if it is
// empty interactively the user has erased it and the dimension gets no text. In a macro the empty
// entry goes through ApplyText instead.
bool CRadDimCommand::OnTextInput(const QString& text) {
  if (IsRadEscapeText(text))
    return false;
  if (GetInputStep() != 1)
    return !text.trimmed().isEmpty() && CCommand::OnTextInput(text);
  BuildPreview();
  const QString entry = text.trimmed();
  if (!entry.isEmpty() || IsMacroStarted())
    ApplyText(entry);
  else
    m_dim->SetDimTextFromEntry(QString());  // an emptied line: no text at all
  AcceptInput(1);
  // Clears the accepted text so that it does not stand in the line when the placement point is
  // asked for.
  if (!IsMacroStarted())
    SetInputText(QString(), true);
  m_step = m_inputStep = 2;
  return true;
}

// ---- "IX"

CDiaDimCommand::CDiaDimCommand() : CRadDiaDimCommandBase(false, true, 1) {}

CDiaDimCommand::~CDiaDimCommand() {
  SetInputText(QString(), false);
}

QString CDiaDimCommand::GetTitle() const {
  const QString title = QStringLiteral("(Diameter Dimension) ");
  switch (m_step) {
    case 0:
    case 2:
      return title + GetInputText();
    case 1:
      return title + QStringLiteral("  ") + ValueText();
    default:
      return QStringLiteral(" ") + GetInputText();
  }
}

QString CDiaDimCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter point on arc or circle> ") + GetInputText();
    case 1:
      return QStringLiteral("> ") + GetInputText();
    case 2:
      return QStringLiteral("Enter placement point> ") + GetInputText();
    default:
      return QStringLiteral(" ") + GetInputText();
  }
}

QString CDiaDimCommand::GetOptionLine() const {
  return m_step == 1 ? kAcceptLine : QString();
}

bool CDiaDimCommand::OnWheelModifier(const WheelInput& wheel) {
  // The wheel is handled by the linear dimension command's shared function, which is given this
  // command to work on.
  return CLinDimCommand::OnDimWheel(*this, wheel);
}

CCommandResult CDiaDimCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0: {
      // Any kind of object may be nearest; only an arc or a circle will do.
      CommandView* view = GetCommandView();
      // A missing view counts as nothing found, so the warning appears and the step goes back to
      // 0.
      if (!TakeCurve(view ? view->FindObject(point, {}) : nullptr)) {
        ShowNotFoundWarning(QStringLiteral("Object must be an Arc or Circle. Try again."));
        SetStep(0);
        break;
      }
      BuildPreview();
      // The "#" stands ready in the line for Enter to accept; macros supply their own text.
      if (!IsMacroStarted())
        SetInputText(QStringLiteral("#"), true);
      break;
    }
    // What has been typed is not read here; only OnTextInput applies text.
    case 1:
      // A click keeps the measured value.
      break;
    default:
      return Commit(point);
  }
  m_inputStep = m_step;
  return {};
}

// ---- "RY" and "IY"

CRadDiaDimByCentreCommand::CRadDiaDimByCentreCommand() : CRadDiaDimByCentreCommand(true) {}

// No curve is picked, so vertex 1 stays at the point the user gave, and the text comes one step
// later than in the commands that pick a curve.
CRadDiaDimByCentreCommand::CRadDiaDimByCentreCommand(bool radial) : CRadDiaDimCommandBase(radial, false, 2) {}

CCommandResult CRadDiaDimByCentreCommand::OnPointInput(const CFPoint& point) {
  const int step = NextStep();
  switch (step) {
    case 0:
      // All three points start on the centre, so none is left undefined before the next click.
      m_centre = m_onCurve = m_placement = point;
      break;
    case 1:
      m_onCurve = m_placement = point;
      // The text step shows the measured value.
      BuildPreview();
      break;
    // A click at the text step goes on to placement without applying any text.
    case 2:
      break;
    default:
      return Commit(point);
  }
  // In a macro OnTextInput does not copy m_step itself, so it depends on this assignment to
  // recognise the text step.
  m_inputStep = m_step;
  return {};
}

CRadDimRYCommand::CRadDimRYCommand() : CRadDiaDimByCentreCommand(true) {}

// This command asks for its points in the title; the prompt line is used only while the text is
// being typed.
QString CRadDimRYCommand::GetTitle() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("(Radial Dimension) Enter center point > ") + GetInputText();
    case 1:
      return QStringLiteral("(Radial Dimension) Enter point on arc or circle > ") + GetInputText();
    case 2:
      return QStringLiteral("#= %1").arg(m_dim ? m_dim->GetMeasurementText() : QString());
    case 3:
      return QStringLiteral("(Radial Dimension) Enter placement point> ") + GetInputText();
    default:
      return QStringLiteral(" ") + GetInputText();
  }
}

QString CRadDimRYCommand::GetPrompt() const {
  return m_step == 2 ? QStringLiteral("> ") + GetInputText() : QString();
}

QString CRadDimRYCommand::GetOptionLine() const {
  const QString warning = HiddenLayerWarning();
  if (!warning.isEmpty())
    return warning;
  return m_step == 2 ? kAcceptLine : QString();
}

CDiaDimIYCommand::CDiaDimIYCommand() : CRadDiaDimByCentreCommand(false) {}

QString CDiaDimIYCommand::GetPrompt() const {
  switch (m_step) {
    case 0:
      return QStringLiteral("Enter center point > ") + GetInputText();
    case 1:
      return QStringLiteral("Enter point on arc or circle (use snap) > ") + GetInputText();
    case 2:
      return QStringLiteral("#= %1").arg(m_dim ? m_dim->GetMeasurementText() : QString());
    case 3:
      return QStringLiteral("Enter placement point> ") + GetInputText();
    default:
      return QStringLiteral(" ") + GetInputText();
  }
}

// The size comes from the two points entered and not from an object, so the hint is shown while
// those are asked for, at steps 0 and 1.
QString CDiaDimIYCommand::GetOptionLine() const {
  return m_step < 2 ? QStringLiteral("[Warning] Use a snap for accuracy") : QString();
}

// The four commands a user can start have rows; the two classes that only serve as their bases
// have none.
constexpr CommandRow kRadDiaDimCommandsRows[] = {
    WithMenu({"RX", CommandIds::kRX, RUNTIME_CLASS(CRadDimCommand), "Radial Dimen ", "Dimension"},
             {FrameMenu::kDimension, 1, 80, "&Radial"}),
    WithMenu({"RY", CommandIds::kRY, RUNTIME_CLASS(CRadDimRYCommand), "Radial Dimen", "Dimension"},
             {FrameMenu::kDimension, 1, 90, "Radial by &Centre"}),
    WithMenu({"IX", CommandIds::kIX, RUNTIME_CLASS(CDiaDimCommand), "Diameter Dim", "Dimension"},
             {FrameMenu::kDimension, 1, 100, "D&iameter"}),
    WithMenu({"IY", CommandIds::kIY, RUNTIME_CLASS(CDiaDimIYCommand), "Diameter Dim (pick center)",
              "Dimension"},
             {FrameMenu::kDimension, 1, 110, "Diameter by C&entre"}),
};
COMMAND_FAMILY(RadDiaDimCommands, CommandSet::kMain, kRadDiaDimCommandsRows)
