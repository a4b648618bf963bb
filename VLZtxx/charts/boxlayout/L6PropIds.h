#pragma once
// The property kinds of an element of a second-generation box-content layout. The code holds a
// class selector in its upper 16 bits (0 item, 1 cell, 2 layout) and the element's item type in
// its lower 16 bits; a code without a list gives null and 0.
#include "vlx/XProperty.h"

extern "C" {
LONG XGetL6PropIds(LONG code, const EXProperty** ids);
}
