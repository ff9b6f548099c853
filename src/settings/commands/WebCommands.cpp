// The web, support, what's-new and knowledge-base search commands.
#include "settings/commands/WebCommands.h"

#include "TrelvarVersion.h"
#include "commands/CommandRows.h"
#include "config/DataFolders.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "settings/commands/BugReport.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/updates/ProgramAddresses.h"
#include "util/CommandIds.h"
#include "util/OperatingSystem.h"
#include "util/ShellPrograms.h"
#include "util/ui/HttpsRequest.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// Each class here needs its DECLARE_SERIAL in the header and its RUNTIME_CLASS row in the table at
// the end, so a new command is added in all three places.
IMPLEMENT_SERIAL(CEmailCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CContactUsCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CUploadPageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CDownloadPageCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWWWZNWCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CPDFDriverCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CWhatsNewCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(COnlineForumCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(COnlineVideosCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CSearchKnowledgeBaseCommand, CCommand, 1, ClassCategory::plain);

namespace {

// The path of a mailto URL is the mail address itself, so a bare "mailto:" built from an empty
// setting is refused here. The scheme matches in upper or lower case.
bool IsMailAddressLink(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 &&
         !url.path().isEmpty();
}

}  // namespace

// The commands below hand over finished addresses and most ignore the answer, since every failure
// has already been told to the user in a message box before false comes back.
bool OpenMakerAddress(const QString& address) {
  const QUrl url(address);
  if (!IsHttpsAddress(url) && !IsMailAddressLink(url)) {
    ShowMessageBox(QStringLiteral("< %1 > is not an https page or a mail address; it was not opened.").arg(address),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  int code = 0;
  {
    // The inner block ends the wait cursor before a failure message can show, so the user does not
    // meet the box with a busy pointer.
    WaitCursor wait;
    code = ShellOpenWithParams(address, QString());
  }
  if (code != kShellOk) {
    ShowMessageBox(ShellOpenFailureText(address, code), MB_OK);
    return false;
  }
  return true;
}

// The body carries version, system and date ahead of the greeting, so support sees them without
// asking. The date is month first with leading zeros: the third of July begins "07/03/".
QString ContactUsMailLink(const QDate& today) {
  const QString date = QString::asprintf("%02d/%02d/%04d", today.month(), today.day(), today.year());
  const QString body = QStringLiteral("System Info: [VER] %1 [OS] %2 [SYSTEM]%3 [DATE] %4\r\n\r\nDear Trelvar:")
                           .arg(QLatin1String(TRELVAR_VERSION), GetOSShortCode(), GetSystemText(), date);
  // Every character but the unreserved ones is encoded, "%", "&" and "+" too.
  return QStringLiteral("mailto:%1?subject=Question&body=%2")
      .arg(GetProgramAddresses().supportMail, QString::fromLatin1(QUrl::toPercentEncoding(body)));
}

// Typed text «snap offset» gives the joined words "snap%20offset" in the plain form; the same
// words with a leading quote give them after the site part. An empty text is not refused and
// yields an address with no words.
QString KnowledgeBaseSearchUrl(const QString& typed) {
  QString text = typed.trimmed();
  // Only a quote at the very start selects the phrase form, and it is tested before the quotes are
  // removed. Quotes further on are dropped without changing the form.
  const bool phrase = text.startsWith(u'"');
  text.remove(u'"');
  QStringList words;
  // Splitting keeps empty pieces, so two spaces in a row come out as "%20%20".
  for (const QString& piece : text.split(u' ')) {
    QString word = piece;
    // The split is at plain spaces only, so a tab before a space still hangs on the word and is
    // cut here; one in the middle of a word stays and is encoded.
    while (!word.isEmpty() && word.back().isSpace())
      word.chop(1);
    // Encoded so that a typed "&" or "#" cannot change the address.
    words.append(QString::fromLatin1(QUrl::toPercentEncoding(word)));
  }
  const QString joined = words.join(QStringLiteral("%20"));
  const ProgramAddresses addresses = GetProgramAddresses();
  // The phrase form puts the site restriction in the path before the words, while the plain form
  // below passes words and domain as separate query fields.
  if (phrase)
    return addresses.searchEngine + QStringLiteral("/site%3A") + addresses.searchDomain + QStringLiteral("%20") + joined;
  return addresses.searchEngine + QStringLiteral("/?qone=") + joined + QStringLiteral("&qsite=") +
         addresses.searchDomain + QStringLiteral("&quse=advanced");
}

// Returning true ends the command at once, whether or not the mail program opened; the same holds
// for the other commands here.
bool CEmailCommand::Start() {
  OpenMakerAddress(QStringLiteral("mailto:") + GetProgramAddresses().contactMail);
  return true;
}

bool CContactUsCommand::Start() {
  // The date is read at the moment of the command and passed in, which keeps the link builder free
  // of the clock.
  OpenMakerAddress(ContactUsMailLink(QDate::currentDate()));
  return true;
}

bool CUploadPageCommand::Start() {
  OpenMakerAddress(GetProgramAddresses().webSite + QStringLiteral("/upload.html"));
  return true;
}

bool CDownloadPageCommand::Start() {
  // The beta number of a beta build: this program is its tenth.
  const QString page = IsBetaBuild() ? QStringLiteral("/downloads-BETA%1.htm").arg(10) : QStringLiteral("/downloads.htm");
  // A beta build goes to the page ending in "-BETA10.htm", any other build to the plain downloads
  // page.
  OpenMakerAddress(GetProgramAddresses().webSite + page);
  return true;
}

bool CWWWZNWCommand::Start() {
  OpenMakerAddress(GetProgramAddresses().webSite);
  return true;
}

bool CPDFDriverCommand::Start() {
  OpenMakerAddress(GetProgramAddresses().webSite + QStringLiteral("/download-znwpdf.htm"));
  return true;
}

bool CWhatsNewCommand::Start() {
  const QString document = GetDataFolder() + QStringLiteral("WhatsNewV11.pdf");
  // Starting from "file not found" lets a missing document and a failed viewer share the one
  // message below; only a successful open changes the code to kShellOk.
  int code = SE_ERR_FNF;
  if (QFile::exists(document)) {
    // A document is opened with its viewer, never started.
    WaitCursor wait;
    // The launcher answers only yes or no, so a refusal is reported as a missing file association.
    code = CurrentShellLauncher().OpenUrl(QUrl::fromLocalFile(document)) ? kShellOk : SE_ERR_NOASSOC;
  }
  if (code != kShellOk)
    ShowMessageBox(ShellOpenFailureText(document, code), MB_OK);
  return true;
}

bool COnlineForumCommand::Start() {
  OpenMakerAddress(GetProgramAddresses().webSite +
                   QStringLiteral("/forum/ubbthreads.php?ubb=activetopics&range=7&page=1&type=type"));
  return true;
}

bool COnlineVideosCommand::Start() {
  OpenMakerAddress(GetProgramAddresses().webSite + QStringLiteral("/videos.htm"));
  return true;
}

bool CSearchKnowledgeBaseCommand::Start() {
  // The dialog's result is not needed: its Search button opens the address itself before closing.
  CSearchKnowledgeBaseDlg dialog(QApplication::activeWindow());
  RunSettingsDialog(dialog);
  return true;
}

// The labels, edit and buttons are children of the dialog and are deleted with it, so m_edit is
// valid for as long as the dialog lives.
CSearchKnowledgeBaseDlg::CSearchKnowledgeBaseDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Search Trelvar Knowledge Base"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter search string:"), this));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("1221"));
  layout->addWidget(m_edit);
  layout->addWidget(new QLabel(QStringLiteral("(Note: you must be connected to internet)"), this));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* search = buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  // As the default button, Search also answers the Enter key in the edit.
  search->setDefault(true);
  // The accept role leads to Search and not straight to accept, because the address must be opened
  // before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &CSearchKnowledgeBaseDlg::Search);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(420, 130);
}

// A failure message appears while the dialog is still up; the dialog then closes with OK all the
// same, so another try means running the command again.
void CSearchKnowledgeBaseDlg::Search() {
  OpenMakerAddress(KnowledgeBaseSearchUrl(m_edit->text()));
  accept();
}

// Rows wrapped in WithMenu also carry a Help menu entry with its caption; "ET" and "/SEARCH" have
// none in this table.
constexpr CommandRow kWebCommandsRows[] = {
    {"ET", CommandIds::kET, RUNTIME_CLASS(CEmailCommand), "Support", "Help"},
    WithMenu({".CONTACT", CommandIds::kDotCONTACT, RUNTIME_CLASS(CContactUsCommand)},
             {FrameMenu::kHelp, 4, 10, "* Have questions? Contact us..."}),
    WithMenu({".UPLOAD", CommandIds::kDotUPLOAD, RUNTIME_CLASS(CUploadPageCommand)},
             {FrameMenu::kHelp, 5, 10, "Upload Page..."}),
    WithMenu({".DNLOAD", CommandIds::kDotDNLOAD, RUNTIME_CLASS(CDownloadPageCommand)},
             {FrameMenu::kHelp, 5, 20, "Download Page..."}),
    WithMenu({".WWWZNW", CommandIds::kDotWWWZNW, RUNTIME_CLASS(CWWWZNWCommand)},
             {FrameMenu::kHelp, 5, 30, "Trelvar on the &Web..."}),
    WithMenu({".PDFDRV", CommandIds::kDotPDFDRV, RUNTIME_CLASS(CPDFDriverCommand)},
             {FrameMenu::kHelp, 5, 40, "PDF Driver..."}),
    WithMenu({"/WHATSNEW", CommandIds::kSlashWHATSNEW, RUNTIME_CLASS(CWhatsNewCommand)},
             {FrameMenu::kHelp, 1, 20, "* What's New in v11 *"}),
    WithMenu({"/FORUM", CommandIds::kSlashFORUM, RUNTIME_CLASS(COnlineForumCommand)},
             {FrameMenu::kHelp, 6, 10, "Active Forum Topics..."}),
    WithMenu({"/VIDEOS", CommandIds::kSlashVIDEOS, RUNTIME_CLASS(COnlineVideosCommand)},
             {FrameMenu::kHelp, 6, 20, "Video Tutorials..."}),
    {"/SEARCH", CommandIds::kSlashSEARCH, RUNTIME_CLASS(CSearchKnowledgeBaseCommand)},
};
COMMAND_FAMILY(WebCommands, CommandSet::kMain, kWebCommandsRows)
