// Waiting until the display server has handled what this program sent it.
#pragma once

// Sends every pending window request and, on X11, waits for a reply that
// comes only after the server handled them; elsewhere it only sends them.
void SyncWithDisplay();
