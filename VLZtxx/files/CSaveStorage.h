#pragma once
// Encodes a project, object by object, as the viewer format's object stream, or hands the same
// calls on to another object storage (the whole-project copy into any storage).
#include <utility>
#include <vector>

#include "copy/XStorage.h"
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
  const std::vector<BYTE>& Bytes() const { return m_bytes; }
  // The bytes written, leaving none: a save takes them without a copy.
  std::vector<BYTE> TakeBytes() { return std::move(m_bytes); }

  bool BeginObject(LONG classId, LONG objectId, bool output) override;
  void PutValue(LONG key, const void* data, LONG count) override;
  void EndObject(LONG classId, LONG objectId, bool output) override;

private:
  void put(LONG value);
  void closeValues();
  // The key and, for the counted types, the body's byte count.
  void putHead(LONG key, size_t bytes, bool counted);
  void putBody(LONG key, const void* data, size_t bytes, bool counted);
  void putText(LONG key, const WCHAR* text, LONG units);

  vlx::XStorage* const m_target = nullptr;
  std::vector<BYTE> m_bytes;
  DWORD m_fileTypeWord = 0;
  CString m_productName;
  bool m_valuesOpen = false;
  int m_depth = 0;
  bool m_failed = false;
};

}  // namespace GV5
