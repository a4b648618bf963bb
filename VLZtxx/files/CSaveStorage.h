#pragma once
// Encodes a project, object by object, as the viewer format's object stream, or hands the same
// calls on to another object storage (the whole-project copy into any storage).
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "copy/XStorage.h"
#include "files/CUnclearedAllocator.h"
#include "files/PackedInt.h"
#include "platform/CString.h"
#include "vlx/XObj.h"

namespace GV5 {

class CSaveStorage final : public vlx::XStorage {
public:
  // The file type word and product name replace what the project would write under 0x24 and 0x63.
  CSaveStorage(DWORD fileTypeWord, const WCHAR* productName) : m_fileTypeWord(fileTypeWord), m_productName(productName) {}
  // Forwards every object of the project, with the project's own values, to the target.
  explicit CSaveStorage(vlx::XStorage& target) : m_target(&target) {}

  // Walks the project into the stream or the target; false when a value had no stream form.
  bool Save(vlx::XObj* project, DWORD version);
  // The bytes written so far, without the room after them.
  std::span<const BYTE> Bytes() const { return {m_bytes.data(), m_size}; }
  // The bytes written, leaving none.
  std::vector<BYTE> TakeBytes() {
    std::vector<BYTE> bytes(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_size));
    m_bytes = Buffer();
    m_size = 0;
    return bytes;
  }

  bool BeginObject(LONG classId, LONG objectId, bool output) override;
  void PutValue(LONG key, const void* data, LONG count) override;
  void PutValues(const vlx::CKeptValue* values, size_t count) override;
  void EndObject(LONG classId, LONG objectId, bool output) override;
  void PutValueObject(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count) override;
  void PutKeptChildren(const vlx::CKeptChildren& children) override;

private:
  // The stream grows without clearing the room ahead of what is written.
  using Buffer = std::vector<BYTE, CUnclearedAllocator<BYTE>>;

  // Room for `count` more bytes after the written ones; the caller writes them and counts them in.
  // Inline, as the puts below: a save writes a few bytes at a time, many times over.
  BYTE* room(size_t count) {
    if (m_bytes.size() - m_size < count) grow(count);
    return m_bytes.data() + m_size;
  }
  void grow(size_t count);
  // The packed number at `at`, which has room for four bytes; returns its length.
  size_t pack(BYTE* at, LONG value) {
    const int length = GV5::WritePacked(at, value);
    if (length == 0) m_failed = true;
    return static_cast<size_t>(length);
  }
  // A value of the quick forms written, with room for it checked by the caller; false, with
  // nothing counted in, for any other.
  bool putQuick(LONG key, const void* data);
  void putValue(LONG key, const void* data, LONG count);
  // Below the top, an object of quick values only is written whole; any other takes the calls it
  // stands for.
  bool takesQuickObject(LONG classId) const;
  // An object of quick values only written whole on one check for room; false, with nothing
  // counted in, for one with any other value.
  bool putQuickObject(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count);
  // Its begin, each value, the close of its values and its end. Out of line: the quick form is the rule.
  [[gnu::noinline]] void putObjectByCalls(LONG classId, LONG objectId, const vlx::CKeptValue* values, size_t count);
  void closeValues();
  // The close of the open value list written at `at`, which has room for it; returns past it.
  BYTE* closeValuesAt(BYTE* at) {
    if (m_valuesOpen) *at++ = 0xFF;
    m_valuesOpen = false;
    return at;
  }
  // The key and, for the counted types, the body's byte count, with the body's bytes counted in
  // after them; returns where the body goes. One check for room for all: values are small.
  BYTE* putHead(LONG key, size_t bytes, bool counted);
  void putBody(LONG key, const void* data, size_t bytes, bool counted);
  // A value of a fixed-size type: its key and body with one check for room and a move of known size.
  template <size_t Bytes>
  void putFixed(LONG key, const void* data);
  void putText(LONG key, const WCHAR* text, LONG units);

  vlx::XStorage* const m_target = nullptr;
  // While a save runs, the stream's bytes are the first m_size, and room for more follows them.
  Buffer m_bytes;
  size_t m_size = 0;
  DWORD m_fileTypeWord = 0;
  CString m_productName;
  bool m_valuesOpen = false;
  int m_depth = 0;
  bool m_failed = false;
};

}  // namespace GV5
