#pragma once
// The base of the shared format records. A record is filled once, from a property or from its
// stored values, and never changed afterwards: owners swap their reference to another record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "objects/core/CDataUnknown.h"
#include "vlx/XAction.h"

namespace vlx {

class CDataCached : public CDataUnknown {
public:
  static constexpr DWORD kCachedMark = 0x00800000;
  static constexpr DWORD kMarkByte = 0x00FF0000;
  static constexpr DWORD kCurrentVersion = 0x700F2;
  static constexpr LONG kRefused = -4;
  static constexpr LONG kStoredAnswer = 4;

  CDataCached(CDataUnknown* owner, LONG key);
  // A freed record empties the shared styles of fields and boxes (CSharedFormatStyles), as a
  // stored value reaching a record does.
  ~CDataCached() override;

  // The references held on the record; the cache's own is one of them.
  LONG UseCount() { return RefCount().load(); }
  // Gives the record another object id; its container moves it.
  void Rekey(LONG key) { m_key = key; }

  // Whether the property is of a served style record and holds this record's values.
  virtual bool MatchesProp(XProperty* property) = 0;
  // A hash of the values MatchesProp compares exactly: the same for the record and for every
  // property it matches. A record that compares nothing exactly keeps zero.
  virtual size_t MatchHash() { return 0; }

  // Writers and copies reach a record through its data part, as every other stored object.
  XDataUnknown* QueryData() override { return this; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONGLONG GetKey64() override { return kNoKey64; }
  // Stored values reach the record unrecorded and unannounced.
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void Enumerate(XAction* visitor) override;

  // The target version of a writing pass; none means the current one.
  static DWORD TargetVersion(XAction* writer);

protected:
  // The record's values in the order of its stored form.
  virtual void WriteValues(XAction* writer) = 0;
  // One stored value; unknown ids are ignored.
  virtual void ReadValue(LONG valueId, const void* data, LONG length) = 0;
  // Reports the refusal of a value to the owner.
  void Refuse();
  bool ProjectLoading();

  // The property a variant refers to, or null.
  static XProperty* PropertyOf(const XVariant& value);
};

// Mixes values into a hash, for MatchHash and the hash of a matched property.
template <class... T>
size_t MixHash(T... values) {
  uint64_t hash = 14695981039346656037ull;
  ((hash = (hash ^ static_cast<uint64_t>(values)) * 1099511628211ull), ...);
  return static_cast<size_t>(hash);
}

// Reads one stored value of type T, when there is data.
template <class T>
bool ReadStored(const void* data, T& out) {
  if (!data) return false;
  std::memcpy(&out, data, sizeof out);
  return true;
}

}  // namespace vlx
