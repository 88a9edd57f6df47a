#pragma once

#include <cstdint>

// The program's one random generator. Until Randomize is called it gives the same sequence on every run.
void Randomize();
// Uniform in 0 .. n - 1; 0 when n <= 0.
int32_t Aleatoire(int32_t n);
// Uniform in 0 .. 2147483646, for identities and temporary names.
int32_t AleatoireId();
