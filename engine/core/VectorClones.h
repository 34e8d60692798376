#pragma once
// Markers for straight loops the compiler should build twice: once for the
// plain x86-64 set and once for a wider one, with the choice made once at load
// by what the processor has, so the game still runs on machines without it.
//
// ENGINE_VECTOR_CLONES adds an AVX2 clone. Integer arithmetic comes out the
// same in both clones.
// ENGINE_FMA_CLONES adds an x86-64-v3 clone (AVX2, FMA, BMI2): the compiler
// fuses multiply-adds there, so float results may differ from the plain clone
// in the last bit. Good for sound, not for anything compared exactly.
//
// GCC on x86-64 only; plain code elsewhere. Not under ThreadSanitizer: the
// choice is made by the loader before its runtime starts, which it does not
// survive.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ENGINE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#if __GNUC__ >= 12  // the first to pick clones by x86-64 level
#define ENGINE_FMA_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ENGINE_FMA_CLONES ENGINE_VECTOR_CLONES
#endif
#else
#define ENGINE_VECTOR_CLONES
#define ENGINE_FMA_CLONES
#endif
