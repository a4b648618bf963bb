#include "ZtCommon/ChartPayload.h"

#include <cmath>

#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "platform/Stream.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

bool ReadPayloadFlag(CByteReader& in, bool& flag) {
  uint32_t value = 0;
  if (!in.U32(value) || value > 1) return false;
  flag = value == 1;
  return true;
}

}  // namespace

CLIPFORMAT CSrvItemSpecInfo::GetClipboardFormat() const { return m_cfFormat ? m_cfFormat : CZentaraDocBase::m_cfChart; }

void CSrvItemSpecInfo::SetDragStartPoint(double x, double y) {
  m_dragX = x, m_dragY = y;
  if (m_outline) m_outline->m_grabPoint = CDPoint(x, y);
}

bool CSrvItemSpecInfo::ReadFromDataObject(const COleDataObject& data) {
  std::vector<BYTE> bytes;
  const CLIPFORMAT format = GetClipboardFormat();
  if (!format || !data.GetData(format, bytes, CZentaraDocBase::kMaxClipboardContents)) return false;
  CByteReader in(bytes);
  return Load(in);
}

void CSrvItemSpecInfo::Serialize(CByteWriter& out) const {
  out.U32(m_bFromList ? 1 : 0);
  out.U32(m_bFromSelection ? 1 : 0);
  out.U32(m_bOutline ? 1 : 0);
  if (!m_bOutline) return;
  out.F64(m_dragX);
  out.F64(m_dragY);
}

bool CSrvItemSpecInfo::Load(CByteReader& in) {
  m_dragX = m_dragY = 0.0;
  if (!ReadPayloadFlag(in, m_bFromList) || !ReadPayloadFlag(in, m_bFromSelection) ||
      !ReadPayloadFlag(in, m_bOutline)) return false;
  if (!m_bOutline) return true;
  return in.F64(m_dragX) && in.F64(m_dragY) && std::isfinite(m_dragX) && std::isfinite(m_dragY);
}

namespace ChartPayload {

bool CVectorSaveBytes::saveBytes(long count, const void* data) {
  if (count < 0) return false;
  const auto* bytes = static_cast<const BYTE*>(data);
  m_out->insert(m_out->end(), bytes, bytes + count);
  return true;
}

bool ReadProject(const BYTE* data, size_t size, XIFHolder* holder, XProject** project) {
  if (project) *project = nullptr;
  if (!project || !data || !size) return false;
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> read;
  if (XOpenProject(&read, holder, &source, eflViewer7, nullptr) > kFailureAbove || !read) return false;
  *project = read.get();
  read->AddRef();
  return true;
}

bool Read(const std::vector<BYTE>& bytes, XIFHolder* holder, CSrvItemSpecInfo& info, XProject** project) {
  if (project) *project = nullptr;
  CByteReader in(bytes);
  if (!info.Load(in)) return false;
  return ReadProject(bytes.data() + in.Position(), in.Remaining(), holder, project);
}

std::vector<BYTE> WriteDate(double date) {
  CByteWriter out;
  out.F64(date);
  return out.Data();
}

bool ReadDate(const std::vector<BYTE>& bytes, double& date) {
  constexpr size_t kDateSize = 8;
  CByteReader in(bytes);
  double read = 0.0;
  if (bytes.size() != kDateSize || !in.F64(read) || !std::isfinite(read)) return false;
  date = read;
  return true;
}

}  // namespace ChartPayload
