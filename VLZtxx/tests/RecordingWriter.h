#pragma once
// A writing visitor that records what an object writes: each value's id with its bytes, each
// reference and child, against a chosen target version.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "vlx/XAction.h"

class CRecordingWriter : public vlx::XAction {
public:
  struct Value {
    LONG id;
    LONG length;
    std::vector<unsigned char> bytes;
  };

  explicit CRecordingWriter(std::optional<DWORD> version = std::nullopt) : m_version(version) {}

  // The byte size a value of the id's type takes, for `count` elements.
  static size_t SizeOf(LONG id, LONG count) {
    switch (id & 0xF) {
      case 0: return 1;
      case 1: return static_cast<size_t>(count);
      case 2: return 2;
      case 3: return 2 * static_cast<size_t>(count);
      case 4: case 10: return 4;
      case 5: return 4 * static_cast<size_t>(count);
      case 6: case 8: return 8;
      case 7: case 9: return 8 * static_cast<size_t>(count);
      case 11: return static_cast<size_t>(count);
      default: return 0;
    }
  }

  void VisitRef(vlx::XObj* object) override { refs.push_back(object); }
  void VisitValue(LONG id, const void* data, LONG length) override {
    Value value{id, length, {}};
    if (data && id >= 0) {
      const auto* bytes = static_cast<const unsigned char*>(data);
      value.bytes.assign(bytes, bytes + SizeOf(id, length));
    }
    values.push_back(std::move(value));
  }
  void VisitChild(vlx::XObj* object) override { children.push_back(object); }
  const DWORD* GetVersion() override { return m_version ? &*m_version : nullptr; }

  std::vector<LONG> Ids() const {
    std::vector<LONG> ids;
    for (const Value& value : values) ids.push_back(value.id);
    return ids;
  }
  template <class T>
  T As(LONG id) const {
    T out{};
    for (const Value& value : values)
      if (value.id == id && value.bytes.size() >= sizeof out) std::memcpy(&out, value.bytes.data(), sizeof out);
    return out;
  }

  std::vector<Value> values;
  std::vector<vlx::XObj*> refs;
  std::vector<vlx::XObj*> children;

private:
  std::optional<DWORD> m_version;
};
