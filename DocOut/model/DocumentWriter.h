#pragma once
// Writes a Word document model as a WordprocessingML package (.docx).
#include <string>

#include "model/WordDocument.h"

namespace docx {

// False with the reason when it cannot be written. The whole file or nothing: an existing file at the path is kept when writing fails.
bool SaveDocument(const CWordDocument& document, const std::string& path, std::string& error);

}  // namespace docx
