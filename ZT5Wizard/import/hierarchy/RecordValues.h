#pragma once
// A record's value of a field, read where the field's owner kind keeps it: a person field at the
// office's person, an office field at the office, a computed field at the box that shows the
// office's record.
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"

XPtr<XChFieldVal> OfficeFieldVal(XChOffice* office, XChFieldDef* field);
// The value's text form; empty without a value.
CString OfficeFieldText(XChOffice* office, XChFieldDef* field);
