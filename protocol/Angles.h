#pragma once

// Angles are exchanged in radians and shown or typed in degrees, with pi
// taken as 3.14159 both ways, as everywhere in the program.
constexpr double degreesPerRadian = 57.295827908797776; // 180 / 3.14159
constexpr double radiansPerDegree = 0.017453277777777776; // 3.14159 / 180
