// "Check for Updates": the running and the latest version, the announcement
// of the update server with its links (only https ones open), the update
// frequency, and the buttons that fetch the program's or the help's package.
#pragma once

#include "controls/CDialogEx.h"

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

class CCheckForUpdatesDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplate = 343;
  enum Item : int {
    kRecentChangesLink = 1421,
    kFrequencyLink = 33164,
    kSummaryBox = 1329,
    kAnnouncementBox = 1330,
    kUpdateHelpButton = 1315,
    kUpdateButton = 1314,
  };

  explicit CCheckForUpdatesDlg(QWidget* parent = nullptr);

  // Filled by the check before the dialog is shown.
  QString m_announcement;
  QString m_updateLine;
  QString m_helpLine;
  QString m_latestVersion;
  QString m_releaseDate;
  QString m_installedHelpDate;  // YYYYMMDD or "Unknown"
  QString m_latestHelpDate;
  bool m_updateAvailable = false;
  bool m_helpAvailable = false;
  // "Update Help Now!": the check fetches the help package; the dialog stays open.
  std::function<void()> m_onUpdateHelp;
  // The version-log page as the Part writes it, host and path.
  QString m_versionLogPage;

  // Puts the values into the controls; called once before the dialog shows.
  void OpenDialog();
  // The user confirmed "Update Now" in the box that "Update ZNW Now!" opens.
  [[nodiscard]] bool UpdateConfirmed() const { return m_updateConfirmed; }

  [[nodiscard]] QString SummaryText() const;
  [[nodiscard]] QTextBrowser* AnnouncementBox() const { return m_announcementBox; }
  // The frequency menu's choice: 1, 7, 30 or 365 into Updates\Frequency.
  void ChooseFrequency(int days);
  [[nodiscard]] QString FrequencyLinkText() const;
  // Opens a clicked announcement link when it is https (www. counts as
  // https); anything else ("javascript:", "file:", "http:") is not opened.
  // True when it was handed to the desktop.
  bool OpenAnnouncementLink(const QUrl& link);
  void PressUpdateNow();
  void PressUpdateHelpNow();

  // The announcement as HTML: its text escaped, CR LF as line breaks, and the
  // addresses a rich edit detects (scheme:..., www....) made links.
  [[nodiscard]] static QString AnnouncementHtml(const QString& text);

private:
  void OnFrequencyLinkClicked();
  void OpenVersionLog();

  QLabel* m_frequencyLink = nullptr;
  QTextBrowser* m_summaryBox = nullptr;
  QTextBrowser* m_announcementBox = nullptr;
  QPushButton* m_updateButton = nullptr;
  QPushButton* m_updateHelpButton = nullptr;
  bool m_updateConfirmed = false;
};
