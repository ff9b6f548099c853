// A piece cut from a contour (by trim or break) stays a contour at the same
// level and style, with the labels that lie on it kept at their places.
#pragma once

class CDrawObject;

// Gives the piece the old contour's marks, tension, kind and label settings;
// labels are carried over by position when the lengths differ. Nothing when
// either is missing or the old object is no contour.
void CopyContourToPiece(CDrawObject* piece, const CDrawObject* contour);
