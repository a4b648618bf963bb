#pragma once
// The project's default amount format (key 0), taken from the user's locale.
#include "charts/formats/CAmountFmt.h"

class XIFHolder;

namespace vlx {

class CAmountFmt0 : public CAmountFmt {
public:
  CAmountFmt0(CDataUnknown* owner, XIFHolder* holder);
};

}  // namespace vlx
