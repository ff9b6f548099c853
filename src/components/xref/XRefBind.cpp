// The bound copy of a referenced drawing and the placement that replaces the reference.
#include "components/xref/XRefBind.h"

#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/xref/CXRef.h"
#include "components/xref/XRefMgr.h"

#include <QFileInfo>

#include <map>
#include <vector>

// Copies the referenced objects into a new definition in the target and returns a placement of it,
// which the caller owns and still has to add. The work runs in two passes over the record: the
// first maps each source layer to a host layer and is the only one that can fail, the second
// clones the objects onto those layers. On failure the result is null and error holds the text.
std::unique_ptr<CComponentPlace> BindXRef(const CXRef& xref, const XRefData& record, XRefBindTarget& target,
                                          QString& error) {
  error.clear();
  const QString base = QFileInfo(xref.GetPath()).completeBaseName();
  QString name = base;
  // With "plan" and "plan0" both taken, the copy becomes "plan1".
  for (int i = 0; target.HasDefinition(name); ++i)
    name = QStringLiteral("%1%2").arg(base).arg(i);

  // Every layer is found or named before anything else changes, so that a
  // host without a free layer stays as it was.
  std::map<int, int> layerOf;
  // Only layers named during this call, so a rollback leaves those found by name alone.
  std::vector<int> named;
  for (const auto& object : record.objects) {
    if (!object || layerOf.count(object->GetLayer()))
      continue;
    const int layer = object->GetLayer();
    QString layerName;
    // A layer 7 without a name gives "plan-7".
    if (!record.layers || !record.layers->GetLayerName(layer, layerName) || layerName.isEmpty())
      layerName = QString::number(layer);
    const QString hostName = name + QLatin1Char('-') + layerName;
    int hostLayer = target.FindLayer(hostName);
    if (hostLayer < 0) {
      hostLayer = target.FirstFreeLayer();
      // Layer 0 is refused as well as a negative result.
      if (hostLayer <= 0) {
        for (int undo : named)
          target.NameLayer(undo, QString());
        error = QStringLiteral("No free layer left for layer %1 of %2: the XRef is not bound.")
                    .arg(layerName, xref.GetPath());
        return nullptr;
      }
      target.NameLayer(hostLayer, hostName);
      named.push_back(hostLayer);
    }
    layerOf[layer] = hostLayer;
  }

  // On a name clash the host's own definition stays.
  for (const auto& definition : record.definitions)
    if (definition && !target.HasDefinition(definition->GetName()))
      target.AddDefinition(definition->Clone());
  auto definition = std::make_unique<CComponentDefinition>(name);
  for (const auto& object : record.objects) {
    if (!object)
      continue;
    const int source = object->GetLayer();
    // The first pass entered every non-null object's layer, so this lookup always finds one.
    const int hostLayer = layerOf[source];
    std::unique_ptr<CDrawObject> copy = object->Clone();
    copy->SetLayer(hostLayer);
    target.SetLayerDisplayed(hostLayer, xref.IsLayerDisplayed(source));
    if (xref.GetLayerColor(source) != -1)
      target.SetLayerByLayerColor(hostLayer, xref.GetLayerColor(source));
    definition->AddObject(std::move(copy), false);
  }
  target.AddDefinition(std::move(definition));

  // The placement stays where the reference was, on its layer.
  auto placement = std::make_unique<CComponentPlace>(name, xref.GetLayer(), xref.GetScale(), xref.GetAngle(),
                                                     xref.GetInsertionPoint());
  // Clones keep their coordinates, so the clip points carry over unconverted.
  placement->SetUsesDefinitionLayers();
  for (int i = 0; i < xref.GetClipPointCount(); ++i)
    placement->InsertClipBoxPoint(i, xref.GetClipPoint(i));
  return placement;
}
