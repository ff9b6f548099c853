// The main frame's services: layer bit sets at the edge of the layer range,
// the saved layer table around a reference edit, and the busy counter.
#include "app/MainFrameServices.h"

#include "app/CVantroDoc.h"
#include "app/ObjectQuickLists.h"
#include "config/Settings.h"
#include "entities/DrawObjectTestSupport.h"
#include "support/DocumentTestAccess.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the parts of the frame that the services reach through virtual calls: one call is
// answered from a flag, the other two are only counted, so a test can tell whether and how often a
// reset reached the references.
class RecordingServices : public MainFrameServices {
public:
  using MainFrameServices::MainFrameServices;
  // The answer given to the services when they ask whether a command is running; a test raises it
  // to see which requests are turned down meanwhile.
  bool commandBusy = false;
  int xrefResets = 0;
  int xrefEditClears = 0;

protected:
  bool IsCommandProcessorBusy() override { return commandBusy; }
  void ResetXRefObjects() override { ++xrefResets; }
  void ClearXRefEditValue() override { ++xrefEditClears; }
};

class MainFrameServicesTest : public ::testing::Test {
protected:
  // The services keep working with the quick lists handed in here, so m_quickLists must stay
  // declared before m_services. Both get the same document, since the reference reset empties
  // lists that were built from it.
  MainFrameServicesTest() : m_services(m_quickLists) {
    m_savedCurrent = GetSettingValues()->CurrentLayer;
    m_services.SetActiveDocument(&m_doc);
    m_quickLists.SetDocument(&m_doc);
  }
  ~MainFrameServicesTest() override {
    // The current layer and the layer limit are shared by the whole process. Without putting both
    // back, a limit of 1024 or a current layer of 9 would leak into later tests.
    GetSettingValues()->CurrentLayer = m_savedCurrent;
    tv::SetMaxLayerCount(m_limit);
  }

  CVantroDoc m_doc;
  ObjectQuickLists m_quickLists;
  RecordingServices m_services;

private:
  int m_savedCurrent = 0;
  // Read by the member initializer, so it holds the limit from before a test body changes it.
  int m_limit = tv::MaxLayerCount();
};

TEST_F(MainFrameServicesTest, LastLayerMapsToTheLastBit) {
  // A set has one bit per layer, eight to a byte, so byte 639 holds layers 5112 to 5119. The
  // numbered sets start full, the working set starts empty.
  EXPECT_EQ(m_services.GetLayerSet(1)[639], 0xFF);
  EXPECT_EQ(m_services.GetLayerSet(2)[0], 0xFF);
  EXPECT_EQ(m_services.GetWorkingLayerSet()[639], 0);
  EXPECT_FALSE(m_services.IsWorkingLayerSetFilled());

  tv::SetMaxLayerCount(kMaxLayerLimit);
  std::vector<int> values(size_t(kMaxLayerLimit) + 10, 0);
  // Layer 5119 is byte 639 (5119 / 8), bit 7 (5119 % 8), which gives 0x80 below.
  values[5119] = 1;
  values[5120] = 1;  // beyond every set: no bit
  m_services.SetWorkingLayerBits(values);
  EXPECT_TRUE(m_services.IsWorkingLayerSetFilled());
  EXPECT_EQ(m_services.GetWorkingLayerSet()[639], 0x80);

  std::vector<LayerRecord> records(static_cast<size_t>(kMaxLayerLimit));
  m_services.GetWorkingLayerBits(records);
  // Reading back puts the bit into Values[1]; the neighbour 5118 shows that the position is not
  // off by one.
  EXPECT_EQ(records[5119].Values[1], 1);
  EXPECT_EQ(records[5118].Values[1], 0);

  // Within a smaller layer limit, layers above it keep their bits.
  m_services.SetWorkingLayerBits(std::vector<int>(size_t(kMaxLayerLimit), 1));
  tv::SetMaxLayerCount(1024);
  m_services.SetWorkingLayerBits(std::vector<int>(size_t(kMaxLayerLimit), 0));
  // With a limit of 1024, byte 127 (layers 1016 to 1023) is the last one rewritten; byte 128
  // starts at layer 1024 and keeps its ones from the call before.
  EXPECT_EQ(m_services.GetWorkingLayerSet()[127], 0);
  EXPECT_EQ(m_services.GetWorkingLayerSet()[128], 0xFF);
}

TEST_F(MainFrameServicesTest, LayerStatesGoThroughTheSets) {
  tv::SetMaxLayerCount(1024);
  CLayerTable drawing;
  drawing.SetDisplayed(3, false);
  m_services.StoreLayerStates(drawing, m_services.GetLayerSet(2));
  // Layers are counted from bit 0, so hiding layer 3 clears 0x08: 0xFF becomes 0xF7.
  EXPECT_EQ(m_services.GetLayerSet(2)[0], 0xF7);

  CLayerTable* applied = m_services.ApplyLayerStates(m_services.GetLayerSet(2));
  // The states go into the active document's own table, and that table is what comes back, not a
  // copy.
  ASSERT_EQ(applied, &m_doc.GetLayerTable());
  EXPECT_FALSE(m_doc.IsLayerDisplayed(3));
  EXPECT_TRUE(m_doc.IsLayerDisplayed(4));

  GetSettingValues()->CurrentLayer = 6;
  // Storing the working states also hands back the current layer from the settings, here 6.
  EXPECT_EQ(m_services.StoreWorkingLayerStates(drawing), 6);
  CLayerTable other;
  m_services.ApplyWorkingLayerStates(other);
  EXPECT_FALSE(other.IsDisplayed(3));
}

TEST_F(MainFrameServicesTest, SavedLayerTableAroundAReferenceEdit) {
  CLayerTable& current = m_doc.GetLayerTable();
  // Without a copy nothing changes.
  GetSettingValues()->CurrentLayer = 4;
  current.SetLocked(2, true);
  m_services.RestoreLayerTableCopy(current);
  EXPECT_TRUE(current.IsLocked(2));
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 4);

  current.SetLayerName(7, QStringLiteral("Kept"));
  // The copy takes in the current layer of the settings, 4 at this point, along with the table.
  m_services.SaveLayerTableCopy(current);
  current.SetLocked(2, false);
  current.SetDisplayed(7, false);
  GetSettingValues()->CurrentLayer = 9;
  m_services.RestoreLayerTableCopy(current);
  // Restoring uses the copy up, so a second restore would change nothing until another save.
  EXPECT_FALSE(m_services.HasLayerTableCopy());
  EXPECT_TRUE(current.IsLocked(2));
  EXPECT_TRUE(current.IsDisplayed(7));
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 4);

  // Ending every reference edit restores only a copy saved for it; the quick lists empty.
  DocumentTestAccess::Objects(m_doc).Add(std::make_unique<TestLine>());
  m_quickLists.UpdateQuickList(false);
  ASSERT_FALSE(m_quickLists.GetQuickList().IsEmpty());
  m_services.SaveLayerTableCopy(current);
  current.SetLocked(2, false);
  // The copy was not marked as saved for a reference edit, so it is dropped and layer 2 stays
  // unlocked.
  m_services.ResetXRefStates(true);
  EXPECT_FALSE(current.IsLocked(2));
  EXPECT_FALSE(m_services.HasLayerTableCopy());
  EXPECT_EQ(m_services.xrefResets, 1);
  EXPECT_EQ(m_services.xrefEditClears, 1);
  EXPECT_TRUE(m_quickLists.GetQuickList().IsEmpty());

  m_services.SaveLayerTableCopy(current);
  // The mark is what makes the same reset put the table back; the reset clears the mark as well.
  m_services.SetLayerTableSavedForXRef(true);
  current.SetLocked(3, true);
  m_services.ResetXRefStates(true);
  EXPECT_FALSE(current.IsLocked(3));
  EXPECT_FALSE(m_services.IsLayerTableSavedForXRef());

  // A tab switch puts the copy back without touching the references.
  m_services.SaveLayerTableCopy(current);
  current.SetLocked(3, true);
  m_services.ResetXRefStates(false);
  EXPECT_FALSE(current.IsLocked(3));
  // Still 2 from the two calls with true. The mark was already cleared, so with false the copy
  // comes back without it.
  EXPECT_EQ(m_services.xrefResets, 2);
}

TEST_F(MainFrameServicesTest, BusyCounterAndDialogRefresh) {
  m_services.ChangeBusyCount(true);
  EXPECT_TRUE(m_services.IsBusy());
  m_services.ChangeBusyCount(false);
  m_services.ChangeBusyCount(false);
  EXPECT_FALSE(m_services.IsBusy());
  // The negative count was set back to 0: one raise makes it busy again.
  m_services.ChangeBusyCount(true);
  EXPECT_TRUE(m_services.IsBusy());
  m_services.ResetBusy();
  EXPECT_FALSE(m_services.IsBusy());
  m_services.ResetBusy(true);
  EXPECT_TRUE(m_services.IsBusy());
  m_services.ResetBusy(false);
  EXPECT_FALSE(m_services.IsBusy());

  m_services.RequestDialogRefresh(true);
  EXPECT_TRUE(m_services.IsDialogRefreshRequested());
  m_services.commandBusy = true;
  // While a command runs the request is ignored, even one that would lower the flag.
  // SetDialogRefreshFlag below sets it directly, with commandBusy still raised.
  m_services.RequestDialogRefresh(false);
  EXPECT_TRUE(m_services.IsDialogRefreshRequested());
  m_services.SetDialogRefreshFlag(false);
  EXPECT_FALSE(m_services.IsDialogRefreshRequested());
}

}  // namespace
