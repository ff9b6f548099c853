// The map tile fetcher over QNetworkAccessManager.
#include "images/ui/MapTileFetcher.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A reply's own failure in the user's words.
QString TileReplyError(QNetworkReply& reply) {
  // The user name and password an address may hold are left out of the message.
  return QStringLiteral("The map tile < %1 > could not be fetched: %2")
      .arg(reply.url().toString(QUrl::RemoveUserInfo), reply.errorString());
}

}  // namespace

MapTileFetcher::MapTileFetcher(QObject* parent) : QObject(parent) {
  m_manager.setStrictTransportSecurityEnabled(true);
}

MapTileFetcher::~MapTileFetcher() {
  Abort();
}

void MapTileFetcher::SetExtraTrustedCertificates(const QList<QSslCertificate>& certificates) {
  ::SetExtraTrustedCertificates(certificates);
}

// Drops a request still running, then asks for the tiles row by row. The replies are handled later
// from the event loop, so `Finished` comes after this has returned true.
bool MapTileFetcher::Start(const QString& urlTemplate, const QString& settingName, const MapTileRange& range) {
  Abort();
  m_error.clear();
  m_range = range;
  m_tiles.assign(size_t(range.columns) * size_t(range.rows), QImage());
  if (const TileTemplateFault fault = CheckTileTemplate(urlTemplate); fault != TileTemplateFault::kNone) {
    m_error = TileTemplateFaultText(fault, settingName, urlTemplate);
    return false;
  }
  if (range.columns <= 0 || range.rows <= 0 || range.columns > kMaxMapTilesAcross || range.rows > kMaxMapTilesAcross) {
    m_error = QStringLiteral("A map request holds 1 to %1 tiles across and down.").arg(kMaxMapTilesAcross);
    return false;
  }
  for (int row = 0; row < range.rows; ++row) {
    for (int column = 0; column < range.columns; ++column) {
      QNetworkReply* reply =
          m_manager.get(MakeHttpsRequest(MapTileUrl(urlTemplate, range.zoom, range.firstX + column, range.firstY + row)));
      // Replies finish in any order, so each carries its own place: with 3 columns, row 1 and
      // column 2 give 1 * 3 + 2 = 5.
      const size_t index = size_t(row) * size_t(range.columns) + size_t(column);
      m_replies.push_back(reply);
      ++m_open;
      // Stops an oversized tile while it is still arriving; OnReplyFinished checks the size again
      // on the bytes read.
      connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 /*total*/) {
        if (received > kMaxTileBytes)
          Fail(QStringLiteral("The map tile < %1 > is larger than %2 bytes.")
                   .arg(reply->url().toString(QUrl::RemoveUserInfo))
                   .arg(kMaxTileBytes));
      });
      connect(reply, &QNetworkReply::finished, this, [this, reply, index] { OnReplyFinished(reply, index); });
    }
  }
  return true;
}

void MapTileFetcher::Abort() {
  const std::vector<QNetworkReply*> replies = std::move(m_replies);
  m_replies.clear();
  m_open = 0;
  for (QNetworkReply* reply : replies) {
    // Must come before abort(), which emits the reply's finished signal and would call
    // OnReplyFinished again.
    reply->disconnect(this);
    reply->abort();
    // Deleted later because Fail can bring us here from within a signal of this very reply.
    reply->deleteLater();
  }
}

// The first failure ends the whole request: Abort sets m_open to 0, so later calls return at once
// and `Finished` is sent once. The signal goes last, when the fetcher is idle and may be started
// again.
void MapTileFetcher::Fail(const QString& error) {
  if (m_open == 0)
    return;
  m_error = error;
  Abort();
  emit Finished(false);
}

void MapTileFetcher::OnReplyFinished(QNetworkReply* reply, size_t index) {
  if (m_open == 0)
    return;
  if (reply->error() != QNetworkReply::NoError) {
    Fail(TileReplyError(*reply));
    return;
  }
  // After a redirect the reply's url is the final address, not the one asked for.
  if (reply->url().scheme() != QLatin1String("https")) {
    Fail(QStringLiteral("The map tile < %1 > was not sent over https.").arg(reply->url().toString(QUrl::RemoveUserInfo)));
    return;
  }
  // One byte past the limit tells a tile of exactly 4194304 bytes, which passes, from a longer
  // one.
  const QByteArray bytes = reply->read(kMaxTileBytes + 1);
  if (bytes.size() > kMaxTileBytes) {
    Fail(QStringLiteral("The map tile < %1 > is larger than %2 bytes.")
             .arg(reply->url().toString(QUrl::RemoveUserInfo))
             .arg(kMaxTileBytes));
    return;
  }
  // The header's size is checked before the pixels are allocated; larger
  // tiles (a high-resolution server's) are drawn reduced into their place.
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  // A size the reader cannot tell is invalid (-1 x -1) and is refused below as less than 1.
  const QSize size = reader.size();
  QImage tile;
  if (size.width() < 1 || size.height() < 1 || size.width() > kMaxTilePixels || size.height() > kMaxTilePixels ||
      !reader.read(&tile)) {
    Fail(QStringLiteral("The map tile < %1 > is not a picture of at most %2 x %2 pixels.")
             .arg(reply->url().toString(QUrl::RemoveUserInfo))
             .arg(kMaxTilePixels));
    return;
  }
  if (index < m_tiles.size())
    m_tiles[index] = tile;
  reply->deleteLater();
  // A finished reply must leave the list, or a later Abort would use it after its deletion.
  std::erase(m_replies, reply);
  if (--m_open == 0)
    emit Finished(true);
}
