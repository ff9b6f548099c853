// "FB": the Customer Service Report dialog (modeless, at most one) and its
// Attachments dialog.
#pragma once

#include "commands/CCommand.h"
#include "controls/CDialogEx.h"
#include "settings/commands/BugReport.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class CVantroDoc;

class CBugReportCommand : public CCommand {
  DECLARE_SERIAL(CBugReportCommand)

public:
  bool Start() override;
};

// The drawing the report's attachments may name, and the document whose
// drawing tabs the job file lists (the program's, living for the run).
struct ReportDrawing {
  QString title;
  QString path;
  QString name;  // its tab's name: the path, or "Untitled" for a new drawing
  CVantroDoc* document = nullptr;
};

// The first six attachment slots; further entries are free files.
enum AttachmentSlot : int { kSlotConfig, kSlotDrawing, kSlotJob, kSlotCapture, kSlotPrinter, kSlotPrintPlot,
                            kFixedSlots };

// The file each fixed slot attaches; empty when the slot has none. The drawing
// and job slots name what is made into files when the mail goes.
[[nodiscard]] QString AttachmentSlotFile(int slot, const ReportDrawing& drawing);

class CAttachmentDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kList = 1282, kBrowse = 1313 };
  CAttachmentDialog(const QStringList& attachments, const ReportDrawing& drawing, QWidget* parent = nullptr);
  void accept() override;
  // Adds the files to the list, checked.
  void AddFiles(const QStringList& paths);
  [[nodiscard]] QListWidget* List() const { return m_list; }
  // Flips the entry's check mark.
  void Toggle(QListWidgetItem* item);

  QStringList m_attachments;

protected:
  // Space on the list flips the current entry.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  ReportDrawing m_drawing;
  QListWidget* m_list = nullptr;
};

class CBugReportDialog : public CDialogEx {
  Q_OBJECT
public:
  enum : int { kName = 1221, kDate = 1223, kNumber = 1224, kBrief = 1225, kDescription = 1228, kSteps = 1229,
               kAttachConfig = 1285, kNonOutlook = 1284, kCapture = 1290, kAttachments = 1315, kSend = 1313 };
  CBugReportDialog(const ReportDrawing& drawing, QWidget* parent = nullptr);

  // The report of the edit boxes.
  [[nodiscard]] BugReport GetReport() const;
  // Writes the report file; false with the reason shown.
  bool SaveReport();
  void CopyReportToClipboard();
  void OnSend();
  void OnSaveToClipboard();
  // The report by mail with its attachments; done tells whether it went out.
  void AttachAndSend(const QString& reportText, bool savedAndCopied, std::function<void(bool)> done);
  // The files of the non-empty attachments, the drawing and job slots written
  // as their files now, with the configuration file when ticked; false with
  // the reason shown.
  bool PrepareAttachments(QStringList& paths);
  [[nodiscard]] int CountAttachments() const;
  [[nodiscard]] QString ReportPath() const { return m_reportPath; }
  [[nodiscard]] const ReportDrawing& Drawing() const { return m_drawing; }
  void SetAttachments(const QStringList& attachments);

  // The folder the reports are saved in: data folder + "Bug Reports/".
  [[nodiscard]] static QString ReportFolder();

protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

private:
  void Finish();
  bool ConfirmClose();
  void ShowAttachmentDialog();
  void UpdateAttachmentsButton();

  ReportDrawing m_drawing;
  int m_counter = 1;
  QStringList m_attachments;
  QString m_reportPath;
  bool m_closeConfirmed = false;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_date = nullptr;
  QLineEdit* m_number = nullptr;
  QLineEdit* m_brief = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QPlainTextEdit* m_steps = nullptr;
  QCheckBox* m_attachConfig = nullptr;
  QCheckBox* m_nonOutlook = nullptr;
  QPushButton* m_attachmentsButton = nullptr;
  QLabel* m_notice = nullptr;  // the dialog's prompt line
};

// Opens the report dialog unless one is open.
void ShowBugReportDialog(const ReportDrawing& drawing);
// The open report dialog; nullptr when none is open.
CBugReportDialog* GetBugReportDialog();
// Whether the configuration file goes with reports: off until the user ticks it,
// kept for the run.
bool& AttachConfigurationFile();
