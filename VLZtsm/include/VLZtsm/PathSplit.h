#pragma once
// Splitting a path into its folder and its last component. Local paths, remote names and URLs
// go through the same functions, so both "\" and "/" separate.
#include "platform/CString.h"

// The characters after the last separator; the whole path when there is none.
// False, with out unchanged, when either pointer is null.
bool GetFileName(const CString* path, CString* out);

// The characters up to and including the last separator; empty when there is none.
// False, with out unchanged, when either pointer is null.
bool GetFilePath(const CString* path, CString* out);
