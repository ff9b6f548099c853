// The named-view commands over the current drawing's list.
#include "display/ui/NamedViewCommands.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/Settings.h"
#include "drawing/NamedViews.h"
#include "display/ViewWindow.h"
#include "display/ui/ZoomCommands.h"
#include "entities/CLayerTable.h"
#include "entities/CPointObject.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "util/CommandIds.h"

// Keeps the current drawing's named-view list from typed names: one command stores the window
// shown, one goes to an entry, one deletes entries. Each OnTextInput passes the line to
// BeginTextInput first and leaves through EndAfterInput or EndTextInput, the first ending the
// command and the second keeping it for another line. The list belongs to the document, so the
// commands share it and hold no copy.
IMPLEMENT_SERIAL(CZoomViewNameCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomViewCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CZoomViewRemoveCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The survey point of the current layout with the number, shown and not erased.
const CPointObject* FindSurveyPointByNumber(DrawingDocument& document, const QString& number) {
  for (const auto& object : document.GetCurrentObjectArray()) {
    const auto* point = dynamic_cast<const CPointObject*>(object.get());
    // The cast gives null for other object types, so they drop out here. Case is ignored, "a12"
    // finds "A12", and of two points with the same number the first in the array wins.
    if (point && !point->IsErased() && point->HasPointNumber() &&
        point->PointNumberText().compare(number, Qt::CaseInsensitive) == 0 &&
        document.GetLayerTable().IsDisplayed(point->GetLayer()))
      return point;
  }
  return nullptr;
}

// Gathers the numbers in array order. Duplicates stay, and layers are not looked at, unlike in
// FindSurveyPointByNumber.
QStringList CollectPointNumbers(DrawingDocument& document) {
  QStringList numbers;
  for (const auto& object : document.GetCurrentObjectArray()) {
    const auto* point = dynamic_cast<const CPointObject*>(object.get());
    if (point && !point->IsErased() && point->HasPointNumber())
      numbers.push_back(point->PointNumberText());
  }
  return numbers;
}

}  // namespace

// ---- NV

QString CZoomViewNameCommand::GetTitle() const {
  return QStringLiteral("Name View");
}

QString CZoomViewNameCommand::GetPrompt() const {
  return QStringLiteral("Enter name of this view> ") + GetInputText();
}

bool CZoomViewNameCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  QString name;
  if (BeginTextInput(text) != 0 && GetNameInput(text, name) && !name.isEmpty()) {
    ViewWindow* view = GetViewWindow(*this);
    if (DrawingDocument* document = GetDocument(); document && view) {
      NamedViewList& views = document->GetNamedViews(true);
      // The search uses the name cut to kNamedViewNameLength, so two long names that differ only
      // beyond that length count as the same view. A negative index means the name is free.
      const bool taken = FindNamedView(views, name.left(kNamedViewNameLength)) >= 0;
      // The question comes up only for a taken name; No leaves the stored window as it was.
      if (!taken || tv::MessageBox(NamedViewOverwriteQuestion(), MB_YESNO) == IDYES)
        StoreNamedView(views, name, view->GetWorldWindow(), true);
      document->SetModifiedFlag(true);
    }
  }
  EndAfterInput(text, 1);
  return true;
}

// ---- ZV

bool CZoomViewCommand::Start() {
  m_stepping = false;
  // True finishes the command at its start, as for a command with nothing to ask; false waits for
  // the typed name.
  if (IsRepeatOfParent())
    return true;
  if (GetShowSurveyCommands() && GetDocument())
    m_pointNumbers = CollectPointNumbers(*GetDocument());
  return false;
}

QString CZoomViewCommand::GetTitle() const {
  return GetShowSurveyCommands() ? QStringLiteral("Zoom View & Point Number") : QStringLiteral("Zoom View");
}

QString CZoomViewCommand::GetPrompt() const {
  return (GetShowSurveyCommands() ? QStringLiteral("Enter View Name or Pt Number > ")
                                  : QStringLiteral("Enter view name > ")) +
         GetInputText();
}

bool CZoomViewCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  QString name;
  DrawingDocument* document = GetDocument();
  ViewWindow* view = GetViewWindow(*this);
  // A refused line, an empty name or a missing document or view ends the command without moving
  // the view.
  if (BeginTextInput(text) == 0 || !GetNameInput(text, name) || name.isEmpty() || !document || !view) {
    EndAfterInput(text, 1);
    return true;
  }
  NamedView named;
  bool stay = false;
  // View names go before point numbers: with a view named "12" and a point 12, typing 12 shows the
  // view and ends the command.
  if (GetNamedViewByName(document->GetNamedViews(true), name, named)) {
    // The document's entry also serves a viewport edited in place.
    document->GoToViewOrPoint(name);
  } else if (GetShowSurveyCommands()) {
    const QString number = name.toUpper();
    if (FindSurveyPointByNumber(*document, number)) {
      // Centred with the circle flashed around it.
      document->GoToViewOrPoint(number);
      // Only a found point keeps the command open for the next number; a view or an unknown number
      // leaves this false.
      stay = true;
      m_stepping = true;
    } else {
      ShowPromptMessage(QStringLiteral("Pt Num %1 not found").arg(number));
    }
  }
  view->SetZoomChanged();
  if (stay)
    EndTextInput(text, 1);
  else
    EndAfterInput(text, 1);
  return true;
}

// ---- NX

QString CZoomViewRemoveCommand::GetTitle() const {
  return QStringLiteral("Remove View");
}

QString CZoomViewRemoveCommand::GetPrompt() const {
  return QStringLiteral("Enter name of view to remove> ") + GetInputText();
}

QString CZoomViewRemoveCommand::GetOptionLine() const {
  return QStringLiteral("[ESC] to cancel  [Shift+TAB]=Remove All");
}

bool CZoomViewRemoveCommand::OnTextInput(const QString& typed) {
  QString text = typed;
  DrawingDocument* document = GetDocument();
  if (BeginTextInput(text) == 0 || !document) {
    EndAfterInput(text, 1);
    return true;
  }
  // The remove-all text is matched exactly, case included, before any name is parsed.
  if (text != QLatin1String(kRemoveAllText)) {
    QString name;
    // The drawing counts as changed only when an entry was really deleted. An unknown name changes
    // nothing, and in both cases the command waits for the next name.
    if (GetNameInput(text, name) && DeleteNamedView(document->GetNamedViews(true), name))
      document->SetModifiedFlag(true);
    EndTextInput(text, 1);
    return true;
  }
  if (tv::MessageBox(QStringLiteral("Are you sure you want to remove all the named views?"), MB_YESNO) ==
      IDYES) {
    // Both lists are emptied here, while removal by name reaches only the one behind true.
    document->GetNamedViews(true).clear();
    document->GetNamedViews(false).clear();
    document->SetModifiedFlag(true);
    EndAfterInput(text, 1);
    return true;
  }
  // After No the lists are untouched and a single name can still be typed.
  EndTextInput(text, 1);
  return true;
}

constexpr CommandRow kNamedViewCommandsRows[] = {
    {"ZV", CommandIds::kZV, RUNTIME_CLASS(CZoomViewCommand), "Zoom View", "Zooms"},
    {"NV", CommandIds::kNV, RUNTIME_CLASS(CZoomViewNameCommand), "Name View", "Zooms"},
    {".VPZV", CommandIds::kDotVPZV, RUNTIME_CLASS(CZoomViewNameCommand)},
    {"NX", CommandIds::kNX, RUNTIME_CLASS(CZoomViewRemoveCommand), "Remove View", "Zooms"},
};
COMMAND_FAMILY(NamedViewCommands, CommandSet::kMain, kNamedViewCommandsRows)
