#include "util/SlicedWork.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

bool SlicedWork::Run(const std::function<bool()>& step,
                     const std::function<void(const QString& typed)>& show) {
  for (;;) {
    if (step())
      return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (TakeRecordedEscape())
      return false;
    if (show)
      show(RecordedKeyText());
  }
}

void SlicedWork::RunToEnd(const std::function<bool()>& step,
                          const std::function<void(const QString& typed)>& show) {
  while (!step())
    Between(show);
}

void SlicedWork::Between(const std::function<void(const QString& typed)>& show) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (show)
    show(RecordedKeyText());
}

void SlicedWork::ServeWaiting(const std::function<void(const QString& typed)>& show) {
  QElapsedTimer clock;
  clock.start();
  // Two turns at least: input read in the first is delivered in the second.
  for (int turn = 0; turn < 2 || clock.nsecsElapsed() < kSliceNs; ++turn) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || (!dispatcher->processEvents(QEventLoop::AllEvents) && turn > 0))
      break;
  }
  if (show)
    show(RecordedKeyText());
}

QString SlicedWork::TypedAheadText(QString typed) {
  typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return typed.isEmpty() ? QString() : QStringLiteral("  Typed ahead: ") + typed;
}

void SliceSizer::Took(qsizetype count, qint64 nanoseconds) {
  if (count <= 0)
    return;
  // Never less than one item, never more than doubled at once: a slow slice
  // (another program took the processor) must not swing the size wildly.
  const double perItem = double(std::max<qint64>(nanoseconds, 1)) / double(count);
  const auto wanted = qsizetype(double(SlicedWork::kSliceNs) / perItem);
  m_size = std::clamp<qsizetype>(wanted, std::max<qsizetype>(1, count / 2), std::min(m_most, count * 2));
}
