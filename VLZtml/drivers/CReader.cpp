#include "drivers/CReader.h"

#include <chrono>
#include <filesystem>

#include "document/CMarkupSchemaFile.h"
#include "sections/CReadContext.h"
#include "document/MarkupNames.h"
#include "VLZtxx/files/CFileReadBytes.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"

namespace ZTML {

namespace {

constexpr size_t kChunk = 65536;
// Documents and values past these sizes are refused while the input is copied, before anything is
// parsed. A value (an attribute or a text) never holds a '<', so a value past the parser's own
// limit shows as a stretch that long without one.
constexpr size_t kMaxDocument = size_t(256) << 20;
constexpr size_t kMaxValue = 10000000;

// False once the bytes make the document or one of its values too long.
bool withinLimits(const std::vector<BYTE>& chunk, size_t count, size_t total, size_t& sinceMarkup) {
  if (total + count > kMaxDocument) return false;
  for (size_t at = 0; at < count; ++at)
    if (chunk[at] == '<') sinceMarkup = 0;
    else if (++sinceMarkup > kMaxValue) return false;
  return true;
}

// Only a source over a file knows where the document lies.
std::u16string folderOf(XReadFilter* source) {
  const auto* file = source ? dynamic_cast<const CFileReadBytes*>(source->GetSource()) : nullptr;
  if (!file || file->GetPath().IsEmpty()) return {};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(ToUtf8(file->GetPath().str()), error);
  return error ? std::u16string() : std::u16string(FromUtf8(path.parent_path().string()).str());
}

}  // namespace

bool CReader::StartThread(std::thread& thread, std::function<void()> work) {
  try {
    thread = std::thread(std::move(work));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

CReader::CReader(XReadFilter* source, std::string schemaFolder, ThreadStarter start, int pollMilliseconds)
    : m_documentFolder(folderOf(source)), m_schemaFolder(std::move(schemaFolder)), m_pollMilliseconds(pollMilliseconds) {
  // An input that cannot be copied, or is too long, is never parsed: the reader ends at once with
  // a failure and reads no further.
  bool copied = true;
  try {
    std::vector<BYTE> chunk(kChunk);
    size_t sinceMarkup = 0;
    for (long got; copied && source && (got = source->Read(chunk.data(), static_cast<long>(kChunk))) > 0;) {
      copied = withinLimits(chunk, static_cast<size_t>(got), m_input.size(), sinceMarkup);
      if (copied) m_input.insert(m_input.end(), chunk.begin(), chunk.begin() + got);
    }
  } catch (const std::bad_alloc&) {
    copied = false;
  }
  if (!copied) {
    std::vector<BYTE>().swap(m_input);
    m_result = kFailed;
    m_done = true;
    return;
  }
  if (!start(m_thread, [this] { run(); })) {
    m_result = kFailed;
    m_done = true;
  }
}

CReader::~CReader() {
  m_cancel = true;
  request(&CReader::m_load);  // wakes the thread; the cancel flag ends it
  if (m_thread.joinable()) m_thread.join();
}

void CReader::request(bool CReader::*flag) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    this->*flag = true;
  }
  m_signal.notify_all();
}

bool CReader::waitDone(int milliseconds) {
  std::unique_lock<std::mutex> hold(m_lock);
  if (milliseconds < 0) {
    m_signal.wait(hold, [this] { return m_done; });
    return true;
  }
  return m_signal.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return m_done; });
}

int CReader::ReadInfo(CProjectFileInfo* info) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stopAfterLoad = true;
    m_load = true;
  }
  m_signal.notify_all();
  waitDone(-1);
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_result == 0 && m_markupLoaded && info) {
    info->flags |= CProjectFileInfo::kReadable;
    info->flags &= ~CProjectFileInfo::kMissing;
    info->fileType = eflMarkup;
    info->fileVersion = 0x100F2;
    info->key1 = info->key2 = info->key3 = -1;
    info->preview = {};
    info->productName = u"Zentara 4QX(or previous)";
  }
  return m_result;
}

int CReader::Read(vlx::XObj* target) {
  XPtr<XProject> project(dynamic_cast<XProject*>(target));
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  XBacking* backing = host ? host->getBacking() : nullptr;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_project = project.get();
    m_load = true;
    m_build = true;
  }
  m_signal.notify_all();
  bool cancelled = false;
  do {
    if (!cancelled && backing && backing->IsReaderAborted()) {
      cancelled = true;
      m_cancel = true;
      m_signal.notify_all();
    }
  } while (!waitDone(m_pollMilliseconds));
  std::lock_guard<std::mutex> hold(m_lock);
  m_project = nullptr;
  return cancelled ? kCancelled : m_result;
}

CReader::ERequest CReader::waitForRequest() {
  std::unique_lock<std::mutex> hold(m_lock);
  m_signal.wait(hold, [this] { return m_load || m_build || m_cancel; });
  if (m_cancel) return ERequest::kCancel;
  if (m_load) {
    m_load = false;
    return ERequest::kLoad;
  }
  m_build = false;
  return ERequest::kBuild;
}

void CReader::run() {
  try {
    prepare();
    for (bool going = true; going;) {
      switch (waitForRequest()) {
        case ERequest::kLoad: going = load(); break;
        case ERequest::kBuild: build(); going = false; break;
        case ERequest::kCancel: m_result = kCancelled; going = false; break;
        case ERequest::kNone: going = false; break;
      }
    }
  } catch (const ZT4::CReadCancelled&) {
    m_result = kCancelled;
  } catch (...) {
    if (m_result == 0) m_result = kFailed;
  }
  finish();
}

void CReader::prepare() {
  // Without the schema no document validates; the failure shows when a document is loaded.
  m_schema.Load(ZT4::SchemaPath(m_schemaFolder));
}

bool CReader::load() {
  if (!m_document.Parse(m_input.data(), m_input.size())) {
    m_result = kFailed;
    return false;
  }
  std::vector<BYTE>().swap(m_input);
  if (!m_document.Validate(m_schema)) {
    m_result = kInvalid;
    return false;
  }
  std::lock_guard<std::mutex> hold(m_lock);
  m_markupLoaded = true;
  m_result = 0;
  return !m_stopAfterLoad;
}

void CReader::build() {
  if (!m_markupLoaded) {
    m_result = kInvalid;
    return;
  }
  if (m_cancel) throw ZT4::CReadCancelled{};
  XProject* project = nullptr;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    project = m_project;
  }
  if (!project || !m_document.RegisterNamespace(ZT4::kPrefix, ZT4::kNamespace)) {
    m_result = kFailed;
    return;
  }
  ZT4::CReadContext context(m_document, m_cancel, project);
  context.SetDocumentFolder(m_documentFolder);
  context.Build();
}

void CReader::finish() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_result == 0 && !m_markupLoaded) m_result = kFailed;
  m_done = true;
  m_signal.notify_all();
}

}  // namespace ZTML
