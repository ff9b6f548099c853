// The layer operations of a drawing document, on the layer table of its
// current tab: names, the current layer, display, protection, locks and the
// in-use marks, with the settings' rules about the current layer. Dialogs and
// commands that work on layers ask this, not the document's whole class.
#pragma once

#include <QString>
#include <QStringList>

class CDrawObjectPtrArray;

class DocumentLayers {
public:
  virtual ~DocumentLayers() = default;

  // Entry i: the name of layer i, else its number; with labels "%d %s" for a
  // named layer and the number for an unnamed one.
  virtual void GetLayerNameList(QStringList& list, bool labels) = 0;
  // Out of range: false, and *refusal (when given) says so for the caller to
  // show; otherwise the table's name (or number) and whether the layer has a
  // name of its own.
  virtual bool GetLayerName(int layer, QString& name, QString* refusal = nullptr) = 0;
  // 1 when the name was assigned. A layer out of range is refused, and so is a
  // name that another layer carries (ignoring case); *refusal (when given)
  // then says why, for the caller to show: always out of range, for a taken
  // name only when warn is set. An empty name removes the layer's own name.
  virtual int SetLayerName(int layer, const QString& name, bool warn, QString* refusal = nullptr) = 0;
  // -1 when no layer carries the name (ignoring case).
  virtual int FindLayer(const QString& name) = 0;
  // Makes the layer current when it is in range and may be current (shows it
  // when hidden); the text and dimension layers follow it while
  // "UseCurrentLayerForText" / "UseCurrentLayerForDims" are on.
  virtual void SetCurrentLayer(int layer) = 0;
  // 0 when no layer is displayed.
  virtual int GetFirstDisplayedLayer() = 0;
  // Shows the current layer again when it is hidden, and says so.
  virtual void EnsureCurrentLayerOn() = 0;
  virtual bool IsLayerProtected(int layer) = 0;
  virtual bool IsLayerLocked(int layer) = 0;
  virtual bool IsLayerNoPrint(int layer) = 0;
  // Hiding the current layer is refused, or allowed with a warning while
  // "HideCurrentLayerAllowed" is on; true when the layer's display changed.
  virtual bool SetLayerDisplayed(int layer, bool on) = 0;
  // The current layer stays displayed unless "HideCurrentLayerAllowed" is on.
  virtual void SetAllLayersDisplayed(bool on) = 0;
  // The current layer is left unprotected / unlocked.
  virtual void SetAllLayersProtected(bool on) = 0;
  virtual void SetLayerProtected(int layer, bool on) = 0;
  virtual void SetAllLayersLocked(bool on) = 0;
  // Locking the current layer is refused: false, and the caller tells the
  // user CurrentLayerLockRefusal().
  virtual bool SetLayerLocked(int layer, bool on) = 0;
  static QString CurrentLayerLockRefusal() { return QStringLiteral("Cannot lock current layer."); }
  virtual void SetLayerNoPrint(int layer, bool on) = 0;
  // Not locked, or "AddToLockedLayer" is on.
  virtual bool CanBeCurrent(int layer) = 0;
  virtual bool IsLayerVisibleUnprotected(int layer) = 0;
  // Visible and unprotected, and "AllLayerEdit" is 1 or the layer is current.
  virtual bool IsLayerPickable(int layer) = 0;
  // The flags byte of the layer lists, bits from the lowest: current,
  // displayed, in use, protected, locked, not printed, in a name list; bit 7
  // always set.
  virtual int GetLayerFlags(int layer) = 0;
  // One int per bit of the flags; locked reads 2 while "AddToLockedLayer" is on.
  static void DecodeLayerFlags(int flags, int& current, int& displayed, int& inUse, int& isProtected,
                               int& locked, int& noPrint, int& listed);
  // The filter of the layer lists: "ShortLayerList" and the layer-name filter
  // text (parts joined by '+', any part matching, ignoring case).
  virtual bool IsLayerListed(int layer, const QString& name, bool ignoreCurrent) = 0;
  // Each name (or number text) found in the table is shown or hidden.
  virtual void SetLayersDisplayed(const QStringList& names, bool on) = 0;
  // Has the view draw (on) or erase (off) the current layout's entities on the
  // layer after its display changed.
  virtual void RedrawLayerObjects(int layer, bool on) = 0;
  // Marks the layer in use (when it may be current); open dialogs are asked to
  // refresh when the in-use set changed.
  virtual void SetLayerUsed(int layer, bool on) = 0;
  // Marks the layers of the visible entities from start (negative: clears the
  // in-use set and starts at 0).
  virtual void RecomputeLayerUse(int start) = 0;
  virtual bool IsLayerInUse(int layer) = 0;
  // The in-use set from these entities alone; the next IsLayerInUse recounts
  // the layout when that changed the set.
  virtual void RecomputeLayerUseFor(const CDrawObjectPtrArray& objects) = 0;
  // Clears the stored layer name of every entity of the current layout.
  virtual void UnnameAllInObjects() = 0;
  // Clears the stored name (the layer's own when empty) from the entities that carry it.
  virtual void UnnameLayerInObjects(int layer, QString name) = 0;
  virtual void UnnameLayer(int layer, bool refresh) = 0;
};
