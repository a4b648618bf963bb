// Set-ups that older versions kept with narrow texts: the field table (1159), the field set-up
// log (1020) and the merges (1135) are read in that form and written again with wide texts.
#include "ZT5Wizard/CImportManager.h"
#include "import/manager/SettingsBlocks.h"

namespace {

constexpr int kFieldTablePid = 1159, kSetupLogPid = 1020, kMergesPid = 1135;
constexpr LONG kConvertedFlag = 2, kHashesFlag = 1;
constexpr EIPTarget kRefreshTarget = static_cast<EIPTarget>(100);

// Rewrites records laid out as the letters say, to the end of the block: L a long, B a byte,
// S a text, N a count of longs and the longs. False when a record is cut short.
bool Widen(CDataBuffer& narrow, const char* layout, CDataBuffer& wide) {
  CBlockReader reader(narrow);
  while (reader.Left() > 0) {
    for (const char* field = layout; *field; ++field) {
      int32_t number = 0;
      BYTE byte = 0;
      CString text;
      switch (*field) {
        case 'L':
          if (!reader.Long(number)) return false;
          AppendLong(wide, number);
          break;
        case 'B':
          if (!reader.Byte(byte)) return false;
          AppendByte(wide, byte);
          break;
        case 'S':
          if (!reader.NarrowText(text)) return false;
          wide.AppendString(text);
          break;
        case 'N':
          if (!reader.Long(number) || number < 0 || number > reader.Left() / 4) return false;
          AppendLong(wide, number);
          for (int32_t i = 0; i < number; ++i) {
            int32_t id = 0;
            reader.Long(id);
            AppendLong(wide, id);
          }
          break;
      }
    }
  }
  return true;
}

}  // namespace

void CImportManager::ConvertNonUnicodePids() {
  if (GetTarget() != kRefreshTarget) return;
  // The field table tells the forms apart: its first code letter is followed by a zero byte only
  // in the wide form. Without it, or in the wide form, there is nothing to convert.
  BYTE head[2] = {};
  if (GetParamBinary(kFieldTablePid, sizeof head, head, -1) < 2 || head[1] == 0) return;
  if (m_settingsProject) m_refreshFlags &= ~(kHashesFlag | kConvertedFlag);
  const struct {
    int pid;
    const char* layout;
  } blocks[] = {{kFieldTablePid, "SL"}, {kSetupLogPid, "LSLBLS"}, {kMergesPid, "LSN"}};
  for (const auto& block : blocks) {
    CDataBuffer narrow, wide;
    if (!narrow.LoadData(this, block.pid, -1)) continue;
    if (Widen(narrow, block.layout, wide)) wide.SaveData(this, block.pid, -1);
    else PutMessage(kMessageWarning, u"Settings stored by an older version are damaged and were not converted.", block.pid);
  }
  if (m_settingsProject) m_refreshFlags |= kConvertedFlag;
}
