#include <QTextCursor>

#include "richtext/RtfFormats.h"
#include "ZTChart/richtext/RtfReader.h"
#include "ZTChart/richtext/RtfWriter.h"
#include "ZTChart/text/RichEditDocument.h"

// The controls' marks and the stored text's marks are the same properties.
static_assert(int(kRichProtected) == int(rtf::kProtected) && int(kRichKerning) == int(rtf::kKerning) &&
              int(kRichSpacing) == int(rtf::kSpacing) && int(kRichCharSet) == int(rtf::kCharSet));

namespace {

class CRtfCodec : public IRichTextCodec {
public:
  bool Read(std::string_view rtf, QTextCursor& at) override { return rtf::CRtfReader().Insert(rtf, at); }
  std::string Write(const QTextDocument& document, int from, int to) override { return rtf::WriteRtf(document, from, to); }
};

}  // namespace

void RegisterRichEditCodec() {
  static CRtfCodec codec;
  static const bool registered = (AfxSetRichTextCodec(&codec), true);
  (void)registered;
}
