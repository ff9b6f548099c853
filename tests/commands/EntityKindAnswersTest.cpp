// The walk over the entity kind table: each built kind made by the factory as
// a drawing's reader makes it (its code, class, name and maker, and the
// filters and spline export that read its row), and one object of every kind
// answering the kind questions of the commands: the report's points and
// measure lines, the examine command's kind number and value codes, the
// midpoint and centre snaps and the perpendicular one, the like command's
// size and match-parameters' report.
#include "commands/CCommandProcessor.h"
#include "commands/edit/CLikeCommand.h"
#include "commands/edit/CMatchParamCommand.h"
#include "commands/measure/EntityExamineCommand.h"
#include "commands/measure/ObjectListDialog.h"
#include "commands/snaps/PerpendicularTangentSnaps.h"
#include "commands/snaps/PointSnapCommands.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "components/ComponentCreation.h"
#include "config/DimSettings.h"
#include "config/Settings.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CLine.h"
#include "entities/CMText.h"
#include "entities/CParabola.h"
#include "entities/CPointObject.h"
#include "entities/CRadDiaDim.h"
#include "entities/CTextLine.h"
#include "entities/CTextTable.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"
#include "entities/EntityKinds.h"
#include "util/EntityTypeCodes.h"
#include "geometry/GeomConstants.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "layers/CViewport.h"
#include "commands/CMacroProcessor.h"
#include "objectgeometry/ObjectOrder.h"
#include "objectgeometry/SplineExport.h"
#include "support/ProgramHarness.h"
#include "util/ObjectTypeNames.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace entity_kind_answers_test {

using Maker = std::function<std::unique_ptr<CDrawObject>()>;

// A 4 by 2 rectangle of boundary lines.
std::unique_ptr<CDrawObject> Bounded(std::unique_ptr<CBoundedAreaObject> area) {
  // The corners run counterclockwise and the modulo closes the ring: for i = 3 the line goes from
  // (0, 2) back to (0, 0). The fill and hatch cases rely on this shape for area 8, perimeter 12
  // and centroid (2, 1).
  const CFPoint corners[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  for (int i = 0; i < 4; ++i)
    area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4]));
  // The loops can only be assembled once all four sides are in.
  area->AssembleLoops();
  return area;
}

template <class Dimension>
std::unique_ptr<CDrawObject> WithVertices(std::unique_ptr<Dimension> object, std::initializer_list<CFPoint> points) {
  // The position in the list is the vertex index, so the order of the points matters: the linear
  // dimension measures from vertex 0 at (0, 0) to vertex 1 at (4, 0), which gives its text 4.00.
  int i = 0;
  for (const CFPoint& p : points)
    object->SetVertex(i++, p);
  return object;
}

// One row of the kind table as it states it.
struct KindRow {
  int code;
  // The class token turned into text by the macro below, to be compared with the name in the
  // object's runtime class.
  std::string className;
  // Two values are markers to compare with: NoMaker for a kind the factory does not build, and
  // MadeAbove for one whose maker a class above supplies.
  EntityMaker maker;
  std::string name;
};

std::vector<KindRow> KindRows() {
  std::vector<KindRow> rows;
// The table file is a list of TV_KIND calls, so the macro must be defined before the include, and
// it is undefined after it to keep it from leaking. Each call becomes one push_back in the table's
// order; the columns this test does not use fall into the variadic part.
#define TV_KIND(Code, Class, Maker, Name, ...) rows.push_back({EntityType::Code, #Class, &EntityMakers::Maker, Name});
#include "entities/EntityKinds.def"
#undef TV_KIND
  return rows;
}

// The code a made object answers: old-form leaders are read as leaders.
int LiveCode(int code) {
  // Two rows therefore share one live code. A caller that wants each live kind once compares the
  // result with the code it passed in.
  return code == EntityType::kOldLeader ? EntityType::kLeader : code;
}

// A new object of the row's kind, made by the factory as a drawing's reader
// makes it: its code, class and name, the table's maker, and the filters and
// spline export that answer from the row.
void CheckMadeByTheFactory(const KindRow& row) {
  std::unique_ptr<CDrawObject> object = CreateDrawObject(row.code);
  // A failed ASSERT leaves only this helper; the walk that called it goes on with the same row.
  ASSERT_NE(object, nullptr);
  // The class check alone would not do: the radial and the diameter dimension are both CRadDiaDim
  // and differ in their code.
  EXPECT_EQ(object->GetTypeCode(), LiveCode(row.code));
  // Wrapped in a std::string so that the characters are compared, not two pointers.
  EXPECT_EQ(std::string(object->GetRuntimeClass()->m_className), row.className);
  EXPECT_FALSE(row.name.empty());
  EXPECT_EQ(GetObjectTypeName(object.get()).toStdString(), row.name);
  // The maker in the table is the factory's, unless a class above gives it.
  if (row.maker != &EntityMakers::MadeAbove) {
    // The maker is called directly, past the factory, and both objects must share one runtime
    // class.
    std::unique_ptr<CDrawObject> direct = row.maker();
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetRuntimeClass(), object->GetRuntimeClass());
  }
  // The object answers with its live code, so the filters are held against that row; for an
  // old-form leader this is the leader's row.
  const EntityKindRow& kind = EntityKindOf(LiveCode(row.code));
  EXPECT_EQ(IsCurveObject(object.get()), kind.curve);
  EXPECT_EQ(CanBeComponentMember(*object), kind.componentMember);
  // Spline kinds export their control points.
  const int order = EntityKindOf(row.code).splineOrder;
  // Tops the object up to as many vertices as the order, and to at least one when the order is 0.
  // An empty object of order 4 gets (0, 1), (1, 1), (2, 1) and (3, 1); one that already has enough
  // gets none.
  while (object->GetVertexCount() < std::max(order, 1))
    object->AddVertex(CFPoint(object->GetVertexCount(), 1.0));
  const std::unique_ptr<NurbsCurveData> data = BezierToNurbs(object.get());
  // Checks both directions: a kind with an order must export, and a kind with order 0 must give
  // null. The null case is valid, hence the test before the fields are read.
  ASSERT_EQ(data != nullptr, order != 0);
  if (data) {
    EXPECT_EQ(data->m_order, order);
    EXPECT_EQ(data->m_controlCount, order);
    // A spline has as many knots as control points plus order. Here both are equal, a single
    // Bezier segment, so order 4 means 4 control points and 8 knots.
    EXPECT_EQ(data->m_knots.size(), size_t(2 * order));
  }
}

// One sample object and the answers expected from it. The answers are written out as literals, so
// a change in any command's wording or rounding shows up as a failure.
struct KindCase {
  int code;
  Maker make;
  // The midpoint snap's point (x, y, z) and the centre snap's; none when empty.
  std::optional<std::array<double, 3>> mid;
  // Empty means that the snap must refuse the object, not that the case leaves the question open.
  std::optional<CFPoint> centre;
  // The examine command's kind number ("E").
  int examineKind;
  // The report's points and measure lines, '|' for the bold mark.
  const char* report;
  // The examine command's value codes 1 to 5 ("V").
  std::array<const char*, 5> values;
  // The like command's size and match-parameters' report, "{p}" for the
  // property text.
  double likeSize;
  // The marker is filled in during the walk with the property text of the same object, so this
  // literal does not depend on how properties are worded.
  const char* match;
  // The perpendicular snap's foot from (1.2, 2); none when empty.
  std::optional<CFPoint> foot;
};

// The table stores makers, not objects. Each object is built when the walk calls make(), after the
// fixture has fixed the settings and added the BOX definition.
std::vector<KindCase> Cases() {
  using namespace EntityType;
  // The line's numbers can be followed by hand. From (1, 1) to (4, 5), dX 3 and dY 4 give length 5
  // and the midpoint (2.5, 3). The foot from (1.2, 2) lies at (0.2 * 3 + 1 * 4) / 25 = 0.184 of
  // the way, which is (1.552, 1.736).
  return {
      {kPoint, [] { return std::make_unique<CPointObject>(1.0, 2.0, 3.0, 0, 0, 0); }, std::nullopt,
       std::nullopt, 1, "P1:|1.00, 2.00,   3.00|  \r\n",
       {"", "", "", "", ""}, 0.0, "Point Matched: {p}", std::nullopt},
      {kLine, [] { return std::make_unique<CLine>(CFPoint{1, 1}, CFPoint{4, 5}, 0, 0, 0, 0); },
       std::array<double, 3>{2.5, 3, 0}, std::nullopt, 2, "P1:|1.00, 1.00|  P2:|4.00, 5.00|  \r\n"
       "Length:|5.00|   Angle:|53.13°|   dX:|3.00|   dY:|4.00|\r\n",
       {"", "", "", "", ""}, 5.0, "Line Matched: {p}", CFPoint{1.552, 1.736}},
      {kArc,
       [] { return std::make_unique<CArc>(CFPoint{2, 0}, CFPoint{0, 2}, CFPoint{-2, 0}, 0, 0, 0, 0); },
       std::array<double, 3>{0, 2, 0}, CFPoint{0, 0}, 11, "P1:|2.00, 0.00|  P2:|0.00, 2.00|  P3:|-2.00, 0.00|  \r\n"
       "Center:|0.00, 0.00|   Radius:|2.00|   Length:|6.28|   Area:|6.28\"|\r\n"
       "Span:|180.00°|   Start:|0.00°|   End:|180.00°|\r\n",
       {"-0.00,0.00", "2.00", "180.00", "6.28", "6.28"}, 2.0, "Arc Matched: {p}", CFPoint{1.0289915108550531, 1.7149858514250886}},
      {kBezier,
       [] {
         // Evenly spaced x values make this curve x = 3t, y = 3t(1 - t), so the foot can be
         // checked: x = 1.3369 gives t = 0.4456 and y = 0.7411.
         return std::make_unique<CBezier>(CFPoint{0, 0}, CFPoint{1, 1}, CFPoint{2, 1}, CFPoint{3, 0}, 0, 0, 0, 0);
       },
       std::nullopt, std::nullopt, 14, "Start:|0.00, 0.00|  Ctrl Pt1:|1.00, 1.00| Ctrl Pt2:|2.00, 1.00| End:|3.00, 0.00|\r\n"
       "Length:|3.45|\r\n",
       {"", "", "", "", ""}, 0.0, "Bezier Matched: {p}", CFPoint{1.336889642331571, 0.74113167040709238}},
      {kCircle, [] { return std::make_unique<CCircle>(CFPoint{1, 1}, CFPoint{4, 1}, 0, 0, 0, 0); },
       std::array<double, 3>{-2, 1, 0}, CFPoint{1, 1}, 10, "Center:|1.00, 1.00|P1:|4.00, 1.00|\r\n"
       "Radius:|3.00|   Diam:|6.00|   Circum:|18.85|   Area:|28.27\"|\r\n",
       {"", "", "", "", ""}, 3.0, "Circle Matched: {p}", CFPoint{1.588348405414552, 3.9417420270727601}},
      {kComplexCurve,
       [] {
         // The straight chords between these points add up to 2 * sqrt(17) = 8.25; the expected
         // length 8.28 is slightly more because the curve bows between them.
         const std::vector<CFPoint> points = {{0, 0}, {4, 1}, {8, 0}};
         return std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
       },
       std::nullopt, std::nullopt, 13, "P1:|0.00, 0.00|  P2:|4.00, 1.00|  P3:|8.00, 0.00|  \r\n"
       "Length:|8.28|\r\n",
       {"", "", "", "", ""}, 0.0, "Curve Matched: {p}", CFPoint{1.6836676451173638, 0.52351366794525223}},
      {kComponentPlacement,
       [] { return std::make_unique<CComponentPlace>(QStringLiteral("BOX"), 0, CFSize(2, 3), 0.0, CFPoint(5, 6)); },
       std::nullopt, std::nullopt, 32, "Ref Pt:|5.00, 6.00|\r\n"
       "Scale:|X:2.00, Y:3.00| Angle:|0.00°| Width:|4.00|  Height:|3.00|\r\n",
       {"2.000000", "3.000000", "0.00", "BOX", ""}, 0.0, "Component Matched: BOX", std::nullopt},
      {kLinearDimension,
       [] { return WithVertices(std::make_unique<CLinDim>(), {{0, 0}, {4, 0}, {2, 2}}); }, std::nullopt,
       std::nullopt, 62, "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|2.00, 2.00|  Offset:|0.00, 0.00|  \r\n"
       "Direction:|horizontal|   Text size:|0.50|   Text:|in-line|   Proximity:|off|\r\n"
       "Arrow type:|normal|   Length:|0.25|   Angle:|30.00°|  Location:|inside|   Display 1:|ON|   Display 2:|ON|\r\n"
       "Extension offset:|0.25|   Stretch:|ON|\r\n"
       "Dim Text: 4.00\"\r\n",
       {"0.50", "0.10", "0.200000", "P", "0"}, 0.0, "Linear Dimen Matched", std::nullopt},
      {kAngularDimension,
       [] { return WithVertices(std::make_unique<CAngDim>(), {{0, 0}, {4, 0}, {0, 4}, {3, 3}}); },
       std::nullopt, std::nullopt, 63, "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|0.00, 4.00|  P4:|3.00, 3.00|  \r\n"
       "Direction:|horizontal|   Text size:|0.50|   Text:|in-line|   Proximity:|off|\r\n"
       "Arrow type:|normal|   Length:|0.25|   Angle:|30.00°|  Location:|inside|   Display 1:|ON|   Display 2:|ON|\r\n"
       "Extension offset:|0.25|   Stretch:|ON|\r\n"
       "Dim Text: 90.00°\r\n",
       {"0.50", "0.10", "0.200000", "P", "0"}, 0.0, "Angular Dimen Matched", std::nullopt},
      {kRadialDimension,
       [] { return WithVertices(std::make_unique<CRadDiaDim>(true), {{0, 0}, {3, 0}, {5, 0}}); },
       std::nullopt, std::nullopt, 65, "P1:|0.00, 0.00|  P2:|3.00, 0.00|  P3:|5.00, 0.00|  \r\n"
       "Direction:|horizontal|   Text size:|0.50|   Text:|in-line|   Proximity:|off|\r\n"
       "Arrow type:|normal|   Length:|0.25|   Angle:|30.00°|  Location:|inside|   Display 1:|ON|   Display 2:|ON|\r\n"
       "Extension offset:|0.25|   Stretch:|ON|\r\n"
       "Dim Text: 3.00\"\r\n",
       {"0.50", "0.10", "0.200000", "P", "0"}, 0.0, "Radial Dimen Matched", std::nullopt},
      {kDiameterDimension,
       [] { return WithVertices(std::make_unique<CRadDiaDim>(false), {{0, 0}, {3, 0}, {5, 0}}); },
       std::nullopt, std::nullopt, 64, "P1:|0.00, 0.00|  P2:|3.00, 0.00|  P3:|5.00, 0.00|  \r\n"
       "Direction:|horizontal|   Text size:|0.50|   Text:|in-line|   Proximity:|off|\r\n"
       "Arrow type:|normal|   Length:|0.25|   Angle:|30.00°|  Location:|inside|   Display 1:|ON|   Display 2:|ON|\r\n"
       "Extension offset:|0.25|   Stretch:|ON|\r\n"
       "Dim Text: 6.00\"\r\n",
       {"0.50", "0.10", "0.200000", "P", "0"}, 0.0, "Diameter Dimen Matched", std::nullopt},
      {kEllipse,
       [] {
         // The points are the two ends of the major axis, then those of the minor one. Radii 4 and
         // 2 give the area pi * 4 * 2 = 25.13, and the expected foot fulfils x * x / 16 + y * y /
         // 4 = 1.
         return std::make_unique<CEllipse>(CFPoint{-4, 0}, CFPoint{4, 0}, CFPoint{0, -2}, CFPoint{0, 2}, 0, 0, 0, 0);
       },
       std::nullopt, CFPoint{0, 0}, 12, "Major Start:|-4.00, 0.00| Major End:|4.00, 0.00| Radius:|4.00| Angle:|0.00°|\r\n"
       "Minor Start:|0.00, -2.00| Minor End:|0.00, 2.00| Radius:|2.00|\r\n"
       "Center:|0.00, 0.00| Area:|25.13\"|   Circum:|19.38|\r\n",
       {"", "", "", "", ""}, 0.0, "Ellipse Matched: {p}", CFPoint{1.1860380673050641, 1.9100597963744006}},
      {kFill, [] { return Bounded(std::make_unique<CFill>()); }, std::nullopt, std::nullopt, 42, "Ref Pt:|0.00, 0.00|\r\n"
       "Area:|8.00\"|   Perimeter:|12.00|   Centroid:|2.00,1.00|\r\n",
       {"", "", "", "", ""}, 0.0, "Fill Matched", std::nullopt},
      {kHatch,
       [] {
         auto hatch = std::make_unique<CHatch>();
         // The name is set while the pointer is still a CHatch; Bounded gives the object back as a
         // plain CDrawObject.
         hatch->SetName(QStringLiteral("ANSI31"));
         return Bounded(std::move(hatch));
       },
       std::nullopt, std::nullopt, 52, "Ref Pt:|0.00, 0.00|  Hch Org Pt:|0.00, 0.00|\r\n"
       "Name:|ANSI31|   Scale:|1.00\"| Angle:|0.00°|\r\n"
       "Area:|8.00\"|   Perimeter:|12.00|   Centroid:|2.00,1.00|\r\n",
       {"", "", "", "", ""}, 0.0, "Hatch Matched", std::nullopt},
      {kParabola,
       [] { return std::make_unique<CParabola>(CFPoint{0, 0}, CFPoint{1, 2}, CFPoint{2, 0}, 0, 0, 0, 0); },
       std::nullopt, std::nullopt, 4, "Start:|0.00, 0.00| Ctrl Pt:|1.00, 2.00| End:|2.00, 0.00|\r\n"
       "Length:|2.96|\r\n",
       {"", "", "", "", ""}, 0.0, "Quadratic Curve Matched: {p}", CFPoint{1.0664708711010469, 0.99558162329506805}},
      {kTextLine,
       [] {
         // A carriage return parts the lines inside the text, while the report writes each line
         // with its own CR LF. The default lettering settings supply the height, spacing and
         // justification that the report and value codes expect.
         auto text = CTextLine::CreateFromSettings(QStringLiteral("AB\rCD"), CTextSettings());
         // Vertex 0 is the reference point, which the report shows as Ref Pt.
         text->SetVertex(0, {1, 2});
         return text;
       },
       std::nullopt, std::nullopt, 24, "Ref Pt:|1.00, 2.00|\r\n"
       "Height:|1.00|   Angle:|0.00°|   Aspect:|1.00|   Slant:|0.00°|\r\n"
       "Char space:|20.0%| Line space:|150.0%| Justification:|L| Proportional|ON|\r\n"
       "AB\r\n"
       "CD\r\n",
       {"1.00", "1.00", "0.00", "0.0", "20.0"}, 1.0, "Text Matched", std::nullopt},
      {kRasterImage, [] { return std::make_unique<CBitmapObject>(); }, std::nullopt, std::nullopt, 0, "",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
      {kViewport, [] { return std::make_unique<CViewport>(); }, std::nullopt, std::nullopt, 0, "",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
      {kEllipticalArc,
       [] {
         // The first four points are the axis ends of the ellipse, the last three the arc's start,
         // a point on it and its end. The arc is the upper half, so its length is half the
         // circumference in the ellipse case, 19.38 / 2 = 9.69, and its middle is (0, 2).
         return std::make_unique<CEllArc>(CFPoint{-4, 0}, CFPoint{4, 0}, CFPoint{0, -2}, CFPoint{0, 2},
                                          CFPoint{4, 0}, CFPoint{0, 2}, CFPoint{-4, 0}, 0, 0, 0, 0);
       },
       std::array<double, 3>{0, 2, 0}, CFPoint{0, 0}, 17, "P1:|-4.00, 0.00|  P2:|4.00, 0.00|  P3:|0.00, -2.00|  P4:|0.00, 2.00|  P5:|4.00, 0.00|  P6:|0.00, 2.00|  P7:|-4.00, 0.00|  \r\n"
       "Length:|9.69|\r\n",
       {"0.00,0.00", "4.00", "180.00", "9.69", "0.00"}, 0.0, "", std::nullopt},
      {kOleObject, [] { return std::make_unique<COLEObject>(); }, std::nullopt, std::nullopt, 0, "",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
      {kExternalReference, [] { return std::make_unique<CXRef>(); }, std::nullopt, std::nullopt, 0, "",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
      {kLeader,
       [] {
         auto leader = std::make_unique<CLeader>();
         // The order of adding is the order of P1 to P3 in the report.
         for (const CFPoint& v : {CFPoint(0, 0), CFPoint(2, 2), CFPoint(4, 2)})
           leader->AddVertex(v);
         leader->SetText(QStringLiteral("NOTE"));
         return leader;
       },
       std::nullopt, std::nullopt, 66, "P1:|0.00, 0.00|  P2:|2.00, 2.00|  P3:|4.00, 2.00|  \r\n"
       "Arrow type:|normal|   Length:|0.25|  Angle:|30.00°|  Use Leader Arrows:|off|   Shoulder:|1.00|\r\n"
       "Entity: |Line|   Justification: |C|  Vert Pos: |Middle Top|  Text size:|0.50|\r\n"
       "Text: NOTE\r\n",
       {"1.00", "0.10", "30.00", "0.25", "0.50"}, 0.0, "Leader Matched", std::nullopt},
      {kMultiLineText,
       [] {
         auto text = std::make_unique<CMText>();
         // Only the box is set and no text, so the report shows nothing but the window's corners
         // between empty lines.
         text->SetBox(CFRect(1, 2, 5, 6));
         return text;
       },
       std::nullopt, std::nullopt, 0, "\r\n"
       "Window: LL:|1.00, 2.00|   UR:|5.00, 6.00|\r\n"
       "\r\n",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
      {kTextTable, [] { return std::make_unique<CTextTable>(); }, std::nullopt, std::nullopt, 0, "",
       {"", "", "", "", ""}, 0.0, "", std::nullopt},
  };
}

class EntityKindAnswersTest : public ::testing::Test {
protected:
  // The expected texts are compared character by character, so the settings that shape numbers are
  // fixed before any object is made or asked: two decimals, for instance, and a zero before the
  // point, as in 0.50.
  EntityKindAnswersTest() {
    m_h.Set(&Settings::Unit, 1);
    m_h.Set(&Settings::DecimalValue, 2);
    m_h.Set(&Settings::DecimalMode, 1);
    m_h.Set(&Settings::LeadingZeros, 1);
    m_h.Set(&Settings::ShowUnits, 0);
    m_h.Set(&Settings::AngularDegree, 1);
    m_h.Set(&Settings::UnitScale, 1.0);
    m_h.Set(&Settings::MacroDecimalValue, 0);
    // Examine types this word, so it has to be known to the processor before the first call.
    m_h.RegisterCommand(QStringLiteral("/EEX"), CommandIds::kSlashEEX, RUNTIME_CLASS(CEntityExamineCommand));
    auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
    // The placement case scales this line by 2 in x and 3 in y: its extent of 2 by 1 becomes the
    // width 4.00 and height 3.00 of the report.
    definition->AddObject(std::make_unique<CLine>(CFPoint{0, 0}, CFPoint{2, 1}, 0, 0, 0, 0), true);
    m_h.Document().GetDefinitions().Add(std::move(definition));
    // The macro processor is shared by the whole program and may still list entities from an
    // earlier test.
    GetMacroProcessor().ClearEntityLists();
  }
  // Runs before the harness member is destroyed, so the shared lists let go of this test's objects
  // while those still exist.
  ~EntityKindAnswersTest() override { GetMacroProcessor().ClearEntityLists(); }

  // The examine command's answer to the typed letters for the only listed entity.
  QString Examine(CDrawObject* object, const QString& typed, double* value = nullptr) {
    // The list holds this one object, so the entity number 1 typed by the callers always means it.
    CDrawObjectPtrArray list;
    list.Add(object);
    CMacroProcessor& macro = GetMacroProcessor();
    macro.SetEntityListFromArray(list);
    // Emptied first, so a code that answers nothing reads as an empty text and not as the answer
    // of the call before.
    macro.SetStringResult(QString());
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(typed);
    // The value and the text are both picked up before any closing key is typed, since further
    // input could replace them.
    if (value != nullptr)
      *value = macro.LastValue();
    const QString answer = macro.LastString();
    // Some answers leave the command waiting. It gets its closing key only then, so that the next
    // call does not type its command word into a running command.
    if (m_h.Processor().GetCurrentCommandId() != 0)
      m_h.Type(QStringLiteral("A"));
    return answer;
  }

  ProgramHarness m_h;
};

QString Readable(QString text) {
  // The control character for bold becomes a visible bar, so the expected reports can be written
  // as ordinary literals.
  return text.replace(QChar(CObjectListDialog::kBold), u'|');
}

// Every kind the factory makes under its own code has a case (the text table,
// which only its readers make, has one too).
TEST_F(EntityKindAnswersTest, EveryKindTheFactoryMakesHasACase) {
  // The set also reveals duplicates: insert reports false in its second member when a code is
  // already there.
  std::set<int> covered;
  for (const KindCase& c : Cases())
    EXPECT_TRUE(covered.insert(c.code).second) << "two cases of type code " << c.code;
  int made = 0;
  for (int code = 0; code <= 40; ++code) {
    const std::unique_ptr<CDrawObject> object = CreateDrawObject(code);
    // Skips codes that make nothing and those whose object answers another code, such as an
    // old-form leader read as a leader.
    if (object == nullptr || object->GetTypeCode() != code)
      continue;
    ++made;
    EXPECT_EQ(covered.count(code), 1u) << "type code " << code;
  }
  // The loop shows that each kind made has a case; this count shows the reverse, that no case is
  // left over. The one added is the text table, which the factory does not make under its own
  // code.
  EXPECT_EQ(made + 1, int(covered.size()));
}

// The one walk: every row of the kind table, each built kind made by the
// factory, and each kind with a case answering as before. A built kind
// without a case fails here.
TEST_F(EntityKindAnswersTest, EachKindIsMadeAndAnswersTheReportExamineAndSnapQuestionsAsBefore) {
  // Kept in a local for the whole walk, because the iterator found below points into it.
  const std::vector<KindCase> cases = Cases();
  int id = 0;
  for (const KindRow& row : KindRows()) {
    // Names the row in every failure message, also in those raised inside the helper.
    SCOPED_TRACE(testing::Message() << row.name << " (type code " << row.code << ")");
    const bool built = row.maker != &EntityMakers::NoMaker;
    if (built)
      CheckMadeByTheFactory(row);
    // Searched by live code, so the old-form leader's row finds the leader's case and passes the
    // check for a missing one.
    const auto found = std::find_if(cases.begin(), cases.end(),
                                    [&](const KindCase& c) { return c.code == LiveCode(row.code); });
    if (built) {
      // Only built kinds must have a case. For the others a missing case is accepted and the row
      // is skipped further down.
      ASSERT_NE(found, cases.end()) << "a built kind without a case";
    }
    // Old-form leaders answer as the leaders' row does.
    if (found == cases.end() || LiveCode(row.code) != row.code)
      continue;
    // From here on the case decides, not the maker: a kind that the factory does not build is
    // still asked all questions if it has a case.
    const KindCase& c = *found;
    std::unique_ptr<CDrawObject> made = c.make();
    ASSERT_EQ(made->GetTypeCode(), c.code);
    // The id and the document are set while the object is still held here, before it joins the
    // drawing; the counter gives each object an id of its own.
    made->SetObjectId(id++);
    made->SetDocument(&m_h.Document());
    // The plain pointer is taken before the move, which leaves made empty. The document's list
    // owns the object from then on.
    CDrawObject* object = made.get();
    m_h.Objects().Add(std::move(made));

    Point3D mid{};
    const bool hasMid = SnapMidPointOf(*object, mid);
    // An ASSERT, because the lines below read the expected point, which must not be done on an
    // empty optional.
    ASSERT_EQ(hasMid, c.mid.has_value());
    if (hasMid) {
      EXPECT_NEAR(mid.x, (*c.mid)[0], 1e-9);
      // The snap does not always give the middle of a length: the circle answers with the point
      // opposite its P1, so (4, 1) around the centre (1, 1) gives (-2, 1), while the arc gives the
      // middle of its span, (0, 2).
      EXPECT_NEAR(mid.y, (*c.mid)[1], 1e-9);
      EXPECT_NEAR(mid.z, (*c.mid)[2], 1e-9);
    }
    CFPoint centre;
    const bool hasCentre = SnapCenterOf(*object, centre);
    ASSERT_EQ(hasCentre, c.centre.has_value());
    if (hasCentre) {
      EXPECT_NEAR(centre.x, c.centre->x, 1e-9);
      EXPECT_NEAR(centre.y, c.centre->y, 1e-9);
    }

    // The number is checked in two places, in the table's row and, through typed input, in what
    // the command leaves as the macro value.
    EXPECT_EQ(EntityKindOf(*object).macroKind, c.examineKind);
    double kind = -1.0;
    Examine(object, QStringLiteral("1\rE"), &kind);
    EXPECT_EQ(kind, c.examineKind);

    // The two parts are joined and compared as one text, so kinds without a report must give an
    // empty text for both.
    const QString report =
        Readable(CObjectListDialog::FormatPointsLine(*object) + CObjectListDialog::FormatMeasureLine(*object));
    EXPECT_EQ(report, QString::fromUtf8(c.report)) << report.toStdString();

    CFPoint foot;
    // The circle shows how the foot comes about: from the centre (1, 1) towards (1.2, 2), at the
    // radius 3, lies (1.5883, 3.9417).
    const bool hasFoot = CSnapPerpendicularCommand::FootOnObject(*object, CFPoint(1.2, 2), foot);
    EXPECT_EQ(hasFoot, c.foot.has_value()) << foot.x << ", " << foot.y;
    // The check above is an EXPECT and lets the test go on after a mismatch, so both sides are
    // tested before the optional is read.
    if (hasFoot && c.foot) {
      EXPECT_NEAR(foot.x, c.foot->x, 1e-9);
      EXPECT_NEAR(foot.y, c.foot->y, 1e-9);
    }

    // The size is the length for the line, the radius for the arc and the circle, and the height
    // for the text line; the other cases expect 0.
    EXPECT_NEAR(CLikeCommand::GetSize(*object), c.likeSize, 1e-12);
    QString match = QString::fromUtf8(c.match);
    // Without the marker the text stays as it is, as in the component's case, which expects the
    // name BOX instead of properties.
    match.replace(QStringLiteral("{p}"), CMatchParamCommand::PropertyText(*object));
    EXPECT_EQ(CMatchParamCommand::MatchObject(*object), match);

    for (int code = 1; code <= 5; ++code) {
      // Each code gets a run of its own. For code 3 the input is 1, Return, V3, Return, and the
      // answer is compared with values[2], as the array counts from 0.
      const QString value = Examine(object, QStringLiteral("1\rV%1\r").arg(code));
      EXPECT_EQ(value, QString::fromUtf8(c.values[size_t(code - 1)])) << "V" << code << " " << value.toStdString();
    }
  }
}

// The side of each kind of multi-trim target a point lies on: left of a line
// and never on it, inside a circle or an arc's whole circle, and right of a
// curve's direction where the point projects onto it.
TEST_F(EntityKindAnswersTest, EachTargetKindTellsTheSideOfAPoint) {
  const CLine line(CFPoint{0, 0}, CFPoint{4, 0}, 0, 0, 0, 0);
  // The radius is 3 around (1, 1), so the top of the circle is at y = 4: the test points at 3.9
  // and 4.1 lie just on either side of it.
  const CCircle circle(CFPoint{1, 1}, CFPoint{4, 1}, 0, 0, 0, 0);
  // The upper half of a circle of radius 2 around the origin. The point (0, -1.9) is far from the
  // arc but inside the whole circle, and that is what counts.
  const CArc arc(CFPoint{2, 0}, CFPoint{0, 2}, CFPoint{-2, 0}, 0, 0, 0, 0);
  // The curve runs from left to right and has y = 0.75 at x = 1.5, so (1.5, 0) lies on its right
  // and (1.5, 2) on its left.
  const CBezier bezier(CFPoint{0, 0}, CFPoint{1, 1}, CFPoint{2, 1}, CFPoint{3, 0}, 0, 0, 0, 0);
  const CComplexCurve curve(std::vector<CFPoint>{{0, 0}, {4, 1}, {8, 0}}, 0, 0, 0, 0);
  struct Case {
    const char* name;
    // A reference, so the cases ask the objects above through their base class without copying
    // them; those objects must outlive the table.
    const CDrawObject& target;
    CFPoint point;
    bool sideA;
  } const cases[] = {
      {"left of a line", line, {2, 1}, true},
      {"right of a line", line, {2, -1}, false},
      {"on a line", line, {2, 0}, false},
      {"just off a line", line, {2, 0.001}, true},
      {"inside a circle", circle, {1, 3.9}, true},
      {"outside a circle", circle, {1, 4.1}, false},
      {"inside an arc", arc, {0, 1}, true},
      {"inside an arc's circle, off the arc", arc, {0, -1.9}, true},
      {"outside an arc", arc, {0, 2.1}, false},
      {"right of a bezier", bezier, {1.5, 0}, true},
      {"left of a bezier", bezier, {1.5, 2}, false},
      {"right of a curve", curve, {4, 0}, true},
      {"left of a curve", curve, {4, 2}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.target.IsOnCutSideA(c.point), c.sideA) << c.name;
}

// How a text made with a dimension's lettering stands: the linear dimension
// at its text's angle with the append justification, the radial and diameter
// ones along their centre line, the leader upright with its line spacing.
TEST_F(EntityKindAnswersTest, EachDimensionKindTellsHowATextOfItsLetteringStands) {
  auto linear = WithVertices(std::make_unique<CLinDim>(), {{0, 0}, {4, 0}, {2, 2}});
  // The first two points give the direction: (0, 0) to (3, 3) is 45 degrees, kPi / 4. The diameter
  // below runs straight up from (1, 1) to (1, 4), hence kPi / 2.
  auto radial = WithVertices(std::make_unique<CRadDiaDim>(true), {{0, 0}, {3, 3}, {5, 5}});
  auto diameter = WithVertices(std::make_unique<CRadDiaDim>(false), {{1, 1}, {1, 4}, {1, 6}});
  auto angular = WithVertices(std::make_unique<CAngDim>(), {{0, 0}, {4, 0}, {0, 4}, {3, 3}});
  auto leader = std::make_unique<CLeader>();
  for (const CFPoint& v : {CFPoint(0, 0), CFPoint(2, 2), CFPoint(4, 2)})
    leader->AddVertex(v);
  leader->SetText(QStringLiteral("NOTE"));
  struct Case {
    const char* name;
    const CDrawObject& dimension;
    double angle;
    bool appendJustified;
    bool takesLineSpacing;
  } const cases[] = {
      {"linear", *linear, 0.0, true, false},
      {"radial", *radial, kPi / 4, false, false},
      {"diameter", *diameter, kPi / 2, false, false},
      {"angular", *angular, 0.0, false, false},
      {"leader", *leader, 0.0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IDimensionObject* dimension = c.dimension.AsDimension();
    // The interface is reached through a pointer that may be null, so the test stops here before
    // it is used.
    ASSERT_NE(dimension, nullptr);
    const IDimensionObject::LetteringText stance = dimension->GetLetteringText();
    EXPECT_NEAR(stance.angle, c.angle, 1e-12);
    EXPECT_EQ(stance.appendJustified, c.appendJustified);
    EXPECT_EQ(stance.takesLineSpacing, c.takesLineSpacing);
  }
  // An aligned dimension's text lies along it, and the stance with the text.
  IDimensionObject& turned = *linear->AsDimension();
  // A copy is changed and then handed back as a whole; altering the copy alone would not turn the
  // dimension.
  DimSettings aligned = turned.GetDimSettings();
  aligned.DimDirection = LinearAlignment::kAligned;
  turned.SetDimSettings(aligned);
  // Moves the second measured point so that the slope is 2 / (2 * sqrt(3)) = 1 / sqrt(3), an angle
  // of 30 degrees or kPi / 6.
  linear->SetVertex(1, CFPoint(2 * std::sqrt(3.0), 2));
  double textAngle = 0.0;
  // The angle is taken from the text piece that the dimension itself produces. Without such a
  // piece textAngle stays 0 and the last check fails.
  for (const auto& piece : turned.GetPieceList())
    if (piece->GetTypeCode() == EntityType::kTextLine)
      textAngle = piece->GetAngle();
  EXPECT_NEAR(turned.GetLetteringText().angle, textAngle, 1e-12);
  // The check before only shows that stance and text agree; this one fixes the angle itself, so
  // both being wrong alike does not pass.
  EXPECT_NEAR(textAngle, kPi / 6, 1e-9);
}

// The value codes only a text line lists, read and then changed through the
// examine command: the lettering, the whole text, its lines.
TEST_F(EntityKindAnswersTest, TextLineExamineCodesReadAndChangeTheText) {
  auto made = CTextLine::CreateFromSettings(QStringLiteral("AB\rCD"), CTextSettings());
  made->SetVertex(0, {1, 2});
  made->SetDocument(&m_h.Document());
  CDrawObject* text = made.get();
  m_h.Objects().Add(std::move(made));
  // Captures the pointer by reference, so after the change loop assigns a new object to text, the
  // same lambda reads that one.
  const auto read = [&](int code) {
    SCOPED_TRACE(code);
    return Examine(text, QStringLiteral("1\rV%1\r").arg(code));
  };
  struct Read {
    int code;
    const char* value;
  };
  // Code 8 gives the whole text with its carriage return, while 101 and 102 give the first and
  // second line alone. Code 13 expects an empty answer.
  for (const Read& r : {Read{6, "Arial"}, Read{7, "150.0"}, Read{8, "AB\rCD"}, Read{9, "1.83"}, Read{10, "L"},
                        Read{11, "2"}, Read{12, "1.00,0.48,2.85,3.00"}, Read{101, "AB"}, Read{102, "CD"},
                        Read{13, ""}})
    EXPECT_EQ(read(r.code), QString::fromUtf8(r.value)) << r.code;

  struct Change {
    int code;
    const char* typed;
    int readCode;
    const char* value;
  };
  for (const Change& c : {Change{4, "15", 4, "15.0"}, Change{5, "2*25", 5, "50.0"}, Change{7, "200", 7, "200.0"},
                          Change{10, "r", 10, "R"}, Change{10, "x", 10, "R"}, Change{102, "EF", 8, "AB\rEF"},
                          Change{8, "ONE", 101, "ONE"}, Change{1, "0.5*3", 1, "1.50"}}) {
    SCOPED_TRACE(c.code);
    // No list is set here: the command works on the one that the preceding read left in the macro
    // processor.
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(QStringLiteral("1\rV%1\rN").arg(c.code));
    m_h.Type(QString::fromUtf8(c.typed) + u'\r');
    // Fetched again from the list after each change, so that the next read does not depend on the
    // changed text still being the same object.
    text = GetMacroProcessor().GetEntityList()[0];
    EXPECT_EQ(read(c.readCode), QString::fromUtf8(c.value)) << c.code;
  }
}

}  // namespace entity_kind_answers_test
