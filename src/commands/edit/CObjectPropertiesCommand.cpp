// "OP": the property sheet of picked objects, Apply and the sheet's Undo.
#include "commands/edit/CObjectPropertiesCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "commands/edit/CObjectPropertiesDialog.h"
#include "commands/edit/HeldObjects.h"
#include "commands/ObjectPick.h"
#include "commands/edit/CPropertiesDialog.h"
#include "commands/ActiveSnapView.h"
#include "commands/CSnapPreviewTracker.h"
#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "entities/CDrawObject.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "platform/RuntimeClass.h"
#include "settings/tree/ConfigTreeText.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/NumberText.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CObjectPropertiesCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kPropertiesBeep = 0xFFFFFFFF;
constexpr unsigned kUndoBeep = 0;  // the OK sound
constexpr int kLastColour = 255;

// The value a line of the list gives its key, or none.
bool FindLineValue(const QStringList& lines, const QString& key, QString& value) {
  for (const QString& line : lines) {
    QString lineKey;
    QString lineValue;
    if (ParseKeyValueLine(line, lineKey, lineValue, true) && lineKey == key) {
      value = lineValue;
      return true;
    }
  }
  return false;
}

// The sizes an object is measured by: a line's length, a circle's or arc's radius ...
bool IsMeasureKey(const QString& key) {
  static const QStringList kKeys{QStringLiteral("length"),    QStringLiteral("radius"), QStringLiteral("diameter"),
                                 QStringLiteral("perimeter"), QStringLiteral("area")};
  return kKeys.contains(key);
}

// The name of a property line as the sheet shows it.
QString LineName(const QString& line) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  return (equals < 0 ? line : line.left(equals)).trimmed();
}

bool ReadsAsNumber(CConfiguration& configuration, QString text) {
  text.remove(QChar(0x00B0));  // a degree mark
  return !text.trimmed().isEmpty() && IsDistanceText(configuration, text);
}

}  // namespace

CObjectPropertiesCommand::CObjectPropertiesCommand() = default;

CObjectPropertiesCommand::~CObjectPropertiesCommand() {
  // The sheet goes with the command.
  if (m_dialog) {
    m_dialog->SetOwner(nullptr);
    delete m_dialog.data();
  }
}

QString CObjectPropertiesCommand::GetPrompt() const {
  return QStringLiteral("Select object> ") + GetInputText();
}

QString CObjectPropertiesCommand::GetOptionLine() const {
  return m_object ? QStringLiteral("Click near the end point you wish to lock") : QString();
}

CCommandResult CObjectPropertiesCommand::OnPointInput(const CFPoint& point) {
  CDrawObject* object = PickEditObjectAt(*this, point);
  if (object == nullptr) {
    BeepUnlessExpert(kPropertiesBeep);
    return CCommandResult(CCommandResult::kDone);
  }
  m_object = object;
  LockEndPoint(*object, point);
  ReadProperties(*object);
  return {};
}

void CObjectPropertiesCommand::ReadProperties(CDrawObject& object) {
  m_lines.clear();
  object.GetPropertyList(m_lines);
  ShowDialog();
}

void CObjectPropertiesCommand::ShowDialog() {
  if (!m_dialog) {
    m_dialog = new CObjectPropertiesDialog(nullptr);
    m_dialog->SetOwner(this);
    m_dialog->SetLines(m_lines);
    m_dialog->show();
    return;
  }
  m_dialog->SetLines(m_lines);
  if (!m_dialog->isVisible())
    m_dialog->show();
}

void CObjectPropertiesCommand::LockEndPoint(const CDrawObject& object, const CFPoint& point) {
  m_firstPick = false;
  const int count = object.GetVertexCount();
  CSnapPreviewTracker* tracker = GetActiveSnapTracker();
  if (tracker == nullptr || count <= 0)
    return;
  tracker->ClearAll();
  const CFPoint first = object.Vertex(0);
  const CFPoint last = object.Vertex(count - 1);
  const bool nearFirst =
      std::hypot(point.x - first.x, point.y - first.y) <= std::hypot(point.x - last.x, point.y - last.y);
  tracker->AddLockedPoint(nearFirst ? first : last);
}

QString CObjectPropertiesCommand::RefuseChanges(const QStringList& changed) const {
  CConfiguration& configuration = *GetConfiguration();
  if (m_object == nullptr || !IsHeldObjectLive(*this, m_object))
    return QStringLiteral("The object is no longer in the drawing; pick it again.");
  const CLayerTable* layers = GetLayerTable();
  for (const QString& line : changed) {
    QString key;
    QString value;
    if (!ParseKeyValueLine(line, key, value, true))
      continue;
    value = value.trimmed();
    bool ok = false;
    if (key == QLatin1String("layer")) {
      int layer = ParseCInteger(value, &ok);
      if (!ok)
        layer = layers ? layers->FindLayer(value) : -1;
      if (!CLayerTable::IsValidLayer(layer))
        return QStringLiteral("\"%1\" is no layer; nothing was changed.").arg(value);
      if (!IsLayerEditable(layer) || (layers && layers->IsLocked(layer)))
        return QStringLiteral("Layer %1 is locked or protected; nothing was changed.").arg(value);
    } else if (key == QLatin1String("color")) {
      const int colour = ParseCInteger(value, &ok);
      if (!ok || colour < 0 || colour > kLastColour)
        return QStringLiteral("\"%1\" is not a colour number from 0 to 255; nothing was changed.").arg(value);
    } else if (key == QLatin1String("linetype")) {
      const int lineType = ParseCInteger(value, &ok);
      if (!ok || !IsLinetypeNumber(lineType))
        return QStringLiteral("\"%1\" is not a linetype number; nothing was changed.").arg(value);
    } else if (key == QLatin1String("width")) {
      const int width = ParseCInteger(value, &ok);
      if (!ok || width < 0)
        return QStringLiteral("\"%1\" is not a line width; nothing was changed.").arg(value);
    } else {
      // A value shown as a number takes a number.
      QString shown;
      if (FindLineValue(m_lines, key, shown) && ReadsAsNumber(configuration, shown) &&
          !ReadsAsNumber(configuration, value))
        return QStringLiteral("\"%1\" is not a number; nothing was changed.").arg(value);
      // A size the object is measured by cannot be zero or less.
      if (IsMeasureKey(key) && !(configuration.ParseDistance(value) > 0.0))
        return QStringLiteral("%1 must be greater than zero; nothing was changed.").arg(LineName(line));
    }
  }
  return {};
}

bool CObjectPropertiesCommand::ApplyChanges(const QStringList& changed) {
  if (m_object == nullptr || !IsHeldObjectLive(*this, m_object))
    return false;
  CloneObject(*m_object, true);
  std::unique_ptr<CDrawObject> copy = TakeWorkingCopy();
  if (!copy)
    return false;
  copy->MarkErased(kEraseLive);
  copy->SetPropertyList(changed);
  CDrawObject* original = m_object;
  CDrawObject* added = copy.get();
  DrawingTransaction change = BeginChange(kUndoChange);
  change.Modify(original, std::move(copy));
  const CommitResult result = change.Commit();
  if (result.level == 0 || !IsHeldObjectLive(*this, added))
    return false;
  m_applied.push_back({result.level, original, added});
  m_object = added;
  if (DrawingDocument* document = GetDocument())
    document->RequestDialogRefresh(true);
  return true;
}

bool CObjectPropertiesCommand::ApplyAndRefresh(const QStringList& changed) {
  const bool applied = ApplyChanges(changed);
  if (m_object && IsHeldObjectLive(*this, m_object))
    ReadProperties(*m_object);
  return applied;
}

bool CObjectPropertiesCommand::UndoAndRefresh() {
  DrawingDocument* document = GetDocument();
  if (m_applied.empty() || document == nullptr) {
    BeepUnlessExpert(kUndoBeep);
    return false;
  }
  const AppliedChange last = m_applied.back();
  if (document->GetUndoManager().GetLevel() != last.level || !IsHeldObjectLive(*this, last.copy) ||
      IsHeldObjectLive(*this, last.original)) {
    // Something else changed the drawing since: the sheet takes back only its own step.
    m_applied.clear();
    BeepUnlessExpert(kUndoBeep);
    ShowPromptMessage(QStringLiteral("The drawing was changed after the last Apply; use Undo of the drawing."));
    return false;
  }
  m_applied.pop_back();
  document->UndoLastLevel(false);
  if (!IsHeldObjectLive(*this, last.original)) {
    BeepUnlessExpert(kUndoBeep);
    return false;
  }
  m_object = last.original;
  ReadProperties(*m_object);
  return true;
}

void CObjectPropertiesCommand::CloseDialog() {
  if (m_dialog) {
    m_dialog->SetOwner(nullptr);
    m_dialog->hide();
    m_dialog->deleteLater();
  }
  EndCommand();
}

constexpr CommandRow kObjectPropertiesCommandRows[] = {
    {"OP", CommandIds::kOP, RUNTIME_CLASS(CObjectPropertiesCommand), "Object Properties", "Edit", 11},
};
COMMAND_FAMILY(ObjectPropertiesCommand, CommandSet::kMain, kObjectPropertiesCommandRows)
