#include "VLZtxx/PropertyCopy.h"

#include "charts/copies/CPropCopier.h"

void XCopyProperties(vlx::XObj* target, vlx::XObj* source, IXPropSelector* selector, IXFieldAssigner* assigner) {
  CPropCopier(selector, assigner).propcpy(target, source);
}

void XCopyAllProperties(vlx::XObj* target, vlx::XObj* source, IXPropSelector* selector, IXFieldAssigner* assigner) {
  CPropCopier(selector, assigner).fullcpy(target, source);
}

void XCopyDrawing(XChDrawing* target, XChDrawing* source, IXPropSelector* selector, IXFieldAssigner* assigner,
                  bool matchById) {
  CPropCopier(selector, assigner).drawingcpy(target, source, matchById);
}
