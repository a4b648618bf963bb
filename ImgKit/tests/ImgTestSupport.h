#pragma once
// Fixtures and helpers that the ImgKit tests share.
#include <QImage>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Stream.h"

inline std::string FixturePath(const char* name) { return std::string(ZT_TESTDATA) + "/imgkit/" + name; }
inline CString FixtureW(const char* name) { return FromUtf8(FixturePath(name)); }

std::vector<BYTE> StreamContent(IStream* stream);
QImage ImageOf(const std::vector<BYTE>& bytes);
// Pixels as 0xRRGGBB, alpha ignored.
bool SamePixels(const QImage& a, const QImage& b);
