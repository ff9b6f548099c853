// The toolbar icons: each names a command of the table, draws something
// legible at 16 and 24 pixels, and no two commands look alike.
#include "settings/toolbars/ToolbarIcons.h"

#include "commands/CCommandProcessor.h"
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <map>

namespace toolbar_icons_test {

// The pixels of dark ink (the pale halo around the strokes left out).
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      inked += qAlpha(pixel) >= 128 && qGray(pixel) < 150 ? 1 : 0;
    }
  }
  return inked;
}

TEST(ToolbarIcons, EveryIconNamesACommandAndDrawsALegibleDistinctPicture) {
  const CCommandAlias& table = GetCommandProcessor().GetCommandTable();
  const QStringList codes = ToolbarIconCodes();
  ASSERT_GE(codes.size(), 40);
  std::map<QByteArray, QString> seen;  // picture bytes at 24 pixels -> code
  for (const QString& code : codes) {
    SCOPED_TRACE(code.toStdString());
    const quint32 id = table.GetCommandId(code);
    EXPECT_NE(id, 0u) << "an icon for a code the table does not know";
    const QIcon icon = ToolbarIcon(code);
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24}) {
      const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(image.size(), QSize(size, size));
      const int inked = InkedPixels(image);
      // Enough ink to read, not a blot.
      EXPECT_GT(inked, size * size / 14) << size;
      EXPECT_LT(inked, size * size / 2) << size;
    }
    const QImage picture = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    const auto [where, fresh] = seen.emplace(bytes, code);
    // Two codes of one command may share a picture; two commands may not.
    if (!fresh) {
      EXPECT_EQ(table.GetCommandId(where->second), id) << "looks like " << where->second.toStdString();
    }
    // The disabled form differs from the normal one.
    const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(disabled, picture);
  }
  // Case and blanks of the code do not matter; an unknown code has none.
  EXPECT_FALSE(ToolbarIcon(QStringLiteral(" li ")).isNull());
  EXPECT_TRUE(ToolbarIcon(QStringLiteral("NOSUCHCODE")).isNull());
  EXPECT_TRUE(ToolbarIcon(QString()).isNull());
}

}  // namespace toolbar_icons_test
