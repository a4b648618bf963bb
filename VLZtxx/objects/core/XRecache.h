#pragma once
// The mapper of a recaching pass: for each shared format record an object refers to, the record
// to refer to instead (the same one to keep it).
#include "vlx/XData.h"
#include "vlx/XPtr.h"

namespace vlx {

class CDataUnknown;

class XRecache {
public:
  virtual XDataUnknown* Recache(XDataUnknown* record) = 0;

protected:
  ~XRecache() = default;
};

// Replaces a held record by the mapper's answer; an empty reference or a null answer keeps it.
void RecacheRef(XRecache* mapper, XPtr<CDataUnknown>& held);

}  // namespace vlx
