// Fetches the picture an image links by a web address, when the user asks
// for it (never on loading a drawing): https only, with no redirect to a
// less safe address, at most kMaxWebImageBytes, and only a picture Qt can
// read. The bytes are saved under the cache folder's "images" with a name
// the program makes, never beside the drawing; `finished` says once whether
// the picture came.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

class WebImageFetcher : public QObject {
  Q_OBJECT

public:
  static constexpr qint64 kMaxWebImageBytes = qint64(64) << 20;

  explicit WebImageFetcher(QObject* parent = nullptr);
  ~WebImageFetcher() override;

  // True for a name the fetcher is asked about: "http:" and "https:" ones.
  [[nodiscard]] static bool IsWebAddress(const QString& name);
  // The folder fetched pictures are saved in.
  [[nodiscard]] static QString CacheFolder();

  // Asks for the picture; false with the reason (ErrorText) when the address
  // is refused (not https), and then nothing is asked.
  bool Start(const QString& address);
  // Drops the reply still open; `finished` is not sent.
  void Abort();
  [[nodiscard]] bool IsRunning() const { return m_reply != nullptr; }
  // The saved file, once `finished` said true.
  [[nodiscard]] const QString& SavedPath() const { return m_saved; }
  [[nodiscard]] const QString& ErrorText() const { return m_error; }
  // A smaller limit for a test.
  void SetSizeLimit(qint64 bytes) { m_limit = bytes; }

signals:
  void Finished(bool ok);

private:
  void OnFinished();
  void Fail(const QString& error);
  [[nodiscard]] QString Address() const;

  QNetworkAccessManager m_manager;
  QNetworkReply* m_reply = nullptr;
  QUrl m_url;
  qint64 m_limit = kMaxWebImageBytes;
  QString m_saved;
  QString m_error;
};
