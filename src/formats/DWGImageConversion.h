// The import of foreign raster images and OLE frames: images become image
// entities that link (and hold) the same picture file, OLE frames become OLE
// objects that keep the frame's data as stored.
#pragma once

#include "formats/DWGImportContext.h"

// Where the picture a foreign drawing names is looked for: the stored name
// as a native path (relative to the drawing's folder), then the file of that
// name beside the drawing, then in the image folder; each also without
// regard to case. Empty when none is a file. Web addresses are never
// looked for (nor fetched).
QString FindForeignImageFile(const QString& stored, const QString& drawingPath, const QString& imageFolder);
// True for "http:" and "https:" names.
bool IsWebImageName(const QString& stored);

// An upright image becomes an image entity; a turned, skewed or tilted one
// is skipped unreported. A picture that is missing, a web address or no
// picture at all gets the image-not-found picture in its place, keeps its
// link and is listed in the report; a hidden image gives nothing.
void ConvertDWGImage(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
// An OLE frame becomes an OLE object holding the frame's data, never read.
void ConvertDWGOle2Frame(DWGImportContext& context, const dxf::Entity& entity, CDrawObjectArray& output);
