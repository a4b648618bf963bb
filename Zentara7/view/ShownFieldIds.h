#pragma once
// The field definitions a box shows: those of its layout (a multi-record box's inner-record
// layout), or all of the project's when it has none.
#include <vector>

#include "platform/Types.h"

class XChPosition;
class XProject;

std::vector<LONG> ShownFieldIds(XChPosition* box, XProject* project);
