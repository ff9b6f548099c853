// The program's https request.
#include "util/ui/HttpsRequest.h"

#include "TrelvarVersion.h"

#include <QSslConfiguration>
#include <QUrl>

namespace {

// Builds requests on a copy of Qt's default TLS configuration, extended by one process-wide
// certificate list. The list is read as each request is made, so replacing it affects later
// requests only.
QList<QSslCertificate>& ExtraTrustedCertificates() {
  static QList<QSslCertificate> certificates;
  return certificates;
}

}  // namespace

QNetworkRequest MakeHttpsRequest(const QUrl& url) {
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  if (!ExtraTrustedCertificates().isEmpty())
    ssl.addCaCertificates(ExtraTrustedCertificates());
  QNetworkRequest request(url);
  request.setSslConfiguration(ssl);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Trelvar/%1").arg(QLatin1String(TRELVAR_VERSION)));
  // In milliseconds: a transfer that moves no bytes for 60 seconds is aborted.
  request.setTransferTimeout(60000);
  return request;
}

void SetExtraTrustedCertificates(const QList<QSslCertificate>& certificates) {
  ExtraTrustedCertificates() = certificates;
}

bool IsHttpsAddress(const QUrl& url) {
  // A relative address fails on its empty scheme.
  return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}
