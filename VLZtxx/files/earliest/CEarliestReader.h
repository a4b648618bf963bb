#pragma once
// Reads the contents of a project record stream of the earliest layout, which holds the chart
// as records rather than as an embedded copy. Every walk runs over the whole stream: the first
// builds the tables (fonts, backgrounds, field definitions, the position index), the second
// creates and fills the objects, the last resolves what names objects across groups.
#include <functional>
#include <map>
#include <vector>

#include "files/earliest/CBoxLayouts.h"
#include "files/earliest/CBoxRecords.h"
#include "files/earliest/CChartContents.h"
#include "files/earliest/CFieldDefRecords.h"
#include "files/earliest/CFreeObjects.h"
#include "files/earliest/CPositionTree.h"
#include "files/earliest/CReadState.h"

namespace ZTX {

class CEarliestReader {
public:
  static constexpr int kAborted = 11;

  CEarliestReader(XProject* project, XChSubChart* subChart, const BYTE* stream, size_t length);

  // 0, or the code of the failure; the project then holds what was read before it.
  int Read();
  const CProjectFileInfo& Info() const { return m_state.info; }

private:
  using CHandler = std::function<void(const CRecord&)>;

  void walk();
  void topLevel(const CRecord& record);
  const CHandler* handlerOf(WORD groupTag) const;

  const BYTE* m_stream;
  size_t m_length;
  CReadState m_state;
  CChartContents m_contents;
  CFieldDefRecords m_fields;
  CPositionTree m_tree;
  CBoxLayouts m_layouts;
  CBoxRecords m_boxes;
  CFreeObjects m_free;
  std::map<WORD, CHandler> m_handlers;
};

}  // namespace ZTX
