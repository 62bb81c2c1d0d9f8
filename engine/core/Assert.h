#pragma once
// ENGINE_ASSERT: a broken invariant of the program (not bad content or input, which is logged and
// survived). Active in debug and test builds; the message says what broke and how to fix it.

#include <cstdio>
#include <cstdlib>

#if defined(NDEBUG) && !defined(VORTANE_ASSERTS)
#define ENGINE_ASSERT(cond, message) ((void)0)
#else
#define ENGINE_ASSERT(cond, message)                                                              \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, #cond, \
                         message);                                                                \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
#endif
