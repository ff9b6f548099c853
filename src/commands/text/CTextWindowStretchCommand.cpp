// The text window stretch: a window picks text lines, two points give the
// displacement, and each text is refitted into its box with the caught
// corners moved. The drag image stretches copies that live for one drawing.
#include "commands/text/CTextWindowStretchCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "config/Settings.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectArray.h"
#include "commands/CMacroProcessor.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <cmath>

// Runs a four-step point command: OnPointInput takes two window corners, a starting point and an
// offset point, and SelectTexts fills m_selectedTexts once the window is complete. StretchTextBox
// does the geometry for both the final change and the drag image, so the two agree. The document's
// texts stay unmodified until the last point, and m_selectedTexts only borrows pointers to them.
// Screen feedback is removed by drawing it again, so m_lastCursor, m_window and m_displacement
// must keep the values it was drawn with until EraseRubberBand has run.
IMPLEMENT_SERIAL(CTextWindowStretchCommand, CCommand, 1, ClassCategory::plain);

namespace {

constexpr double kStretchMinBoxSide = 1e-9;

bool HasStretchWrapBox(const CTextLine& text) {
  const CFRect& wrap = text.GetSettings().WrapBox;
  return text.GetSettings().WordWrap != 0 && (wrap.hasPoints || !wrap.IsEmpty());
}

}  // namespace

CFRect GetTextStretchBox(const CTextLine& text) {
  return HasStretchWrapBox(text) ? text.GetSettings().WrapBox : text.Extents();
}

// The result is a plain bounding box, so a text is neither skewed nor mirrored. With a box from
// (0,0) to (10,2) and both right corners caught, a move by (5,0) gives a box 15 wide and sx = 1.5.
// If only the top right corner is caught and moves by (-5,0), the bottom right one still holds the
// width at 10 and nothing changes.
void StretchTextBox(CTextLine& text, const CFTransform& t, const CFRect& window) {
  const CFRect box = GetTextStretchBox(text);
  const CFPoint corners[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  CFRect stretched;
  for (int i = 0; i < 4; ++i) {
    CFPoint moved = corners[i];
    if (window.PtInRect(corners[i]))
      TransformPoint(moved, corners[i], t);
    if (i == 0)
      stretched = CFRect(moved, moved);
    else
      stretched.AddPoint(moved);
  }
  // Marks even a collapsed box as a real one, since HasStretchWrapBox accepts an empty box only
  // with this flag.
  stretched.hasPoints = true;
  // The text goes from its old box onto the new one.
  const double sx = box.Width() > kStretchMinBoxSide ? stretched.Width() / box.Width() : 1.0;
  // A side of practically no length keeps scale 1 instead of being divided by.
  const double sy = box.Height() > kStretchMinBoxSide ? stretched.Height() / box.Height() : 1.0;
  CFTransform fit;
  fit.TranslateXY(-box.left, -box.bottom);
  fit.Scale(sx, sy);
  fit.TranslateXY(stretched.left, stretched.bottom);
  // Asked before Transform, so that the answer describes the text as it came in.
  const bool wrapped = HasStretchWrapBox(text);
  text.Transform(fit);
  if (wrapped)
    text.SetWrapBox(stretched);
}

QString CTextWindowStretchCommand::GetPrompt() const {
  static const char* const kPrompts[] = {"Select first corner of window> ",
                                         "Select opposite corner of window> ", "Select starting point> ",
                                         "Select offset point> "};
  return QString::fromLatin1(kPrompts[std::clamp(m_step, 0, 3)]) + GetInputText();
}

void CTextWindowStretchCommand::SelectTexts() {
  m_selectedTexts.clear();
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const CLayerTable& layers = document->GetLayerTable();
  const CDrawObjectArray& objects = document->GetObjects();
  for (qsizetype i = 0; i < objects.GetSize(); ++i) {
    CDrawObject* object = objects[i];
    if (object->GetTypeCode() != EntityType::kTextLine || object->IsErased())
      continue;
    if (!layers.IsObjectEditable(object->GetLayer(), GetCommandId(), false, false))
      continue;
    auto* text = static_cast<CTextLine*>(object);
    // Touching the window is enough to be selected. A text whose middle is crossed but with no
    // corner inside is listed too, and its box then stays as it is.
    if (GetTextStretchBox(*text).Intersects(m_window))
      m_selectedTexts.push_back(text);
  }
}

CCommandResult CTextWindowStretchCommand::OnPointInput(const CFPoint& point) {
  CommandView* view = GetCommandView();
  // NextStep returns the step this point answers, while m_step already stands at the following
  // one: after the first corner m_step is 1, the step in which OnMouseMove draws the rectangle.
  switch (NextStep()) {
    case 0:
      m_firstCorner = m_lastCursor = point;
      return {};
    case 1: {
      EraseRubberBand();
      m_secondCorner = point;
      m_window = CFRect(m_firstCorner, m_secondCorner);
      SelectTexts();
      return {};
    }
    case 2: {
      m_startPoint = m_lastCursor = point;
      if (view && !m_selectedTexts.empty()) {
        CDrawObjectPtrArray objects;
        for (CTextLine* text : m_selectedTexts)
          objects.Add(text);
        // From here the drag image stands in for the texts; OnCancel draws them back.
        view->EraseObjects(objects);
      }
      return {};
    }
    default:
      break;
  }
  // Must come before m_displacement changes, because the drag image is erased by drawing it with
  // the old displacement.
  EraseRubberBand();
  m_offsetPoint = point;
  m_displacement = CFTransform();
  m_displacement.Translate(m_offsetPoint - m_startPoint);
  if (!m_selectedTexts.empty()) {
    ClearMacroEntityLists();
    DrawingTransaction change = BeginChange(kUndoChange);
    CDrawObjectPtrArray copies;
    for (CTextLine* text : m_selectedTexts) {
      std::unique_ptr<CDrawObject> copy = text->Clone();
      StretchTextBox(static_cast<CTextLine&>(*copy), m_displacement, m_window);
      // The raw pointer is taken before the move below leaves copy empty.
      copies.Add(copy.get());
      change.Modify(text, std::move(copy));
    }
    change.Commit();
    SetMacroEntityList(copies);
  }
  return CCommandResult(CCommandResult::kDone);
}

void CTextWindowStretchCommand::XorStretchedCopies(const CFTransform& t) {
  CommandView* view = GetCommandView();
  if (!view || m_selectedTexts.empty())
    return;
  // Owns the copies until the function returns; shown only points at them for the drawing call.
  CDrawObjectArray copies;
  CDrawObjectPtrArray shown;
  for (CTextLine* text : m_selectedTexts) {
    std::unique_ptr<CDrawObject> copy = text->Clone();
    StretchTextBox(static_cast<CTextLine&>(*copy), t, m_window);
    shown.Add(copy.get());
    copies.Add(std::move(copy));
  }
  view->XorObjects(shown, GetIdentityMatrix(), false);
}

void CTextWindowStretchCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_step == 1) {
    EraseRubberBand();
    DrawRubberRect(m_firstCorner, point);
    m_rectShown = true;
    m_lastCursor = point;
  } else if (m_step == 3) {
    EraseRubberBand();
    DrawRubberLine(m_startPoint, point);
    m_lastCursor = point;
    m_displacement = CFTransform();
    m_displacement.Translate(point - m_startPoint);
    if (GetSettingValues()->ShowDragImage != 0) {
      XorStretchedCopies(m_displacement);
      // Records what was really drawn, so erasing stays right even if the ShowDragImage setting
      // changes between two moves.
      m_dragShown = true;
    }
  }
}

void CTextWindowStretchCommand::EraseRubberBand() {
  if (m_rectShown) {
    DrawRubberRect(m_firstCorner, m_lastCursor);
    m_rectShown = false;
  }
  CFPoint a;
  CFPoint b;
  if (GetRubberLine(a, b))
    DrawRubberLine(a, b);
  if (m_dragShown) {
    // The same copies drawn again take the image off.
    XorStretchedCopies(m_displacement);
    m_dragShown = false;
  }
}

// Besides allowing the cancel, this resets the macro processor's entity lists. Once the starting
// point is given, the selected texts become the list; before that it stays empty.
bool CTextWindowStretchCommand::CanCancel() const {
  CMacroProcessor& macro = GetMacroProcessor();
  macro.ClearEntityLists();
  if (m_step >= 3) {
    CDrawObjectPtrArray objects;
    for (CTextLine* text : m_selectedTexts)
      objects.Add(text);
    macro.SetEntityListFromArray(objects);
  }
  return true;
}

void CTextWindowStretchCommand::OnCancel() {
  if (m_step >= 1)
    EraseRubberBand();
  if (m_step >= 2 && !m_selectedTexts.empty()) {
    if (CommandView* view = GetCommandView()) {
      CDrawObjectPtrArray objects;
      for (CTextLine* text : m_selectedTexts)
        objects.Add(text);
      view->DrawObjects(objects);
    }
  }
  CCommand::OnCancel();
}
