#pragma once
// The host's backing service, reached through XIFHolder::getBacking: the host's template folders
// and its answer whether a running load is to stop.
#include <utility>

#include "platform/CString.h"
#include "vlx/XDataIO.h"

class XBacking {
public:
  // The folder that holds templates of the type; false when the host keeps none.
  virtual bool GetTemplatesPath(ETemplateType type, CString& path, bool create) = 0;
  // True once the user (possibly on another thread) asked the running load to stop.
  virtual bool IsReaderAborted() = 0;
  // The (id, index) keys of the host's project entries of a kind with their count; a stripped
  // save leaves out those of kind 1. Hosts that keep none answer 0.
  virtual int GetKeyPairs(int /*kind*/, const std::pair<int, int>** pairs) {
    if (pairs) *pairs = nullptr;
    return 0;
  }

protected:
  ~XBacking() = default;
};
