// Link records come from the comments of metafiles made elsewhere: reading one stays inside the
// record, and a link read back is written again as the same record.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ZTChart/text/HyperLinks.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/ReferenceDevice.h"

namespace {

class CCommentDevice : public CReferenceDevice {
public:
  void Comment(const uint8_t* data, size_t size) override { last.assign(data, data + size); }
  std::vector<uint8_t> last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  if (IXHLink* link = factory->CreateLink(size, data)) {
    CString argument;
    link->GetKind(argument);
    if (link->Load(size, data)) {
      CCommentDevice device;
      Gdiplus::Graphics graphics(&device);
      link->Save(&graphics);
      IXHLink* again = factory->CreateLink(device.last.size(), device.last.data());
      FuzzCheck(again && std::u16string(again->GetTarget()) == link->GetTarget(), "a link did not survive its record");
      again->Release();
    }
    link->Release();
  }
  factory->Release();
  return 0;
}
