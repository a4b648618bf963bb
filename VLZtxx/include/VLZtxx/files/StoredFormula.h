#pragma once
// A field formula kept as the bytes of the project format's formula record, as other libraries
// carry it: turned into a formula of the project, with the field it reads looked up there.
#include "platform/Types.h"

class XProject;
class CFormulaStyle;

// Bytes that hold no formula, and a formula of a field the project does not define, give the
// function ef6None; nothing is read beyond `length`.
void XGetStoredFormula(XProject* project, LONG length, const void* bytes, CFormulaStyle& formula);
