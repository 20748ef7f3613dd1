#pragma once
// Catches the X server's errors about our own window instead of letting Xlib end the process:
// a window destroyed by another program (a window manager's "kill", a session ending) makes
// every later swap fail with BadDrawable, which by default prints and exits with status 1.
// With the guard, the window reads as lost and the app can quit cleanly. The same holds when the
// connection to the X server itself goes (the server drops the client, or ends).
struct SDL_Window;

namespace hl::x11 {

// Installs the handler when SDL's video runs on X11 (no-op otherwise, or when installed).
void GuardWindowErrors();
// Keeps the process alive when the connection of `window`'s display goes (Xlib would exit).
void GuardConnection(SDL_Window* window);
// An error about a window or drawable has arrived since the guard was installed, or the
// connection was lost.
bool WindowLost();
bool ConnectionLost();
// SDL_DestroyWindow, then waits for the server's answers while the guard still holds, so an
// error about an already-destroyed window cannot reach Xlib's default handler at shutdown.
void DestroyWindow(SDL_Window* window);
void ClearWindowLost();

}  // namespace hl::x11
