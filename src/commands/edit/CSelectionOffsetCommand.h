// The selection offset (".X29"): parallel copies of one object, or of a chain of
// objects meeting end to end, at a typed distance on a picked side or at the
// cursor's distance; several copies at multiples of the distance in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

#include <memory>
#include <vector>

class CSelectionOffsetCommand : public CCommand {
  DECLARE_SERIAL(CSelectionOffsetCommand)

public:
  using Objects = std::vector<std::unique_ptr<CDrawObject>>;

  ~CSelectionOffsetCommand() override;

  void OnCancel() override;
  void OnFinish() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool IsPointStep() const override { return m_step == 0; }
  bool IsWaitingForValue() const override { return m_step == 0; }
  bool WantsCursorTracking() const override { return m_step == 0; }
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  bool OnChar(unsigned character) override;
  bool OnWheelModifier(const WheelInput& wheel) override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;

  // Offsets the sources as seen from the pick point into output: the distance found at
  // the pick, or with useDistance the given distance's size on the side found there.
  // False when nothing was made.
  bool BuildOffsets(Objects& output, const CFPoint& pick, double distance, bool useDistance);
  enum class SourceState { kNone, kNotChained, kSeveralChains, kReady };
  // Working copies of the objects that take a linetype, polylines exploded, put into
  // one chain; the objects themselves stay as they are.
  SourceState SetSources(const CDrawObjectPtrArray& objects);
  const Objects& GetSources() const { return m_sources; }
  double GetCurrentDistance() const { return m_currentDistance; }
  void SetFinalBuild(bool on) { m_finalBuild = on; }
  QString GetPropertiesText() const;

private:
  // The distance from the pick with its side; false when none can be found.
  bool FindDistance(const CFPoint& pick, double& distance);
  void CloseCorners(Objects& output, bool closed) const;
  void XorDrawResults();
  bool IsTargetLayerEditable() const;
  void CommitOffsets();

  Objects m_sources;
  Objects m_results;
  CDrawObjectPtrArray m_selection;
  CFPoint m_pick;
  double m_limit = 3.4028234663852886e38;
  double m_sideDistance = 3.4028234663852886e38;
  bool m_distanceTyped = false;
  bool m_finalBuild = false;
  bool m_rejoin = false;
  double m_currentDistance = 0.0;
  int m_copies = 1;
  bool m_askingCopies = false;
  bool m_previewShown = false;
  bool m_picked = false;
};
