#pragma once
// A whole PDF document from page metafiles held in memory, one page each, as the publisher
// writes it; for the programs that probe and measure the publisher outside a publishing run.
#include <cstdint>
#include <string>
#include <vector>

// The file, or empty when a page cannot be read. `compress`: Flate-encoded content streams;
// `embedFonts`: every text in a font program built from its glyph outlines; `compressImages`:
// JPEG photos, else Flate-coded ones.
std::string PdfFromMetafiles(const std::vector<std::vector<uint8_t>>& pages, bool compress, bool embedFonts = true,
                             bool compressImages = true);

// The same document from page metafile files, streamed into `output` page by page as the
// publisher writes it, through a temporary file that replaces `output` once it is whole; false
// when a page cannot be read or the file cannot be written.
bool PdfFileFromMetafiles(const std::vector<std::string>& pagePaths, const std::string& output, bool compress,
                          bool embedFonts = true, bool compressImages = true);
