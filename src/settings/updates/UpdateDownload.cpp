// The https downloads of the update check on QNetworkAccessManager.
#include "settings/updates/UpdateDownload.h"

#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "settings/updates/UpdateSignature.h"
#include "util/ui/HttpsRequest.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace {

// Fetches https addresses into a file, into memory or into both, blocking the caller in a nested
// event loop. RunTransfer does one GET, feeds the blocks to a TransferSink and sums up the end in
// a TransferOutcome. The two download functions check the address first, run the transfer, and
// commit the QSaveFile only if the result is still kDownloadComplete after their own checks.
// DownloadSignedFile runs two transfers, the signature before the package. IsUrlReachable stands
// apart and sends only a HEAD request.
QString NotHttpsText(const QString& url) {
  return QStringLiteral("< %1 > is not an https address; only https addresses are fetched.").arg(url);
}

// Where the bytes of one transfer go, and what stops it.
struct TransferSink {
  // Borrowed from the caller, as is memory; a null pointer means that target is not used, and both
  // may be set at once.
  QSaveFile* file = nullptr;  // written as the bytes come
  QByteArray* memory = nullptr;
  qint64 limit = 0;           // more bytes than this stop the transfer
  qint64 expectedSize = 0;    // above 0: a progress window shows the count
  QString localPath;
};

struct TransferOutcome {
  int result = kDownloadNotOpened;
  qint64 received = 0;
  QString error;
};

// Sends the request and waits for its end with a nested event loop; the
// request's own transfer timeout ends a server that stops answering.
TransferOutcome RunTransfer(QNetworkAccessManager& manager, const QUrl& url, TransferSink& sink) {
  TransferOutcome outcome;
  QNetworkReply* reply = manager.get(MakeHttpsRequest(url));
  // Deletes the reply on every return, while the caller's manager still exists.
  const std::unique_ptr<QNetworkReply> owner(reply);
  QEventLoop loop;
  bool cancelled = false;
  bool tooLarge = false;
  bool writeFailed = false;
  bool opened = false;

  std::unique_ptr<QProgressDialog> progress;
  // A progress window needs a widget application; without one, or with no expected size, the
  // transfer runs without a window and cannot be cancelled by the user.
  if (sink.expectedSize > 0 && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    progress = std::make_unique<QProgressDialog>(QStringLiteral("Downloading file to: %1").arg(sink.localPath),
                                                 QStringLiteral("Cancel"), 0, 1000, QApplication::activeWindow());
    progress->setWindowTitle(QStringLiteral("Downloading"));
    // With auto close and auto reset on, reaching the maximum of 1000 would reset and hide the
    // window by itself.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    // "Cancel" asks first; No lets the download go on until it is pressed again.
    QObject::disconnect(progress.get(), &QProgressDialog::canceled, progress.get(), &QProgressDialog::cancel);
    // Since the dialog's own cancel slot is disconnected above, a click does not hide the window;
    // only Yes ends the transfer.
    QObject::connect(progress.get(), &QProgressDialog::canceled, reply, [&] {
      if (ShowMessageBox(QStringLiteral("Are you sure you want to Cancel Download?"), MB_YESNOCANCEL) == IDYES) {
        // Set before abort, which emits finished and so ends the wait. The flag lets the code
        // after the loop report a cancellation and not a network error.
        cancelled = true;
        reply->abort();
      }
    });
    progress->show();
  }

  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    // Data has arrived, so a later network error counts as stopped and not as never opened.
    opened = true;
    while (reply->bytesAvailable() > 0) {
      const QByteArray block = reply->read(1024);
      // Keeps the loop from spinning when a read yields nothing although bytes were announced.
      if (block.isEmpty())
        break;
      outcome.received += block.size();
      // Checked before the block is stored, so the targets never get more than the limit. With a
      // limit of 1024 and a 1500-byte reply, the first block brings the count to 1024 and is kept;
      // the second brings it to 1500 and stops the transfer.
      if (outcome.received > sink.limit) {
        tooLarge = true;
        reply->abort();
        return;
      }
      if (sink.file != nullptr && sink.file->write(block) != block.size()) {
        writeFailed = true;
        reply->abort();
        return;
      }
      if (sink.memory != nullptr)
        sink.memory->append(block);
    }
    if (progress) {
      // Progress is in thousandths: 500000 of 2000000 bytes gives 250. The division is sound
      // because the window exists only when expectedSize is above 0.
      progress->setValue(int(std::min<qint64>(1000, outcome.received * 1000 / sink.expectedSize)));
      progress->setLabelText(QStringLiteral("Downloading file to: %1\n\n%2 of %3 KB downloaded")
                                 .arg(sink.localPath)
                                 .arg(outcome.received / 1000)
                                 .arg(sink.expectedSize / 1000));
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished will not emit finished again, and the loop would then wait
  // forever.
  if (!reply->isFinished())
    loop.exec();

  const QString shown = url.toString(QUrl::RemoveUserInfo);
  // The three flags are tested before reply->error(), because abort sets an error too and would
  // hide the real cause.
  if (tooLarge) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("< %1 > is larger than %2 bytes; the download was stopped.").arg(shown).arg(sink.limit);
  } else if (writeFailed) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("The download could not be written to %1.").arg(sink.localPath);
  } else if (cancelled) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("The download was cancelled.");
  } else if (reply->error() != QNetworkReply::NoError) {
    outcome.result = opened ? kDownloadStopped : kDownloadNotOpened;
    outcome.error = QStringLiteral("< %1 > could not be fetched: %2").arg(shown, reply->errorString());
  } else if (!IsHttpsAddress(reply->url())) {
    // reply->url() is the address after any redirects, so a transfer that ended off https is
    // refused even though it was read whole.
    outcome.result = kDownloadStopped;
    outcome.error = NotHttpsText(reply->url().toString(QUrl::RemoveUserInfo));
  } else {
    outcome.result = kDownloadComplete;
  }
  return outcome;
}

void SetError(QString* error, const QString& text) {
  if (error != nullptr)
    *error = text;
}

// The signature file's 64 bytes, sent raw or as base64 text.
QByteArray SignatureBytes(const QByteArray& sent) {
  // The length tells the two forms apart: 64 raw bytes take 88 characters in base64, and a
  // 64-character text would decode to only 48 bytes. Anything that fits neither form comes back
  // empty.
  if (sent.size() == kUpdateSignatureBytes)
    return sent;
  const auto decoded = QByteArray::fromBase64Encoding(sent.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded && decoded.decoded.size() == kUpdateSignatureBytes ? decoded.decoded : QByteArray();
}

}  // namespace

int DownloadFileWithProgress(const QString& url, const QString& localPath, qint64 expectedSize, QString* error) {
  const QUrl address(url);
  if (!IsHttpsAddress(address)) {
    SetError(error, NotHttpsText(url));
    return kDownloadNotOpened;
  }
  // QSaveFile writes to a temporary file and leaves localPath alone until commit. Opening it first
  // means that a folder that cannot be written costs no transfer.
  QSaveFile file(localPath);
  if (!file.open(QIODevice::WriteOnly)) {
    SetError(error, QStringLiteral("The download could not be written to %1.").arg(localPath));
    return kDownloadNotOpened;
  }
  QNetworkAccessManager manager;
  manager.setStrictTransportSecurityEnabled(true);
  TransferSink sink;
  sink.file = &file;
  // The expected size is an upper bound here: with 5000 given, byte 5001 stops the transfer, but a
  // shorter file passes. With 0 the limit is the 1 MiB of an information file.
  sink.limit = expectedSize > 0 ? std::min(expectedSize, kMaxPackageBytes) : kMaxInfoFileBytes;
  sink.expectedSize = expectedSize;
  sink.localPath = localPath;
  TransferOutcome outcome = RunTransfer(manager, address, sink);
  if (outcome.result == kDownloadComplete && !file.commit()) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("The download could not be written to %1.").arg(localPath);
  }
  // Drops the temporary file, so an earlier file at localPath stays as it was.
  if (outcome.result != kDownloadComplete)
    file.cancelWriting();
  // On success the text is empty, which clears whatever the caller's string held.
  SetError(error, outcome.error);
  return outcome.result;
}

int DownloadSignedFile(const QString& url, const QString& localPath, qint64 expectedSize, QString& error) {
  const QUrl address(url);
  if (!IsHttpsAddress(address)) {
    error = NotHttpsText(url);
    return kDownloadNotOpened;
  }
  // Unlike in DownloadFileWithProgress, a size is required, because the finished package is
  // compared with it.
  if (expectedSize <= 0 || expectedSize > kMaxPackageBytes) {
    error = QStringLiteral("The size of %1 is not given as 1 to %2 bytes; it was not fetched.").arg(url).arg(kMaxPackageBytes);
    return kDownloadNotOpened;
  }
  // Tested before any request, since without a key nothing fetched could be verified.
  if (UpdatePublicKey().isEmpty()) {
    error = QStringLiteral("This copy of the program was built without an update signing key, so %1 cannot be "
                           "checked; it was not fetched.")
                .arg(url);
    return kDownloadNotOpened;
  }
  QNetworkAccessManager manager;
  manager.setStrictTransportSecurityEnabled(true);

  QByteArray signature;
  TransferSink signatureSink;
  signatureSink.memory = &signature;
  signatureSink.limit = 1024;
  // Fetched ahead of the package, so a missing signature ends the call before the large transfer
  // starts and before localPath is touched.
  const TransferOutcome signatureOutcome = RunTransfer(manager, QUrl(url + QStringLiteral(".sig")), signatureSink);
  if (signatureOutcome.result != kDownloadComplete) {
    error = QStringLiteral("The signature of %1 could not be fetched: %2").arg(url, signatureOutcome.error);
    return signatureOutcome.result;
  }
  signature = SignatureBytes(signature);

  QSaveFile file(localPath);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("The download could not be written to %1.").arg(localPath);
    return kDownloadNotOpened;
  }
  // The package is held in memory as well as written, because VerifyUpdateSignature takes it in
  // one piece. This can need as much memory as expectedSize, up to 1 GiB.
  QByteArray bytes;
  TransferSink sink;
  sink.file = &file;
  sink.memory = &bytes;
  sink.limit = expectedSize;
  sink.expectedSize = expectedSize;
  sink.localPath = localPath;
  TransferOutcome outcome = RunTransfer(manager, address, sink);
  // A longer package was already stopped by the limit, so this catches the shorter ones.
  if (outcome.result == kDownloadComplete && outcome.received != expectedSize) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("%1 holds %2 bytes where %3 were announced; it was not kept.")
                        .arg(url)
                        .arg(outcome.received)
                        .arg(expectedSize);
  }
  // Must stay ahead of commit, which puts the file at localPath. Each check runs only while the
  // result is still complete, so the first failure keeps its message.
  if (outcome.result == kDownloadComplete && !VerifyUpdateSignature(bytes, signature)) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("The signature of %1 does not check out; the file was not kept.").arg(url);
  }
  if (outcome.result == kDownloadComplete && !file.commit()) {
    outcome.result = kDownloadStopped;
    outcome.error = QStringLiteral("The download could not be written to %1.").arg(localPath);
  }
  if (outcome.result != kDownloadComplete)
    file.cancelWriting();
  error = outcome.error;
  return outcome.result;
}

bool IsUrlReachable(const QString& url) {
  const QUrl address(url);
  if (!IsHttpsAddress(address))
    return false;
  QNetworkAccessManager manager;
  manager.setStrictTransportSecurityEnabled(true);
  const std::unique_ptr<QNetworkReply> reply(manager.head(MakeHttpsRequest(address)));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished())
    loop.exec();
  // As in RunTransfer, the address after redirects must be https too.
  return reply->error() == QNetworkReply::NoError && IsHttpsAddress(reply->url());
}
