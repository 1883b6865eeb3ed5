#pragma once

#include <glib-object.h>

#include <memory>

namespace toolkit {

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
// A g_malloc'd string that frees itself.
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
// One reference to a GObject, released when the owner goes.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct ListFree {
  void operator()(GList* list) const { g_list_free(list); }
};
// A GList whose cells (not the data they point to) are freed when the owner goes.
using ListPtr = std::unique_ptr<GList, ListFree>;

}  // namespace toolkit
