#pragma once
// How the type changes of field definitions reach the data objects that hold expressions: each
// hands the changes to its expressions, which re-type themselves or drop removed fields. Other
// objects do not implement the hook and ignore the changes; boxes, people, box layouts and design
// lists, with everything below them, are not asked at all.
#include <map>

#include "VLZtsm/ITypeChange.h"
#include "vlx/XObj.h"

namespace vlx {

// Field definitions (their roots) mapped to their type-change records.
using CTypeChangeMap = std::map<XObj*, expression::ITypeChange*>;  // the shape CExpression::ChangeTypes takes

class XTypeChangeHook {
public:
  virtual void ApplyTypeChanges(const CTypeChangeMap& changes) = 0;

protected:
  ~XTypeChangeHook() = default;
};

}  // namespace vlx
