// The labels of a survey point that an adjustment replaces by a moved copy:
// moved copies whose texts follow the new point.
#pragma once

class CDrawObject;
class CDrawObjectArray;
class CDrawObjectPtrArray;

// Finds the old point's labels in objects; each goes to replaced and a copy,
// moved from the old location to the new one with its number, coordinate and
// elevation texts renewed, to added. An elevation label is handled only when
// the new point has an elevation. Nothing happens unless both are survey
// points with numbers.
void MoveSurveyPointLabels(const CDrawObjectArray& objects, const CDrawObject& oldPoint,
                           const CDrawObject& newPoint, CDrawObjectPtrArray& replaced,
                           CDrawObjectArray& added);
