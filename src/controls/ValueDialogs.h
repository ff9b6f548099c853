// One-call dialogs for commands: a file name, a folder or one value.
#pragma once

#include <QString>

class QWidget;

// The file dialog for one path: it opens in the path's folder with its base
// name, filtered by its extension ("Filter (*.ext)|*.ext||"; ".*" when it has
// none). A save dialog asks before replacing an existing file. True when the
// user confirmed; the path is then the chosen file, else unchanged.
bool RunFileDialog(bool open, const QString& title, QString& path);
bool RunSaveDialog(const QString& title, QString& path);
bool RunOpenDialog(const QString& title, QString& path);

// The folder picker starting at the folder; on OK the folder becomes the
// chosen one, ending in one '/'. False and unchanged when cancelled.
bool BrowseForFolder(const QString& title, QString& folder);

// The value dialog in the mode of CGetValueDlg (1 integer, 2 text) with the
// prompt, the initial values and the title (the caption when not empty).
// True when confirmed: the integer and the text then hold the dialog's values.
bool RunValueDialog(const QString& title, const QString& prompt, int& integer, QString& text, int mode,
                    QWidget* parent = nullptr);
// Mode 1 with no title; an empty entry counts as cancelling.
bool AskIntegerValue(const QString& prompt, int& integer, QWidget* parent = nullptr);
// Mode 2.
bool AskTextValue(const QString& title, const QString& prompt, QString& text, QWidget* parent = nullptr);
