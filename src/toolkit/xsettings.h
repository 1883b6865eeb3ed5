#pragma once

#include <cstddef>
#include <optional>

namespace toolkit {

// The whole-number window scale in `text` (the value of GDK_SCALE): digits only, from 1 to
// `largest`. Anything else is no scale.
std::optional<int> WindowScaleFromText(const char* text, int largest);

// The integer setting Gdk/WindowScalingFactor in the `size` bytes of an XSETTINGS manager's
// _XSETTINGS_SETTINGS property, where it is from 1 to `largest`. Every count and length in the
// bytes is checked against what is there: a list that is cut short, or a setting of an unknown
// type, gives no scale.
std::optional<int> WindowScaleFromXSettings(const unsigned char* data, std::size_t size,
                                            int largest);

}  // namespace toolkit
