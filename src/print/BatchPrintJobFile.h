// Job files (".zqj"): the set of open drawings with each tab's batch print
// record, as lines of "Key = value" with CR LF line ends.
#pragma once

#include <QString>
#include <QStringList>

class CDrawingTabs;

// The job file's path: relative to the configuration's drawing folder, with
// ".zqj" when it has no extension.
QString CompleteJobFilePath(const QString& path);

// Writes the header ("Collate", "PDFMultiPage") and one block per name, each
// a drawing's full path, with the record of the tab of that very path (reset
// values for a name no tab has). The file is written whole or not at all:
// false with the reason in error, an existing file left as it was.
bool WriteJobFile(CDrawingTabs& tabs, const QString& path, const QStringList& names, QString* error = nullptr);

// Reads a job file into the tab list's pending records and the drawings'
// names; the configuration's "Collate" and "PDFMultiPage" take its header and
// its path becomes the current job file. A "jobpath" header is the folder
// the file was made in elsewhere: it changes no setting here. False, with
// nothing changed, for a name not ending in "zqj" or a file not readable.
bool ReadJobFile(CDrawingTabs& tabs, const QString& path, QStringList& names, QString* error = nullptr);
