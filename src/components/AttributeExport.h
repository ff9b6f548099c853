// The text form in which placements and their attached attributes are
// exported: per placement a "/100" line (name, insertion point, scale), then
// per attribute its "/200" name, "/300" labels and "/400" values lines.
// Texts stand in double quotes, an inner quote doubled, so a field never ends early.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class CComponentPlace;
class CDrawObject;

// The tag, then ",\"text\"" per text.
QString AttributeExportListLine(const QString& tag, const QStringList& texts);
// "/100", the name, X and Y as distances of 6 places, the scale factors as plain numbers.
QString AttributeExportPlacementLine(const CComponentPlace& placement);
// Every live placement of the objects that is displayed (all without the
// test), in order; other objects are passed over.
QStringList AttributeExportLines(std::span<CDrawObject* const> objects,
                                 const std::function<bool(CDrawObject&)>& displayed = {});
