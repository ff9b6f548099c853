// Fresh memory of tens of megabytes faults in a 4 KB page at a time when it
// is first written, and the faults (each zeroing its page) are slow on some
// machines: on several threads they run side by side. Memory of that size
// given back can be released in pieces ahead of its free.
#pragma once

#include <cstddef>

// Makes the pages of [data, data + bytes) present, on several threads where
// that pays. Contents are kept; advice only: where it is refused the pages
// fault in when written.
void PrefaultPages(void* data, std::size_t bytes);
// Gives the whole pages inside [data, data + bytes) back to the system, their
// contents lost: memory of hundreds of megabytes freed at once holds its
// thread for as long as tearing down every page takes, and released a piece
// at a time beforehand the free is quick. The range stays the caller's;
// advice only, where it is refused the free does the work.
void ReleasePages(void* data, std::size_t bytes);
