// Descriptions of the computer the program runs on, for support reports, logs and the
// update check: the system's name and short code, administrator rights, the network
// adapters' hardware addresses, the working-set size, internet reachability and the
// beta-build test.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// --- System descriptions

// What the descriptions are made of. ReadSystemFacts takes them from QSysInfo and the
// process's user; tests replace the source.
struct SystemFacts {
  QString productName;           // "Debian GNU/Linux 12 (bookworm)"
  QString kernelType;            // "linux"
  QString kernelVersion;         // "6.1.0-18-amd64"
  QString cpuArchitecture;       // the system's, not the build's: "x86_64", "i386", "arm64"
  bool isAdministrator = false;  // the effective user is root
};
SystemFacts ReadSystemFacts();
using SystemFactsFn = std::function<SystemFacts()>;
// Returns the source it replaces; an empty source means ReadSystemFacts.
SystemFactsFn SetSystemFactsSource(SystemFactsFn source);

// The full system name, at most 255 characters: the product name, the kernel version
// and ", 64-bit" or ", 32-bit" by the processor architecture (nothing when it is
// unknown). 0 (text empty) when the system gives no name at all, else 1.
int GetOSDisplayText(QString& text);
QString GetOSDisplayString();
// GetOSDisplayString contains "64-bit".
bool IsOS64Bit();
// "Linux/64" or "Linux/32" by IsOS64Bit; empty on any other kernel.
QString GetOSShortCode();
// The Windows versions that asked for the administrator test; false here.
bool IsVista();
bool IsWin7();
// Only Vista and Windows 7 asked for the administrator test; on every other system,
// this one included, true.
bool HasAdminRights();
// GetOSShortCode, then "/Std" when the user is not an administrator (root).
QString GetOSCodeWithRights();
// The path's folder (up to its last '/') exists and this process may write in it.
bool IsFolderWritable(const QString& path);
// Resident set size of the process in kilobytes; 0 when it cannot be read.
qint64 GetWorkingSetKB();
// True when the program's long version text contains "BETA" ignoring case.
bool IsBetaBuild();

// --- Network adapters

// The kernel's list of network interfaces.
inline const QString kNetClassFolder = QStringLiteral("/sys/class/net");

// For every interface but the loopback whose hardware address has six bytes, in name
// order: its description (the interface name, followed by its device type in brackets
// when it has one, as "bnep0 (bluetooth)") and its address as twelve upper-case
// hexadecimal digits, an address only once. Whatever cannot be read is left out.
void GetNetworkAdapters(QStringList& addresses, QStringList& descriptions,
                        const QString& netClassFolder = kNetClassFolder);
// The addresses of the adapters that are not Bluetooth adapters (description without
// "Bluetooth", ignoring case), each once, separated by commas.
void GetAdapterAddresses(QString& text, const QString& netClassFolder = kNetClassFolder);

// --- Internet

// True unless the system's network information says the computer is offline; true as
// well when nothing can tell (no network information installed, or it cannot decide).
bool IsInternetReachable();
// The network information behind IsInternetReachable, installed by the application
// (it needs the network library). Returns the handler it replaces.
using InternetReachableFn = std::function<bool()>;
InternetReachableFn SetInternetReachabilityHandler(InternetReachableFn handler);
