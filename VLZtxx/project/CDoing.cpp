#include "project/CDoing.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "VLZtxx/ClassIds.h"

namespace vlx {

namespace {

// Keys of reference records whose playback reads both sides.
constexpr LONG kLinkKey = -68;
constexpr LONG kPlaceAfter = -36;
constexpr LONG kPlaceBefore = -20;
constexpr LONG kPersonKey = -4;

// Element size of a value type and whether its count is stored before the elements.
struct ValueLayout {
  size_t size;
  bool counted;
};

ValueLayout layoutOf(DWORD typeWord) {
  switch (typeWord & 0xF) {
    case 0: return {1, false};
    case 1: return {1, true};
    case 2: return {2, false};
    case 3: return {2, true};
    case 4:
    case 10: return {4, false};
    case 5: return {4, true};
    case 6:
    case 8: return {8, false};
    case 7:
    case 9: return {8, true};
    default: return {0, false};
  }
}

// A little-endian field of count bytes, as the log packs it; one load on a little-endian machine.
uint64_t loadLE(const uint8_t* at, size_t count) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, at, count);
  } else {
    for (size_t i = 0; i < count; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  }
  return v;
}

uint64_t addressOf(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

template <class T>
T* pointerAt(uint64_t address) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

void addRef(XDataUnknown* object) {
  if (object) object->AddRef();
}

void releaseRef(XDataUnknown* object) {
  if (object) object->Release();
}

bool isProject(XDataUnknown* object) { return object->GetClassId() == kProjectClass; }

// A side of counted elements: the count, then the elements (zeros when none are given).
void putCountedSide(CByteWriter& out, size_t elementSize, const void* data, LONG count) {
  const size_t elements = count > 0 ? static_cast<size_t>(count) : 0;
  out.U32(static_cast<DWORD>(elements));
  const size_t bytes = elements * elementSize;
  if (data) out.Bytes(data, bytes);
  else out.Bytes(std::vector<uint8_t>(bytes).data(), bytes);
}

// The fixed fields at the start of a record, packed little-endian as the log packs them and
// added to it in one step.
class CRecordFields {
public:
  void U32(uint32_t v) { put(v, 4); }
  void I32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void U64(uint64_t v) { put(v, 8); }
  // A value of one fixed-width element; zeros when there is none.
  void Element(const void* data, size_t size) {
    if (data) std::memcpy(m_bytes + m_size, data, size);
    else std::memset(m_bytes + m_size, 0, size);
    m_size += size;
  }
  void AppendTo(CByteWriter& log) const { log.Bytes(m_bytes, m_size); }
  // For a record of fixed fields alone: appends them with the record's length word.
  void Close(CByteWriter& log) {
    U32(static_cast<uint32_t>(m_size + 4));
    AppendTo(log);
  }

private:
  void put(uint64_t v, size_t count) {
    for (size_t i = 0; i < count; ++i) m_bytes[m_size++] = static_cast<uint8_t>(v >> (8 * i));
  }

  uint8_t m_bytes[36];  // the longest records: references, callbacks, values of two 8-byte sides
  size_t m_size = 0;
};

// One side of a value record: where its bytes stand in the log, and its element count.
struct ValueSide {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  LONG count = 0;

  // Reads the side at the reader's position in the record that starts at base.
  bool take(CByteReader& in, const uint8_t* base, ValueLayout layout) {
    *this = ValueSide();
    if (layout.size == 0) return true;
    DWORD elements = 1;
    if (layout.counted && !in.U32(elements)) return false;
    bytes = base + in.Position();
    size = static_cast<size_t>(elements) * layout.size;
    count = static_cast<LONG>(elements);
    return in.Skip(size);
  }
};

// A value copied out of the log: the log is packed, so a value may stand at any offset, while its
// reader takes the pointer as one to its own type. Null for a value without bytes.
class CAlignedValue {
public:
  CAlignedValue(const uint8_t* bytes, size_t size)
      : m_storage((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {
    if (size > 0) std::memcpy(m_storage.data(), bytes, size);
  }
  const void* Data() const { return m_storage.empty() ? nullptr : m_storage.data(); }

private:
  std::vector<std::max_align_t> m_storage;
};

}  // namespace

struct CDoing::Record {
  DWORD kind = 0;
  BYTE sides = 0;
  XDataUnknown* object = nullptr;
  DWORD typeWord = 0;
  ValueSide oldValue;
  ValueSide newValue;
  LONG key = 0;
  XDataUnknown* oldObject = nullptr;  // also the item of a member record
  XDataUnknown* newObject = nullptr;
  LONG flag = 0;
  XDoingCallback callback = nullptr;
  LPARAM word = 0;

  bool hasOld() const { return sides & kOldSide; }
  bool hasNew() const { return sides & kNewSide; }
  bool holdsObject() const { return !isProject(object); }

  // Decodes the record at the start of the bytes; answers its length, 0 when it is malformed.
  static size_t parse(const uint8_t* at, size_t length, Record& r);
  // Decodes only the objects and callback of the record that the bytes hold whole, as releasing
  // needs them, passing over a value record's sides; answers whether the record is well formed.
  static bool parseHeld(const uint8_t* at, size_t length, Record& r);
};

size_t CDoing::Record::parse(const uint8_t* at, size_t length, Record& r) {
  CByteReader in(at, length);
  DWORD header = 0;
  uint64_t address = 0;
  if (!in.U32(header) || !in.U64(address)) return 0;
  r.kind = (header >> 8) & 0xFF;
  r.sides = static_cast<BYTE>(header & 0xFF);
  r.object = pointerAt<XDataUnknown>(address);
  bool ok = true;
  uint64_t first = 0, second = 0;
  switch (r.kind) {
    case kValue: {
      ok = in.U32(r.typeWord);
      const ValueLayout layout = layoutOf(r.typeWord);
      if (ok && r.hasOld()) ok = r.oldValue.take(in, at, layout);
      if (ok && r.hasNew()) ok = r.newValue.take(in, at, layout);
      break;
    }
    case kReference:
      ok = in.I32(r.key);
      if (ok && r.hasOld()) ok = in.U64(first);
      if (ok && r.hasNew()) ok = in.U64(second);
      r.oldObject = pointerAt<XDataUnknown>(first);
      r.newObject = pointerAt<XDataUnknown>(second);
      break;
    case kStructure:
      ok = in.I32(r.key);
      if (ok && r.key == kMember) ok = in.U64(first) && in.I32(r.flag);
      r.oldObject = pointerAt<XDataUnknown>(first);
      break;
    case kCallback:
      ok = in.I32(r.key) && in.U64(first) && in.U64(second);
      r.callback = reinterpret_cast<XDoingCallback>(static_cast<uintptr_t>(first));
      r.word = static_cast<LPARAM>(second);
      break;
    default: break;
  }
  DWORD total = 0;
  if (!ok || !in.U32(total) || total != in.Position()) return 0;
  return total;
}

bool CDoing::Record::parseHeld(const uint8_t* at, size_t length, Record& r) {
  constexpr size_t kFirst = 16;  // after the header, the object and the type word or key
  if (length < 16 || loadLE(at + length - 4, 4) != length) return false;
  const DWORD header = static_cast<DWORD>(loadLE(at, 4));
  r.kind = (header >> 8) & 0xFF;
  r.sides = static_cast<BYTE>(header & 0xFF);
  r.object = pointerAt<XDataUnknown>(loadLE(at + 4, 8));
  if (r.kind < kValue || r.kind > kCallback) return length == 16;
  if (length < kFirst + 4) return false;
  r.key = static_cast<LONG>(loadLE(at + 12, 4));
  size_t end = kFirst;
  switch (r.kind) {
    case kValue: return true;
    case kReference:
      r.oldObject = r.hasOld() && length >= end + 12 ? pointerAt<XDataUnknown>(loadLE(at + end, 8)) : nullptr;
      if (r.hasOld()) end += 8;
      r.newObject = r.hasNew() && length >= end + 12 ? pointerAt<XDataUnknown>(loadLE(at + end, 8)) : nullptr;
      if (r.hasNew()) end += 8;
      break;
    case kStructure:
      if (r.key == kMember) {
        end += 12;
        if (length >= end + 4) r.oldObject = pointerAt<XDataUnknown>(loadLE(at + kFirst, 8));
      }
      break;
    case kCallback:
      end += 16;
      if (length >= end + 4) {
        r.callback = reinterpret_cast<XDoingCallback>(static_cast<uintptr_t>(loadLE(at + kFirst, 8)));
        r.word = static_cast<LPARAM>(loadLE(at + kFirst + 8, 8));
      }
      break;
  }
  return length == end + 4;
}

namespace {

// The room of the log a step last froze on this thread, which the next step writes into, so that
// a step's records grow no buffer; a room larger than most steps need is let go.
constexpr size_t kRoomKept = 64 * 1024;
thread_local CByteWriter t_room;

}  // namespace

CDoing::CDoing() : m_open(std::exchange(t_room, CByteWriter())) {}

CDoing::~CDoing() { Discard(); }

uint64_t CDoing::hold(XDataUnknown* object) {
  if (!isProject(object)) addRef(object);
  return addressOf(object);
}

void CDoing::finishRecord(size_t start) { m_open->U32(static_cast<DWORD>(m_open->Size() - start + 4)); }

void CDoing::AddValue(XDataUnknown* object, DWORD typeWord, BYTE sides, const void* oldData, LONG oldCount,
                      const void* newData, LONG newCount) {
  if (!m_open || !object) return;
  CRecordFields fields;
  fields.U32((kValue << 8) | sides);
  fields.U64(hold(object));
  fields.U32(typeWord);
  const ValueLayout layout = layoutOf(typeWord);
  if (!layout.counted) {  // sides of one element each, which the fields hold
    if (sides & kOldSide) fields.Element(oldData, layout.size);
    if (sides & kNewSide) fields.Element(newData, layout.size);
    fields.Close(*m_open);
    return;
  }
  const size_t start = m_open->Size();
  fields.AppendTo(*m_open);
  if (sides & kOldSide) putCountedSide(*m_open, layout.size, oldData, oldCount);
  if (sides & kNewSide) putCountedSide(*m_open, layout.size, newData, newCount);
  finishRecord(start);
}

void CDoing::AddReference(XDataUnknown* object, LONG key, BYTE sides, XDataUnknown* oldObject,
                          XDataUnknown* newObject) {
  if (!m_open || !object) return;
  CRecordFields fields;
  fields.U32((kReference << 8) | sides);
  fields.U64(hold(object));
  fields.I32(key);
  if (sides & kOldSide) {
    fields.U64(addressOf(oldObject));
    addRef(oldObject);
  }
  if (sides & kNewSide) {
    fields.U64(addressOf(newObject));
    addRef(newObject);
  }
  fields.Close(*m_open);
}

void CDoing::AddStructure(XDataUnknown* object, LONG key, XDataUnknown* item, LONG flag) {
  if (!m_open || !object) return;
  CRecordFields fields;
  fields.U32((kStructure << 8) | kBothSides);
  fields.U64(hold(object));
  fields.I32(key);
  if (key == kMember) {
    fields.U64(addressOf(item));
    addRef(item);
    fields.I32(flag);
  }
  fields.Close(*m_open);
}

void CDoing::AddCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument) {
  if (!m_open || !object || !callback) return;
  CRecordFields fields;
  fields.U32((kCallback << 8) | kBothSides);
  fields.U64(hold(object));
  fields.I32(key);
  fields.U64(reinterpret_cast<uintptr_t>(callback));
  fields.U64(static_cast<uint64_t>(callback(kCallbackCapture, object, key, argument)));
  fields.Close(*m_open);
}

void CDoing::AddRestoreValue(XDataUnknown* object, LONG key, double x, double y, LONG word) {
  if (!object) return;
  auto found = m_restore.find(object);
  if (found == m_restore.end()) {
    addRef(object);
    found = m_restore.emplace(object, RestoreList()).first;
  }
  for (const auto& entry : found->second)
    if (entry.first == key) return;
  XVariant value;
  value.SetValuePair(x, y, word);
  found->second.emplace_back(key, std::move(value));
}

bool CDoing::Freeze() {
  if (m_open) {
    m_log = m_open->Data();
    m_open->Clear();
    if (m_open->Data().capacity() <= kRoomKept) t_room = std::move(*m_open);
    m_open.reset();
  }
  return !m_log.empty();
}

template <class F>
void CDoing::forEachForward(F&& visit) const {
  const std::vector<uint8_t>& log = bytes();
  size_t at = 0;
  Record record;
  while (at < log.size()) {
    const size_t length = Record::parse(log.data() + at, log.size() - at, record);
    if (length == 0) return;
    visit(record);
    at += length;
  }
}

template <class F>
void CDoing::forEachBackward(F&& visit) const {
  const std::vector<uint8_t>& log = bytes();
  size_t end = log.size();
  Record record;
  while (end >= 4) {
    DWORD length = 0;
    CByteReader(log.data() + end - 4, 4).U32(length);
    if (length == 0 || length > end) return;
    const size_t start = end - length;
    if (Record::parse(log.data() + start, length, record) != length) return;
    visit(record);
    end = start;
  }
}

void CDoing::play(const Record& r, bool undo, XDoingPlayer& player) const {
  const bool side = undo ? r.hasOld() : r.hasNew();
  switch (r.kind) {
    case kValue:
      if (side) {
        const ValueSide& value = undo ? r.oldValue : r.newValue;
        const CAlignedValue copy(value.bytes, value.size);
        player.PlaySetProp(r.object, static_cast<LONG>(r.typeWord), copy.Data(), value.count);
      }
      break;
    case kReference: {
      XDataUnknown* target = undo ? r.oldObject : r.newObject;
      XDataUnknown* other = undo ? r.newObject : r.oldObject;
      if (r.key == kLinkKey) {
        XDataUnknown* classOf = target ? target : other;
        player.PlaySetProp(r.object, kLinkKey, target, classOf ? classOf->GetClassId() : -1);
      } else if (r.key == kPlaceAfter || r.key == kPlaceBefore) {
        const XPlacePair pair{r.object, target};
        player.PlayOwnerSetProp(r.object, undo ? kPlaceAfter : r.key, &pair, r.object->GetClassId());
      } else if (r.key == kPersonKey) {
        player.PlaySetProp(r.object, kPersonKey, target, 0);
      } else if (side) {
        const LONG id = target ? target->GetKey() : -1;
        player.PlaySetProp(r.object, r.key, &id, 0);
      }
      break;
    }
    case kStructure:
      if (r.key == kMember) player.PlaySetProp(r.object, kMember, r.oldObject, undo ? !r.flag : r.flag);
      else if ((r.key == kCreated) != undo) player.PlayCreated(r.object);
      else player.PlayDeleted(r.object);
      break;
    case kCallback: r.callback(undo ? kCallbackUndo : kCallbackRedo, r.object, r.key, r.word); break;
    default: break;
  }
}

void CDoing::PlayUndo(XDoingPlayer& player) {
  Freeze();
  // A restore value is a point: its owner reads the two doubles, not the variant around them.
  for (auto& [object, entries] : m_restore)
    for (auto& entry : entries) {
      const double point[2] = {entry.second.GetPairFirst(), entry.second.GetPairSecond()};
      player.PlaySetProp(object, entry.first, point, 2);
    }
  forEachBackward([&](const Record& r) { play(r, true, player); });
}

void CDoing::PlayRedo(XDoingPlayer& player) {
  Freeze();
  forEachForward([&](const Record& r) { play(r, false, player); });
}

void CDoing::release(const Record& r) const {
  switch (r.kind) {
    case kReference:
      if (r.hasOld()) releaseRef(r.oldObject);
      if (r.hasNew()) releaseRef(r.newObject);
      break;
    case kStructure:
      if (r.key == kMember) releaseRef(r.oldObject);
      break;
    case kCallback: r.callback(kCallbackFree, r.object, r.key, r.word); break;
    default: break;
  }
  if (r.holdsObject()) releaseRef(r.object);
}

// Last record first, as undo would meet them; a malformed record ends the walk.
void CDoing::releaseRecords() const {
  const std::vector<uint8_t>& log = bytes();
  size_t end = log.size();
  Record record;
  while (end >= 4) {
    const size_t length = static_cast<size_t>(loadLE(log.data() + end - 4, 4));
    if (length == 0 || length > end) return;
    end -= length;
    if (!Record::parseHeld(log.data() + end, length, record)) return;
    release(record);
  }
}

// As Discard releases them.
void CDoing::CountHeld(std::map<XDataUnknown*, LONG>& held) const {
  const auto count = [&held](XDataUnknown* object) {
    if (object) ++held[object];
  };
  for (const auto& entry : m_restore) count(entry.first);
  const std::vector<uint8_t>& log = bytes();
  size_t end = log.size();
  Record r;
  while (end >= 4) {
    const size_t length = static_cast<size_t>(loadLE(log.data() + end - 4, 4));
    if (length == 0 || length > end) return;
    end -= length;
    if (!Record::parseHeld(log.data() + end, length, r)) return;
    if (r.kind == kReference) {
      if (r.hasOld()) count(r.oldObject);
      if (r.hasNew()) count(r.newObject);
    } else if (r.kind == kStructure && r.key == kMember) {
      count(r.oldObject);
    }
    if (r.holdsObject()) count(r.object);
  }
}

void CDoing::Discard() {
  Freeze();
  for (auto& entry : m_restore) releaseRef(entry.first);
  m_restore.clear();
  releaseRecords();
  m_log = {};
}

void CDoing::report(const Record& r, XTouchVisitor& visitor) const {
  XPtr<XDataUnknown> held(r.object);
  switch (r.kind) {
    case kValue: visitor.Touched(r.object, r.typeWord); break;
    case kReference: visitor.Touched(r.object, static_cast<DWORD>(r.key)); break;
    case kStructure:
      if (r.key == kMember) visitor.Touched(r.object, static_cast<DWORD>(kMember));
      else visitor.CreatedOrDeleted(r.object, r.key == kCreated);
      break;
    default: break;
  }
}

void CDoing::EnumTouched(XTouchVisitor* visitor) {
  if (!visitor) return;
  for (auto& [object, entries] : m_restore) {
    XPtr<XDataUnknown> held(object);
    for (auto& entry : entries) visitor->Touched(object, static_cast<DWORD>(entry.first));
  }
  forEachBackward([&](const Record& r) { report(r, *visitor); });
}

void CDoing::SetTexts(const WCHAR* name, const WCHAR* description, bool replace) {
  if (name && (replace || m_name.IsEmpty())) m_name = name;
  if (description && (replace || m_description.IsEmpty())) m_description = description;
}

}  // namespace vlx
