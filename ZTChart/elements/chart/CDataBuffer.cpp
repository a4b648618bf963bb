#include "ZTChart/elements/chart/CDataBuffer.h"

#include <cstring>
#include <limits>
#include <new>

#include "vlx/IPidMgr.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr int kFirstCapacity = 1024;

std::unique_ptr<BYTE[]> NewBlock(int capacity) { return capacity > 0 ? std::make_unique<BYTE[]>(capacity) : nullptr; }

}  // namespace

CDataBuffer::CDataBuffer() { Reset(kFirstCapacity); }

CDataBuffer::CDataBuffer(const CDataBuffer& other) { *this = other; }

CDataBuffer& CDataBuffer::operator=(const CDataBuffer& other) {
  if (this == &other) return *this;
  std::unique_ptr<BYTE[]> block = NewBlock(other.m_capacity);
  if (block) std::memcpy(block.get(), other.m_block.get(), other.m_capacity);
  m_block = std::move(block);
  m_capacity = other.m_capacity;
  m_size = other.m_size;
  m_read = other.m_read;
  return *this;
}

CDataBuffer::~CDataBuffer() = default;

void CDataBuffer::Reset(int capacity) {
  m_block = NewBlock(capacity);
  m_capacity = capacity;
  m_size = 0;
  m_read = kNotReading;
}

void CDataBuffer::Clear() { Reset(kFirstCapacity); }

void CDataBuffer::AppendData(const void* data, int count) {
  if (count <= 0) return;
  if (int64_t{m_size} + count > m_capacity) {
    const int64_t capacity = int64_t{count} + 2 * int64_t{m_capacity};
    if (capacity > std::numeric_limits<int>::max()) throw std::bad_alloc();
    std::unique_ptr<BYTE[]> block = NewBlock(static_cast<int>(capacity));
    if (m_size > 0) std::memcpy(block.get(), m_block.get(), m_size);
    m_block = std::move(block);
    m_capacity = static_cast<int>(capacity);
    m_read = kNotReading;
  }
  std::memcpy(m_block.get() + m_size, data, count);
  m_size += count;
}

void CDataBuffer::AppendString(const WCHAR* text) {
  const size_t length = std::char_traits<WCHAR>::length(text);
  std::basic_string<BYTE> bytes;
  bytes.reserve(2 * length + 2);
  for (size_t i = 0; i <= length; ++i) {
    bytes.push_back(static_cast<BYTE>(text[i] & 0xff));
    bytes.push_back(static_cast<BYTE>(text[i] >> 8));
  }
  AppendData(bytes.data(), static_cast<int>(bytes.size()));
}

void CDataBuffer::BeginRead() { m_read = 0; }

bool CDataBuffer::ReadData(void* target, int count) {
  if (m_read == kNotReading || count < 0 || count > m_size - m_read) return false;
  if (count > 0) std::memcpy(target, m_block.get() + m_read, count);
  m_read += count;
  return true;
}

bool CDataBuffer::ReadLong(int32_t& value) {
  BYTE bytes[4];
  if (!ReadData(bytes, 4)) return false;
  value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24);
  return true;
}

bool CDataBuffer::ReadByte(BYTE& value) { return ReadData(&value, 1); }

int CDataBuffer::TextEnd(int unit) const {
  if (m_read == kNotReading) return kNotReading;
  for (int at = m_read; m_size - at >= unit; at += unit) {
    bool zero = true;
    for (int i = 0; i < unit; ++i) zero = zero && m_block[at + i] == 0;
    if (zero) return at + unit;
  }
  return kNotReading;
}

bool CDataBuffer::ReadString(std::string& text) {
  const int end = TextEnd(1);
  if (end == kNotReading) return false;
  text.assign(reinterpret_cast<const char*>(m_block.get() + m_read), end - 1 - m_read);
  m_read = end;
  return true;
}

bool CDataBuffer::ReadString(CString& text) {
  const int end = TextEnd(2);
  if (end == kNotReading) return false;
  std::u16string units;
  for (int at = m_read; at < end - 2; at += 2) units.push_back(static_cast<WCHAR>(m_block[at] | m_block[at + 1] << 8));
  text = CString(units.c_str());
  m_read = end;
  return true;
}

void CDataBuffer::CopyBuffer(std::unique_ptr<BYTE[]>& data, int& length) const {
  data = NewBlock(m_capacity);
  if (data) std::memcpy(data.get(), m_block.get(), m_capacity);
  length = m_capacity;
}

void CDataBuffer::CopyFrom(const BYTE* data, int length) {
  std::unique_ptr<BYTE[]> block = NewBlock(length);
  if (block) std::memcpy(block.get(), data, length);
  m_block = std::move(block);
  m_capacity = m_size = std::max(length, 0);
  m_read = kNotReading;
}

void CDataBuffer::SaveData(IPidMgr* store, LONG id, LONG index) const {
  if (m_size > 0) store->PutParamBinary(id, m_size, m_block.get(), index);
}

void CDataBuffer::SaveData(XProject* project, LONG id, LONG index) const {
  if (m_size <= 0) return;
  XVariant value;
  value.SetBytes(m_size, m_block.get());
  project->SetParameterValue(id, index, value);
}

bool CDataBuffer::LoadData(IPidMgr* store, LONG id, LONG index) {
  Reset(0);
  const LONG size = store->GetParamBinary(id, 0, nullptr, index);
  if (size <= 0) return false;
  m_block = NewBlock(size);
  m_capacity = m_size = size;
  return store->GetParamBinary(id, size, m_block.get(), index) > 0;
}

bool CDataBuffer::LoadData(XProject* project, LONG id, LONG index) {
  Reset(0);
  XVariant value;
  if (!project->GetParameterValue(id, index, value) || !value.GetBytes()) return false;
  CopyFrom(value.GetBytes(), static_cast<int>(value.GetLength()));
  return m_size > 0;
}
