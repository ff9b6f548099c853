/*
 * Turns the three table commands, and a request from the label side, into one run of TextTableRun.
 * Start settles which kind of table is meant and which existing one is to be edited, then RunTable
 * opens the run and either places the table at once or shows the grid. Table removals waiting in
 * the command processor come first for "/EDITTABLE" and are worked off one table per command.
 * OpenTableFromLabels enters the same path with rows supplied by its caller.
 */
#include "survey/ui/CTextTableCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "commands/CommandRows.h"
#include "commands/LabelTableHandOver.h"
#include "components/CComponentPlace.h"
#include "components/GroupTables.h"
#include "entities/DrawObjectArray.h"
#include "platform/RuntimeClass.h"
#include "survey/LineCurveTables.h"
#include "survey/ui/CTextTableDlg.h"
#include "util/CommandIds.h"
#include "util/ui/UserMessages.h"

IMPLEMENT_SERIAL(CTextTableCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The table "/EDITTABLE" works on: the one the view handed over (a double
// click on it), else a highlighted line or curve table, else the newest.
CComponentPlace* TableToEdit(CCommandProcessor* processor, DrawingDocument& document) {
  // The handed-over object is cleared even if it turns out to be no table, so a later "/EDITTABLE"
  // does not pick it up again.
  if (CDrawObject* held = processor ? processor->GetCurrentObject() : nullptr) {
    processor->SetCurrentObject(nullptr);
    int kind = 0;
    if (!held->IsErased() && IsGroupTableName(*held, kind) && (kind == kLineTable || kind == kCurveTable))
      return static_cast<CComponentPlace*>(held);
  }
  const CDrawObjectArray& objects = document.GetObjects();
  // Walks from the end of the array, so of several highlighted tables the one added last wins.
  for (qsizetype i = objects.GetSize() - 1; i >= 0; --i) {
    CDrawObject* object = objects.GetAt(i);
    int kind = 0;
    if (object && !object->IsErased() && object->IsHighlighted() && IsGroupTableName(*object, kind) &&
        (kind == kLineTable || kind == kCurveTable))
      return static_cast<CComponentPlace*>(object);
  }
  // A line table is preferred even when a curve table is newer.
  if (CComponentPlace* line = FindLastGroupTable(objects, kLineTable))
    return line;
  return FindLastGroupTable(objects, kCurveTable);
}

// run must already know its kind. The dialog keeps a reference to it, which holds because exec()
// returns before the caller's run goes out of scope.
void RunTable(CCommand& command, TextTableRun& run, CComponentPlace* edited, bool fromLabels,
              const QStringList& rows, const QString& removal = {}) {
  switch (run.Open(edited, fromLabels, rows)) {
    case TextTableRun::Opened::kClosed:
      return;
    case TextTableRun::Opened::kAutomatic:
      run.PlaceTable();
      return;
    case TextTableRun::Opened::kShow: {
      // Has to precede the dialog's construction: its constructor checks for this text to decide
      // whether to start the removal timer.
      run.SetRemovalText(removal);
      CTextTableDlg dialog(run, command.Host().GetViewWindow());
      dialog.exec();
      return;
    }
  }
}

}  // namespace

bool CTextTableCommand::Start() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return true;
  const quint32 id = GetCommandId();
  CComponentPlace* edited = nullptr;
  // For "/EDITTABLE" this is only a starting value; the kind is read from the chosen table further
  // down.
  int kind = id == CommandIds::kSlashLINETABLE ? kLineTable : kCurveTable;
  CCommandProcessor* processor = GetProcessor();
  CDrawObject* asked = nullptr;
  QString removal;
  if (id == CommandIds::kSlashEDITTABLE && processor && processor->TakeTableRemoval(asked, removal)) {
    // Labels of this table were erased: its edit asks whether their rows go too.
    int askedKind = 0;
    if (IsGroupTableName(*asked, askedKind) && (askedKind == kLineTable || askedKind == kCurveTable)) {
      TextTableRun run(*this, askedKind);
      RunTable(*this, run, static_cast<CComponentPlace*>(asked), false, {}, removal);
    }
    // Each run takes one removal. If labels of two tables were erased, this run asks about the
    // first and posts the command again for the second.
    if (processor->HasTableRemoval())
      Host().PostCommand(int(CommandIds::kSlashEDITTABLE));
    return true;
  }
  if (id == CommandIds::kSlashEDITTABLE) {
    edited = TableToEdit(processor, *document);
    if (!edited) {
      ShowMessage(QStringLiteral("There is no line or curve table in the drawing to edit."));
      return true;
    }
    // Called for its second argument: it sets kind to that of the table found.
    IsGroupTableName(*edited, kind);
  }
  TextTableRun run(*this, kind);
  RunTable(*this, run, edited, false, {});
  return true;
}

// Passes no edited table and sets fromLabels, so Open looks for an existing table of the kind
// itself and refuses if it finds one.
void OpenTableFromLabels(CCommand& command, bool curve, const QStringList& rows) {
  TextTableRun run(command, curve ? kCurveTable : kLineTable);
  RunTable(command, run, nullptr, true, rows);
}

constexpr CommandRow kTextTableCommandRows[] = {
    {"/CURVETABLE", CommandIds::kSlashCURVETABLE, RUNTIME_CLASS(CTextTableCommand)},
    {"/LINETABLE", CommandIds::kSlashLINETABLE, RUNTIME_CLASS(CTextTableCommand)},
    {"/EDITTABLE", CommandIds::kSlashEDITTABLE, RUNTIME_CLASS(CTextTableCommand)},
};
// The group text command offers a table-like text to these tables through this.
static void GiveLabelTableOpener() {
  SetLabelTableOpener(&OpenTableFromLabels);
}

// The preparation function goes in with the family, which lets the label side reach
// OpenTableFromLabels through a function pointer rather than by including this header.
COMMAND_FAMILY_PREPARED(TextTableCommands, CommandSet::kMain, kTextTableCommandRows, &GiveLabelTableOpener)
