#include "views/FigureText.h"

#include <charconv>

std::string fixedText(double value, int decimals)
{
    char room[400]; // the widest double in fixed notation, with its decimals
    const auto end = std::to_chars(room, room + sizeof room, value, std::chars_format::fixed, decimals).ptr;
    return {room, end};
}
