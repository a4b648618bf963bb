#pragma once
// The planned field types that expressions are checked against, for libraries outside the
// expression engine.
#include "../../expression/CFieldTypesMap.h"
