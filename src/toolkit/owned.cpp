/*
 * Defines the one deleter that needs Xlib's header, calling XFree.
 */
#include "toolkit/owned.h"

#include <X11/Xlib.h>

namespace toolkit {

void XFreeDeleter::operator()(void* data) const { XFree(data); }

}  // namespace toolkit
