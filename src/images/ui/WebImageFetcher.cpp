// The web image fetcher over QNetworkAccessManager.
#include "images/ui/WebImageFetcher.h"

#include "images/ui/MapTileFetcher.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

// Fetches one picture at a time into the cache folder. Start checks the address and sends the
// request; the reply's signals then lead to OnFinished, which checks address, size and picture
// kind before it writes the file. A non-null m_reply means that a fetch is running: the handlers
// return at once without it, and it is cleared before `Finished` is sent, so a receiver may start
// the next fetch. Each failure after the request goes through Fail, which keeps the reason and
// drops the reply.
WebImageFetcher::WebImageFetcher(QObject* parent) : QObject(parent) {
  m_manager.setStrictTransportSecurityEnabled(true);
}

WebImageFetcher::~WebImageFetcher() {
  Abort();
}

// "http:" names count too, although Start refuses them with an error text.
bool WebImageFetcher::IsWebAddress(const QString& name) {
  return name.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
         name.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

QString WebImageFetcher::CacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

QString WebImageFetcher::Address() const {
  return m_url.toString(QUrl::RemoveUserInfo);
}

bool WebImageFetcher::Start(const QString& address) {
  Abort();
  m_error.clear();
  m_saved.clear();
  m_url = QUrl(address.trimmed());
  if (!m_url.isValid() || m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
      m_url.host().isEmpty()) {
    m_error = QStringLiteral("The image < %1 > is not an https address; only https addresses are fetched.")
                  .arg(m_url.isValid() ? Address() : address);
    return false;
  }
  m_reply = m_manager.get(MakeHttpsRequest(m_url));
  connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    // A length the server announces is refused before the bytes arrive; an unknown one is -1 and
    // passes here.
    if (received > m_limit || total > m_limit)
      Fail(QStringLiteral("The image < %1 > is larger than %2 bytes.").arg(Address()).arg(m_limit));
  });
  connect(m_reply, &QNetworkReply::finished, this, [this] { OnFinished(); });
  return true;
}

void WebImageFetcher::Abort() {
  // Cleared first, so that nothing reached from abort() takes the fetch for a running one.
  QNetworkReply* reply = std::exchange(m_reply, nullptr);
  if (!reply)
    return;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void WebImageFetcher::Fail(const QString& error) {
  if (!m_reply)
    return;
  m_error = error;
  Abort();
  emit Finished(false);
}

void WebImageFetcher::OnFinished() {
  if (!m_reply)
    return;
  if (m_reply->error() != QNetworkReply::NoError) {
    Fail(QStringLiteral("The image < %1 > could not be fetched: %2").arg(Address(), m_reply->errorString()));
    return;
  }
  if (m_reply->url().scheme() != QLatin1String("https")) {
    Fail(QStringLiteral("The image < %1 > was not sent over https.").arg(Address()));
    return;
  }
  const QByteArray bytes = m_reply->read(m_limit + 1);
  if (bytes.size() > m_limit) {
    Fail(QStringLiteral("The image < %1 > is larger than %2 bytes.").arg(Address()).arg(m_limit));
    return;
  }
  // Only a picture is kept, named by its kind: never a name the address gives.
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  // The kind is found from the bytes, as a buffer has no file name to go by.
  const QByteArray kind = reader.format();
  if (kind.isEmpty() || !reader.canRead()) {
    Fail(QStringLiteral("The image < %1 > is not a picture that can be read.").arg(Address()));
    return;
  }
  const QString folder = CacheFolder();
  // The same address and kind give the same name, so fetching again replaces the earlier file.
  const QString name =
      QStringLiteral("web-%1.%2")
          .arg(QString::fromLatin1(QCryptographicHash::hash(m_url.toEncoded(), QCryptographicHash::Sha256).toHex().left(24)),
               QString::fromLatin1(kind));
  const QString path = QDir(folder).filePath(name);
  // QSaveFile puts the file in place only on commit, so a failed write leaves an earlier picture
  // whole.
  QSaveFile file(path);
  if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
      !file.commit()) {
    Fail(QStringLiteral("The fetched image cannot be written to < %1 >.").arg(path));
    return;
  }
  m_saved = path;
  QNetworkReply* reply = std::exchange(m_reply, nullptr);
  reply->deleteLater();
  emit Finished(true);
}
