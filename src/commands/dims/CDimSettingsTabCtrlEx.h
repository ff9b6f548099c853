// CDimSettingsTabCtrlEx, the tab control of the dimension settings dialog: it
// owns the working record, its three pages ("Dimension", "Units/Format/Text",
// "Leader/Radial/Diameter"), moves values between them as tabs change, and
// draws the preview sample (a linear dimension, a leader or an angular
// dimension built with the working record) into a page's frame.
#pragma once

#include "config/DimSettings.h"

#include <QTabWidget>

#include <array>
#include <memory>

class CDimTabFormat;
class CDimTabLeader;
class CDimTabLine;
class CDimTabPage;
class CDrawObject;
class CPreviewWindow;
class CVantroDoc;
class DrawingDocument;

class CDimSettingsTabCtrlEx : public QTabWidget {
  Q_OBJECT

public:
  static constexpr int kPageCount = 3;

  explicit CDimSettingsTabCtrlEx(QWidget* parent = nullptr);
  ~CDimSettingsTabCtrlEx() override;

  // Copies the record, creates the pages (the leader layout of page 0 in
  // leader edit, where only that tab shows) and fills page 0.
  void Init(const DimSettings& record, bool changeMode, bool leaderEdit);
  [[nodiscard]] bool IsChangeMode() const { return m_changeMode; }
  [[nodiscard]] bool IsLeaderEdit() const { return m_leaderEdit; }
  [[nodiscard]] int CurrentPage() const { return m_current; }
  // The drawing whose fonts and layers the pages list and the preview draws with.
  void SetDocument(DrawingDocument* document) { m_document = document; }
  [[nodiscard]] DrawingDocument* Document() const { return m_document; }
  // Change mode: how many objects are selected (counted up to 2) and the type
  // code of the single one; the pages edit the text only for one object.
  void SetSelectionInfo(int count, int singleKind) {
    m_selectedCount = count;
    m_singleKind = singleKind;
  }
  [[nodiscard]] bool EditsText() const { return m_changeMode && m_selectedCount <= 1; }
  [[nodiscard]] int SingleKind() const { return m_singleKind; }

  // The current page writes its controls into the working record, which is answered.
  const DimSettings& GetSettingsHidingPage();
  void SetSettings(const DimSettings& record) { m_working.CopyFrom(record); }
  [[nodiscard]] const DimSettings& Working() const { return m_working; }
  // A page gets a copy of the working record and shows it.
  void LoadPage(int index);
  // A page reads its controls into its copy and answers it.
  const DimSettings& ReadPage(int index);
  // Page 1's values with page 0's read over them, page 0's own pen overrides kept.
  const DimSettings& CollectSettings();
  void RefreshPreview();
  // Kind 0 linear dimension, 1 leader, 2 angular dimension; others draw nothing.
  void DrawPreview(CPreviewWindow& frame, int kind);
  // The sample entity of a kind, made from the working record (null for another kind).
  [[nodiscard]] std::unique_ptr<CDrawObject> MakeSample(int kind) const;

  [[nodiscard]] CDimTabPage* Page(int index) const;
  [[nodiscard]] CDimTabLine* LinePage() const { return m_line; }
  [[nodiscard]] CDimTabFormat* FormatPage() const { return m_format; }
  [[nodiscard]] CDimTabLeader* LeaderPage() const { return m_leader; }
  // The labels of the fields whose typed text did not read, on every page.
  [[nodiscard]] QStringList Refusals() const;

private:
  void OnCurrentChanged(int index);

  DimSettings m_working;
  bool m_changeMode = false;
  bool m_leaderEdit = false;
  int m_current = 0;
  int m_selectedCount = 0;
  int m_singleKind = 0;
  CDimTabLine* m_line = nullptr;
  CDimTabFormat* m_format = nullptr;
  CDimTabLeader* m_leader = nullptr;
  DrawingDocument* m_document = nullptr;
  // Draws the preview when no drawing view is open (tests, start-up).
  std::unique_ptr<CVantroDoc> m_spareDocument;
};
