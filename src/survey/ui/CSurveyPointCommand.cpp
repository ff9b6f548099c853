/*
 * Places numbered survey points in a run, each with its labels, and can append the run to a point
 * file at the end. A location from a click or typed coordinates passes through TakeLocation, which
 * asks for a description and elevation if those switches are on, and then reaches
 * PlaceSurveyPoint, which settles duplicates and commits the point. The label switches live both
 * in the members and in the shared field-to-finish settings, and are copied between them at the
 * start, after the options dialog, for each point and at the end. m_runPoints, m_placedCount and
 * the proposed number move together, forward on placing and back on undo.
 */
#include "survey/ui/CSurveyPointCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/PointLabels.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CTessalPointOptionsDlg.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/RegistryValues.h"
#include "util/UtilServices.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

IMPLEMENT_SERIAL(CSurveyPointCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
const QString kF2FKey = QStringLiteral("F2F");
const QString kLastPointFile = QStringLiteral("LastSurveyPtFilename");

QString OnOff(bool on) {
  return on ? QStringLiteral("ON") : QStringLiteral("off");
}

// Coordinates as decimal numbers without unit marks, whatever the display mode.
QString DecimalText(double value) {
  Settings& settings = *GetSettingValues();
  // The mode is shared by the whole program, so it is set to 1 for this one conversion and put
  // back before returning; otherwise later distance texts would change their form too.
  const int mode = std::exchange(settings.DecimalMode, 1);
  const QString text = DistanceToText(value, false);
  settings.DecimalMode = mode;
  return text;
}

}  // namespace

// The static lives inside the function and is handed out by reference, so MakeSurveyPoint can
// assign through the call and Start can read the same text in a later run.
QString& CSurveyPointCommand::LastDescription() {
  static QString text;
  return text;
}

bool CSurveyPointCommand::Start() {
  Settings& settings = *GetSettingValues();
  settings.DisplayPoints = 1;
  QString highest;
  if (DrawingDocument* document = GetDocument())
    FindHighestPointNumber(document->GetObjectArray(), highest);
  m_number = NextPointNumber(highest);
  const F2FVars& vars = GetFieldToFinishSettings().Vars;
  m_numberLabel = vars.LabelDisplay[kLabelNumber] != 0;
  m_descriptionLabel = vars.LabelDisplay[kLabelDescription] != 0;
  m_elevationLabel = vars.LabelDisplay[kLabelElevation] != 0;
  m_coordinateLabel = vars.LabelDisplay[kLabelCoordinates] != 0;
  m_askDescription = settings.AskForDesc != 0;
  m_askElevation = settings.AskForZ != 0;
  m_noElevation = settings.NoZ != 0;
  m_addPoints = settings.AppendPoints != 0;
  m_elevation = 0.0;
  m_description = LastDescription();
  // The file name and m_addPoints must both be set before NextNumberFromPointFile is called,
  // because it reads them to decide whether there is a file to look at.
  m_pointFile = ReadRegString(kF2FKey, kLastPointFile, QString());
  QString base = QStringLiteral("1");
  if (NextNumberFromPointFile(base))
    m_number = NextPointNumber(base);
  m_fromFile = false;
  // Remembered here because PlaceSurveyPoint makes this layer current again after each point it
  // commits.
  m_savedLayer = settings.CurrentLayer;
  SetStep(kFirstPoint);
  return false;
}

// The default branch serves the elevation step, the last of the four.
QString CSurveyPointCommand::GetPrompt() const {
  switch (GetStep()) {
    case kFirstPoint:
      return QStringLiteral("Enter point > ") + GetInputText();
    case kNextPoint:
      return QStringLiteral("Enter next point > ") + GetInputText();
    case kDescription:
      return QStringLiteral("Enter Description > ") + GetInputText();
    default:
      return QStringLiteral("Enter Elevation (Z) value > ") + GetInputText();
  }
}

// Shown only while a location is being asked for. With number 12 and its label on, the line begins
// with "[TAB]=options -- PtNum(12/ON)"; the parts for switched-off features are mostly left out.
QString CSurveyPointCommand::GetOptionLine() const {
  if (GetStep() > kNextPoint)
    return {};
  QString line = QStringLiteral("[TAB]=options -- ");
  line += QStringLiteral("PtNum(%1/%2)").arg(m_number, OnOff(m_numberLabel));
  // The texts are passed in a single arg call, which fills the markers in one pass. A description
  // that itself contains "%2" is therefore shown as typed and not expanded again.
  if (m_descriptionLabel)
    line += QStringLiteral("  /  Desc(%1/%2%3)")
                .arg(m_description, OnOff(true), m_askDescription ? QStringLiteral("/ask") : QString());
  if (!m_noElevation)
    line += QStringLiteral("  /  Elev(%1/%2%3)")
                .arg(DistanceToText(m_elevation, true), OnOff(m_elevationLabel),
                     m_askElevation ? QStringLiteral("/ask") : QString());
  if (m_coordinateLabel)
    line += QStringLiteral("  /  Coord(%1)").arg(OnOff(true));
  if (m_addPoints)
    line += QStringLiteral("  /  Add Points(%1)")
                .arg(m_pointFile.isEmpty() ? QStringLiteral("off")
                                           : QStringLiteral("%1/%2").arg(
                                                 QFileInfo(m_pointFile).completeBaseName(), OnOff(true)));
  return line + QStringLiteral("   --   <Backspace> to undo point / <ESC> to finish");
}

// A click has no height, so z is passed as 0; the point's elevation comes from m_elevation
// instead.
CCommandResult CSurveyPointCommand::OnPointInput(const CFPoint& point) {
  TakeLocation(Point3D{point.x, point.y, 0.0});
  return {};
}

CCommandResult CSurveyPointCommand::OnPointInputXY(const Point3D& point) {
  TakeLocation(point);
  return {};
}

// Shared by clicks and typed coordinates. Once the description or elevation is being asked for,
// further locations are ignored, so a stray click cannot move the point already chosen. With both
// questions switched off the point is placed at once.
void CSurveyPointCommand::TakeLocation(const Point3D& point) {
  if (GetStep() > kNextPoint)
    return;
  m_location = point;
  m_prefill = true;
  if (m_askDescription) {
    SetStep(kDescription);
    // The last description is offered for editing.
    SetInputText(m_description, false);
    m_prefill = false;
  } else if (m_askElevation) {
    SetStep(kElevation);
  } else {
    PlaceSurveyPoint();
  }
}

// Carries the run from the description to the elevation or straight to placing. An empty
// description is accepted and clears the one offered; in the two point steps the base class
// interprets the text.
bool CSurveyPointCommand::OnTextInput(const QString& text) {
  if (text == QString(QChar(27)))
    return false;
  if (GetStep() == kDescription) {
    m_description = text.trimmed();
    if (m_askElevation)
      SetStep(kElevation);
    else
      PlaceSurveyPoint();
    return true;
  }
  if (GetStep() == kElevation) {
    double value = 0.0;
    // Empty text leaves m_elevation as it was, so pressing Enter repeats the last value: after
    // 102.5 the next point is also placed at 102.5.
    if (!text.trimmed().isEmpty() && GetDistanceInput(text, value) > 0)
      m_elevation = value;
    PlaceSurveyPoint();
    return true;
  }
  return CCommand::OnTextInput(text);
}

bool CSurveyPointCommand::OnChar(unsigned character) {
  // This test comes first so that Tab and Backspace stay ordinary keys while a description is
  // being edited.
  if (GetStep() == kDescription)
    return false;
  if (character == kTab) {
    OpenSurveyPointOptions();
    return true;
  }
  // Backspace undoes a point only when nothing has been typed; with text in the input it is left
  // to edit that text.
  if (character == kBackspace && GetInputText().isEmpty()) {
    UndoLastSurveyPoint();
    return true;
  }
  return false;
}

bool CSurveyPointCommand::OnUndoInCommand() {
  UndoLastSurveyPoint();
  return true;
}

// The dialog works on copies of the switches and values, so cancelling it leaves the command
// exactly as it was.
void CSurveyPointCommand::OpenSurveyPointOptions() {
  CTessalPointOptionsDlg dialog;
  dialog.m_number = m_number;
  dialog.m_numberLabel = m_numberLabel;
  dialog.m_description = m_description;
  dialog.m_descriptionLabel = m_descriptionLabel;
  dialog.m_askDescription = m_askDescription;
  dialog.m_elevation = m_elevation;
  dialog.m_elevationLabel = m_elevationLabel;
  dialog.m_coordinateLabel = m_coordinateLabel;
  dialog.m_noElevation = m_noElevation;
  dialog.m_askElevation = m_askElevation;
  dialog.m_pointFile = m_pointFile;
  dialog.m_addPoints = m_addPoints;
  dialog.m_fromFile = m_fromFile;
  if (!dialog.Ask())
    return;
  m_number = dialog.m_number;
  m_numberLabel = dialog.m_numberLabel;
  m_description = dialog.m_description;
  m_descriptionLabel = dialog.m_descriptionLabel;
  m_askDescription = dialog.m_askDescription;
  m_elevation = dialog.m_elevation;
  m_elevationLabel = dialog.m_elevationLabel;
  m_coordinateLabel = dialog.m_coordinateLabel;
  m_noElevation = dialog.m_noElevation;
  m_askElevation = dialog.m_askElevation;
  m_pointFile = dialog.m_pointFile;
  m_addPoints = dialog.m_addPoints;
  m_fromFile = dialog.m_fromFile;
  // The label switches are the settings' from here on (the next point reads them).
  F2FVars& vars = GetFieldToFinishSettings().Vars;
  vars.LabelDisplay[kLabelNumber] = m_numberLabel;
  vars.LabelDisplay[kLabelDescription] = m_descriptionLabel;
  vars.LabelDisplay[kLabelElevation] = m_elevationLabel;
  vars.LabelDisplay[kLabelCoordinates] = m_coordinateLabel;
  // With numbering from the file switched on, the file's highest number takes the place of the one
  // in the dialog: a highest of 40 makes the next point follow 40 even if 7 was entered.
  QString base = m_number;
  if (m_fromFile && NextNumberFromPointFile(base))
    m_number = NextPointNumber(base);
}

// Goes round the prompts by filling the same members they fill. The z of the location is copied to
// m_elevation because MakeSurveyPoint takes the height from there. The values stay in the command
// afterwards as the defaults for the next point.
void CSurveyPointCommand::PlaceTypedPoint(const QString& number, const Point3D& location,
                                          const QString& description, bool noElevation) {
  m_number = number;
  m_location = location;
  m_elevation = location.z;
  m_description = description;
  m_noElevation = noElevation;
  PlaceSurveyPoint();
}

// Settles the number first, then builds the objects, commits them and only then advances the
// number and the count. Each early return leaves the drawing, the number and the run list
// unchanged.
void CSurveyPointCommand::PlaceSurveyPoint() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  const CFPoint at(m_location.x, m_location.y);
  QString highest;
  CPointObject* existing = nullptr;
  bool replace = false;
  // Besides reporting a clash, the search fills in the highest number in use and the existing
  // point, which the choices below need.
  if (FindDuplicatePoint(document->GetObjectArray(), m_number, at, highest, existing)) {
    switch (ResolveDuplicatePoint(at, m_number, highest, [document](const QString& text) {
      return SurveyPointNumberExists(*document, text);
    })) {
      case kDuplicateReplace:
        replace = true;
        break;
      case kDuplicateRenumber:
        break;
      case kDuplicateUseNext:
        m_number = NextPointNumber(highest);
        break;
      default:
        // With no choice made, nothing is placed and the command asks for a location again.
        SetStep(kNextPoint);
        return;
    }
  }
  CDrawObjectArray made;
  MakeSurveyPoint(made);
  if (made.IsEmpty())
    return;
  // The cast relies on MakeSurveyPoint adding the point before its labels; anything added ahead of
  // it would break this.
  CPointObject* point = static_cast<CPointObject*>(made[0]);
  // Erasing the old point and adding the new one share one transaction, so a single undo brings
  // the old point back. UndoLastSurveyPoint depends on this, as it undoes one level per placed
  // point.
  DrawingTransaction change = BeginChange(replace ? kUndoChange : kUndoAdd);
  if (replace && existing != nullptr) {
    CDrawObjectPtrArray old(existing);
    // Labels may be separate text objects, so they are gathered with the old point; otherwise they
    // would stay behind in the drawing.
    CollectPointLabels(document->GetObjectArray(), *existing, old);
    change.Erase(old);
  }
  change.Add(made);
  change.Commit();
  CloseEditScope();
  SetCurrentLayer(m_savedLayer);
  m_runPoints.push_back(point);
  SetStep(kNextPoint);
  m_number = NextPointNumber(m_number);
  ++m_placedCount;
}

// Fills the array with the point first and then any label texts. Nothing is added to the drawing
// here; that is left to the caller's transaction.
void CSurveyPointCommand::MakeSurveyPoint(CDrawObjectArray& made) {
  FieldToFinishSettings& f2f = GetFieldToFinishSettings();
  // A copy, so the changes made below for this one point, such as hiding the elevation label, do
  // not reach the shared settings.
  F2FVars vars = f2f.Vars;
  // A change of the label settings since the last point takes effect.
  m_numberLabel = vars.LabelDisplay[kLabelNumber] != 0;
  m_descriptionLabel = vars.LabelDisplay[kLabelDescription] != 0;
  m_elevationLabel = vars.LabelDisplay[kLabelElevation] != 0;
  m_coordinateLabel = vars.LabelDisplay[kLabelCoordinates] != 0;
  LastDescription() = m_description;

  LoadCurrentProperties();
  auto point = std::make_unique<CPointObject>(CFPoint(m_location.x, m_location.y), f2f.PointLayer,
                                              ColorIndexToRGB(f2f.PointColor), 0);
  point->SetPointNumber(m_number);
  Point3D p = m_location;
  // The 3D vertex is set only for a point with an elevation; AppendRunPoints later asks
  // Has3DVertex to decide whether to export one.
  if (!m_noElevation) {
    p.z = m_elevation;
    point->Set3DVertex(0, p.x, p.y, p.z);
  }
  // The pointer is taken before the move, since the unique_ptr is empty once the array owns the
  // point.
  CPointObject* raw = point.get();
  made.Add(std::move(point));

  // Dynamic labels are kept as settings on the point itself, so no text objects are made and the
  // function ends here.
  if (f2f.UseDynamicLabels) {
    vars.LabelDisplay[kLabelNumber] = m_numberLabel;
    vars.LabelDisplay[kLabelDescription] = m_descriptionLabel;
    vars.LabelDisplay[kLabelElevation] = m_elevationLabel && !m_noElevation;
    vars.LabelDisplay[kLabelCoordinates] = m_coordinateLabel;
    raw->StoreLabelSettings(true, vars.ToRecord(), f2f.Font, f2f.ElevMarkerName);
    if (!m_description.isEmpty() && m_descriptionLabel)
      raw->SetDescription(m_description);
    return;
  }
  // A placing function may return no label, and an empty pointer must not get into the array.
  const auto add = [&made](std::unique_ptr<CTextLine> label) {
    if (label)
      made.Add(std::move(label));
  };
  if (m_numberLabel)
    add(PlacePointNumberLabel(p, m_number, vars, f2f.Font));
  if (!m_description.isEmpty() && m_descriptionLabel) {
    raw->SetDescription(m_description);
    add(PlaceDescriptionLabel(p, m_number, m_description, vars, f2f.Font));
  }
  if (!m_noElevation && m_elevationLabel)
    add(PlaceElevationLabel(p, m_number, vars, f2f.Font));
  if (m_coordinateLabel)
    add(PlaceCoordinateLabel(p, m_number, QStringLiteral("(%1 , %2)").arg(DecimalText(p.x), DecimalText(p.y)),
                             vars, f2f.Font));
}

void CSurveyPointCommand::UndoLastSurveyPoint() {
  SetInputText(QString(), false);
  DrawingDocument* document = GetDocument();
  // The count limits undo to points of this run, so earlier work in the drawing is not touched.
  // The number and the list are stepped back only after the drawing's undo has succeeded.
  if (m_placedCount < 1 || document == nullptr || !document->UndoLastLevel(false)) {
    ErrorBeep();
    return;
  }
  if (!m_runPoints.empty())
    m_runPoints.pop_back();
  m_number = PreviousPointNumber(m_number);
  --m_placedCount;
}

// Completes the file name: "site" with the folder "C:/jobs" in ASCIIPath becomes
// "C:/jobs/site.txt". An absolute path keeps its folder, a name with a suffix keeps that suffix,
// and an empty name stays empty.
QString CSurveyPointCommand::PointFilePath() const {
  if (m_pointFile.isEmpty())
    return {};
  QString path = m_pointFile;
  if (QFileInfo(path).isRelative() && !GetSettingValues()->ASCIIPath.isEmpty())
    path = QDir(GetSettingValues()->ASCIIPath).filePath(path);
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".txt");
  return path;
}

bool CSurveyPointCommand::NextNumberFromPointFile(QString& base) const {
  if (!m_addPoints)
    return false;
  QStringList lines;
  if (PointFilePath().isEmpty() || !ReadPointFileLines(PointFilePath(), lines).ok || lines.isEmpty())
    return false;
  const PointFileFormat format = ProposePointFileFormat(lines, -1);
  // The lines are brought to comma form first, because the number is cut off at the first comma
  // below.
  NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
  QString highest;
  bool hasBase = false;
  for (const QString& line : lines) {
    const QString first = line.section(u',', 0, 0).trimmed();
    if (first.isEmpty())
      continue;
    if (highest.isEmpty() || ComparePointNumbers(first, highest) > 0)
      highest = first;
    hasBase = hasBase || first.compare(base, Qt::CaseInsensitive) == 0;
  }
  // The base gives way to the highest number only if the file is the chosen source or already
  // contains the base. With numbers 1, 5 and 12 in the file, base 5 becomes 12, while base 7 stays
  // 7 when m_fromFile is off. The result is true in both cases, so it tells only that the file was
  // read.
  if (m_fromFile || hasBase)
    base = highest;
  return true;
}

void CSurveyPointCommand::AppendRunPoints() {
  QStringList lines;
  const Settings& settings = *GetSettingValues();
  // The pointers are borrowed from the drawing. UndoLastSurveyPoint drops the last entry, which
  // keeps an undone point out of the export.
  for (CPointObject* point : m_runPoints) {
    ExportPoint e;
    e.number = point->PointNumberText();
    Point3D p;
    point->Get3DVertex(p, 0);
    e.x = p.x;
    e.y = p.y;
    e.z = p.z;
    e.hasElevation = point->Has3DVertex(0);
    point->GetDescription(e.description);
    // Written in the drawing's display unit.
    lines << ExportPointLine(e, true, settings.ExportPointDecimalValue, 1.0 / InchesToUnits(1.0),
                             settings.AppendCommaToExportedPoints != 0);
  }
  const FileResult result = WritePointFile(PointFilePath(), lines, true);
  // Stores the completed path over the shorter name that OnCancel wrote just before, so the next
  // run starts with the full path.
  WriteRegString(kF2FKey, kLastPointFile, PointFilePath(), true);
  if (!result.ok)
    ShowFileResult(result);
}

// Ends the run: the switches go back to the shared settings for the next Start, and the points are
// offered for appending. The question appears only when m_addPoints is on.
void CSurveyPointCommand::OnCancel() {
  Settings& settings = *GetSettingValues();
  F2FVars& vars = GetFieldToFinishSettings().Vars;
  vars.LabelDisplay[kLabelNumber] = m_numberLabel;
  vars.LabelDisplay[kLabelDescription] = m_descriptionLabel;
  vars.LabelDisplay[kLabelElevation] = m_elevationLabel;
  vars.LabelDisplay[kLabelCoordinates] = m_coordinateLabel;
  settings.AskForDesc = m_askDescription;
  settings.NoZ = m_noElevation;
  settings.AskForZ = m_askElevation;
  settings.AppendPoints = m_addPoints;
  WriteRegString(kF2FKey, kLastPointFile, m_pointFile, true);
  if (m_addPoints &&
      tv::MessageBox(QStringLiteral("Append (%1) points to %2?").arg(m_placedCount).arg(m_pointFile),
                     MB_YESNO) == IDYES)
    AppendRunPoints();
  // The base class comes last, after the run's list and file name have been used.
  CCommand::OnCancel();
}

constexpr CommandRow kSurveyPointCommandsRows[] = {
    WithMenu({"PT", CommandIds::kPT, RUNTIME_CLASS(CSurveyPointCommand), "Survey Point", "COGO"},
             {FrameMenu::kSurvey, 2, 10, "Survey &Point"}),
};
COMMAND_FAMILY(SurveyPointCommands, CommandSet::kSurvey, kSurveyPointCommandsRows)
