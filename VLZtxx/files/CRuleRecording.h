#pragma once
// The storage calls of one chart rule of a file before 7.0, held until the rule has ended: only
// then its group's condition tells which criteria the rule is to follow, and the calls are handed
// on under that criteria's id.
#include <string>
#include <vector>

#include "copy/XStorage.h"

namespace GV5 {

class CRuleRecording {
public:
  void Begin(LONG classId, LONG objectId);
  void Put(LONG key, const void* data, LONG count);
  // True when the rule itself has ended.
  bool End(LONG classId, LONG objectId);
  bool Active() const { return m_depth > 0; }

  LONG StoredId() const { return m_calls.empty() ? -1 : m_calls.front().b; }
  // The saved condition and the name that the rule's reference group gives (empty when none).
  std::vector<BYTE> GroupCondition() const { return groupValue(kConditionKey); }
  std::u16string GroupName() const;
  // Every call again, the rule under the id given.
  void Replay(vlx::XStorage& storage, LONG ruleId) const;

private:
  static constexpr LONG kConditionKey = 17, kNameKey = 3;
  enum class EKind { kBegin, kPut, kEnd };
  struct Call {
    EKind kind;
    LONG a, b;  // class and id, or key and count
    int depth;
    std::vector<unsigned long long> body;  // aligned for the objects that read values in place
    size_t bytes = 0;
  };
  std::vector<BYTE> groupValue(LONG key) const;

  std::vector<Call> m_calls;
  int m_depth = 0;
};

}  // namespace GV5
