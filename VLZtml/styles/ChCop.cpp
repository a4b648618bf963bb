#include "styles/ChCop.h"

#include "styles/StyleWriteContext.h"

namespace ZT4_WRITE {

xmlNodePtr ChCop::AppendRecord(StyleWriteContext& context, xmlNodePtr section, const char* name,
                               std::string_view indent) const {
  xmlNodePtr element = context.AddChild(section, name, indent);
  context.SetAttribute(element, "id", m_id);
  return element;
}

}  // namespace ZT4_WRITE
