// Work too long for one pass of the event loop, done a slice at a time on
// the UI thread with the waiting events handled between slices: the windows
// repaint and answer at once, the keys typed meanwhile wait for after the
// work (its progress line shows them), and Escape among them stops it.
#pragma once

#include "util/InputState.h"

#include <QList>
#include <QString>

#include <functional>

class SlicedWork {
public:
  // Slices run this long, as near as the work's pieces allow.
  static constexpr qint64 kSliceNs = 25'000'000;

  SlicedWork() = default;
  SlicedWork(const SlicedWork&) = delete;
  SlicedWork& operator=(const SlicedWork&) = delete;

  // Runs step until it answers true (the work is whole): true; false when
  // Escape (or Ctrl+C) was typed first. After each slice the events waiting
  // are handled, then show gets the keys typed ahead so far.
  bool Run(const std::function<bool()>& step, const std::function<void(const QString& typed)>& show);
  // The same for work past the point where it could stop: Escape waits
  // with the other keys.
  void RunToEnd(const std::function<bool()>& step, const std::function<void(const QString& typed)>& show);
  // Between two pieces of such work done elsewhere (a commit's walk): the
  // events waiting are handled, then show gets the keys typed ahead so far.
  void Between(const std::function<void(const QString& typed)>& show);
  // Before the holding ends where the windows the keys were typed into are
  // about to go: the events waiting are handled until none is left (a turn
  // of the event loop reads the window system's input, only the next
  // delivers it), for at most about a slice; then show gets the keys.
  void ServeWaiting(const std::function<void(const QString& typed)>& show);
  // The keys typed ahead as a progress line shows them ("  Typed ahead: za"),
  // empty for none: Escape and Enter go on with the rest but have no glyph.
  static QString TypedAheadText(QString typed);
  // The keys typed during the work, taken to be handed on where they belong
  // (the window they were typed into may close with the work).
  QList<HeldKeyPress> TakeTypedKeys() { return TakeRecordedKeyPresses(); }

private:
  // Keys held from the first slice until this ends; what is not taken then
  // reaches the windows it was typed into.
  InputRecordingScope m_recording;
};

// Sizes the pieces of a sliced loop so that each slice takes about its
// time: the piece grows or shrinks with the time the last one took.
class SliceSizer {
public:
  explicit SliceSizer(qsizetype first, qsizetype most) : m_size(first), m_most(most) {}
  [[nodiscard]] qsizetype Size() const { return m_size; }
  // The last piece of count items took these nanoseconds.
  void Took(qsizetype count, qint64 nanoseconds);

private:
  qsizetype m_size;
  qsizetype m_most;
};
