// The view's message table: each private message number to the view's own
// operation, with the answer the senders rely on.
#include "app/ui/ViewMessages.h"

#include "app/DrawingDocument.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "components/CComponentDefinition.h"
#include "components/ui/CComponentNameDialog.h"
#include "drawing/CUndoManager.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "commands/CMacroProcessor.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Searched before anything else in OnViewMessage, so a number in this list gets 0 even if the
// switch has a case for it. A message that gains a case must leave the list too, or the case is
// never reached.
constexpr std::array kNotBuilt{
    0x7FF0u, 0x812Fu, 0x8130u, 0x8212u, 0x8213u, 0x8215u, 0x8216u, 0x8218u,
    0x8219u, 0x821Au, 0x821Bu, 0x821Du, 0x8226u, 0x8228u, 0x8240u, 0x8243u, 0x8244u,
    0x8250u, 0x8251u, 0x8252u, 0x8253u, 0x8254u, 0x8255u, 0x8256u, 0x8257u, 0x8258u, 0x8259u,
    0x825Au, 0x825Bu, 0x825Cu, 0x8268u, 0x826Bu, 0x826Cu, 0x8299u,
};

// Reads a message parameter as a pointer; 0 becomes null, which callers test for. The type is not
// checked: it must be the one the sender used for that message, and a few messages choose it by
// wparam.
template <class T>
T* Out(std::intptr_t parameter) {
  return reinterpret_cast<T*>(parameter);
}

}  // namespace

// Parameters are plain numbers or pointers to the sender's own variables, and results are written
// through those pointers before the return. Many cases answer 1 even when the pointer was null or
// there is no document, so 1 alone does not prove that a result was written.
std::intptr_t CVantroView::OnViewMessage(unsigned message, std::intptr_t wparam, std::intptr_t lparam) {
  using namespace ViewMessage;
  // A row whose subsystem is not there yet answers as an unknown message.
  if (std::find(kNotBuilt.begin(), kNotBuilt.end(), message) != kNotBuilt.end())
    return 0;
  // Versions 2 to 11 are consecutive, 0x8280 to 0x8289, so a range test covers them; version 12 is
  // 0x8290, outside that run, and needs its own test.
  if ((message >= kSaveVersion2 && message <= kSaveVersion11) || message == kSaveVersion12 ||
      message == kSaveOwnVersion) {
    const auto* record = Out<const SaveRecord>(lparam);
    // The message number itself goes on to OnSaveDrawingVersion as the choice of version;
    // OnSaveDrawing gets none.
    if (record && message == kSaveOwnVersion)
      OnSaveDrawing(int(wparam), record->path);
    else if (record)
      OnSaveDrawingVersion(int(message), int(wparam), record->path);
    return 1;
  }
  switch (message) {
    case kNothing8131:
    case kNothing8266:
      return 0;
    // These answer 1, unlike the kNothing numbers above: the name does not tell the answer.
    case kNothing8220:
    case kNothing8224:
    case kAnswerOne8227:
    case kAnswerOne8237:
    case kAnswerOne8261:
      return 1;
    case kHideCursorMarks:
      OnHideCursorMarks();
      return 0;
    case kPickInViewport:
      // The object picked through the edited viewport, or 0.
      if (const auto* point = Out<const CFPoint>(lparam))
        return reinterpret_cast<std::intptr_t>(PickInViewportAt(*point));
      return 0;
    case kOpenFile:
      if (const auto* path = Out<const QString>(lparam))
        OpenFile(*path);
      return 0;
    case kAskComponentName: {
      CComponentNameDialog dialog(this);
      if (!dialog.Ask())
        return 0;
      // Here the record comes in wparam. A cancelled dialog has already answered 0 and left it
      // untouched.
      if (auto* record = Out<ComponentNameRecord>(wparam)) {
        record->name = dialog.Name();
        record->saveToDisk = dialog.SaveToDisk() ? 1 : 0;
      }
      return 1;
    }
    case kShowCursorMarks:
      ShowCursorMarks(true);
      return 0;
    case kGetPrevWindow:
      if (auto* rect = Out<CFRect>(lparam))
        *rect = m_prevWorldRect;
      return 1;
    case kSetWindow:
      if (const auto* rect = Out<const CFRect>(lparam))
        SetWorldWindow(*rect);
      return 0;
    case kEraseObject:
    case kDrawObject: {
      auto* object = Out<CDrawObject>(lparam);
      if (!object)
        return 0;
      const CDrawObjectPtrArray one(object);
      // Erasing is mode 1 whatever wparam holds; drawing is mode 0 for wparam 0 and mode 2 for any
      // other value.
      const int mode = message == kEraseObject ? 1 : (wparam != 0 ? 2 : 0);
      return DrawObjects(one, mode, kNoInheritedColor);
    }
    case kBuildDragImage: {
      const auto* objects = Out<const CDrawObjectPtrArray>(wparam);
      auto* points = Out<std::vector<POINT>>(lparam);
      return objects && points ? OnBuildDragImage(*objects, *points) : 0;
    }
    case kDrawDragPixels: {
      const auto* points = Out<const std::vector<POINT>>(lparam);
      return points ? DrawDragPixels(*points) : 0;
    }
    case kWorldToDevice:
      if (const auto* world = Out<const CFPoint>(wparam); world && lparam)
        *Out<POINT>(lparam) = WorldToClient(*world);
      return 1;
    case kGetZoomAllRect:
      if (auto* rect = Out<CFRect>(lparam))
        *rect = GetZoomAllRect();
      return 1;
    case kGetVisibleRect:
      if (auto* rect = Out<CFRect>(lparam))
        *rect = GetVisibleWorldRect();
      return 1;
    case kGetPlainTitle:
      if (auto* title = Out<QString>(lparam); title && m_document)
        *title = m_document->GetPlainTitle();
      return 1;
    case kCountObjects:
      if (auto* count = Out<int>(lparam); count && m_document) {
        const CDrawObjectArray& objects = m_document->GetObjects();
        *count = int(std::count_if(objects.begin(), objects.end(), [&](const auto& object) {
          // Erased objects never count, and wparam 0 also leaves out those on layers not
          // displayed. With 10 objects, 2 erased and 3 of the others on such layers, wparam 0
          // gives 5 and wparam 1 gives 8.
          return !object->IsErased() && (wparam != 0 || IsLayerDisplayed(object->GetLayer()));
        }));
      }
      return 1;
    case kFindComponentDefinition:
      // Unlike the count above, the result is written even without a name or a document: it is
      // then null.
      if (auto* found = Out<CComponentDefinition*>(lparam)) {
        const auto* name = Out<const QString>(wparam);
        *found = name && m_document ? m_document->FindComponentDefinition(*name) : nullptr;
      }
      return 1;
    case kSetModified:
      if (m_document)
        m_document->SetModifiedFlag(lparam != 0);
      return 1;
    case kAddObject: {
      if (!lparam)
        return 1;
      // The document takes the object over.
      CDrawObjectArray objects(std::unique_ptr<CDrawObject>(Out<CDrawObject>(lparam)));
      // The flag is inverted: wparam 0 passes true.
      AppendObjects(objects, wparam == 0);
      return 1;
    }
    case kClearDrawing:
      OnClearDrawing(lparam != 0);
      return 1;
    case kXorSegment:
      // Points after the second are ignored; with fewer than two nothing is drawn.
      if (const auto* points = Out<const std::vector<CFPoint>>(lparam); points && points->size() >= 2)
        XorSegment({(*points)[0], (*points)[1], 0});
      return 1;
    case kSetDrawingName:
      if (const auto* path = Out<const QString>(lparam))
        SetDrawingName(*path, true);
      return 1;
    case kCanUndo:
      return m_document && m_document->GetUndoManager().GetLevel() > 0 ? 1 : 0;
    case kCanRedo:
      return m_document && m_document->GetUndoManager().CanRedo() ? 1 : 0;
    case kXorArc:
      if (const auto* record = Out<const XorArcRecord>(lparam))
        XorArc(*record);
      return 1;
    case kGetCursorPoint:
      if (auto* point = Out<CFPoint>(lparam))
        *point = m_mouseInfo.GetCursorPoint();
      return 1;
    case kClearPromptHideMarks:
      SetPrompt(QString());
      OnHideCursorMarks();
      return 1;
    case kShowMarksUnlessHidden:
      if (!GetMacroProcessor().IsMacroCursorHidden())
        ShowCursorMarks(true);
      return 1;
    case kTextCaret:
      if (const auto* record = Out<const TextCaretRecord>(lparam))
        DrawTextCaret(*record);
      return 1;
    case kXorDragImage:
      // wparam tells what lparam points to: 1 means an array of objects, any other value a single
      // object. A mismatch would read one type as the other.
      if (lparam && wparam == 1)
        XorDrawArray(*Out<const CDrawObjectPtrArray>(lparam), m_identityXf);
      else if (lparam)
        XorDrawObject(Out<CDrawObject>(lparam), m_identityXf);
      return 0;
    case kUndo:
    case kRedo:
      OnUndo(message == kRedo);
      return 1;
    case kGetLastIndex:
      // Five objects give 4; an empty drawing gives -1.
      if (auto* index = Out<int>(lparam); index && m_document)
        *index = m_document->GetObjectCount() - 1;
      return 1;
    case kMarker:
      if (const auto* point = Out<const CFPoint>(lparam))
        DrawMarker(*point);
      return 1;
    case kUpdateNow:
      // Qt's repaint paints before it returns, where update would only queue the paint.
      repaint();
      return 1;
    case kEndCommand:
      if (m_processor)
        m_processor->EndCommands(Out<CCommand>(lparam));
      return 1;
    case kCancelCommand:
      // A command that refuses escape keeps running, yet the sender still gets 1.
      if (m_processor && m_processor->AllowsEscape() && !m_processor->IsIdle())
        m_processor->CancelCommand();
      return 1;
    case kPointInput:
    case kTrackingPointInput: {
      // Stands when lparam is 0: the point sent is then the cursor's own.
      Point3D point = m_mouseInfo.GetCursorPoint3D();
      if (lparam && wparam == 1) {
        point = *Out<const Point3D>(lparam);
      } else if (lparam) {
        const CFPoint& given = *Out<const CFPoint>(lparam);
        point = Point3D{given.x, given.y, 0.0};
      }
      // Must precede SendPointToCommand, which reads the point back from the cursor.
      // kTrackingPointInput skips this and relies on EndMouseDrag, which moves the cursor to the
      // given point if the input target wants tracking and no drag is pending.
      if (lparam && message == kPointInput)
        m_mouseInfo.SetCursorPoint(CFPoint(point.x, point.y));
      SendPointToCommand(point);
      return 0;
    }
    case kRefreshCursor:
      // Replays the last known mouse position as a move, so tracking runs again although the
      // pointer stayed still.
      RefreshCursor();
      return 1;
    default:
      return 0;
  }
}
