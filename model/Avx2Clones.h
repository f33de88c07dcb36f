#pragma once

// A function whose loops vectorise is built twice on x86-64, for the baseline and for AVX2, and
// the loader picks the one the machine runs. AVX2 alone, without FMA: every operation rounds as
// it does in the baseline build.
// GCC only: Clang 14 does not resolve a cloned function called from another file.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__) && !defined(__clang__)
#define VELKOTVAR_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELKOTVAR_AVX2_CLONES
#endif
