// "PE", the profile command: a cross-section of the terrain along two picked
// points, set up in a dialog with a live preview, then placed in the drawing as
// one group by the paste with matrix (".PASTEPROFILE"); the samples go to the
// clipboard as comma-separated text.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "survey/terrain/volumes/TerrainProfile.h"
#include "util/CommandIds.h"

#include <QImage>

class CEditEx;
class QPushButton;

class CProfileCommand : public CCommand {
  DECLARE_SERIAL(CProfileCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Profile"); }
  QString GetPrompt() const override;
  bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;

  // The candidates of the current layout into the samples and ranges.
  void CollectProfileData();
  // The graph of the current settings; false without samples.
  bool BuildProfileObjects();
  [[nodiscard]] double ProfileTextHeight(double proposed) const;
  // After the dialog's Place: the samples go to the clipboard and the graph,
  // as one group with its origin as base point, to ".PASTEPROFILE", posted to
  // place it; false without a graph.
  bool Place();

  [[nodiscard]] ProfileStyle CurrentStyle() const;

  TerrainProfile m_profile;
  bool m_bandShown = false;
  CFPoint m_bandEnd;

private:
  // The graph grouped and left for the paste (commands/PasteHandOver.h).
  bool HandGraphToPaste();
};

// "Profile Settings": the two intervals of the graph and its preview.
class CProfileDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplate = 463;
  static constexpr int kApplyTimer = 1;
  static constexpr int kApplyDelay = 250;
  static constexpr double kSmallestInterval = 0.001;
  static constexpr double kFallbackInterval = 12.0;

  CProfileDlg(CProfileCommand& command, double sectionLength, QWidget* parent = nullptr);

  // True when the user placed the graph; the settings hold the intervals.
  bool Ask();
  // Stores the fields' intervals (reduced to what the section allows) and
  // rebuilds the preview, or says why there is none.
  void Apply();
  bool UpdateData(bool saveAndValidate) override;

  [[nodiscard]] const QImage& PreviewImage() const { return m_previewImage; }

  double m_horizontal = 0.0;
  double m_vertical = 0.0;
  double m_sectionLength = 0.0;
  bool m_busy = false;
  CEditEx* m_verticalEdit = nullptr;
  CEditEx* m_horizontalEdit = nullptr;
  QPushButton* m_apply = nullptr;
  QWidget* m_preview = nullptr;

protected:
  void OnTimer(int id) override;

private:
  void DrawPreview();

  CProfileCommand& m_command;
  QImage m_previewImage;
};
