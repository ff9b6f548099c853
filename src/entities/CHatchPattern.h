// The program-wide hatch pattern library as far as the settings store needs it:
// the patterns by name and the folder they are loaded from. The patterns'
// own definitions and files come with the hatch subsystem.
#pragma once

#include <QString>

#include <vector>

struct CHatchPattern {
  QString Name;
};

class CHatchPatternArray {
public:
  std::vector<CHatchPattern> Patterns;

  // Remembers the folder the list is loaded from; the hatch subsystem loads the
  // patterns themselves.
  void ReloadFrom(const QString& folder) { m_folder = folder; }
  const QString& Folder() const { return m_folder; }

private:
  QString m_folder;
};

// The first pattern whose name equals the base name of the text without regard
// to case; null when none matches or the library does not exist.
const CHatchPattern* FindHatchPattern(const QString& name);
