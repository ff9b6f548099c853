#include "survey/ui/CBearingCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/BearingText.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/DrawObjectArray.h"
#include "geometry/GeomConstants.h"
#include "platform/RuntimeClass.h"
#include "survey/BearingSegmentLabel.h"
#include "survey/BearingSettings.h"
#include "survey/CogoTexts.h"
#include "util/CommandIds.h"
#include "util/UtilServices.h"

#include <cmath>

IMPLEMENT_SERIAL(CBearingCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kBearingEscape = 27;
constexpr char16_t kBearingSpace = 32;
// Moves that only record the cursor while the last segment's title is held,
// and how far (in x or y) the cursor must go after them to release it.
constexpr int kTitleHoldMoves = 10;
constexpr double kTitleReleaseDistance = 1.0;

const QString kInvalidEntry = QStringLiteral("[Invalid entry error - please try again]");

// The bearing like-pick.
constexpr int kBearingLikeKind = 10;

// Degrees as the entry language's ddd.mmss with tenths of seconds ("45.30150").
QString DddMmssText(double degrees) {
  qint64 tenths = qRound64(std::fabs(degrees) * 36000.0);
  const qint64 d = tenths / 36000;
  tenths -= d * 36000;
  const qint64 m = tenths / 600;
  tenths -= m * 600;
  return QString::asprintf("%lld.%02lld%03lld", d, m, tenths);
}

double SegmentDirection(const CFPoint& from, const CFPoint& to) {
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0.0)
    a += kTwoPi;
  return a;
}

}  // namespace

CBearingCommand::CBearingCommand() {
  ForcePointNumberMode();
}

CBearingCommand::~CBearingCommand() {
  RestorePointNumberMode();
}

void CBearingCommand::ForcePointNumberMode() {
  if (GetShowSurveyCommands() == 0)
    return;
  Settings& settings = *GetSettingValues();
  // The user's value is saved once, before the first switch.
  if (!m_userPtNumKept) {
    m_savedPtNumMode = settings.PtNumMode;
    m_userPtNumKept = true;
  }
  settings.PtNumMode = 1;
  m_pointNumbersForced = true;
}

void CBearingCommand::RestorePointNumberMode() {
  if (!m_pointNumbersForced)
    return;
  GetSettingValues()->PtNumMode = m_savedPtNumMode;
  m_pointNumbersForced = false;
}

bool CBearingCommand::Start() {
  SetStep(0);
  m_done.clear();
  m_undone.clear();
  m_invalidEntry = false;
  m_labelFormatMode = false;
  m_titleHold = false;
  m_bandEnabled = true;
  ForcePointNumberMode();
  LoadCurrentProperties();
  return false;
}

void CBearingCommand::OnCancel() {
  // Escape ends the chain as a normal end: a running macro goes on.
  OnFinish();
}

void CBearingCommand::OnFinish() {
  EraseRubberBand();
  CCommand::OnFinish();
}

// ---- Prompt bars

QString CBearingCommand::LiveTitle() const {
  QString bearing;
  QString distance;
  BearingDistanceParts(m_start, m_current, bearing, distance);
  return QStringLiteral("Bearing Distance :  %1  :  %2").arg(bearing, distance);
}

QString CBearingCommand::GetTitle() const {
  if (GetStep() == 0)
    return QStringLiteral("Bearing Distance");
  if (m_titleHold && !m_heldTitle.isEmpty())
    return m_heldTitle;
  return LiveTitle();
}

QString CBearingCommand::GetPrompt() const {
  if (m_labelFormatMode)
    return QStringLiteral(
        "`Label.Formats:.[1].Bear-Dist/   [2].Dist/   [3].Bear/   [4].Bear/Dist   [5].Dist/Bear   "
        "[6]./Bear-Dist   [7]./Dist   [8]./Bear >");
  if (GetStep() == 0)
    return QStringLiteral("Enter starting point> ") + GetInputText();
  return QStringLiteral("Enter Bearing Distance> ") + GetInputText();
}

QString CBearingCommand::GetOptionLine() const {
  if (GetStep() == 0 || m_labelFormatMode)
    return {};
  if (m_invalidEntry)
    return kInvalidEntry;
  return QStringLiteral(
             "`[BQ].Bearing.settings   [L]abel.format(%1)      //      Entry Ex: [N ddd.mmss E 100.0] / "
             "[ddd.mmss-1 100.0] (-1=NE,-2=SE,-3=SW,-4=NW,-6=CW,-7=CCW)")
      .arg(GetBearingLabelFormatName());
}

// ---- Points and the rubber band

void CBearingCommand::SetTrackingPoint(int index, const CFPoint& point) {
  if (index == 0)
    m_start = point;
  else if (index > 0)
    m_current = point;
}

CCommandResult CBearingCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    RestorePointNumberMode();
    m_start = m_current = m_last = point;
    SetStep(1);
    DrawRubberLine(m_start, m_current);
    return {};
  }
  const QString typed = GetInputText();
  if (!typed.trimmed().isEmpty()) {
    // Text on the line is handled as if Enter had been pressed.
    SetInputText(QString(), false);
    OnTextInput(typed);
    return {};
  }
  AddSegment(point);
  return {};
}

void CBearingCommand::HoldSegmentTitle(const CFPoint& point) {
  if (!m_titleHold)
    return;
  if (m_moveCount < kTitleHoldMoves) {
    ++m_moveCount;
    m_heldPoint = point;
    return;
  }
  if (std::fabs(point.x - m_heldPoint.x) >= kTitleReleaseDistance ||
      std::fabs(point.y - m_heldPoint.y) >= kTitleReleaseDistance)
    m_titleHold = false;
}

void CBearingCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (!GetInputText().isEmpty() || !m_bandEnabled || GetStep() != 1)
    return;
  HoldSegmentTitle(point);
  EraseRubberBand();
  m_current = point;
  LoadCurrentProperties();
  DrawRubberLine(m_start, m_current);
}

void CBearingCommand::EraseRubberBand() {
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);  // exclusive-or: drawn again, it is gone
}

void CBearingCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (GetStep() == 0 || m_current == m_start)
    return;
  m_preview = MakeSegmentObject(m_current);
  objects.Add(m_preview.get());
}

// ---- Typed entries

bool CBearingCommand::OnTextInput(const QString& text) {
  if (text == QString(QChar(kBearingEscape)))
    return false;  // the framework ends the command
  if (GetStep() == 0)
    return CCommand::OnTextInput(text);
  if (m_labelFormatMode)
    return true;
  if (m_likePick || text.trimmed() == u"=") {
    QString typed = text;
    BeginTextInput(typed);
    OnLikePickText(text.trimmed());
    EndTextInput(typed, 1);
    return true;
  }
  TakeEntry(text);
  return true;
}

void CBearingCommand::OnLikePickText(const QString& text) {
  if (!m_likePick) {
    m_likePick = true;
    m_pickedAngle.clear();
    m_pickedDistance.clear();
    SetInputText(QString(), false);
    PickValueLike(kBearingLikeKind);
    return;
  }
  // The pick answers the angle first, then the distance.
  if (m_pickedAngle.isEmpty()) {
    m_pickedAngle = text;
    return;
  }
  m_pickedDistance = text;
  m_likePick = false;
  ComposePickedBearing();
}

void CBearingCommand::OnResume(quint32 endedCommandId) {
  // A pick given up (Escape, nothing under the cursor) leaves no half-read pick.
  if (endedCommandId == CommandIds::kDotEqualsB)
    m_likePick = false;
}

void CBearingCommand::ComposePickedBearing() {
  bool ok = false;
  const double cadDegrees = m_pickedAngle.toDouble(&ok);
  if (!ok || !std::isfinite(cadDegrees)) {
    m_invalidEntry = true;
    ErrorBeep();
    return;
  }
  Settings& settings = *GetSettingValues();
  // The composed entry is read from the base direction, not the last line.
  if (m_savedUseRefAngle < 0)
    m_savedUseRefAngle = settings.UseRefAngle;
  settings.UseRefAngle = 0;
  const double radians = cadDegrees / kDegPerRad;
  QString entry;
  if (settings.BearingLabelMode != 0) {
    double azimuth = settings.AngleDirectionCCW != 0 ? radians - settings.BearingBaseAngle
                                                     : settings.BearingBaseAngle - radians;
    azimuth = std::fmod(azimuth, kTwoPi);
    if (azimuth < 0.0)
      azimuth += kTwoPi;
    entry = QStringLiteral("%1 %2").arg(DddMmssText(azimuth * kDegPerRad), m_pickedDistance);
  } else {
    double a = std::fmod((radians + kPi / 2.0 - settings.BearingBaseAngle) * kDegPerRad, 360.0);
    if (a < 0.0)
      a += 360.0;
    const char* quadrant = "N%1E %2";
    double theta = 90.0 - a;
    if (a > 270.0) {
      quadrant = "S%1E %2";
      theta = a - 270.0;
    } else if (a > 180.0) {
      quadrant = "S%1W %2";
      theta = 270.0 - a;
    } else if (a > 90.0) {
      quadrant = "N%1W %2";
      theta = a - 90.0;
    }
    entry = QString::fromLatin1(quadrant).arg(DddMmssText(theta), m_pickedDistance);
  }
  SetInputText(entry, true);
}

void CBearingCommand::TakeEntry(const QString& text) {
  const QString entry = text.trimmed();
  if (entry.isEmpty())
    return;
  DrawingDocument* document = GetDocument();
  Point3D numbered{};
  if (document != nullptr && ParsePointNumberText(*document, entry, numbered)) {
    m_lastEntry = entry;
    AddSegment(CFPoint(numbered.x, numbered.y));
    return;
  }
  CFPoint point = m_start;
  double radians = 0.0;
  bool fieldsRead = false;
  if (ParseBearingDistance(entry, point, radians, &fieldsRead) && fieldsRead && std::isfinite(point.x) &&
      std::isfinite(point.y)) {
    m_lastEntry = entry;
    AddSegment(point);
    return;
  }
  // Nothing is drawn; the entry stays for editing.
  m_invalidEntry = true;
  SetInputText(text, false);
  ErrorBeep();
}

bool CBearingCommand::OnSpace() {
  if (GetStep() == 0 || m_lastEntry.isEmpty())
    return false;
  SetInputText(m_lastEntry, false);
  return true;
}

bool CBearingCommand::OnChar(unsigned character) {
  if (m_labelFormatMode) {
    SetLabelFormatByKey(QChar(char16_t(character)));
    m_labelFormatMode = false;
    SetInputText(QString(), false);
    return true;
  }
  if (character == kBearingEscape || GetStep() == 0)
    return false;
  const QString line = GetInputText();
  // Past two characters the keys go to the line as they are.
  if (line.size() > 2 || character <= kBearingSpace)
    return false;
  const QChar key = QChar(char16_t(character)).toUpper();
  if (line.isEmpty() && key == u'L') {
    m_labelFormatMode = true;
    GetSettingValues()->BearingLabel = 1;
    return true;
  }
  m_invalidEntry = false;
  const QString typed = line + key;
  if (typed.size() != 2 || (typed[0].isLetter() && typed[1].isDigit())) {
    SetInputText(typed, false);
    return true;
  }
  if (typed == u"OO") {
    SetInputText(QString(), false);
    UndoStep();
    return true;
  }
  if (typed == u"UU") {
    SetInputText(QString(), false);
    RedoStep();
    return true;
  }
  if (typed == u"NE" || typed == u"NW" || typed == u"SE" || typed == u"SW") {
    SetInputText(typed, false);
    return true;
  }
  CCommandProcessor* processor = GetProcessor();
  CCmdCreateContext context;
  if (processor != nullptr && processor->GetCommandTable().Lookup(typed, context)) {
    SetInputText(QString(), false);
    processor->RunCommand(context);
    return true;
  }
  SetInputText(typed, false);
  return true;
}

bool CBearingCommand::OnRightClick(int kind) {
  if (GetStep() == 0 || kind != 2)
    return CCommand::OnRightClick(kind);
  if (CCommandProcessor* processor = GetProcessor())
    processor->RunCommandId(CommandIds::kNP);
  return true;
}

// ---- Segments

std::unique_ptr<CDrawObject> CBearingCommand::MakeSegmentObject(const CFPoint& to) {
  if (GetSettingValues()->BearingPlacePoint != 0)
    return std::make_unique<CPointObject>(to, GetLayer(), GetColor(), GetLinetype());
  return std::make_unique<CLine>(m_start, to, GetLayer(), GetColor(), GetWidth(), GetLinetype());
}

bool CBearingCommand::PlaceBearingLabel(const CFPoint& from, const CFPoint& to) {
  if (GetSettingValues()->BearingLabel == 0)
    return false;
  CDrawObjectArray label;
  if (MakeSegmentBearingLabel(from, to, label) == 0)
    return false;
  m_bandEnabled = false;
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(label);
  const bool placed = change.Commit().level != 0;
  CloseEditScope();
  m_bandEnabled = true;
  return placed;
}

void CBearingCommand::SetAzimuthReference(double direction) {
  Settings& settings = *GetSettingValues();
  settings.BearingAzReferenceAngle =
      ReferenceAzimuth(direction, settings.BearingBaseAngle, settings.AngleDirectionCCW != 0);
}

void CBearingCommand::AddSegment(const CFPoint& point) {
  SetInputText(QString(), false);
  EraseRubberBand();
  m_current = point;
  Settings& settings = *GetSettingValues();
  const bool sideshot = settings.BearingSideshotMode != 0;
  if (point != m_start) {
    Segment segment{m_start, point, 0, settings.BearingReferenceAngle, settings.BearingAzReferenceAngle};
    DrawingTransaction change = BeginChange(kUndoAdd);
    change.Add(MakeSegmentObject(point));
    const bool added = change.Commit().level != 0;
    CloseEditScope();
    if (added) {
      segment.undoLevels = 1;
      if (PlaceBearingLabel(m_start, point))
        ++segment.undoLevels;
      // A new segment after an undo drops what could have been redone.
      m_undone.clear();
      m_done.push_back(segment);
      m_heldTitle = LiveTitle();
    }
    if (!sideshot && added) {
      // Turned angles are measured from the back direction of this line.
      settings.BearingReferenceAngle = SegmentDirection(point, m_start);
      SetAzimuthReference(settings.BearingReferenceAngle);
    }
  }
  // A zero-length entry keeps the reference angles: it has no direction.
  m_last = point;
  if (m_savedUseRefAngle >= 0) {
    settings.UseRefAngle = m_savedUseRefAngle;
    m_savedUseRefAngle = -1;
  }
  if (!sideshot)
    m_start = point;
  SetCursorPointTo(m_last);
  SetStep(1);
  m_titleHold = true;
  m_moveCount = 0;
  RefreshRubberBand();
}

void CBearingCommand::FollowSegment(const Segment& segment) {
  m_start = m_current = GetSettingValues()->BearingSideshotMode != 0 ? segment.from : segment.to;
}

void CBearingCommand::UndoStep() {
  DrawingDocument* document = GetDocument();
  if (m_done.empty() || document == nullptr) {
    ErrorBeep();
    return;
  }
  EraseRubberBand();
  SetInputText(QString(), false);
  const Segment segment = m_done.back();
  // The levels this segment opened, whatever the label setting says now.
  for (int i = 0; i < segment.undoLevels; ++i) {
    if (!document->UndoLastLevel(false)) {
      ErrorBeep();
      break;
    }
  }
  m_done.pop_back();
  m_undone.push_back(segment);
  Settings& settings = *GetSettingValues();
  settings.BearingReferenceAngle = segment.referenceBefore;
  settings.BearingAzReferenceAngle = segment.azimuthReferenceBefore;
  // The next segment starts where this one started: the end of the one before.
  m_start = m_current = m_last = segment.from;
  m_titleHold = false;
  SetCursorPointTo(m_start);
  SetStep(1);
  RefreshRubberBand();
}

void CBearingCommand::RedoStep() {
  DrawingDocument* document = GetDocument();
  if (m_undone.empty() || document == nullptr) {
    ErrorBeep();
    return;
  }
  EraseRubberBand();
  SetInputText(QString(), false);
  const Segment segment = m_undone.back();
  for (int i = 0; i < segment.undoLevels; ++i) {
    if (!document->UndoLastLevel(true)) {
      ErrorBeep();
      break;
    }
  }
  m_undone.pop_back();
  m_done.push_back(segment);
  if (GetSettingValues()->BearingSideshotMode == 0) {
    Settings& settings = *GetSettingValues();
    settings.BearingReferenceAngle = SegmentDirection(segment.to, segment.from);
    SetAzimuthReference(settings.BearingReferenceAngle);
  }
  FollowSegment(segment);
  m_last = segment.to;
  m_titleHold = false;
  SetCursorPointTo(m_start);
  SetStep(1);
  RefreshRubberBand();
}

bool CBearingCommand::OnUndoInCommand() {
  if (GetStep() == 0)
    return false;
  UndoStep();
  return true;
}

bool CBearingCommand::OnRedoInCommand() {
  if (GetStep() == 0)
    return false;
  RedoStep();
  return true;
}

constexpr CommandRow kBearingCommandsRows[] = {
    {"BD", CommandIds::kBD, RUNTIME_CLASS(CBearingCommand), "Bearing Distance Entry", "Draw", 7},
};
COMMAND_FAMILY(BearingCommands, CommandSet::kMain, kBearingCommandsRows)
