// The COGO window's help pane: the heading and paragraphs of each mode.
#include "survey/ui/CCogoDialog.h"

#include <QTableWidget>
#include <QTextEdit>

namespace {

using HelpMode = CCogoDialog::Mode;

// Adjacent literals join into one paragraph, so a piece that ends in mid-sentence needs its
// trailing space. Commas inside the quotes are text; a comma between the pieces would end the
// constant's initializer.
const char* const kTraverseBearing =
    "BEARING: Enter the angle or bearing. Default is angle right. If left blank then angle is zero degrees. "
    "Enter quadrant with the suffix (-1=NE,-2=SE,-3=SW,-4=NW,-6=CW,-7=CCW) or use function Keys: (F1=NE, "
    "F2=SE, F3=SW, F4=NW  --  F6=CW, F7=CCW) Examples: ddd.mmss / 101**103 / NE ddd.mmss / ddd.mmss-1 / "
    "ddd.mm.ss / ddd.mm";
// Differs from the traverse text in spelling out what 101**103 recalls, so a change to the shared
// wording has to be made in both constants.
const char* const kSideshotBearing =
    "BEARING: Enter the angle or bearing. Default is angle right. If left blank then angle is zero degrees. "
    "Enter quadrant with the suffix (-1=NE,-2=SE,-3=SW,-4=NW,-6=CW,-7=CCW) or use function Keys: (F1=NE, "
    "F2=SE, F3=SW, F4=NW  --  F6=CW, F7=CCW) Examples: ddd.mmss / 101**103 recall bearing from 101 to 103 / "
    "NE ddd.mmss / ddd.mmss-1 / ddd.mm.ss / ddd.mm";
const char* const kDescription = "DESC: Enter the description of the new point.";
const char* const kElevation =
    "ASSIGN ELEV: Enter the elevation of the new point, or leave it blank for none.";
// The intersection modes BB and DD use this wording because their label also switches the field
// off and on; TR and SS use the plain one above.
const char* const kIntersectDesc =
    "DESC: Enter the description of the new point. Click on the blue label to turn this field off or on.";
const char* const kIntersectElev =
    "ASSIGN ELEV: Enter the elevation of the new point. Click on the blue label to turn this field off or "
    "on.";
// Entry 0 introduces the list and entries 1 to 4 are its tabbed lines. The first three literals
// have no comma between them and form that single entry. CT and CR pick the entries by index, and
// SingleBreakAfter recognizes them by their text, so order and wording both matter.
const char* const kCurveList[] = {
    "ARC/DELTA/CHORD/TANGENT:  Click on the label field to change the known curve parameter - enter one of "
    "the "
    "following:",
    "\tARC: Length of the curve", "\tDELTA:  Span angle of the curve", "\tCHORD:  Distance from PC to PT",
    "\tTANGENT: Length of tangent lines"};

// Paragraphs are returned in the order they are shown. The vector holds pointers to string
// literals, which live as long as the program, so returning it by value leaves no dangling
// pointers.
std::vector<const char*> HelpParagraphs(HelpMode mode) {
  switch (mode) {
    // Report mode has no boxes to explain, so one paragraph covers it.
    case HelpMode::RM:
      return {
          "Report mode hides the input boxes and just shows the report data sent to it by COGO operations "
          "such as Traverse, Sideshot, Curve Traverse, and other commands such as [RA] Pre-Determined area, "
          "[IN] Inverse, and [AJ] Traverse Adjust."};
    // The paragraphs follow the boxes ApplyShot reads: 1 from, 2 backsight, 3 new point, 4
    // bearing, 5 distance, 6 description, 7 elevation.
    case HelpMode::TR:
      return {"FROM PT: Enter the point to traverse from.",
              "BACKSIGHT PT: Enter the backsight point. It may be ignored for a bearing traverse.",
              "NEW PT: Enter the number of the foresight point.",
              kTraverseBearing,
              "DISTANCE: Enter the distance along the line traversed.",
              kDescription,
              kElevation};
    // Same boxes and order as the traverse, since both modes go through ApplyShot.
    case HelpMode::SS:
      return {"FROM PT: Enter the point the sideshots are measured from.",
              "BACKSIGHT PT: Enter the backsight point.",
              "NEW PT: Enter the number of the sideshot point.",
              kSideshotBearing,
              "DISTANCE: Enter the distance to the sideshot point.",
              kDescription,
              kElevation};
    // Boxes 1 and 2 describe the first line, 3 and 4 the second, and 5 to 7 the new point, which
    // is the argument order of ApplyBearingBearing.
    case HelpMode::BB:
      return {
          "1ST FROM PT: Enter the first known point.",
          "BEARING: Enter the bearing from the 1st point. (ddd.mmss with the suffix -1=NE,-2=SE,-3=SW,-4=NW) "
          "or recall a bearing between to known points by separating the points by ** Example: 4**5 recalls "
          "the bearing from point 4 to point 5",
          "2ND FROM PT: Enter the second known point.",
          "BEARING: Enter the bearing from the 2nd point. See examples above.",
          "NEW PT: Enter the number of the intersection point.",
          kIntersectDesc,
          kIntersectElev};
    // Laid out like BB with distances in place of bearings. Box 8, where the choice between the
    // two intersections is typed, has no paragraph here.
    case HelpMode::DD:
      return {
          "1ST FROM PT: Enter the first known point.",
          "DISTANCE: Enter the distance from the 1st point or recall a distance between two known points by "
          "separating the points by ** Example: 4**5 recalls the distance from point 4 to point 5.  "
          "Distances can be added or subtracted in the box as well.",
          "2ND FROM PT: Enter the second known point.",
          "DISTANCE: Enter the distance from the 2nd point.",
          "NEW PT: Enter the number of the intersection point.",
          kIntersectDesc,
          kIntersectElev};
    // This mode mixes the two kinds: box 2 is a bearing and box 4 a distance. Its paragraphs are
    // its own literals, so changes to the shared intersection texts do not reach it.
    case HelpMode::BD:
      return {
          "1st From Pt: Enter the point the bearing runs from.",
          "Bearing: Enter the bearing from the 1st point, or recall one with **.",
          "2nd From Pt: Enter the point the distance is measured from.",
          "Distance: Enter the distance from the 2nd point.",
          "New Pt: Enter the number of the intersection point.",
          "Desc: Enter the description of the new point. Click on the blue label to turn this field off or "
          "on.",
          "Assign Elev: Enter the elevation of the new point. Click on the blue label to turn this field off "
          "or on."};
    // The examples mirror ApplyInverse, which splits "4+5" from box 2 at the plus and expands
    // "1-10" into a chain: nine inverses when all ten points exist.
    case HelpMode::IN:
      return {"FROM PT: Enter the point to inverse from.",
              "TO PT: Enter the point to inverse to.",
              "SHORTCUT: Enter both points separated by + in either entry box.",
              "\tExample #1: Enter 2+3 in the From Pt. box will inverse from point 2 to point 3",
              "\tExample #2: Enter 4+5 in the To Pt. box will inverse from point 4 to point 5",
              "\tExample #3: Enter 1-10 in the From Pt. box will inverse all points from 1 through point 10"};
    // Northing and easting share one paragraph because their order can change; ApplySurveyPoint
    // swaps the two values to match.
    case HelpMode::PT:
      return {"PT NUM: Enter the number of the new point.",
              "NORTHING Y OR EASTING X: Enter the coordinates of the new point in the order the labels show.",
              "ELEV: Enter the elevation of the new point, or 0 for none.",
              "DESC: Enter the description of the new point.",
              "SHORTCUTS:",
              "\tClick on either the Northing Y or Easting X label to change the order of entry for the "
              "respective boxes.",
              "\tClick the Elev. or Desc. buttons to turn those fields off or on."};
    // Three boxes, as ApplyStakeOutOrOffset reads them. Its third box also takes a list of points,
    // which are handled one after the other.
    case HelpMode::SO:
      return {"FROM PT: Enter the instrument point.", "BACKSIGHT PT: Enter the backsight point.",
              "STAKE PT: Enter the point to stake, or to find the angle and distance to."};
    // Uses the same boxes as SO, but the first two points define a baseline here, hence the
    // different wording.
    case HelpMode::ST:
      return {
          "FROM PT: Enter the first point of the baseline, where stations are measured from.",
          "TO PT: Enter the second point of the baseline.",
          "STATION PT:  Enter the point you wish to find the station and offset distances to.  The station "
          "distance will display in the direction column while the offset distance will display in the "
          "distance column. Positve numbers are to the right of the reference line and negative numbers are "
          "to the left."};
    // After the introduction the paragraphs follow boxes 1 to 8. The five list entries together
    // explain box 7, whose label names the chosen parameter.
    case HelpMode::CT:
      return {"A tangent curve continues along the line from the backsight through the start point.",
              "FROM (PC) PT: Enter the point the curve starts at.",
              "BACKSIGHT PT: Enter the point behind the start, on the back tangent.",
              "RADIUS PT: The radius point is computed; its number can be changed.",
              "END (PT) PT: The end point is computed; its number can be changed.",
              "INTERSECT PT: The intersection of the tangents is computed; its number can be changed.",
              "RADIUS: Enter the radius of the curve.",
              kCurveList[0],
              kCurveList[1],
              kCurveList[2],
              kCurveList[3],
              kCurveList[4],
              "DIRECTION R/L: Enter R to bend right or L to bend left of the line from the backsight to the "
              "start point."};
    // The radius point comes first here and the start point second, the reverse of a tangent
    // curve's emphasis on the start. The list entries explain box 5, and the last three paragraphs
    // boxes 6 to 8.
    case HelpMode::CR:
      return {
          "A radius curve turns about a known radius point from the start point.",
          "RADIUS PT: Enter the radius point of the curve.",
          "FROM (PC) PT: Enter the point the curve starts at.",
          "END (PT) PT: The end point is computed; its number can be changed.",
          "INTERSECT PT: The intersection of the tangents is computed; its number can be changed.",
          kCurveList[0],
          kCurveList[1],
          kCurveList[2],
          kCurveList[3],
          kCurveList[4],
          "REVERSE Y/N:  If Yes (Y) is entered, a new radius point is calculated on the opposite side if the "
          "From Pt (PC).  This will change the curve to draw in the opposite (reverse) direction.  If No (N) "
          "is specified, the current radius point is used in the calculation.",
          "NEW RADIUS PT:  This is available is Yes (Y) is entered above - you can change the point number "
          "assignment here.",
          "DIRECTION R/L: Enter R to bend right or L to bend left from the From Pt."};
    // A mode without help gives no paragraphs, so HelpText then returns just the heading and its
    // blank line.
    default:
      return {};
  }
}

// One "\r\n" after the list openers and tab lines, two after the rest.
bool SingleBreakAfter(const QString& paragraph) {
  // This line starts with a tab and would match the test below. As the last of its list it needs a
  // blank line after it, so it is excluded first. The comparison takes the whole text: rewording
  // the entry in kCurveList without this copy would close up the gap.
  if (paragraph == u"\tTANGENT: Length of tangent lines")
    return false;
  // List openers are matched by their wording, so a new opener has to be added here, while a new
  // item just needs its leading tab.
  return paragraph == u"SHORTCUTS:" || paragraph.startsWith(u'\t') ||
         paragraph.startsWith(QLatin1String("ARC/DELTA/CHORD/TANGENT:"));
}

}  // namespace

QString CCogoDialog::HelpText() const {
  // The heading alone is put in capitals; the paragraphs keep their case as written.
  QString text = ModeHeading(m_mode).toUpper() + QStringLiteral("\r\n\r\n");
  for (const char* paragraph : HelpParagraphs(m_mode)) {
    // Latin-1 turns each byte into one character, so a letter stored as two UTF-8 bytes would show
    // up as two wrong characters. The texts must stay within that limit.
    const QString line = QString::fromLatin1(paragraph);
    // One break puts the next paragraph directly below; two leave an empty line between. The last
    // paragraph gets its breaks too, so the text ends in them.
    text += line + (SingleBreakAfter(line) ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
  }
  return text;
}

// The grid and the help pane take turns in the window: showing one hides the other.
void CCogoDialog::ShowHelpPane(bool shown) {
  m_helpShown = shown;
  m_grid->setVisible(!shown);
  // The text is built from the current mode before the pane becomes visible, so the pane does not
  // appear with the text of an earlier mode. Hiding leaves the old text in place.
  if (shown)
    m_helpPane->setPlainText(HelpText());
  m_helpPane->setVisible(shown);
}
