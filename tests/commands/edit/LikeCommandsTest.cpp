// The like-picks on the program harness: "=" (or "A") at a step that asks for
// a value starts the like command over the asking command; the object picked
// gives the value as if it had been typed. The property changes take a whole
// object's colour, layer, linetype and width; the pick lists beside their
// value prompts hand a picked name over the same way.
#include "support/ProgramHarness.h"

#include "commands/CCommandProcessor.h"
#include "commands/PickListDialogs.h"
#include "commands/NameListDialogs.h"
#include "commands/edit/WindowEditBase.h"
#include "config/ConfigServices.h"
#include "config/Warnings.h"
#include "drawing/CUndoManager.h"
#include "entities/CArc.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/CPointObject.h"
#include "entities/CTextLine.h"
#include "geometry/CFSize.h"
#include "geometry/GeomConstants.h"
#include "util/UtilServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// Named: the unity build puts the files of this folder together.
namespace like_commands_test {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kSourceLayer = 6;
constexpr int kSourceWidth = 5;
constexpr int kSourceLineType = 2;

// A main window exists, so warnings reach the prompt line.
class LikeWindowedServices : public ConfigServices {
public:
  bool MainWindowExists() override { return true; }
};

class LikeCommandsTest : public testing::Test {
protected:
  LikeCommandsTest()
      : m_services(SetConfigServices(&m_windowed)),
        m_prompt(SetPromptLineHandler([this](const QString& text) { m_shown << text; })) {
    NewHarness();
  }
  ~LikeCommandsTest() override {
    m_harness.reset();
    SetPromptLineHandler(m_prompt);
    SetConfigServices(m_services);
  }
  LikeCommandsTest(const LikeCommandsTest&) = delete;
  LikeCommandsTest& operator=(const LikeCommandsTest&) = delete;

  void NewHarness() {
    m_harness.reset();
    m_harness = std::make_unique<ProgramHarness>();
    H().Set(&CConfiguration::Unit, 1);
    H().Set(&CConfiguration::UnitScale, 1.0);
    H().Set(&CConfiguration::ManualEntryMode, 1);
    H().Set(&CConfiguration::AllLayerEdit, 1);
    H().Set(&CConfiguration::Highlight, 1);
    H().Set(&CConfiguration::SnapToGrid, 0);
    H().Set(&CConfiguration::WarningObjectNotFound, kWarningPromptLine);
    H().Set(&CConfiguration::WarningsSuppressed, 0);
    H().Set(&CConfiguration::WarningBeep, 0);
    H().Set(&CConfiguration::OrthoAngle, 0.0);
    CWindowBaseCommand::ResetStoredWindowAngle();
    m_shown.clear();
  }

  // The edited objects (selected or not) below the source line at y 12, the last object.
  void AddDrawing(bool selected) {
    std::vector<std::unique_ptr<CDrawObject>> objects;
    objects.push_back(std::make_unique<CLine>(CFPoint(2.0, 2.0), CFPoint(8.0, 3.0), 1, RGB(255, 0, 0), 1, 0));
    objects.push_back(
        std::make_unique<CCircle>(CFPoint(12.0, 4.0), CFPoint(13.0, 4.0), 1, kColorByLayer, 0, 0));
    objects.push_back(std::make_unique<CArc>(CFPoint(4.0, 7.0), CFPoint(3.0, 8.0), CFPoint(2.0, 7.0), 2,
                                             RGB(0, 0, 255), 3, 0));
    objects.push_back(std::make_unique<CTextLine>(QStringLiteral("Abc"), QStringLiteral("MAIN"), 1, 7,
                                                  CFSize(1.0, 1.0), 0.0, CFPoint(10.0, 7.0)));
    objects.push_back(std::make_unique<CPointObject>(CFPoint(15.0, 8.0), 1, 0, 0));
    for (auto& object : objects) {
      object->SetHighlighted(selected);
      H().Objects().Add(std::move(object));
    }
    H().Objects().Add(std::make_unique<CLine>(CFPoint(2.0, 12.0), CFPoint(8.0, 12.0), kSourceLayer, kGreen,
                                              kSourceWidth, kSourceLineType));
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  }

  std::vector<CDrawObject*> Live() {
    std::vector<CDrawObject*> live;
    for (const auto& object : H().Objects()) {
      if (!object->IsErased())
        live.push_back(object.get());
    }
    return live;
  }

  // Each answer followed by Enter; a single letter or "=" goes without one.
  void Answer(const QStringList& answers) {
    for (const QString& answer : answers) {
      const bool key = answer.size() == 1 && (answer.at(0).isLetter() || answer.at(0) == QLatin1Char('='));
      H().Type(key ? answer : answer + QLatin1Char('\r'));
    }
    H().ProcessEvents();
  }

  CCommand* Running() { return H().Processor().GetCurrentCommand(); }
  int Level() { return H().Document().GetUndoManager().GetLevel(); }

  ProgramHarness& H() { return *m_harness; }

  std::unique_ptr<ProgramHarness> m_harness;
  QStringList m_shown;

private:
  LikeWindowedServices m_windowed;
  ConfigServices* m_services;
  PromptLineFn m_prompt;
};

void ExpectLikeSource(const CDrawObject& object, const CDrawObject& source) {
  EXPECT_EQ(object.GetLayer(), kSourceLayer);
  EXPECT_EQ(object.GetColorIndex(), source.GetColorIndex());
  EXPECT_EQ(object.GetWidth(), kSourceWidth);
  EXPECT_EQ(object.GetDrawLineType(), kSourceLineType);
}

// The whole-object like-pick in each change command: every edited object
// takes the picked object's colour, layer, linetype and width at Enter.
TEST_F(LikeCommandsTest, AWholeObjectLikePickGivesEveryEditedObjectThePickedObjectsProperties) {
  struct Case {
    const char* what;
    const char* code;
    bool selected;
    std::vector<CFPoint> before;  // clicks before the like option
    const char* option;
    size_t edited;  // the first objects of the drawing that change
  };
  const std::vector<Case> cases = {
      {"selection change by A", "CG", true, {}, "A", 5},
      {"selection change by =", "CG", true, {}, "=", 5},
      {"drawing change by A", "DG", false, {}, "A", 6},
      {"object change by =", "OG", false, {CFPoint(5.0, 2.5)}, "=", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddDrawing(c.selected);
    std::vector<std::unique_ptr<CDrawObject>> originals;
    for (CDrawObject* object : Live())
      originals.push_back(object->Clone());
    const int level = Level();

    H().TypeCommand(QString::fromLatin1(c.code));
    for (const CFPoint& click : c.before)
      H().Click(click);
    Answer({QString::fromLatin1(c.option)});
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetTitle(), QStringLiteral(": Like"));
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick object to Match> "));
    H().Click(CFPoint(5.0, 12.0));
    ASSERT_NE(Running(), nullptr) << "back at the change command";
    EXPECT_NE(Running()->GetTitle(), QStringLiteral(": Like"));
    EXPECT_EQ(Level(), level) << "nothing changes before Enter";
    Answer({QString()});
    ASSERT_EQ(Running(), nullptr);
    EXPECT_EQ(Level(), level + 1);

    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), originals.size());
    // The copies join at the end, in the order of the edited objects.
    const size_t kept = live.size() - c.edited;
    for (size_t i = 0; i < live.size(); ++i) {
      const bool edited = i >= kept;
      const CDrawObject& original = *originals[edited ? i - kept : c.edited + i];
      SCOPED_TRACE(original.GetTypeCode());
      EXPECT_EQ(live[i]->GetTypeCode(), original.GetTypeCode());
      if (edited) {
        ExpectLikeSource(*live[i], *originals[5]);
      } else {
        EXPECT_EQ(live[i]->GetLayer(), original.GetLayer()) << "left alone";
        EXPECT_EQ(live[i]->GetColor(), original.GetColor()) << "left alone";
      }
    }
  }
}

// "=" at one value's prompt takes only that value of the picked object.
TEST_F(LikeCommandsTest, AValueLikePickTakesThatOneValue) {
  struct Case {
    const char* what;
    const char* option;
    std::function<void(const CDrawObject& changed, const CDrawObject& before)> expect;
  };
  const std::vector<Case> cases = {
      {"colour", "C",
       [](const CDrawObject& changed, const CDrawObject& before) {
         EXPECT_EQ(changed.GetColorIndex(),
                   CLine(CFPoint(0.0, 0.0), CFPoint(1.0, 0.0), 0, kGreen, 0, 0).GetColorIndex());
         EXPECT_EQ(changed.GetWidth(), before.GetWidth());
         EXPECT_EQ(changed.GetLayer(), before.GetLayer());
       }},
      {"layer", "Y",
       [](const CDrawObject& changed, const CDrawObject& before) {
         EXPECT_EQ(changed.GetLayer(), kSourceLayer);
         EXPECT_EQ(changed.GetColor(), before.GetColor());
       }},
      {"width", "W",
       [](const CDrawObject& changed, const CDrawObject& before) {
         EXPECT_EQ(changed.GetWidth(), kSourceWidth);
         EXPECT_EQ(changed.GetLayer(), before.GetLayer());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    AddDrawing(false);
    const std::unique_ptr<CDrawObject> before = H().Objects().GetAt(0)->Clone();
    H().TypeCommand(QStringLiteral("OG"));
    H().Click(CFPoint(5.0, 2.5));
    Answer({QString::fromLatin1(c.option)});
    // At a value prompt "=" waits for Enter like any typed value.
    H().Type(QStringLiteral("=\r"));
    ASSERT_NE(Running(), nullptr);
    ASSERT_EQ(Running()->GetTitle(), QStringLiteral(": Like"));
    H().Click(CFPoint(5.0, 12.0));
    Answer({QString()});
    ASSERT_EQ(Running(), nullptr);
    const std::vector<CDrawObject*> live = Live();
    ASSERT_EQ(live.size(), 6u);
    c.expect(*live.back(), *before);
  }
}

TEST_F(LikeCommandsTest, SizeAndAngleComeFromTheObjectUnderThePick) {
  // The size of a 3-4-5 line becomes the fillet radius.
  H().Objects().Add(std::make_unique<CLine>(CFPoint(1.0, 1.0), CFPoint(4.0, 5.0), 0, 0, 0, 0));
  // A line at 120 degrees; a window matched to it turns by 30.
  H().Objects().Add(
      std::make_unique<CLine>(CFPoint(12.0, 2.0), CFPoint(10.0, 2.0 + 2.0 * std::sqrt(3.0)), 0, 0, 0, 0));
  H().Document().InvalidateExtents();
  H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
  H().Set(&CConfiguration::FilletRadius, 1.0);

  H().TypeCommand(QStringLiteral("FR"));
  H().Type(QStringLiteral("=\r"));
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick object to extract Size> "));
  H().Click(CFPoint(2.5, 3.0));
  EXPECT_EQ(Running(), nullptr);
  EXPECT_NEAR(GetSettingValues()->FilletRadius, 5.0, 1e-7);

  // Picked near its first end the angle points there (300); near the other, 120: both give 30.
  for (const CFPoint& pick : {CFPoint(11.9, 2.2), CFPoint(10.1, 5.3)}) {
    H().TypeCommand(QStringLiteral("WM"));
    auto* window = dynamic_cast<CWindowBaseCommand*>(Running());
    ASSERT_NE(window, nullptr);
    H().Type(QStringLiteral("="));
    H().ProcessEvents();
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick object to extract Angle> "));
    H().Click(pick);
    ASSERT_EQ(Running(), window);
    EXPECT_TRUE(window->IsRotated());
    EXPECT_NEAR(window->GetWindowAngle(), kPi / 6.0, 1e-9);
    H().PressEscape();
    H().ProcessEvents();
  }

  // Nothing under the pick: the angle is 0 and the window stays a rectangle.
  H().TypeCommand(QStringLiteral("WM"));
  auto* window = dynamic_cast<CWindowBaseCommand*>(Running());
  ASSERT_NE(window, nullptr);
  window->SetWindowAngleDegrees(45.0);
  H().Type(QStringLiteral("="));
  H().ProcessEvents();
  H().Click(CFPoint(18.0, 13.0));
  ASSERT_EQ(Running(), window);
  EXPECT_FALSE(window->IsRotated());
  EXPECT_TRUE(m_shown.contains(QStringLiteral("[Object not found - angle set to 0.0]")));
  H().PressEscape();
}

// "=" in the line command picks a bearing: the picked line's direction toward
// the end nearer the pick and its length become the next segment.
TEST_F(LikeCommandsTest, ABearingPickGivesTheLineCommandTheLinesDirectionAndLength) {
  struct Case {
    const char* what;
    CFPoint pick;
    CFPoint start;
    CFPoint end;
  };
  const Case cases[] = {
      {"near the last vertex", {12.94, 5.92}, {2.0, 2.0}, {5.0, 6.0}},
      {"near the first vertex", {10.06, 2.08}, {5.0, 9.0}, {2.0, 5.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewHarness();
    H().Objects().Add(std::make_unique<CLine>(CFPoint(10.0, 2.0), CFPoint(13.0, 6.0), 0, 0, 0, 0));
    H().Document().InvalidateExtents();
    H().ShowWorld(CFRect(0.0, 0.0, 20.0, 15.0));
    H().TypeCommand(QStringLiteral("LI"));
    H().Type(QStringLiteral("%1,%2\r").arg(c.start.x).arg(c.start.y));
    H().Type(QStringLiteral("=\r"));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Running()->GetPrompt(), QStringLiteral("Pick Line object to extract Bearing> "));
    H().Click(c.pick);
    H().PressKey(Qt::Key_Return);
    ASSERT_EQ(H().ObjectCount(), 2);
    const CDrawObject& segment = *H().Objects().GetAt(1);
    EXPECT_NEAR(segment.Vertex(0).x, c.start.x, 1e-9);
    EXPECT_NEAR(segment.Vertex(0).y, c.start.y, 1e-9);
    EXPECT_NEAR(segment.Vertex(1).x, c.end.x, 1e-9);
    EXPECT_NEAR(segment.Vertex(1).y, c.end.y, 1e-9);
    H().PressEscape();
  }
}

TEST_F(LikeCommandsTest, APickInTheValueListIsTakenAsTypedAndClosesTheList) {
  struct Case {
    const char* option;
    int kind;
    const char* name;
    std::function<void(const CDrawObject&)> expect;
  };
  const std::vector<Case> cases = {
      {"C", CommandListDialogs::kColor, "3", [](const CDrawObject& o) { EXPECT_EQ(o.GetColorIndex(), 3); }},
      {"W", CommandListDialogs::kWidth, "4", [](const CDrawObject& o) { EXPECT_EQ(o.GetWidth(), 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    NewHarness();
    AddDrawing(false);
    H().TypeCommand(QStringLiteral("OG"));
    H().Click(CFPoint(5.0, 2.5));
    Answer({QString::fromLatin1(c.option)});
    CCommand* change = Running();
    ASSERT_NE(change, nullptr);
    CNameListDialog* list = change->ListDialogs().GetListDialog(c.kind);
    ASSERT_NE(list, nullptr) << "the list opens with the value prompt";
    list->Pick(QString::fromLatin1(c.name));
    EXPECT_EQ(change->ListDialogs().GetListDialog(c.kind), nullptr);
    EXPECT_FALSE(change->IsWaitingForValue()) << "the value was taken";
    Answer({QString()});
    ASSERT_EQ(Running(), nullptr);
    c.expect(*Live().back());
  }
}

}  // namespace like_commands_test
