// The window shown while a print or plot goes out: which copy and which
// object, and a Cancel that asks before it stops the run.
#pragma once

#include "controls/CDialogEx.h"
#include "print/PrintCommandDialogs.h"

class QLabel;
class QProgressBar;

class CPrintProgressDialog : public CDialogEx {
  Q_OBJECT

public:
  using Job = PrintProgressJob;

  explicit CPrintProgressDialog(const Job& job, QWidget* parent = nullptr);

  [[nodiscard]] QString Summary() const;
  [[nodiscard]] QString CopyText() const;
  [[nodiscard]] QString ObjectText() const;
  [[nodiscard]] bool IsAbortRequested() const { return m_abort; }

  void NextCopy();
  void SetCopy(int copy);
  void NextObject(const QString& description);
  // The run has drawn this many objects.
  void SetObjectsDone(qint64 drawn);
  // The object count starts again at 0.
  void ResetObjects();
  // Cancel: "Abort Print?" Yes asks the run to stop; the window stays.
  void AskAbort();

  void reject() override { AskAbort(); }

private:
  [[nodiscard]] QString Verb() const;

  Job m_job;
  int m_copy = 0;
  qint64 m_object = 0;
  QString m_description;
  bool m_abort = false;
  QLabel* m_copyLabel = nullptr;
  QLabel* m_objectLabel = nullptr;
  QProgressBar* m_copyBar = nullptr;
  QProgressBar* m_objectBar = nullptr;
};
