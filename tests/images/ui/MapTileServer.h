// A tile server of the test's own on localhost: python3's http.server over
// TLS with a certificate openssl writes for 127.0.0.1, serving tiles the
// test writes as <zoom>/<x>/<y>.png. It skips with a message when python3
// or openssl is missing; the fetcher trusts its certificate only in the test.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace map_tile_server {

// A tile of one colour made from its address, so its place in the picture shows.
inline QRgb TileColour(int x, int y) {
  return qRgb((x * 37) & 255, (y * 53) & 255, ((x + y) * 11) & 255);
}

inline constexpr const char* kServerScript = R"(import functools, http.server, ssl, sys
root, cert, key = sys.argv[1:4]
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=root))
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class MapTileServer {
public:
  // Empty when the tools are there; else why the test skips.
  static QString MissingTools() {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
      return QStringLiteral("python3 is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
      return QStringLiteral("openssl is not installed (scripts/setup-deps --test installs it)");
    return {};
  }

  ~MapTileServer() {
    if (m_server.state() != QProcess::NotRunning) {
      m_server.kill();
      m_server.waitForFinished(10000);
    }
  }

  // Writes the tiles of the block and starts the server; its port, 0 on failure.
  int Start(int zoom, int firstX, int firstY, int columns, int rows) {
    if (!m_folder.isValid())
      return 0;
    for (int x = firstX; x < firstX + columns; ++x) {
      for (int y = firstY; y < firstY + rows; ++y) {
        const QString folder = m_folder.filePath(QStringLiteral("tiles/%1/%2").arg(zoom).arg(x));
        QDir().mkpath(folder);
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(TileColour(x, y));
        if (!tile.save(folder + QStringLiteral("/%1.png").arg(y), "png"))
          return 0;
      }
    }
    const QString key = m_folder.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStandardPaths::findExecutable(QStringLiteral("openssl")),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), CertificatePath(),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(120000) || openssl.exitCode() != 0)
      return 0;
    const QString script = m_folder.filePath(QStringLiteral("serve.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(kServerScript) < 0)
      return 0;
    file.close();
    m_server.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                   {script, m_folder.filePath(QStringLiteral("tiles")), CertificatePath(), key});
    // The port is the server's first line; the limit only keeps a broken server from hanging.
    if (!m_server.waitForStarted(30000))
      return 0;
    while (!m_server.canReadLine() && m_server.waitForReadyRead(60000)) {
    }
    return m_server.readLine().trimmed().toInt();
  }

  // Another file served at the path (before or after Start).
  bool AddFile(const QString& path, const QByteArray& bytes) {
    const QString full = m_folder.filePath(QStringLiteral("tiles/") + path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  }

  [[nodiscard]] QString CertificatePath() const { return m_folder.filePath(QStringLiteral("cert.pem")); }

private:
  QTemporaryDir m_folder;
  QProcess m_server;
};

}  // namespace map_tile_server
