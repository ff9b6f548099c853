/*
 * Turns a coded point file into drawing objects and adds them in one transaction.
 * PlaceFieldToFinishFile reads the code table and the points, brings the lines to comma-separated
 * form, has BuildFieldToFinishLines make the objects and passes them to HandFieldToFinishObjects.
 * Building and adding are separate steps, so a preview can build without changing the drawing. The
 * interactive command only opens the dialog and asks for a zoom when something was placed.
 */
#include "survey/ui/CFieldToFinishCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "util/ui/ShowFileResult.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/CommitMessages.h"
#include "config/Settings.h"
#include "controls/FileDialogService.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "platform/InputPending.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "survey/DuplicatePoints.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishBuild.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/PointFiles.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CFieldToFinishDlg.h"
#include "survey/ui/DuplicatePointDialogs.h"
#include "util/CommandIds.h"

#include <QFileInfo>

IMPLEMENT_SERIAL(CFieldToFinishCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Report lines shown at most; the rest are counted.
constexpr qsizetype kShownReportLines = 20;

}  // namespace

FieldToFinishBuildResult BuildFieldToFinishLines(DrawingDocument& document, QStringList lines,
                                                 const PointFileFormat& format, const QStringList& codeRows,
                                                 const FieldToFinishSettings& settings,
                                                 const FieldToFinishLineOptions& lineOptions,
                                                 CDrawObjectArray& objects, FileResult& file,
                                                 int* recordCount) {
  const bool preview = lineOptions.preview;
  // The lines are this function's own copy, so the caller's numbers stay as they were. Numbering
  // comes before the records are read so that they carry the final numbers.
  file.WarnAll(NumberPointLines(lines, lineOptions.numberBase));
  std::vector<PointFileRecord> records;
  file.WarnAll(ReadPointRecords(lines, format.layout, format.unit, settings.Vars.DecimalValue, records));
  FieldToFinishBuildOptions options;
  options.settings = settings;
  options.useFieldCodes = settings.UseFieldCodes != 0;
  options.overrideLayer = lineOptions.overrideLayer;
  options.manual = lineOptions.manual;
  CLayerTable& layers = document.GetLayerTable();
  // A preview names no layer and loads no component: the drawing stays as it is.
  options.layers = [&layers, preview](const QString& text) { return layers.LayerFromLabel(text, !preview); };
  // A definition already in the drawing is enough. Otherwise a real build tries to load it, while
  // a preview answers that it is not there.
  options.ensureComponent = [&document, preview](const QString& name) {
    return document.FindComponentDefinition(name) != nullptr ||
           (!preview && document.LoadComponentDefinition(name, QString()) != nullptr);
  };
  // Lives until the function returns, so it covers the whole build. Of the pending keys, only
  // Escape cancels.
  const InputPendingWatch watch;
  options.cancelled = [] {
    const std::optional<PendingKeyPress> key = InputPending::Instance().PeekKey();
    return key && key->key == Qt::Key_Escape;
  };
  // Set before the early return, so the caller can tell a file without points (0) from points that
  // built no object.
  if (recordCount != nullptr)
    *recordCount = int(records.size());
  // Numbers that count as taken: those in the drawing and those of points built but not yet
  // placed. For a preview the list stays empty.
  QStringList existing;
  if (!preview) {
    CollectPointNumbers(existing, document.GetObjectArray(), false);
    existing += lineOptions.takenNumbers;
  }
  if (records.empty())
    return {};
  return BuildFieldToFinish(std::move(records), codeRows, existing, options, objects);
}

// Ownership moves to the drawing only on the way to true. Both false returns come before the first
// Detach, so the caller still holds every object then.
bool HandFieldToFinishObjects(DrawingDocument& document, CDrawObjectArray& objects) {
  if (objects.IsEmpty())
    return false;
  // Points 0.5 or less from a point of the drawing are asked about, as the loader does.
  const LoadedDuplicates found = CheckLoadedDuplicates(document.GetObjectArray(), objects);
  if (found.coordinateCount > 0 || found.numberCount > 0) {
    CDuplicatePointWarning warning;
    const int choice = warning.Ask(LoadedDuplicatesMessage(found),
                                   {QString(), QString(), QString(),
                                    QStringLiteral("&Cancel - do not place any points")});
    if (choice == kDuplicateClosed || choice == kDuplicateCancel)
      return false;
  }
  // Begun only after the question is answered, so a refusal opens no transaction.
  DrawingTransaction change = document.BeginTransaction(kUndoAdd);
  change.SetReport(&ShowCommitMessages);
  change.SetPointNumbersChecked();
  // Taken from the back, where detaching shifts nothing, and added in their order.
  std::vector<std::unique_ptr<CDrawObject>> taken(size_t(objects.GetSize()));
  // With three objects, 2, 1 and 0 are detached in that order and then added as 0, 1, 2. The index
  // is signed, which lets the loop end after 0.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i)
    taken[size_t(i)] = objects.Detach(i);
  for (auto& object : taken)
    change.Add(std::move(object));
  change.Commit();
  return true;
}

void ShowFieldToFinishReport(const QStringList& report, int points, int objects) {
  if (report.isEmpty())
    return;
  QStringList shown = report.mid(0, kShownReportLines);
  // A report of 23 lines shows 20 and "... and 3 more."; one of exactly 20 shows no such line.
  if (report.size() > kShownReportLines)
    shown << QStringLiteral("... and %1 more.").arg(report.size() - kShownReportLines);
  tv::MessageBox(QStringLiteral("Field to finish placed %1 point(s) and %2 object(s).\r\n%3")
                     .arg(points)
                     .arg(objects)
                     .arg(shown.join(QStringLiteral("\r\n"))),
                 MB_OK | MB_ICONWARNING);
}

// The code table is read first, and a failure there returns before the point file is opened. The
// returned result collects the messages of both files.
FieldToFinishPlacement PlaceFieldToFinishFile(DrawingDocument& document, const QString& pointFile,
                                              const QString& codeFile) {
  FieldToFinishPlacement placement;
  const FieldToFinishSettings& settings = GetFieldToFinishSettings();
  QStringList rows;
  placement.file = ReadFieldCodes(codeFile, rows);
  if (!placement.file.ok)
    return placement;
  QStringList lines;
  // Read into a result of its own, so a failure copies over only the flag and the errors, and
  // whatever else the code table's reading reported is kept.
  const FileResult read = ReadPointFileLines(pointFile, lines);
  if (!read.ok) {
    placement.file.ok = false;
    placement.file.errors = read.errors;
    return placement;
  }
  // Delimiter and layout are guessed from the lines, but the unit comes from the settings.
  PointFileFormat format = ProposePointFileFormat(lines, kLayoutNorthEast);
  format.unit = settings.Unit;
  AddLineNumbers(lines, format);
  // Comes after the guess, which needs the file's own delimiter, and before the build, which
  // expects commas.
  NormalizePointLines(lines, DelimiterOfIndex(format.delimiterIndex));
  CDrawObjectArray objects;
  int records = 0;
  const FieldToFinishBuildResult built =
      BuildFieldToFinishLines(document, lines, format, rows, settings, {}, objects, placement.file, &records);
  if (records == 0) {
    placement.file.Fail(QStringLiteral("%1 holds no points.").arg(QFileInfo(pointFile).fileName()));
    return placement;
  }
  // As the point loader does: the drawing takes the unit of the file.
  GetSettingValues()->Unit = DrawingUnitOfInputUnit(format.unit);
  placement.report = built.report;
  placement.points = built.points;
  // Counted before the hand-over, which empties the array when it succeeds.
  placement.objects = int(objects.GetSize());
  placement.placed = HandFieldToFinishObjects(document, objects);
  // Nothing reached the drawing, so the count taken above no longer holds.
  if (!placement.placed)
    placement.objects = 0;
  return placement;
}

// Without a document there is nothing to open. The zoom is requested after the dialog has closed,
// and only if it placed something.
bool CFieldToFinishCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return true;
  CFieldToFinishDlg dialog(*document);
  dialog.Run();
  if (dialog.Placed())
    RequestZoomAll(Host());
  return true;
}

constexpr CommandRow kFieldToFinishCommandsRows[] = {
    WithMenu({"F2", CommandIds::kF2, RUNTIME_CLASS(CFieldToFinishCommand), "Field to Finish", "Tessaline", 6},
             {FrameMenu::kSurvey, 1, 9, "&Field to Finish"}),
};
COMMAND_FAMILY(FieldToFinishCommands, CommandSet::kMain, kFieldToFinishCommandsRows)
