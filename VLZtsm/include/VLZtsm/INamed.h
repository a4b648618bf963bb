#pragma once
// The field-like objects of the field dialogs, for libraries outside the expression engine.
#include "../../expression/INamed.h"
