// The styled report text: runs between two no-break spaces show bold, and a
// value after a semicolon shows bold in one of fifteen colours. Styling runs
// in steps on a timer, so a long report shows at once.
#pragma once

#include "platform/ColorRef.h"

#include <QTextEdit>
#include <QTimer>

#include <vector>

// One styled run of a text, in positions of that text.
struct StyledRun {
  enum Kind { kMarked, kColoured, kPlain };
  int start = 0;
  int end = 0;  // one past the last character
  Kind kind = kPlain;
  COLORREF colour = 0;  // black for marked and plain runs
  bool operator==(const StyledRun&) const = default;
};

// The runs the styling gives a text, as the walk finds them (text between
// two runs gets none). Stops early when *stop becomes true.
std::vector<StyledRun> StyledRunsOf(const QString& text, const bool* stop = nullptr);
// The colour a collected number names: 0 to 14 from the table, else black.
COLORREF StyledRunColour(const QString& collected);

class CRichEditEx : public QTextEdit {
  Q_OBJECT
public:
  static constexpr int kFirstPassMs = 500;
  static constexpr int kNextPassMs = 50;
  static constexpr int kPassCharacters = 500;

  explicit CRichEditEx(QWidget* parent = nullptr);

  // Sets the whole text and starts the background pass from position 0.
  void SetText(const QString& text);
  void StyleRange(int start, int end);
  // Widens the range to whole lines, styles it and moves the pass there.
  void StyleLines(int from, int to);
  void StyleAll();
  // Ends the background pass for good (the report dialog closes).
  void StopStyling();

  // One tick of the background pass (what its timer runs).
  void OnStylingTimer();
  [[nodiscard]] bool IsStylingPassRunning() const { return m_passTimer.isActive(); }
  [[nodiscard]] int StylingPosition() const { return m_stylingPosition; }
  [[nodiscard]] int TextLength() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void OnContentsChange(int position, int removed, int added);

  QTimer m_passTimer;
  int m_stylingPosition = -1;
  bool m_busy = false;
  bool m_stop = false;
  bool m_initialised = false;
};
