#pragma once
// Fetchers that the host registers for address schemes the image library does not speak itself
// (it fetches http and https). A fetch runs on the thread that asked for the picture, from its
// event loop, and gives the picture's bytes, at most the limit, or false with the reason.
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

using ImgFetcher = std::function<bool(const CString& address, size_t limit, std::vector<BYTE>& bytes, CString& reason)>;

// The scheme in small letters ("ftp"); a later fetcher for the scheme replaces the earlier one.
void RegisterImgFetcher(const CString& scheme, ImgFetcher fetcher);
// The fetcher of the scheme, or null.
const ImgFetcher* FindImgFetcher(const CString& scheme);
