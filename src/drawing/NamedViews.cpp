// The named-view list operations.
#include "drawing/NamedViews.h"

// Names resolve to an index by a linear search that ignores case; lookup and deletion by name hand
// that index to their by-index counterparts. The -1 for a missing name fails the range check
// there, so it needs no test of its own.
int FindNamedView(const NamedViewList& views, const QString& name) {
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

bool GetNamedViewAt(const NamedViewList& views, int index, NamedView& view) {
  if (index < 0 || index >= int(views.size()))
    return false;
  view = views[size_t(index)];
  return true;
}

bool GetNamedViewByName(const NamedViewList& views, const QString& name, NamedView& view) {
  return GetNamedViewAt(views, FindNamedView(views, name), view);
}

QString NamedViewOverwriteQuestion() { return QStringLiteral("View name already exists. Overwrite?"); }

int StoreNamedView(NamedViewList& views, const QString& name, const CFRect& rect, bool overwrite) {
  // Cut before the search, so a 40-character name finds the entry stored under its first 32
  // characters.
  const QString shortName = name.left(kNamedViewNameLength);
  const int found = FindNamedView(views, shortName);
  if (found < 0) {
    views.push_back(NamedView{shortName, rect, 0});
    return int(views.size()) - 1;
  }
  if (!overwrite)
    return -1;
  views[size_t(found)].rect = rect;
  return found;
}

bool RemoveNamedViewAt(NamedViewList& views, int index) {
  if (index < 0 || index >= int(views.size()))
    return false;
  // Later entries move down by one, so indexes obtained earlier may no longer match.
  views.erase(views.begin() + index);
  return true;
}

bool DeleteNamedView(NamedViewList& views, const QString& name) {
  return RemoveNamedViewAt(views, FindNamedView(views, name));
}

void ReplaceNamedView(NamedViewList& views, const NamedView& view) {
  // A missing name just leads to an append; a replaced view moves to the end, whereas
  // StoreNamedView keeps its place.
  DeleteNamedView(views, view.name);
  views.push_back(view);
}
