#pragma once
// Leak tracking paused around what a GL driver allocates and keeps for the process (Mesa's
// software renderer caches compiled shaders and contexts past their window), so LeakSanitizer
// reports only our own leaks. No-ops in a build without AddressSanitizer.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VORTANE_LSAN_DISABLE() __lsan_disable()
#define VORTANE_LSAN_ENABLE() __lsan_enable()
#else
#define VORTANE_LSAN_DISABLE() ((void)0)
#define VORTANE_LSAN_ENABLE() ((void)0)
#endif
