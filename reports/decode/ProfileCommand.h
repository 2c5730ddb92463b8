#pragma once

// skyvane32-decode --profile FILE: the profile as text on standard output and
// 0; for a file that cannot be read or is damaged, "FILE:LINE: reason" on
// standard error and 1.
int printProfile(const char* fileName);
