#pragma once
// A condition as an object stores it: the expression loaded from the stored bytes, or the bytes
// themselves when they do not load. Criteria and reports keep theirs this way.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "objects/core/CDataUnknown.h"

namespace vlx {

class CStoredCondition {
public:
  // Result code of a condition whose stored bytes do not load.
  static constexpr LONG kBadCondition = -7;

  struct Loaded {
    XPtr<CExpression> expression;
    bool invalid = false;
    std::vector<BYTE> bytes;  // as they will be stored
  };

  // Bytes that do not load are kept as they stand, so that saving loses nothing, and stand for the
  // constant false: a damaged condition must not select every box. The owner's project is told
  // with kBadCondition. No bytes stand for the absent expression.
  static Loaded Load(CDataUnknown& owner, const BYTE* data, LONG length, XPtr<CExpression> absent);
  // Records the change of the stored bytes under the value id; false when they are the same.
  static bool RecordChange(CDataUnknown& owner, LONG valueId, const std::vector<BYTE>& old, const std::vector<BYTE>& fresh);
};

}  // namespace vlx
