// IsInternetReachable answered by QNetworkInformation.
#include "util/ui/NetworkReachability.h"

#include "util/OperatingSystem.h"

#include <QNetworkInformation>

namespace {

// Only a definite "not online" answers false; without a backend, or when it cannot
// tell, nothing says the computer is offline.
bool AskNetworkInformation() {
  if (QNetworkInformation::instance() == nullptr && !QNetworkInformation::loadDefaultBackend())
    return true;
  switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
      return false;
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return true;
}

}  // namespace

void InstallNetworkReachability() {
  SetInternetReachabilityHandler(AskNetworkInformation);
}
