/*
 * Finds a window scale in two forms, a decimal text and the binary settings list of an XSETTINGS
 * manager. The list is walked from front to back by a cursor that checks the bytes left before
 * each step; settings other than the wanted one are read too, as their lengths alone tell where
 * the next begins. Both functions give nothing unless the number lies from 1 to the caller's
 * limit.
 */
#include "toolkit/xsettings.h"

#include <cstdint>
#include <cstring>

namespace toolkit {
namespace {

constexpr char kScaleSetting[] = "Gdk/WindowScalingFactor";

// Reads the XSETTINGS bytes in the byte order that their first byte names, never past their end.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool Skip(std::size_t n) {
    // pos_ never passes size_, so the subtraction cannot wrap round, as pos_ + n could for a large
    // n.
    if (n > size_ - pos_) return false;
    pos_ += n;
    return true;
  }
  bool Card8(std::uint32_t* value) { return Read(1, value); }
  bool Card16(std::uint32_t* value) { return Read(2, value); }
  bool Card32(std::uint32_t* value) { return Read(4, value); }
  // `n` bytes and the padding to the next multiple of four after them.
  bool Padded(std::size_t n, const unsigned char** bytes) {
    if (n > size_ - pos_) return false;
    *bytes = data_ + pos_;
    // For n = 23 this is (4 - 3) % 4 = 1; the outer % 4 gives 0, not 4, where n is a multiple of
    // four already.
    const std::size_t padding = (4 - n % 4) % 4;
    return Skip(n) && Skip(padding);
  }
  void SetMostSignificantFirst(bool msb_first) { msb_first_ = msb_first; }

 private:
  bool Read(std::size_t n, std::uint32_t* value) {
    if (n > size_ - pos_) return false;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Takes the most significant byte first in either order: the bytes 02 00, least significant
      // first, are read as 00, then 02, which gives 2.
      const std::uint32_t byte = data_[pos_ + (msb_first_ ? i : n - 1 - i)];
      v = (v << 8) | byte;
    }
    pos_ += n;
    *value = v;
    return true;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool msb_first_ = false;
};

enum SettingType : std::uint32_t { kInteger = 0, kString = 1, kColour = 2 };

}  // namespace

std::optional<int> WindowScaleFromText(const char* text, int largest) {
  if (!text || !*text) return std::nullopt;
  long value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    value = value * 10 + (*c - '0');
    // Leaving at the first value above the limit keeps `value` from growing with a long row of
    // digits.
    if (value > largest) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> WindowScaleFromXSettings(const unsigned char* data, std::size_t size,
                                            int largest) {
  if (!data) return std::nullopt;
  Reader in(data, size);
  std::uint32_t order, serial, count;
  if (!in.Card8(&order) || order > 1) return std::nullopt;
  in.SetMostSignificantFirst(order == 1);
  if (!in.Skip(3) || !in.Card32(&serial) || !in.Card32(&count)) return std::nullopt;

  std::optional<std::int32_t> found;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t type, name_length, last_change;
    const unsigned char* name = nullptr;
    if (!in.Card8(&type) || !in.Skip(1) || !in.Card16(&name_length) ||
        !in.Padded(name_length, &name) || !in.Card32(&last_change))
      return std::nullopt;
    std::uint32_t value;
    const unsigned char* text = nullptr;
    switch (type) {
      case kInteger:
        if (!in.Card32(&value)) return std::nullopt;
        // sizeof counts the closing zero, which the name in the bytes does not have. Of a setting
        // listed twice, the last value stays.
        if (name_length == sizeof kScaleSetting - 1 &&
            std::memcmp(name, kScaleSetting, name_length) == 0)
          found = static_cast<std::int32_t>(value);
        break;
      case kString:
        if (!in.Card32(&value) || !in.Padded(value, &text)) return std::nullopt;
        break;
      case kColour:
        if (!in.Skip(8)) return std::nullopt;
        break;
      default:
        return std::nullopt;
    }
  }
  // Read as signed, a value with the top bit set is negative and is refused here with 0.
  if (!found || *found < 1 || *found > largest) return std::nullopt;
  return static_cast<int>(*found);
}

}  // namespace toolkit
