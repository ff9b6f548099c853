// "H3" saves the 3D view, or a window of it picked with two corners or one
// long drag, as a numbered JPEG in the snapshots folder (in a drawing tab it
// places a snapshot instead); ".S4" picks a saved snapshot and hands it to
// the image placement command.
#pragma once

#include "commands/CCommand.h"

#include <QPoint>
#include <QRect>

class CSnapshotCommand : public CCommand {
  DECLARE_SERIAL(CSnapshotCommand)

public:
  // A release this far from the first press (larger of x and y) is the second corner.
  static constexpr int kDragPixels = 25;

  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Snapshot"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void OnFinish() override;

  // The client pixels of the window: the picks on the 3D view.
  void OnPress(QPoint at);
  void OnMove(QPoint at);
  void OnRelease(QPoint at);
  [[nodiscard]] QRect Window() const { return m_hasWindow ? QRect(m_first, m_second).normalized() : QRect(); }
  // The file the last finish wrote; empty when none was written.
  [[nodiscard]] const QString& WrittenFile() const { return m_written; }

private:
  void Release3DView();

  QPoint m_first;
  QPoint m_second;
  bool m_hasWindow = false;
  bool m_dragArmed = false;
  QString m_written;
};

class CSnapshotPlaceCommand : public CCommand {
  DECLARE_SERIAL(CSnapshotPlaceCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Place Snapshot"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Pick Snapshot>"); }
  [[nodiscard]] bool IsWaitingForValue() const override { return true; }
  bool Start() override;
  bool OnTextInput(const QString& text) override;
};
