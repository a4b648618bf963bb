#pragma once
// The objects a command works on: the elements of the target's iterator, or the target itself.
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace vlx {

class CCommandTargets {
public:
  explicit CCommandTargets(const XCommand& command);

  // The current element (null once the walk is over); Next moves on.
  XDataUnknown* Current() const { return m_current.get(); }
  void Next();

private:
  XPtr<XIterator> m_iterator;
  XPtr<XDataUnknown> m_current;
};

}  // namespace vlx
