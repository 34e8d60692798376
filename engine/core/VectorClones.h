#pragma once
// Straight loops the compiler builds more than once, with the choice made
// once at load by what the processor has, so the game still runs on machines
// without the wider instruction set.
//
// ENGINE_VECTOR_CLONES before a definition makes the compiler build the same
// code twice: for the plain x86-64 set and for AVX2. Good for loops it
// vectorises on its own; integer arithmetic comes out the same in both.
//
// ENGINE_PLAIN_VERSION and ENGINE_WIDE_VERSION mark two definitions of one
// function with their own bodies: the plain one for every x86-64, the wide
// one for x86-64-v3 (AVX2, FMA, BMI2), compiled only where
// ENGINE_WIDE_VERSIONS is 1. For code written in 256-bit vectors, which the
// plain set would only emulate, slowly: the plain body takes a scalar loop
// instead. The compiler fuses multiply-adds in the wide one, so float results
// may differ between the two in the last bit: good for sound, not for
// anything compared exactly.
//
// GCC on x86-64 only (the wide versions from GCC 12, the first to pick by
// x86-64 level); plain code elsewhere. Not under ThreadSanitizer: the choice
// is made by the loader before its runtime starts, which it does not survive.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ENGINE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ENGINE_VECTOR_CLONES
#endif

#if defined(__GNUC__) && __GNUC__ >= 12 && defined(__x86_64__) && !defined(__clang__) && \
    !defined(__SANITIZE_THREAD__)
#define ENGINE_WIDE_VERSIONS 1
#define ENGINE_PLAIN_VERSION __attribute__((target("default")))
#define ENGINE_WIDE_VERSION __attribute__((target("arch=x86-64-v3")))
#else
#define ENGINE_WIDE_VERSIONS 0
#define ENGINE_PLAIN_VERSION
#endif
