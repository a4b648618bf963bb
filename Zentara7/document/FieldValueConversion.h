#pragma once
// A field value carried into a field of another type.
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

// The value as the destination field takes it: a number becomes money (the empty money beyond
// money's range), money a number, and into any type but a picture or a date a value becomes the
// source's text in its format; empty where no conversion fits.
XVariant ConvertForField(const XVariant& source, XChFieldVal* from, XChFieldVal* to);
