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

class RecordingServices : public MainFrameServices {
public:
  using MainFrameServices::MainFrameServices;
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
  MainFrameServicesTest() : services(quickLists) {
    m_savedCurrent = GetSettingValues()->CurrentLayer;
    services.SetActiveDocument(&doc);
    quickLists.SetDocument(&doc);
  }
  ~MainFrameServicesTest() override {
    GetSettingValues()->CurrentLayer = m_savedCurrent;
    tv::SetMaxLayerCount(m_limit);
  }

  CVantroDoc doc;
  ObjectQuickLists quickLists;
  RecordingServices services;

private:
  int m_savedCurrent = 0;
  int m_limit = tv::MaxLayerCount();
};

TEST_F(MainFrameServicesTest, LastLayerMapsToTheLastBit) {
  EXPECT_EQ(services.GetLayerSet(1)[639], 0xFF);
  EXPECT_EQ(services.GetLayerSet(2)[0], 0xFF);
  EXPECT_EQ(services.GetWorkingLayerSet()[639], 0);
  EXPECT_FALSE(services.IsWorkingLayerSetFilled());

  tv::SetMaxLayerCount(kMaxLayerLimit);
  std::vector<int> values(size_t(kMaxLayerLimit) + 10, 0);
  values[5119] = 1;
  values[5120] = 1;  // beyond every set: no bit
  services.SetWorkingLayerBits(values);
  EXPECT_TRUE(services.IsWorkingLayerSetFilled());
  EXPECT_EQ(services.GetWorkingLayerSet()[639], 0x80);

  std::vector<LayerRecord> records(static_cast<size_t>(kMaxLayerLimit));
  services.GetWorkingLayerBits(records);
  EXPECT_EQ(records[5119].Values[1], 1);
  EXPECT_EQ(records[5118].Values[1], 0);

  // Within a smaller layer limit, layers above it keep their bits.
  services.SetWorkingLayerBits(std::vector<int>(size_t(kMaxLayerLimit), 1));
  tv::SetMaxLayerCount(1024);
  services.SetWorkingLayerBits(std::vector<int>(size_t(kMaxLayerLimit), 0));
  EXPECT_EQ(services.GetWorkingLayerSet()[127], 0);
  EXPECT_EQ(services.GetWorkingLayerSet()[128], 0xFF);
}

TEST_F(MainFrameServicesTest, LayerStatesGoThroughTheSets) {
  tv::SetMaxLayerCount(1024);
  CLayerTable drawing;
  drawing.SetDisplayed(3, false);
  services.StoreLayerStates(drawing, services.GetLayerSet(2));
  EXPECT_EQ(services.GetLayerSet(2)[0], 0xF7);

  CLayerTable* applied = services.ApplyLayerStates(services.GetLayerSet(2));
  ASSERT_EQ(applied, &doc.GetLayerTable());
  EXPECT_FALSE(doc.IsLayerDisplayed(3));
  EXPECT_TRUE(doc.IsLayerDisplayed(4));

  GetSettingValues()->CurrentLayer = 6;
  EXPECT_EQ(services.StoreWorkingLayerStates(drawing), 6);
  CLayerTable other;
  services.ApplyWorkingLayerStates(other);
  EXPECT_FALSE(other.IsDisplayed(3));
}

TEST_F(MainFrameServicesTest, SavedLayerTableAroundAReferenceEdit) {
  CLayerTable& current = doc.GetLayerTable();
  // Without a copy nothing changes.
  GetSettingValues()->CurrentLayer = 4;
  current.SetLocked(2, true);
  services.RestoreLayerTableCopy(current);
  EXPECT_TRUE(current.IsLocked(2));
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 4);

  current.SetLayerName(7, QStringLiteral("Kept"));
  services.SaveLayerTableCopy(current);
  current.SetLocked(2, false);
  current.SetDisplayed(7, false);
  GetSettingValues()->CurrentLayer = 9;
  services.RestoreLayerTableCopy(current);
  EXPECT_FALSE(services.HasLayerTableCopy());
  EXPECT_TRUE(current.IsLocked(2));
  EXPECT_TRUE(current.IsDisplayed(7));
  EXPECT_EQ(GetSettingValues()->CurrentLayer, 4);

  // Ending every reference edit restores only a copy saved for it; the quick lists empty.
  DocumentTestAccess::Objects(doc).Add(std::make_unique<TestLine>());
  quickLists.UpdateQuickList(false);
  ASSERT_FALSE(quickLists.GetQuickList().IsEmpty());
  services.SaveLayerTableCopy(current);
  current.SetLocked(2, false);
  services.ResetXRefStates(true);
  EXPECT_FALSE(current.IsLocked(2));
  EXPECT_FALSE(services.HasLayerTableCopy());
  EXPECT_EQ(services.xrefResets, 1);
  EXPECT_EQ(services.xrefEditClears, 1);
  EXPECT_TRUE(quickLists.GetQuickList().IsEmpty());

  services.SaveLayerTableCopy(current);
  services.SetLayerTableSavedForXRef(true);
  current.SetLocked(3, true);
  services.ResetXRefStates(true);
  EXPECT_FALSE(current.IsLocked(3));
  EXPECT_FALSE(services.IsLayerTableSavedForXRef());

  // A tab switch puts the copy back without touching the references.
  services.SaveLayerTableCopy(current);
  current.SetLocked(3, true);
  services.ResetXRefStates(false);
  EXPECT_FALSE(current.IsLocked(3));
  EXPECT_EQ(services.xrefResets, 2);
}

TEST_F(MainFrameServicesTest, BusyCounterAndDialogRefresh) {
  services.ChangeBusyCount(true);
  EXPECT_TRUE(services.IsBusy());
  services.ChangeBusyCount(false);
  services.ChangeBusyCount(false);
  EXPECT_FALSE(services.IsBusy());
  // The negative count was set back to 0: one raise makes it busy again.
  services.ChangeBusyCount(true);
  EXPECT_TRUE(services.IsBusy());
  services.ResetBusy();
  EXPECT_FALSE(services.IsBusy());
  services.ResetBusy(true);
  EXPECT_TRUE(services.IsBusy());
  services.ResetBusy(false);
  EXPECT_FALSE(services.IsBusy());

  services.RequestDialogRefresh(true);
  EXPECT_TRUE(services.IsDialogRefreshRequested());
  services.commandBusy = true;
  services.RequestDialogRefresh(false);
  EXPECT_TRUE(services.IsDialogRefreshRequested());
  services.SetDialogRefreshFlag(false);
  EXPECT_FALSE(services.IsDialogRefreshRequested());
}

}  // namespace
