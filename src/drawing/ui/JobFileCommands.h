// The job file commands: "JL" opens every drawing a job file names, each in
// a drawing tab of its own with the job's print record; "JS" writes the open
// drawing tabs into a job file.
#pragma once

#include "commands/CCommand.h"
#include "drawing/ui/DrawingLoadCommands.h"

#include <QStringList>

class CDrawingTabs;

// Reads a job file for loading its drawings: an unreadable or damaged file
// (no drawing named, a name with control characters) shows why and changes
// no setting and no pending record. Then the check of its drawings.
bool ReadJobForLoad(CDrawingTabs& tabs, const QString& path, QStringList& names);

// Writes the job file of every drawing tab, in tab order; false with the
// reason when there is no drawing tab or the file could not be written.
bool WriteJobOfOpenTabs(CDrawingTabs& tabs, const QString& path, QString* error);

// The job files named on the command line: the frame hands them over (it
// loads the drawings itself), then starts "JL", which checks and opens them
// without asking for a name.
void SetDirectLoadJobFiles(const QStringList& jobs);

class CLoadJobCommand : public CDrawingLoadBaseCommand {
  DECLARE_SERIAL(CLoadJobCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Load Job"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Enter job file name > "); }
  // In expert mode the command waits for a typed job file name, else the file dialog opens.
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_nameInput ? 1 : 0; }
  // A typed path, or "~" (and empty) for the file dialog.
  bool OnTextInput(const QString& text) override;

private:
  // The job named ("~" for the file dialog) is read, checked and opened.
  void Run(const QString& name);
  // Reads, checks and opens; false when nothing was opened.
  bool LoadJob(const QString& path);

  bool m_nameInput = false;
  QString m_jobPath;
};

class CSaveJobCommand : public CCommand {
  DECLARE_SERIAL(CSaveJobCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Save Job"); }
  [[nodiscard]] QString GetPrompt() const override { return QStringLiteral("Enter job file name > "); }
  bool Start() override;
  [[nodiscard]] bool IsWaitingForValue() const override { return m_nameInput ? 1 : 0; }
  bool OnTextInput(const QString& text) override;
  // Escape leaves a job file being written alone.
  [[nodiscard]] bool CanCancel() const override { return !m_writing; }

  [[nodiscard]] const QString& JobName() const { return m_jobName; }

private:
  // The name typed ("~" for the file dialog), then the job written.
  void Run(const QString& name);
  // Writes the job of the open tabs, then offers to save the modified ones.
  void WriteJob();

  QString m_jobName;
  QStringList m_tabNames;
  bool m_writing = false;
  bool m_nameInput = false;
};
