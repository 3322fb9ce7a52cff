// Inside the platform layer only: the pointer's motion as the display reports it, for a
// desktop that does not let the program place the pointer (input.h).
#pragma once

void notePointerMotion(int dx, int dy);
