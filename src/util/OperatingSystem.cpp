// System descriptions from QSysInfo, /proc and /sys, and the internet test behind its seam.
#include "util/OperatingSystem.h"

#include "TrelvarVersion.h"

#include "util/PathHelpers.h"
#include "util/SortArrays.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <unistd.h>

#include <utility>

namespace {

constexpr qsizetype kMaxDisplayTextLength = 255;
// ARPHRD_LOOPBACK: the loopback interface is no adapter.
constexpr int kLoopbackType = 772;

SystemFactsFn& FactsSource() {
  static SystemFactsFn source;
  return source;
}

InternetReachableFn& ReachabilityHandler() {
  static InternetReachableFn handler;
  return handler;
}

SystemFacts CurrentFacts() {
  return FactsSource() ? FactsSource()() : ReadSystemFacts();
}

// The long version text of the program, which a beta build marks with "BETA".
const QString& LongVersionText() {
  static const QString kText = QStringLiteral("Trelvar Pro Ver " TRELVAR_VERSION);
  return kText;
}

QByteArray ReadSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.read(4096).trimmed();
}

// "02:fc:00:00:00:01" -> "02FC00000001"; empty unless it holds exactly six bytes.
QString AddressDigits(const QByteArray& address) {
  const QList<QByteArray> bytes = address.split(':');
  if (bytes.size() != 6)
    return {};
  QString digits;
  for (const QByteArray& byte : bytes) {
    bool ok = false;
    const int value = byte.toInt(&ok, 16);
    if (!ok || byte.size() > 2 || value < 0 || value > 255)
      return {};
    digits += QString::asprintf("%02X", value);
  }
  return digits;
}

struct Adapter {
  QString address;
  QString description;
};

std::vector<Adapter> ReadAdapters(const QString& netClassFolder) {
  std::vector<Adapter> adapters;
  const QDir folder(netClassFolder);
  const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) {
    const QString base = folder.filePath(name) + u'/';
    if (ReadSmallFile(base + QStringLiteral("type")).toInt() == kLoopbackType)
      continue;
    if (ReadSmallFile(base + QStringLiteral("addr_len")).toInt() != 6)
      continue;
    const QString address = AddressDigits(ReadSmallFile(base + QStringLiteral("address")));
    if (address.isEmpty())
      continue;
    QString description = name;
    for (const QByteArray& line : ReadSmallFile(base + QStringLiteral("uevent")).split('\n')) {
      if (line.startsWith("DEVTYPE=") && line.size() > 8)
        description += QStringLiteral(" (%1)").arg(QString::fromUtf8(line.mid(8)));
    }
    adapters.push_back({address, description});
  }
  return adapters;
}

}  // namespace

SystemFacts ReadSystemFacts() {
  SystemFacts facts;
  facts.productName = QSysInfo::prettyProductName();
  facts.kernelType = QSysInfo::kernelType();
  facts.kernelVersion = QSysInfo::kernelVersion();
  facts.cpuArchitecture = QSysInfo::currentCpuArchitecture();
  facts.isAdministrator = ::geteuid() == 0;
  return facts;
}

SystemFactsFn SetSystemFactsSource(SystemFactsFn source) {
  return std::exchange(FactsSource(), std::move(source));
}

int GetOSDisplayText(QString& text) {
  const SystemFacts facts = CurrentFacts();
  QString name = facts.productName.isEmpty() ? facts.kernelType : facts.productName;
  if (name.isEmpty()) {
    text.clear();
    return 0;
  }
  if (!facts.kernelVersion.isEmpty())
    name += QStringLiteral(" (kernel %1)").arg(facts.kernelVersion);
  // Qt's names: "x86_64", "arm64", "riscv64", "s390x", "sparcv9" are 64-bit; "i386",
  // "arm", "riscv32" and the rest 32-bit.
  const QString& arch = facts.cpuArchitecture;
  if (arch.endsWith(QStringLiteral("64")) || arch == QStringLiteral("s390x") ||
      arch == QStringLiteral("sparcv9"))
    name += QStringLiteral(", 64-bit");
  else if (!arch.isEmpty())
    name += QStringLiteral(", 32-bit");
  text = name.left(kMaxDisplayTextLength);
  return 1;
}

QString GetOSDisplayString() {
  QString text;
  return GetOSDisplayText(text) != 0 ? text : QString();
}

bool IsOS64Bit() {
  return GetOSDisplayString().contains(QStringLiteral("64-bit"));
}

QString GetOSShortCode() {
  if (CurrentFacts().kernelType != QStringLiteral("linux"))
    return {};
  return IsOS64Bit() ? QStringLiteral("Linux/64") : QStringLiteral("Linux/32");
}

bool IsVista() {
  return GetOSShortCode().startsWith(QStringLiteral("VISTA"));
}

bool IsWin7() {
  return GetOSShortCode().startsWith(QStringLiteral("Win7"), Qt::CaseInsensitive);
}

bool HasAdminRights() {
  if (IsVista() || IsWin7())
    return CurrentFacts().isAdministrator;
  return true;
}

QString GetOSCodeWithRights() {
  QString code = GetOSShortCode();
  if (!CurrentFacts().isAdministrator)
    code += QStringLiteral("/Std");
  return code;
}

bool IsFolderWritable(const QString& path) {
  // Administrator rights say nothing about a folder here: the process's own access decides.
  const QFileInfo folder(GetFileFolder(path));
  return folder.isDir() && folder.isWritable();
}

qint64 GetWorkingSetKB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  // "VmRSS:     2148 kB"
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmRSS:"))
      continue;
    QByteArray value = line.mid(6).trimmed();
    if (!value.endsWith(" kB"))
      return 0;
    value.chop(3);
    bool ok = false;
    const qint64 kilobytes = value.trimmed().toLongLong(&ok);
    return ok ? kilobytes : 0;
  }
  return 0;
}

bool IsBetaBuild() {
  return ContainsNoCase(LongVersionText(), QStringLiteral("BETA"));
}

void GetNetworkAdapters(QStringList& addresses, QStringList& descriptions, const QString& netClassFolder) {
  for (const Adapter& adapter : ReadAdapters(netClassFolder)) {
    descriptions.append(adapter.description);
    AddUniqueString(addresses, adapter.address);
  }
}

void GetAdapterAddresses(QString& text, const QString& netClassFolder) {
  // Each address is paired with its own adapter's description; two adapters sharing an
  // address (a bridge and its member) must not shift the pairs.
  QStringList addresses;
  for (const Adapter& adapter : ReadAdapters(netClassFolder)) {
    if (!ContainsNoCase(adapter.description, QStringLiteral("Bluetooth")))
      AddUniqueString(addresses, adapter.address);
  }
  text += addresses.join(u',');
  while (text.endsWith(u','))
    text.chop(1);
}

bool IsInternetReachable() {
  return ReachabilityHandler() ? ReachabilityHandler()() : true;
}

InternetReachableFn SetInternetReachabilityHandler(InternetReachableFn handler) {
  return std::exchange(ReachabilityHandler(), std::move(handler));
}
