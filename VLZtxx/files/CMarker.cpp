#include "files/CMarker.h"

#include "vlx/XPtr.h"

namespace vlx {

void CMarker::Mark(XObj* object) {
  XDataUnknown* data = object ? object->QueryData() : nullptr;
  if (!data || !m_marked.insert(data).second) return;
  const LONG classId = data->GetClassId(), id = data->GetKey();
  if (!m_sink->BeginObject(classId, id, true)) return;
  data->DoEnum(this);
  m_sink->EndObject(classId, id, true);
}

void CMarker::VisitValue(LONG id, const void* data, LONG length) { m_sink->PutValue(id, data, length); }

void CMarker::VisitOnDemand(XOnDmnd* value) {
  if (value) value->Deliver(this);
}

}  // namespace vlx
