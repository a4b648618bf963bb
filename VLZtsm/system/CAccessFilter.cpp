#include "VLZtsm/CAccessFilter.h"

#include "vlx/XDataFactory.h"
#include "vlx/XDataIO.h"
#include "vlx/XProject.h"

namespace sm {

namespace {
constexpr DWORD kValuesOnDemand = 0x10000;
constexpr DWORD kChildrenOnDemand = 0x20000;
}  // namespace

template <class Run>
int CAccessFilter::RunIn(EMode mode, Run run) {
  const EMode before = m_mode;
  if (m_mode == kIdle) m_mode = mode;
  const int result = m_mode == mode ? run() : XACCESS_REFUSED;
  m_mode = before;
  return result;
}

int CAccessFilter::ReadChart(XDataReader* reader) {
  return RunIn(kReading, [&] {
    const int begun = reader->Begin(this);
    return begun != 0 ? begun : reader->Read(m_factory->GetProject());
  });
}

int CAccessFilter::SaveChart(XDataWriter* writer) {
  return RunIn(kSaving, [&] {
    const int begun = writer->Begin(this);
    return begun != 0 ? begun : writer->Write(m_factory->GetProject());
  });
}

void CAccessFilter::GetAccess(XDataUnknown* object, DWORD mask) {
  object->SetOnDemand(object->GetOnDemand() & ~mask);
  if (!m_dataSet) return;
  if (mask & kValuesOnDemand) m_dataSet->LoadValues(object);
  if (mask & kChildrenOnDemand) m_dataSet->LoadChildren(object);
}

void CAccessFilter::xxDataSet(XDataSet* set) { m_dataSet = set; }

}  // namespace sm

extern "C" int XCreateAccessFilter(XAccessFilter** out, XDataFactory* factory) {
  if (!out || !factory) return -2;
  *out = new sm::CAccessFilter(factory);
  (*out)->AddRef();
  return 0;
}
