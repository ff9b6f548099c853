// File kind detection: native type bytes to read codes, foreign formats by
// extension and content, and the files no loader takes.
#include "drawing/DrawingFileKind.h"

#include "platform/CompressedFile.h"
#include "platform/Exceptions.h"
#include "util/NativeHeader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes small files into a temporary folder and checks the read code, or the refusal, that
// GetDrawingFileType gives for them. Native files are built in memory by this function, with an
// uncompressed header followed by a compressed body, so the compression switch has to sit exactly
// between the two. Refusals arrive as exceptions, which the fixture turns into comparable numbers.
QByteArray NativeBytes(int type) {
  QByteArray bytes;
  QBuffer target(&bytes);
  target.open(QIODevice::WriteOnly);
  CCompressedFile file;
  file.OpenForWrite(&target);
  file.SetCompressed(false);
  CZQDHeader(type, CFRect(), 0).Write(file);
  file.write(QByteArray(4, '\0'));
  file.SetCompressed(true);
  file.write(QByteArray(256, '\0'));
  // Must come before the return, so that the container is complete in the byte array behind the
  // buffer.
  file.Finish();
  return bytes;
}

class DrawingFileKindTest : public ::testing::Test {
protected:
  // A repeated name overwrites the earlier file. The local QFile closes on return, so the bytes
  // are on disk before the caller opens the path.
  QString Put(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  static int InvalidCode(const QString& path) {
    try {
      GetDrawingFileType(path);
    } catch (const CVTDException& error) {
      return error.GetCode();
    }
    // Reached only when the file was accepted. No refusal expected here has the code -1, so an
    // accepted file fails the comparison.
    return -1;
  }

  QTemporaryDir m_folder;
};

}  // namespace

TEST_F(DrawingFileKindTest, NativeTypeBytes) {
  // Each pair is a type byte and its read code. No fixed offset links them: 22 gives 31 and 14
  // gives 16, while 0 gives 4 and 1 gives 3.
  const std::pair<int, int> cases[] = {{26, 35}, {27, 36}, {22, 31}, {20, 29}, {16, 27}, {17, 28}, {14, 16},
                                       {10, 12}, {8, 10},  {6, 8},   {7, 9},   {1, 3},   {3, 5},   {5, 7},
                                       {0, 4},   {2, 6}};
  for (const auto& [type, code] : cases)
    EXPECT_EQ(GetDrawingFileType(Put(QStringLiteral("f.zqd"), NativeBytes(type))), code) << type;
  for (int type : {4, 18, 19, 28, 200})
    EXPECT_EQ(InvalidCode(Put(QStringLiteral("f.zqd"), NativeBytes(type))), 6) << type;
  // The drawing and tab-section code sets agree with the type bytes.
  for (int type = 0; type < 40; ++type) {
    // A negative code means that the type byte has no read code, so it must be ruled out before
    // either code set is asked.
    const int code = NativeReadCode(type);
    EXPECT_EQ(IsDrawingTypeByte(type), code >= 0 && IsNativeDrawingReadCode(code)) << type;
    EXPECT_EQ(HasTabSectionTypeByte(type), code >= 0 && HasTabSectionReadCode(code)) << type;
  }
}

TEST_F(DrawingFileKindTest, ForeignFilesByExtensionAndContent) {
  // Carries no signature and no readable text, so a row using it can be recognised only by its
  // name.
  const QByteArray binary("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
  const QByteArray zeros(64, '\0');
  // The .txt rows turn this round: the extension says nothing, and the PostScript mark or the DXF
  // group codes decide. "a.EPS" shows that case is ignored. For .dwg the content matters too,
  // since AC1015 is the version tag at the start of an AutoCAD 2000 drawing.
  const struct {
    const char* name;
    QByteArray bytes;
    int code;
  } cases[] = {
      {"a.dxf", binary, 21},
      {"a.EPS", binary, 18},
      {"a.ai", binary, 18},
      {"a.txt", "%!PS-Adobe-3.0", 18},
      {"a.ksd", binary, 19},
      {"a.zqj", binary, 26},
      {"a.mvs", binary, 25},
      {"a.mvd", binary, 24},
      {"a.wmf", binary, 22},
      {"a.emf", binary, 23},
      {"a.txt", "  0\n  0\nSECTION\n  2\nHEADER\n", 21},
      {"a.plt", QByteArray("\x1b.\x1b.\x1b.\x1bIN;SP1;PU0,0;PD10,10;"), 20},
      {"a.dwg", QByteArray("AC1015") + zeros, 0},
      {"VTALF1.DWG", zeros, 2},
      {"a.cmp", zeros, 1},
      {"a.fnt", binary, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetDrawingFileType(Put(QString::fromLatin1(c.name), c.bytes)), c.code) << c.name;
}

TEST_F(DrawingFileKindTest, UnknownAndDamagedFilesAreRefused) {
  // Plain bytes starting "ZQD" are never native: only the container frames one.
  for (const QByteArray& bytes : {QByteArray("\x01\x02zzzz", 6), QByteArray("ZQD", 3),
                                  QByteArray("ZQD\0\0\x1a", 6) + QByteArray(64, '\x01'), QByteArray()})
    EXPECT_EQ(InvalidCode(Put(QStringLiteral("a.zqd"), bytes)), 6);
  // A native header cut short.
  EXPECT_EQ(InvalidCode(Put(QStringLiteral("a.zqd"), NativeBytes(26).left(30))), 6);
  EXPECT_EQ(InvalidCode(Put(QStringLiteral("a.x"), QByteArray(8, '\0'))), 6);
  // A file that cannot be opened raises the file exception instead of the refusal with code 6.
  EXPECT_THROW(GetDrawingFileType(m_folder.filePath(QStringLiteral("missing.zqd"))), CFileException);
}
