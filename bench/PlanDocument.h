// The benchmarks' plan (PlanLines.h) as the objects of a document, with a
// drawing context of its own whose only linetype is CONTINUOUS.
#pragma once

#include "app/CVantroDoc.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"

#include "PlanLines.h"
#include "support/DocumentTestAccess.h"

#include <memory>

struct PlanDocument {
  TestDrawObjectContext context;
  std::unique_ptr<ScopedDrawObjectContext> scope;
  CVantroDoc doc;
  CFRect extents;

  PlanDocument() {
    scope = std::make_unique<ScopedDrawObjectContext>(context);
    LinetypeFileLine continuous;
    continuous.Name = QStringLiteral("CONTINUOUS");
    context.Linetypes().SetRecords({continuous});
    context.SetCurrentDocument(&doc);
    CDrawObjectArray& objects = DocumentTestAccess::Objects(doc);
    objects.Reserve(kPlanLineCount);
    MakePlanLines(kPlanLineCount, extents,
                  [&objects](std::unique_ptr<CLine> line) { objects.Add(std::move(line)); });
    doc.InvalidateExtents();
  }
};
