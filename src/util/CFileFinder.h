// Searches a folder (and optionally its sub-folders) for files by name mask,
// size, times, attributes and content, and collects their full paths.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CFileFinder {
public:
  // Condition bits of FindOptions::conditions.
  enum Condition : std::uint32_t {
    kFindSize = 0x1,
    kFindDateModified = 0x2,
    kFindDateCreated = 0x4,
    kFindDateAccessed = 0x8,
    kFindAttributes = 0x10,
    kFindText = 0x20,
  };
  // Attribute bits of FindOptions::attributes, in the system's values. Hidden
  // means a name starting with a dot; read-only means no owner write permission.
  enum Attribute : std::uint32_t {
    kAttrReadOnly = 0x1,
    kAttrHidden = 0x2,
    kAttrDirectory = 0x10,
    kAttrNormal = 0x80,  // a file with none of the others
  };

  struct FindOptions {
    FindOptions() { Reset(); }
    // Back to the defaults; every time range becomes [now, now].
    void Reset();

    QString baseFolder;
    QString fileMask = QStringLiteral("*.*");
    QString textToFind;
    bool subfolders = false;
    std::uint32_t conditions = 0;
    std::uint64_t minSize = 0;
    std::uint64_t maxSize = 0;
    // Seconds since 1970 (UTC); inclusive ranges.
    std::int64_t minCreated = 0, maxCreated = 0;
    std::int64_t minModified = 0, maxModified = 0;
    std::int64_t minAccessed = 0, maxAccessed = 0;
    std::uint32_t attributes = 0;  // the entry matches when it has any of these
  };

  // Adds the matches to the result list; returns the list's size. Matching
  // folders end in '/'. With sub-folders the deepest matches come first.
  int FindFiles(const FindOptions& options);
  void ClearResults() { m_results.clear(); }
  void GetResults(QStringList& results) const { results = m_results; }
  [[nodiscard]] const QStringList& Results() const { return m_results; }

  // Whether the file holds the text, ignoring case and zero bytes.
  [[nodiscard]] static bool FindTextInFile(const QString& path, const QString& text);
  // Bytes in one content-search buffer for a text of this length: never less
  // than twice the length, so each read asks for at least one byte.
  [[nodiscard]] static qsizetype ContentBufferSize(qsizetype textLength);

private:
  QStringList m_results;
};
