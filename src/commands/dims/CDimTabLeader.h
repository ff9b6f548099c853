// CDimTabLeader, the page "Leader/Radial/Diameter": the leader text
// (justification, vertical position, text), the leader's own arrows with the
// pen overrides of part 4, the shoulder length, and two options of radial and
// diameter dimensions. Its preview shows the sample leader.
#pragma once

#include "commands/dims/CDimTabPage.h"

class CColourPicker;

class CDimTabLeader : public CDimTabPage {
  Q_OBJECT

public:
  static constexpr int kTemplate = 2072;
  static constexpr int kVerticalPosition = 1282;
  static constexpr int kLeft = 1392;
  static constexpr int kCenter = 1393;
  static constexpr int kRight = 1394;
  static constexpr int kShoulder = 1276;
  static constexpr int kArrowType = 1361;
  static constexpr int kUseLeaderArrows = 1272;
  static constexpr int kArrowAngle = 1359;
  static constexpr int kArrowLength = 1360;
  static constexpr int kColourSet = 1452;
  static constexpr int kColour = 1200;
  static constexpr int kColourPicker = 1233;
  static constexpr int kWidthSet = 1456;
  static constexpr int kWidth = 1201;
  static constexpr int kWidthDialog = 1457;
  static constexpr int kSuppressLine = 1284;
  static constexpr int kIncludeSymbology = 1285;
  static constexpr int kTextLabel = 1330;
  static constexpr int kInsertChar = 1006;
  static constexpr int kText = 1334;

  explicit CDimTabLeader(CDimSettingsTabCtrlEx& tabs);

  void FillControls() override;
  const DimSettings& ReadControls() override;
  [[nodiscard]] int DefaultSample() const override { return kSampleLeader; }
  void UpdatePreview(int /*kind*/) override { CDimTabPage::UpdatePreview(kSampleLeader); }
  void ApplyArrowRules();

protected:
  bool GetToolTipText(int id, QString& text) override;

private:
  void OnWidthDialog();

  CColourPicker* m_picker = nullptr;
};
