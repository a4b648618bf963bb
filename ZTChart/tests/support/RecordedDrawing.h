#pragma once
// A drawing recorded into an enhanced metafile through the device layer, and the records read
// back: the texts with their device-pixel bounds, and the kinds of records in order.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"

struct CRecordedDrawing {
  struct Text {
    std::u16string text;
    RECTL bounds;  // device pixels at 96 dpi
  };
  std::vector<uint8_t> emf;
  std::vector<CEmfPlayer::Record> records;
  std::vector<Text> texts;

  // Records what draw does on a graphics in inches.
  explicit CRecordedDrawing(const std::function<void(Gdiplus::Graphics&)>& draw) {
    CEmfRecorder recorder(CEmfRecorder::ScreenReference());
    {
      Gdiplus::Graphics g(&recorder);
      g.SetPageUnit(Gdiplus::UnitInch);
      draw(g);
    }
    emf = recorder.Finish();
    CEmfPlayer::Records(emf.data(), emf.size(), records);
    texts = TextsOf(emf, records);
  }
  // The wide texts among the records of an enhanced metafile.
  static std::vector<Text> TextsOf(const std::vector<uint8_t>& emf, const std::vector<CEmfPlayer::Record>& records) {
    std::vector<Text> texts;
    for (const CEmfPlayer::Record& record : records) {
      if (record.type != 84) continue;  // EXTTEXTOUTW
      const uint8_t* data = emf.data() + record.offset;
      Text text;
      std::memcpy(&text.bounds, data + 8, sizeof text.bounds);
      uint32_t chars = 0, offset = 0;
      std::memcpy(&chars, data + 44, 4);
      std::memcpy(&offset, data + 48, 4);
      for (uint32_t i = 0; i < chars; ++i) text.text += char16_t(data[offset + 2 * i] | data[offset + 2 * i + 1] << 8);
      texts.push_back(text);
    }
    return texts;
  }
  size_t Count(uint32_t type) const {
    size_t n = 0;
    for (const CEmfPlayer::Record& record : records) n += record.type == type;
    return n;
  }
  // The texts drawn, joined in drawing order.
  std::u16string AllText() const {
    std::u16string all;
    for (const Text& t : texts) all += t.text;
    return all;
  }
};
