// A round trip to the X server after the pending requests.
#include "platform/DisplaySync.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// Both public functions borrow Qt's own xcb connection and leave X alone when there is none, as
// without a QGuiApplication or on another platform plugin. One asks the server about a window
// manager before it sets the focus itself; the other flushes and waits for a reply.
xcb_connection_t* X11Connection() {
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc, so they need free rather than delete.
struct FreeCheckReply {
  void operator()(void* reply) const { std::free(reply); }
};

// A running window manager names its check window on the root window.
bool WindowManagerRuns(xcb_connection_t* connection) {
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks only for an existing atom: the answer is XCB_ATOM_NONE when no client has interned
  // the name.
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeCheckReply> atom(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE)
    return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::unique_ptr<xcb_get_property_reply_t, FreeCheckReply> property(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
  return property && xcb_get_property_value_length(property.get()) > 0;
}

}  // namespace

void FocusWithoutWindowManager(WId window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || window == 0 || WindowManagerRuns(connection))
    return;
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window), XCB_CURRENT_TIME);
  xcb_flush(connection);
}

void SyncWithDisplay() {
  QCoreApplication::processEvents();  // the window system's pending requests go out
  xcb_connection_t* connection = X11Connection();
  if (!connection)
    return;
  xcb_flush(connection);
  // The server handles one connection's requests in order, so this reply proves the earlier ones
  // were handled; its content is dropped.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
