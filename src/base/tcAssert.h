// TC_ASSERT: "cannot happen" checks, fatal in debug builds; release builds take the fallback.
#pragma once

#include <cassert>

// Usage: TC_ASSERT(index < count, return -1);
#ifdef NDEBUG
#define TC_ASSERT(cond, fallback)                                                                            \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fallback;                                                                                        \
        }                                                                                                    \
    } while (0)
#else
// This is the debug form. assert stops the program when cond is false, so the fallback is reached
// only if assert is compiled out, yet it stays compiled in both builds. cond is evaluated twice
// here, once by assert, so it must have no side effects. The do/while(0) wrapper makes the macro a
// single statement, so it works after an unbraced if and needs the trailing semicolon.
#define TC_ASSERT(cond, fallback)                                                                            \
    do {                                                                                                     \
        assert(cond);                                                                                        \
        if (!(cond)) {                                                                                       \
            fallback;                                                                                        \
        }                                                                                                    \
    } while (0)
#endif
