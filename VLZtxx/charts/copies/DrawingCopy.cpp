#include "VLZtxx/DrawingCopy.h"

#include "charts/copies/CPropCopier.h"

void XCopyDrawing(XChDrawing* target, XChDrawing* source, IXPropSelector* selector, IXFieldAssigner* assigner,
                  bool matchById) {
  CPropCopier(selector, assigner).drawingcpy(target, source, matchById);
}
