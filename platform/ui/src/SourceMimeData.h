#pragma once
// A data source on the desktop's clipboard: its cached formats as they stand, its delayed formats
// listed and made by the source when a program first reads them.
#include <QMimeData>
#include <QStringList>

#include <map>
#include <memory>

#include "platform/ui/Clipboard.h"

class CSourceMimeData : public QMimeData {
public:
  explicit CSourceMimeData(std::unique_ptr<COleDataSource> source);
  ~CSourceMimeData() override;

  QStringList formats() const override;

protected:
  QVariant retrieveData(const QString& type, QMetaType kind) const override;

private:
  std::unique_ptr<COleDataSource> m_source;
  // Delayed formats by MIME type, and what each gave once asked (empty when it failed).
  std::map<QString, UINT> m_delayed;
  mutable std::map<QString, QByteArray> m_rendered;
};
