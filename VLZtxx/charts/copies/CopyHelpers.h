#pragma once
// Lookups along an owner chain and small steps that the copies share.
#include "objects/core/CDataUnknown.h"

class XChart;
class XChHierarchy;
class XChOffice;
class XChScenario;
class XProject;

namespace vlx {

// The nearest owner (or the object itself) that is of the class, or null.
CDataUnknown* FindOwnerOfClass(XObj* object, LONG classId);
XChart* FindOwnerChart(XObj* object);
XChHierarchy* FindOwnerHierarchy(XObj* object);
// The project of an engine object; the project answers itself. No reference.
XProject* ProjectOf(XObj* object);
CDataUnknown* DataObject(XObj* object);
// A box of kind 2 below the parent: a new office of the scenario, its record in the hierarchy
// and the box, all under the office's id. Null when a part cannot be made.
XPtr<CDataUnknown> MakeOrdinaryBox(XChScenario* scenario, CDataUnknown* hierarchy, CDataUnknown* parent);
// The office a person is assigned to in a box, or null.
XPtr<XChOffice> PersonHolderOf(XObj* box);

}  // namespace vlx
