// The GET request every fetcher of the program makes over https: the system's
// certificates (and a test's own, when it installs them), redirects only to
// addresses as safe, the program's user agent and a transfer timeout.
#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>

class QUrl;

[[nodiscard]] QNetworkRequest MakeHttpsRequest(const QUrl& url);
// Certificates trusted beside the system's: a test's own server only.
void SetExtraTrustedCertificates(const QList<QSslCertificate>& certificates);
// An absolute https address with a host.
[[nodiscard]] bool IsHttpsAddress(const QUrl& url);
