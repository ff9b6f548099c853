// CFontsList: the native fonts that exist on disk, the base names of the .zqf
// files in the font folder, and the list file written beside them.
#pragma once

#include <QString>
#include <QStringList>

class CFontsList {
public:
  // The plain list of names written into the font folder on every load.
  static inline const QString kListFileName = QStringLiteral("trelvarfonts.lst");
  // Fewer fonts than this in the folder: the shipped fonts are copied in first.
  static constexpr int kMinimumFonts = 3;

  CFontsList() = default;

  // Once: scans the folder (the configuration's "FontPath" when empty); with
  // fewer than kMinimumFonts fonts copies the program's shipped fonts into it
  // (never over a file that is there) and scans again; writes the list file.
  void Load(const QString& folder = QString());
  bool IsLoaded() const { return m_loaded != 0; }
  // The folder of the last scan, ending in '/'.
  const QString& GetFolder() const { return m_folder; }

  // Empties the names and adds the base name of every "*.zqf" file of the
  // folder (extension without regard to case), in the order found.
  void ScanFolder(const QString& folder);
  // Appends every name.
  void GetFontNames(QStringList& out) const;
  const QStringList& GetNames() const { return m_names; }
  // False while not loaded; else whether a name equals it without regard to case.
  bool Contains(const QString& name) const;
  // The listed name equal to it without regard to case; empty when missing or not loaded.
  QString FindListed(const QString& name) const;
  // Appends the name in capitals unless it is listed (without regard to case).
  void AddFont(const QString& name);
  // Writes one name per line ("\n") into the folder's list file; a file that
  // cannot be written is skipped silently.
  void WriteListFile() const;

  void SetLabel(const QString& text) { m_label = text; }
  const QString& GetLabel() const { return m_label; }

private:
  QString m_label;
  int m_loaded = 0;
  QString m_folder;
  QStringList m_names;
};
