#include "files/earliest/CEarliestReader.h"

#include "files/ZTXHeader.h"
#include "orgdata/HostAbort.h"

namespace ZTX {
namespace {

constexpr WORD kOpenAll = 0x4001, kGroupNumbers = 0x1FFF;

// What a stream without a header says of itself.
void resetInfo(CProjectFileInfo& info) {
  info.ResetHead();
  info.flags = 4;
  info.fileType = 1;
  info.fileVersion = 0x100F2;
  info.productName = u"Zentara 4QX(or previous)";
}

}  // namespace

CEarliestReader::CEarliestReader(XProject* project, XChSubChart* subChart, const BYTE* stream, size_t length)
    : m_stream(stream),
      m_length(length),
      m_state(project, subChart),
      m_contents(m_state),
      m_fields(m_state),
      m_tree(m_state),
      m_layouts(m_state),
      m_boxes(m_state, m_tree, m_layouts),
      m_free(m_state, m_tree) {
  m_state.streamEnd = stream + length;
  m_handlers = {
      {0x03, [this](const CRecord& r) { m_contents.Contents(r); }},
      {0x05, [this](const CRecord& r) { m_fields.Handle(r); }},
      {0x06, [this](const CRecord& r) { m_tree.Handle(r, m_boxes); }},
      {0x09, [this](const CRecord& r) { m_contents.Titles(r); }},
      {0x0A, [this](const CRecord& r) { m_layouts.Handle(r); }},
      {0x0B, [this](const CRecord& r) { m_contents.Fonts(r); }},
      {0x0E, [this](const CRecord& r) { m_free.Handle(r); }},
      {0x12, [this](const CRecord& r) { m_contents.AuxLines(r, m_tree); }},
      {0x16, [this](const CRecord& r) { m_contents.Backgrounds(r); }},
  };
}

const CEarliestReader::CHandler* CEarliestReader::handlerOf(WORD groupTag) const {
  const auto found = m_handlers.find(groupTag & kGroupNumbers);
  return found == m_handlers.end() ? nullptr : &found->second;
}

int CEarliestReader::Read() {
  try {
    for (m_state.walk = 0; m_state.walk < 3; ++m_state.walk) walk();
  } catch (const CReadFailure& failure) {
    return failure.code;
  }
  return 0;
}

void CEarliestReader::walk() {
  const CHandler top = [this](const CRecord& r) { topLevel(r); };
  const CHandler* current = &top;
  std::vector<const CHandler*> saved;
  m_state.openGroups.clear();
  CRecordWalk records(m_stream, m_length);
  for (CRecord record; records.Next(record);) {
    if (m_state.walk < 2 && vlx::ReaderAborted(m_state.project)) throw CReadFailure{kAborted};
    if (m_state.pictures.Active()) {
      m_state.pictures.Take(record);
      continue;
    }
    if (!IsGroupWord(record.tag)) {
      (*current)(record);
      continue;
    }
    const CHandler* own = handlerOf(record.tag);
    if (!IsGroupClose(record.tag)) {
      m_state.openGroups.push_back(record.tag);
      if (own) saved.push_back(current), current = own;
      (*current)(record);
      continue;
    }
    (*current)(record);
    if (own && !saved.empty()) current = saved.back(), saved.pop_back();
    if (!m_state.openGroups.empty()) m_state.openGroups.pop_back();
  }
  if (records.Broken()) Damaged();
}

void CEarliestReader::topLevel(const CRecord& record) {
  const int walk = m_state.walk;
  switch (record.tag) {
    case kOpenAll:
      if (walk == 0) resetInfo(m_state.info);
      break;
    case 0x0001:
      if (walk == 0 && (Word(record, 0) > record.length || Word(record, 2) != 0)) Damaged();
      break;
    case 0x0002:
      if (walk == 1 && (Word(record, 0) > record.length || (Word(record, 2) != 2 && Word(record, 2) != 4))) Damaged();
      break;
    case 0x0003:
      if (walk == 1) NeedsFixedSize(record);
      break;
    case kHeaderTag:
      if (walk == 1)
        m_state.headerFlags = ReadHeaderBody(record.body, record.length, m_state.info, EHeaderRead::kWholeFile);
      break;
    default: break;
  }
}

}  // namespace ZTX
