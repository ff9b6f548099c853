// The print keys of any configuration text (the settings stored with a
// drawing tab, read for batch printing): the print options of the store.
#pragma once

#include <QString>

struct Settings;

// Fit first goes off; then every print key of the text is read into its
// setting. A file that cannot be opened reads nothing; a number key whose
// value holds no number keeps its setting.
void ReadPrintKeys(Settings& configuration, const QString& path);
