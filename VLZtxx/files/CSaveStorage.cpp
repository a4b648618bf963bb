#include "files/CSaveStorage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "VLZtxx/ClassIds.h"
#include "copy/CMarker.h"
#include "project/CProject.h"

namespace GV5 {
namespace {

constexpr LONG kKeyBias = 63;
constexpr LONG kCountBias = 64;
constexpr LONG kFileTypeKey = 0x24;
constexpr LONG kProductNameKey = 0x63;
constexpr DWORD kFirstGenLayoutsBefore = 0x600F2;
constexpr size_t kQuickRoom = 8;  // the largest quick value: a two-byte key and a four-byte body
// The parent's close, the class and id, the values, the object's close and its end.
constexpr size_t QuickObjectRoom(size_t values) { return 9 + kQuickRoom * values + 3; }
constexpr size_t kMostQuickObject = QuickObjectRoom(vlx::CKeptChildren::kMostValues);

// The stream the last save wrote: the next one starts with room for as much, which costs nothing
// until it is written, as the room is not cleared.
std::atomic<size_t> g_lastStreamSize{0};

// A number of the one- and two-byte packed forms, which the quick values write without a check.
bool PacksSmall(LONG value) { return value >= kPackedMin && value < 16384; }
BYTE* WriteSmall(BYTE* at, LONG value) { return at + WritePacked(at, value); }

// The values of the quick forms from the start of the list written at `at`, which has room for
// all of them; returns past the last one written, with how many in `written`.
[[gnu::always_inline]] inline BYTE* WriteQuickValues(BYTE* at, const vlx::CKeptValue* values, size_t count, size_t& written) {
  size_t i = 0;
  for (; i < count; ++i) {
    const LONG key = values[i].key - kKeyBias, value = values[i].value;
    const LONG type = values[i].key & 15;
    if (!PacksSmall(key) || !(type == 4 || (type == 10 && PacksSmall(value)))) break;
    at = WriteSmall(at, key);
    if (type == 4) {
      std::memcpy(at, &value, 4);
      at += 4;
    } else {
      at = WriteSmall(at, value);
    }
  }
  written = i;
  return at;
}

}  // namespace

bool CSaveStorage::Save(vlx::XObj* project, DWORD version) {
  m_bytes.clear();
  if (!m_target) m_bytes.resize(g_lastStreamSize.load(std::memory_order_relaxed));
  m_size = 0;
  m_failed = false;
  vlx::CMarker marker(this, version);
  // The stream takes every object, so a marking pass would select them all: it runs only where it
  // makes objects, for an older file whose first-generation layouts join the project before its
  // records are written, and for a target that answers for itself.
  if (m_target || static_cast<LONG>(version) < static_cast<LONG>(kFirstGenLayoutsBefore)) {
    marker.Select(project);
    marker.WriteSelected(project);
  } else {
    // Records that only undo and redo steps keep belong to no saved object.
    if (auto* whole = dynamic_cast<vlx::CProject*>(project)) marker.Omit(whole->RecordsKeptForSteps());
    marker.WriteAll(project);
  }
  if (!m_target) g_lastStreamSize.store(m_size, std::memory_order_relaxed);
  return !m_failed && (m_target || m_size > 0);
}

// Only the bytes written move to the larger buffer.
void CSaveStorage::grow(size_t count) {
  const size_t size = std::max(m_bytes.size() * 2, m_size + count);
  m_bytes.resize(m_size);
  m_bytes.reserve(size);
  m_bytes.resize(size);
}

void CSaveStorage::closeValues() { m_size = static_cast<size_t>(closeValuesAt(room(1)) - m_bytes.data()); }

bool CSaveStorage::BeginObject(LONG classId, LONG objectId, bool output) {
  if (!output) return true;
  // The walk goes on whatever the target answers: a target that skips an object still needs its
  // end, as a reader of the stream gets it.
  if (m_target) {
    m_target->BeginObject(classId, objectId, true);
    return true;
  }
  // A child begins: its parent's values are over. One check for room for the close and both numbers.
  BYTE* at = closeValuesAt(room(9));
  at += pack(at, classId);
  at += pack(at, objectId);
  m_size = static_cast<size_t>(at - m_bytes.data());
  ++m_depth;
  m_valuesOpen = true;
  if (classId == vlx::kProjectClass) {
    const DWORD word = m_fileTypeWord;
    putBody(kFileTypeKey, &word, sizeof word, false);
    putText(kProductNameKey, m_productName.GetString(), m_productName.GetLength());
  }
  return true;
}

inline bool CSaveStorage::putQuick(LONG key, const void* data) {
  BYTE* at = m_bytes.data() + m_size;
  if (key == -1) {
    m_size += static_cast<size_t>(closeValuesAt(at) - at);
    return true;
  }
  const LONG type = key & 15;
  if (!m_valuesOpen || !data || (type != 4 && type != 10) || !PacksSmall(key - kKeyBias)) return false;
  at = WriteSmall(at, key - kKeyBias);
  if (type == 4) {
    std::memcpy(at, data, 4);
    at += 4;
  } else {
    const LONG value = *static_cast<const LONG*>(data);
    if (!PacksSmall(value)) return false;  // nothing counted in yet
    at = WriteSmall(at, value);
  }
  m_size = static_cast<size_t>(at - m_bytes.data());
  return true;
}

// Most values are the close of a list and small keys of four-byte and packed values: those take
// one check for room and no call. What does not fit the quick form is written by putValue.
void CSaveStorage::PutValue(LONG key, const void* data, LONG count) {
  if (!m_target && m_depth != 1 && m_bytes.size() - m_size >= kQuickRoom && putQuick(key, data)) return;
  putValue(key, data, count);
}

// The quick values on one check for room, each other one through the calls of its kind.
void CSaveStorage::PutValues(const vlx::CKeptValue* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!m_target && m_depth != 1 && m_valuesOpen) {
      size_t written = 0;
      m_size = static_cast<size_t>(WriteQuickValues(room(kQuickRoom * (count - i)), values + i, count - i, written) - m_bytes.data());
      i += written;
      if (i == count) return;
    }
    putValue(values[i].key, &values[i].value, 0);
  }
}

void CSaveStorage::putValue(LONG key, const void* data, LONG count) {
  if (m_target) return m_target->PutValue(key, data, count);
  if (key == -1) return closeValues();
  if (!m_valuesOpen) return;  // a value after the object's list closed has no place
  if (m_depth == 1 && (key == kFileTypeKey || key == kProductNameKey)) return;  // written by the storage
  if ((key & 15) == 3) return putText(key, static_cast<const WCHAR*>(data), count);
  if ((key & 15) == 10) {
    BYTE* at = room(8);
    at += pack(at, key - kKeyBias);
    at += pack(at, data ? *static_cast<const LONG*>(data) : 0);
    m_size = static_cast<size_t>(at - m_bytes.data());
    return;
  }
  const ValueShape shape = ShapeOf(key);
  if (!shape.counted) switch (shape.size) {
      case 1: return putFixed<1>(key, data);
      case 2: return putFixed<2>(key, data);
      case 4: return putFixed<4>(key, data);
      case 8: return putFixed<8>(key, data);
      default: break;
    }
  const size_t bytes = shape.counted ? static_cast<size_t>(count < 0 ? 0 : count) * shape.size : shape.size;
  putBody(key, data, bytes, shape.counted);
}

template <size_t Bytes>
void CSaveStorage::putFixed(LONG key, const void* data) {
  if (!data) {
    m_failed = true;
    return;
  }
  BYTE* at = room(8 + Bytes);
  at += pack(at, key - kKeyBias);
  std::memcpy(at, data, Bytes);
  m_size = static_cast<size_t>(at - m_bytes.data()) + Bytes;
}

BYTE* CSaveStorage::putHead(LONG key, size_t bytes, bool counted) {
  if (counted && bytes > static_cast<size_t>(kPackedMax) + kCountBias) m_failed = true;
  BYTE* at = room(8 + bytes);
  at += pack(at, key - kKeyBias);
  if (counted) at += pack(at, static_cast<LONG>(bytes) - kCountBias);
  m_size = static_cast<size_t>(at - m_bytes.data()) + bytes;
  return at;
}

void CSaveStorage::putBody(LONG key, const void* data, size_t bytes, bool counted) {
  if (bytes > 0 && !data) {
    m_failed = true;
    return;
  }
  BYTE* const at = putHead(key, bytes, counted);
  // The common sizes as single moves.
  switch (bytes) {
    case 0: break;
    case 4: std::memcpy(at, data, 4); break;
    case 8: std::memcpy(at, data, 8); break;
    case 16: std::memcpy(at, data, 16); break;
    default: std::memcpy(at, data, bytes);
  }
}

// Texts whose units all fit a byte travel as one byte per unit.
void CSaveStorage::putText(LONG key, const WCHAR* text, LONG units) {
  const size_t count = units > 0 && text ? static_cast<size_t>(units) : 0;
  // An empty text stays type 3: a reader refuses a type-11 value without bytes. The units ored
  // together fit a byte when each does: one pass without a branch a unit.
  WCHAR ored = 0;
  for (size_t i = 0; i < count; ++i) ored |= text[i];
  if (count == 0 || ored > 0xFF) return putBody(key, text, count * 2, true);
  BYTE* const at = putHead((key & ~4) | 0xB, count, true);
  for (size_t i = 0; i < count; ++i) at[i] = static_cast<BYTE>(text[i]);
}

inline bool CSaveStorage::takesQuickObject(LONG classId) const {
  return !m_target && m_depth >= 1 && classId != vlx::kProjectClass;
}

inline bool CSaveStorage::putQuickObject(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count) {
  BYTE* at = room(QuickObjectRoom(count));
  const bool parentOpen = m_valuesOpen;
  at = closeValuesAt(at);
  at += pack(at, classId);
  at += pack(at, objectId);
  size_t written = 0;
  at = WriteQuickValues(at, values, count, written);
  if (written < count) {
    m_valuesOpen = parentOpen;
    return false;
  }
  *at++ = 0xFF;
  *at++ = 0xC0;
  *at++ = 0xC0;
  m_size = static_cast<size_t>(at - m_bytes.data());
  return true;
}

void CSaveStorage::putObjectByCalls(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count) {
  XStorage::PutValueObject(classId, objectId, values, count);
}

void CSaveStorage::PutValueObject(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count) {
  if (takesQuickObject(classId) && putQuickObject(classId, objectId, values, count)) return;
  putObjectByCalls(classId, objectId, values, count);
}

// The room for the whole run is grown before its first child, which each child then finds.
void CSaveStorage::PutKeptChildren(const vlx::CKeptChildren& children) {
  if (!takesQuickObject(children.classId)) return XStorage::PutKeptChildren(children);
  room(static_cast<size_t>(std::max<LONG>(children.count, 0)) * kMostQuickObject);
  vlx::CKeptValue values[vlx::CKeptChildren::kMostValues];
  for (LONG i = 0; i < children.count; ++i) {
    const LONG key = children.firstKey + i;
    const size_t count = children.values(children.owner, key, values);
    if (!putQuickObject(children.classId, key, values, count)) [[unlikely]]
      putObjectByCalls(children.classId, key, values, count);
  }
}

void CSaveStorage::EndObject(LONG classId, LONG objectId, bool output) {
  if (!output) return;
  if (m_target) return m_target->EndObject(classId, objectId, true);
  BYTE* const at = closeValuesAt(room(3));
  at[0] = at[1] = 0xC0;
  m_size = static_cast<size_t>(at + 2 - m_bytes.data());
  --m_depth;
}

}  // namespace GV5
