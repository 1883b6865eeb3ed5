/*
 * Checks how the window scale is read from text, from the bytes of an XSETTINGS property, and from
 * a live X server. The Settings builder produces the bytes; ScaleIn hands them straight to the
 * parser, while the Gtk2XSettingsManager fixture publishes them on a window that owns the settings
 * selection and asks for the resulting scale. The parsers answer with an empty optional where
 * there is no usable scale, whereas the desktop query falls back to 1.
 */
#include "toolkit/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "support/toolkit_probe.h"
#include "toolkit/window_scale.h"

// Xlib's macros (None, Bool, ...) come last, after everything they could clash with.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

// The upper limit handed to every reading; the tables test both sides of it with 25 and 26.
constexpr int kLargest = 25;

// The bytes of an XSETTINGS property, put together as a manager writes them.
class Settings {
 public:
  // Lays down the 12-byte header: byte order and padding at 0, serial at 4, count at 8. msb_ has
  // to be set before the first Card32, which writes in that order.
  explicit Settings(bool msb_first = false) : msb_(msb_first) {
    bytes_ = {static_cast<unsigned char>(msb_first ? 1 : 0), 0, 0, 0};
    Card32(7);  // serial
    Card32(0);  // the count, set as settings are added
  }
  Settings& Integer(const std::string& name, std::uint32_t value) {
    Head(0, name);
    Card32(value);
    return Count();
  }
  // The stated length leaves out the padding: "Adwaita" is stated as 7 bytes but takes up 8.
  Settings& String(const std::string& name, const std::string& value) {
    Head(1, name);
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return Count();
  }
  // A colour's value is four 16-bit channels, 8 bytes, so it needs no padding.
  Settings& Colour(const std::string& name) {
    Head(2, name);
    for (int i = 0; i < 8; ++i) bytes_.push_back(0xff);
    return Count();
  }
  // The count as a hostile manager may state it.
  Settings& StateCount(std::uint32_t count) {
    // Remembered as well as written, so a setting added later counts on from the stated number.
    count_ = count;
    Put32(8, count);
    return *this;
  }
  // Returns a copy, so the bytes outlive the temporary builder that the tables chain their calls
  // on.
  std::vector<unsigned char> Bytes() const { return bytes_; }
  std::vector<unsigned char>& Raw() { return bytes_; }

 private:
  // Writes what precedes the value in every type: type, a zero byte, 16-bit name length, padded
  // name, serial. "Gdk/WindowScalingFactor" has 23 characters, so its head takes 4 + 24 + 4 = 32
  // bytes.
  void Head(unsigned char type, const std::string& name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    const auto n = static_cast<std::uint16_t>(name.size());
    if (msb_) {
      bytes_.push_back(n >> 8);
      bytes_.push_back(n & 0xff);
    } else {
      bytes_.push_back(n & 0xff);
      bytes_.push_back(n >> 8);
    }
    Padded(name);
    Card32(3);  // last change serial
  }
  // Pads the whole buffer to a multiple of 4, which pads this text correctly because each text
  // starts on such a boundary.
  void Padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  // Grows the buffer first, since Put32 overwrites bytes that must already exist.
  void Card32(std::uint32_t v) {
    bytes_.resize(bytes_.size() + 4);
    Put32(bytes_.size() - 4, v);
  }
  // The value 2 becomes 02 00 00 00 with the least significant byte first, and 00 00 00 02 with
  // shifts of 24, 16, 8 and 0.
  void Put32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes_[at + i] = static_cast<unsigned char>(v >> (msb_ ? 24 - 8 * i : 8 * i));
  }
  Settings& Count() {
    StateCount(count_ + 1);
    return *this;
  }
  bool msb_;
  std::uint32_t count_ = 0;
  std::vector<unsigned char> bytes_;
};

// For no bytes it still allocates one, because malloc(0) may return null; the length passed on
// stays 0.
std::optional<int> ScaleIn(const std::vector<unsigned char>& bytes) {
  // Exactly as long as the bytes, so that the sanitizer sees any read past them.
  auto* copy = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
  std::copy(bytes.begin(), bytes.end(), copy);
  const std::optional<int> scale = toolkit::WindowScaleFromXSettings(copy, bytes.size(), kLargest);
  std::free(copy);
  return scale;
}

// Digits alone are accepted, leading zeros included. 4294967298 is 2^32 + 2, which would pass for
// 2 if it were cut to 32 bits.
TEST(WindowScaleText, OnlyAWholeNumberFromOneToTheLargestIsAScale) {
  const struct {
    const char* text;
    std::optional<int> scale;
  } cases[] = {
      {"1", 1},           {"2", 2},   {"3", 3},    {"02", 2},
      {"25", 25},         {"26", {}}, {"0", {}},   {"", {}},
      {"-2", {}},         {"+2", {}}, {"2.0", {}}, {"1.5", {}},
      {" 2", {}},         {"2 ", {}}, {"2x", {}},  {"99999999999999999999999", {}},
      {"4294967298", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(toolkit::WindowScaleFromText(c.text, kLargest), c.scale);
  }
  // Null is what getenv returns for a variable that is not set.
  EXPECT_EQ(toolkit::WindowScaleFromText(nullptr, kLargest), std::nullopt);
}

TEST(WindowScaleXSettings, IsTheIntegerSettingInEitherByteOrderAmongOthers) {
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    std::optional<int> scale;
  } cases[] = {
      {"alone", Settings().Integer("Gdk/WindowScalingFactor", 2).Bytes(), 2},
      {"most significant byte first", Settings(true).Integer("Gdk/WindowScalingFactor", 3).Bytes(),
       3},
      {"after a string, a colour and another integer",
       Settings()
           .String("Net/ThemeName", "Adwaita")
           .Colour("Gtk/Colour")
           .Integer("Xft/DPI", 196608)
           .Integer("Gdk/WindowScalingFactor", 2)
           .String("Gtk/FontName", "Sans 10")
           .Bytes(),
       2},
      {"a name that only begins like it",
       Settings().Integer("Gdk/WindowScalingFactorX", 2).Bytes(),
       {}},
      {"as a string", Settings().String("Gdk/WindowScalingFactor", "2").Bytes(), {}},
      {"no settings", Settings().Bytes(), {}},
      {"scale 1", Settings().Integer("Gdk/WindowScalingFactor", 1).Bytes(), 1},
      {"scale 0", Settings().Integer("Gdk/WindowScalingFactor", 0).Bytes(), {}},
      {"scale -2", Settings().Integer("Gdk/WindowScalingFactor", 0xfffffffe).Bytes(), {}},
      {"scale beyond the largest", Settings().Integer("Gdk/WindowScalingFactor", 26).Bytes(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScaleIn(c.bytes), c.scale);
  }
}

// What a hostile or broken manager may publish: every count and length is checked against the
// bytes that are there, so nothing is read past them (the sanitizer build sees each read).
TEST(WindowScaleXSettings, HostileBytesGiveNoScaleAndAreNeverReadPastTheirEnd) {
  // 48 bytes, which the offsets below rely on: count at 8, type at 12, name length at 14, name
  // from 16, serial at 40, value at 44.
  const std::vector<unsigned char> good = Settings().Integer("Gdk/WindowScalingFactor", 2).Bytes();
  // Overwrites in place and never grows the copy, so the patch must fit inside the 48 bytes.
  auto with = [&](std::size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> out = good;
    for (std::size_t i = 0; i < bytes.size(); ++i) out[at + i] = bytes[i];
    return out;
  };
  auto cut = [&](std::size_t size) {
    return std::vector<unsigned char>(good.begin(), good.begin() + size);
  };
  Settings long_string;
  long_string.String("Net/ThemeName", "x").Integer("Gdk/WindowScalingFactor", 2);
  // The string's length (after its 4-byte head, 16-byte padded name and serial) as 2^32 - 1.
  std::vector<unsigned char> huge_string = long_string.Bytes();
  // Rounding this length up to a multiple of 4 in 32 bits would wrap to 0.
  for (int i = 0; i < 4; ++i) huge_string[12 + 4 + 16 + 4 + i] = 0xff;
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty", {}},
      {"only the byte order", {0}},
      {"the header cut short", cut(11)},
      {"an unknown byte order", with(0, {2})},
      {"more settings stated than there are", with(8, {2, 0, 0, 0})},
      {"2^32 - 1 settings stated", with(8, {0xff, 0xff, 0xff, 0xff})},
      {"a name longer than the bytes", with(14, {0xff, 0xff})},
      {"the name cut short", cut(20)},
      {"the value cut short", cut(good.size() - 1)},
      {"an unknown type", with(12, {7})},
      {"a string 2^32 - 1 bytes long", huge_string},
  };
  // The whole list has to hold together: with two settings stated and one present, the valid scale
  // at the front is refused too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScaleIn(c.bytes), std::nullopt);
  }
}

// A selection owner of the test's own plays the desktop's XSETTINGS manager on the test's X
// server; GDK_SCALE is unset for it, and put back afterwards. The GTK 2 build's own reading.
class Gtk2XSettingsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = testing_support::ScaleLeftToTheToolkit()) GTEST_SKIP() << *why;
    environment_.Unset("GDK_SCALE");
    // Never mapped; it exists to own the selection and carry the property.
    owner_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  }
  // Also runs after a skip in SetUp, when owner_ is still 0.
  void TearDown() override {
    if (owner_ == 0) return;  // skipped before it made one
    XSetSelectionOwner(display_, Atom("_XSETTINGS_S0"), None, CurrentTime);
    XDestroyWindow(display_, owner_);
    XSync(display_, False);
  }
  ::Atom Atom(const char* name) { return XInternAtom(display_, name, False); }
  void Publish(const std::vector<unsigned char>& bytes, int format = 8,
               const char* type = "_XSETTINGS_SETTINGS") {
    const int items = static_cast<int>(bytes.size()) / (format / 8);
    XChangeProperty(display_, owner_, Atom("_XSETTINGS_SETTINGS"), Atom(type), format,
                    PropModeReplace, bytes.data(), items);
    // Claimed after the property is written, so that the selection never points at a window
    // without its settings. The sync makes the server handle both before a test asks for the
    // scale.
    XSetSelectionOwner(display_, Atom("_XSETTINGS_S0"), owner_, CurrentTime);
    XSync(display_, False);
  }
  int Scale() { return toolkit::DesktopWindowScale(gdk_screen_get_default(), kLargest); }

  // Initialised when the fixture is constructed, before SetUp, so GDK must have opened its display
  // by then.
  Display* display_ = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window owner_ = 0;
  testing_support::ScopedEnvironment environment_;
};

TEST_F(Gtk2XSettingsManager, ItsScaleIsTakenWhereGdkScaleSaysNone) {
  EXPECT_EQ(Scale(), 1) << "no manager, no GDK_SCALE";
  Publish(Settings().Integer("Gdk/WindowScalingFactor", 2).Bytes());
  EXPECT_EQ(Scale(), 2);
  environment_.Set("GDK_SCALE", "3");
  EXPECT_EQ(Scale(), 3) << "GDK_SCALE goes first";
  // The value 2 published above is still on the server, so an unusable variable falls through to
  // it and not to 1.
  environment_.Set("GDK_SCALE", "0");
  EXPECT_EQ(Scale(), 2) << "a GDK_SCALE that is no scale leaves the desktop's";
}

TEST_F(Gtk2XSettingsManager, APropertyOfAnotherFormatOrTypeOrAGoneOwnerGivesOne) {
  std::vector<unsigned char> bytes = Settings().Integer("Gdk/WindowScalingFactor", 2).Bytes();
  Publish(bytes, 32);
  EXPECT_EQ(Scale(), 1) << "32-bit items";
  Publish(bytes, 8, "STRING");
  EXPECT_EQ(Scale(), 1) << "of type STRING";
  // The valid settings still begin the block and the count still says one, so the zeros after them
  // belong to no setting.
  std::vector<unsigned char> big(70000, 0);
  std::copy(bytes.begin(), bytes.end(), big.begin());
  Publish(big);
  EXPECT_EQ(Scale(), 1) << "larger than any desktop's settings";
  // Puts valid settings back, so that the missing owner is what the last check depends on.
  Publish(bytes);
  XDestroyWindow(display_, owner_);
  XSync(display_, False);
  // Destroying the old window gave up the selection and its property. The new one owns nothing; it
  // gives TearDown a live window to destroy.
  owner_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(Scale(), 1) << "the owner gone";
}

}  // namespace
