// Object information: pieces at a parameter, the report text of every entity
// kind, the hex dump, the dialog's builds and the commands ".X15" and "/EEX"
// through the program.
#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "app/ui/CVantroView.h"
#include "commands/CCommandProcessor.h"
#include "commands/PickListDialogs.h"
#include "commands/measure/EntityExamineCommand.h"
#include "commands/measure/HexDumpDialog.h"
#include "commands/measure/ObjectInfoCommands.h"
#include "commands/measure/ObjectListDialog.h"
#include "commands/measure/ObjectPieces.h"
#include "config/CConfiguration.h"
#include "config/DimSettings.h"
#include "config/Settings.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "entities/CAngDim.h"
#include "entities/CArc.h"
#include "entities/CBezier.h"
#include "entities/CCircle.h"
#include "entities/CComplexCurve.h"
#include "entities/CEllipse.h"
#include "entities/CEllipticalArc.h"
#include "entities/CFill.h"
#include "entities/CHatch.h"
#include "entities/CLayerTable.h"
#include "entities/CLeader.h"
#include "entities/CLinDim.h"
#include "entities/CMText.h"
#include "entities/CLine.h"
#include "entities/CParabola.h"
#include "entities/CRadDiaDim.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "commands/CMacroProcessor.h"
#include "platform/Archive.h"
#include "support/ProgramHarness.h"
#include "util/ClipboardText.h"
#include "util/ShellPrograms.h"
#include "util/CommandIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The dialog's report text carries this character on both sides of each bold run, so a comparison
// has to translate it, and plain output such as the clipboard or the scratch file must not contain
// it.
constexpr char16_t kMark = CObjectListDialog::kBold;

// Report texts are written with '|' for the bold mark.
QString Marked(QString text) {
  // The parameter is taken by value, so the replacement works on a copy. Every '|' becomes a mark,
  // which means an expected text cannot ask for a literal '|'.
  return text.replace(u'|', QChar(kMark));
}

// The first of the four zeros is the layer number; tests that need another layer build their CLine
// directly and pass 3, 4 or 5 there.
std::unique_ptr<CDrawObject> Line(CFPoint a, CFPoint b) {
  return std::make_unique<CLine>(a, b, 0, 0, 0, 0);
}

// A line whose extensions give nothing.
class CNoExtensionLine : public CLine {
public:
  using CLine::CLine;
  // Both extensions fail whatever the length asked for, while the rest behaves as in CLine. That
  // isolates how the piece functions react to a null result.
  std::unique_ptr<CDrawObject> ExtendStart(double) const override { return nullptr; }
  std::unique_ptr<CDrawObject> ExtendEnd(double) const override { return nullptr; }
};

// Takes the place of the shell launcher while a ShellLauncherScope refers to it. Requests are
// recorded and reported as successful, so the calling code runs on as if a program had opened and
// the test can inspect what was asked for.
struct RecordingLauncher : CShellLauncher {
  bool OpenUrl(const QUrl& url) override {
    opened.push_back(url);
    return true;
  }
  bool StartProgram(const QString& program, const QStringList&) override {
    started.push_back(program);
    return true;
  }
  std::vector<QUrl> opened;
  QStringList started;
};

// Finds a check box anywhere below the dialog by its item id. A missing id is recorded as a
// non-fatal failure and a dummy box is returned, so callers may use the pointer without a null
// check.
QCheckBox* CheckBox(CObjectListDialog& dialog, int id) {
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (CDialogEx::ItemId(box) == id)
      return box;
  }
  ADD_FAILURE() << "no check box " << id;
  // Static, because the pointer handed out must outlive this call.
  static QCheckBox none;
  return &none;
}

// The part of the view's picture over the world rectangle (the cursor's marks stay out).
QImage ViewPart(const CVantroView& view, const CFRect& world) {
  // The corners are converted one by one, since the view's scale and scroll position decide where
  // they land in the client area.
  const POINT a = view.WorldToClient(world.BottomLeft());
  const POINT b = view.WorldToClient(world.TopRight());
  // normalized() puts the corners in order when the world's y axis runs opposite to the client's,
  // as bottom-left then lies below top-right. copy() makes an independent image, so a picture
  // taken earlier is not altered by later painting.
  return view.GetBackingImage().copy(QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized());
}

// Gives each test its own program harness with fixed number formats, so that the expected texts do
// not depend on defaults: two decimals, decimal lengths and angles in degrees.
class ObjectInfoTest : public ::testing::Test {
protected:
  ObjectInfoTest() {
    m_h.Set(&Settings::Unit, 1);
    m_h.Set(&Settings::DecimalValue, 2);
    m_h.Set(&Settings::DecimalMode, 1);
    m_h.Set(&Settings::LeadingZeros, 1);
    m_h.Set(&Settings::ShowUnits, 0);
    m_h.Set(&Settings::AngularDegree, 1);
    m_h.Set(&Settings::UnitScale, 1.0);
    // With 0 each object gets its full block; tests of the one-line form switch this to 1
    // themselves.
    m_h.Set(&Settings::OIPartialData, 0);
    m_h.Set(&Settings::OIShowBoldColors, 1);
    m_h.Set(&Settings::Highlight, 1);
    // The macro processor is reached through a global accessor, not through the harness, so its
    // entity lists could still hold pointers from an earlier test.
    GetMacroProcessor().ClearEntityLists();
  }
  // The destructor body runs before m_h is destroyed, so the lists drop their raw pointers while
  // the objects they point to still exist.
  ~ObjectInfoTest() override { GetMacroProcessor().ClearEntityLists(); }

  // Puts an object straight into the drawing's list without a transaction. The drawing owns it;
  // the returned pointer is for looking at it and must not be deleted.
  CDrawObject* Add(std::unique_ptr<CDrawObject> object, bool selected = false) {
    CDrawObject* added = object.get();
    object->SetHighlighted(selected);
    // The id is the list size before the object is added, so the first object gets 0, the second
    // 1, and ids equal positions as long as a test does not change them.
    object->SetObjectId(int(m_h.Objects().GetSize()));
    object->SetDocument(&m_h.Document());
    m_h.Objects().Add(std::move(object));
    return added;
  }

  // A modal dialog opened by the action is answered by the script.
  template <class Dialog>
  bool AnswerDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& script) {
    // open() does not return while the modal dialog runs its own event loop, so the answer has to
    // come from a timer firing inside that loop. The result tells whether a dialog of the
    // requested class appeared at all, and callers check it.
    bool seen = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The cast gives null both when no modal widget is active and when it is of another class;
      // the timer then simply tries again a millisecond later.
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || seen)
        return;
      // Set and stopped before the script runs, because a script may process events itself and a
      // further timeout must not answer the same dialog twice.
      seen = true;
      poll.stop();
      script(*dialog);
      // A script may leave the dialog open. Rejecting it here ends the modal loop, without which
      // open() would not return.
      if (dialog->isVisible())
        dialog->reject();
    });
    poll.start();
    open();
    // Covers the case where no dialog came up and the timer is still running.
    poll.stop();
    return seen;
  }

  ProgramHarness m_h;
};

// ---- Pieces at a parameter

TEST_F(ObjectInfoTest, PiecesAtAParameterCutOrExtendACopy) {
  const CLine line({0, 0}, {10, 0});
  struct Case {
    // The parameter runs from 0 at the start to 1 at the end. On this line of length 10, t = 0.25
    // cuts at x = 2.5 and t = 1.5 extends to x = 15.
    double t;
    CFPoint upTo[2];
    CFPoint from[2];
  };
  const Case cases[] = {
      {0.5, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}},
      {0.25, {{0, 0}, {2.5, 0}}, {{2.5, 0}, {10, 0}}},
      // Outside [0, 1] both routines give the extension.
      {-0.5, {{-5, 0}, {10, 0}}, {{-5, 0}, {10, 0}}},
      {1.5, {{0, 0}, {15, 0}}, {{0, 0}, {15, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const std::unique_ptr<CDrawObject> up = CopyUpToParameter(&line, c.t);
    const std::unique_ptr<CDrawObject> from = CopyFromParameter(&line, c.t);
    // Null is a possible result, as the last part of this test shows, so both pieces are checked
    // before use.
    ASSERT_TRUE(up && from);
    CFPoint a;
    CFPoint b;
    up->GetStartPoint(a);
    up->GetEndPoint(b);
    // Comparing x is enough here because the line and all expected pieces lie on the x axis.
    EXPECT_NEAR(a.x, c.upTo[0].x, 1e-9);
    EXPECT_NEAR(b.x, c.upTo[1].x, 1e-9);
    from->GetStartPoint(a);
    from->GetEndPoint(b);
    EXPECT_NEAR(a.x, c.from[0].x, 1e-9);
    EXPECT_NEAR(b.x, c.from[1].x, 1e-9);
  }
  CFPoint end;
  line.GetEndPoint(end);
  EXPECT_EQ(end.x, 10.0);  // the object itself is not changed

  // A kind that cannot be split gives a clone from both.
  const CPointObject point(CFPoint{3, 4}, 0, 0, 0);
  // The loop runs over a temporary list of owning pointers, so the elements are taken by
  // reference; a unique_ptr cannot be copied out of it.
  for (const auto& piece : {CopyUpToParameter(&point, 0.5), CopyFromParameter(&point, 0.5)}) {
    ASSERT_TRUE(piece);
    // A different address shows that a copy came back and not the object passed in.
    EXPECT_NE(piece.get(), &point);
    EXPECT_EQ(piece->GetTypeCode(), point.GetTypeCode());
    EXPECT_EQ(piece->GetVertexX(0), 3.0);
  }
  // Extensions that give nothing: a clone up to t, nothing from t.
  const CNoExtensionLine fixed(CFPoint{0, 0}, CFPoint{10, 0}, 0, 0, 0, 0);
  for (const double t : {-0.5, 1.5}) {
    const std::unique_ptr<CDrawObject> up = CopyUpToParameter(&fixed, t);
    ASSERT_TRUE(up);
    // The length is still 10, neither 5 longer nor cut: the failed extension is replaced by an
    // unchanged clone.
    EXPECT_DOUBLE_EQ(up->GetLength(), 10.0);
    // The two functions differ here, so a caller of CopyFromParameter has to expect null for a
    // parameter outside [0, 1].
    EXPECT_EQ(CopyFromParameter(&fixed, t), nullptr);
  }
}

// ---- Report text

// The test drawing has no linetype table: linetype 0 is named "NONE".
#define kNoLinetype "0  NONE Not Found, Substituting: CONTINUOUS"
// The settings lines of a dimension with the default settings.
#define kDimSettingsLines                                                                                \
  "Direction:|horizontal|   Text size:|0.50|   Text:|in-line|   Proximity:|off|\r\n"                     \
  "Arrow type:|normal|   Length:|0.25|   Angle:|30.00°|  Location:|inside|   Display 1:|ON|   Display " \
  "2:|ON|\r\n"                                                                                           \
  "Extension offset:|0.25|   Stretch:|ON|\r\n"

// Builds one object per case, formats it with FormatObjectBlock and compares the whole block,
// spaces and line ends included. Any change to a label or a gap in the report shows up here and
// has to be matched in the table.
TEST_F(ObjectInfoTest, ReportOfEveryEntityKind) {
  // Lines of a text object are separated by a bare \r; the report writes them with \r\n, which is
  // why the expected text ends in AB\r\nCD\r\n.
  auto text = CTextLine::CreateFromSettings(QStringLiteral("AB\rCD"), CTextSettings());
  text->SetVertex(0, {1, 2});
  // The chords measure 7.00 in plan and about 7.29 in space. The expected length of 7.16 lies
  // between them, so the curve's length is a plan length and the elevations do not enter it.
  std::vector<Point3D> spatial = {{0, 0, 1}, {4, 0, 2}, {4, 3, 3}};
  // A 4 by 2 rectangle: area 8, perimeter 12, centroid (2, 1).
  const auto bounded = [](std::unique_ptr<CBoundedAreaObject> area) {
    const CFPoint corners[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    // The remainder joins the last corner back to the first, so the four edges form a closed
    // outline.
    for (int i = 0; i < 4; ++i)
      area->AddBoundaryObject(CLine(corners[i], corners[(i + 1) % 4]));
    // Called after all edges are in, since the loops are put together from the edges added so far.
    area->AssembleLoops();
    return area;
  };
  // A dimension from (0, 0) to (4, 0) with its line at (2, 2). With a second text the report
  // prints that text; with all three empty it prints the measured 4.00.
  const auto linear = [](const QString& second) {
    auto dim = std::make_unique<CLinDim>();
    dim->SetVertex(0, {0, 0});
    dim->SetVertex(1, {4, 0});
    dim->SetVertex(2, {2, 2});
    dim->SetDimTexts(QString(), second, QString());
    return dim;
  };
  struct Case {
    const char* what;
    // The object is built when its case is run, not when the table is written. That lets the table
    // stand above the loop that adds the component definitions, on which the component cases
    // depend.
    std::function<std::unique_ptr<CDrawObject>()> make;
    const char* expected;
  };
  const Case cases[] = {
      {"point", [] { return std::make_unique<CPointObject>(1.0, 2.0, 3.0, 0, 0, 0); },
       "Id# 0 :|POINT|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|1.00, 2.00,   3.00|  \r\n\r\n"},
      {"line",
       [] {
         // A 3-4-5 triangle: dX = 3 and dY = 4 give the length 5, and atan(4/3) gives 53.13°.
         return Line({1, 1}, {4, 5});
       },
       "Id# 0 :|LINE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|1.00, 1.00|  P2:|4.00, 5.00|  \r\n"
       "Length:|5.00|   Angle:|53.13°|   dX:|3.00|   dY:|4.00|\r\n\r\n"},
      {"reversed line",
       [] {
         // The same line the other way round keeps its length but turns by 180°, from 53.13° to
         // 233.13°. The angle is reported as a positive value above 180°, while dX and dY carry
         // the sign.
         return Line({4, 5}, {1, 1});
       },
       "Id# 0 :|LINE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|4.00, 5.00|  P2:|1.00, 1.00|  \r\n"
       "Length:|5.00|   Angle:|233.13°|   dX:|-3.00|   dY:|-4.00|\r\n\r\n"},
      {"arc",
       [] {
         // A half circle of radius 2. Its length, pi * 2, and its area, pi * 4 / 2, are both 6.28,
         // so equal numbers in the expected text are no slip.
         return std::make_unique<CArc>(CFPoint{2, 0}, CFPoint{0, 2}, CFPoint{-2, 0}, 0, 0, 0, 0);
       },
       "Id# 0 :|ARC|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|2.00, 0.00|  P2:|0.00, 2.00|  P3:|-2.00, 0.00|  \r\n"
       "Center:|0.00, 0.00|   Radius:|2.00|   Length:|6.28|   Area:|6.28\"|\r\n"
       "Span:|180.00°|   Start:|0.00°|   End:|180.00°|\r\n\r\n"},
      {"circle",
       [] {
         // The first point is the centre and the second lies on the circle, 3 away: circumference
         // 2 * pi * 3 = 18.85 and area pi * 9 = 28.27.
         return std::make_unique<CCircle>(CFPoint{1, 1}, CFPoint{4, 1}, 0, 0, 0, 0);
       },
       "Id# 0 :|CIRCLE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "Center:|1.00, 1.00|P1:|4.00, 1.00|\r\n"
       "Radius:|3.00|   Diam:|6.00|   Circum:|18.85|   Area:|28.27\"|\r\n\r\n"},
      {"bezier",
       [] {
         return std::make_unique<CBezier>(CFPoint{0, 0}, CFPoint{1, 1}, CFPoint{2, 1}, CFPoint{3, 0}, 0, 0, 0,
                                          0);
       },
       "Id# 0 :|BEZIER|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "Start:|0.00, 0.00|  Ctrl Pt1:|1.00, 1.00| Ctrl Pt2:|2.00, 1.00| End:|3.00, 0.00|\r\n"
       "Length:|3.45|\r\n\r\n"},
      {"curve with elevations", [&spatial] { return std::make_unique<CComplexCurve>(spatial, 0, 0, 0, 0); },
       "Id# 0 :|CURVE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|0.00, 0.00,   1.00|  P2:|4.00, 0.00,   2.00|  P3:|4.00, 3.00,   3.00|  \r\n"
       "Length:|7.16|\r\n\r\n"},
      {"ellipse",
       [] {
         // Both axes are given by their end points. The half axes 4 and 2 give the area pi * 4 * 2
         // = 25.13.
         return std::make_unique<CEllipse>(CFPoint{-4, 0}, CFPoint{4, 0}, CFPoint{0, -2}, CFPoint{0, 2}, 0, 0,
                                           0, 0);
       },
       "Id# 0 :|ELLIPSE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "Major Start:|-4.00, 0.00| Major End:|4.00, 0.00| Radius:|4.00| Angle:|0.00°|\r\n"
       "Minor Start:|0.00, -2.00| Minor End:|0.00, 2.00| Radius:|2.00|\r\n"
       "Center:|0.00, 0.00| Area:|25.13\"|   Circum:|19.38|\r\n\r\n"},
      {"parabola",
       [] {
         // The middle point is a control point that the curve does not reach: the top of the curve
         // is at (1, 1), and the length along it is 2.96.
         return std::make_unique<CParabola>(CFPoint{0, 0}, CFPoint{1, 2}, CFPoint{2, 0}, 0, 0, 0, 0);
       },
       "Id# 0 :|QUADRATIC|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "Start:|0.00, 0.00| Ctrl Pt:|1.00, 2.00| End:|2.00, 0.00|\r\n"
       "Length:|2.96|\r\n\r\n"},
      {"elliptical arc",
       [] {
         // The first four points are the ends of the axes, the last three the start, a point on
         // the way and the end. The arc covers half of the ellipse above, so its length is half of
         // 19.38, which is 9.69.
         return std::make_unique<CEllArc>(CFPoint{-4, 0}, CFPoint{4, 0}, CFPoint{0, -2}, CFPoint{0, 2},
                                          CFPoint{4, 0}, CFPoint{0, 2}, CFPoint{-4, 0}, 0, 0, 0, 0);
       },
       "Id# 0 :|ELLIPTICAL ARC|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|-4.00, 0.00|  P2:|4.00, 0.00|  P3:|0.00, -2.00|  P4:|0.00, 2.00|  P5:|4.00, 0.00|  P6:|0.00, "
       "2.00|  "
       "P7:|-4.00, 0.00|  \r\n"
       "Length:|9.69|\r\n\r\n"},
      {"text", [&text] { return text->Clone(); },
       "Id# 0 :|TEXT : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "Ref Pt:|1.00, 2.00|\r\n"
       "Height:|1.00|   Angle:|0.00°|   Aspect:|1.00|   Slant:|0.00°|\r\n"
       "Char space:|20.0%| Line space:|150.0%| Justification:|L| Proportional|ON|\r\n"
       "AB\r\nCD\r\n\r\n"},
      {"fill", [&] { return bounded(std::make_unique<CFill>()); },
       "Id# 0 :|FILL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "Ref Pt:|0.00, 0.00|\r\n"
       "Area:|8.00\"|   Perimeter:|12.00|   Centroid:|2.00,1.00|\r\n\r\n"},
      {"hatch",
       [&] {
         auto hatch = std::make_unique<CHatch>();
         hatch->SetName(QStringLiteral("ANSI31"));
         hatch->SetScaleX(2.0);
         // Angles are stored in radians and reported in degrees, here 45.00°.
         hatch->SetAngle(M_PI / 4);
         auto made = bounded(std::move(hatch));
         // bounded() returns the very object it was given, typed as the base class, so casting
         // back to CHatch is valid. The origin is set apart from the reference point, and the
         // report shows the two separately.
         static_cast<CHatch&>(*made).SetOriginPoint({1, 3});
         return made;
       },
       "Id# 0 :|HATCH|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "Ref Pt:|0.00, 0.00|  Hch Org Pt:|1.00, 3.00|\r\n"
       "Name:|ANSI31|   Scale:|2.00\"| Angle:|45.00°|\r\n"
       "Area:|8.00\"|   Perimeter:|12.00|   Centroid:|2.00,1.00|\r\n\r\n"},
      {"leader",
       [] {
         // No settings are made beyond the vertices and the text, so the arrow, shoulder and
         // justification in the expected block are those of a newly made leader.
         auto leader = std::make_unique<CLeader>();
         for (const CFPoint& v : {CFPoint(0, 0), CFPoint(2, 2), CFPoint(4, 2)})
           leader->AddVertex(v);
         leader->SetText(QStringLiteral("NOTE"));
         return leader;
       },
       "Id# 0 :|LEADER : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|2.00, 2.00|  P3:|4.00, 2.00|  \r\n"
       "Arrow type:|normal|   Length:|0.25|  Angle:|30.00°|  Use Leader Arrows:|off|   Shoulder:|1.00|\r\n"
       "Entity: |Line|   Justification: |C|  Vert Pos: |Middle Top|  Text size:|0.50|\r\n"
       "Text: NOTE\r\n\r\n"},
      {"linear dimension with texts", [&] { return linear(QStringLiteral("A")); },
       "Id# 0 :|LIN DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|2.00, 2.00|  Offset:|0.00, 0.00|  \r\n" kDimSettingsLines
       "Dim Text:  A \r\n\r\n"},
      {"linear dimension measuring", [&] { return linear(QString()); },
       "Id# 0 :|LIN DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|2.00, 2.00|  Offset:|0.00, 0.00|  \r\n" kDimSettingsLines
       "Dim Text: 4.00\"\r\n\r\n"},
      {"multi-line text",
       [] {
         auto text = std::make_unique<CMText>();
         // The rectangle is given as left, bottom, right, top; the report prints it as the lower
         // left corner (1, 2) and the upper right corner (5, 6).
         text->SetBox(CFRect(1, 2, 5, 6));
         return text;
       },
       "Id# 0 :|MTEXT|    Layer:|0|\r\nWindow: LL:|1.00, 2.00|   UR:|5.00, 6.00|\r\n\r\n\r\n"},
      {"masked multi-line text",
       [] {
         auto text = std::make_unique<CMText>();
         text->SetBox(CFRect(1, 2, 5, 6));
         // The mask adds the blotout note and one more line break before the window line; the rest
         // of the block equals the case before.
         text->SetMaskOn(true);
         return text;
       },
       "Id# 0 :|MTEXT|    Layer:|0|     Blotout: |ON|\r\n"
       "\r\nWindow: LL:|1.00, 2.00|   UR:|5.00, 6.00|\r\n\r\n\r\n"},
      {"linear dimension with moved text and a mask",
       [&] {
         auto dim = linear(QStringLiteral("A"));
         // The settings are read into a copy, changed and handed back with SetDimSettings;
         // changing s alone would leave the dimension as it was.
         DimSettings s = dim->GetDimSettings();
         s.TextOffsetX = 1.5;
         s.TextOffsetY = -0.5;
         // For a dimension the blotout note follows directly after "Ltype:" in the first line,
         // where the other dimension cases have nothing.
         s.DimBlotOut = 1;
         s.DimLayer = 0;
         s.DimColor = 0;
         dim->SetDimSettings(s);
         return dim;
       },
       "Id# 0 :|LIN DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:     Blotout: |ON|\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|2.00, 2.00|  Offset:|1.50, -0.50|  \r\n" kDimSettingsLines
       "Dim Text:  A \r\n\r\n"},
      {"radial dimension measuring",
       [] {
         // The constructor's flag selects radius (true) or diameter (false). The first vertex is
         // the centre and the second lies on the circle, so this one measures 3.00.
         auto dim = std::make_unique<CRadDiaDim>(true);
         dim->SetVertex(0, {0, 0});
         dim->SetVertex(1, {3, 0});
         dim->SetVertex(2, {5, 0});
         return dim;
       },
       "Id# 0 :|RAD DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|3.00, 0.00|  P3:|5.00, 0.00|  \r\n" kDimSettingsLines
       "Dim Text: 3.00\"\r\n\r\n"},
      {"diameter dimension measuring",
       [] {
         // The same vertices as for the radial dimension: the distance of 3 between the first two
         // is doubled to 6.00.
         auto dim = std::make_unique<CRadDiaDim>(false);
         dim->SetVertex(0, {0, 0});
         dim->SetVertex(1, {3, 0});
         dim->SetVertex(2, {5, 0});
         return dim;
       },
       "Id# 0 :|DIA DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|3.00, 0.00|  P3:|5.00, 0.00|  \r\n" kDimSettingsLines
       "Dim Text: 6.00\"\r\n\r\n"},
      {"angular dimension measuring",
       [] {
         auto dim = std::make_unique<CAngDim>();
         // The first vertex is the corner of the angle; the next two lie on the x axis and the y
         // axis, which makes 90.00°.
         dim->SetVertex(0, {0, 0});
         dim->SetVertex(1, {4, 0});
         dim->SetVertex(2, {0, 4});
         dim->SetVertex(3, {3, 3});
         return dim;
       },
       "Id# 0 :|ANG DIM : ARIAL|    Layer:|0|   Color;|0|   Width:|0|   Ltype:\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|0.00, 4.00|  P4:|3.00, 3.00|  \r\n" kDimSettingsLines
       "Dim Text: 90.00°\r\n\r\n"},
      {"contour",
       [] {
         const std::vector<CFPoint> points = {{0, 0}, {4, 1}, {8, 0}};
         auto curve = std::make_unique<CComplexCurve>(points, 0, 0, 0, 0);
         // A contour is an ordinary curve carrying extra data. The level stored under CTRLEVEL
         // appears in the heading with four decimals although the fixture asks for two.
         curve->SetXDataInt(QStringLiteral("ISCTR"), 0, 1);
         curve->SetXDataDouble(QStringLiteral("CTRLEVEL"), 0, 100.0);
         return curve;
       },
       "Id# 0 :|CURVE [CONTOUR/100.0000  TENSION=5.000]|    Layer:|0|   Color;|0|   Width:|0|   "
       "Ltype:|" kNoLinetype "|\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 1.00|  P3:|8.00, 0.00|  \r\n"
       "Length:|8.28|\r\n\r\n"},
      {"closed polyline",
       [] {
         // The last point repeats the first, which closes the outline, and the block then has an
         // area. A side of 4 makes both the length and the area 16.
         const std::vector<CFPoint> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
         auto curve = std::make_unique<CComplexCurve>(square, 0, 0, 0, 0);
         // The same class serves curves and polylines; this type is what changes the heading from
         // CURVE to POLYLINE.
         curve->SetCurveType(CComplexCurve::kBulgePolyline);
         return curve;
       },
       "Id# 0 :|POLYLINE|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|0.00, 0.00|  P2:|4.00, 0.00|  P3:|4.00, 4.00|  P4:|0.00, 4.00|  P5:|0.00, 0.00|  \r\n"
       "Length:|16.00|  Area:|16.00\"|\r\n\r\n"},
      {"surface triangle",
       [] {
         // A sloped face of area 6 * sqrt(2); plan area 6 and mean elevation 4:
         // the prism down to elevation 0 holds 24.
         const std::vector<Point3D> face = {{0, 0, 3}, {4, 0, 3}, {0, 3, 6}, {0, 0, 3}};
         auto curve = std::make_unique<CComplexCurve>(face, 0, 0, 0, 0);
         curve->SetCurveType(CComplexCurve::kBulgePolyline);
         // This entry turns the heading into "[SURFACE]" and goes with the volume. The length of
         // 12.00 is the plan outline 4 + 5 + 3, whereas the area of 8.49 is that of the sloped
         // face.
         curve->SetXDataInt(QStringLiteral("SURFTRI"), 0, 1);
         return curve;
       },
       "Id# 0 :|POLYLINE [SURFACE]|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|\r\n"
       "P1:|0.00, 0.00,   3.00|  P2:|4.00, 0.00,   3.00|  P3:|0.00, 3.00,   6.00|  P4:|0.00, 0.00,   3.00|  "
       "\r\n"
       "Length:|12.00|  Area:|8.49\"|  Volume:|24.00\"|\r\n\r\n"},
      {"numbered point",
       [] {
         auto point = std::make_unique<CPointObject>(CFPoint{1, 2}, 0, 0, 0);
         // A point object has a setter for its number; the text in the next case carries one as
         // extra data under PTNUM. Both appear at the end of the properties line, after gaps of
         // different width.
         point->SetPointNumber(QStringLiteral("17"));
         return point;
       },
       "Id# 0 :|POINT|    Layer:|0|   Color;|0|   Width:|0|   Ltype:|" kNoLinetype "|   PtNum: 17\r\n"
       "P1:|1.00, 2.00|  \r\n\r\n"},
      {"bold text with a point number",
       [&text] {
         auto copy = text->Clone();
         copy->SetXDataString(QStringLiteral("PTNUM"), 0, QStringLiteral("A5"));
         CTextSettings settings = static_cast<CTextLine&>(*copy).GetSettings();
         settings.Bold = 4;
         static_cast<CTextLine&>(*copy).SetSettings(settings);
         // The width is set to 2 and the bold value to 4, and the report shows 4: for a text the
         // reported width comes from its bold setting.
         copy->SetWidth(2);
         return copy;
       },
       "Id# 0 :|TEXT : ARIAL|    Layer:|0|   Color;|0|   Width:|4|   Ltype:|" kNoLinetype "|  PtNum: A5\r\n"
       "Ref Pt:|1.00, 2.00|\r\n"
       "Height:|1.00|   Angle:|0.00°|   Aspect:|1.00|   Slant:|0.00°|\r\n"
       "Char space:|20.0%| Line space:|150.0%| Justification:|L| Proportional|ON|\r\n"
       "AB\r\nCD\r\n\r\n"},
      {"component with attributes and the default pen",
       [&] {
         // BOX is 2 by 1; placed at a scale of 2 by 3 it is 4 wide and 3 high.
         auto place =
             std::make_unique<CComponentPlace>(QStringLiteral("BOX"), 0, CFSize(2, 3), 0.0, CFPoint(5, 6));
         // The report counts attributes, not fields: one attribute with two fields gives
         // "Attributes (1)" and then a line for each field.
         CAttribute tag;
         tag.SetName(QStringLiteral("TAG"));
         tag.AddField(QStringLiteral("NO"), QStringLiteral("17"));
         tag.AddField(QStringLiteral("BY"), QStringLiteral("AK"));
         place->AddAttribute(tag);
         return place;
       },
       "Id# 0 :|COMPONENT : BOX|    Layer:|0|   Color; (Default)   Width: (Default)   Ltype: (Default)\r\n"
       "Ref Pt:|5.00, 6.00|\r\n"
       "Scale:|X:2.00, Y:3.00| Angle:|0.00°| Width:|4.00|  Height:|3.00|\r\n"
       "Attributes (1) : |TAG|\r\n  |NO:17|\r\n  |BY:AK|\r\n\r\n"},
      {"group with its own pen, turned",
       [&] {
         // A name starting with __GROUP__ is reported as plain GROUP. The definition is 2 wide and
         // 1 high, so the quarter turn gives a width of 1.00 and a height of 2.00.
         auto place = std::make_unique<CComponentPlace>(QStringLiteral("__GROUP__7"), 0, CFSize(1, 1),
                                                        M_PI / 2, CFPoint(0, 0));
         place->SetColorIndex(5);
         // Goes with the pen values that follow. The placement before this one leaves its pen
         // alone, and its block says "(Default)" in place of the numbers.
         place->SetUseOwnLineStyle(1);
         place->SetWidth(3);
         place->SetLineType(2);
         return place;
       },
       "Id# 0 :|COMPONENT : GROUP|    Layer:|0|   Color;|5|   Width:|3|   Ltype:|2|\r\n"
       "Ref Pt:|0.00, 0.00|\r\n"
       "Scale:|X:1.00, Y:1.00| Angle:|90.00°| Width:|1.00|  Height:|2.00|\r\n\r\n"},
  };
  // The placements refer to their definitions by name, and the reported width and height come from
  // the definition's extent, so both must exist before the cases are run. A line from (0, 0) to
  // (2, 1) gives an extent of 2 by 1.
  for (const char* name : {"BOX", "__GROUP__7"}) {
    auto definition = std::make_unique<CComponentDefinition>(QString::fromLatin1(name));
    definition->AddObject(Line({0, 0}, {2, 1}), true);
    m_h.Document().GetDefinitions().Add(std::move(definition));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawObject* object = Add(c.make());
    // Every case's object stays in the drawing, so Add gives out rising ids; the expected blocks
    // are all written for id 0.
    object->SetObjectId(0);
    const QString report = CObjectListDialog::FormatObjectBlock(*object);
    // QString::replace changes the string in place, so it is done on a copy.
    QString readable = report;
    readable.replace(QChar(kMark), u'|');
    // The expected texts contain the degree sign and are therefore decoded as UTF-8.
    EXPECT_EQ(readable, QString::fromUtf8(c.expected)) << readable.toStdString();
  }
}

TEST_F(ObjectInfoTest, ReportRelabelsByLayerSkipsLongVertexListsAndShortensToOneLine) {
  m_h.Document().GetLayerTable().SetLayerName(3, QStringLiteral("Walls"));
  CDrawObject* line = Add(std::make_unique<CLine>(CFPoint{0, 0}, CFPoint{1, 0}, 3, 0, 0, 0));
  // With its colour taken from the layer, the line is labelled BYLAYER instead of Layer, and the
  // word COLOR stands in brackets.
  line->SetColorByLayer(true);
  const QString properties = CObjectListDialog::FormatPropertiesLine(*line);
  EXPECT_TRUE(properties.startsWith(Marked(QStringLiteral("BYLAYER:|3  Walls|   (COLOR);|"))))
      << properties.toStdString();
  EXPECT_TRUE(properties.contains(QStringLiteral("   Width:")));

  // A protected layer is named before a locked one.
  m_h.Set(&Settings::ActivateProtectedLayers, 1);
  CLayerTable& layers = m_h.Document().GetLayerTable();
  CDrawObject* held = Add(std::make_unique<CLine>(CFPoint{0, 0}, CFPoint{1, 0}, 4, 0, 0, 0));
  // Each row gives the layer's two flags and the text expected right after "Layer:". The last row
  // sets both, so the result shows which note wins.
  const struct {
    bool locked, protectedLayer;
    const char* note;
  } locks[] = {{false, false, "|4|   Color;"},
               {true, false, "|4| (Locked)   Color;"},
               {true, true, "|4| (Protected)   Color;"}};
  for (const auto& lock : locks) {
    layers.SetLocked(4, lock.locked);
    layers.SetProtected(4, lock.protectedLayer);
    const QString line = CObjectListDialog::FormatPropertiesLine(*held);
    // Layer 4 has no name set, so the number stands alone between the marks, unlike "3  Walls"
    // above.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Layer:") + Marked(QString::fromLatin1(lock.note))))
        << QString(line).replace(QChar(kMark), u'|').toStdString();
  }

  // Up to 24 vertices are all listed; above, P1 to P21, the count and the last.
  for (const int count : {24, 30}) {
    SCOPED_TRACE(count);
    std::vector<CFPoint> points;
    for (int i = 0; i < count; ++i)
      points.push_back({double(i), double(i % 2)});
    CComplexCurve curve(points, 0, 0, 0, 0);
    const QString text = CObjectListDialog::FormatPointsLine(curve);
    EXPECT_TRUE(text.contains(QStringLiteral("P21:")));
    // Comparing with a condition tests both directions at once: P22 must be present for 24 points
    // and absent for 30.
    EXPECT_EQ(text.contains(QStringLiteral("P22:")), count == 24);
    // The count and the label of the last point follow each other without a gap, hence "30P30:".
    EXPECT_EQ(text.contains(QStringLiteral("\r\nPoints skipped - Pt Count = 30P30:")), count == 30);
    EXPECT_TRUE(text.contains(QStringLiteral("P%1:").arg(count)));
  }

  // One line per object with Partial Data.
  m_h.Set(&Settings::OIPartialData, 1);
  QString report;
  for (int i = 0; i < 5; ++i)
    report += CObjectListDialog::FormatObjectBlock(*Add(Line({0, double(i)}, {1, double(i)})));
  report += CObjectListDialog::FormatObjectBlock(
      *Add(std::make_unique<CCircle>(CFPoint{0, 0}, CFPoint{1, 0}, 0, 0, 0, 0)));
  // Five lines and one circle, each giving exactly one line end: the circle's measurements do not
  // start a line of their own.
  EXPECT_EQ(report.count(QStringLiteral("\r\n")), 6);
  EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n")));
}

TEST_F(ObjectInfoTest, DefinitionsListingNamesPlacementsWhoseDefinitionIsMissing) {
  auto definition = std::make_unique<CComponentDefinition>(QStringLiteral("BOX"));
  definition->AddObject(Line({0, 0}, {2, 1}), true);
  m_h.Document().GetDefinitions().Add(std::move(definition));
  // Returns the placement so that a caller can change it afterwards, as is done for the erased one
  // below.
  const auto place = [&](const char* name) {
    return Add(std::make_unique<CComponentPlace>(QString::fromLatin1(name), 0, CFSize(1, 1), 0.0, CFPoint()));
  };
  place("BOX");
  place("box");  // names compare without regard to case
  // Formatted first with both placements resolved, to show that the section on missing definitions
  // is left out entirely when there is nothing to name.
  const QString complete = CObjectListDialog::FormatDefinitions(m_h.Document());
  EXPECT_TRUE(
      complete.startsWith(QStringLiteral("===========  COMPONENT DEFINITIONS  ===========\r\nBOX\r\n")));
  EXPECT_FALSE(complete.contains(QStringLiteral("MISSING")));
  EXPECT_TRUE(complete.contains(QStringLiteral("\r\n===========  FONT DEFINITIONS  ===========\r\n")));

  place("GONE");
  // An erased placement does not count as a reference, so its missing definition is not listed.
  place("LOST")->SetEraseLevel(1);
  const QString missing = CObjectListDialog::FormatDefinitions(m_h.Document());
  // The number in brackets is an object id and not a count: GONE is placed once, as the third
  // object, and so has id 2.
  EXPECT_TRUE(missing.contains(QStringLiteral(
      "BOX\r\n\r\n===========  MISSING COMPONENT DEFINITIONS (Referenced by a CP but not found in DBase) "
      "===========\r\nGONE (2)\r\n\r\n===========  FONT DEFINITIONS")))
      << missing.toStdString();
  EXPECT_FALSE(missing.contains(QStringLiteral("LOST")));
}

TEST_F(ObjectInfoTest, ReportAreasAreDecimalInSquareFeetWhereLengthsAreFeetAndInches) {
  // Unit 6 with decimal mode off writes lengths in feet and inches, which is the setting under
  // which areas need a format of their own.
  m_h.Set(&Settings::Unit, 6);
  m_h.Set(&Settings::DecimalMode, 0);
  // Radius 12 inches: an area of pi square feet, a circumference of 6' 3.40".
  const CCircle circle(CFPoint{0, 0}, CFPoint{12, 0}, 0, 0, 0, 0);
  // The area is pi * 144 = 452.39 square inches; divided by 144 it is 3.14 square feet.
  const QString text = CObjectListDialog::FormatMeasureLine(circle);
  EXPECT_TRUE(text.contains(Marked(QStringLiteral("Area:|3.14")))) << text.toStdString();
  // An area formatted like a length would begin with 3 feet, so this text must not occur.
  EXPECT_FALSE(text.contains(Marked(QStringLiteral("Area:|3'"))));
}

// ---- Hex dump

TEST_F(ObjectInfoTest, HexDumpShowsEveryByteTwentyToALine) {
  struct Case {
    QString text;
    QString dump;
  };
  const Case cases[] = {
      {QStringLiteral("AB\r\n"), QStringLiteral("41 42 0d 0a ")},
      {QString(), QString()},
      {QString(21, u'a'), QString(20 * 3, u' ').replace(QStringLiteral("   "), QStringLiteral("61 ")) +
                              QStringLiteral("\r\n61 ")},
      // Stored bytes: Windows-1252, 128 and above unsigned.
      {QStringLiteral("\u00e9\u20ac"), QStringLiteral("e9 80 ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The dump is ready once the dialog is constructed; it need not be shown.
    CHexDumpDlg dialog(c.text, QString());
    EXPECT_EQ(dialog.GetHexText(), c.dump);
  }
  // A line's stored record: its first twenty bytes on the first line.
  CLine line(CFPoint{1, 2}, CFPoint{3, 4}, 5, 0, 0, 0);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  CArchive ar(&buffer, CArchive::store);
  line.Serialize(ar);
  // The archive is closed before the bytes are read, so that the record is complete.
  ar.Close();
  const QString dump = HexDumpText(bytes);
  const QStringList lines = dump.split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  // Twenty bytes at two digits and a space each make 60 characters. At least two lines are
  // required above, so the first line is known to be a full one.
  EXPECT_EQ(lines.front().size(), 60);
  // fromHex skips spaces and line ends, so the dump can be turned back into bytes as a whole and
  // must equal the record.
  EXPECT_EQ(QByteArray::fromHex(dump.toLatin1()), bytes);
}

// ---- Dialog

TEST_F(ObjectInfoTest, DialogRestartsABuildOnlyAfterTheRunningOneReturned) {
  for (int i = 0; i < 300; ++i)
    Add(Line({0, double(i)}, {1, double(i)}), i < 120);
  // The dialog is not shown or run modally in this test; Refill is called directly and returns
  // when its building is finished.
  CObjectListDialog dialog(&m_h.Document());
  // A radio button pressed while the selection's report is pumping messages.
  int buildsWhenAsked = -1;
  bool askedWhileBuilding = false;
  int depth = 0;
  int deepest = 0;
  // The hook is called from within a build. The depth counter would reach 2 if a second build ran,
  // and called the hook, inside the first one.
  dialog.SetProgressHook([&](CObjectListDialog& d) {
    ++depth;
    deepest = std::max(deepest, depth);
    // The value -1 means not asked yet, so the change of mode is requested once, on the first
    // call.
    if (buildsWhenAsked < 0) {
      askedWhileBuilding = d.IsBuilding();
      buildsWhenAsked = d.GetBuildCount();
      // The request is only noted here. The outer Refill carries it out after the running build
      // has returned, which is why the count below must not have moved yet.
      d.Refill(CObjectListDialog::kModeAll);
      // Nothing was built inside the running build.
      EXPECT_EQ(d.GetBuildCount(), buildsWhenAsked);
    }
    --depth;
  });
  dialog.Refill(CObjectListDialog::kModeSelected);
  // Makes sure the request really came during a build; without that the following checks would
  // show nothing about nesting.
  EXPECT_TRUE(askedWhileBuilding);
  EXPECT_EQ(deepest, 1);
  // One build for the selection and one for all objects, both started by the single Refill call
  // above.
  EXPECT_EQ(dialog.GetBuildCount(), 2);
  EXPECT_EQ(dialog.GetMode(), CObjectListDialog::kModeAll);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_FALSE(dialog.IsBuilding());
  // The second build ran whole: every object once.
  EXPECT_EQ(dialog.GetReportText().count(QStringLiteral("Id# ")), 300);
  // More than 100 objects: no bolding, and the check box is off limits.
  EXPECT_TRUE(dialog.IsNoBolding());
  EXPECT_FALSE(CheckBox(dialog, CObjectListDialog::kShowBolding)->isEnabled());

  // Esc during a build stops it and keeps the text so far; Partial Data
  // changes only the setting while a build runs.
  int calls = 0;
  dialog.SetProgressHook([&](CObjectListDialog& d) {
    // Waiting for the second call lets some blocks be written before the stop, so the kept text is
    // neither empty nor complete.
    if (++calls == 2) {
      CheckBox(d, CObjectListDialog::kPartialData)->click();
      EXPECT_EQ(GetConfiguration()->OIPartialData, 1);
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers the key before it returns, so the dialog knows of the stop when the
      // build goes on.
      QApplication::sendEvent(&d, &esc);
    }
  });
  const int before = dialog.GetBuildCount();
  dialog.Refill(CObjectListDialog::kModeAll);
  // Exactly one more build: neither the click on Partial Data nor Esc started another.
  EXPECT_EQ(dialog.GetBuildCount(), before + 1);
  const int blocks = int(dialog.GetReportText().count(QStringLiteral("Id# ")));
  EXPECT_GT(blocks, 0);
  EXPECT_LT(blocks, 300);
  // A build that was stopped also counts as done.
  EXPECT_TRUE(dialog.IsDone());

  // A small set bolds again.
  m_h.Set(&Settings::OIPartialData, 0);
  // An empty hook takes the place of the one that clicks and presses Esc, so the next build runs
  // undisturbed.
  dialog.SetProgressHook({});
  // Leaves ids 0 and 1 selected, well below the number of objects at which bolding is switched
  // off.
  for (const auto& object : m_h.Objects())
    object->SetHighlighted(object->GetObjectId() < 2);
  dialog.Refill(CObjectListDialog::kModeSelected);
  EXPECT_FALSE(dialog.IsNoBolding());
  EXPECT_TRUE(CheckBox(dialog, CObjectListDialog::kShowBolding)->isEnabled());
  EXPECT_EQ(dialog.GetReportText().count(QStringLiteral("Id# ")), 2);
}

TEST_F(ObjectInfoTest, DialogPicksObjectsByIdAndShowsTheReportThroughAScratchFile) {
  for (int i = 0; i < 4; ++i)
    Add(Line({0, double(i)}, {1, double(i)}), true);
  CObjectListDialog dialog(&m_h.Document());
  dialog.Refill(CObjectListDialog::kModeSelected);
  // The text of blocks 1 and 2.
  const QString shown = dialog.ReportControl()->toPlainText();
  // The space after the number keeps "Id# 1 " from matching an id such as 10.
  const qsizetype from = shown.indexOf(QStringLiteral("Id# 1 "));
  const qsizetype to = shown.indexOf(QStringLiteral("Id# 3 "));
  QTextCursor cursor(dialog.ReportControl()->document());
  cursor.setPosition(int(from));
  // KeepAnchor leaves the other end of the selection at the start of block 1. The selection ends
  // just before block 3 and thus covers blocks 1 and 2 entirely.
  cursor.setPosition(int(to), QTextCursor::KeepAnchor);
  dialog.ReportControl()->setTextCursor(cursor);
  // Finds the objects through the ids in the selected text, fills the picked list in that order
  // and puts the selected text on the clipboard.
  dialog.SelectObjectsFromText();
  ASSERT_EQ(dialog.GetPickedObjects().GetSize(), 2);
  EXPECT_EQ(dialog.GetPickedObjects().GetAt(0)->GetObjectId(), 1);
  EXPECT_EQ(dialog.GetPickedObjects().GetAt(1)->GetObjectId(), 2);
  const QString copied = PasteTextFromClipboard();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Id# 1 :LINE    Layer:0")));
  EXPECT_FALSE(copied.contains(QChar(kMark)));

  RecordingLauncher launcher;
  // Declared after the launcher, so the scope ends first and does not outlast the object it refers
  // to.
  ShellLauncherScope scope(launcher);
  const QString path = dialog.OpenScratchFile();
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(QDir::isAbsolutePath(path));
  EXPECT_TRUE(path.startsWith(QDir::tempPath()));
  EXPECT_TRUE(path.endsWith(QStringLiteral("/Scratch.txt")));
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened.front(), QUrl::fromLocalFile(path));
  // The file is opened as a URL; no program is started by name.
  EXPECT_TRUE(launcher.started.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(file.readAll());
  // The file holds all four blocks although two are selected in the control: the whole report is
  // written, not the selection.
  EXPECT_EQ(written.count(QStringLiteral("Id# ")), 4);
  EXPECT_FALSE(written.contains(QChar(kMark)));

  // Its help is the object information command's.
  EXPECT_EQ(dialog.HelpId(), 34221);

  // Definitions list no entity blocks.
  dialog.Refill(CObjectListDialog::kModeDefinitions);
  EXPECT_TRUE(dialog.GetReportText().startsWith(QStringLiteral("===========  COMPONENT DEFINITIONS")));
  EXPECT_FALSE(dialog.GetReportText().contains(QStringLiteral("Id# ")));
}

TEST_F(ObjectInfoTest, TheReportsContextMenuOpensOnThePlatformsGestureAndWritesTheScratchFile) {
  Add(Line({0, 0}, {1, 0}), true);
  CObjectListDialog dialog(&m_h.Document());
  dialog.Refill(CObjectListDialog::kModeSelected);
  RecordingLauncher launcher;
  ShellLauncherScope scope(launcher);
  QStringList offered;
  QTimer poll;
  poll.setInterval(1);
  // Opening the menu holds up the sendEvent call below until the menu closes, so the timer looks
  // for the popup and answers it from within.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
      return;
    // Stopped before the key is sent, since handling the key can let further timeouts through.
    poll.stop();
    for (QAction* action : menu->actions())
      offered << action->text();
    // The last entry is "Notepad", the one that writes the scratch file; Return then triggers the
    // active entry.
    menu->setActiveAction(menu->actions().last());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start();
  // What the platform sends for a right button, on its press or its release.
  QWidget* viewport = dialog.ReportControl()->viewport();
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
  // The request goes to the viewport, the child widget that lies under the mouse in a scrolling
  // text control.
  QApplication::sendEvent(viewport, &request);
  poll.stop();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Copy"), QStringLiteral("Select All"),
                                  QStringLiteral("Select Object(s)"), QStringLiteral("Notepad")}));
  ASSERT_EQ(launcher.opened.size(), 1u);
  QFile file(launcher.opened.front().toLocalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file starts directly with the first block, and the marks around LINE are gone.
  EXPECT_TRUE(file.readAll().startsWith("Id# 0 :LINE"));
}

// ---- Commands

TEST_F(ObjectInfoTest, ObjectInfoMakesThePickedObjectsTheLastSelection) {
  for (int i = 0; i < 3; ++i)
    Add(Line({0, double(i)}, {1, double(i)}), true);
  // A value the command would not produce itself, so an unchanged result can be told from a count
  // of objects.
  GetMacroProcessor().SetValue(-7);
  // Closed without picking: nothing changes.
  EXPECT_TRUE(AnswerDialog<CObjectListDialog>(
      [&] {
        m_h.TypeCommand(QStringLiteral("OI"));
        m_h.ProcessEvents();
      },
      [](CObjectListDialog& d) { d.OnClose(); }));
  EXPECT_EQ(GetMacroProcessor().LastValue(), -7);
  EXPECT_TRUE(GetMacroProcessor().GetEntityList().empty());

  // Selected anew, so that the second run starts with all three objects whatever the first one
  // left.
  for (const auto& object : m_h.Objects())
    object->SetHighlighted(true);
  EXPECT_TRUE(AnswerDialog<CObjectListDialog>(
      [&] {
        m_h.TypeCommand(QStringLiteral("OI"));
        m_h.ProcessEvents();
      },
      [](CObjectListDialog& d) {
        d.Refill(CObjectListDialog::kModeSelected);
        d.ReportControl()->selectAll();
        // Picking works on the text selected in the control, so selectAll has to come first. The
        // picked objects are taken over once the dialog has closed.
        d.SelectObjectsFromText();
        d.OnClose();
      }));
  EXPECT_EQ(GetMacroProcessor().GetEntityList().size(), 3u);
  // The command's value is the number of objects picked, which a macro can read after it.
  EXPECT_EQ(GetMacroProcessor().LastValue(), 3);
  EXPECT_TRUE(m_h.Prompts().contains(QStringLiteral("3 objects are now the [Last] selected")));
  for (const auto& object : m_h.Objects())
    EXPECT_FALSE(object->IsHighlighted());
}

TEST_F(ObjectInfoTest, ObjectInfoTakesAClickedArcAndLeavesItUnhighlighted) {
  CDrawObject* arc = nullptr;
  {
    DrawingTransaction add = m_h.Document().BeginTransaction(kUndoAdd);
    auto made = std::make_unique<CArc>(CFPoint(10, 5), CFPoint(14, 9), CFPoint(18, 5), 0, 0, 0, 0);
    arc = made.get();
    add.Add(std::move(made));
    add.Commit();
  }
  // The cursor is parked outside the compared rectangle before the first picture, so its marks
  // appear in neither picture.
  m_h.MoveTo(CFPoint(1, 14));
  const CFRect around(9, 4, 19, 10);
  const QImage plain = ViewPart(m_h.View(), around);
  QString report;
  EXPECT_TRUE(AnswerDialog<CObjectListDialog>(
      [&] {
        m_h.TypeCommand(QStringLiteral("OI"));
        m_h.Click(CFPoint(14, 9));
        // Checked while the command is still collecting objects: the highlight must be there now
        // for its removal afterwards to mean anything.
        EXPECT_TRUE(arc->IsHighlighted());
        // Enter ends the picking, and the dialog opens; the script then answers it.
        m_h.Type(QStringLiteral("\r"));
        m_h.ProcessEvents();
      },
      [&](CObjectListDialog& d) {
        d.Refill(CObjectListDialog::kModeSelected);
        report = d.GetReportText();
        d.OnClose();
      }));
  // Lets outstanding painting finish before the second picture is taken.
  m_h.ProcessEvents();
  EXPECT_TRUE(report.contains(Marked(QStringLiteral(":|ARC|"))));
  EXPECT_FALSE(arc->IsHighlighted());
  EXPECT_EQ(ViewPart(m_h.View(), around), plain) << "the arc shows in its own colour again";
}

TEST_F(ObjectInfoTest, AClickAfterATypedTextPointPicksWhereItIsPressed) {
  m_h.Set(&Settings::ManualEntryMode, 1);
  {
    DrawingTransaction add = m_h.Document().BeginTransaction(kUndoAdd);
    add.Add(std::make_unique<CArc>(CFPoint(10, 5), CFPoint(14, 9), CFPoint(18, 5), 0, 0, 0, 0));
    add.Commit();
  }
  // A text on the arc's height, its point typed.
  m_h.TypeCommand(QStringLiteral("TL"));
  // The text's point and the top of the arc both have y = 9 but lie 11 apart in x. A click that
  // still used the typed point would pick the text instead of the arc.
  m_h.Type(QStringLiteral("3,9\r"));
  m_h.Type(QStringLiteral("200\r"));
  m_h.PressEscape();
  ASSERT_EQ(m_h.ObjectCount(), 2);
  CDrawObject* arc = m_h.Objects().GetAt(0);
  CDrawObject* text = m_h.Objects().GetAt(1);
  m_h.TypeCommand(QStringLiteral("OI"));
  m_h.Click(CFPoint(14, 9));
  EXPECT_TRUE(arc->IsHighlighted());
  EXPECT_FALSE(text->IsHighlighted());
  // Leaves the command before Enter is given, so no dialog opens.
  m_h.PressEscape();
}

TEST_F(ObjectInfoTest, ObjectInfoTakesAWindowOfTypedCorners) {
  {
    DrawingTransaction add = m_h.Document().BeginTransaction(kUndoAdd);
    add.Add(Line({2, 2}, {5, 2}));
    add.Add(Line({2, 4}, {5, 4}));
    add.Add(Line({12, 4}, {15, 4}));  // outside the window
    add.Commit();
  }
  QString report;
  EXPECT_TRUE(AnswerDialog<CObjectListDialog>(
      [&] {
        m_h.TypeCommand(QStringLiteral("OI"));
        // The two typed points are opposite corners of the selection window, from (1, 1) to (8,
        // 6); the Enter after them ends the selection.
        m_h.Type(QStringLiteral("1,1\r"));
        m_h.Type(QStringLiteral("8,6\r"));
        m_h.Type(QStringLiteral("\r"));
        m_h.ProcessEvents();
      },
      [&](CObjectListDialog& d) {
        d.Refill(CObjectListDialog::kModeSelected);
        // The script does not close the dialog, so AnswerDialog rejects it. The command must end
        // and clear the highlights in that case too.
        report = d.GetReportText();
      }));
  EXPECT_EQ(report.count(QStringLiteral("Id# ")), 2) << report.toStdString();
  EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr);
  for (const auto& object : m_h.Objects())
    EXPECT_FALSE(object->IsHighlighted());
}

TEST_F(ObjectInfoTest, EntityExamineReadsAndChangesOneDatum) {
  m_h.RegisterCommand(QStringLiteral("/EEX"), CommandIds::kSlashEEX, RUNTIME_CLASS(CEntityExamineCommand));
  CDrawObject* line = Add(Line({0, 0}, {4, 0}));
  auto made = CTextLine::CreateFromSettings(QStringLiteral("FIRST\rSECOND"), CTextSettings());
  CDrawObject* text = Add(std::move(made));
  CDrawObjectPtrArray list;
  list.Add(line);
  list.Add(text);
  // The line is entered twice on purpose, as entries 1 and 3, to show below that a change replaces
  // it in both places.
  list.Add(line);
  GetMacroProcessor().SetEntityListFromArray(list);
  CMacroProcessor& macro = GetMacroProcessor();

  struct Read {
    const char* typed;
    double value;
  };
  // The number typed first is a position in the entity list counted from 1, not an object id: 2
  // means the text.
  for (const Read& r : {Read{"1\rE", 2}, Read{"2\rE", 24}, Read{"1\rN", 2}}) {
    SCOPED_TRACE(r.typed);
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(QString::fromLatin1(r.typed));
    EXPECT_EQ(macro.LastValue(), r.value);
    // These queries end the command by themselves, without a further key.
    EXPECT_EQ(m_h.Processor().GetCurrentCommandId(), 0u);
  }
  // Value codes of a text: its lines.
  m_h.TypeCommand(QStringLiteral("/EEX"));
  m_h.Type(QStringLiteral("2\rV101\r"));
  EXPECT_EQ(macro.LastString(), QStringLiteral("FIRST"));
  // After a value has been read the command still waits for an answer, so it is given one before
  // the next command is typed.
  m_h.Type(QStringLiteral("A"));
  m_h.TypeCommand(QStringLiteral("/EEX"));
  // The text has two lines, so the code for a third gives an empty string.
  m_h.Type(QStringLiteral("2\rV103\r"));
  EXPECT_EQ(macro.LastString(), QString());
  m_h.PressEscape();

  // A colour change replaces the entity, in every list entry, in one level.
  const int level = m_h.Document().GetUndoManager().GetLevel();
  m_h.TypeCommand(QStringLiteral("/EEX"));
  m_h.Type(QStringLiteral("1\rC"));
  // The colour list opens beside the prompt.
  ASSERT_NE(m_h.Processor().GetCurrentCommand(), nullptr);
  EXPECT_NE(m_h.Processor().GetCurrentCommand()->ListDialogs().GetListDialog(CommandListDialogs::kColor),
            nullptr);
  m_h.Type(QStringLiteral("5\r"));
  // The replacement and the list update together cost a single undo step.
  EXPECT_EQ(m_h.Document().GetUndoManager().GetLevel(), level + 1);
  const std::vector<CDrawObject*> entries = macro.GetEntityList();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NE(entries[0], line);
  EXPECT_EQ(entries[0], entries[2]);
  EXPECT_EQ(entries[0]->GetColorIndex(), 5);
  // The old line is marked erased and stays in the drawing, so the pointer can still be read here.
  EXPECT_TRUE(line->IsErased());

  // A new text height, typed as an expression in feet and inches: read as
  // decimal inches, through the formula parser only; the unit comes back.
  m_h.Set(&Settings::Unit, 6);
  RecordingLauncher launcher;
  ShellLauncherScope scope(launcher);
  m_h.TypeCommand(QStringLiteral("/EEX"));
  m_h.Type(QStringLiteral("2\rV2\rN"));
  // Under feet and inches the 6 could be taken as feet; the stored height of 6.0 shows that it was
  // read as inches.
  m_h.Type(QStringLiteral("2*3\r"));
  // The command changes the unit while reading the value, so it has to be back at 6 when it is
  // done.
  EXPECT_EQ(GetConfiguration()->Unit, 6);
  // Fetched from the list again, since the change put a new object there in place of the one in
  // text.
  const auto* changed = static_cast<const CTextLine*>(macro.GetEntityList()[1]);
  EXPECT_DOUBLE_EQ(changed->GetSettings().CharSize.cy, 6.0);
  const QString marker = QDir::temp().absoluteFilePath(QStringLiteral("eex-should-not-exist"));
  m_h.TypeCommand(QStringLiteral("/EEX"));
  m_h.Type(QStringLiteral("2\rV1\rN"));
  // Not a formula, so it must have no effect outside the drawing: no file appears and the launcher
  // has nothing recorded.
  m_h.Type(QStringLiteral("$(touch %1)\r").arg(marker));
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_TRUE(launcher.opened.empty());
  EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(ObjectInfoTest, EntityExamineReadsAndSetsPlacementAndArcValues) {
  m_h.RegisterCommand(QStringLiteral("/EEX"), CommandIds::kSlashEEX, RUNTIME_CLASS(CEntityExamineCommand));
  // The drawing has no definition named BOX in this test; scale, angle and name are read from the
  // placement itself.
  CDrawObject* placement =
      Add(std::make_unique<CComponentPlace>(QStringLiteral("BOX"), 0, CFSize(2, 1), 0.0, CFPoint(1, 1)));
  // A half circle of radius 5: area 39.27 square inches.
  CDrawObject* arc = Add(std::make_unique<CArc>(CFPoint{40, 0}, CFPoint{45, 5}, CFPoint{50, 0}, 0, 0, 0, 0));
  CDrawObjectPtrArray list;
  list.Add(placement);
  list.Add(arc);
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetEntityListFromArray(list);
  // Reads one value and answers the waiting prompt afterwards, so every call starts with no
  // command running.
  const auto read = [&](const QString& typed) {
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(typed);
    const QString value = macro.LastString();
    m_h.Type(QStringLiteral("A"));
    return value;
  };
  // Scales are written with six decimals, independent of the fixture's two.
  EXPECT_EQ(read(QStringLiteral("1\rV1\r")), QStringLiteral("2.000000"));
  EXPECT_EQ(read(QStringLiteral("1\rV4\r")), QStringLiteral("BOX"));
  // A placement has no value under this code; the result is an empty string and not an error.
  EXPECT_EQ(read(QStringLiteral("1\rV9\r")), QString());
  EXPECT_EQ(read(QStringLiteral("2\rV2\r")), QStringLiteral("5.00"));
  // The area of the half circle is pi * 25 / 2 = 39.27.
  EXPECT_EQ(read(QStringLiteral("2\rV5\r")), QStringLiteral("39.27"));
  // Lengths follow the macro decimal places when they are the larger.
  m_h.Set(&Settings::MacroDecimalValue, 4);
  EXPECT_EQ(read(QStringLiteral("2\rV2\r")), QStringLiteral("5.0000"));
  m_h.Set(&Settings::MacroDecimalValue, 0);

  // Changes one value of entry 1 and returns the entry as it is afterwards. Each change may put a
  // new object in the list, so pointers from earlier calls should not be used as the current
  // state.
  const auto set = [&](const QString& code, const QString& value) {
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(QStringLiteral("1\rV") + code + QStringLiteral("\rN"));
    m_h.Type(value + u'\r');
    return static_cast<const CComponentPlace*>(macro.GetEntityList()[0]);
  };
  // Values may be typed as expressions: 1.5 * 2 sets the Y scale to 3.
  EXPECT_DOUBLE_EQ(set(QStringLiteral("2"), QStringLiteral("1.5*2"))->GetScale().cy, 3.0);
  // The angle is typed in degrees and stored in radians.
  EXPECT_DOUBLE_EQ(set(QStringLiteral("3"), QStringLiteral("90"))->GetAngle(), M_PI / 2);
  const CComponentPlace* named = set(QStringLiteral("4"), QStringLiteral("OTHER"));
  // The name can be read through code 4 but not changed; the placement keeps BOX.
  EXPECT_EQ(named->GetName(), QStringLiteral("BOX"));
  // The X scale from the start has come through all the changes, so each one copies the values it
  // does not touch.
  EXPECT_DOUBLE_EQ(named->GetScale().cx, 2.0);
  EXPECT_TRUE(placement->IsErased());
}

TEST_F(ObjectInfoTest, EntityExamineReadsAndSetsDimensionAndLeaderValues) {
  m_h.RegisterCommand(QStringLiteral("/EEX"), CommandIds::kSlashEEX, RUNTIME_CLASS(CEntityExamineCommand));
  auto made = std::make_unique<CLinDim>();
  made->SetVertex(0, {0, 0});
  // The second point lies to the left of the first, which is what gives the reading of 180.0 for
  // the direction below.
  made->SetVertex(1, {-4, 0});
  made->SetVertex(2, {-2, 2});
  made->SetDimTexts(QString(), QStringLiteral("PRE"), QString());
  CDrawObject* dimension = Add(std::move(made));
  auto leaderMade = std::make_unique<CLeader>();
  // The last segment runs from (2, 2) to (3, 2): one unit long, the shoulder of 1.00, and pointing
  // right.
  for (const CFPoint& v : {CFPoint(0, 0), CFPoint(2, 2), CFPoint(3, 2)})
    leaderMade->AddVertex(v);
  leaderMade->SetText(QStringLiteral("NOTE"));
  CDrawObject* leader = Add(std::move(leaderMade));
  CDrawObjectPtrArray list;
  list.Add(dimension);
  list.Add(leader);
  CMacroProcessor& macro = GetMacroProcessor();
  macro.SetEntityListFromArray(list);
  // Takes the entity's place in the list, counted from 1, and a value code. Escape ends the
  // command that is still waiting after the value.
  const auto read = [&](int entity, int code) {
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(QStringLiteral("%1\rV%2\r").arg(entity).arg(code));
    const QString value = macro.LastString();
    m_h.PressEscape();
    return value;
  };
  // The N after the code asks for a new value, and the Enter after that value completes the
  // change.
  const auto set = [&](int entity, int code, const QString& typed) {
    m_h.TypeCommand(QStringLiteral("/EEX"));
    m_h.Type(QStringLiteral("%1\rV%2\rN").arg(entity).arg(code));
    m_h.Type(typed + QLatin1Char('\r'));
  };

  struct Read {
    int entity;
    int code;
    const char* value;
  };
  const Read reads[] = {
      {1, 1, "0.50"},        // text size
      {1, 4, "P"},           // nothing behind it
      {1, 6, "1"},           // text in line
      {1, 16, "IN"},         // unit
      {1, 17, "3"},          // only the second text
      {1, 18, "PRE"},        //
      {1, 21, "0"},          // arrow type
      {1, 35, "180.0"},      // horizontal, drawn leftwards
      {1, 36, "2"},          // horizontal
      {1, 37, "1.0000000"},  //
      {1, 40, ""},           // no such code
      {2, 1, "1.00"},        // shoulder
      {2, 7, "P"},           //
      {2, 9, "NOTE"},        //
      {2, 10, "1"},          // the last segment goes right
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(QStringLiteral("entity %1 code %2").arg(r.entity).arg(r.code).toStdString());
    EXPECT_EQ(read(r.entity, r.code), QString::fromLatin1(r.value));
  }

  // Changes go to a copy that takes the entity's place in the list.
  set(1, 11, QStringLiteral("9"));  // out of range: unchanged
  set(1, 1, QStringLiteral("0.5*3"));
  set(1, 36, QStringLiteral("3"));
  set(1, 19, QStringLiteral("POST"));
  // Fetched after all four changes, because the entry in the list is replaced by a changed copy.
  const auto* changed = macro.GetEntityList()[0]->AsDimension();
  ASSERT_NE(changed, nullptr);
  EXPECT_TRUE(dimension->IsErased());
  EXPECT_EQ(changed->GetDimSettings().DimDecimalValue, 2);
  // 0.5 * 3 = 1.5, so expressions work for dimension values as well.
  EXPECT_DOUBLE_EQ(changed->GetDimSettings().DimTextSize, 1.5);
  // The code's numbers differ from the stored ones: 3 was typed and 1 is stored.
  EXPECT_EQ(changed->GetDimSettings().DimDirection, 1);  // vertical
  QString first, second, third;
  changed->GetDimTexts(first, second, third);
  // Code 19 sets the third text and leaves the second as it was.
  EXPECT_EQ(second + u'|' + third, QStringLiteral("PRE|POST"));

  set(2, 10, QStringLiteral("0"));  // the last segment turned left, as long as before
  set(2, 4, QStringLiteral("0.5"));
  const CDrawObject* turned = macro.GetEntityList()[1];
  // The segment started at (2, 2) and was 1 long, so turned to the left it ends at (2 - 1, 2) =
  // (1, 2).
  CFPoint end = turned->Vertex(2);
  EXPECT_EQ(end, CFPoint(1, 2));
  EXPECT_DOUBLE_EQ(turned->AsDimension()->GetDimSettings().ArrowLength, 0.5);
  EXPECT_EQ(m_h.Processor().GetCurrentCommand(), nullptr);
}

}  // namespace
