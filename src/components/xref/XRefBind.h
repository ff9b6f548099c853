// Binding an external reference: the referenced drawing becomes a component
// definition of the host, named after the file, with its layers brought in
// as "<definition>-<layer>" on free layer numbers, and the reference becomes
// a placement of it on the reference's own layer.
#pragma once

#include <QString>

#include <memory>

class CComponentDefinition;
class CComponentPlace;
class CXRef;
struct XRefData;

// What binding asks of the host drawing.
class XRefBindTarget {
public:
  virtual ~XRefBindTarget() = default;
  [[nodiscard]] virtual bool HasDefinition(const QString& name) = 0;
  virtual void AddDefinition(std::unique_ptr<CComponentDefinition> definition) = 0;
  // -1 when no layer has the name.
  [[nodiscard]] virtual int FindLayer(const QString& name) = 0;
  // The lowest unnamed layer above 0 not in use; 0 when there is none.
  [[nodiscard]] virtual int FirstFreeLayer() = 0;
  // An empty name clears the layer's name.
  virtual void NameLayer(int layer, const QString& name) = 0;
  virtual void SetLayerDisplayed(int layer, bool on) = 0;
  virtual void SetLayerByLayerColor(int layer, int color) = 0;
};

// The placement that stands for the reference, or null with error set (and
// the host unchanged) when a layer cannot be brought in.
std::unique_ptr<CComponentPlace> BindXRef(const CXRef& xref, const XRefData& record, XRefBindTarget& target,
                                          QString& error);
