#include "charts/formats/CDataCached.h"

#include "charts/formats/CRecordIndex.h"
#include "orgdata/chartfields/CSharedFormatStyles.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace vlx {

CDataCached::CDataCached(CDataUnknown* owner, LONG key) : CDataUnknown(owner, key) {
  m_state = (m_state & ~kMarkByte) | kCachedMark;
}

CDataCached::~CDataCached() {
  CSharedFormatStyles::RecordsChanged();
  CRecordIndex::NoteChange();
}

LONG CDataCached::SetValueById(LONG valueId, const void* data, LONG length) {
  CSharedFormatStyles::RecordsChanged();
  CRecordIndex::NoteChange();
  ReadValue(valueId, data, length);
  return kStoredAnswer;
}

void CDataCached::Enumerate(XAction* visitor) {
  if (!visitor) return;
  WriteValues(visitor);
  visitor->VisitValue(-1, nullptr, 0);
}

DWORD CDataCached::TargetVersion(XAction* writer) {
  const DWORD* version = writer ? writer->GetVersion() : nullptr;
  return version ? *version : kCurrentVersion;
}

void CDataCached::Refuse() {
  if (m_pFactory) m_pFactory->SetStatus(kRefused, false);
}

bool CDataCached::ProjectLoading() { return m_pFactory && m_pFactory->IsSuspended(); }

XProperty* CDataCached::PropertyOf(const XVariant& value) {
  XObj* object = value.GetObject();
  return object ? object->QueryProperty() : nullptr;
}

}  // namespace vlx
