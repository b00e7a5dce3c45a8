#pragma once
// The X display going away (a logout, the display server restarted) ends the process at the
// next X call, with no return to the loop. Before it ends, the current application exit's saves
// run from the copies they keep for a thread that cannot reach the loop's state (the loop is
// inside the failed call), and the process ends with 1.
//
// Xlib has one such handler per process, and each toolkit that connects sets its own: call this
// after every connection is made (the window's, GTK's for the print dialog).
namespace lectern::rt {

void saveWhenTheDisplayIsLost();

}  // namespace lectern::rt
