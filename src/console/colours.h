#pragma once
// The sixteen text-mode colours by name, as setColours takes them.

namespace ba::colour {

constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Cyan = 3;
constexpr int Red = 4;
constexpr int Magenta = 5;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int LightBlue = 9;
constexpr int LightGreen = 10;
constexpr int LightCyan = 11;
constexpr int LightRed = 12;
constexpr int LightMagenta = 13;
constexpr int Yellow = 14;
constexpr int White = 15;

// Added to a foreground colour: sets attribute bit 7, which blinks, or
// brightens the background while blinking is off.
constexpr int Blink = 16;

// The attribute byte of `foreground` (0..15) on `background` (0..7).
constexpr int attribute(int foreground, int background) { return foreground + 16 * background; }

}  // namespace ba::colour
