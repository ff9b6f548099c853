// The help commands that take the user to the maker: web pages (".UPLOAD",
// ".DNLOAD", ".WWWZNW", ".PDFDRV", "/FORUM", "/VIDEOS"), mail ("ET",
// ".CONTACT"), the what's-new document ("/WHATSNEW") and the knowledge-base
// search ("/SEARCH"). Each opens its address with the desktop and ends; only
// https pages and mailto addresses of the program's settings are opened.
#pragma once

#include "commands/CCommand.h"

#include <QDialog>

class QLineEdit;

// Opens an https page or a mailto address with the desktop under the wait
// cursor; another address, or a failure, is told in a message box. True when
// the desktop took it.
bool OpenMakerAddress(const QString& address);

// The mail link of ".CONTACT" with the date given.
[[nodiscard]] QString ContactUsMailLink(const QDate& today);
// The search address of a typed text: "quoted" text the phrase form, else
// the plain form; the words joined with "%20" and each percent-encoded.
[[nodiscard]] QString KnowledgeBaseSearchUrl(const QString& typed);

class CEmailCommand : public CCommand {
  DECLARE_SERIAL(CEmailCommand)
public:
  bool Start() override;
};

class CContactUsCommand : public CCommand {
  DECLARE_SERIAL(CContactUsCommand)
public:
  bool Start() override;
};

class CUploadPageCommand : public CCommand {
  DECLARE_SERIAL(CUploadPageCommand)
public:
  bool Start() override;
};

class CDownloadPageCommand : public CCommand {
  DECLARE_SERIAL(CDownloadPageCommand)
public:
  bool Start() override;
};

class CWWWZNWCommand : public CCommand {
  DECLARE_SERIAL(CWWWZNWCommand)
public:
  bool Start() override;
};

class CPDFDriverCommand : public CCommand {
  DECLARE_SERIAL(CPDFDriverCommand)
public:
  bool Start() override;
};

class CWhatsNewCommand : public CCommand {
  DECLARE_SERIAL(CWhatsNewCommand)
public:
  bool Start() override;
};

class COnlineForumCommand : public CCommand {
  DECLARE_SERIAL(COnlineForumCommand)
public:
  bool Start() override;
};

class COnlineVideosCommand : public CCommand {
  DECLARE_SERIAL(COnlineVideosCommand)
public:
  bool Start() override;
};

class CSearchKnowledgeBaseCommand : public CCommand {
  DECLARE_SERIAL(CSearchKnowledgeBaseCommand)
public:
  bool Start() override;
};

// "Search Trelvar Knowledge Base": the text to search for; "Search" opens the
// search and closes, "Close" opens nothing.
class CSearchKnowledgeBaseDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int kTemplate = 363;
  explicit CSearchKnowledgeBaseDlg(QWidget* parent = nullptr);
  [[nodiscard]] QLineEdit* SearchEdit() const { return m_edit; }
  // Opens the search of the typed text and closes with OK.
  void Search();

private:
  QLineEdit* m_edit = nullptr;
};
