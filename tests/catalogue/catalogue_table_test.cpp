#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "catalogue/command_catalogue.h"

namespace {

using catalogue::Background;
using catalogue::CommandButton;
using catalogue::CommandButtons;
using catalogue::Suffix;

TEST(CommandCatalogue, HoldsFiftyOneButtonsOfThreeWidths) {
  const auto& buttons = CommandButtons();
  ASSERT_EQ(buttons.size(), 51u);
  std::map<int, int> widths;
  std::set<std::string> names;
  for (const CommandButton& b : buttons) {
    ++widths[b.width];
    EXPECT_TRUE(names.insert(b.identifier).second) << "twice: " << b.identifier;
    EXPECT_EQ(std::string(b.identifier).rfind("Button_", 0), 0u) << b.identifier;
  }
  EXPECT_EQ(widths, (std::map<int, int>{{104, 37}, {216, 11}, {329, 3}}));
}

TEST(CommandCatalogue, TabOrdersAreThreeToThirtyTwoAndThirtyFourToFiftyFourInListOrder) {
  std::vector<int> orders;
  for (const CommandButton& b : CommandButtons()) orders.push_back(b.tab_order);
  std::vector<int> expected;
  for (int i = 3; i <= 54; ++i)
    if (i != 33) expected.push_back(i);
  EXPECT_EQ(orders, expected);
}

TEST(CommandCatalogue, ThreeButtonsPutAFixedCommandAndTheRestTheirCaption) {
  std::map<std::string, std::string> fixed;
  int caption_commands = 0;
  for (const CommandButton& b : CommandButtons()) {
    if (b.fixed_command)
      fixed[b.identifier] = b.Command();
    else
      caption_commands += b.Command() == b.caption;
  }
  EXPECT_EQ(caption_commands, 48);
  EXPECT_EQ(fixed,
            (std::map<std::string, std::string>{{"Button_ipscan", "sh /usr/bin/ipscan"},
                                                {"Button_linssid", "linssid-pkexec"},
                                                {"Button_bleachbitRoot", "pkexec bleachbit"}}));
}

TEST(CommandCatalogue, SuffixesColoursAndFontsGoToTheNamedButtonsOnly) {
  std::map<std::string, Suffix> special;
  std::set<std::string> green, parent_font;
  int plain = 0;
  for (const CommandButton& b : CommandButtons()) {
    if (b.suffix == Suffix::Plain)
      ++plain;
    else
      special[b.identifier] = b.suffix;
    if (b.background == Background::Green) green.insert(b.identifier);
    if (b.font == toolkit::FontSource::Parent) parent_font.insert(b.identifier);
  }
  EXPECT_EQ(plain, 43);
  EXPECT_EQ(special, (std::map<std::string, Suffix>{
                         {"Button_man", Suffix::Package},
                         {"Button_help", Suffix::Command},
                         {"Button_smartctl", Suffix::DriveLetter},
                         {"Button_hdparm", Suffix::DriveLetter},
                         {"Button_iftop", Suffix::ScanTime},
                         {"Button_nethogs", Suffix::ScanTime},
                         {"Button_ping", Suffix::IpAddress},
                         {"Button_traceroute", Suffix::InternetAddress},
                     }));
  EXPECT_EQ(green, (std::set<std::string>{"Button_hardinfo", "Button_ipscan", "Button_linssid",
                                          "Button_gparted", "Button_psensor", "Button_bleachbit",
                                          "Button_bleachbitRoot"}));
  EXPECT_EQ(parent_font, (std::set<std::string>{"Button_ping", "Button_traceroute"}));
}

TEST(CommandCatalogue, ButtonsStandOnTheGridInsideThePanelWithoutOverlapping) {
  const std::set<int> cell_lefts{24, 136, 249, 376, 488, 616, 728};
  // A button covering several cells ends where the last of them ends.
  const std::map<int, std::map<int, int>> right_edge{
      {104, {{24, 128}, {136, 240}, {249, 353}, {376, 480}, {488, 592}, {616, 720}, {728, 832}}},
      {216, {{24, 240}, {376, 592}, {616, 832}}},
      {329, {{24, 353}}},
  };
  const std::map<std::string, int> one_pixel_left{{"Button_keyboard", 23},
                                                  {"Button_bleachbit", 248}};
  const auto& buttons = CommandButtons();
  for (const CommandButton& b : buttons) {
    SCOPED_TRACE(b.identifier);
    const auto shifted = one_pixel_left.find(b.identifier);
    const int cell = shifted == one_pixel_left.end() ? b.left : b.left + 1;
    if (shifted != one_pixel_left.end()) {
      EXPECT_EQ(b.left, shifted->second);
    }
    EXPECT_TRUE(cell_lefts.count(cell));
    ASSERT_TRUE(right_edge.at(b.width).count(cell)) << "a wide button that leaves its group";
    EXPECT_EQ(cell + b.width, right_edge.at(b.width).at(cell));
    EXPECT_TRUE(b.top >= 40 && b.top <= 480 && b.top % 40 == 0) << "top " << b.top;
    EXPECT_LE(b.left + b.width, 1280);
    EXPECT_LE(b.top + catalogue::kButtonHeight, 624);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const CommandButton &a = buttons[i], &b = buttons[j];
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + catalogue::kButtonHeight <= b.top ||
                         b.top + catalogue::kButtonHeight <= a.top;
      EXPECT_TRUE(apart) << a.identifier << " overlaps " << b.identifier;
    }
}

TEST(CommandCatalogue, StatusMessagesNameTheCaptionAndTheButtonsSuffix) {
  const struct {
    const char* button;
    const char* message;
  } cases[] = {
      {"Button_man",
       "Befehl in \"man <Paket>\" geändert. Achtung! Für <Paket> einen gültigen Paket-Name "
       "editieren."},
      {"Button_ipscan", "Befehl in \"IP-Scanner\" geändert."},
      {"Button_linssid", "Befehl in \"LinSSID\" geändert."},
      {"Button_bleachbitRoot", "Befehl in \"bleachbit (root)\" geändert."},
      {"Button_sync", "Befehl in \"sync & watch -n 1 grep -e Dirty: /proc/meminfo\" geändert."},
      {"Button_BIOS", "Befehl in \"sudo dmidecode -t0 | grep -Ei \"BIOS boot|UEFI\"\" geändert."},
      {"Button_ping", "Befehl in \"ping <IP> -c 3\" geändert. IP-Adresse editieren!"},
      {"Button_traceroute",
       "Befehl in \"sudo traceroute <Internet-Adresse>\" geändert. Internet-Adresse editieren!"},
      {"Button_nethogs",
       "Befehl in \"sudo nethogs\" geändert. Beachte längere Scanzeit und evtl. Beinträchtigung "
       "des Netzwerkes!"},
      {"Button_nmap", "Befehl in \"nmap -sP 192.168.178.*\" geändert."},
      {"Button_sgdisk", "Befehl in \"sudo sgdisk --zap-all /dev/sd[x]\" geändert."},
      {"Button_smartctl",
       "Befehl in \"sudo smartctl -a /dev/sd[x]\" geändert. Laufwerksbuchstabe editieren!"},
      {"Button_help",
       "Befehl in \"help <Befehl>\" geändert. Achtung! Für <Befehl> einen gültigen Befehl-Name "
       "editieren."},
  };
  const auto& buttons = CommandButtons();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const auto row = std::find_if(buttons.begin(), buttons.end(), [&](const CommandButton& b) {
      return std::string(b.identifier) == c.button;
    });
    ASSERT_NE(row, buttons.end()) << "the catalogue has no such button";
    EXPECT_EQ(catalogue::SelectionMessage(*row), c.message);
  }
}

TEST(CommandCatalogue, HeadingLabelsStandOverTheirGroups) {
  std::map<std::string, std::pair<int, int>> places;
  for (const auto& l : catalogue::HeadingLabels()) places[l.caption] = {l.left, l.top};
  EXPECT_EQ(places, (std::map<std::string, std::pair<int, int>>{
                        {"System", {24, 16}},
                        {"Datenträger", {376, 16}},
                        {"Netzwerk", {616, 16}},
                        {"Abbruch Befehl zeitgesteuert", {376, 410}},
                    }));
}

}  // namespace
