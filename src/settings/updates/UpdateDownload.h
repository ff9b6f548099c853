// Downloads of the update check over https only: the information files, and
// the signed packages, which are written to a temporary file in the target
// folder and kept only when their size and detached signature check out.
// Each download blocks its caller while the program's events go on (the
// progress window paints and its "Cancel" works).
#pragma once

#include <QString>

// What a download came to.
inline constexpr int kDownloadNotOpened = 0;  // refused, or the address did not answer: nothing written
inline constexpr int kDownloadComplete = 1;   // read to its end and kept
inline constexpr int kDownloadStopped = 2;    // cancelled, broken off or refused by its checks: nothing kept

// An information file (at most kMaxInfoFileBytes) or, with an expected size
// above 0, any file under a progress window, written at localPath. The
// reason of a failure comes back in error when it is given.
int DownloadFileWithProgress(const QString& url, const QString& localPath, qint64 expectedSize,
                             QString* error = nullptr);
// A package: exactly expectedSize bytes (more or fewer are refused), whose
// signature, fetched from url + ".sig" (64 bytes, raw or in base64), checks
// out under the program's public key. Only then is localPath written.
int DownloadSignedFile(const QString& url, const QString& localPath, qint64 expectedSize, QString& error);
// True when the https address answers a HEAD request without an error.
bool IsUrlReachable(const QString& url);

inline constexpr qint64 kMaxInfoFileBytes = qint64(1) << 20;
// A package larger than this is never asked for.
inline constexpr qint64 kMaxPackageBytes = qint64(1) << 30;
