#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>

#include "toolkit/exception_report.h"

namespace toolkit {

// Runs one handler. No exception leaves it: whatever escapes the handler is shown by the
// default exception report, and the program goes on with the next event.
template <class Handler>
void Dispatch(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException("Unknown exception");
  }
}

using ClickHandler = std::function<void(GtkWidget* sender)>;

// Connects a button's "clicked" signal to a handler that runs through Dispatch.
void ConnectClick(GtkWidget* button, ClickHandler handler);

// Connects a mouse click (press and release of button 1) on a widget with its own window.
void ConnectMouseClick(GtkWidget* widget, ClickHandler handler);

}  // namespace toolkit
