#pragma once
// The engine's own serializer module: templates, project files, viewer files.
#include "VLZtxx/files/XSerializer.h"

namespace vlx {

class CSerializerModule final : public XSerializerModule {
public:
  static constexpr DWORD kEntryCount = 12;
  CSerializerModule();
  ~CSerializerModule() override;

private:
  XSerializerEntry m_entries[kEntryCount];
};

}  // namespace vlx
