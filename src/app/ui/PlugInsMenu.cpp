// Scanning the plug-ins folder and laying out the PlugIns menu.
#include "app/ui/PlugInsMenu.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsPlugInMacroFile(const QFileInfo& info) { return info.suffix().compare(QLatin1String("zqm"), Qt::CaseInsensitive) == 0; }

PopupMenuNode PlugInMenuItem(const QString& caption, quint32 id) {
  PopupMenuNode node;
  node.caption = caption;
  node.id = id;
  return node;
}

PopupMenuNode PlugInMenuSeparator() {
  PopupMenuNode node;
  node.kind = PopupMenuNode::Kind::kSeparator;
  return node;
}

}  // namespace

std::vector<PlugInFamily> ScanPlugInsFolder(const QString& folder) {
  std::vector<PlugInFamily> families;
  const QDir dir(folder);
  if (!dir.exists())
    return families;
  quint32 nextId = PlugInIds::kFirst;
  const auto add = [&nextId](PlugInFamily& family, PlugInEntry::Kind kind, const QFileInfo& info) {
    if (nextId > PlugInIds::kLast)
      return;
    const QString caption = kind == PlugInEntry::Kind::kProgram ? info.fileName() : info.completeBaseName();
    family.entries.push_back({kind, info.absoluteFilePath(), caption, nextId++});
  };
  const QDir::Filters files = QDir::Files | QDir::NoDotAndDotDot;
  const QFileInfoList top = dir.entryInfoList(files, QDir::Name | QDir::IgnoreCase);
  PlugInFamily programs{dir.dirName(), {}};
  PlugInFamily macros{dir.dirName(), {}};
  for (const QFileInfo& info : top) {
    if (!IsPlugInMacroFile(info))
      add(programs, PlugInEntry::Kind::kProgram, info);
  }
  for (const QFileInfo& info : top) {
    if (IsPlugInMacroFile(info))
      add(macros, PlugInEntry::Kind::kMacro, info);
  }
  for (PlugInFamily* family : {&programs, &macros}) {
    if (!family->entries.empty())
      families.push_back(std::move(*family));
  }
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    PlugInFamily family{sub.fileName(), {}};
    for (const QFileInfo& info : QDir(sub.absoluteFilePath()).entryInfoList(files, QDir::Name | QDir::IgnoreCase))
      add(family, PlugInEntry::Kind::kSubfolderFile, info);
    if (!family.entries.empty())
      families.push_back(std::move(family));
  }
  return families;
}

const PlugInEntry* FindPlugIn(const std::vector<PlugInFamily>& families, quint32 id) {
  for (const PlugInFamily& family : families) {
    for (const PlugInEntry& entry : family.entries) {
      if (entry.id == id)
        return &entry;
    }
  }
  return nullptr;
}

PopupMenuModel BuildPlugInsMenuModel(const std::vector<PlugInFamily>& families, const CustomCommandSource& source) {
  PopupMenuModel model;
  bool subfolderSeen = false;
  for (const PlugInFamily& family : families) {
    if (family.entries.empty())
      continue;
    const PlugInEntry::Kind first = family.entries.front().kind;
    if (first == PlugInEntry::Kind::kMacro)
      model.nodes.push_back(PlugInMenuSeparator());
    if (first != PlugInEntry::Kind::kSubfolderFile) {
      for (const PlugInEntry& entry : family.entries)
        model.nodes.push_back(PlugInMenuItem(entry.caption, entry.id));
      continue;
    }
    if (!subfolderSeen)
      model.nodes.push_back(PlugInMenuSeparator());
    subfolderSeen = true;
    PopupMenuNode popup;
    popup.kind = PopupMenuNode::Kind::kPopup;
    popup.caption = family.name;
    for (const PlugInEntry& entry : family.entries)
      popup.children.push_back(PlugInMenuItem(entry.caption, entry.id));
    model.nodes.push_back(std::move(popup));
  }
  PopupMenuNode custom;
  custom.kind = PopupMenuNode::Kind::kPopup;
  custom.caption = QStringLiteral("Custom Commands");
  quint32 nextId = PopupMenuIds::kFirstPopupItem;
  AppendCustomCommandItems(custom.children, model.popupTexts, nextId, source, true);
  model.nodes.push_back(std::move(custom));
  model.nodes.push_back(PlugInMenuSeparator());
  model.nodes.push_back(PlugInMenuItem(QStringLiteral("Reload PlugIns Menu\t/RPM"), PlugInIds::kReload));
  model.nodes.push_back(PlugInMenuItem(QStringLiteral("Explore PlugIns Folder"), PlugInIds::kExploreFolder));
  model.nodes.push_back(PlugInMenuItem(QStringLiteral("Macro Report..."), PlugInIds::kMacroReport));
  return model;
}

void RunPlugIn(const PlugInEntry& entry, PlugInRunner& runner) {
  const QFileInfo info(entry.path);
  if (IsPlugInMacroFile(info))
    runner.RunMacroFile(entry.path);
  else if (info.isExecutable() && !info.isDir())
    runner.StartProgram(entry.path);
  else
    runner.OpenDocument(entry.path);
}
