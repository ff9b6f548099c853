// The old-version leader check of the native writer.
#include "app/OldVersionLeaders.h"

#include "entities/CDrawObject.h"
#include "entities/CLeader.h"

namespace {

// Adds to whatever lost already holds, so successive calls gather several lists into one result,
// in list order.
void TakeLost(const CDrawObjectPtrArray& objects, CDrawObjectPtrArray& lost) {
  for (CDrawObject* object : objects.Objects()) {
    // The type test must come before the static_cast below, which checks nothing at run time.
    if (object == nullptr || object->IsErased() || object->GetTypeCode() != EntityType::kLeader)
      continue;
    if (static_cast<const CLeader*>(object)->GetDimSettings().LeaderEntityOption != LeaderPath::kLine)
      lost.Add(object);
  }
}

}  // namespace

CDrawObjectPtrArray LeadersLostInOldVersion(int type, const CDrawObjectPtrArray& objects,
                                            const std::vector<CDrawObjectPtrArray>& layouts) {
  CDrawObjectPtrArray lost;
  // Type 13 goes on to the scan; type 14 returns the empty list without walking any objects.
  if (type >= kFirstTypeWithAllLeaders)
    return lost;
  TakeLost(objects, lost);
  for (const CDrawObjectPtrArray& layout : layouts)
    TakeLost(layout, lost);
  return lost;
}

// The count replaces %1, so 3 gives "3 Leaders containing"; the wording stays plural for 1.
QString OldVersionLeadersQuestion(qsizetype count) {
  return QStringLiteral(
             "%1 Leaders containing Polylines or Curves will not Load into a versions less than 6.0.\n"
             "You must explode these leaders first before saving.\n\n"
             "Yes=Continue saving\nNo=Cancel Save (Leaders in Select Last)")
      .arg(count);
}
