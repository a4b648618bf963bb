#include "copy/CMarker.h"

#include <utility>

#include "vlx/XPtr.h"

namespace vlx {

namespace {

XDataUnknown* DataOf(XObj* object) { return object ? object->QueryData() : nullptr; }

}  // namespace

void CMarker::Select(XObj* object) {
  XDataUnknown* data = DataOf(object);
  if (!data || marked(data)) return;
  const LONG classId = data->GetClassId(), id = data->GetKey();
  if (!m_sink->BeginObject(classId, id, false)) return;
  *m_met.emplace(data).first |= kMarked;
  const EPass was = std::exchange(m_pass, EPass::kSelect);
  data->DoEnum(this);
  m_pass = was;
  m_sink->EndObject(classId, id, false);
}

bool CMarker::IsSelected(XObj* object) const {
  XDataUnknown* data = DataOf(object);
  return data && marked(data);
}

bool CMarker::marked(XDataUnknown* data) const {
  const uint8_t* state = m_met.find(data);
  return state && (*state & kMarked);
}

void CMarker::WriteSelected(XObj* root) {
  const EPass was = std::exchange(m_pass, EPass::kWrite);
  m_met.forEachValue([](uint8_t& state) { state &= ~kWritten; });
  write(DataOf(root));
  m_pass = was;
}

void CMarker::write(XDataUnknown* data) {
  if (!data) return;
  uint8_t& state = *m_met.emplace(data).first;
  if (state & kWritten) return;
  state |= kWritten;
  const bool deliver = std::exchange(m_deliver, (state & kMarked) != 0);
  XDataUnknown* const writing = std::exchange(m_writing, data);
  const LONG classId = data->GetClassId(), id = data->GetKey();
  if (!m_deliver) {
    data->DoEnum(this);
  } else if (m_sink->BeginObject(classId, id, true)) {
    data->DoEnum(this);
    m_sink->EndObject(classId, id, true);
  }
  m_deliver = deliver;
  m_writing = writing;
}

bool CMarker::GetOldLayout(LONG rootId, LONG& layoutId) {
  const auto found = m_oldLayouts.find(rootId);
  if (found == m_oldLayouts.end()) return false;
  layoutId = found->second;
  return true;
}

void CMarker::VisitRef(XObj* object) {
  if (m_pass == EPass::kSelect) Select(object);
}

void CMarker::VisitValue(LONG id, const void* data, LONG length) {
  if (m_pass == EPass::kWrite && m_deliver) m_sink->PutValue(id, data, length);
}

void CMarker::VisitOnDemand(XOnDmnd* value) {
  if (value && m_pass == EPass::kWrite && m_deliver) value->Deliver(this);
}

void CMarker::VisitChild(XObj* child) {
  switch (m_pass) {
    case EPass::kSelect: return Select(child);
    case EPass::kWrite: return write(DataOf(child));
  }
}

}  // namespace vlx
