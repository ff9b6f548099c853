// The report dialog, its attachment list and the "FB" command.
#include "settings/commands/BugReportDialog.h"

#include "app/AutoSave.h"
#include "app/AutoSaveSession.h"
#include "app/CTabSettings.h"
#include "app/CVantroDoc.h"
#include "commands/CommandRows.h"
#include "commands/CommandTable.h"
#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "settings/commands/HelpLauncher.h"
#include "settings/commands/ReportAttachments.h"
#include "settings/commands/SupportMail.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/FormatText.h"
#include "util/OperatingSystem.h"
#include "util/PathHelpers.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QUrl>

#include <QVBoxLayout>

#include <algorithm>

// Collects a customer report in a modeless dialog, saves it as a text file and passes it on by
// mail or clipboard. The command saves a modified drawing first, then opens the one dialog allowed
// at a time. SaveReport comes before the text and subject are built for sending, because it may
// move the report number. The attachments form a list by position: the first kFixedSlots entries
// belong to fixed files and are empty when not chosen, and freely added files follow.
IMPLEMENT_SERIAL(CBugReportCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The guarded pointer becomes null by itself when the dialog is deleted, so nobody has to reset it
// after a close.
QPointer<CBugReportDialog>& OpenDialog() {
  static QPointer<CBugReportDialog> dialog;
  return dialog;
}

// Gives only the wording of a fixed row. The file behind the row comes from AttachmentSlotFile, so
// the two must keep the same slot order.
QString ListText(int slot, const ReportDrawing& drawing) {
  switch (slot) {
    case kSlotConfig: return QStringLiteral("Trelvar.cfg");
    case kSlotDrawing: return QStringLiteral("Current Drawing (%1)").arg(drawing.title);
    case kSlotJob:
      return QStringLiteral("Current Job File include All Drawings (%1)").arg(QFileInfo(CurrentJobFilePath()).fileName());
    case kSlotCapture: return QStringLiteral("Last ZNWCAP Image (%1)").arg(AttachmentSlotFile(kSlotCapture, drawing));
    case kSlotPrinter: return QStringLiteral("Default Printer Settings (Default.pra)");
    default: return QStringLiteral("PrintPlot.fil");
  }
}

// An entry whose check mark only Toggle flips.
void AddEntry(QListWidget* list, const QString& text, bool checked) {
  auto* item = new QListWidgetItem(text, list);
  // Without this flag the list still draws the check mark but does not change it on a click.
  item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

// Lasts for the run of the program and is not written to the registry. It is returned by reference
// so that the dialog can both read and set it.
bool& AttachConfigurationFile() {
  static bool attach = false;
  return attach;
}

QString AttachmentSlotFile(int slot, const ReportDrawing& drawing) {
  CConfiguration& configuration = *GetConfiguration();
  switch (slot) {
    case kSlotConfig: return configuration.GetCfgPath() + QStringLiteral("Trelvar.cfg");
    // A drawing without a path is known by its name alone.
    case kSlotDrawing: return drawing.path.isEmpty() ? drawing.name : drawing.path;
    case kSlotJob: return CurrentJobFilePath();
    case kSlotCapture:
      // Read again on each call, so a capture made while the dialog is open is found.
      return ReadRegStringFrom(RegistryRootKey::CurrentUser,
                               QStringLiteral("Software\\VB and VBA Program Settings\\ZNW-CAP\\LastPath"),
                               QStringLiteral("Val"));
    case kSlotPrinter: return configuration.GetPrinterSettingsFolder() + QStringLiteral("Default.pra");
    case kSlotPrintPlot: return configuration.GetDataFolder() + QStringLiteral("PrintPlot.fil");
    // An unknown slot gives an empty path, which the attachment lists treat as nothing chosen.
    default: return {};
  }
}

// --- Attachments

CAttachmentDialog::CAttachmentDialog(const QStringList& attachments, const ReportDrawing& drawing, QWidget* parent)
    : CDialogEx(391, parent), m_drawing(drawing) {
  setWindowTitle(QStringLiteral("Attachments"));
  QStringList entries = attachments;
  // A new report starts with an empty list; filling it up gives each fixed row an entry to look at
  // in the loop below.
  while (entries.size() < kFixedSlots)
    entries.append(QString());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Attachment List:"), this));
  m_list = new QListWidget(this);
  SetItemId(m_list, kList);
  m_list->setMinimumSize(480, 200);
  // Fixed rows show a description, free rows show the path itself, which accept reads back from
  // the row. A row starts checked when its entry is not empty.
  for (int slot = 0; slot < entries.size(); ++slot)
    AddEntry(m_list, slot < kFixedSlots ? ListText(slot, drawing) : entries[slot], !entries[slot].isEmpty());
  layout->addWidget(m_list);
  // A click anywhere on an entry, or Space, toggles it once: the list's own
  // check boxes are off, or a click on one would toggle it twice.
  connect(m_list, &QListWidget::itemClicked, this, &CAttachmentDialog::Toggle);
  m_list->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  auto* browse = new QPushButton(QStringLiteral("Browse / Add..."), this);
  SetItemId(browse, kBrowse);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  buttons->addWidget(browse);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CAttachmentDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A cancelled file dialog returns an empty list, so nothing is added.
  connect(browse, &QPushButton::clicked, this, [this] {
    AddFiles(QFileDialog::getOpenFileNames(
        this, QStringLiteral("Attach Files"), GetConfiguration()->GetDrawingPath(),
        QStringLiteral(
            "Drawings (*.zqd);;Components (*.zqc *.cmp);;Trelvar Job File (*.zqj);;All Files (*)")));
  });
}

bool CAttachmentDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the list from handling Space as well. With no current entry the key goes
  // on to the base class.
  if (watched == m_list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && m_list->currentItem()) {
    Toggle(m_list->currentItem());
    return true;
  }
  return CDialogEx::eventFilter(watched, event);
}

void CAttachmentDialog::Toggle(QListWidgetItem* item) {
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CAttachmentDialog::AddFiles(const QStringList& paths) {
  // New rows go to the end and start checked. The same path may be listed twice;
  // PrepareAttachments takes it once.
  for (const QString& path : paths)
    AddEntry(m_list, path, true);
}

void CAttachmentDialog::accept() {
  // The result is built anew from the rows, by position, and m_attachments changes only at the
  // end.
  QStringList attachments;
  for (int row = 0; row < m_list->count(); ++row) {
    const bool checked = m_list->item(row)->checkState() == Qt::Checked;
    // A free row that is not checked is dropped, since no position has to be kept after the fixed
    // slots.
    if (row >= kFixedSlots) {
      if (checked)
        attachments.append(m_list->item(row)->text());
      continue;
    }
    // With fewer than two drawing tabs the job slot is left empty after the message, and the
    // dialog still goes on to close.
    if (checked && row == kSlotJob && CountOpenDrawingTabs(m_drawing.document) < 2) {
      ShowMessageBox(QStringLiteral("Must have multiple drawing tabs."), MB_OK);
      attachments.append(QString());
      continue;
    }
    // An unchecked fixed row adds an empty string, not nothing. PrepareAttachments recognises the
    // drawing and the job by their index, which would shift otherwise.
    attachments.append(checked ? AttachmentSlotFile(row, m_drawing) : QString());
  }
  QStringList missing;
  for (qsizetype slot = 0; slot < attachments.size(); ++slot) {
    // A reference, so that clearing it below empties the entry in the list itself.
    QString& path = attachments[slot];
    // The job file and an open drawing are written when the mail goes.
    if (slot == kSlotJob || (slot == kSlotDrawing && IsOpenDrawingTab(m_drawing.document, path)))
      continue;
    // A folder does not count as a file here. The path is noted for the message before it is
    // cleared, and clearing keeps the later entries at their positions.
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
      missing.append(path);
      path.clear();
    }
  }
  // Free files that are gone leave no empty slot behind.
  while (attachments.size() > kFixedSlots && attachments.constLast().isEmpty())
    attachments.removeLast();
  if (!missing.isEmpty())
    ShowMessageBox(QStringLiteral("The following files could not be found:\n\n%1").arg(missing.join(u'\n')), MB_OK);
  // Stored before the dialog closes, because ShowAttachmentDialog reads it as soon as exec
  // returns.
  m_attachments = attachments;
  CDialogEx::accept();
}

// --- The report dialog

QString CBugReportDialog::ReportFolder() { return GetConfiguration()->GetDataFolder() + QStringLiteral("Bug Reports/"); }

CBugReportDialog::CBugReportDialog(const ReportDrawing& drawing, QWidget* parent)
    : CDialogEx(311, parent), m_drawing(drawing) {
  setWindowTitle(QStringLiteral("Customer Service Report"));
  // F1 opens the page its Help button opens.
  EnableContextHelp(int(CommandIds::kFB));
  // The number after the last one saved: a stored 41 gives 42. A negative stored value still gives
  // at least 1.
  m_counter = std::max(1, ReadRegKeyInt(kBugNumberKey) + 1);
  auto* grid = new QGridLayout(this);
  // Each field takes two grid rows, its label above and the edit below, so the row numbers passed
  // in go up by two.
  auto addEdit = [this, grid](const QString& label, int id, int row, int column) {
    auto* edit = new QLineEdit(this);
    SetItemId(edit, id);
    grid->addWidget(new QLabel(label, this), row, column);
    grid->addWidget(edit, row + 1, column);
    // Enter moves on like Tab.
    connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return edit;
  };
  m_name = addEdit(QStringLiteral("Customer Name:"), kName, 0, 0);
  m_date = addEdit(QStringLiteral("Date:"), kDate, 0, 1);
  m_number = addEdit(QStringLiteral("Report #:"), kNumber, 0, 2);
  m_brief = addEdit(QStringLiteral("Brief one line description:"), kBrief, 2, 0);
  // addEdit put this field into one column; it is placed again here to span all three.
  grid->addWidget(m_brief, 3, 0, 1, 3);
  auto addText = [this, grid](const QString& label, int id, int row) {
    auto* edit = new QPlainTextEdit(this);
    SetItemId(edit, id);
    // Tab leaves the box for the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
    grid->addWidget(edit, row + 1, 0, 1, 3);
    return edit;
  };
  m_description = addText(QStringLiteral("Full description:"), kDescription, 4);
  m_steps = addText(QStringLiteral("Please illustrate the problem with a STEP-BY-STEP example:"), kSteps, 6);
  m_attachConfig =
      new QCheckBox(QStringLiteral("Attach the current environment file Trelvar.cfg  ( Strongly Recommend )"), this);
  m_nonOutlook =
      new QCheckBox(QStringLiteral("Check box if email system is AOL, Thunderbird, or other non-Outlook system"), this);
  SetItemId(m_attachConfig, kAttachConfig);
  SetItemId(m_nonOutlook, kNonOutlook);
  grid->addWidget(m_attachConfig, 8, 0, 1, 3);
  grid->addWidget(m_nonOutlook, 9, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  auto addButton = [this, buttons](const QString& text, int id) {
    auto* button = new QPushButton(text, this);
    // Otherwise Enter in a line edit could press a button, while here it is meant to move to the
    // next field.
    button->setAutoDefault(false);
    // An id of 0 means the button gets no item id.
    if (id)
      SetItemId(button, id);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* help = addButton(QStringLiteral("Help"), 0);
  QPushButton* capture = addButton(QStringLiteral("Capture Image..."), kCapture);
  m_attachmentsButton = addButton(QStringLiteral("Attachments..."), kAttachments);
  QPushButton* send = addButton(QStringLiteral("Send"), kSend);
  QPushButton* save = addButton(QStringLiteral("Save to Clipboard"), 0);
  QPushButton* close = addButton(QStringLiteral("Close"), 0);
  grid->addLayout(buttons, 10, 0, 1, 3);
  m_notice = new QLabel(this);
  grid->addWidget(m_notice, 11, 0, 1, 3);
  connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(int(CommandIds::kFB)); });
  connect(capture, &QPushButton::clicked, this, [] {
    const QString program = GetConfiguration()->GetCaptureFolder() + QStringLiteral("znwcap.exe");
    // If the capture program cannot be started, only a message appears; the report stays as typed.
    const int code = ShellOpenWithParams(program, QString());
    if (code != kShellOk)
      ShowMessageBox(ShellOpenFailureText(program, code), MB_OK | MB_ICONEXCLAMATION);
  });
  connect(m_attachmentsButton, &QPushButton::clicked, this, &CBugReportDialog::ShowAttachmentDialog);
  connect(send, &QPushButton::clicked, this, &CBugReportDialog::OnSend);
  connect(save, &QPushButton::clicked, this, &CBugReportDialog::OnSaveToClipboard);
  connect(close, &QPushButton::clicked, this, &CBugReportDialog::reject);

  m_name->setText(ReadRegString(kCustomerNameKey, QString(), QString()));
  m_number->setText(ReportNumberText(m_counter));
  // The number is the program's: a typed one could take another report's file.
  m_number->setReadOnly(true);
  const QDate today = QDate::currentDate();
  m_date->setText(QStringLiteral("%1-%2-%3").arg(today.month()).arg(today.day()).arg(today.year()));
  m_nonOutlook->setChecked(ReadRegKeyInt(kNonOutlookKey) != 0);
  m_attachConfig->setChecked(AttachConfigurationFile());
  // A name remembered from an earlier report needs no typing, so focus is set here only when it is
  // empty.
  if (m_name->text().isEmpty())
    m_name->setFocus();
}

BugReport CBugReportDialog::GetReport() const {
  // Reads the fields afresh on each call. Only a call made after SaveReport carries the number the
  // file was really saved under.
  BugReport report;
  report.counter = m_counter;
  report.name = m_name->text();
  report.date = m_date->text();
  report.brief = m_brief->text();
  report.description = m_description->toPlainText();
  report.steps = m_steps->toPlainText();
  report.osText = GetOSCodeWithRights();
  report.systemText = GetSystemText();
  return report;
}

bool CBugReportDialog::SaveReport() {
  const BugReport report = GetReport();
  // m_reportPath is empty until the first save succeeds. After that it lets a second try from this
  // dialog replace its own file instead of taking another number.
  const SavedReport saved = SaveReportFile(ReportFolder(), report, m_reportPath);
  // Set for a failed save too, and cleared when the brief needed no replacement.
  m_notice->setText(saved.stripped ? QStringLiteral("[Illegal characters were stripped from the string and replaced "
                                                    "with underline charactor]")
                                   : QString());
  if (!saved.ok) {
    ShowMessageBox(QStringLiteral("The report could not be saved to %1.\n\n%2").arg(saved.path, saved.error),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The number may have moved past names already taken, so the member and the field follow the
  // saved one. All that comes after this point runs only on success: a failed save uses up no
  // number in the registry.
  m_counter = saved.counter;
  m_number->setText(ReportNumberText(m_counter));
  m_reportPath = saved.path;
  WriteRegString(kCustomerNameKey, QString(), report.name, true);
  WriteRegKeyInt(kBugNumberKey, m_counter);
  return true;
}

// Builds the text from the fields again, so call it after SaveReport if the number has to match
// the file.
void CBugReportDialog::CopyReportToClipboard() { CopyTextToClipboard(BuildReportText(GetReport()), true); }

bool CBugReportDialog::PrepareAttachments(QStringList& paths) {
  // The list is rebuilt from nothing, so entries from an earlier failed try do not remain. On the
  // first failure the reason is shown and false returned, and the caller must not send.
  paths.clear();
  ReportAttachmentWriter writer(m_drawing.document);
  for (qsizetype slot = 0; slot < m_attachments.size(); ++slot) {
    const QString& entry = m_attachments[slot];
    if (entry.isEmpty())
      continue;
    bool ok = true;
    // Only the index tells a drawing or job from an ordinary file. These two go through the
    // writer; the others are added by path, once each.
    if (slot == kSlotDrawing)
      ok = writer.AddDrawing(entry, paths);
    else if (slot == kSlotJob)
      ok = writer.AddJob(entry, paths);
    else if (!paths.contains(entry))
      paths.append(entry);
    if (!ok) {
      ShowMessageBox(writer.Error(), MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  if (m_attachConfig->isChecked()) {
    const QString config = AttachmentSlotFile(kSlotConfig, m_drawing);
    // The file may already be there through its fixed slot. Case is ignored in the comparison so
    // that it is not attached twice.
    if (!paths.contains(config, Qt::CaseInsensitive))
      paths.append(config);
  }
  return true;
}

int CBugReportDialog::CountAttachments() const {
  int count = 0;
  bool configListed = false;
  const QString config = AttachmentSlotFile(kSlotConfig, m_drawing);
  for (const QString& path : m_attachments) {
    count += path.isEmpty() ? 0 : 1;
    configListed = configListed || path.compare(config, Qt::CaseInsensitive) == 0;
  }
  // The check box adds one only when the list does not hold the file already: chosen in both
  // places it counts once, chosen by the box alone it still makes the count 1.
  return count + (m_attachConfig->isChecked() && !configListed ? 1 : 0);
}

void CBugReportDialog::SetAttachments(const QStringList& attachments) {
  m_attachments = attachments;
  UpdateAttachmentsButton();
}

void CBugReportDialog::UpdateAttachmentsButton() {
  // Counts the list entries alone. The configuration check box has its own mark in the dialog and
  // does not change the button.
  int count = 0;
  for (const QString& path : m_attachments)
    count += path.isEmpty() ? 0 : 1;
  m_attachmentsButton->setText(count ? QStringLiteral("Attachments (%1)").arg(count)
                                     : QStringLiteral("Attachments..."));
}

void CBugReportDialog::ShowAttachmentDialog() {
  CAttachmentDialog dialog(m_attachments, m_drawing, this);
  // Cancel leaves the former list and the button text untouched.
  if (dialog.exec() == QDialog::Accepted)
    SetAttachments(dialog.m_attachments);
}

void CBugReportDialog::AttachAndSend(const QString& reportText, bool savedAndCopied, std::function<void(bool)> done) {
  WriteSessionLog(QStringLiteral("AttachAndSend - in"));
  // OnSend passes true because it has already saved and copied. Other callers pass false to have
  // both done here first.
  if (!savedAndCopied) {
    if (!SaveReport()) {
      // Each early return reports false through done, so the caller always learns that nothing was
      // sent.
      done(false);
      return;
    }
    CopyReportToClipboard();
  }
  WriteSessionLog(QStringLiteral("AttachAndSend - 1"));
  MailMessage message;
  message.subject = ReportMailSubject(GetReport());
  message.body = reportText;
  if (!PrepareAttachments(message.attachments)) {
    done(false);
    return;
  }
  WriteSessionLog(QStringLiteral("AttachAndSend - 2"));
  // done is moved away here and must not be used afterwards; from this point the mail code holds
  // it.
  SendSupportMail(message, std::move(done));
  WriteSessionLog(QStringLiteral("AttachAndSend - out"));
}

void CBugReportDialog::OnSend() {
  WriteSessionLog(QStringLiteral("OnSend - in"));
  // Must come first: it settles the number that the text and the subject below contain. If it
  // fails, the dialog stays open with everything typed.
  if (!SaveReport())
    return;
  WriteSessionLog(QStringLiteral("OnSend - 1"));
  AttachConfigurationFile() = m_attachConfig->isChecked();
  WriteRegKeyInt(kNonOutlookKey, m_nonOutlook->isChecked() ? 1 : 0);
  const BugReport report = GetReport();
  const QString text = BuildReportText(report);
  const QString subject = ReportMailSubject(report);
  WriteSessionLog(QStringLiteral("OnSend - 2"));
  // First of three routes. No mail is started here: the user pastes the report into a message, and
  // the dialog closes.
  if (m_nonOutlook->isChecked()) {
    CopyReportToClipboard();
    ShowWarning(QStringLiteral("Report copied to the clipboard.\n\nPlease start a new email message and paste in the "
                               "report.\n\nSend to: ") +
                    kSupportMailAddress,
                &GetConfiguration()->WarningBugReportCopiedToClipboard);
    Finish();
    return;
  }
  CopyReportToClipboard();
  WriteSessionLog(QStringLiteral("OnSend - 3"));
  // Second route, for at least one attachment, counting the configuration check box. Without any,
  // the mailto link further down is used, which carries only subject and body.
  if (CountAttachments() > 0) {
    // Hidden, not closed, because the result arrives through the callback and a failure must bring
    // the dialog back with its text.
    hide();
    // The dialog may be gone by the time the callback runs. The guarded pointer is null then,
    // where a plain one would dangle.
    QPointer<CBugReportDialog> self(this);
    AttachAndSend(text, true, [self](bool sent) {
      if (!self)
        return;
      if (sent)
        self->Finish();
      else
        self->show();  // the report stays, for another try
    });
    WriteSessionLog(QStringLiteral("OnSend - out"));
    return;
  }
  WriteSessionLog(QStringLiteral("OnSend - 4"));
  CShellLauncher& launcher = CurrentShellLauncher();
  // The link is already percent-encoded, and strict mode keeps QUrl from repairing it.
  if (!launcher.OpenUrl(QUrl(ReportMailtoLink(subject, text), QUrl::StrictMode))) {
    // The second try leaves out the body and so makes the link much shorter. The text is on the
    // clipboard already, ready to be pasted.
    const QString shortLink = ReportMailtoLink(subject, QString());
    ShowMessageBox(QStringLiteral("The report has been copied to the Clipboard. Please paste into new Email message."),
                   MB_OK);
    // If this fails too, the function returns without Finish, so the dialog stays open for
    // shortening the text.
    if (!launcher.OpenUrl(QUrl(shortLink, QUrl::StrictMode))) {
      ShowMessageBox(QStringLiteral("Total message length (%1) may be too long. Please shorten and try again.\rOr\rSend "
                                    "empty message and fill out later.\r\rOr\r\rClear out Description and Steps,then "
                                    "Attached report: %2")
                         .arg(shortLink.size())
                         .arg(m_reportPath),
                     MB_OK);
      WriteSessionLog(QStringLiteral("OnSend - out"));
      return;
    }
  }
  WriteSessionLog(QStringLiteral("OnSend - 5"));
  Finish();
  WriteSessionLog(QStringLiteral("OnSend - out"));
}

void CBugReportDialog::OnSaveToClipboard() {
  // A failed save copies nothing and keeps the dialog open.
  if (!SaveReport())
    return;
  CopyReportToClipboard();
  ShowMessageBox(QStringLiteral("The report has saved to the clipboard. You may now start an email and paste the "
                                "report.\n\nSend to \"") +
                     kSupportMailAddress + QLatin1Char('"'),
                 MB_OK);
  Finish();
}

void CBugReportDialog::Finish() {
  AttachConfigurationFile() = m_attachConfig->isChecked();
  // Set before close, or closeEvent would ask about a report that has just been dealt with, since
  // the fields are still filled.
  m_closeConfirmed = true;
  close();
}

bool CBugReportDialog::ConfirmClose() {
  // Closing can pass through both closeEvent and reject. A remembered yes keeps the question from
  // appearing twice.
  if (m_closeConfirmed)
    return true;
  // Name and date do not count as a started report, because the dialog fills them itself. The
  // assignment in the return is intended: it records the consent and returns true.
  if (m_brief->text().isEmpty() && m_description->toPlainText().isEmpty() && m_steps->toPlainText().isEmpty())
    return m_closeConfirmed = true;
  // No and Cancel both leave the flag false, so the next attempt asks again.
  m_closeConfirmed =
      ShowMessageBox(QStringLiteral("You have a report started, are you sure want to close?"), MB_YESNOCANCEL) == IDYES;
  return m_closeConfirmed;
}

void CBugReportDialog::reject() {
  // The Close button and the Escape key arrive here; without consent the dialog simply stays.
  if (ConfirmClose())
    CDialogEx::reject();
}

void CBugReportDialog::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    // An ignored close event keeps the window open.
    event->ignore();
    return;
  }
  CDialogEx::closeEvent(event);
}

void ShowBugReportDialog(const ReportDrawing& drawing) {
  // While a dialog exists, even one hidden during sending, a further call does nothing and the
  // drawing passed in is dropped.
  if (OpenDialog())
    return;
  auto* dialog = new CBugReportDialog(drawing);
  // The dialog has no parent to delete it, so it deletes itself on closing, which also empties the
  // pointer set below.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  OpenDialog() = dialog;
  dialog->show();
}

// Null while no report dialog exists.
CBugReportDialog* GetBugReportDialog() { return OpenDialog(); }

bool CBugReportCommand::Start() {
  ReportDrawing drawing;
  // Without a document the drawing data stays empty and the dialog opens all the same.
  if (CVantroDoc* document = CVantroDoc::Whole(GetDocument())) {
    // Only a modified drawing is saved, and before its path and name are read below.
    if (document->IsModified()) {
      const AutoSaveOutcome saved = AutoSaveDrawing(*document, *GetConfiguration(), AutoSaveSession::OfRun());
      ShowResultMessages(saved.result);
    }
    // The tab's own file title: the window's title may still name another tab
    // and carries the modified mark.
    drawing.title = TabFileTitle(document->GetDrawingName());
    // May be empty for a drawing that has no file yet; AttachmentSlotFile then falls back on the
    // name.
    drawing.path = document->GetPathName();
    drawing.name = document->GetDrawingName();
    drawing.document = document;
  }
  ShowBugReportDialog(drawing);
  // The command is done at once, since the modeless dialog lives on without it.
  return true;
}

constexpr CommandRow kBugReportCommandRows[] = {
    {"FB", CommandIds::kFB, RUNTIME_CLASS(CBugReportCommand), "Bug Report", "Help"},
};
COMMAND_FAMILY(BugReportCommand, CommandSet::kMain, kBugReportCommandRows)
