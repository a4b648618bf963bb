#pragma once
// The factory defaults of the kinds that hold data rather than looks (drawings, fields, groups,
// tables, second-generation layouts); the look kinds are in DesignDefaults.cpp.
#include <map>

#include "vlx/XProperty.h"

class XProject;

namespace vlx {

class CDataCached;

using DesignFiller = void (*)(XProject* project, XProperty* property);

const std::map<LONG, DesignFiller>& DataDefaultFillers();
// The project's record of the class with key 0, or null.
CDataCached* DefaultRecord(XProject* project, LONG classId);

}  // namespace vlx
