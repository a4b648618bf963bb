#pragma once
// The markup-format library: the serializer module it offers the project-file layer, and its
// module handles.
#include "VLZtxx/files/XSerializer.h"
#include "platform/ResModule.h"

extern "C" {
// A new module listing the markup format's entries; the caller destroys it.
XSerializerModule* EnumSerializers();
// The module the library's texts come from: the localised one when it was found.
HINSTANCE getVLZtmlResInst();
HINSTANCE getVLZtmlDllInst();
}
