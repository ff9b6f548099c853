// Tests of the system descriptions, the network adapters' addresses and the internet test.
#include "util/OperatingSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

// Checks the operating-system helpers mostly against made-up input, so that the expected texts
// don't depend on the machine running them. System facts reach the helpers through one shared
// source, which the scope object swaps in and puts back, so a scope must live as long as the calls
// that are to see its facts. Network adapters are read from a temporary folder tree whose path is
// passed to each call. The remaining tests ask the real process, file permissions or a replaceable
// reachability handler.
class SystemFactsScope {
public:
  // The lambda holds its own copy of the facts, so it stays valid after the caller's object is
  // gone. The setter hands back the source it replaced, which the destructor installs again.
  explicit SystemFactsScope(const SystemFacts& facts)
      : m_previous(SetSystemFactsSource([facts] { return facts; })) {}
  ~SystemFactsScope() { SetSystemFactsSource(std::move(m_previous)); }

private:
  SystemFactsFn m_previous;
};

// A fake /sys/class/net: one folder per interface with the files the adapter list reads.
class NetClassTree {
public:
  // The asserts here leave only this function, not the calling test, which goes on with an
  // incomplete tree after a failure.
  void Add(const char* name, int type, const char* address, const char* devType = nullptr) {
    const QString folder = m_dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray addr(address);
    Write(folder + QStringLiteral("/type"), QByteArray::number(type) + '\n');
    // The length is the number of colons plus one: "02:fc:00:00:00:01" has five colons and gives
    // 6, the address of ip6tnl0 has fifteen and gives 16.
    Write(folder + QStringLiteral("/addr_len"), QByteArray::number(addr.count(':') + 1) + '\n');
    Write(folder + QStringLiteral("/address"), addr + '\n');
    QByteArray uevent = "INTERFACE=" + QByteArray(name) + '\n';
    // Without a device type the DEVTYPE line is left out, and the adapter is then described by its
    // bare name, as eth0 is.
    if (devType != nullptr)
      uevent += "DEVTYPE=" + QByteArray(devType) + '\n';
    Write(folder + QStringLiteral("/uevent"), uevent + "IFINDEX=3\n");
  }
  QString Path() const { return m_dir.path(); }

private:
  // The file is closed when it goes out of scope, so the data is on disk before a helper reads it.
  static void Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }
  // Removes the tree when destroyed, so Path() names an existing folder only while this object
  // lives.
  QTemporaryDir m_dir;
};

}  // namespace

TEST(OperatingSystemTest, DescriptionsFromTheSystemFacts) {
  const struct {
    const char* name;
    SystemFacts facts;
    int result;
    const char* display;
    const char* shortCode;
    // The short code plus "/Std" when isAdministrator is false. With no system name the short code
    // is empty and "/Std" stands alone.
    const char* codeWithRights;
  } cases[] = {
      {"64-bit user",
       {"Debian GNU/Linux 12 (bookworm)", "linux", "6.1.0-18-amd64", "x86_64", false},
       1,
       "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 64-bit",
       "Linux/64",
       "Linux/64/Std"},
      {"32-bit root",
       {"Debian GNU/Linux 12", "linux", "6.1.0", "i386", true},
       1,
       "Debian GNU/Linux 12 (kernel 6.1.0), 32-bit",
       "Linux/32",
       "Linux/32"},
      {"arm64",
       {"Ubuntu 22.04", "linux", "5.15", "arm64", true},
       1,
       "Ubuntu 22.04 (kernel 5.15), 64-bit",
       "Linux/64",
       "Linux/64"},
      {"s390x",
       {"Debian GNU/Linux 12", "linux", "6.1", "s390x", true},
       1,
       "Debian GNU/Linux 12 (kernel 6.1), 64-bit",
       "Linux/64",
       "Linux/64"},
      {"riscv32",
       {"Debian GNU/Linux 12", "linux", "6.1", "riscv32", true},
       1,
       "Debian GNU/Linux 12 (kernel 6.1), 32-bit",
       "Linux/32",
       "Linux/32"},
      // Without an architecture there is no bit count, which reads as 32-bit.
      {"no architecture",
       {"Debian GNU/Linux 12", "linux", "", "", true},
       1,
       "Debian GNU/Linux 12",
       "Linux/32",
       "Linux/32"},
      {"other kernel",
       {"FreeBSD 13.2", "freebsd", "13.2", "amd64", true},
       1,
       "FreeBSD 13.2 (kernel 13.2), 64-bit",
       "",
       ""},
      {"no name at all", {"", "", "", "x86_64", false}, 0, "", "", "/Std"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SystemFactsScope scope(c.facts);
    // The old text must be replaced, even by an empty one in the row where the result is 0.
    QString text = QStringLiteral("old");
    EXPECT_EQ(GetOSDisplayText(text), c.result);
    EXPECT_EQ(text, QString::fromLatin1(c.display));
    EXPECT_EQ(GetOSDisplayString(), QString::fromLatin1(c.display));
    // In the last row the architecture is x86_64 but the text is empty, so this expects false
    // there: the bit count follows the text.
    EXPECT_EQ(IsOS64Bit(), text.contains(QStringLiteral("64-bit")));
    EXPECT_EQ(GetOSShortCode(), QString::fromLatin1(c.shortCode));
    EXPECT_EQ(GetOSCodeWithRights(), QString::fromLatin1(c.codeWithRights));
    // No Windows version here: no administrator test decides the rights.
    EXPECT_FALSE(IsVista());
    EXPECT_FALSE(IsWin7());
    // Expected also in the rows where isAdministrator is false; there only the "/Std" ending tells
    // the difference.
    EXPECT_TRUE(HasAdminRights());
  }

  // The name alone exceeds the limit: the text is cut to 255 characters and the call still reports
  // 1.
  const SystemFactsScope scope({QString(300, u'x'), "linux", "6.1", "x86_64", true});
  QString text;
  EXPECT_EQ(GetOSDisplayText(text), 1);
  EXPECT_EQ(text.size(), 255);
}

TEST(OperatingSystemTest, DescribesThisComputer) {
  EXPECT_FALSE(GetOSDisplayString().isEmpty());
  EXPECT_TRUE(GetOSShortCode().startsWith(QStringLiteral("Linux/")));
  // No scope is active here, so the facts come from the running system, where effective user 0
  // counts as administrator.
  EXPECT_EQ(ReadSystemFacts().isAdministrator, ::geteuid() == 0);
  EXPECT_FALSE(IsBetaBuild());
}

// Pages mapped afresh are resident only once written: a block of the heap
// may be memory an earlier test freed and the allocator kept resident.
TEST(OperatingSystemTest, WorkingSetIsInKilobytes) {
  constexpr std::size_t kBytes = 64u << 20;
  void* const mapped = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  // Set up only after the mapping is known to have succeeded, so munmap never gets MAP_FAILED.
  const auto unmap = qScopeGuard([mapped] { ::munmap(mapped, kBytes); });
  auto* const block = static_cast<char*>(mapped);
  const qint64 before = GetWorkingSetKB();
  ASSERT_GT(before, 0);
  std::memset(block, 1, kBytes);
  const qint64 after = GetWorkingSetKB();
  // The block is 65536 KB. The bounds of 49152 and 204800 KB leave room for other memory use but
  // catch a wrong unit: bytes would give about 67 million, pages of 4 KB about 16384.
  EXPECT_GT(after - before, 48 * 1024);
  EXPECT_LT(after - before, 200 * 1024);
  EXPECT_EQ(block[kBytes - 1], 1);
}

TEST(OperatingSystemTest, NetworkAdapters) {
  NetClassTree tree;
  tree.Add("bnep0", 1, "00:1a:7d:da:71:13", "bluetooth");
  tree.Add("br0", 1, "02:fc:00:00:00:01", "bridge");
  tree.Add("eth0", 1, "02:fc:00:00:00:01");
  tree.Add("ip6tnl0", 769, "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00");
  tree.Add("lo", 772, "00:00:00:00:00:00");
  tree.Add("wlan0", 1, "aa:bb:cc:dd:ee:0f", "wlan");
  tree.Add("zz0", 1, "aa:bb:cc:dd:ee:zz");

  QStringList addresses;
  QStringList descriptions;
  GetNetworkAdapters(addresses, descriptions, tree.Path());
  // The tunnel, the loopback and zz0, whose address isn't hexadecimal, are left out. br0 and eth0
  // share an address that is listed once, so four descriptions face three addresses and the lists
  // can't be paired by index.
  EXPECT_EQ(descriptions, QStringList({"bnep0 (bluetooth)", "br0 (bridge)", "eth0", "wlan0 (wlan)"}));
  EXPECT_EQ(addresses, QStringList({"001A7DDA7113", "02FC00000001", "AABBCCDDEE0F"}));

  QString text;
  GetAdapterAddresses(text, tree.Path());
  EXPECT_EQ(text, QStringLiteral("02FC00000001,AABBCCDDEE0F"));

  addresses.clear();
  GetNetworkAdapters(addresses, descriptions, tree.Path() + QStringLiteral("/missing"));
  EXPECT_TRUE(addresses.isEmpty());
}

TEST(OperatingSystemTest, AdapterAddressesSkipBluetooth) {
  NetClassTree wiredAndBluetooth;
  wiredAndBluetooth.Add("eth0", 1, "02:fc:00:00:00:01");
  wiredAndBluetooth.Add("pan0", 1, "00:1a:7d:da:71:13", "bluetooth");
  QString text;
  GetAdapterAddresses(text, wiredAndBluetooth.Path());
  EXPECT_EQ(text, QStringLiteral("02FC00000001"));

  // A second adapter with the same address comes before the Bluetooth one: the Bluetooth
  // address must still be matched with its own description.
  NetClassTree sharedAddress;
  // The addresses become two and the descriptions three. The Bluetooth address has index 1, where
  // the descriptions hold eth0.100; its own description has index 2.
  sharedAddress.Add("eth0", 1, "02:fc:00:00:00:01");
  sharedAddress.Add("eth0.100", 1, "02:fc:00:00:00:01", "vlan");
  sharedAddress.Add("pan0", 1, "00:1a:7d:da:71:13", "bluetooth");
  text.clear();
  GetAdapterAddresses(text, sharedAddress.Path());
  EXPECT_EQ(text, QStringLiteral("02FC00000001"));
}

TEST(OperatingSystemTest, FolderWritable) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  EXPECT_TRUE(IsFolderWritable(folder + QStringLiteral("plan.zqd")));
  EXPECT_FALSE(IsFolderWritable(folder + QStringLiteral("missing/plan.zqd")));
  // Root may write whatever the permission bits say, so the read-only case is tested for other
  // users only.
  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(IsFolderWritable(folder + QStringLiteral("plan.zqd")));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST(OperatingSystemTest, InternetReachability) {
  // An empty handler makes the answer true. The previous one is kept and put back at the end, as
  // the handler outlives this test.
  const InternetReachableFn previous = SetInternetReachabilityHandler({});
  EXPECT_TRUE(IsInternetReachable());
  SetInternetReachabilityHandler([] { return false; });
  EXPECT_FALSE(IsInternetReachable());
  SetInternetReachabilityHandler(previous);
}
