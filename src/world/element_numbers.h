#pragma once
// The elements of ZZT 3.2 and of Super ZZT by number, as the boards store
// them: the one list every reader of tiles names them by (the playfield's
// looks, the walk over a board).

#include <cstdint>

namespace ba {

namespace element {
constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t BoardEdge = 1;
constexpr std::uint8_t Messenger = 2;
constexpr std::uint8_t Monitor = 3;
constexpr std::uint8_t Player = 4;
constexpr std::uint8_t Ammo = 5;
constexpr std::uint8_t Torch = 6;
constexpr std::uint8_t Gem = 7;
constexpr std::uint8_t Key = 8;
constexpr std::uint8_t Door = 9;
constexpr std::uint8_t Scroll = 10;
constexpr std::uint8_t Passage = 11;
constexpr std::uint8_t Duplicator = 12;
constexpr std::uint8_t Bomb = 13;
constexpr std::uint8_t Energizer = 14;
constexpr std::uint8_t Star = 15;
constexpr std::uint8_t ClockwiseConveyor = 16;
constexpr std::uint8_t CounterConveyor = 17;
constexpr std::uint8_t Bullet = 18;
constexpr std::uint8_t Water = 19;
constexpr std::uint8_t Forest = 20;
constexpr std::uint8_t SolidWall = 21;
constexpr std::uint8_t NormalWall = 22;
constexpr std::uint8_t BreakableWall = 23;
constexpr std::uint8_t Boulder = 24;
constexpr std::uint8_t SliderNorthSouth = 25;
constexpr std::uint8_t SliderEastWest = 26;
constexpr std::uint8_t FakeWall = 27;
constexpr std::uint8_t InvisibleWall = 28;
constexpr std::uint8_t BlinkWall = 29;
constexpr std::uint8_t Transporter = 30;
constexpr std::uint8_t LineWall = 31;
constexpr std::uint8_t Ricochet = 32;
constexpr std::uint8_t HorizontalRay = 33;
constexpr std::uint8_t Bear = 34;
constexpr std::uint8_t Ruffian = 35;
constexpr std::uint8_t Object = 36;
constexpr std::uint8_t Slime = 37;
constexpr std::uint8_t Shark = 38;
constexpr std::uint8_t SpinningGun = 39;
constexpr std::uint8_t Pusher = 40;
constexpr std::uint8_t Lion = 41;
constexpr std::uint8_t Tiger = 42;
constexpr std::uint8_t VerticalRay = 43;
constexpr std::uint8_t Head = 44;
constexpr std::uint8_t Segment = 45;
constexpr std::uint8_t BlueText = 47;
constexpr std::uint8_t GreenText = 48;
constexpr std::uint8_t CyanText = 49;
constexpr std::uint8_t RedText = 50;
constexpr std::uint8_t PurpleText = 51;
constexpr std::uint8_t YellowText = 52;
constexpr std::uint8_t WhiteText = 53;
}  // namespace element

// Super ZZT's numbers where they differ from ZZT's.
namespace super_element {
constexpr std::uint8_t Lava = 19;
constexpr std::uint8_t Floor = 47;
constexpr std::uint8_t WaterNorth = 48;
constexpr std::uint8_t WaterSouth = 49;
constexpr std::uint8_t WaterWest = 50;
constexpr std::uint8_t WaterEast = 51;
constexpr std::uint8_t Roton = 59;
constexpr std::uint8_t DragonPup = 60;
constexpr std::uint8_t Pairer = 61;
constexpr std::uint8_t Spider = 62;
constexpr std::uint8_t Web = 63;
constexpr std::uint8_t Stone = 64;
constexpr std::uint8_t Bullet = 69;
constexpr std::uint8_t HorizontalRay = 70;
constexpr std::uint8_t VerticalRay = 71;
constexpr std::uint8_t Star = 72;
constexpr std::uint8_t BlueText = 73;
constexpr std::uint8_t WhiteText = 79;
}  // namespace super_element

constexpr int kElementCount = 54;  // 0..53; 46 is no element of the game
constexpr int kSuperElementCount = 80;  // 0..79, with gaps

}  // namespace ba
