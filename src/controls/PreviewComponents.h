// Turning a menu macro into the component it places, so that a menu item can
// be previewed as that component, and the key its cached preview is filed under.
#pragma once

#include "geometry/CFSize.h"

#include <QString>
#include <QStringList>

#include <memory>

class CComponentPlace;
class DrawingDocument;

// What the tokens of a macro say about the component it places.
struct PreviewComponentTokens {
  QString folder;
  CFSize scale{1.0, 1.0};
  double angle = 0.0;  // degrees, as typed in the macro
  QString name;
};

// Reads "cp" (name), "cr" (angle), "cz" (x and y scale, 0 read as 1), "fp" "c"
// (folder) and "p2" (folder) from the tokens of one macro line.
void ParseComponentTokens(const QStringList& tokens, PreviewComponentTokens& found);

// The component the macro places, looked for in its batch file too unless
// noBatch; a macro that names no component is taken as a component file's
// path. Makes the placement (the caller's) and answers the cache key
// "name_angle_xscale_yscale" without "." and "$"; "" and no placement when
// no such definition can be had.
QString ComponentFromMacro(DrawingDocument& document, const QString& macro,
                           std::unique_ptr<CComponentPlace>& placement, bool noBatch);
