// Fetches the tiles of one map request from an https tile server through
// QNetworkAccessManager: each reply is checked (https only, no redirect to
// a less safe address, a size limit, a picture of at most 1024 x 1024 pixels)
// and `finished` says once whether every tile came.
#pragma once

#include "images/WebMapTiles.h"
#include "util/ui/HttpsRequest.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>

#include <vector>

class QNetworkReply;
class QNetworkRequest;
class QUrl;

class MapTileFetcher : public QObject {
  Q_OBJECT

public:
  // A tile larger than this is refused.
  static constexpr qint64 kMaxTileBytes = qint64(4) << 20;
  // Wider or higher tiles are refused.
  static constexpr int kMaxTilePixels = 1024;

  explicit MapTileFetcher(QObject* parent = nullptr);
  ~MapTileFetcher() override;

  // Asks for every tile of the range; false with the reason (ErrorText)
  // when the template is refused, and then nothing is asked.
  bool Start(const QString& urlTemplate, const QString& settingName, const MapTileRange& range);
  // Drops the replies still open; `finished` is not sent.
  void Abort();
  [[nodiscard]] bool IsRunning() const { return m_open > 0; }
  [[nodiscard]] const MapTileRange& Range() const { return m_range; }
  // Row by row, columns x rows; whole once `finished` said true.
  [[nodiscard]] const std::vector<QImage>& Tiles() const { return m_tiles; }
  [[nodiscard]] const QString& ErrorText() const { return m_error; }

  // Certificates trusted beside the system's: a test's own server only.
  static void SetExtraTrustedCertificates(const QList<QSslCertificate>& certificates);

signals:
  void Finished(bool ok);

private:
  void OnReplyFinished(QNetworkReply* reply, size_t index);
  void Fail(const QString& error);

  QNetworkAccessManager m_manager;
  MapTileRange m_range;
  std::vector<QImage> m_tiles;
  std::vector<QNetworkReply*> m_replies;
  int m_open = 0;
  QString m_error;
};
