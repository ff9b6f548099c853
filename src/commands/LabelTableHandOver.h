// The hand-over of a grouped text's label rows from the text commands to the
// survey's line and curve tables (survey/ui), whose family installs the
// opener when its rows are registered.
#pragma once

#include <QStringList>

class CCommand;

// Opens the table dialog with the rows in create-from-labels mode (a curve
// table when curve is set, else a line table).
using LabelTableOpener = void (*)(CCommand& command, bool curve, const QStringList& rows);

// Until an opener is installed a text is not offered as a table.
void SetLabelTableOpener(LabelTableOpener opener);
[[nodiscard]] LabelTableOpener GetLabelTableOpener();
