// The resort order.
#include "commands/edit/ResortOrder.h"

#include "entities/CDrawObject.h"
#include "layers/CViewport.h"
#include "util/EntityTypeCodes.h"

#include <algorithm>
#include <set>

namespace {

// Builds the new order as a series of passes over the source, where an object placed by one pass
// is out of reach for the next. ResortObjects chooses the passes by print order, layer or entity
// entry, and ResortRun carries them out and remembers what is taken. Blot-outs met on the way are
// held back until an entry asks for them or the run ends. A last pass takes whatever is left, so
// each source object ends up in exactly one of the two result lists.
constexpr int kResortBlotOuts = 43;
constexpr int kResortRemaining = 0;
constexpr int kResortBlank = -1;

// Keeps references to the source and the blot-out test, so both must outlive the run. m_taken has
// one flag per source index, and an object goes into a list only when its flag changes from false
// to true.
class ResortRun {
public:
  ResortRun(const CDrawObjectPtrArray& source, const std::function<bool(const CDrawObject&)>& isBlotOut)
      : m_source(source), m_isBlotOut(isBlotOut), m_taken(std::size_t(source.GetSize()), false) {}

  // A blot-out object waits in the deferred list; any other joins the output.
  void Take(qsizetype index) {
    if (m_taken[std::size_t(index)])
      return;
    m_taken[std::size_t(index)] = true;
    CDrawObject* object = m_source.GetAt(index);
    if (m_isBlotOut(*object))
      m_result.blotOuts.Add(object);
    else
      m_result.output.Add(object);
  }
  void TakeIf(const std::function<bool(const CDrawObject&)>& test) {
    for (qsizetype i = 0; i < m_source.GetSize(); ++i) {
      if (!m_taken[std::size_t(i)] && test(*m_source.GetAt(i)))
        Take(i);
    }
  }
  // Deferred blot-outs come first, then those no pass has reached. The second loop sets the flag
  // itself, because Take would put the object back on the deferred list.
  void TakeBlotOuts() {
    for (CDrawObject* object : m_result.blotOuts.Objects())
      m_result.output.Add(object);
    m_result.blotOuts.RemoveAll();
    for (qsizetype i = 0; i < m_source.GetSize(); ++i) {
      if (!m_taken[std::size_t(i)] && m_isBlotOut(*m_source.GetAt(i))) {
        m_taken[std::size_t(i)] = true;
        m_result.output.Add(m_source.GetAt(i));
      }
    }
  }
  void TakeRest() {
    for (qsizetype i = 0; i < m_source.GetSize(); ++i)
      Take(i);
  }
  // Opaque viewports go to the top of what is ordered so far.
  void MoveOpaqueViewportsUp() {
    // Both lists keep their relative order. Entries handled later still land above the viewports
    // moved here.
    CDrawObjectPtrArray kept;
    CDrawObjectPtrArray opaque;
    for (CDrawObject* object : m_result.output.Objects()) {
      const auto* viewport = dynamic_cast<const CViewport*>(object);
      (viewport && viewport->IsOpaque() ? opaque : kept).Add(object);
    }
    for (CDrawObject* object : opaque.Objects())
      kept.Add(object);
    m_result.output = kept;
  }
  ResortResult& Result() { return m_result; }

private:
  const CDrawObjectPtrArray& m_source;
  const std::function<bool(const CDrawObject&)>& m_isBlotOut;
  std::vector<bool> m_taken;
  ResortResult m_result;
};

bool NeverMovesByColour(int type) {
  return type == EntityType::kRasterImage || type == EntityType::kViewport || type == EntityType::kOleObject ||
         type == EntityType::kExternalReference;
}

}  // namespace

ResortResult ResortObjects(const CDrawObjectPtrArray& source, const ResortOptions& options,
                           const std::function<bool(const CDrawObject&)>& isBlotOut,
                           const std::function<bool(int)>& isLockedLayer) {
  ResortRun run(source, isBlotOut);
  const bool layerMode = options.layerMethod != 0 && !options.byPrintOrder;
  if (options.byPrintOrder) {
    for (const auto& [order, colour] : options.printOrder) {
      (void)order;
      // A structured binding cannot be captured by a lambda before C++20, hence the copy.
      const int wanted = colour;
      run.TakeIf([wanted](const CDrawObject& object) {
        return !object.IsErased() && object.GetColorIndex() == wanted && !NeverMovesByColour(object.GetTypeCode());
      });
    }
  } else if (layerMode) {
    // The set sorts and removes duplicates: objects on layers 5, 0, 5, 2 give 0, 2, 5, or 5, 2, 0
    // for method 2. Method 3 runs as ascending.
    std::set<int> used;
    for (CDrawObject* object : source.Objects())
      used.insert(object->GetLayer());
    std::vector<int> layers(used.begin(), used.end());
    if (options.layerMethod == 2)
      std::reverse(layers.begin(), layers.end());
    for (const int layer : layers) {
      if (isLockedLayer(layer))
        continue;
      run.TakeIf([layer](const CDrawObject& object) { return !object.IsErased() && object.GetLayer() == layer; });
    }
  } else {
    // The listed types are gathered before any pass, so that a remaining entry leaves them alone
    // even when their own entry comes later. With entries 18, 14, 43, 0 and a line, a blot-out
    // fill (14) and a bitmap (18), the bitmap goes out first, the fill is deferred by 14 and
    // released by 43, and the line follows.
    std::set<int> listed;
    bool blotOutsListed = false;
    for (const int entry : options.entities) {
      if (entry != kResortRemaining && entry != kResortBlank)
        listed.insert(entry);
      blotOutsListed = blotOutsListed || entry == kResortBlotOuts;
    }
    for (const int entry : options.entities) {
      if (entry == kResortBlank) {
        continue;
      } else if (entry == kResortBlotOuts) {
        run.TakeBlotOuts();
      } else if (entry == kResortRemaining) {
        run.TakeIf([&](const CDrawObject& object) {
          return listed.count(object.GetTypeCode()) == 0 && !(blotOutsListed && isBlotOut(object));
        });
      } else {
        run.TakeIf([entry](const CDrawObject& object) { return object.GetTypeCode() == entry; });
      }
      if (entry == EntityType::kViewport)
        run.MoveOpaqueViewportsUp();
    }
  }
  // Picks up what no pass matched, in source order, such as erased objects in the print order mode
  // or objects on locked layers.
  run.TakeRest();
  ResortResult& result = run.Result();
  // Blot-outs still waiting go on top, except in layer mode, where the caller gets them
  // separately.
  if (!layerMode) {
    for (CDrawObject* object : result.blotOuts.Objects())
      result.output.Add(object);
    result.blotOuts.RemoveAll();
  }
  // result is a reference into run, so a plain return would copy the lists.
  return std::move(result);
}
