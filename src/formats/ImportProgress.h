// The progress line of a long import or export in the first pane of the
// status bar: "[text ... 33%]", or with an item "[text item... 33%]". The
// pane is written only when the line changes, at most once a percent.
#pragma once

#include "formats/database/DxfTagReader.h"

#include <QString>

class ImportProgress {
public:
  ImportProgress() = default;
  ImportProgress(const QString& text, int limit) { Start(text, limit); }

  void Start(const QString& text, int limit);
  void Step();
  void StepItem(const QString& item);
  // Empties the pane.
  void Finish();

  [[nodiscard]] int Percent() const;
  [[nodiscard]] int Count() const { return m_count; }

  // Whether windows are repainted while the line changes; inserts, extents
  // and reference loads switch it off for their duration.
  static bool RepaintAllowed();
  static void SetRepaintAllowed(bool allowed);

private:
  void Show(const QString& line);

  QString m_text;
  int m_count = 0;
  int m_limit = 0;
  // What was shown last: a million steps format a line only when it changes.
  int m_shownPercent = -1;
  QString m_shownItem;
};

// Switches the repaint off for its lifetime and back to what it was.
class ImportProgressQuiet {
public:
  ImportProgressQuiet() : m_before(ImportProgress::RepaintAllowed()) { ImportProgress::SetRepaintAllowed(false); }
  ~ImportProgressQuiet() { ImportProgress::SetRepaintAllowed(m_before); }
  ImportProgressQuiet(const ImportProgressQuiet&) = delete;
  ImportProgressQuiet& operator=(const ImportProgressQuiet&) = delete;

private:
  bool m_before;
};

// The file being read on the progress line ("[path:  ... 42%]"), a step a
// percent of its bytes; the line ends empty with it.
class DxfFileReadProgress final : public dxf::ReadProgress {
public:
  explicit DxfFileReadProgress(const QString& path);
  ~DxfFileReadProgress() override { m_line.Finish(); }
  DxfFileReadProgress(const DxfFileReadProgress&) = delete;
  DxfFileReadProgress& operator=(const DxfFileReadProgress&) = delete;

  void Reached(qint64 done, qint64 total) override;

private:
  ImportProgress m_line;
};
