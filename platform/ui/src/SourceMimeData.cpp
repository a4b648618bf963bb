#include "SourceMimeData.h"

#include <QCoreApplication>

#include "MimeFormats.h"

CSourceMimeData::CSourceMimeData(std::unique_ptr<COleDataSource> source) : m_source(std::move(source)) {
  MimeDataOf(m_source->GetFormats(), this);
  for (const UINT format : m_source->GetDelayedFormats())
    if (const QString type = MimeOf(format); !type.isEmpty() && !QMimeData::hasFormat(type)) m_delayed[type] = format;
  // Delayed formats are drawn only while the program runs: the toolkit's teardown (a clipboard
  // manager taking over the contents) gets the cached ones.
  if (QCoreApplication* application = QCoreApplication::instance())
    QObject::connect(application, &QCoreApplication::aboutToQuit, this, [this] { m_source.reset(); });
}

CSourceMimeData::~CSourceMimeData() = default;

QStringList CSourceMimeData::formats() const {
  QStringList types = QMimeData::formats();
  for (const auto& entry : m_delayed) types.append(entry.first);
  return types;
}

QVariant CSourceMimeData::retrieveData(const QString& type, QMetaType kind) const {
  const auto delayed = m_delayed.find(type);
  if (delayed == m_delayed.end()) return QMimeData::retrieveData(type, kind);
  auto rendered = m_rendered.find(type);
  if (rendered == m_rendered.end()) {
    std::vector<BYTE> bytes;
    const bool made = m_source && m_source->OnRenderGlobalData(CLIPFORMAT(delayed->second), bytes);
    rendered = m_rendered.emplace(type, made ? MimeBytesOf(delayed->second, bytes) : QByteArray()).first;
  }
  if (rendered->second.isEmpty()) return QVariant();
  return rendered->second;
}
