// Fetching the picture an image links by a web address, when the user asks
// for it (".CONUPD"): https only, a size limit, only a picture, saved under
// the cache folder with a name of the program's and never beside the
// drawing; the reload then links the saved file, in one undo level.
#include "images/ui/ImageContextCommands.h"
#include "images/ui/MapTileFetcher.h"
#include "images/ui/WebImageFetcher.h"

#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "images/CBitmapObject.h"
#include "images/ImageTestFiles.h"
#include "images/ui/MapTileServer.h"
#include "platform/MessageBoxService.h"
#include "support/ProgramHarness.h"
#include "util/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace web_image_fetch_test {

using namespace image_test_files;
using map_tile_server::MapTileServer;

// A file that cannot be opened reads as empty bytes, so comparing it with the served picture fails
// instead of passing unnoticed.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WebImageFetchTest, PlainHttpAndOtherAddressesAreRefusedWithoutAsking) {
  // Two plain-http forms with the scheme in either case, an https address with an empty host, and
  // another scheme. Start turns each down at once and leaves the reason in ErrorText, so neither a
  // server nor an event loop is needed here.
  for (const char* address : {"http://127.0.0.1:1/plan.png", "HTTP://example.com/plan.png", "https:///plan.png",
                              "ftp://example.com/plan.png"}) {
    SCOPED_TRACE(address);
    WebImageFetcher fetcher;
    EXPECT_FALSE(fetcher.Start(QLatin1String(address)));
    EXPECT_FALSE(fetcher.IsRunning());
    EXPECT_TRUE(fetcher.ErrorText().endsWith(QLatin1String("is not an https address; only https addresses are fetched.")))
        << fetcher.ErrorText().toStdString();
  }
  EXPECT_TRUE(WebImageFetcher::IsWebAddress(QStringLiteral("Https://x/y.png")));
  // The scheme has to open the text: "http:" further along a file path does not make it a web
  // address.
  EXPECT_FALSE(WebImageFetcher::IsWebAddress(QStringLiteral("/maps/http:plan.png")));
}

class WebImageServerTest : public ::testing::Test {
protected:
  WebImageServerTest() : m_boxScope(m_boxes) {}

  void SetUp() override {
    // GTEST_SKIP leaves SetUp at once and keeps the test body from running, while TearDown is
    // still called.
    if (const QString missing = MapTileServer::MissingTools(); !missing.isEmpty())
      GTEST_SKIP() << missing.toStdString();
    if (!QSslSocket::supportsSsl())
      GTEST_SKIP() << "Qt has no TLS backend here";
    ASSERT_TRUE(m_server.AddFile(QStringLiteral("pics/site.png"), m_picture));
    // Plain text under a .png name, so that a check of the extension alone would not be enough to
    // refuse it.
    ASSERT_TRUE(m_server.AddFile(QStringLiteral("pics/notes.png"), "user=admin\npassword=hunter2\n"));
    // The one tile is only there because Start writes a block. The port is picked by the system,
    // as the script binds port 0, so it differs from run to run.
    m_port = m_server.Start(1, 0, 0, 1, 1);
    ASSERT_GT(m_port, 0) << "the server did not start";
    // The list is static and would outlast the fixture, which is why TearDown empties it. It is
    // set through MapTileFetcher, yet the https fetches of WebImageFetcher below depend on it too.
    MapTileFetcher::SetExtraTrustedCertificates(QSslCertificate::fromPath(m_server.CertificatePath()));
    // Files left by an earlier test or run would upset the counts taken through Cached().
    QDir(WebImageFetcher::CacheFolder()).removeRecursively();
  }
  void TearDown() override { MapTileFetcher::SetExtraTrustedCertificates({}); }

  [[nodiscard]] QString Address(const char* path) const {
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_port).arg(QLatin1String(path));
  }

  // Fetches the address; the wait's limit only ends a broken run.
  bool Fetch(WebImageFetcher& fetcher, const QString& address) {
    // The spy is connected before Start so that no signal can be missed. False can mean a refused
    // address, a wait that ran out, or a Finished signal that carried false; ErrorText tells the
    // first and last apart.
    QSignalSpy done(&fetcher, &WebImageFetcher::Finished);
    if (!fetcher.Start(address) || !done.wait(120000))
      return false;
    return done.front().front().toBool();
  }

  // Hidden files are listed too, so a leftover under a dotted name would also be seen. A folder
  // that does not exist gives an empty list.
  [[nodiscard]] static QStringList Cached() {
    return QDir(WebImageFetcher::CacheFolder()).entryList(QDir::Files | QDir::Hidden);
  }

  // The same bytes are served and later compared, so a picture that was decoded and encoded again
  // on the way would not match.
  const QByteArray m_picture = Encoded(Pattern(40, 30), "png");
  MapTileServer m_server;
  int m_port = 0;
  tv::ScriptedMessageBoxService m_boxes;
  tv::MessageBoxServiceScope m_boxScope;
};

TEST_F(WebImageServerTest, APictureIsSavedUnderTheCacheFolderByAProgramMadeName) {
  WebImageFetcher fetcher;
  ASSERT_TRUE(Fetch(fetcher, Address("pics/site.png"))) << fetcher.ErrorText().toStdString();
  const QString saved = fetcher.SavedPath();
  EXPECT_EQ(QFileInfo(saved).absolutePath(), QDir(WebImageFetcher::CacheFolder()).absolutePath());
  EXPECT_TRUE(QFileInfo(saved).fileName().startsWith(QLatin1String("web-"))) << saved.toStdString();
  EXPECT_TRUE(saved.endsWith(QLatin1String(".png")));
  // The address ends in "site.png"; nothing of that name may reach the saved path, which keeps the
  // server from choosing the file name.
  EXPECT_FALSE(saved.contains(QLatin1String("site")));
  EXPECT_EQ(ReadAll(saved), m_picture);

  struct Case {
    const char* name;
    const char* path;
    qint64 limit;
    const char* error;
  };
  // The three cases fail for different reasons: the size, the content and the server's answer. The
  // first asks for the good picture and only lowers the limit to 100 bytes, so nothing but the
  // limit can refuse it.
  const Case cases[] = {
      {"over the size limit", "pics/site.png", 100, "is larger than 100 bytes."},
      {"no picture", "pics/notes.png", WebImageFetcher::kMaxWebImageBytes, "is not a picture that can be read."},
      {"not on the server", "pics/gone.png", WebImageFetcher::kMaxWebImageBytes, "could not be fetched: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picture saved above, or by a former case, must go first, or the empty-cache check at the
    // end of the loop would find it.
    QDir(WebImageFetcher::CacheFolder()).removeRecursively();
    WebImageFetcher failing;
    failing.SetSizeLimit(c.limit);
    EXPECT_FALSE(Fetch(failing, Address(c.path)));
    EXPECT_TRUE(failing.ErrorText().startsWith(QStringLiteral("The image < %1 > ").arg(Address(c.path))))
        << failing.ErrorText().toStdString();
    EXPECT_TRUE(failing.ErrorText().contains(QLatin1String(c.error))) << failing.ErrorText().toStdString();
    EXPECT_TRUE(failing.SavedPath().isEmpty());
    EXPECT_TRUE(Cached().isEmpty()) << Cached().join(QLatin1Char(' ')).toStdString();
  }
}

TEST_F(WebImageServerTest, ReloadingAWebLinkedImageFetchesItThenUndoPutsThePlaceholderBack) {
  ProgramHarness harness;
  // An image read from a foreign drawing: the placeholder, linked by its address.
  auto placed = std::make_unique<CBitmapObject>(CFPoint(1, 2), CFPoint(8, 6), 0, QString());
  // Taken while the object still has the empty name it was built with; these bytes are what undo
  // must bring back.
  const QByteArray placeholder = placed->GetFileData();
  placed->SetFileName(Address("pics/site.png"));
  // The raw pointer is kept because the move hands ownership to the object list.
  CBitmapObject* image = placed.get();
  harness.Objects().Add(std::move(placed));
  harness.Processor().SetCurrentObject(image);
  harness.SendMenuId(CommandIds::kDotCONUPD);
  auto* command = dynamic_cast<CUpdateImageCommand*>(harness.Processor().GetCurrentCommand());
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->GetFetcher(), nullptr);
  // The command has already started its fetch, but Finished arrives through the event loop, which
  // runs inside the wait.
  QSignalSpy done(command->GetFetcher(), &WebImageFetcher::Finished);
  ASSERT_TRUE(done.wait(120000));
  harness.ProcessEvents();
  EXPECT_EQ(harness.Processor().GetCurrentCommand(), nullptr);
  EXPECT_TRUE(m_boxes.Shown().empty()) << m_boxes.Shown()[0].text.toStdString();
  // Looks the image up afresh at each use, as reload and undo may leave a different object live;
  // the earlier pointer is not relied on after the reload.
  const auto live = [&]() -> CBitmapObject* {
    for (const auto& object : harness.Objects())
      if (auto* found = dynamic_cast<CBitmapObject*>(object.get()); found && !found->IsErased())
        return found;
    return nullptr;
  };
  ASSERT_NE(live(), nullptr);
  EXPECT_EQ(live()->GetFileData(), m_picture);
  EXPECT_EQ(QFileInfo(live()->GetFileName()).absolutePath(), QDir(WebImageFetcher::CacheFolder()).absolutePath());
  EXPECT_EQ(live()->Vertex(0), CFPoint(1, 2));
  EXPECT_EQ(Cached().size(), 1);

  // A single undo has to restore both the picture bytes and the web link, which shows that the
  // reload changed them in one level.
  harness.TypeCommand(QStringLiteral("OO"));
  harness.ProcessEvents();
  ASSERT_NE(live(), nullptr);
  EXPECT_EQ(live()->GetFileData(), placeholder);
  EXPECT_EQ(live()->GetFileName(), Address("pics/site.png"));

  // A plain http link is refused and changes nothing.
  live()->SetFileName(QStringLiteral("http://127.0.0.1:%1/pics/site.png").arg(m_port));
  harness.Processor().SetCurrentObject(live());
  harness.SendMenuId(CommandIds::kDotCONUPD);
  harness.ProcessEvents();
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_TRUE(m_boxes.Shown()[0].text.endsWith(QLatin1String("only https addresses are fetched.")));
  EXPECT_EQ(live()->GetFileData(), placeholder);
}

}  // namespace web_image_fetch_test
