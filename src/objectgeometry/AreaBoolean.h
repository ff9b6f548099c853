// Cutting one fill or hatch by another: the pieces of the first inside or outside the
// second, as new entities of the first one's kind.
#pragma once

class CDrawObject;
class CDrawObjectArray;

// Appends to result one new entity per region of the first shape inside (operation 0,
// kShapeInside) or outside (1, kShapeOutside) the second; each keeps the first one's
// settings and gets a boundary of red lines. Both must be fills or hatches, else nothing
// is done. Returns 1 when result holds at least one object afterwards, 0 otherwise; an
// engine failure or an exception adds nothing.
int ShapeBoolean(const CDrawObject* first, const CDrawObject* second, CDrawObjectArray& result, int operation);
