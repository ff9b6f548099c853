// Images and OLE frames of foreign drawings: where an image's file is looked
// for, what a missing, remote or false picture gives, damaged records, the
// way out beside a written DXF and back, and OLE frame data kept byte for
// byte through DXF, the native record and DWG.
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectArray.h"
#include "entities/DrawObjectContext.h"
#include "entities/DrawObjectTestSupport.h"
#include "entities/LinetypeFileLine.h"
#include "formats/DWGExport.h"
#include "formats/DWGImport.h"
#include "formats/database/DxfReader.h"
#include "formats/dwg/DwgReader.h"
#include "formats/dwg/DwgWriter.h"
#include "formats/dwg/container/ContainerCorpus.h"
#include "images/CBitmapObject.h"
#include "images/COLEObject.h"
#include "images/ImageKinds.h"
#include "images/ImageTestFiles.h"
#include "images/NotFoundPicture.h"
#include "util/EntityTypeCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dxf_images_test {

using namespace image_test_files;

// The surroundings an import needs: an active drawing context with a linetype, the image kinds and
// a layer table. Members are built before the constructor's body runs, in the order declared, so
// the scope is already in force when the linetype and the kinds are added.
struct Env {
  Env() {
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().AppendLinetype(continuous);
    RegisterImageKinds();
  }
  TestDrawObjectContext context;
  ScopedDrawObjectContext scope{context};
  CLayerTable layers;

  // The DXF data read and converted as the drawing at `path`.
  ForeignDrawingContent Import(const QByteArray& data, const QString& path) {
    dxf::Database db;
    // The failure is noted with EXPECT because an ASSERT cannot leave a function that returns a
    // value. The conversion then goes on with whatever the database holds.
    const FileResult read = dxf::ReadDxfData(data, db);
    EXPECT_TRUE(read) << (read.errors.empty() ? std::string() : read.errors.front().text.toStdString());
    // The path tells where to look for images. The drawing itself comes from data, so no file need
    // exist at the path, and several tests pass a bare name.
    DWGImportContext import(db, layers, context.Linetypes(), DWGImportOptions(), path);
    ForeignDrawingContent content;
    ConvertDWGDatabase(import, content);
    return content;
  }
};

// An R2000 drawing of the entities, with the objects (image definitions) after them.
QByteArray Drawing(const QString& entities, const QString& objects = {}) {
  // The entities and objects are pasted in as text, so each must consist of whole tags and end
  // with a line break. An empty argument leaves an empty section.
  return (QStringLiteral("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n"
                         "0\nSECTION\n2\nENTITIES\n") +
          entities + QStringLiteral("0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n") + objects +
          QStringLiteral("0\nENDSEC\n0\nEOF\n"))
      .toUtf8();
}

// An upright image at (x, y), `pixels` wide and high, each pixel `pixel` units.
QString Image(const char* definition, double x, double y, double pixel, double w, double h, int flags = 7,
              double uy = 0.0) {
  // The counter lives as long as the process and is raised before use, so images get the handles
  // 101, 102 and so on in hex. They differ from each other and stay clear of the 2A to 2F that the
  // definitions use.
  static unsigned handle = 0x100;
  // Codes 11 and 21 hold the step of one pixel along the width, 12 and 22 the step along the
  // height. With uy at 0 these are (pixel, 0) and (0, pixel); with pixel and uy both 1 they are
  // (1, 1) and (-1, 1), a turn of 45 degrees. Code 283 is the fade in percent. The format %.17g
  // keeps a double exact.
  return QString::asprintf("0\nIMAGE\n5\n%X\n8\n0\n100\nAcDbRasterImage\n10\n%.17g\n20\n%.17g\n30\n0\n"
                           "11\n%.17g\n21\n%.17g\n31\n0\n12\n%.17g\n22\n%.17g\n32\n0\n13\n%.17g\n23\n%.17g\n"
                           "340\n%s\n70\n%d\n283\n25\n",
                           ++handle, x, y, pixel, uy, -uy,
                           pixel, w, h, definition, flags);
}

// The definition states 8 by 6 pixels whatever the file is, which matches the pattern pictures
// these tests write.
QString Definition(const char* handle, const QString& file) {
  return QStringLiteral("0\nIMAGEDEF\n5\n%1\n100\nAcDbRasterImageDef\n1\n%2\n10\n8\n20\n6\n").arg(QLatin1String(handle), file);
}

// The cast is unchecked, so the caller must know that the object is an image. The placeholder is
// recognised by its bytes, as its file name stays that of the picture it stands for.
bool IsPlaceholder(const CDrawObject& object) {
  return static_cast<const CBitmapObject&>(object).GetFileData() == NotFoundPictureBytes();
}

// A local port that notes whether anyone connected to it.
class ListeningPort {
public:
  // Port 0 in the zeroed address lets the system pick a free one, and getsockname then tells
  // which. If a step fails, m_port stays 0, so a test must check the port before relying on the
  // result.
  ListeningPort() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The loopback address keeps the port reachable from this machine alone.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 4) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    ::fcntl(m_socket, F_SETFL, O_NONBLOCK);
    m_port = ntohs(address.sin_port);
  }
  ~ListeningPort() {
    if (m_socket >= 0)
      ::close(m_socket);
  }
  [[nodiscard]] int Port() const { return m_port; }
  // A connection made before this call waits in the queue: no waiting needed.
  [[nodiscard]] bool WasContacted() const {
    // The system completes a connection and queues it before anyone accepts it, so a past attempt
    // is found here. The socket does not block, hence accept returns -1 at once when nobody came;
    // otherwise the expected case would hang. Each call takes one connection off the queue.
    const int accepted = ::accept(m_socket, nullptr, nullptr);
    if (accepted >= 0)
      ::close(accepted);
    return accepted >= 0;
  }

private:
  int m_socket = -1;
  int m_port = 0;
};

// Puts the configuration's image folder back.
struct ImageFolderScope {
  // The configuration is global, so the old folder is saved in the initialiser, before the body
  // overwrites it. The destructor restores it even when a failed ASSERT leaves the test early.
  explicit ImageFolderScope(const QString& folder) : saved(GetConfiguration()->ImagePath) {
    GetConfiguration()->ImagePath = folder;
  }
  ~ImageFolderScope() { GetConfiguration()->ImagePath = saved; }
  QString saved;
};

TEST(ForeignImages, TheFileIsFoundAsStoredBesideTheDrawingOrInTheImageFolder) {
  Env env;
  QTemporaryDir root;
  const QDir dir(root.path());
  for (const char* sub : {"drawings/pics", "shared", "library"})
    ASSERT_TRUE(dir.mkpath(QLatin1String(sub)));
  // All four files hold the same bytes, so the contents cannot tell which was found. The linked
  // path has to.
  const QByteArray png = Encoded(Pattern(8, 6), "png");
  const QString site = dir.filePath(QStringLiteral("drawings/pics/Site.png"));
  const QString aerial = dir.filePath(QStringLiteral("shared/aerial.png"));
  const QString beside = dir.filePath(QStringLiteral("drawings/beside.png"));
  const QString library = dir.filePath(QStringLiteral("library/lib.png"));
  for (const QString& path : {site, aerial, beside, library})
    ASSERT_TRUE(WriteFile(path, png));
  const ImageFolderScope folder(dir.filePath(QStringLiteral("library")) + QLatin1Char('/'));
  // The drawing is not written to disk: the search needs its folder, not the file.
  const QString drawing = dir.filePath(QStringLiteral("drawings/plan.dxf"));
  struct Case {
    const char* name;
    QString stored;
    QString linked;
  };
  // The stored names are tried as they stand first and by file name later. For
  // C:\old\maps\beside.png the folder does not exist here, and beside.png is found next to the
  // drawing. The name lib.png is neither there nor at its stored place, so the image folder
  // supplies it.
  const Case cases[] = {
      {"an absolute path", aerial, aerial},
      {"relative to the drawing, Windows separators", QStringLiteral("pics\\Site.png"), site},
      {"the file name in another case", QStringLiteral("pics\\SITE.PNG"), site},
      {"a relative path that climbs out of the drawing's folder", QStringLiteral("..\\shared\\aerial.png"), aerial},
      {"the stored folder gone, the file beside the drawing", QStringLiteral("C:\\old\\maps\\beside.png"), beside},
      {"only in the image folder", QStringLiteral("D:\\elsewhere\\lib.png"), library},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ForeignDrawingContent content =
        env.Import(Drawing(Image("2A", 3.0, 4.0, 0.5, 8, 6), Definition("2A", c.stored)), drawing);
    ASSERT_EQ(content.objects.GetSize(), 1);
    ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kRasterImage);
    const auto& image = static_cast<const CBitmapObject&>(*content.objects[0]);
    // Canonical paths are compared because the link may keep a detour such as drawings/../shared.
    // An expected file does exist, so its canonical path is not empty.
    EXPECT_EQ(QFileInfo(image.GetFileName()).canonicalFilePath(), QFileInfo(c.linked).canonicalFilePath());
    EXPECT_EQ(image.GetFileData(), png);
    EXPECT_EQ(image.Vertex(0), CFPoint(3.0, 4.0));
    // Eight by six pixels of half a unit give 4 by 3 units, so the frame reaches from (3, 4) to
    // (7, 7).
    EXPECT_EQ(image.GetSize(), CFSize(4.0, 3.0));
    EXPECT_EQ(image.GetFrameRect(), CFRect(3.0, 4.0, 7.0, 7.0));
    EXPECT_DOUBLE_EQ(image.GetFade(), 0.25);
    EXPECT_FALSE(content.report.contains(QLatin1String("Image objects"))) << content.report.toStdString();
  }
}

// A clip boundary of pixel coordinates (from the top-left pixel's centre).
QString Clip(std::initializer_list<std::pair<double, double>> vertices) {
  // Two vertices are the opposite corners of a rectangle, written as type 1. Any other number is a
  // polygon, type 2, which repeats its first vertex at the end when it is closed.
  QString text = QStringLiteral("71\n%1\n91\n%2\n").arg(vertices.size() == 2 ? 1 : 2).arg(vertices.size());
  for (const auto& [x, y] : vertices)
    text += QString::asprintf("14\n%.17g\n24\n%.17g\n", x, y);
  return text;
}

TEST(ForeignImages, AClipBoundaryCropsThePictureToWhatItShows) {
  Env env;
  QTemporaryDir root;
  const QDir dir(root.path());
  const QImage pattern = Pattern(8, 6);
  ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("site.png")), Encoded(pattern, "png")));
  const QString drawing = dir.filePath(QStringLiteral("plan.dxf"));
  struct Case {
    const char* name;
    int flags;
    QString clip;
    QRect kept;  // pixels of the picture, from its top left
    bool listed;
  };
  // Pixel centres lie on whole numbers, so pixel edges lie on halves. From 1.5 to 5.5 the columns
  // 2 to 5 are kept and from 0.5 to 3.5 the rows 1 to 3, hence QRect(2, 1, 4, 3). Flags 7 and 3
  // differ by the bit 4, which turns clipping on. A boundary beyond the picture is cut to the
  // picture.
  const Case cases[] = {
      {"a rectangle", 7, Clip({{1.5, 0.5}, {5.5, 3.5}}), QRect(2, 1, 4, 3), false},
      {"a rectangle's corners the other way round", 7, Clip({{5.5, 3.5}, {1.5, 0.5}}), QRect(2, 1, 4, 3), false},
      {"a closed polygon that is a rectangle", 7,
       Clip({{-0.5, 1.5}, {3.5, 1.5}, {3.5, 5.5}, {-0.5, 5.5}, {-0.5, 1.5}}), QRect(0, 2, 4, 4), false},
      {"a triangle: the rectangle around it", 7, Clip({{0.5, -0.5}, {6.5, 2.5}, {0.5, 2.5}, {0.5, -0.5}}),
       QRect(1, 0, 6, 3), true},
      {"the whole picture", 7, Clip({{-0.5, -0.5}, {7.5, 5.5}}), QRect(0, 0, 8, 6), false},
      {"clipping off", 3, Clip({{1.5, 0.5}, {5.5, 3.5}}), QRect(0, 0, 8, 6), false},
      {"a boundary beyond the picture", 7, Clip({{-40, -40}, {3.5, 99}}), QRect(0, 0, 4, 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ForeignDrawingContent content =
        env.Import(Drawing(Image("2A", 10.0, 20.0, 0.5, 8, 6, c.flags) + c.clip,
                           Definition("2A", QStringLiteral("site.png"))),
                   drawing);
    ASSERT_EQ(content.objects.GetSize(), 1) << content.report.toStdString();
    const auto& image = static_cast<const CBitmapObject&>(*content.objects[0]);
    // Half a unit a pixel; the picture's top row is at y 23.
    const CFPoint corner(10.0 + 0.5 * c.kept.left(), 20.0 + 0.5 * (6 - c.kept.bottom() - 1));
    // Clip rows count from the top while drawing units count from the bottom. For QRect(2, 1, 4,
    // 3), bottom() is 3, the last row kept, so 6 - 3 - 1 = 2 rows lie below it. The corner is then
    // (10 + 1, 20 + 1) and the size 2 by 1.5.
    EXPECT_EQ(image.Vertex(0), corner);
    EXPECT_EQ(image.GetSize(), CFSize(0.5 * c.kept.width(), 0.5 * c.kept.height()));
    EXPECT_EQ(image.GetFrameRect(),
              CFRect(corner.x, corner.y, corner.x + 0.5 * c.kept.width(), corner.y + 0.5 * c.kept.height()));
    EXPECT_DOUBLE_EQ(image.GetFade(), 0.25);
    ASSERT_TRUE(image.EnsureImage());
    // Both pictures are brought to one pixel format, so the comparison concerns their colours and
    // not how they are stored. The expected side is cut from the pattern in memory.
    EXPECT_EQ(image.GetImageSource().Image().convertToFormat(QImage::Format_RGB32),
              pattern.copy(c.kept).convertToFormat(QImage::Format_RGB32));
    // An image that shows its whole picture keeps the link to the stored file, even with a clip
    // boundary around it. A cropped one holds other pixels and therefore needs a name of its own.
    const bool whole = c.kept == QRect(0, 0, 8, 6);
    EXPECT_EQ(image.GetFileName().endsWith(QLatin1String("site-Cropped.png")), !whole) << image.GetFileName().toStdString();
    // The triangle alone is listed, because the rectangle shows more than its clip did. The closed
    // polygon that is itself a rectangle loses nothing and stays out of the report.
    EXPECT_EQ(content.report.contains(QLatin1String("clipped to the rectangle around its polygonal clip")), c.listed)
        << content.report.toStdString();
  }
}

TEST(ForeignImages, MissingRemoteAndFalsePicturesShowThePlaceholderAndAreListed) {
  Env env;
  QTemporaryDir root;
  const QDir dir(root.path());
  const QString secret = dir.filePath(QStringLiteral("secret.png"));
  // The name ends in .png but the content is plain text, so the file is found and yet is no
  // picture.
  ASSERT_TRUE(WriteFile(secret, "user=admin\npassword=hunter2\n"));
  // A web address must reach nobody: this server would see the attempt.
  const ListeningPort server;
  // Without a port the check for contact below would pass for the wrong reason.
  ASSERT_GT(server.Port(), 0);
  const QString web = QStringLiteral("http://127.0.0.1:%1/plan.png").arg(server.Port());
  // The first four images differ in their files. 2E has flags 0 and is hidden, and 2F has a tilted
  // pixel step and is turned.
  const QString entities = Image("2A", 0, 0, 1, 8, 6) + Image("2B", 20, 0, 1, 8, 6) + Image("2C", 40, 0, 1, 8, 6) +
                           Image("2D", 60, 0, 1, 8, 6) + Image("2E", 80, 0, 1, 8, 6, 0) +
                           Image("2F", 99, 0, 1, 8, 6, 7, 1.0);
  const QString objects = Definition("2A", QStringLiteral("C:\\nowhere\\gone.png")) +
                          Definition("2B", QStringLiteral("C:\\NOWHERE\\GONE.PNG")) + Definition("2C", web) +
                          Definition("2D", secret) + Definition("2E", QStringLiteral("/nowhere/hidden.png")) +
                          Definition("2F", QStringLiteral("/nowhere/turned.png"));
  const ForeignDrawingContent content =
      env.Import(Drawing(entities, objects), dir.filePath(QStringLiteral("plan.dxf")));
  EXPECT_FALSE(server.WasContacted());
  // Shown: the two missing, the web one and the false picture; the hidden and the turned one not.
  ASSERT_EQ(content.objects.GetSize(), 4);
  // The links of the missing pictures lose the drive letter and get forward slashes, while the
  // case stays as stored. The web address and the false picture's path remain unchanged.
  const QString links[] = {QStringLiteral("/nowhere/gone.png"), QStringLiteral("/NOWHERE/GONE.PNG"), web, secret};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsPlaceholder(*content.objects[i]));
    EXPECT_EQ(static_cast<const CBitmapObject&>(*content.objects[i]).GetFileName(), links[i]);
  }
  const QString& report = content.report;
  // The report quotes the names as the drawing stores them. The two spellings of gone.png make one
  // line. The hidden image's file is listed too, so it was looked for although the image is not
  // shown. The blank line in the expected text proves that no further name follows.
  EXPECT_TRUE(report.contains(QStringLiteral("because the file could not be found:\r\nC:\\nowhere\\gone.png\r\n"
                                             "/nowhere/hidden.png\r\n\r\n")))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("which are not fetched:\r\n%1\r\n\r\n").arg(web))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("can be read:\r\n%1\r\n\r\n").arg(secret))) << report.toStdString();
  // The turned one's file is not looked for; the hidden and the turned image are named.
  EXPECT_FALSE(report.contains(QLatin1String("turned.png"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QLatin1String("IMAGE (not shown): Instances - 1\r\n"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QLatin1String("IMAGE (turned, skewed or tilted): Instances - 1\r\n")))
      << report.toStdString();
}

TEST(ForeignImages, DamagedImageRecordsAreReportedAndLoadNothing) {
  Env env;
  struct Case {
    const char* name;
    QString image;
    const char* reason;
  };
  // Each image breaks one rule. The handle 7777 matches no definition, since 2A is the one
  // supplied. The count 1e300 is a valid double but fits no integer type, so it has to be checked
  // before it is converted. A pixel step of -1 and a width of 0 leave no usable size.
  const Case cases[] = {
      {"a definition handle that names nothing", Image("7777", 0, 0, 1, 8, 6), "its image definition is missing"},
      {"an absurd pixel count", Image("2A", 0, 0, 1, 1e300, 6), "out of range"},
      {"a width below zero", Image("2A", 0, 0, -1, 8, 6), "its size is out of range"},
      {"no size at all", Image("2A", 0, 0, 1, 0, 6), "its size is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ForeignDrawingContent content =
        env.Import(Drawing(c.image, Definition("2A", QStringLiteral("/nowhere/x.png"))), QStringLiteral("in.dxf"));
    // The damage costs the image and not the drawing: Import still expects the data to read
    // without error, and the report carries the reason.
    EXPECT_EQ(content.objects.GetSize(), 0);
    EXPECT_TRUE(content.report.contains(QLatin1String("values out of range:\r\nIMAGE (")) &&
                content.report.contains(QLatin1String(c.reason)))
        << content.report.toStdString();
  }
}

// DXF and DWG alike: the picture beside the file, no file of the user's
// replaced, and the image back with its place, size and fade.
TEST(ForeignImages, AnImageGoesOutBesideTheDxfOrDwgWithoutReplacingAFileAndComesBack) {
  const struct {
    const char* file;
    const char* version;
  } kCases[] = {{"plan.dxf", "R2000"}, {"plan.dwg", "R2000"}, {"plan.dwg", "R2018"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.version);
    // Each case starts with a new context and folder. A picture left behind by an earlier case
    // would otherwise take the name site-2.png that is expected below.
    Env env;
    QTemporaryDir root;
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("in")) && dir.mkpath(QStringLiteral("out")));
    const QByteArray png = Encoded(Pattern(8, 6), "png");
    const QString source = dir.filePath(QStringLiteral("in/site.png"));
    ASSERT_TRUE(WriteFile(source, png));
    // A different file of the same name is already beside the output.
    const QString taken = dir.filePath(QStringLiteral("out/site.png"));
    // The file holds other bytes than the picture, so a writer that overwrote it or linked to it
    // would be noticed.
    ASSERT_TRUE(WriteFile(taken, "the user's own file"));
    CDrawObjectArray objects;
    // The two points are the lower left corner and the size. Sixteen by twelve units over 8 by 6
    // pixels make 2 units a pixel.
    auto image = std::make_unique<CBitmapObject>(CFPoint(2.0, 3.0), CFPoint(16.0, 12.0), 0, source);
    image->SetFade(0.4);
    objects.Add(std::move(image));
    // A placeholder keeps pointing at the file it stands for.
    auto missing = std::make_unique<CBitmapObject>(CFPoint(30.0, 3.0), CFPoint(8.0, 8.0), 0, QString());
    missing->SetFileName(QStringLiteral("/nowhere/gone.png"));
    objects.Add(std::move(missing));
    const QString path = dir.filePath(QStringLiteral("out/") + QLatin1String(c.file));
    DWGExportOptions options;
    options.version = QLatin1String(c.version);
    QString report;
    ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report)) << report.toStdString();
    EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
    QFile own(taken);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's own file"));
    // The name site.png is taken, so the copy gets the next free one. The drawing must then refer
    // to site-2.png, which the import below confirms.
    const QString copy = dir.filePath(QStringLiteral("out/site-2.png"));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), png);

    ForeignDrawingContent content;
    ASSERT_TRUE(ImportDWGDrawing(path, env.layers, env.context.Linetypes(), DWGImportOptions(), content));
    ASSERT_EQ(content.objects.GetSize(), 2);
    const auto& back = static_cast<const CBitmapObject&>(*content.objects[0]);
    // The link leads to the copy beside the drawing and not to the source in the folder in, so the
    // drawing and its picture can be moved together.
    EXPECT_EQ(back.GetFileName(), copy);
    EXPECT_EQ(back.GetFileData(), png);
    // Place and size are compared with a tolerance because the file holds the size as a pixel step
    // and a pixel count, and the import multiplies them again.
    EXPECT_NEAR(back.Vertex(0).x, 2.0, 1e-9);
    EXPECT_NEAR(back.Vertex(0).y, 3.0, 1e-9);
    EXPECT_NEAR(back.GetSize().cx, 16.0, 1e-9);
    EXPECT_NEAR(back.GetSize().cy, 12.0, 1e-9);
    EXPECT_NEAR(back.GetFade(), 0.4, 1e-9);
    const auto& placeholder = static_cast<const CBitmapObject&>(*content.objects[1]);
    EXPECT_TRUE(IsPlaceholder(placeholder));
    EXPECT_EQ(placeholder.GetFileName(), QStringLiteral("/nowhere/gone.png"));
    EXPECT_TRUE(content.report.contains(QLatin1String("could not be found:\r\n/nowhere/gone.png\r\n")))
        << content.report.toStdString();
  }
}

// Frame data as other programs write it: the mark, the four corners, then
// the object's storage (zero bytes and all).
QByteArray FrameData(double left, double top, double right, double bottom, double z = 0) {
  // The mark's length is given explicitly, since the bytes are data and not text. With 2 bytes of
  // mark, 96 of corners, 8 and then 300 more, the whole is 406 bytes long.
  QByteArray data("\x80\x55", 2);
  // The corners go round from the upper left by the upper right and lower right to the lower left,
  // each as x, y and z, and all four share one height.
  const double corners[12] = {left, top, z, right, top, z, right, bottom, z, left, bottom, z};
  data.append(reinterpret_cast<const char*>(corners), sizeof corners);
  data.append(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  // The value wraps at 256, so zero bytes occur at i = 0 and i = 256. Code that treated the data
  // as text would stop at them.
  for (int i = 0; i < 300; ++i)
    data.append(char(i * 7));
  return data;
}

// The frame's record, its corners those its data tells.
QString OleFrame(const QByteArray& data, qsizetype declared, const QString& firstChunk = {}) {
  // The record's corners are read from the data itself, so the two agree at the outset even when
  // the data was built from unrounded fractions.
  Point3D upperLeft, lowerRight;
  EXPECT_TRUE(dxf::ReadOleFrameCorners(data, upperLeft, lowerRight));
  // The 16 bytes under 92 and 310 come before the AcDbOle2Frame marker and are not part of the
  // frame's data. A reader that gathered every 310 would put them in front of it. The declared
  // length goes in under 90, and the damaged cases set it wrong on purpose.
  QString text = QString::asprintf("0\nOLE2FRAME\n5\n40\n8\n0\n92\n16\n310\n00FF00FF00FF00FF00FF00FF00FF00FF\n"
                                   "100\nAcDbOle2Frame\n70\n2\n3\nOLE\n10\n%.17g\n20\n%.17g\n30\n%.17g\n"
                                   "11\n%.17g\n21\n%.17g\n31\n%.17g\n71\n2\n72\n0\n90\n%lld\n",
                                   upperLeft.x, upperLeft.y, upperLeft.z, lowerRight.x, lowerRight.y, lowerRight.z,
                                   static_cast<long long>(declared));
  if (!firstChunk.isEmpty())
    text += QStringLiteral("310\n%1\n").arg(firstChunk);
  // A chunk holds up to 127 bytes, which is 254 hex digits. The 406 bytes of FrameData take four
  // chunks, three full ones and one of 25 bytes, as mid() stops at the end of the data.
  for (qsizetype at = 0; at < data.size(); at += 127)
    text += QStringLiteral("310\n%1\n").arg(QString::fromLatin1(data.mid(at, 127).toHex().toUpper()));
  return text + QStringLiteral("1\nOLE\n");
}

TEST(ForeignOleFrames, TheDataIsKeptThroughDxfTheNativeRecordAndDwg) {
  Env env;
  const QByteArray data = FrameData(1, 9, 5, 6);
  const ForeignDrawingContent content = env.Import(Drawing(OleFrame(data, data.size())), QStringLiteral("in.dxf"));
  ASSERT_EQ(content.objects.GetSize(), 1) << content.report.toStdString();
  ASSERT_EQ(content.objects[0]->GetTypeCode(), EntityType::kOleObject);
  const auto& ole = static_cast<const COLEObject&>(*content.objects[0]);
  EXPECT_TRUE(ole.HoldsForeignFrame());
  EXPECT_EQ(ole.GetItemData(), data);
  // The data names the upper left (1, 9) and the lower right (5, 6), while the object keeps the
  // lower left and the upper right.
  EXPECT_EQ(ole.Vertex(0), CFPoint(1, 6));
  EXPECT_EQ(ole.Vertex(1), CFPoint(5, 9));

  // The native record keeps the bytes and what they are.
  CDrawObjectArray list;
  list.Add(ole.Clone());
  const QByteArray stored = StoreBytes([&](CArchive& ar) { list.SerializeObjects(ar, 11); });
  // The document is told the version the objects were stored with before they are loaded again, so
  // both directions use 11.
  env.context.Document().SetFileVersion(11);
  CDrawObjectArray read;
  LoadBytes(stored, [&](CArchive& ar) { read.SerializeObjects(ar, 11); });
  ASSERT_EQ(read.GetSize(), 1);
  auto& reread = static_cast<COLEObject&>(*read[0]);
  EXPECT_EQ(reread.GetItemData(), data);
  // The bytes alone are not enough: the object must also still know that they are a foreign frame,
  // since it is written out as one below.
  ASSERT_TRUE(reread.HoldsForeignFrame());

  // Unmoved, the bytes go out exactly as they came, through DXF and DWG:
  // the corners' height and unrounded fractions included.
  {
    // Values such as 0.1 and 0.7 have no exact binary form, and the height 0.25 has no place in
    // the object's two-dimensional corners. Corners worked out anew could differ in the last bit
    // or lose the height, so equal bytes show that the kept data was used.
    const QByteArray odd = FrameData(0.1, 0.7, 0.3, 0.2, 0.25);
    const ForeignDrawingContent fractional =
        env.Import(Drawing(OleFrame(odd, odd.size())), QStringLiteral("in.dxf"));
    ASSERT_EQ(fractional.objects.GetSize(), 1) << fractional.report.toStdString();
    QTemporaryDir root;
    const QString path = QDir(root.path()).filePath(QStringLiteral("same.dxf"));
    DWGExportOptions options;
    options.version = QStringLiteral("R2000");
    QString report;
    ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), fractional.objects, options, report));
    dxf::Database db;
    ASSERT_TRUE(dxf::ReadDxfFile(path, db));
    ASSERT_EQ(db.entities.size(), 1u);
    EXPECT_EQ(db.entities[0].binary, odd);
    dwg::SkippedKinds skipped;
    dxf::Database fromDwg;
    // The database read from the DXF goes straight into the DWG writer, so the same bytes pass
    // through both formats in turn.
    ASSERT_TRUE(dwg::ReadDwgData(dwg::WriteDwgData(db, dxf::Version::kR2018, skipped), fromDwg));
    ASSERT_EQ(fromDwg.entities.size(), 1u);
    EXPECT_EQ(fromDwg.entities[0].binary, odd);
  }

  // Moved, it goes out as a frame whose data tells the new place.
  CFTransform shift;
  shift.TranslateXY(10, 0);
  reread.Transform(shift);
  QTemporaryDir root;
  const QString path = QDir(root.path()).filePath(QStringLiteral("out.dxf"));
  CDrawObjectArray objects;
  // The clone is what gets written, so a copy has to carry the frame data and the move along with
  // it.
  objects.Add(reread.Clone());
  DWGExportOptions options;
  options.version = QStringLiteral("R2000");
  QString report;
  ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report));
  dxf::Database db;
  ASSERT_TRUE(dxf::ReadDxfFile(path, db));
  ASSERT_EQ(db.entities.size(), 1u);
  const dxf::Entity& frame = db.entities[0];
  ASSERT_EQ(frame.kind, dxf::EntityKind::kOle);
  // The shift of 10 changes the x values 1 and 5 to 11 and 15. The expected bytes come from the
  // same function, so the comparison also proves that everything after the corners is untouched.
  const QByteArray moved = FrameData(11, 9, 15, 6);
  EXPECT_EQ(frame.binary, moved);
  EXPECT_EQ(frame.p0, (Point3D{11, 9, 0}));
  EXPECT_EQ(frame.p1, (Point3D{15, 6, 0}));

  // DWG keeps the place only in the data: written and read back, it is there.
  dwg::SkippedKinds skipped;
  const QByteArray dwgBytes = dwg::WriteDwgData(db, dxf::Version::kR2000, skipped);
  dxf::Database fromDwg;
  ASSERT_TRUE(dwg::ReadDwgData(dwgBytes, fromDwg));
  ASSERT_EQ(fromDwg.entities.size(), 1u);
  EXPECT_EQ(fromDwg.entities[0].kind, dxf::EntityKind::kOle);
  EXPECT_EQ(fromDwg.entities[0].binary, moved);
  // These corners can come from nowhere but the data, so equality here shows that the moved
  // corners were written into it.
  EXPECT_EQ(fromDwg.entities[0].p0, (Point3D{11, 9, 0}));
  EXPECT_EQ(fromDwg.entities[0].p1, (Point3D{15, 6, 0}));
}

TEST(ForeignOleFrames, DamagedFrameDataIsNotedAndLeftOut) {
  Env env;
  const QByteArray data = FrameData(1, 9, 5, 6);
  struct Case {
    const char* name;
    QString frame;
  };
  // The first frame declares 407 bytes and holds 406. In the second, four digits stand for two
  // bytes and the declared length allows for them, so the bad digits themselves must be noticed.
  // The third declares about 2 GB, which must not be set aside on the record's word.
  const Case cases[] = {
      {"a length that does not match", OleFrame(data, data.size() + 1)},
      {"a chunk that is not hex", OleFrame(data, data.size() + 2, QStringLiteral("0G1Z"))},
      {"a length far beyond the file", OleFrame(data, 0x7FFFFFFF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ForeignDrawingContent content = env.Import(Drawing(c.frame), QStringLiteral("in.dxf"));
    // A damaged frame is left out by itself: the drawing still reads, unlike one whose tags cannot
    // be read at all.
    EXPECT_EQ(content.objects.GetSize(), 0);
    EXPECT_TRUE(content.report.contains(QLatin1String("OLE2FRAME (its data is damaged: it was left out)")))
        << content.report.toStdString();
  }
}

TEST(ForeignOleFrames, TheCorpusFrameReadsTheSameFromDxfAndDwg) {
  const QString corpus = container_corpus::CorpusFolder();
  const QString dxfPath = corpus + QStringLiteral("/2018/TS1.dxf");
  const QString dwgPath = corpus + QStringLiteral("/2000/TS1.dwg");
  // The corpus is no part of the repository, so the test is skipped without it instead of failing.
  if (corpus.isEmpty() || !QFile::exists(dxfPath) || !QFile::exists(dwgPath))
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  Env env;
  ForeignDrawingContent fromDxf;
  ASSERT_TRUE(ImportDWGDrawing(dxfPath, env.layers, env.context.Linetypes(), DWGImportOptions(), fromDxf));
  ForeignDrawingContent fromDwg;
  ASSERT_TRUE(ImportDWGDrawing(dwgPath, env.layers, env.context.Linetypes(), DWGImportOptions(), fromDwg));
  // The first OLE object is returned, or null when there is none. The pointer belongs to the
  // content passed in, which must therefore outlive it.
  const auto frameOf = [](const ForeignDrawingContent& content) -> const COLEObject* {
    for (int i = 0; i < content.objects.GetSize(); ++i)
      if (content.objects[i]->GetTypeCode() == EntityType::kOleObject)
        return static_cast<const COLEObject*>(content.objects[i]);
    return nullptr;
  };
  const COLEObject* a = frameOf(fromDxf);
  const COLEObject* b = frameOf(fromDwg);
  // Both pointers are checked before use, since a drawing without its frame would give null.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetItemData().size(), 364672);
  // The two files are of different versions and formats, so equal bytes show that each reader puts
  // the data together the same way.
  EXPECT_EQ(a->GetItemData(), b->GetItemData());
  EXPECT_NEAR(a->Vertex(0).x, 30.13602472538446, 1e-9);
  EXPECT_NEAR(a->Vertex(0).y, -22.39344715050545, 1e-9);
  EXPECT_NEAR(b->Vertex(1).x, 35.27188116753285, 1e-9);
  EXPECT_NEAR(b->Vertex(1).y, -18.98882829402869, 1e-9);

  // Saved through our DXF and DWG writers, the frame's bytes are unchanged.
  QTemporaryDir root;
  for (const char* name : {"out.dxf", "out.dwg"}) {
    SCOPED_TRACE(name);
    const QString path = QDir(root.path()).filePath(QLatin1String(name));
    CDrawObjectArray objects;
    // The frame read from the DWG is the source for both outputs, so the DXF output also crosses
    // from one format to the other.
    objects.Add(b->Clone());
    DWGExportOptions options;
    options.version = QStringLiteral("R2018");
    QString report;
    ASSERT_TRUE(WriteDWGFile(path, env.layers, env.context.Linetypes(), objects, options, report)) << report.toStdString();
    ForeignDrawingContent back;
    ASSERT_TRUE(ImportDWGDrawing(path, env.layers, env.context.Linetypes(), DWGImportOptions(), back));
    const COLEObject* again = frameOf(back);
    ASSERT_NE(again, nullptr) << back.report.toStdString();
    EXPECT_EQ(again->GetItemData(), b->GetItemData());
    EXPECT_NEAR(again->Vertex(0).x, b->Vertex(0).x, 1e-9);
    EXPECT_NEAR(again->Vertex(1).y, b->Vertex(1).y, 1e-9);
  }
}

}  // namespace dxf_images_test

namespace dxf_images_test {

// The corpus's leader drawings hold five upright images of one missing
// picture, each clipped by a polygon; with a picture of that name beside a
// copy, the DWG and its DXF twin give the same cropped images, which go out
// through our DXF and our DWG and come back the same.
TEST(ForeignImages, TheCorpusImagesReadTheSameFromDwgAndDxfAndComeBackThroughDxfAndDwg) {
  const QString corpus = container_corpus::CorpusFolder();
  // One drawing stands for the whole corpus here. With that one present, the others are required,
  // and a file that cannot be copied fails the test.
  if (corpus.isEmpty() || !QFile::exists(corpus + QStringLiteral("/2010/Leader.dwg")))
    GTEST_SKIP() << "The DWG corpus (../shared/corpus/dwg beside the repository's folder) is absent.";
  Env env;
  QTemporaryDir root;
  const QDir dir(root.path());
  ASSERT_TRUE(dir.mkpath(QStringLiteral("out")));
  ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("your name.jpeg")), Encoded(Pattern(300, 168), "jpeg")));
  // The pointers refer into the content, so the content has to stay alive as long as the list is
  // used. Images keep their drawing order, which the comparisons by index rely on.
  const auto imagesOf = [](const ForeignDrawingContent& content) {
    std::vector<const CBitmapObject*> images;
    for (int i = 0; i < content.objects.GetSize(); ++i)
      if (content.objects[i]->GetTypeCode() == EntityType::kRasterImage)
        images.push_back(static_cast<const CBitmapObject*>(content.objects[i]));
    return images;
  };
  // An ASSERT in here leaves just this function, so the test goes on with the next pair of images.
  const auto expectSame = [](const CBitmapObject& a, const CBitmapObject& b) {
    EXPECT_NEAR(a.Vertex(0).x, b.Vertex(0).x, 1e-9);
    EXPECT_NEAR(a.Vertex(0).y, b.Vertex(0).y, 1e-9);
    EXPECT_NEAR(a.GetSize().cx, b.GetSize().cx, 1e-9);
    EXPECT_NEAR(a.GetSize().cy, b.GetSize().cy, 1e-9);
    EXPECT_DOUBLE_EQ(a.GetFade(), b.GetFade());
    // The pictures are loaded on demand, so both must be made ready before their pixels are
    // compared.
    ASSERT_TRUE(a.EnsureImage() && b.EnsureImage());
    EXPECT_EQ(a.GetImageSource().Image().convertToFormat(QImage::Format_RGB32),
              b.GetImageSource().Image().convertToFormat(QImage::Format_RGB32));
  };
  for (const char* version : {"2000", "2010", "2018"}) {
    SCOPED_TRACE(version);
    for (const char* suffix : {".dwg", ".dxf"}) {
      const QString name = QStringLiteral("Leader%1").arg(QLatin1String(suffix));
      // QFile::copy does not replace an existing file, and the drawings have the same names in
      // each version's folder. The copy from the round before must go first.
      QFile::remove(dir.filePath(name));
      // The drawings are copied because the picture has to lie beside them, and the corpus is to
      // stay as it is.
      ASSERT_TRUE(QFile::copy(QStringLiteral("%1/%2/%3").arg(corpus, QLatin1String(version), name), dir.filePath(name)));
    }
    ForeignDrawingContent fromDwg;
    ASSERT_TRUE(ImportDWGDrawing(dir.filePath(QStringLiteral("Leader.dwg")), env.layers, env.context.Linetypes(),
                                 DWGImportOptions(), fromDwg));
    ForeignDrawingContent fromDxf;
    ASSERT_TRUE(ImportDWGDrawing(dir.filePath(QStringLiteral("Leader.dxf")), env.layers, env.context.Linetypes(),
                                 DWGImportOptions(), fromDxf));
    const auto dwgImages = imagesOf(fromDwg);
    const auto dxfImages = imagesOf(fromDxf);
    ASSERT_EQ(dwgImages.size(), 5u) << fromDwg.report.toStdString();
    ASSERT_EQ(dxfImages.size(), 5u);
    // All five clips are polygons, so the report counts each image once.
    EXPECT_TRUE(fromDwg.report.contains(
        QLatin1String("5 Images were converted clipped to the rectangles around their polygonal clips")))
        << fromDwg.report.toStdString();
    EXPECT_FALSE(fromDwg.report.contains(QLatin1String("image-not-found"))) << fromDwg.report.toStdString();
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      expectSame(*dwgImages[i], *dxfImages[i]);
      // Cropped: no image covers the whole picture (300 pixels, 0.0276 units each).
      EXPECT_LT(dwgImages[i]->GetSize().cx, 300 * 0.0276177517580896 - 1e-6);
      // The cropped picture gets a .png name although the picture beside the drawing is a JPEG.
      EXPECT_TRUE(dwgImages[i]->GetFileName().endsWith(QLatin1String("your name-Cropped.png")));
    }

    CDrawObjectArray objects;
    // The images are cloned, so fromDwg keeps its own for the comparisons after each import.
    for (const CBitmapObject* image : dwgImages)
      objects.Add(image->Clone());
    for (const char* suffix : {"dxf", "dwg"}) {
      SCOPED_TRACE(suffix);
      const QString out =
          dir.filePath(QStringLiteral("out/Leader-%1.%2").arg(QLatin1String(version), QLatin1String(suffix)));
      DWGExportOptions options;
      // The output is R2018 whatever version the drawing came from, so the rounds differ in their
      // source alone.
      options.version = QStringLiteral("R2018");
      QString report;
      ASSERT_TRUE(WriteDWGFile(out, env.layers, env.context.Linetypes(), objects, options, report))
          << report.toStdString();
      EXPECT_FALSE(report.contains(QLatin1String("were not written"))) << report.toStdString();
      ForeignDrawingContent back;
      ASSERT_TRUE(ImportDWGDrawing(out, env.layers, env.context.Linetypes(), DWGImportOptions(), back));
      const auto backImages = imagesOf(back);
      ASSERT_EQ(backImages.size(), 5u) << back.report.toStdString();
      for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        expectSame(*dwgImages[i], *backImages[i]);
        // The picture must be found in the output's folder. A link back to the folder above would
        // show the same pixels and pass the comparison before this one.
        EXPECT_EQ(QFileInfo(backImages[i]->GetFileName()).dir(), QFileInfo(out).dir());
      }
    }
  }
}

}  // namespace dxf_images_test
