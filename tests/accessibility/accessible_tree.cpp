/*
 * Reads names and searches the tree depth first, a parent before its children, holding what AT-SPI
 * hands over in owning pointers.
 */
#include "accessibility/accessible_tree.h"

namespace accessibility {

std::string Name(AtspiAccessible* node) {
  const toolkit::GCharPtr name(atspi_accessible_get_name(node, nullptr));
  return name ? name.get() : "";
}

Node Find(AtspiAccessible* node, const std::function<bool(AtspiAccessible*)>& match) {
  // `node` is only borrowed, so the result takes a reference of its own for Node to release.
  if (match(node)) return Node(static_cast<AtspiAccessible*>(g_object_ref(node)));
  const gint children = atspi_accessible_get_child_count(node, nullptr);
  for (gint i = 0; i < children; ++i) {
    const Node child(atspi_accessible_get_child_at_index(node, i, nullptr));
    if (!child) continue;
    if (Node found = Find(child.get(), match)) return found;
  }
  return nullptr;
}

}  // namespace accessibility
