// The tablet for the run of the program: opened before the configuration is
// read (so its tablet-only settings are taken), its packets routed to the
// current view and command, closed when the program ends; and what the
// settings store asks of the tablet and its menus.
#pragma once

#include <QString>

class DigitizerSession {
public:
  DigitizerSession();
  ~DigitizerSession();
  DigitizerSession(const DigitizerSession&) = delete;
  DigitizerSession& operator=(const DigitizerSession&) = delete;
};

namespace DigitizerServices {
// An open event device, or a pen or puck Qt knows (a tablet mapped to the screen).
bool TabletPresent();
void SetTabletContext(bool on);
void WriteMenus(QString& out);
void SetMenuArea(int number, const int (&values)[3], const double (&corners)[4]);
void LoadMenuFile(const QString& name);
}  // namespace DigitizerServices
