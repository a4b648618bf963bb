#pragma once
// Drawing a picture into a rectangle of a device context, stretched or with its proportions kept
// (then fitted exactly and centred on the free axis).
#include "platform/CString.h"
#include "platform/ResModule.h"

class CDC;
class CRect;
class CXImgConvHelper;

bool g_fnDrawImage(CXImgConvHelper* picture, CDC* dc, const CRect& rect, bool keepAspect);
bool g_fnDrawLocalImage(const CString& path, CDC* dc, const CRect& rect, bool keepAspect);
// The resource picture (id, type, module; a null module searches the resource chain).
bool g_fnDrawResImage(UINT id, CDC* dc, const CRect& rect, LPCWSTR type, HMODULE module, bool keepAspect);
