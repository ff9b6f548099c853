// Fresh memory of tens of megabytes faults in a 4 KB page at a time when it
// is first written, and the faults (each zeroing its page) are slow on some
// machines: on several threads they run side by side.
#pragma once

#include <cstddef>

// Makes the pages of [data, data + bytes) present, on several threads where
// that pays. Contents are kept; advice only: where it is refused the pages
// fault in when written.
void PrefaultPages(void* data, std::size_t bytes);
