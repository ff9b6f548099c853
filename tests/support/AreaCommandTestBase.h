// The fixture of the fill and hatch command tests: a harness with known fill
// and hatch settings, a pattern of horizontal lines 0.5 apart named
// "AREATEST", scripted message boxes, and helpers that build boundaries and
// read back the last area entity.
#pragma once

#include "support/ProgramHarness.h"

#include "app/DrawingTransaction.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/CHatchPattern.h"
#include "drawing/CUndoManager.h"
#include "entities/CCircle.h"
#include "entities/CLine.h"
#include "entities/FillBoundary.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <initializer_list>

// The constructor's body runs once the harness and the box service exist, so derived tests start
// with the settings in place and need only build a boundary, type the command and read LastArea.
class AreaCommandTestBase : public testing::Test {
protected:
  static constexpr char kPatternName[] = "AREATEST";

  AreaCommandTestBase() {
    m_harness.Set(&CConfiguration::SeedFillGapTol, 0.01);
    m_harness.Set(&CConfiguration::FillColor, 3);
    m_harness.Set(&CConfiguration::HatchColor, 5);
    m_harness.Set(&CConfiguration::HatchName, QString::fromLatin1(kPatternName));
    // The two scales differ, so swapping X and Y changes the result.
    m_harness.Set(&CConfiguration::HatchScaleX, 2.0);
    m_harness.Set(&CConfiguration::HatchScaleY, 7.0);
    m_harness.Set(&CConfiguration::HatchAngle, 0.25);
    m_harness.Set(&CConfiguration::UseCurrentLayerForFills, 1);
    m_harness.Set(&CConfiguration::UseCurrentLayerForHatches, 1);
    m_harness.Set(&CConfiguration::ManualEntryMode, 1);  // typed points are absolute
    // The pattern list is global and may already exist, so it is created only when missing.
    if (!GetHatchPatterns())
      CreateConfigurationGlobals();
    CHatchPattern pattern(QString::fromLatin1(kPatternName));
    ParsePatLine(pattern, QStringLiteral("0, 0,0, 0,0.5"));
    // Removing first keeps a single pattern of this name in the list.
    GetHatchPatterns()->RemoveByName(pattern.GetName());
    GetHatchPatterns()->Add(pattern);
  }
  ~AreaCommandTestBase() override { GetHatchPatterns()->RemoveByName(QString::fromLatin1(kPatternName)); }
  AreaCommandTestBase(const AreaCommandTestBase&) = delete;
  AreaCommandTestBase& operator=(const AreaCommandTestBase&) = delete;

  // Ownership passes to the transaction and the returned pointer only refers to the object. Each
  // call commits a transaction of its own, so read Level() after building the boundary.
  CDrawObject* AddObject(std::unique_ptr<CDrawObject> object) {
    DrawingTransaction add = m_harness.Document().BeginTransaction(kUndoAdd);
    CDrawObject* added = add.Add(std::move(object));
    add.Commit();
    return added;
  }
  CDrawObject* AddLine(CFPoint a, CFPoint b) { return AddObject(std::make_unique<CLine>(a, b, 0, 0, 0, 0)); }
  // The rectangle (2, 2)-(12, 10) of four lines and a circle of radius 1.5
  // about (7, 6); answers the five objects in that order.
  std::vector<CDrawObject*> AddRingArea() {
    // Each line starts where the one before ends, and the last returns to (2, 2), so the outline
    // has no gap.
    std::vector<CDrawObject*> added = {AddLine({2, 2}, {12, 2}), AddLine({12, 2}, {12, 10}),
                                       AddLine({12, 10}, {2, 10}), AddLine({2, 10}, {2, 2})};
    // The second point lies on the circle: 8.5 - 7 gives the radius 1.5.
    added.push_back(AddObject(std::make_unique<CCircle>(CFPoint{7, 6}, CFPoint{8.5, 6}, 0, 0, 0, 0)));
    return added;
  }
  // Rectangle minus circle: 80 - 7.0686 is about 72.9314.
  static constexpr double kRingArea = 10.0 * 8.0 - 3.14159265358979323846 * 1.5 * 1.5;

  void Points(std::initializer_list<const char*> points) {
    for (const char* point : points)
      m_harness.TypeCommand(QString::fromLatin1(point));
  }
  int Level() { return m_harness.Document().GetUndoManager().GetLevel(); }
  CCommand* Running() { return m_harness.Processor().GetCurrentCommand(); }
  // Takes the last object in the list even if it is erased; null when the drawing is empty.
  CDrawObject* Last() {
    return m_harness.ObjectCount() == 0 ? nullptr : m_harness.Objects().GetAt(m_harness.ObjectCount() - 1);
  }
  CBoundedAreaObject* LastArea() { return Last() ? Last()->AsBoundedArea() : nullptr; }
  // Erased objects stay in the list, so this can be lower than ObjectCount().
  int LiveCount() {
    int count = 0;
    for (const auto& object : m_harness.Objects())
      count += object->IsErased() ? 0 : 1;
    return count;
  }

  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  // Declared after m_boxes, which it refers to, so it is destroyed first.
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};
