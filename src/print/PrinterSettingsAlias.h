// "PrinterSettingsAlias.txt" of the printer settings folder: the print
// setting a drawing asks for renamed, for a drawing opened on another
// machine; and the name of the current setting as the user is shown it.
#pragma once

#include <QString>

struct Settings;

// Applies the first line "old = new" whose old name is the current
// PrinterSettingsName (any case) and whose new name is not empty: the new
// name, the colour map of its ".pra" when it has one, and a message naming
// both. True when a substitution was made; nothing without the file.
// mainWindowText, when given, receives "<new name>^<colour map name>" for the
// main window.
bool ApplyPrinterSettingsAlias(Settings& configuration, const QString& folder,
                               QString* mainWindowText = nullptr);

// PrinterSettingsName without trailing blanks; "<Not Found> " before it, and
// UsePrinterSettings off, when its ".prb" is not in the folder.
QString PrinterSettingsDisplayName(Settings& configuration, const QString& folder);
