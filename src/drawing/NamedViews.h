// A drawing's named views: world windows saved under a name, found without
// regard to case, kept in the order they were added.
#pragma once

#include "drawing/DrawingTables.h"

#include <vector>

using NamedViewList = std::vector<NamedView>;

// Names keep at most this many characters, as the stored record holds them.
inline constexpr int kNamedViewNameLength = 32;

int FindNamedView(const NamedViewList& views, const QString& name);
// False (the record untouched) when the index is outside the list.
bool GetNamedViewAt(const NamedViewList& views, int index, NamedView& view);
bool GetNamedViewByName(const NamedViewList& views, const QString& name, NamedView& view);
// The question the command asks before a view replaces one of the same name.
QString NamedViewOverwriteQuestion();
// Adds the view, or when overwrite is set gives the existing entry the new
// window, keeping its name. The entry's index; -1 when the name is taken and
// overwrite is not set (the list untouched).
int StoreNamedView(NamedViewList& views, const QString& name, const CFRect& rect, bool overwrite);
bool RemoveNamedViewAt(NamedViewList& views, int index);
bool DeleteNamedView(NamedViewList& views, const QString& name);
// Removes the record's name, then appends the record.
void ReplaceNamedView(NamedViewList& views, const NamedView& view);
