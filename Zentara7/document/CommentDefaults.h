#pragma once
// The properties a new comment starts with: a property selector that keeps a copy of every
// property of the kinds comment drawings carry, and lets every other property pass.
#include <map>

#include "vlx/XAction.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace Comment {

// The drawing type of comments.
constexpr LONG kDrawingType = 7;

class CDefaultProps : public IXPropSelector, public vlx::CObj {
public:
  CDefaultProps();

  LONG getPropIds(const EXProperty*& ids) override;
  // A property of a listed kind is kept (the last one of a kind wins); a null one or any other
  // is let through.
  bool preAnalyze(XProperty* property) override;

  // The kept property of the kind; null when none was seen.
  XProperty* Get(EXProperty kind) const;
  size_t GetCount() const { return m_kept.size(); }

private:
  const EXProperty* m_kinds = nullptr;
  LONG m_count = 0;
  std::map<EXProperty, XPtr<XProperty>> m_kept;
};

}  // namespace Comment
