// The pieces of the start-up update notice that need no window.
#include "settings/updates/UpdateNotice.h"

#include <QStringList>

#include <algorithm>

bool IsNewerVersion(const QString& candidate, const QString& current) {
  // Parts compare as numbers from the left and the first difference decides: "2.0.1" beats "2.0"
  // because the third part reads 1 against 0, while "1.2" and "1.2.0" run out of parts as equals
  // and give false.
  const QStringList a = candidate.trimmed().split(QLatin1Char('.'));
  const QStringList b = current.trimmed().split(QLatin1Char('.'));
  const qsizetype parts = std::max(a.size(), b.size());
  for (qsizetype i = 0; i < parts; ++i) {
    const qlonglong x = i < a.size() ? a[i].trimmed().toLongLong() : 0;
    const qlonglong y = i < b.size() ? b[i].trimmed().toLongLong() : 0;
    if (x != y)
      return x > y;
  }
  return false;
}

QString GetTodayText(const QDate& date) {
  return QString::asprintf("%d%d%d", date.year(), date.month(), date.day());
}
