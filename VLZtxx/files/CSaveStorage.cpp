#include "files/CSaveStorage.h"

#include <algorithm>
#include <cstring>

#include "VLZtxx/ClassIds.h"
#include "copy/CMarker.h"

namespace GV5 {
namespace {

constexpr LONG kKeyBias = 63;
constexpr LONG kCountBias = 64;
constexpr LONG kFileTypeKey = 0x24;
constexpr LONG kProductNameKey = 0x63;

}  // namespace

bool CSaveStorage::Save(vlx::XObj* project, DWORD version) {
  m_bytes.clear();
  m_size = 0;
  m_failed = false;
  vlx::CMarker marker(this, version);
  // Marking first lets the objects made for an older file (first-generation layouts) join the
  // project before its records are written.
  marker.Select(project);
  marker.WriteSelected(project);
  m_bytes.resize(m_size);
  return !m_failed && (m_target || !m_bytes.empty());
}

void CSaveStorage::grow(size_t count) { m_bytes.resize(std::max(m_bytes.size() * 2, m_size + count)); }

void CSaveStorage::closeValues() {
  if (!m_valuesOpen) return;
  putByte(0xFF);
  m_valuesOpen = false;
}

bool CSaveStorage::BeginObject(LONG classId, LONG objectId, bool output) {
  if (!output) return true;
  // The walk goes on whatever the target answers: a target that skips an object still needs its
  // end, as a reader of the stream gets it.
  if (m_target) {
    m_target->BeginObject(classId, objectId, true);
    return true;
  }
  closeValues();  // a child begins: its parent's values are over
  ++m_depth;
  put(classId);
  put(objectId);
  m_valuesOpen = true;
  if (classId == vlx::kProjectClass) {
    const DWORD word = m_fileTypeWord;
    putBody(kFileTypeKey, &word, sizeof word, false);
    putText(kProductNameKey, m_productName.GetString(), m_productName.GetLength());
  }
  return true;
}

void CSaveStorage::PutValue(LONG key, const void* data, LONG count) {
  if (m_target) return m_target->PutValue(key, data, count);
  if (key == -1) return closeValues();
  if (!m_valuesOpen) return;  // a value after the object's list closed has no place
  if (m_depth == 1 && (key == kFileTypeKey || key == kProductNameKey)) return;  // written by the storage
  if ((key & 15) == 3) return putText(key, static_cast<const WCHAR*>(data), count);
  if ((key & 15) == 10) {
    put(key - kKeyBias);
    put(data ? *static_cast<const LONG*>(data) : 0);
    return;
  }
  const ValueShape shape = ShapeOf(key);
  const size_t bytes = shape.counted ? static_cast<size_t>(count < 0 ? 0 : count) * shape.size : shape.size;
  putBody(key, data, bytes, shape.counted);
}

void CSaveStorage::putHead(LONG key, size_t bytes, bool counted) {
  put(key - kKeyBias);
  if (counted) {
    if (bytes > static_cast<size_t>(kPackedMax) + kCountBias) m_failed = true;
    put(static_cast<LONG>(bytes) - kCountBias);
  }
}

void CSaveStorage::putBody(LONG key, const void* data, size_t bytes, bool counted) {
  if (bytes > 0 && !data) {
    m_failed = true;
    return;
  }
  putHead(key, bytes, counted);
  if (bytes == 0) return;
  std::memcpy(room(bytes), data, bytes);
  m_size += bytes;
}

// Texts whose units all fit a byte travel as one byte per unit.
void CSaveStorage::putText(LONG key, const WCHAR* text, LONG units) {
  const size_t count = units > 0 && text ? static_cast<size_t>(units) : 0;
  // An empty text stays type 3: a reader refuses a type-11 value without bytes.
  bool narrow = count > 0;
  for (size_t i = 0; i < count && narrow; ++i) narrow = text[i] <= 0xFF;
  if (!narrow) return putBody(key, text, count * 2, true);
  putHead((key & ~4) | 0xB, count, true);
  BYTE* const at = room(count);
  for (size_t i = 0; i < count; ++i) at[i] = static_cast<BYTE>(text[i]);
  m_size += count;
}

void CSaveStorage::EndObject(LONG classId, LONG objectId, bool output) {
  if (!output) return;
  if (m_target) return m_target->EndObject(classId, objectId, true);
  closeValues();
  --m_depth;
  putByte(0xC0);
  putByte(0xC0);
}

}  // namespace GV5
