/*
 * Runs the program on buses of the test's own and reads its window as a screen reader does,
 * through AT-SPI. The fixture starts the buses, points the environment at them and only then
 * starts the client library and fetches the desktop object; where a piece of this is not to be
 * had, it skips the test. The test waits for the program's application object, then follows the
 * relations from the text fields to their labels and back, and checks that the instructions are
 * read from their start.
 */
#include <atspi/atspi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "accessibility/accessibility_bus.h"
#include "accessibility/accessible_tree.h"
#include "accessibility/bridge_modules.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/wait.h"
#include "toolkit/owned.h"

namespace {

using namespace std::chrono_literals;
using accessibility::Find;
using accessibility::Name;
using accessibility::Node;
using toolkit::GCharPtr;
using toolkit::GObjectPtr;

// TRUE frees the elements' storage with the array, but not the objects that the elements point to;
// Related releases those itself.
struct ArrayFree {
  void operator()(GArray* array) const { g_array_free(array, TRUE); }
};

// The end offset -1 asks for the text to its end. An object without the text interface gives the
// same "" as one whose text is empty.
std::string Text(AtspiAccessible* node) {
  const GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(node));
  if (!text) return "";
  const GCharPtr all(atspi_text_get_text(text.get(), 0, -1, nullptr));
  return all ? all.get() : "";
}

// The objects that `node` has the relation `type` to.
std::vector<Node> Related(AtspiAccessible* node, AtspiRelationType type) {
  std::vector<Node> targets;
  const std::unique_ptr<GArray, ArrayFree> relations(
      atspi_accessible_get_relation_set(node, nullptr));
  if (!relations) return targets;
  for (guint i = 0; i < relations->len; ++i) {
    // Takes each relation over from the array before looking at its type, so that those passed
    // over are released as well.
    const GObjectPtr<AtspiRelation> relation(g_array_index(relations.get(), AtspiRelation*, i));
    if (atspi_relation_get_relation_type(relation.get()) != type) continue;
    for (gint t = 0; t < atspi_relation_get_n_targets(relation.get()); ++t)
      targets.emplace_back(atspi_relation_get_target(relation.get(), t));
  }
  return targets;
}

std::vector<std::string> Names(const std::vector<Node>& nodes) {
  std::vector<std::string> names;
  for (const Node& node : nodes) names.push_back(Name(node.get()));
  return names;
}

bool IsText(AtspiAccessible* node) {
  return atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_TEXT;
}

class ScreenReader : public ::testing::Test {
 protected:
  void SetUp() override {
    const accessibility::BridgeModules bridge = accessibility::ToolkitBridge();
    // GTEST_SKIP returns from SetUp and gtest then leaves out the test's body, so the later steps
    // can count on the earlier ones.
    for (const std::string& path : bridge.files) {
      if (::access(path.c_str(), R_OK) != 0)
        GTEST_SKIP() << "the toolkit's accessibility module " << path << " is missing (packages "
                     << bridge.packages << ")";
    }
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
    bus_ = std::make_unique<accessibility::AccessibilityBus>();
    if (!bus_->Up()) GTEST_SKIP() << "no AT-SPI environment: " << bus_->Problem();
    // The program and this test find the same accessibility bus, whatever an earlier session
    // left on the X server's root window.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->SessionAddress().c_str(), 1);
    ::setenv("AT_SPI_BUS_ADDRESS", bus_->AccessibilityAddress().c_str(), 1);
    // A GTK_MODULES inherited from the surrounding session is removed where the toolkit needs
    // none, so that the program does not load what it names.
    if (bridge.gtk_modules.empty())
      ::unsetenv("GTK_MODULES");
    else
      ::setenv("GTK_MODULES", bridge.gtk_modules.c_str(), 1);
    ::unsetenv("NO_AT_BRIDGE");
    // atspi_init gives 0 when it has started the library and 1 when it was started before; both
    // will do.
    if (atspi_init() > 1) GTEST_SKIP() << "the AT-SPI client library did not start";
    desktop_.reset(atspi_get_desktop(0));
    GError* raw = nullptr;
    // The count itself is not used: the call is there for the error it reports if the registry
    // cannot be reached.
    atspi_accessible_get_child_count(desktop_.get(), &raw);
    if (raw) {
      const accessibility::ErrorPtr error(raw);
      GTEST_SKIP() << "the AT-SPI registry does not answer: " << error->message;
    }
  }

  // The running program's application object, once its accessibility bridge has registered it.
  Node WaitForApplication(pid_t pid) {
    Node found;
    testing_support::WaitFor(
        [&] {
          // Searches the whole tree anew at each attempt, as the program registers at a moment of
          // its own. The process id tells it from other applications on the bus. If the time runs
          // out, `found` is empty and the caller has to check it.
          found = Find(desktop_.get(), [&](AtspiAccessible* node) {
            return atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_APPLICATION &&
                   atspi_accessible_get_process_id(node, nullptr) == static_cast<guint>(pid);
          });
          return found != nullptr;
        },
        15s);
    return found;
  }

  // Members are destroyed in reverse order: desktop_ is released before bus_ ends the buses, and
  // guard_ goes last.
  testing_support::ScriptPathGuard guard_;
  std::unique_ptr<accessibility::AccessibilityBus> bus_;
  Node desktop_;
};

TEST_F(ScreenReader, CommandLineAndInstructionsAreNamedByTheirLabelsAndReadFromTheStart) {
  e2e::Program program(e2e::DefaultPath());
  const Node application = WaitForApplication(program.Pid());
  ASSERT_TRUE(application) << "the running program never appeared on the accessibility bus";
  EXPECT_EQ(Name(application.get()), "knopfwerk");
  // Everything is built before the window is shown; the window must be there to be read.
  ASSERT_TRUE(testing_support::WaitFor(
      [&] { return atspi_accessible_get_child_count(application.get(), nullptr) > 0; }, 10s));

  // Found by role and content, not by name, so a field that lost its label is still found and
  // fails in the check of its name below.
  const Node command_line = Find(application.get(), [](AtspiAccessible* node) {
    return IsText(node) && Text(node) == "man man";
  });
  ASSERT_TRUE(command_line) << "no text field holding \"man man\"";
  // Compares the whole list, so a second label on the field fails as a missing one does.
  EXPECT_EQ(Names(Related(command_line.get(), ATSPI_RELATION_LABELLED_BY)),
            std::vector<std::string>{"Befehl:"});

  const Node instructions = Find(application.get(), [](AtspiAccessible* node) {
    return IsText(node) && Text(node).find(" Das Programm ist eine") != std::string::npos;
  });
  ASSERT_TRUE(instructions) << "no text box holding the instructions";
  EXPECT_EQ(Names(Related(instructions.get(), ATSPI_RELATION_LABELLED_BY)),
            std::vector<std::string>{"Anleitung"});
  const GObjectPtr<AtspiText> text(atspi_accessible_get_text_iface(instructions.get()));
  ASSERT_TRUE(text);
  EXPECT_EQ(atspi_text_get_caret_offset(text.get(), nullptr), 0)
      << "a reader would start at the last line";

  // The other direction, which a screen reader follows from the label.
  for (const auto& [label, control] :
       {std::pair<std::string, const Node*>{"Befehl:", &command_line},
        {"Anleitung", &instructions}}) {
    SCOPED_TRACE(label);
    // The role is checked as well as the name, because the text field labelled by this object may
    // carry the same name.
    const Node node = Find(application.get(), [&](AtspiAccessible* n) {
      return atspi_accessible_get_role(n, nullptr) == ATSPI_ROLE_LABEL && Name(n) == label;
    });
    ASSERT_TRUE(node) << "no label " << label;
    const std::vector<Node> targets = Related(node.get(), ATSPI_RELATION_LABEL_FOR);
    // Must stop the test on failure, as targets[0] below needs an element to be there.
    ASSERT_EQ(targets.size(), 1u);
    // Compares the objects, not their names or texts, so another field that looks the same does
    // not pass.
    EXPECT_EQ(targets[0].get(), control->get()) << "the label names another object";
  }
}

}  // namespace
