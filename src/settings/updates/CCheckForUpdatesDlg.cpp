// The Check for Updates dialog.
#include "settings/updates/CCheckForUpdatesDlg.h"

#include "platform/WaitCursor.h"
#include "settings/commands/LauncherCommands.h"
#include "settings/updates/CUpdateNowDlg.h"
#include "settings/updates/UpdateInfo.h"
#include "util/CommandIds.h"
#include "util/RegistryValues.h"
#include "util/ShellPrograms.h"
#include "util/ui/HttpsRequest.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Builds the dialog and turns its clicks into actions. The caller fills the public members first
// and then calls OpenDialog, which copies them into the controls; later changes to the members do
// not show by themselves. Clicked addresses and the version log all pass through
// OpenAnnouncementLink, which hands only https targets to the desktop. The help button calls back
// into the caller and leaves the dialog open, while the update button asks for confirmation, sets
// a flag and closes it.
const QChar kNbsp(0x00A0);

// Only looks like a link: the text is plain and the label emits nothing, so the click has to come
// from a ClickLabelFilter installed on it.
QLabel* MakeLinkLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(14);
  font.setUnderline(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

// A label that reports its left click.
class ClickLabelFilter : public QObject {
public:
  // The callers pass the label itself as parent, so the filter is deleted together with the label
  // it watches.
  ClickLabelFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      m_onClick();
      // Returning true stops the press here, so the label does not handle it as well.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> m_onClick;
};

QTextBrowser* MakeTextBox(QWidget* parent) {
  auto* box = new QTextBrowser(parent);
  // Keeps the browser from loading a clicked address into itself; anchorClicked is still emitted,
  // and the dialog decides there what to open.
  box->setOpenLinks(false);
  box->setOpenExternalLinks(false);
  box->setReadOnly(true);
  return box;
}

}  // namespace

CCheckForUpdatesDlg::CCheckForUpdatesDlg(QWidget* parent) : CDialogEx(kTemplate, parent) {
  setWindowTitle(QStringLiteral("Check for Updates"));
  EnableContextHelp(int(CommandIds::kSlashUPDATES));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Trelvar Version:"), this));
  top->addStretch();
  auto* recent = MakeLinkLabel(QStringLiteral("click to >> view recent changes"), this);
  SetItemId(recent, kRecentChangesLink);
  recent->installEventFilter(new ClickLabelFilter(recent, [this] { OpenVersionLog(); }));
  top->addWidget(recent);
  m_frequencyLink = MakeLinkLabel(QStringLiteral("options >>"), this);
  SetItemId(m_frequencyLink, kFrequencyLink);
  m_frequencyLink->installEventFilter(new ClickLabelFilter(m_frequencyLink, [this] { OnFrequencyLinkClicked(); }));
  top->addWidget(m_frequencyLink);
  layout->addLayout(top);

  m_summaryBox = MakeTextBox(this);
  SetItemId(m_summaryBox, kSummaryBox);
  // With stretch 3 here and 2 for the announcements, the two boxes share the spare height three to
  // two.
  layout->addWidget(m_summaryBox, 3);
  layout->addWidget(new QLabel(QStringLiteral("Announcements:"), this));
  m_announcementBox = MakeTextBox(this);
  SetItemId(m_announcementBox, kAnnouncementBox);
  connect(m_announcementBox, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { OpenAnnouncementLink(link); });
  connect(m_summaryBox, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { OpenAnnouncementLink(link); });
  layout->addWidget(m_announcementBox, 2);

  auto* buttons = new QHBoxLayout;
  m_updateHelpButton = new QPushButton(QStringLiteral("Update Help Now!"), this);
  SetItemId(m_updateHelpButton, kUpdateHelpButton);
  m_updateButton = new QPushButton(QStringLiteral("Update Trelvar Now!"), this);
  SetItemId(m_updateButton, kUpdateButton);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  // Pressing Enter closes the dialog rather than starting a download.
  close->setDefault(true);
  buttons->addWidget(m_updateHelpButton);
  buttons->addWidget(m_updateButton);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(m_updateHelpButton, &QPushButton::clicked, this, &CCheckForUpdatesDlg::PressUpdateHelpNow);
  connect(m_updateButton, &QPushButton::clicked, this, &CCheckForUpdatesDlg::PressUpdateNow);
  // Gives the same Accepted result as a confirmed update; m_updateConfirmed is what separates the
  // two.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(600, 520);
}

QString CCheckForUpdatesDlg::SummaryText() const {
  // "Unknown" is no YYYYMMDD stamp, so it is shown as it is instead of being formatted.
  const QString installedHelp =
      m_installedHelpDate == QLatin1String("Unknown") ? m_installedHelpDate : FormatUpdateDate(m_installedHelpDate);
  // All values go into one arg call, which fills the marks in a single pass. With chained calls, a
  // "%" and digit inside a version text from the server could be taken for a mark.
  return QStringLiteral("%1\r\n  You are running Trelvar version: %2%3%2\r\n  The latest Trelvar version is:  %2%4%2 (%5)\r\n\r\n"
                        "%6\r\n  You are running the Help file dated: %7\r\n  The latest Help file is dated:  %8\r\n")
      .arg(m_updateLine, kNbsp, RunningUpdateVersion(), m_latestVersion, FormatUpdateDate(m_releaseDate), m_helpLine,
           installedHelp, FormatUpdateDate(m_latestHelpDate));
}

// Bold type marks what is on offer. Neither button is disabled when nothing newer was found.
void CCheckForUpdatesDlg::OpenDialog() {
  QFont bold = font();
  bold.setWeight(QFont::DemiBold);
  if (m_updateAvailable)
    m_updateButton->setFont(bold);
  if (m_helpAvailable)
    m_updateHelpButton->setFont(bold);
  m_frequencyLink->setText(FrequencyLinkText());
  m_summaryBox->setPlainText(QString(SummaryText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_announcementBox->setHtml(AnnouncementHtml(m_announcement));
}

// Walks through the matches with "at" standing behind the last one. For "a<news:x b" the match
// runs from 2 to 8: "a<" is escaped to "a&lt;", "news:x" becomes a link, and " b" is added after
// the loop. Unsuitable schemes become links too, and are turned down when clicked.
QString CCheckForUpdatesDlg::AnnouncementHtml(const QString& text) {
  // The schemes a rich edit's link detection knows, and "www." addresses.
  static const QRegularExpression kLink(
      QStringLiteral("\\b(?:(?:https?|ftp|file|mailto|news|telnet|javascript|data):[^\\s<>\"]+|www\\.[^\\s<>\"]+)"),
      QRegularExpression::CaseInsensitiveOption);
  QString html;
  qsizetype at = 0;
  QRegularExpressionMatchIterator matches = kLink.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    html += text.mid(at, match.capturedStart() - at).toHtmlEscaped();
    const QString address = match.captured();
    // Escaping also covers quotes, so an address cannot end the href attribute early. Both values
    // go into one arg call because an address may hold something like "%1F", which a second call
    // would take for its own mark.
    html += QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped());
    at = match.capturedEnd();
  }
  html += text.mid(at).toHtmlEscaped();
  // CR LF has to be replaced before the lone LF, or the CR would be left in front of each break.
  // The link pattern excludes white space, so no break falls inside an address.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  html.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
  return html;
}

bool CCheckForUpdatesDlg::OpenAnnouncementLink(const QUrl& link) {
  QUrl target = link;
  if (link.scheme().isEmpty() && link.toString().startsWith(QLatin1String("www."), Qt::CaseInsensitive))
    target = QUrl(QStringLiteral("https://") + link.toString());
  if (!IsHttpsAddress(target))
    return false;
  WaitCursor wait;
  return CurrentShellLauncher().OpenUrl(target);
}

void CCheckForUpdatesDlg::OpenVersionLog() {
  // The member holds host and path only, so the scheme is added here. With an empty page the click
  // does nothing.
  if (!m_versionLogPage.isEmpty())
    OpenAnnouncementLink(QUrl(QStringLiteral("https://") + m_versionLogPage));
}

QString CCheckForUpdatesDlg::FrequencyLinkText() const {
  return GetFrequencyLinkText(ReadRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency")));
}

void CCheckForUpdatesDlg::ChooseFrequency(int days) {
  WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), days);
  // Reads the value back from the registry, so the link shows what was stored and not what was
  // asked for.
  m_frequencyLink->setText(FrequencyLinkText());
}

void CCheckForUpdatesDlg::OnFrequencyLinkClicked() {
  QMenu menu(this);
  const int current = ReadRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"));
  const std::pair<const char*, int> choices[] = {
      {"Check Daily", 1}, {"Check Weekly", 7}, {"Check Monthly", 30}, {"Check Yearly", 365}};
  for (const auto& [label, days] : choices) {
    QAction* action = menu.addAction(QLatin1String(label));
    action->setCheckable(true);
    // A stored number other than 1, 7, 30 or 365 leaves all four entries unticked.
    action->setChecked(current == days);
    action->setData(days);
  }
  // Closing the menu without a choice gives null, and the stored frequency stays as it was.
  if (QAction* chosen = menu.exec(QCursor::pos()))
    ChooseFrequency(chosen->data().toInt());
}

void CCheckForUpdatesDlg::PressUpdateNow() {
  CUpdateNowDlg confirm(this);
  confirm.SetText(
      QStringLiteral("Trelvar Pro will download the update and check its signature.\r\nThe checked package is then "
                     "shown in its folder: install it with your package manager after you have saved your work and "
                     "closed Trelvar Pro.\r\n\r\nAre you sure you want to Update Now?"));
  // Declining returns to the open dialog with the flag still false.
  if (RunSettingsDialog(confirm) != QDialog::Accepted)
    return;
  // Set before accept, because the caller reads it as soon as the dialog has closed.
  m_updateConfirmed = true;
  accept();
}

void CCheckForUpdatesDlg::PressUpdateHelpNow() {
  // Calling an empty std::function throws, so a dialog without a callback ignores the button.
  if (m_onUpdateHelp)
    m_onUpdateHelp();
}
