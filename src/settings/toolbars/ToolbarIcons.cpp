// Line-art toolbar icons. Each is a few strokes on a 24 by 24 grid: dark ink
// for the shape, blue for what the command makes or changes, and a pale halo
// under both so that they read on light and dark toolbars alike.
#include "settings/toolbars/ToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// The strokes of one icon on the grid, with y growing downwards. The three paths stay apart
// because Render gives each its own colour and place in the drawing order.
struct Art {
  QPainterPath ink;
  QPainterPath accent;
  QPainterPath fill;  // an accent area, filled lightly
};

// ---- Drawing helpers, in grid units

void Line(QPainterPath& path, qreal x1, qreal y1, qreal x2, qreal y2) {
  // Starting with moveTo keeps each line a stroke of its own, so many can share one path.
  path.moveTo(x1, y1);
  path.lineTo(x2, y2);
}

// The first point is read before the loop, so the list must hold at least one. With `closed`, the
// edge back to the first point is added too.
void Poly(QPainterPath& path, std::initializer_list<QPointF> points, bool closed = false) {
  auto it = points.begin();
  path.moveTo(*it);
  for (++it; it != points.end(); ++it)
    path.lineTo(*it);
  if (closed)
    path.closeSubpath();
}

void Box(QPainterPath& path, qreal x, qreal y, qreal w, qreal h) {
  path.addRect(QRectF(x, y, w, h));
}

void Circle(QPainterPath& path, qreal cx, qreal cy, qreal r) {
  path.addEllipse(QPointF(cx, cy), r, r);
}

// Two short strokes back from the tip, opening 50 degrees, against the direction of travel.
void Head(QPainterPath& path, qreal x, qreal y, qreal degrees, qreal size = 3.5) {
  // Angles run counter-clockwise from the right, so the sine is added to y to undo the downward
  // axis. A tip at (19, 12) with 0 degrees and size 3.5 gets strokes ending near (15.85, 10.5) and
  // (15.85, 13.5).
  const qreal a = degrees * std::numbers::pi / 180.0;
  for (const qreal side : {-0.45, 0.45}) {
    path.moveTo(x, y);
    path.lineTo(x - size * std::cos(a + side), y + size * std::sin(a + side));
  }
}

void Arrow(QPainterPath& path, qreal x1, qreal y1, qreal x2, qreal y2) {
  Line(path, x1, y1, x2, y2);
  // The y difference is taken in reverse for the same axis: an arrow from (12, 17.5) to (12, 11)
  // gives atan2(6.5, 0), 90 degrees, which points up.
  Head(path, x2, y2, std::atan2(y1 - y2, x2 - x1) * 180.0 / std::numbers::pi);
}

// A dashed line as separate strokes.
void Dashed(QPainterPath& path, qreal x1, qreal y1, qreal x2, qreal y2, int dashes = 4) {
  // The length is cut into 2 * dashes - 1 equal parts and every other one is drawn, so the line
  // both begins and ends with a stroke. Four dashes draw the parts 0-1, 2-3, 4-5 and 6-7 of seven.
  for (int i = 0; i < dashes; ++i) {
    const qreal t0 = qreal(2 * i) / (2 * dashes - 1);
    const qreal t1 = qreal(2 * i + 1) / (2 * dashes - 1);
    Line(path, x1 + (x2 - x1) * t0, y1 + (y2 - y1) * t0, x1 + (x2 - x1) * t1, y1 + (y2 - y1) * t1);
  }
}

// An arc of the circle about (cx, cy), from start through sweep degrees (counter-clockwise positive).
void Arc(QPainterPath& path, qreal cx, qreal cy, qreal r, qreal start, qreal sweep) {
  const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
  // The move to the arc's start is needed, as arcTo alone would draw a line there from wherever
  // the path last ended.
  path.arcMoveTo(box, start);
  path.arcTo(box, start, sweep);
}

void Mark(QPainterPath& path, qreal x, qreal y) {
  Box(path, x - 1.5, y - 1.5, 3, 3);
}

// A magnifier with its lens at (9.5, 9.5), for the zooms.
void Magnifier(Art& art) {
  // The lens spans 3 to 16 in both directions, and its rim crosses the diagonal near 14.1, where
  // the handle begins. Signs drawn by the zoom icons must fit inside it.
  Circle(art.ink, 9.5, 9.5, 6.5);
  Line(art.ink, 14.2, 14.2, 20.5, 20.5);
}

// Three stacked sheets, for the layers.
void Layers(QPainterPath& path) {
  // Only the top sheet is closed. The lower two, each 5 units further down, are open outlines
  // without the back edges that the sheet above would hide.
  Poly(path, {{12, 3}, {21, 7.5}, {12, 12}, {3, 7.5}}, true);
  Poly(path, {{5.5, 11}, {3, 12.5}, {12, 17}, {21, 12.5}, {18.5, 11}});
  Poly(path, {{5.5, 16}, {3, 17.5}, {12, 22}, {21, 17.5}, {18.5, 16}});
}

// The line a snap works on, for the snaps.
void SnapLine(QPainterPath& path) {
  // The line rises 2 units for every 3 to the right, so it passes through (12, 13) and (15, 11).
  // The snap icons place their marks by these points, and moving the line means moving them too.
  Line(path, 3, 19, 21, 7);
}

using Painter = std::function<void(Art&)>;

// Built once, on the first call, and shared afterwards. Keys must be in upper case, since
// ToolbarIcon folds the code it is given before the look-up.
const QHash<QString, Painter>& Painters() {
  static const QHash<QString, Painter> kTable = {
      // ---- File
      {QStringLiteral("/NEWDRAWING"),
       [](Art& a) {
         Poly(a.ink, {{5, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {5, 21.5}}, true);
         // The fold reuses both ends of the cut corner, (14, 2.5) and (19, 7.5), so it closes
         // against the page outline.
         Poly(a.ink, {{14, 2.5}, {14, 7.5}, {19, 7.5}});
         Line(a.accent, 12, 11, 12, 18);
         Line(a.accent, 8.5, 14.5, 15.5, 14.5);
       }},
      {QStringLiteral("DL"),
       [](Art& a) {
         Poly(a.ink, {{2.5, 6}, {9, 6}, {11, 8.5}, {21.5, 8.5}, {21.5, 20}, {2.5, 20}}, true);
         Arrow(a.accent, 12, 17.5, 12, 11);
       }},
      {QStringLiteral("DS"),
       [](Art& a) {
         Poly(a.ink, {{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}}, true);
         Box(a.ink, 7.5, 3.5, 8, 5.5);
         Box(a.accent, 6.5, 13, 11, 7.5);
       }},
      {QStringLiteral("SA"),
       [](Art& a) {
         Poly(a.ink, {{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}}, true);
         Box(a.ink, 7.5, 3.5, 8, 5.5);
         // Each stroke is only half a unit long, and the round pen caps turn it into a dot. The
         // centres are 4.25 units apart.
         Line(a.accent, 7.5, 16.5, 8, 16.5);
         Line(a.accent, 11.75, 16.5, 12.25, 16.5);
         Line(a.accent, 16, 16.5, 16.5, 16.5);
       }},
      {QStringLiteral("DP"),
       [](Art& a) {
         Poly(a.ink, {{7, 9}, {7, 3}, {17, 3}, {17, 9}});
         Box(a.ink, 3, 9, 18, 8);
         Box(a.accent, 7, 14, 10, 7);
         Mark(a.ink, 17.5, 11.5);
       }},
      // ---- Undo, redo and the clipboard
      {QStringLiteral("OO"),
       [](Art& a) {
         // The negative sweep runs clockwise, from 150 over the top to -90 degrees. The arc starts
         // at about (6.4, 9.5), where the head is put.
         Arc(a.ink, 12.5, 13, 7, 150, -240);
         Head(a.accent, 6.4, 9.5, 100);
       }},
      {QStringLiteral("UU"),
       [](Art& a) {
         // The mirror image of "OO" about x = 12: centre 11.5 for 12.5, start 30 for 150 and the
         // sweep with its sign changed.
         Arc(a.ink, 11.5, 13, 7, 30, 240);
         Head(a.accent, 17.6, 9.5, 80);
       }},
      {QStringLiteral("/CUT"),
       [](Art& a) {
         Circle(a.ink, 7, 18, 3);
         Circle(a.ink, 17, 18, 3);
         // The blades start on the rims of the rings and cross at (12, 11).
         Line(a.accent, 9, 15.8, 17, 3);
         Line(a.accent, 15, 15.8, 7, 3);
       }},
      {QStringLiteral("/COPY"),
       [](Art& a) {
         Box(a.ink, 3.5, 3.5, 11, 13);
         Box(a.accent, 9.5, 7.5, 11, 13);
       }},
      {QStringLiteral("/PASTE"),
       [](Art& a) {
         // The board is drawn as two open pieces, leaving out the corner where the accent sheet
         // lies. Outlines are not filled, so a full board would show through the sheet.
         Poly(a.ink, {{8, 4.5}, {4, 4.5}, {4, 21}, {13, 21}});
         Poly(a.ink, {{16, 4.5}, {20, 4.5}, {20, 10}});
         Box(a.ink, 8, 2.5, 8, 4);
         Box(a.accent, 12, 11, 9, 10.5);
       }},
      {QStringLiteral("RD"),
       [](Art& a) {
         // Two arcs of 150 degrees, half a turn apart. Each head points along the circle at its
         // arc's end: 20 + 150 + 90 = 260, and 200 + 150 + 90 = 440, which is 80.
         Arc(a.ink, 12, 12, 8, 20, 150);
         Head(a.accent, 4.5, 9.3, 260);
         Arc(a.ink, 12, 12, 8, 200, 150);
         Head(a.accent, 19.5, 14.7, 80);
       }},
      // ---- Edits
      {QStringLiteral("MV"),
       [](Art& a) {
         // With two dashes a side is drawn in its outer thirds, so the gaps fall mid-side and the
         // corners stay solid.
         Dashed(a.ink, 3, 13, 3, 21, 2);
         Dashed(a.ink, 3, 21, 11, 21, 2);
         Dashed(a.ink, 11, 21, 11, 13, 2);
         Dashed(a.ink, 11, 13, 3, 13, 2);
         Box(a.accent, 13, 3, 8, 8);
         Arrow(a.ink, 8, 16, 14.5, 9.5);
       }},
      {QStringLiteral("CO"),
       [](Art& a) {
         // The same squares and arrow as "MV", with the first square drawn solid; the two icons
         // differ only in that.
         Box(a.ink, 3, 13, 8, 8);
         Box(a.accent, 13, 3, 8, 8);
         Arrow(a.ink, 8, 16, 14.5, 9.5);
       }},
      {QStringLiteral("RO"),
       [](Art& a) {
         Box(a.ink, 8, 8, 8, 8);
         Arc(a.accent, 12, 12, 9, 100, 160);
         Head(a.accent, 9.2, 20.6, -30);
       }},
      {QStringLiteral("SZ"),
       [](Art& a) {
         Box(a.ink, 3, 13, 8, 8);
         // The large outline stops at (3, 10) and (14, 21), leaving its lower left corner free for
         // the small square.
         Poly(a.accent, {{3, 10}, {3, 3}, {21, 3}, {21, 21}, {14, 21}});
         Arrow(a.ink, 9, 15, 17, 7);
       }},
      {QStringLiteral("MI"),
       [](Art& a) {
         // The triangles mirror each other about the dashed axis at x = 12: 10 answers to 14 and 3
         // to 21.
         Poly(a.ink, {{10, 5}, {10, 19}, {3, 19}}, true);
         Poly(a.accent, {{14, 5}, {14, 19}, {21, 19}}, true);
         Dashed(a.ink, 12, 2, 12, 22, 5);
       }},
      {QStringLiteral("ER"),
       [](Art& a) {
         Poly(a.ink, {{9, 20}, {3.5, 14.5}, {13, 5}, {20.5, 12.5}, {13, 20}}, true);
         Line(a.ink, 7, 11, 14.5, 18.5);
         Line(a.accent, 9, 20, 21, 20);
       }},
      {QStringLiteral("EX"),
       [](Art& a) {
         Box(a.ink, 9, 9, 6, 6);
         Line(a.accent, 12, 2.5, 12, 6);
         Line(a.accent, 12, 18, 12, 21.5);
         Line(a.accent, 2.5, 12, 6, 12);
         Line(a.accent, 18, 12, 21.5, 12);
         Line(a.accent, 5, 5, 7.2, 7.2);
         Line(a.accent, 19, 19, 16.8, 16.8);
         Line(a.accent, 19, 5, 16.8, 7.2);
         Line(a.accent, 5, 19, 7.2, 16.8);
       }},
      {QStringLiteral("OT"),
       [](Art& a) {
         // Both quarter arcs share one centre, so they stay 6 units apart all along, 14 less 8.
         Arc(a.ink, 18, 18, 14, 90, 90);
         Arc(a.accent, 18, 18, 8, 90, 90);
       }},
      {QStringLiteral("XT"),
       [](Art& a) {
         Line(a.ink, 20, 3, 20, 21);
         Line(a.ink, 3, 12, 11, 12);
         // The dashes end with a stroke at x = 19, so the head joins on to it and stops just short
         // of the upright at 20.
         Dashed(a.accent, 11, 12, 19, 12, 2);
         Head(a.accent, 19, 12, 0);
       }},
      {QStringLiteral("RM"),
       [](Art& a) {
         Line(a.ink, 12, 3, 12, 21);
         Line(a.ink, 3, 12, 12, 12);
         Dashed(a.accent, 13.5, 12, 21, 12, 2);
         Line(a.accent, 16, 9, 19, 15);
         Line(a.accent, 19, 9, 16, 15);
       }},
      {QStringLiteral("FI"),
       [](Art& a) {
         Line(a.ink, 4, 21, 4, 12);
         Line(a.ink, 12, 4, 21, 4);
         // The quarter arc runs from (12, 4) to (4, 12), exactly the free ends of the two lines,
         // so it meets both without a gap.
         Arc(a.accent, 12, 12, 8, 90, 90);
       }},
      {QStringLiteral("CH"),
       [](Art& a) {
         Line(a.ink, 4, 21, 4, 11);
         Line(a.ink, 11, 4, 21, 4);
         Line(a.accent, 4, 11, 11, 4);
       }},
      // ---- Draw
      {QStringLiteral("LI"),
       [](Art& a) {
         Line(a.accent, 5, 19, 19, 5);
         Mark(a.ink, 5, 19);
         Mark(a.ink, 19, 5);
       }},
      {QStringLiteral("PI"),
       [](Art& a) {
         Poly(a.accent, {{3, 19}, {8, 6}, {15, 17}, {21, 5}});
         // Only the inner corners are marked; the two ends stay bare.
         Mark(a.ink, 8, 6);
         Mark(a.ink, 15, 17);
       }},
      {QStringLiteral("A3"),
       [](Art& a) {
         // The half circle of radius 9 about (12, 17) passes through (3, 17), (12, 8) and (21,
         // 17), where the marks sit.
         Arc(a.accent, 12, 17, 9, 0, 180);
         Mark(a.ink, 3, 17);
         Mark(a.ink, 12, 8);
         Mark(a.ink, 21, 17);
       }},
      {QStringLiteral("C2"),
       [](Art& a) {
         Circle(a.accent, 12, 12, 8.5);
         Line(a.ink, 3.5, 12, 20.5, 12);
         Mark(a.ink, 3.5, 12);
         Mark(a.ink, 20.5, 12);
       }},
      {QStringLiteral("C3"),
       [](Art& a) {
         Circle(a.accent, 12, 12, 8.5);
         // The marks stand at 90, 210 and 330 degrees on the circle: 8.5 * 0.866 = 7.4 to each
         // side and 4.25 below the centre for the lower two.
         Mark(a.ink, 12, 3.5);
         Mark(a.ink, 4.6, 16.3);
         Mark(a.ink, 19.4, 16.3);
       }},
      {QStringLiteral("EA"),
       [](Art& a) {
         // Arc draws circles only, so this ellipse is added to the path directly. It runs from -20
         // through 220 degrees over the top and stays open below.
         const QRectF box(2.5, 6, 19, 12);
         a.accent.arcMoveTo(box, -20);
         a.accent.arcTo(box, -20, 220);
         Dashed(a.ink, 2.5, 12, 21.5, 12, 5);
       }},
      {QStringLiteral("RE"),
       [](Art& a) {
         Box(a.accent, 3.5, 6, 17, 12);
         Mark(a.ink, 3.5, 18);
         Mark(a.ink, 20.5, 6);
       }},
      {QStringLiteral("PO"),
       [](Art& a) {
         Line(a.ink, 12, 4, 12, 20);
         Line(a.ink, 4, 12, 20, 12);
         Circle(a.accent, 12, 12, 3);
       }},
      {QStringLiteral("RP"),
       [](Art& a) {
         // A regular hexagon of radius 9 about the centre: 9 * 0.866 = 7.8 gives x = 4.2 and 19.8,
         // and half the radius gives y = 7.5 and 16.5.
         Poly(a.accent, {{12, 3}, {19.8, 7.5}, {19.8, 16.5}, {12, 21}, {4.2, 16.5}, {4.2, 7.5}}, true);
         Line(a.ink, 12, 12, 19.8, 7.5);
         Mark(a.ink, 12, 12);
       }},
      // ---- Text
      {QStringLiteral("TL"),
       [](Art& a) {
         Poly(a.accent, {{4, 19}, {10, 4}, {16, 19}});
         // The crossbar ends on the legs: at y = 13 the left leg, 6 wide and 15 high, has moved
         // 2.4 from x = 4, which gives 6.4.
         Line(a.accent, 6.4, 13, 13.6, 13);
         Line(a.ink, 2.5, 21, 21.5, 21);
       }},
      {QStringLiteral("TM"),
       [](Art& a) {
         Poly(a.accent, {{3, 12}, {6.5, 3}, {10, 12}});
         Line(a.accent, 4.4, 8.5, 8.6, 8.5);
         Line(a.ink, 13, 5, 21, 5);
         Line(a.ink, 13, 10, 21, 10);
         Line(a.ink, 3, 15, 21, 15);
         Line(a.ink, 3, 20, 16, 20);
       }},
      {QStringLiteral("TE"),
       [](Art& a) {
         Box(a.ink, 3, 3, 18, 18);
         Line(a.ink, 7, 9, 17, 9);
         Line(a.ink, 7, 15, 11, 15);
         Line(a.accent, 14.5, 12.5, 14.5, 17.5);
       }},
      // ---- Fill and hatch
      {QStringLiteral("HA"),
       [](Art& a) {
         Box(a.ink, 3.5, 3.5, 17, 17);
         // Nothing is clipped, so each hatch line ends on the frame by its own numbers. Along one
         // line x + y is constant, 14.5 for the first and 21.5 for the second.
         Line(a.accent, 3.5, 11, 11, 3.5);
         Line(a.accent, 3.5, 18, 18, 3.5);
         Line(a.accent, 9.5, 20.5, 20.5, 9.5);
         Line(a.accent, 16.5, 20.5, 20.5, 16.5);
       }},
      {QStringLiteral("BH"),
       [](Art& a) {
         Poly(a.ink, {{3, 20}, {5, 5}, {13, 3}, {21, 10}, {18, 21}}, true);
         Line(a.accent, 5.5, 13, 12, 6.5);
         Line(a.accent, 5, 19, 17, 7);
         Line(a.accent, 11, 20, 19.5, 11.5);
       }},
      {QStringLiteral("FL"),
       [](Art& a) {
         Box(a.ink, 3.5, 3.5, 17, 17);
         // The same square goes into the fill path as well, because outlines in the ink and accent
         // paths are never filled.
         a.fill.addRect(QRectF(3.5, 3.5, 17, 17));
       }},
      // ---- Dimensions
      {QStringLiteral("DD"),
       [](Art& a) {
         Line(a.ink, 3.5, 4, 3.5, 20);
         Line(a.ink, 20.5, 4, 20.5, 20);
         Line(a.accent, 3.5, 13, 20.5, 13);
         // Heads of size 3 in place of 3.5, pointing outwards with their tips on the two uprights.
         Head(a.accent, 3.5, 13, 180, 3);
         Head(a.accent, 20.5, 13, 0, 3);
         Line(a.ink, 9, 8, 15, 8);
       }},
      {QStringLiteral("AD"),
       [](Art& a) {
         Arc(a.ink, 12, 21, 9, 10, 160);
         Arc(a.accent, 12, 21, 14, 20, 140);
       }},
      {QStringLiteral("LD"),
       [](Art& a) {
         Arrow(a.accent, 14, 8, 4, 20);
         Line(a.ink, 14, 8, 21, 8);
         Line(a.ink, 15, 4, 21, 4);
       }},
      // ---- Zooms and pan
      {QStringLiteral("ZA"),
       [](Art& a) {
         Magnifier(a);
         // The square is centred on the lens, and its corners lie about 4.9 from the centre,
         // inside the radius of 6.5.
         Box(a.accent, 6, 6, 7, 7);
       }},
      {QStringLiteral("ZI"),
       [](Art& a) {
         Magnifier(a);
         Line(a.accent, 9.5, 6, 9.5, 13);
         Line(a.accent, 6, 9.5, 13, 9.5);
       }},
      {QStringLiteral("ZO"),
       [](Art& a) {
         Magnifier(a);
         Line(a.accent, 6, 9.5, 13, 9.5);
       }},
      {QStringLiteral("ZW"),
       [](Art& a) {
         Magnifier(a);
         Dashed(a.accent, 6, 6.5, 13, 6.5, 2);
         Dashed(a.accent, 6, 12.5, 13, 12.5, 2);
       }},
      {QStringLiteral("ZP"),
       [](Art& a) {
         Magnifier(a);
         Arrow(a.accent, 13, 9.5, 6, 9.5);
       }},
      {QStringLiteral("ZE"),
       [](Art& a) {
         Magnifier(a);
         Circle(a.accent, 9.5, 9.5, 2);
       }},
      {QStringLiteral("PA"),
       [](Art& a) {
         // All four arrows start at the centre, and Arrow works out each head's direction from the
         // end points.
         Arrow(a.ink, 12, 12, 12, 2.5);
         Arrow(a.ink, 12, 12, 12, 21.5);
         Arrow(a.ink, 12, 12, 2.5, 12);
         Arrow(a.ink, 12, 12, 21.5, 12);
         Circle(a.accent, 12, 12, 3);
       }},
      // ---- Layers
      {QStringLiteral("LM"), [](Art& a) { Layers(a.ink); }},
      {QStringLiteral("YC"),
       [](Art& a) {
         Layers(a.ink);
         // The corners of the top sheet are repeated here, as the tint needs a closed area of its
         // own. They must follow any change in Layers.
         a.fill.moveTo(12, 3);
         a.fill.lineTo(21, 7.5);
         a.fill.lineTo(12, 12);
         a.fill.lineTo(3, 7.5);
         a.fill.closeSubpath();
       }},
      {QStringLiteral("AL"),
       [](Art& a) {
         Layers(a.ink);
         // The accent retraces edges already in the ink path. It shows because Render strokes the
         // accent last at the same width.
         Poly(a.accent, {{3, 7.5}, {12, 3}, {21, 7.5}});
         Poly(a.accent, {{3, 12.5}, {12, 17}, {21, 12.5}});
         Poly(a.accent, {{3, 17.5}, {12, 22}, {21, 17.5}});
       }},
      // ---- Snaps
      {QStringLiteral("SN"),
       [](Art& a) {
         Circle(a.ink, 12, 12, 8);
         Line(a.accent, 12, 8.5, 12, 15.5);
         Line(a.accent, 8.5, 12, 15.5, 12);
       }},
      {QStringLiteral("SC"),
       [](Art& a) {
         SnapLine(a.ink);
         Mark(a.accent, 15, 11);
         // The dashes run at a right angle to the snap line, 3 down for every 2 across, and aim at
         // the mark on (15, 11).
         Dashed(a.ink, 11, 5, 14.2, 9.8, 2);
       }},
      {QStringLiteral("SI"),
       [](Art& a) {
         Line(a.ink, 4, 4, 20, 20);
         Line(a.ink, 4, 20, 20, 4);
         Box(a.accent, 8.5, 8.5, 7, 7);
       }},
      {QStringLiteral("SM"),
       [](Art& a) {
         SnapLine(a.ink);
         // The triangle's centre of gravity is (12, 13), the middle of the snap line.
         Poly(a.accent, {{12, 9}, {15, 15}, {9, 15}}, true);
       }},
      {QStringLiteral("SP"),
       [](Art& a) {
         Line(a.ink, 3, 20, 21, 20);
         Line(a.accent, 12, 4, 12, 20);
         // Two edges of a square in the corner at (12, 20); the base and the upright supply the
         // other two, making a right-angle sign.
         Poly(a.ink, {{12, 16}, {16, 16}, {16, 20}});
       }},
      {QStringLiteral("SX"),
       [](Art& a) {
         Circle(a.ink, 10, 13, 7);
         // The circle's top is at y = 13 - 7 = 6, so the line just touches it at (10, 6), where
         // the mark stands.
         Line(a.accent, 3, 6, 21, 6);
         Mark(a.accent, 10, 6);
       }},
      {QStringLiteral("ST"),
       [](Art& a) {
         Circle(a.ink, 10, 13, 7);
         Line(a.accent, 3, 6, 21, 6);
         Mark(a.accent, 10, 6);
       }},
      {QStringLiteral("SR"),
       [](Art& a) {
         SnapLine(a.ink);
         // The three ticks cross the line at right angles, each 5 units to the right of the last.
         Line(a.accent, 7.5, 13, 9.5, 16);
         Line(a.accent, 12.5, 10, 14.5, 13);
         Line(a.accent, 16.5, 7, 18.5, 10);
       }},
      {QStringLiteral("SD"),
       [](Art& a) {
         SnapLine(a.ink);
         Mark(a.ink, 3, 19);
         Mark(a.accent, 15, 11);
         Dashed(a.accent, 5, 15, 13, 9.7, 3);
       }},
      {QStringLiteral("SL"),
       [](Art& a) {
         Line(a.ink, 3, 15, 15, 3);
         // Both lines rise at 45 degrees with equal length; the second is the first moved by (6,
         // 6).
         Line(a.accent, 9, 21, 21, 9);
       }},
      {QStringLiteral("AS"),
       [](Art& a) {
         Box(a.accent, 7, 7, 10, 10);
         // The four lines reach 2 units into the square and stop, leaving the middle open.
         Line(a.ink, 12, 2.5, 12, 9);
         Line(a.ink, 12, 15, 12, 21.5);
         Line(a.ink, 2.5, 12, 9, 12);
         Line(a.ink, 15, 12, 21.5, 12);
       }},
      // ---- Selection and grid
      {QStringLiteral("QS"),
       [](Art& a) {
         Poly(a.ink, {{5, 3}, {5, 19}, {9, 15}, {12, 21}, {14.5, 20}, {11.5, 14}, {17, 14}}, true);
         Line(a.accent, 16, 4, 21, 4);
         Line(a.accent, 18.5, 1.5, 18.5, 6.5);
       }},
      {QStringLiteral("SE"),
       [](Art& a) {
         Dashed(a.accent, 3, 3, 21, 3, 4);
         // The left side runs down to 16 and the right one only to 12, which leaves room for the
         // pointer at the lower right.
         Dashed(a.accent, 3, 3, 3, 16, 3);
         Dashed(a.accent, 21, 3, 21, 12, 2);
         Poly(a.ink, {{11, 9}, {11, 21}, {14, 18}, {16, 22}, {18, 21}, {16, 17}, {20, 17}}, true);
       }},
      {QStringLiteral("GR"),
       [](Art& a) {
         // Three rows of three dots at 5, 12 and 19. A square 1.2 wide is narrower than the pen,
         // so its outline closes into a solid dot.
         for (int y = 5; y <= 19; y += 7)
           for (int x = 5; x <= 19; x += 7)
             Box(a.accent, x - 0.6, y - 0.6, 1.2, 1.2);
         Box(a.ink, 2.5, 2.5, 19, 19);
       }},
  };
  return kTable;
}

// Draws one art at one pixel size in the colours of one icon mode. It needs a running GUI
// application, as QPixmap does.
QPixmap Render(const Art& art, int size, QIcon::Mode mode) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // After the scaling, pen widths are in grid units as well. One pixel is 1.5 units at size 16 and
  // 0.5 at 48.
  const qreal unitsPerPixel = 24.0 / size;
  painter.scale(1.0 / unitsPerPixel, 1.0 / unitsPerPixel);
  // About 1.3 pixels at 16 and 1.8 at 24: thin enough for detail, thick enough to read.
  const qreal width = size <= 16 ? 2.0 : 1.8;
  QColor ink(0x1d, 0x27, 0x35);
  QColor accent(0x14, 0x5c, 0xc4);
  QColor halo(255, 255, 255, 170);
  // Disabled greys both stroke colours and weakens the halo; Selected and Active only darken the
  // accent.
  if (mode == QIcon::Disabled) {
    ink = QColor(0x8a, 0x8f, 0x96);
    accent = QColor(0x9c, 0xa4, 0xae);
    halo.setAlpha(70);
  } else if (mode == QIcon::Selected || mode == QIcon::Active) {
    accent = QColor(0x0b, 0x4f, 0xb5);
  }
  const auto stroke = [&](const QPainterPath& path, const QColor& colour, qreal w) {
    if (path.isEmpty())
      return;
    // Without clearing the brush, closed shapes could be filled as well as outlined.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
  };
  // The tint goes down before any stroke, so halo and outlines lie over its edge. Alpha 90 of 255
  // lets about two thirds of the background through.
  if (!art.fill.isEmpty()) {
    QColor tint = accent;
    tint.setAlpha(90);
    painter.fillPath(art.fill, tint);
  }
  // The halo under every stroke first, so that no halo covers another stroke.
  const qreal haloWidth = width + 1.6 * unitsPerPixel;
  // The halo adds 1.6 pixels at every size, 0.8 on each side. At 16 this is 2.0 + 1.6 * 1.5 = 4.4
  // units, nearly 3 pixels under a stroke of 1.3.
  stroke(art.ink, halo, haloWidth);
  stroke(art.accent, halo, haloWidth);
  stroke(art.ink, ink, width);
  stroke(art.accent, accent, width);
  return pixmap;
}

}  // namespace

QIcon ToolbarIcon(const QString& code) {
  // Spaces around the code and its case do not matter: " li " finds "LI". A code not in the table
  // gives a null icon.
  const QString key = code.trimmed().toUpper();
  const auto painter = Painters().constFind(key);
  if (painter == Painters().constEnd())
    return {};
  // The art does not depend on size or mode, so it is built once and rendered 15 times, for five
  // sizes in three modes.
  Art art;
  (*painter)(art);
  QIcon icon;
  for (const int size : {16, 20, 24, 32, 48}) {
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
      icon.addPixmap(Render(art, size, mode), mode);
  }
  return icon;
}

QStringList ToolbarIconCodes() {
  QStringList codes = Painters().keys();
  // QHash gives its keys in no fixed order; sorting makes the list the same on every run.
  codes.sort();
  return codes;
}
