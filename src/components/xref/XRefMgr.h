// XRefMgr, the external reference manager of one drawing tab: one XRefData
// record per referenced file, loaded once and shared by every CXRef of that
// path. The file itself is read by a reader the owner gives (the native
// drawing reader lies above the components). References inside a referenced
// drawing load with it; one that leads back to a drawing on the chain being
// loaded is refused with "circular reference: %s".
#pragma once

#include "components/CComponentDefinition.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "util/FileResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CXRef;

// Marks a record as being drawn or measured while the guard lives.
class XRefUseGuard {
public:
  explicit XRefUseGuard(const struct XRefData& record);
  ~XRefUseGuard();
  XRefUseGuard(const XRefUseGuard&) = delete;
  XRefUseGuard& operator=(const XRefUseGuard&) = delete;
};

struct XRefData {
  enum Status { kNotLoaded = 0, kLoaded = 1, kFileNotFound = 2, kUnloaded = 3 };

  XRefData();
  // Frees the loaded drawing; status 0, base point (0,0); path and the given
  // overlay flag stay.
  void Reset(int overlayFlag);

  QString path;  // absolute, as the references resolve it
  int overlay = 0;
  int status = kNotLoaded;
  CFPoint basePoint;
  int fixedOrigin = 0;
  // The placement mode it was loaded with; a reload keeps it.
  int placementMode = 1;
  ComponentDefList definitions;
  CDrawObjectArray objects;
  std::unique_ptr<CLayerTable> layers;
  QString settingsText;
  // Where the file was last found, and why its last load failed.
  QString foundPath;
  QString error;
};

// A record that no reference loaded, and where its file lies now (empty when nowhere).
struct XRefOrphan {
  QString path;
  QString foundIn;
};

class XRefMgr {
public:
  // Reads the file at foundPath into the record's definitions, objects,
  // layer table and settings text; a failed result loads nothing.
  using FileReader = std::function<FileResult(const QString& foundPath, XRefData& record)>;

  explicit XRefMgr(FileReader reader = {});
  virtual ~XRefMgr();
  XRefMgr(const XRefMgr&) = delete;
  XRefMgr& operator=(const XRefMgr&) = delete;

  void SetFileReader(FileReader reader) { m_reader = std::move(reader); }
  // The drawing the references are resolved from, and the folder searched last.
  void SetHostPath(const QString& path);
  [[nodiscard]] const QString& GetHostPath() const { return m_hostPath; }
  void SetSearchFolder(const QString& folder) { m_searchFolder = folder; }

  // --- Records
  // True only when the path's record is loaded or unloaded.
  bool FindXRef(const QString& path, int& index, int& status) const;
  [[nodiscard]] XRefData* FindXRefData(const QString& path) const;
  [[nodiscard]] int GetCount() const { return int(m_records.size()); }
  [[nodiscard]] bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
  [[nodiscard]] XRefData* GetXRefData(int index) const;
  XRefData& AddXRefData(const QString& path, int overlay);
  void Clear();
  // The paths of the references in the list, each once.
  static void CollectXRefPaths(QStringList& paths, const CDrawObjectArray& objects);
  // Places the relative paths of the references in the lists and in the
  // definitions' members from the folder of the drawing they were read from.
  static void AnchorXRefs(const std::vector<const CDrawObjectArray*>& lists, const ComponentDefList* definitions,
                          const QString& holderPath);

  // --- Loading
  // Loads the drawing of the path unless loaded; placementMode moves its
  // base point (or its extents' minimum corner) to the origin.
  bool LoadXRef(const QString& path, int placementMode);
  // Loads every reference in the lists (the drawing's objects, layouts and
  // definitions' members).
  void LoadAllXRefs(const std::vector<const CDrawObjectArray*>& lists, const ComponentDefList* definitions);
  // Frees the record's data and loads it again; on failure its references
  // show as not found.
  bool Reload(const QString& path);
  // What the loads had to say since the last call (not found, circular,
  // damaged files), each once.
  QStringList TakeMessages();
  // Escape during loading stops every further load until the user allows
  // it again; a reference stopped so stays "Not Loaded".
  [[nodiscard]] bool IsLoadAborted() const { return m_aborted; }
  void AllowLoading() { m_aborted = false; }
  // Paths refused as circular, as absolute paths.
  [[nodiscard]] const QStringList& GetRefusedPaths() const { return m_refused; }
  // Set while a reference's members are drawn or measured: a record met
  // again on the way (a cycle through shared records) is skipped.
  [[nodiscard]] static bool IsInUse(const XRefData& record);

  // --- Queries
  static QString GetStatusWord(int status);
  // The path, its status word and where the file is found now (empty when nowhere).
  void GetStatusText(int index, QString& path, QString& status, QString& foundIn) const;
  // "Not Found: %s" and "Orphaned: %s" lines; false when none.
  bool GetMissingReport(QString& text) const;
  // The definition of a reference's drawing: that reference's first, then
  // any record's; marked used.
  [[nodiscard]] CComponentDefinition* FindDefinition(const QString& name, const QString& xrefPath) const;

  // --- Maintenance
  void Unload(const QString& path);
  // Points the record at another file and every reference of the lists with it.
  void Relocate(XRefData& record, const QString& newPath, const std::vector<CDrawObjectArray*>& lists);
  bool RemoveXRefData(const QString& path, const QString& otherPath);
  // The path's record taken out of the list with its loaded drawing, and
  // where it stood; null when there is none. Undo of a bind keeps it so.
  std::unique_ptr<XRefData> TakeXRefData(const QString& path, int& index);
  // A record taken out, back at its place (at the end when the list is shorter now).
  void InsertXRefData(int index, std::unique_ptr<XRefData> record);
  // The "Not Loaded" records, in order, for the caller to ask about.
  [[nodiscard]] std::vector<XRefOrphan> GetOrphans() const;
  // The question about removing them: their count, then one numbered line each.
  static QString GetOrphansQuestion(const std::vector<XRefOrphan>& orphans);
  // Removes each orphan's own record; answers how many went.
  int RemoveOrphans(const std::vector<XRefOrphan>& orphans);
  // Deletes the references of either path from the lists and from the
  // definitions' members, then the record.
  void Detach(const QString& path, const QString& otherPath, const std::vector<CDrawObjectArray*>& lists,
              ComponentDefList* definitions);

  // --- Storage: the "XREFMGR" section's contents
  // As the file at targetPath keeps it: a record reached from the host
  // through relative paths only (relativelyHeld: the paths of the host's
  // references written relative) is named from that file's folder, so a
  // copy of the folder tree finds it again; every other by its absolute path.
  [[nodiscard]] QByteArray Serialize(const QString& targetPath = QString(),
                                     const QStringList& relativelyHeld = QStringList()) const;
  // Adds the records of a stored section; a damaged one fails and adds none.
  FileResult ReadSection(const QByteArray& payload);

private:
  // A path in the form records are kept by: a relative one from the host's folder.
  [[nodiscard]] QString FullPath(const QString& path) const;
  bool LoadOne(const QString& path, int placementMode);
  // Sets the abort flag when Escape is pending; answers it.
  bool CheckAbort();
  void LoadNested(XRefData& record);
  void PlaceAtOrigin(XRefData& record, int placementMode) const;
  void AddMessage(const QString& text);

  std::vector<std::unique_ptr<XRefData>> m_records;
  FileReader m_reader;
  QString m_hostPath;
  QString m_searchFolder;
  // The drawings being loaded, host first.
  QStringList m_chain;
  QStringList m_refused;
  bool m_aborted = false;
  QStringList m_messages;
};
