#include "files/CRuleRecording.h"

#include <cstring>

#include "VLZtxx/ClassIds.h"
#include "files/PackedInt.h"

namespace GV5 {
namespace {

constexpr LONG kPackedType = 10;

size_t BodySize(LONG key, LONG count) {
  if ((key & 15) == kPackedType) return sizeof(LONG);
  const ValueShape shape = ShapeOf(key);
  if (count <= 0) return 0;
  return shape.counted ? static_cast<size_t>(count) * static_cast<size_t>(shape.size) : static_cast<size_t>(shape.size);
}

}  // namespace

void CRuleRecording::Begin(LONG classId, LONG objectId) { m_calls.push_back({EKind::kBegin, classId, objectId, ++m_depth, {}, 0}); }

void CRuleRecording::Put(LONG key, const void* data, LONG count) {
  Call call{EKind::kPut, key, count, m_depth, {}, data ? BodySize(key, count) : 0};
  call.body.assign((call.bytes + 7) / 8, 0);
  if (call.bytes) std::memcpy(call.body.data(), data, call.bytes);
  m_calls.push_back(std::move(call));
}

bool CRuleRecording::End(LONG classId, LONG objectId) {
  m_calls.push_back({EKind::kEnd, classId, objectId, m_depth, {}, 0});
  return --m_depth == 0;
}

// A value of the first reference group directly inside the rule.
std::vector<BYTE> CRuleRecording::groupValue(LONG key) const {
  bool inGroup = false;
  for (const Call& call : m_calls) {
    if (call.kind == EKind::kBegin && call.depth == 2) inGroup = call.a == vlx::kRefGroupClass;
    if (call.kind == EKind::kEnd && call.depth == 2 && inGroup) break;
    if (inGroup && call.kind == EKind::kPut && call.depth == 2 && call.a == key) {
      const auto* bytes = reinterpret_cast<const BYTE*>(call.body.data());
      return std::vector<BYTE>(bytes, bytes + call.bytes);
    }
  }
  return {};
}

std::u16string CRuleRecording::GroupName() const {
  const std::vector<BYTE> bytes = groupValue(kNameKey);
  std::u16string name(bytes.size() / 2, u'\0');
  if (!name.empty()) std::memcpy(name.data(), bytes.data(), name.size() * 2);
  return name;
}

void CRuleRecording::Replay(vlx::XStorage& storage, LONG ruleId) const {
  for (const Call& call : m_calls) {
    const LONG id = call.depth == 1 ? ruleId : call.b;
    switch (call.kind) {
      case EKind::kBegin: storage.BeginObject(call.a, id, true); break;
      case EKind::kPut: storage.PutValue(call.a, call.bytes ? call.body.data() : nullptr, call.b); break;
      case EKind::kEnd: storage.EndObject(call.a, id, true); break;
    }
  }
}

}  // namespace GV5
