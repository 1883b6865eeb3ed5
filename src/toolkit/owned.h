#pragma once

// Owners of what GLib, GObject, Pango, cairo and Xlib hand out: each frees its object, when it
// goes, with the call that the object's library names for it.

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace toolkit {

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
// A g_malloc'd string.
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
// One reference to a GObject.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct BytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
// One reference to a block of bytes.
using BytesPtr = std::unique_ptr<GBytes, BytesUnref>;

struct ListFree {
  void operator()(GList* list) const { g_list_free(list); }
};
// A GList whose cells (not the data they point to) are freed.
using ListPtr = std::unique_ptr<GList, ListFree>;

struct FontFree {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using FontPtr = std::unique_ptr<PangoFontDescription, FontFree>;

struct AttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
// One reference to a list of Pango attributes.
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListUnref>;

struct FontMetricsUnref {
  void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};
using FontMetricsPtr = std::unique_ptr<PangoFontMetrics, FontMetricsUnref>;

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// A cairo drawing context.
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

// Xlib's header is read only where Xlib is used, so that its macros (None, Bool, ...) stay out
// of every file that includes this one: XFree is called in owned.cpp.
struct XFreeDeleter {
  void operator()(void* data) const;
};
// What Xlib hands out to be freed with XFree, such as a window property's data.
using XDataPtr = std::unique_ptr<unsigned char, XFreeDeleter>;

}  // namespace toolkit
