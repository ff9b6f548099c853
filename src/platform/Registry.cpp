// The registry store: the key tree, its operations and its text file.
//
// File form (UTF-8): one section per key, "[Software\Trelvar Application]",
// followed by its values as "Name"="text" lines, "@" for the default value;
// within quotes \\, \", \n and \r stand for themselves. Lines starting with ';'
// are comments. A key without values is written only when it has no sub-keys.
#include "platform/Registry.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtDebug>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace tv {

// Keeps a tree of named keys in memory and moves it to and from a text file. The public operations
// split a path into parts and walk from m_root with Find or FindOrCreate; those that alter the
// tree end in Changed, which marks the store modified and may save at once. Load parses lines into
// the tree, and Save writes the tree out through WriteKey. A load that was not complete sets
// m_fileNotFullyLoaded, which makes the next Save copy the old file aside first.
struct Registry::Key {
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key();

  // Spelling from the key's creation; the map that holds the key uses the folded form. The root's
  // name stays empty.
  QString name;
  // Keyed by the case-folded name; the stored name keeps its case.
  std::map<QString, std::pair<QString, QString>> values;
  // The keys are held by pointer, so a Key* stays valid while siblings are added and ends when its
  // key is erased or Load replaces the tree.
  std::map<QString, std::unique_ptr<Key>> subKeys;
};

// Freed level by level: a deep tree must not cost one stack frame per level.
Registry::Key::~Key() {
  std::vector<std::unique_ptr<Key>> pending;
  const auto detach = [&pending](Key& key) {
    // Taking the sub-keys out first leaves each key with an empty map when it is destroyed, so its
    // own destructor has nothing to descend into.
    for (auto& [folded, sub] : key.subKeys)
      pending.push_back(std::move(sub));
    key.subKeys.clear();
  };
  detach(*this);
  while (!pending.empty()) {
    const std::unique_ptr<Key> key = std::move(pending.back());
    pending.pop_back();
    detach(*key);
  }
}

namespace {

// Deepest nesting of keys the store keeps; saving, copying and merging walk
// the tree recursively, so the depth must stay far below the stack's reach.
constexpr qsizetype kMaxKeyDepth = 512;

// Levels of keys below and including the key (1 for a key without sub-keys).
qsizetype Height(const Registry::Key& top) {
  qsizetype height = 0;
  std::vector<std::pair<const Registry::Key*, qsizetype>> pending{{&top, 1}};
  while (!pending.empty()) {
    // A copy and not a reference, because pop_back destroys the element.
    const auto [key, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    for (const auto& [folded, sub] : key->subKeys)
      pending.emplace_back(sub.get(), level + 1);
  }
  return height;
}

// Both maps of a Key are indexed by this form, so each lookup and insertion has to fold the name
// first or "Software" and "SOFTWARE" would become two keys.
QString Folded(const QString& name) {
  return name.toCaseFolded();
}

// Leading, trailing and doubled separators vanish: "\A\\B\" gives A and B. An empty result means
// the root.
QStringList PathParts(const QString& path) {
  return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A key's path must fit on one section line. A backslash needs no check here, as PathParts has
// already split on it.
bool IsValidKeyName(const QString& name) {
  return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

// Deep copy of a key. skipPath, when given, is the path of one branch to leave out, relative to
// the top key, and depth is the index of its part to compare with the sub-keys at this level. With
// {B, C}, B is copied but its sub-key C is not.
std::unique_ptr<Registry::Key> Clone(const Registry::Key& key, const QStringList* skipPath, int depth) {
  auto copy = std::make_unique<Registry::Key>();
  copy->name = key.name;
  copy->values = key.values;
  for (const auto& [folded, sub] : key.subKeys) {
    const QStringList* skip = nullptr;
    // The index stays in range: skipPath is handed down only along the matching branch, and the
    // match on its last part ends in the continue below.
    if (skipPath && folded == Folded(skipPath->at(depth))) {
      if (depth + 1 == skipPath->size())
        continue;
      skip = skipPath;
    }
    copy->subKeys.emplace(folded, Clone(*sub, skip, depth + 1));
  }
  return copy;
}

// Values and sub-keys found only in the target stay. Where both sides have a name, the target's
// spelling is kept and the source's data wins.
void Merge(const Registry::Key& source, Registry::Key& target) {
  for (const auto& [folded, value] : source.values) {
    auto it = target.values.find(folded);
    if (it == target.values.end())
      target.values.emplace(folded, value);
    else
      it->second.second = value.second;
  }
  for (const auto& [folded, sub] : source.subKeys) {
    // The lookup inserts an empty pointer for a missing name, so it must be filled before the
    // recursion dereferences it.
    auto& slot = target.subKeys[folded];
    if (!slot) {
      slot = std::make_unique<Registry::Key>();
      slot->name = sub->name;
    }
    Merge(*sub, *slot);
  }
}

// Escaping line breaks keeps each value on one line, which the line-by-line reader relies on. The
// text a"b becomes "a\"b". ReadQuoted is the inverse, so the two sets of escapes must match.
QString Quoted(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\':
        out += QLatin1String("\\\\");
        break;
      case '"':
        out += QLatin1String("\\\"");
        break;
      case '\n':
        out += QLatin1String("\\n");
        break;
      case '\r':
        out += QLatin1String("\\r");
        break;
      default:
        out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

void WriteKey(const Registry::Key& key, const QString& path, QString& out) {
  // A key with sub-keys but no values needs no section, because reading a sub-key's path creates
  // its parents again. Values of the root go under "[]", which Load resolves to the root; an empty
  // root writes nothing.
  if (!key.values.empty() || (key.subKeys.empty() && !path.isEmpty())) {
    out += QLatin1Char('[') + path + QLatin1String("]\n");
    for (const auto& [folded, value] : key.values) {
      out += value.first.isEmpty() ? QStringLiteral("@") : Quoted(value.first);
      out += QLatin1Char('=') + Quoted(value.second) + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
  }
  for (const auto& [folded, sub] : key.subKeys)
    WriteKey(*sub, path.isEmpty() ? sub->name : path + QLatin1Char('\\') + sub->name, out);
}

// Reads a quoted text starting at line[pos] == '"'; pos ends behind the closing quote.
bool ReadQuoted(QStringView line, qsizetype& pos, QString& out) {
  // Text is appended to out, so callers pass an empty string; after a false return it may hold a
  // partial text.
  if (pos >= line.size() || line[pos] != QLatin1Char('"'))
    return false;
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == QLatin1Char('"')) {
      ++pos;
      return true;
    }
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    // A backslash at the end of the line has nothing to escape, so the text is unterminated.
    if (++pos == line.size())
      return false;
    switch (line[pos].unicode()) {
      case '\\':
        out += QLatin1Char('\\');
        break;
      case '"':
        out += QLatin1Char('"');
        break;
      case 'n':
        out += QLatin1Char('\n');
        break;
      case 'r':
        out += QLatin1Char('\r');
        break;
      default:
        return false;
    }
  }
  return false;
}

// Space is accepted before the name and after the data, but not around the equals sign: "A"="b" is
// read, "A" = "b" is not. For "@" the name stays empty, which is the name of the default value.
bool ReadValueLine(QStringView line, QString& name, QString& data) {
  qsizetype pos = 0;
  while (pos < line.size() && line[pos].isSpace())
    ++pos;
  if (pos < line.size() && line[pos] == QLatin1Char('@'))
    ++pos;
  else if (!ReadQuoted(line, pos, name))
    return false;
  if (pos >= line.size() || line[pos] != QLatin1Char('='))
    return false;
  ++pos;
  if (!ReadQuoted(line, pos, data))
    return false;
  return line.mid(pos).trimmed().isEmpty();
}

Registry* g_installedRegistry = nullptr;

}  // namespace

Registry::Registry(QString filePath) : m_filePath(std::move(filePath)), m_root(std::make_unique<Key>()) {}

// Defined here because deleting m_root needs the complete Key type, which the header only
// declares.
Registry::~Registry() = default;

// Null when a part is missing; the empty path gives the root. The tree keeps ownership of the
// result.
Registry::Key* Registry::Find(const QString& path) const {
  Key* key = m_root.get();
  for (const QString& part : PathParts(path)) {
    auto it = key->subKeys.find(Folded(part));
    if (it == key->subKeys.end())
      return nullptr;
    key = it->second.get();
  }
  return key;
}

Registry::Key* Registry::FindOrCreate(const QString& path, bool* created) {
  const QStringList parts = PathParts(path);
  // Depth and names are all checked before the first key is made, so a refused path leaves no
  // half-built branch behind.
  if (parts.size() > kMaxKeyDepth)
    return nullptr;
  for (const QString& part : parts) {
    if (!IsValidKeyName(part))
      return nullptr;
  }
  Key* key = m_root.get();
  for (const QString& part : parts) {
    auto& slot = key->subKeys[Folded(part)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = part;
      // Only ever set to true, so the caller must start it at false.
      if (created)
        *created = true;
    }
    key = slot.get();
  }
  return key;
}

// Called after the tree has been altered. A failed save is only logged: the caller's change still
// counts as done, and m_modified stays true for a later save.
void Registry::Changed() {
  m_modified = true;
  if (m_saveAfterChange && m_deferDepth == 0 && !Save())
    qWarning().noquote() << m_errorText;
}

bool Registry::CreateKey(const QString& path) {
  bool created = false;
  if (!FindOrCreate(path, &created))
    return false;
  if (created)
    Changed();
  return true;
}

bool Registry::KeyExists(const QString& path) const {
  return Find(path) != nullptr;
}

bool Registry::DeleteKey(const QString& path) {
  const QStringList parts = PathParts(path);
  if (parts.isEmpty())
    return false;
  // For a path of one part the joined text is empty, so the parent is the root.
  Key* parent = Find(QStringList(parts.begin(), parts.end() - 1).join(QLatin1Char('\\')));
  if (!parent || parent->subKeys.erase(Folded(parts.last())) == 0)
    return false;
  Changed();
  return true;
}

bool Registry::CopyKey(const QString& sourcePath, const QString& targetPath) {
  const Key* source = Find(sourcePath);
  if (!source)
    return false;
  // Copy a snapshot, leaving out the target when it lies inside the source, so
  // a key copied into its own sub-key is copied once and not into itself.
  const QStringList sourceParts = PathParts(sourcePath);
  const QStringList targetParts = PathParts(targetPath);
  QStringList inside;
  // A target equal to the source is not inside it; then nothing is skipped and the merge writes
  // the same data back. For a copy of "A" to "a\B\C", inside becomes {B, C}.
  if (targetParts.size() > sourceParts.size()) {
    bool isInside = true;
    for (qsizetype i = 0; i < sourceParts.size() && isInside; ++i)
      isInside = Folded(sourceParts[i]) == Folded(targetParts[i]);
    if (isInside)
      inside = targetParts.mid(sourceParts.size());
  }
  // The source's top key falls on the target itself, hence the minus one: a target at depth 510
  // takes a source of height 3 (512) but not of height 4.
  if (targetParts.size() + Height(*source) - 1 > kMaxKeyDepth)
    return false;
  // Taken before FindOrCreate, which could otherwise add the new target's parents to the source
  // being copied.
  const std::unique_ptr<Key> snapshot = Clone(*source, inside.isEmpty() ? nullptr : &inside, 0);
  Key* target = FindOrCreate(targetPath);
  if (!target)
    return false;
  Merge(*snapshot, *target);
  Changed();
  return true;
}

// Ordered by folded name. A missing key and a key without sub-keys both give an empty list.
QStringList Registry::SubKeyNames(const QString& path) const {
  QStringList names;
  if (const Key* key = Find(path)) {
    for (const auto& [folded, sub] : key->subKeys)
      names += sub->name;
  }
  return names;
}

// No value is told apart from a value holding an empty text.
std::optional<QString> Registry::ReadValue(const QString& path, const QString& name) const {
  const Key* key = Find(path);
  if (!key)
    return std::nullopt;
  auto it = key->values.find(Folded(name));
  if (it == key->values.end())
    return std::nullopt;
  return it->second.second;
}

bool Registry::WriteValue(const QString& path, const QString& name, const QString& data) {
  Key* key = FindOrCreate(path);
  if (!key)
    return false;
  // An existing entry is left as it is, including the spelling of its name; only its data is
  // replaced below.
  auto [it, inserted] = key->values.try_emplace(Folded(name), name, data);
  if (!inserted) {
    // Writing the same data again succeeds without marking the store modified or causing a save.
    if (it->second.second == data)
      return true;
    it->second.second = data;
  }
  Changed();
  return true;
}

bool Registry::DeleteValue(const QString& path, const QString& name) {
  Key* key = Find(path);
  if (!key || key->values.erase(Folded(name)) == 0)
    return false;
  Changed();
  return true;
}

QStringList Registry::ValueNames(const QString& path) const {
  QStringList names;
  if (const Key* key = Find(path)) {
    for (const auto& [folded, value] : key->values)
      names += value.first;
  }
  return names;
}

bool Registry::Load() {
  // The old contents go first, so a file that cannot be opened leaves an empty store, not the
  // previous one.
  m_root = std::make_unique<Key>();
  m_modified = false;
  m_fileNotFullyLoaded = false;
  m_errorText.clear();
  QFile file(m_filePath);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    m_fileNotFullyLoaded = true;
    m_errorText =
        QStringLiteral("The registry store %1 cannot be read: %2").arg(m_filePath, file.errorString());
    return false;
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(file.readAll());
  int badLines = 0;
  int firstBad = 0;
  auto bad = [&](int lineNumber) {
    if (badLines++ == 0)
      firstBad = lineNumber;
  };
  int firstTooDeep = 0;

  // Value lines before the first section belong to the root.
  Key* key = m_root.get();
  int lineNumber = 0;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    ++lineNumber;
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      // Stays null after an unreadable header, so the values below it are counted as bad lines and
      // do not land in the previous key.
      key = nullptr;
      if (line.endsWith(QLatin1Char(']'))) {
        // Only the outer brackets are dropped, so a ']' within a key name survives.
        const QString path = line.mid(1, line.size() - 2).toString();
        // FindOrCreate would refuse this path too; the separate test records the line for the
        // error text.
        if (PathParts(path).size() > kMaxKeyDepth) {
          if (firstTooDeep == 0)
            firstTooDeep = lineNumber;
        } else {
          key = FindOrCreate(path);
        }
      }
      if (!key)
        bad(lineNumber);
      continue;
    }
    QString name;
    QString data;
    if (!key || !ReadValueLine(line, name, data)) {
      bad(lineNumber);
      continue;
    }
    // When a name occurs twice in a key, the later line wins with both its spelling and its data.
    key->values.insert_or_assign(Folded(name), std::make_pair(name, data));
  }
  m_modified = false;
  if (badLines == 0 && !decoder.hasError())
    return true;
  m_fileNotFullyLoaded = true;
  m_errorText =
      decoder.hasError()
          ? QStringLiteral("The registry store %1 is damaged: it is not UTF-8 text.").arg(m_filePath)
          : QStringLiteral(
                "The registry store %1 is damaged: %2 line(s) could not be read, the first at line %3.")
                .arg(m_filePath)
                .arg(badLines)
                .arg(firstBad);
  if (firstTooDeep != 0)
    m_errorText += QStringLiteral(" Keys nested deeper than %1 levels are not read (the first at line %2).")
                       .arg(kMaxKeyDepth)
                       .arg(firstTooDeep);
  m_errorText += QStringLiteral(" The file is kept as %1 when the store is next saved.")
                     .arg(m_filePath + QStringLiteral(".damaged"));
  return false;
}

// Keeps a file that was not loaded completely before it is replaced.
bool Registry::KeepDamagedFile() {
  // Nothing to keep when the last load was complete or the file is gone.
  if (!m_fileNotFullyLoaded || !QFile::exists(m_filePath))
    return true;
  const QString kept = m_filePath + QStringLiteral(".damaged");
  // QFile::copy does not overwrite, so an earlier kept file has to be removed first.
  QFile::remove(kept);
  QFile file(m_filePath);
  if (!file.copy(kept)) {
    m_errorText =
        QStringLiteral("The registry store %1 is not saved: its damaged file cannot be kept as %2: %3")
            .arg(m_filePath, kept, file.errorString());
    return false;
  }
  // Cleared once the copy exists, so a later save does not replace the damaged original with a
  // newly written file.
  m_fileNotFullyLoaded = false;
  return true;
}

bool Registry::Save() {
  m_errorText.clear();
  if (m_filePath.isEmpty()) {
    m_modified = false;
    return true;
  }
  // Must come before the write: if the damaged file cannot be kept, it is not replaced either.
  if (!KeepDamagedFile())
    return false;
  QString text = QStringLiteral("; Trelvar registry store. \"@\" is a key's default value.\n\n");
  WriteKey(*m_root, QString(), text);

  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  QSaveFile file(m_filePath);
  const QByteArray bytes = text.toUtf8();
  // The target is replaced only by commit, so a failure in any of the three steps leaves the old
  // file in place. A short write counts as a failure.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
    m_errorText =
        QStringLiteral("The registry store %1 cannot be saved: %2").arg(m_filePath, file.errorString());
    file.cancelWriting();
    return false;
  }
  m_modified = false;
  return true;
}

Registry::DeferSave::DeferSave(Registry& registry) : m_registry(registry) {
  // A count and not a flag, so scopes may nest and only the end of the outermost one saves.
  ++m_registry.m_deferDepth;
}

Registry::DeferSave::~DeferSave() {
  // m_modified also covers changes left unsaved from before the scope.
  if (--m_registry.m_deferDepth == 0 && m_registry.m_saveAfterChange && m_registry.m_modified &&
      !m_registry.Save())
    qWarning().noquote() << m_registry.m_errorText;
}

Registry& ProgramRegistry() {
  // Tested on every call, so a scope takes effect even after the program's own store has been
  // loaded.
  if (g_installedRegistry)
    return *g_installedRegistry;
  static const std::unique_ptr<Registry> kProgram = [] {
    auto registry = std::make_unique<Registry>(ConfigFolder() + Registry::ProgramFileName());
    // A damaged file only causes a warning; the lines that could be read are used.
    if (!registry->Load())
      qWarning().noquote() << registry->ErrorText();
    registry->SetSaveAfterChange(true);
    return registry;
  }();
  return *kProgram;
}

// The previous store is remembered so that scopes can nest; they must end in reverse order, and
// the registry must outlive its scope.
RegistryScope::RegistryScope(Registry& registry) : m_previous(g_installedRegistry) {
  g_installedRegistry = &registry;
}

RegistryScope::~RegistryScope() {
  g_installedRegistry = m_previous;
}

}  // namespace tv
