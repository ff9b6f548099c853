// Installs the system's network information as the answer of IsInternetReachable.
#pragma once

// Called once by the application at start-up. The network information backend is
// loaded at the first question, not here.
void InstallNetworkReachability();
