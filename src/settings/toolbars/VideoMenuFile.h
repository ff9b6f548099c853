// The side video menu's files: the native file (".zqv"), a two-level list of
// folders and rows, and the page file (".mnu"), pages shown one at a time.
// Both share the label markup (a note after "/*", colour codes after "^").
#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <vector>

// A label with its markup taken off.
struct VideoMenuLabel {
  QString text;
  QString note;
  int colour = 0;  // native: 0 the default colour, else a palette number; page: below 0 the default
};

// The note after "/*"; the label keeps what stands before it.
void SplitVideoMenuNote(QString& label, QString& note);
// Removes the colour markup: native rows take a numeric "^n^" first, then the
// letter rules; page items only the letter rules.
int TakeVideoMenuColour(QString& label, bool native);

struct CMenuItem {
  QString label;
  QString command;
  QString note;
  int colour = -1;
};

struct CMenuPage {
  QString name;
  std::vector<CMenuItem> items;
};

// Appends the pages of a page file's lines.
void LoadMenuPages(const QStringList& lines, std::vector<CMenuPage>& pages);

// The pages and the two page numbers the panel walks.
class VideoMenuPages {
public:
  std::vector<CMenuPage> pages;
  int current = 0;
  int previous = 0;

  // One page on, the last with Ctrl; past the last page back to the first.
  void NextPage(bool ctrl);
  // One page back, the first with Ctrl; before the first to the last.
  void PreviousPage(bool ctrl);
  // A number (n: page n, 0: back to the previous page) or a page name's beginning.
  void GoToPage(const QString& text);
  // The page shown; null when the number is out of range (the tree is empty).
  [[nodiscard]] const CMenuPage* Shown() const;
};

// A row of the native menu: a folder (value 65535), a row with a command
// (value: its index in the command list) or a row without one (-1).
struct VideoMenuRow {
  QString label;
  int colour = 0;
  int value = -1;
  std::vector<VideoMenuRow> children;
};

inline constexpr int kVideoMenuFolder = 0xFFFF;

struct VideoMenuTree {
  std::vector<VideoMenuRow> rows;
  QStringList commands;
  QStringList notes;
  QStringList folderCommands;  // "label:command"
};

// Appends the rows of a native file's lines (already unscrambled).
void LoadVideoMenuRows(const QStringList& lines, VideoMenuTree& tree);

// What reading a menu file gave: its lines (a protected file's unscrambled,
// its header line consumed), or why there are none.
struct VideoMenuFileLines {
  enum class Status : quint8 { kRead, kUnreadable, kDamaged };
  Status status = Status::kUnreadable;
  QStringList lines;
  QString refusal;  // the message for a damaged protected file
};

// A name ending in "zqv" or "zqve" (any case) is a native menu.
[[nodiscard]] bool IsNativeMenuName(const QString& name);
// A name ending in "zqve" (any case) is a protected native menu.
[[nodiscard]] bool IsProtectedMenuName(const QString& name);
// Reads the file's lines; a protected file must begin with our header line
// and every line after it must unscramble with the header's key.
VideoMenuFileLines ReadVideoMenuFile(const QString& path);
