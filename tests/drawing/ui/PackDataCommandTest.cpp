// "PD" through the harness: erased, replaced and undone objects, objects on
// layers outside the limit and unused definitions go for good with the undo
// history; the saved drawing is smaller and holds the same live objects.
#include "support/EditExpectations.h"
#include "support/ProgramHarness.h"

#include "app/CVantroDoc.h"
#include "app/DrawingTransaction.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/CLine.h"
#include "platform/MessageBoxService.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pack_data_command_test {

// Builds a drawing with live, erased, replaced, undone and out-of-range objects, runs "PD" on it
// and compares what is left. BuildDrawing makes the mix through Define, transactions and direct
// additions to the object array. KeptRecords then gives the stored form of the objects that must
// survive, and has to be called before packing. One test answers anything but yes and expects no
// change; the other answers yes and also follows the result through a save and a reload.
class PackDataCommandTest : public ::testing::Test {
protected:
  CVantroDoc& Doc() { return m_harness.Document(); }

  // A result of 0 means that the definition was added. The assertion leaves just this helper, not
  // the caller.
  void Define(const QString& name) {
    auto definition = std::make_unique<CComponentDefinition>(name);
    definition->AddObject(std::make_unique<CLine>(CFPoint(0, 0), CFPoint(1, 1), 0, 0, 0, 0), true);
    ASSERT_EQ(Doc().AddComponentDefinition(definition), 0);
  }

  // 2,000 lines, one placement of USED, two unused definitions; the first
  // 1,000 lines erased in one step, one line replaced, one add undone, two
  // lines on layers outside the limit.
  void BuildDrawing() {
    Define(QStringLiteral("USED"));
    Define(QStringLiteral("SPARE1"));
    Define(QStringLiteral("SPARE2"));
    DrawingTransaction add = Doc().BeginTransaction(kUndoAdd);
    // Line i stands at index i and at x = i, so the steps below can pick lines by number; the
    // placement follows at index 2000.
    for (int i = 0; i < 2000; ++i)
      add.Add(std::make_unique<CLine>(CFPoint(i, 0), CFPoint(i, 1), 0, 0, 0, 0));
    add.Add(std::make_unique<CComponentPlace>(QStringLiteral("USED"), 0, CFSize(1, 1), 0.0, CFPoint(5, 5)));
    add.Commit();
    CDrawObjectPtrArray first;
    for (int i = 0; i < 1000; ++i)
      first.Add(m_harness.Objects().GetAt(i));
    DrawingTransaction erase = Doc().BeginTransaction(kUndoErase);
    erase.Erase(first);
    erase.Commit();
    DrawingTransaction change = Doc().BeginTransaction(kUndoChange);
    // Erased objects keep their place in the array until packing, so index 1500 is still the line
    // at x = 1500, and it lies outside the erased 0 to 999.
    CDrawObject* original = m_harness.Objects().GetAt(1500);
    change.Modify(original, std::make_unique<CLine>(CFPoint(1500, 0), CFPoint(1500, 2), 0, 0, 0, 0));
    change.Commit();
    DrawingTransaction undone = Doc().BeginTransaction(kUndoAdd);
    undone.Add(std::make_unique<CLine>(CFPoint(-5, 0), CFPoint(-5, 1), 0, 0, 0, 0));
    undone.Commit();
    // Takes back the add just committed, leaving the line at x = -5 as an undone object.
    ASSERT_TRUE(Doc().UndoLastLevel(false));
    // Beyond the limit: as a damaged file or an older limit leaves them.
    for (const int layer : {GetLayerLimit(), GetLayerLimit() + 7})
      m_harness.Objects().Add(std::make_unique<CLine>(CFPoint(0, layer), CFPoint(1, layer), layer, 0, 0, 0));
  }

  // The live objects on layers inside the limit, as stored.
  QByteArray KeptRecords() {
    // The array owns clones, so collecting them leaves the drawing's own objects where they are.
    CDrawObjectArray copies;
    for (const auto& object : m_harness.Objects()) {
      // Valid layers run from 0 to the limit minus 1, so an object on the limit itself is already
      // left out.
      if (!object->IsErased() && object->GetLayer() >= 0 && object->GetLayer() < GetLayerLimit())
        copies.Add(object->Clone());
    }
    return LiveStoredRecords(copies);
  }

  QTemporaryDir m_folder;
  ProgramHarness m_harness;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope{m_boxes};
};

TEST_F(PackDataCommandTest, AnythingButYesPacksNothingAndKeepsTheUndoHistory) {
  BuildDrawing();
  // The size includes erased objects, so an unchanged value shows that even those were kept.
  const qsizetype count = m_harness.Objects().GetSize();
  const int level = Doc().GetUndoManager().GetLevel();
  // A plain no, and a letter that is no answer at all.
  for (const char* answer : {"N", "x"}) {
    m_harness.TypeCommand(QStringLiteral("PD"));
    m_harness.Type(QString::fromLatin1(answer));
    m_harness.ProcessEvents();
    EXPECT_EQ(m_harness.Objects().GetSize(), count) << answer;
    EXPECT_EQ(Doc().GetUndoManager().GetLevel(), level) << answer;
    EXPECT_EQ(Doc().GetDefinitionCount(), 3) << answer;
  }
}

TEST_F(PackDataCommandTest, YesRemovesWhatIsNotLiveAndTheUnusedDefinitionsForGood) {
  BuildDrawing();
  // Must be taken before "PD", as packing changes the array it is read from.
  const QByteArray kept = KeptRecords();
  const QString before = m_folder.filePath(QStringLiteral("before.zqd"));
  const QString after = m_folder.filePath(QStringLiteral("after.zqd"));
  // Written before packing and with the same options as the later save, so the two file sizes can
  // be compared.
  ASSERT_TRUE(Doc().SaveNativeDrawing(before, false, CVantroDoc::kOwnVersion));

  m_harness.TypeCommand(QStringLiteral("PD"));
  m_harness.Type(QStringLiteral("y"));
  m_harness.ProcessEvents();

  // 1,000 erased lines and 1 replaced, 1 undone, 2 outside the limit.
  EXPECT_EQ(m_harness.Objects().GetSize(), 2001 - 1000);
  for (const auto& object : m_harness.Objects()) {
    EXPECT_EQ(object->GetEraseState(), kEraseLive);
    // With the history gone, no survivor may still refer to an undo level, including the line that
    // replaced another.
    EXPECT_EQ(object->GetUndoLevel(), 0);
    EXPECT_EQ(object->GetEraseUndoLevel(), 0);
  }
  EXPECT_EQ(LiveStoredRecords(m_harness.Objects()), kept);
  // Of the three definitions, the one with a live placement stays.
  EXPECT_EQ(Doc().GetDefinitionCount(), 1);
  EXPECT_TRUE(Doc().HasComponentDefinition(QStringLiteral("USED")));
  EXPECT_TRUE(m_harness.Prompts().join(QLatin1Char('\n')).contains(QStringLiteral("Component Definitions Removed:\nSPARE1\nSPARE2")))
      << m_harness.Prompts().join(QLatin1Char('|')).toStdString();
  // Both directions are closed: level 0 leaves no step back, and there is no redo either.
  EXPECT_EQ(Doc().GetUndoManager().GetLevel(), 0);
  EXPECT_FALSE(Doc().GetUndoManager().CanRedo());
  EXPECT_FALSE(Doc().UndoLastLevel(false)) << "nothing can be undone after packing";
  // Packing counts as a change to the drawing, so it still has to be saved.
  EXPECT_TRUE(Doc().IsModified());

  ASSERT_TRUE(Doc().SaveNativeDrawing(after, false, CVantroDoc::kOwnVersion));
  EXPECT_LT(QFileInfo(after).size(), QFileInfo(before).size());
  CVantroDoc reopened;
  ASSERT_TRUE(reopened.LoadNativeDrawing(after));
  CDrawObjectArray copies;
  // Reading the file back shows that the kept objects survive the save as well as the packing,
  // with the same stored records.
  for (const auto& object : reopened.GetObjects())
    copies.Add(object->Clone());
  EXPECT_EQ(LiveStoredRecords(copies), kept);
}

}  // namespace pack_data_command_test
