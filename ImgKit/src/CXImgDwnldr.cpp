#include "CXImgDwnldr.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "CXImgDwnldrHlpr.h"
#include "ImgKit/ImgFetchers.h"
#include "ImgKit/IZtStreamMgr.h"
#include "StreamBytes.h"

namespace {

CString FromQt(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }

HRESULT ResultOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::NoError: return S_OK;
    case QNetworkReply::ConnectionRefusedError: return INET_E_CANNOT_CONNECT;
    case QNetworkReply::HostNotFoundError: return INET_E_RESOURCE_NOT_FOUND;
    // Our own aborts are never reported, so a cancelled reply is one that stalled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return INET_E_CONNECTION_TIMEOUT;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError: return INET_E_OBJECT_NOT_FOUND;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError: return INET_E_UNKNOWN_PROTOCOL;
    default: return INET_E_DOWNLOAD_FAILURE;
  }
}

bool IsHttpError(QNetworkReply* reply) { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400; }

bool IsWebScheme(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

}  // namespace

CXImgDwnldr::Limits& CXImgDwnldr::DownloadLimits() {
  static Limits limits;
  return limits;
}

CXImgDwnldr::~CXImgDwnldr() { DetachReply(); }

// The reply forgets this downloader; an unfinished one is aborted and goes with the event loop
// or with its network manager.
void CXImgDwnldr::DetachReply() {
  if (!m_reply) return;
  QNetworkReply* reply = m_reply;
  m_reply = nullptr;
  QObject::disconnect(reply, nullptr, nullptr, nullptr);
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

void CXImgDwnldr::Open(const CString& text, QNetworkAccessManager* network) {
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()));
  if (url.isValid() && FindImgFetcher(FromQt(url.scheme()))) {
    OnStartBinding();
    m_fetch = std::make_unique<QObject>();
    QTimer::singleShot(0, m_fetch.get(), [this, text] { Fetch(text); });
    return;
  }
  if (!url.isValid() || !IsWebScheme(url)) return OnStopBinding(INET_E_UNKNOWN_PROTOCOL, u"Only http and https addresses are fetched");
  if (!network) return OnStopBinding(E_FAIL, u"No event loop runs on this thread");
  const Limits& limits = DownloadLimits();
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(limits.maxRedirects);
  request.setTransferTimeout(limits.stallTimeoutMs);
  OnStartBinding();
  m_reply = network->get(request);
  QObject::connect(m_reply, &QNetworkReply::redirected, m_reply, [this](const QUrl& to) {
    if (!IsWebScheme(to)) Fail(INET_E_UNKNOWN_PROTOCOL, u"Redirected away from http and https");
  });
  QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this] {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!IsHttpError(m_reply) && length.isValid() && length.toULongLong() > DownloadLimits().maxBytes) Fail(INET_E_DOWNLOAD_FAILURE, u"The picture is larger than the download limit");
  });
  QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { OnDataAvailable(); });
  QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { OnFinished(); });
}

void CXImgDwnldr::Fetch(const CString& text) {
  // The run is under way: its context goes with the event loop, whatever the helper does next.
  m_fetch.release()->deleteLater();
  const QUrl url(QString::fromUtf16(text.GetString(), text.GetLength()));
  const ImgFetcher* fetcher = FindImgFetcher(FromQt(url.scheme()));
  std::vector<BYTE> bytes;
  CString reason;
  const size_t limit = DownloadLimits().maxBytes;
  if (!fetcher || !(*fetcher)(text, limit, bytes, reason)) return Fail(INET_E_DOWNLOAD_FAILURE, reason);
  if (bytes.size() > limit) return Fail(INET_E_DOWNLOAD_FAILURE, u"The picture is larger than the download limit");
  if (!imgkit::WriteAllBytes(m_helper.Target(), bytes.data(), bytes.size()))
    return Fail(STG_E_INSUFFICIENTMEMORY, u"The downloaded picture could not be stored");
  OnStopBinding(S_OK, CString());
}

void CXImgDwnldr::OnStartBinding() { m_helper.OnStartBinding(); }

// The body of an HTTP error is not the picture and is not kept.
bool CXImgDwnldr::OnDataAvailable() {
  if (!m_reply->isOpen()) return true;
  const QByteArray data = m_reply->readAll();
  if (IsHttpError(m_reply)) return true;
  if (uint64_t(m_copied) + data.size() > DownloadLimits().maxBytes) {
    Fail(INET_E_DOWNLOAD_FAILURE, u"The picture is larger than the download limit");
    return false;
  }
  if (!imgkit::WriteAllBytes(m_helper.Target(), reinterpret_cast<const BYTE*>(data.constData()), size_t(data.size()))) {
    Fail(STG_E_INSUFFICIENTMEMORY, u"The downloaded picture could not be stored");
    return false;
  }
  m_copied += ULONG(data.size());
  return true;
}

void CXImgDwnldr::OnFinished() {
  if (!OnDataAvailable()) return;
  const QNetworkReply::NetworkError error = m_reply->error();
  const CString text = error == QNetworkReply::OperationCanceledError ? CString(u"The download stalled")
                       : error == QNetworkReply::NoError               ? CString()
                                                                        : FromQt(m_reply->errorString());
  DetachReply();
  OnStopBinding(ResultOf(error), text);
}

void CXImgDwnldr::Fail(HRESULT hr, const CString& error) {
  DetachReply();
  OnStopBinding(hr, error);
}

void CXImgDwnldr::OnStopBinding(HRESULT hr, const CString& error) { m_helper.OnStopBinding(hr, error); }
