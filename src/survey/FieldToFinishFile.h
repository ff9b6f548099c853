// The field-to-finish settings as configuration lines: one key and value
// taken into the settings, the section written for the configuration file,
// and the settings file of their own ("FieldToFinish.cfg").
#pragma once

#include <QString>

class CConfiguration;
struct FieldToFinishSettings;

// The key in lower case; a key outside the section is ignored. Numbers are
// read from the value's leading number (0 without one), booleans give 2 for
// "2", 1 for true, yes, 1 or on, else 0; lists take at most four values and
// leave the ones missing as they were.
void SetFieldToFinishKey(FieldToFinishSettings& settings, const QString& key, const QString& value);
// One configuration line ("key = value; comment"): the key lower-cased and
// handed on; a line without a key is skipped.
void ReadFieldToFinishLine(FieldToFinishSettings& settings, const QString& line);
// "\n;Field to Finish\n" and one "Key = value;" line per setting, in the
// section's order.
[[nodiscard]] QString FieldToFinishKeysText(const FieldToFinishSettings& settings);
// Names every "F2F_" setting (not the per-kind lists) in the configuration's
// settings by name, so macros and the all-settings tree reach them. The
// settings must outlive the configuration (the run's own do).
void RegisterFieldToFinishKeys(CConfiguration& configuration, FieldToFinishSettings& settings);

// "FieldToFinish.cfg" in the data folder's "FieldToFinish" folder, which is
// made when missing.
[[nodiscard]] QString FieldToFinishFilePath();
// Reads the settings file of the path; a missing or unreadable one leaves the
// settings as they are.
void ReadFieldToFinishSettings(FieldToFinishSettings& settings, const QString& path);
// Writes the section alone; false when the file could not be written (the
// old file then stays whole).
bool WriteFieldToFinishSettings(const FieldToFinishSettings& settings, const QString& path);
