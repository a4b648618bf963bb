#include "ZTChart/elements/boxes/ZTElementLists.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"

CZTElementList::~CZTElementList() { DestroyMembers(); }
void CZTElementList::Destroy(CZTElement* member) { delete member; }
void CZTElementList::Add(CZTBoxList& boxes) {
  for (CZTBox* box : boxes) AddTail(box);
}

CZTBoxList::~CZTBoxList() { DestroyMembers(); }
void CZTBoxList::Destroy(CZTBox* member) { delete member; }

CZTGroupBoxList::~CZTGroupBoxList() { DestroyMembers(); }
void CZTGroupBoxList::Destroy(CZTGroupBox* member) { delete member; }

CZTFreeObjList::~CZTFreeObjList() { DestroyMembers(); }
void CZTFreeObjList::Destroy(CZTFreeObj* member) { delete member; }

CZTAuxLineList::~CZTAuxLineList() { DestroyMembers(); }
void CZTAuxLineList::Destroy(CZTAuxLine* member) { delete member; }

CZTLegendItemList::~CZTLegendItemList() { DestroyMembers(); }
void CZTLegendItemList::Destroy(CZTLegendItem* member) { delete member; }
