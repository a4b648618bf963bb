#pragma once
// One whole build of a markup document: the style records, the box layout records, and the order
// in which the sections are written.
#include "sections/BoxLayouts.h"
#include "styles/CRecordTable.h"
#include "styles/StyleWriteContext.h"

namespace ZT4_WRITE {

class MarkupWriteContext : public StyleWriteContext {
public:
  using StyleWriteContext::StyleWriteContext;

  // The whole document; false when a part fails.
  bool WriteDocument();
  CRecordTable<ChCopLayoutInfo>& Layouts() { return m_layouts; }

private:
  CRecordTable<ChCopLayoutInfo> m_layouts;
};

}  // namespace ZT4_WRITE
