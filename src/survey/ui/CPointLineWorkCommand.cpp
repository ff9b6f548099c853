/*
 * Turns one typed line of point numbers into chains of lines. OnTextInput has SplitRuns cut the
 * text at each pen lift, and DrawRun looks up the points of a run and adds its lines as a separate
 * change.
 */
#include "survey/ui/CPointLineWorkCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "entities/CLine.h"
#include "platform/RuntimeClass.h"
#include "survey/PointNumberList.h"
#include "util/CommandIds.h"

IMPLEMENT_SERIAL(CPointLineWorkCommand, CCommand, 1, ClassCategory::plain);

QString CPointLineWorkCommand::GetPrompt() const {
  return QStringLiteral("Enter Pt Numbers > ") + GetInputText();
}

QString CPointLineWorkCommand::GetOptionLine() const {
  return QStringLiteral("-- EX : [451-461c*430-450c*516+408+409+410] -- [DASH]=Sequential Pts, [+ or "
                        "comma]=Pt to Pt, [* or space]=PenUp,[c]=close");
}

// "451-461c*516+408" gives the runs "451-461c" and "516,408". Ranges and the closing "c" stay in
// the run for ParsePointNumberList.
QStringList CPointLineWorkCommand::SplitRuns(const QString& text) {
  QString line = text;
  line.replace(u'+', u',');
  // Blanks beside a comma must go before the split, which would otherwise cut "1, 2" into two
  // runs.
  line.replace(QStringLiteral(", "), QStringLiteral(","));
  line.replace(QStringLiteral(" ,"), QStringLiteral(","));
  line.replace(u'*', u' ');
  QStringList runs;
  for (const QString& run : line.split(u' ', Qt::SkipEmptyParts)) {
    const QString trimmed = run.trimmed();
    if (!trimmed.isEmpty())
      runs << trimmed;
  }
  return runs;
}

bool CPointLineWorkCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  if (BeginTextInput(text) != 0 && GetShowSurveyCommands() != 0) {
    for (const QString& run : SplitRuns(text))
      DrawRun(run);
  }
  // Reached whether or not anything was drawn; a run that DrawRun skips does not stop the ones
  // after it.
  EndAfterInput(text, 1);
  return true;
}

void CPointLineWorkCommand::DrawRun(const QString& run) {
  DrawingDocument* document = GetDocument();
  if (document == nullptr)
    return;
  std::vector<Point3D> points;
  const auto find = [document](const QString& number, Point3D& location) {
    return FindSurveyPointByNumber(*document, number, location, false);
  };
  // A run that fails to parse or yields a single point draws nothing and opens no change.
  if (!ParsePointNumberList(run + u'p', points, find) || points.size() < 2)
    return;
  // Each run is a level of its own, so one Undo takes back one run.
  CloseEditScope();
  DrawingTransaction change = BeginChange(kUndoAdd);
  // Joins neighbouring points, so n points give n - 1 lines.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    change.Add(std::make_unique<CLine>(points[i], points[i + 1], GetLayer(), GetColor(), GetWidth(),
                                       GetLinetype()));
  change.Commit();
}

constexpr CommandRow kPointLineWorkCommandsRows[] = {
    {"PW", CommandIds::kPW, RUNTIME_CLASS(CPointLineWorkCommand)},
};
COMMAND_FAMILY(PointLineWorkCommands, CommandSet::kMain, kPointLineWorkCommandsRows)
