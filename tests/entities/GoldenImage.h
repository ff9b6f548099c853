// Compares a drawn image with its reviewed reference in tests/data/entities;
// with TRELVAR_ACCEPT_GOLDEN=1 the image becomes the new reference instead.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

inline void ExpectGoldenImage(const QImage& image, const QString& name) {
  // The test data folder from the test's environment, else beside this file.
  QString data = QString::fromLocal8Bit(qgetenv("TRELVAR_TEST_DATA"));
  if (data.isEmpty())
    data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
  const QString path = data + QStringLiteral("/entities/") + name;
  if (qEnvironmentVariableIntValue("TRELVAR_ACCEPT_GOLDEN") == 1) {
    ASSERT_TRUE(image.save(path));
    return;
  }
  QImage expected(path);
  ASSERT_FALSE(expected.isNull()) << "missing golden image " << path.toStdString();
  EXPECT_EQ(expected.convertToFormat(QImage::Format_RGB32), image);
}
