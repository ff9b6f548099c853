// Routines that commands of every subsystem share: survey points found by
// number or by position, point-number and point-pair texts, bearing texts,
// and repainting a world rectangle after objects changed.
#pragma once

#include "geometry/CFPoint.h"
#include "geometry/Point3D.h"

#include <QString>

class CFRect;
class CommandHost;
class DrawingDocument;
class CommandView;

// ---- Deferred commands: the main window zooms to all or redraws after the
// command's handler has returned (the "now" forms before they return).
void RequestZoomAll(CommandHost& host);
void ZoomAllNow(CommandHost& host);
void ZoomAllNow2(CommandHost& host);
void PostRedraw(CommandHost& host);

// ---- Survey points: the live point objects (type code 1) with a number, on
// displayed layers of the document's current layout.

// A number text (IsNumber) with its leading zeros removed names the first
// such point that carries it exactly. When none does and warn is set, in
// point-number mode the not-found explanation is shown once per run.
bool FindSurveyPointByNumber(DrawingDocument& document, const QString& text, Point3D& position, bool warn);
// A visible point carries exactly this text (leading zeros count).
bool SurveyPointNumberExists(DrawingDocument& document, const QString& text);
// The number of the visible point object nearest the pick within the pick
// tolerance; the number is emptied first and false when there is none.
bool PickSurveyPointNumber(DrawingDocument& document, const CFPoint& pick, double pickTolerance,
                           QString& number);
// The nearest point with an elevation (not 0) closer than twice the pick
// tolerance; on equal distances the earlier object wins.
bool FindNearestElevationPoint(DrawingDocument& document, const CFPoint& pick, double pickTolerance,
                               Point3D& position);
// The text names a survey point: in point-number mode, or with a trailing
// 'p' or 'P' (which is dropped).
bool ParsePointNumberText(DrawingDocument& document, const QString& text, Point3D& position);
// "first**second": both fields must name survey points; a pair with an
// unknown number is refused rather than read as the origin.
bool ParsePointPairText(DrawingDocument& document, const QString& text, CFPoint& first, CFPoint& second);

// True when the text is a distance, with its length. False when it is to be
// read otherwise: a comma, and where the surveying commands are shown, a 'p'
// suffix or a bare number that names a survey point. A bare point number typed
// with point-number mode off, outside a cursor-tracking step, is warned about
// and gains the suffix "P".
bool ParseDistanceOrPointNumber(DrawingDocument& document, QString& text, double& length, bool trackingStep);

// ---- Bearing texts

// "NE 45.3000 100" and the like become "N45.3000E100": a leading quadrant is
// split round the first field; any other text stays as it was.
void NormalizeBearingText(QString& text);
// The quadrant ("NE", "SW", ...), the angle text and the rest; false when the
// text lacks a north/south or an east/west letter.
bool SplitBearingText(const QString& text, QString& quadrant, QString& angle, QString& rest);
// Degrees, minutes and seconds: two ':', two or three '.', or two '`'; one
// '.' only where the angle mode (the running command's, else the temporary
// one) reads ddd.mmss.
bool IsBearingAngleText(const QString& text, int angleMode);

// ---- Repainting

// A valid rectangle is repainted on the view; an empty one does nothing.
void RepaintWorldRect(CommandView* view, const CFRect& rect);
