#include "files/CSerializerModule.h"

#include "files/GV5Reader.h"
#include "files/GV5Writer.h"
#include "files/ZTSTemplate.h"
#include "files/ZTXReader.h"
#include "files/ZTXWriter.h"

namespace vlx {

CSerializerModule::CSerializerModule() {
  const XSerializerEntry entries[kEntryCount] = {
      {14, u".ztxt", 4, &ZTS::CReader::Create, &ZTS::CWriter::Create},
      {10, u".ztxt", 4, &ZTS::CReader::Create, &ZTS::CWriter::Create},
      {6, u".ztxt", 4, &ZTS::CReader::Create, &ZTS::CWriter::Create},
      {2, u".zts", 4, &ZTS::CReader::CreateEarliest, nullptr},
      {1, u".ztx", 10, &ZTX::CReader::Create, &ZTX::CWriter::Create},
      {5, u".ztx", 10, &ZTX::CReader::Create, &ZTX::CWriter::Create},
      {9, u".ztx", 10, &ZTX::CReader::Create, &ZTX::CWriter::Create},
      {13, u".ztx", 10, &ZTX::CReader::Create, &ZTX::CWriter::Create},
      {15, u".glx", 56, &GV5::CReader::Create, &GV5::CWriter::Create},
      {11, u".glx", 56, &GV5::CReader::Create, &GV5::CWriter::Create},
      {7, u".glx", 56, &GV5::CReader::Create, &GV5::CWriter::Create},
      {3, u".gv", 1, nullptr, nullptr},
  };
  for (DWORD i = 0; i < kEntryCount; ++i) m_entries[i] = entries[i];
  count = kEntryCount;
  this->entries = m_entries;
}

CSerializerModule::~CSerializerModule() {
  for (XSerializerEntry& entry : m_entries) entry = XSerializerEntry{};
}

}  // namespace vlx
