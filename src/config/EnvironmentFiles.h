// Environments: the whole configuration file saved under a name of the
// user's choice and read back into the live configuration.
#pragma once

#include <QString>

class CConfiguration;

// The environment file in use: where "!" saves and what an Enter restores.
// Each run starts with "Trelvar" (no folder, no extension); it is never
// stored in a configuration file.
QString CurrentEnvironmentFile();
void SetCurrentEnvironmentFile(const QString& path);

// A name the factory settings file gives ("Reset-CFG.cfg"): it never becomes
// the environment in use.
bool IsFactoryEnvironmentName(const QString& path);

// Completes the name (no folder: the folder given; no extension: ".cfg")
// and writes the whole configuration there, whole or not at all. False with
// the reason when it could not be written. A saved name other than the
// factory file's becomes the environment in use.
bool SaveEnvironmentFile(CConfiguration& configuration, QString& path, const QString& folder, QString& error);

// Reads the file into the live configuration. A file that does not exist
// reads nothing, creates nothing and answers "File not found"; one that
// cannot be read keeps the settings. The factory file's settings are then
// saved as "Trelvar.cfg" in the configuration folder; any other file becomes
// the environment in use.
bool RestoreEnvironmentFile(CConfiguration& configuration, const QString& path, QString& error);
