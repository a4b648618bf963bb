#pragma once
// Fetches one URL asynchronously through Qt Network on the calling thread's event loop and
// copies what arrives into the helper's target stream. Http and https are fetched, and the schemes
// the host registered a fetcher for (ImgFetchers.h); a reply above the size cap or one that stalls
// longer than the time-out fails.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

class CXImgDwnldrHlpr;
class QNetworkAccessManager;
class QNetworkReply;

// Moniker results of failed bindings.
constexpr HRESULT INET_E_CANNOT_CONNECT = static_cast<HRESULT>(0x800C0004u);
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005u);
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = static_cast<HRESULT>(0x800C0006u);
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = static_cast<HRESULT>(0x800C000Bu);
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = static_cast<HRESULT>(0x800C000Du);

class CXImgDwnldr {
public:
  struct Limits {
    ULONG maxBytes = 64u << 20;
    int stallTimeoutMs = 30000;
    int maxRedirects = 10;
  };
  // The limits every download uses; tests shorten them.
  static Limits& DownloadLimits();

  explicit CXImgDwnldr(CXImgDwnldrHlpr& helper) : m_helper(helper) {}
  // Aborts a binding that still runs; no notification follows.
  ~CXImgDwnldr();
  CXImgDwnldr(const CXImgDwnldr&) = delete;
  CXImgDwnldr& operator=(const CXImgDwnldr&) = delete;

  // Starts the binding. A URL that cannot be fetched ends at once with the stop notification.
  void Open(const CString& url, QNetworkAccessManager* network);

private:
  void OnStartBinding();
  // False when the download failed; this downloader may then be gone.
  bool OnDataAvailable();
  void OnFinished();
  // The last thing each handler does: the helper may destroy this downloader.
  void OnStopBinding(HRESULT hr, const CString& error);
  void Fail(HRESULT hr, const CString& error);
  void DetachReply();
  // A registered fetcher's run, from the event loop.
  void Fetch(const CString& url);

  CXImgDwnldrHlpr& m_helper;
  QPointer<QNetworkReply> m_reply;
  ULONG m_copied = 0;
  // Lives while a registered fetcher's run waits for the event loop.
  std::unique_ptr<QObject> m_fetch;
};
