#include "ImgKit/ImgFetchers.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_lock;

std::map<CString, ImgFetcher>& Fetchers() {
  static std::map<CString, ImgFetcher> fetchers;
  return fetchers;
}

}  // namespace

void RegisterImgFetcher(const CString& scheme, ImgFetcher fetcher) {
  const std::lock_guard<std::mutex> hold(g_lock);
  Fetchers()[scheme] = std::move(fetcher);
}

const ImgFetcher* FindImgFetcher(const CString& scheme) {
  const std::lock_guard<std::mutex> hold(g_lock);
  const auto found = Fetchers().find(scheme);
  return found == Fetchers().end() ? nullptr : &found->second;
}
