#include "format/shown.h"

#include "format/utf8.h"

namespace {

constexpr std::size_t shownCharacters = 60;

// Characters that end a line or drive a terminal: C0 and DEL, and NEL, LINE SEPARATOR and PARAGRAPH
// SEPARATOR, which some programs take as line ends.
bool IsControl(std::string_view character)
{
    if (character.size() == 1) {
        unsigned char c = static_cast<unsigned char>(character[0]);
        return c < 0x20 || c == 0x7F;
    }
    return character == "\xc2\x85" || character == "\xe2\x80\xa8" || character == "\xe2\x80\xa9"
        || (character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2
            && static_cast<unsigned char>(character[1]) < 0xA0);
}

void AppendEscaped(std::string& out, std::string_view bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned char c : bytes) {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
}

// Walks text character by character, calling each(character, escape) until it returns false.
template <typename Each> void Walk(std::string_view text, Each each)
{
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8SequenceLength(text, i);
        std::string_view character = text.substr(i, length == 0 ? 1 : length);
        if (!each(character, length == 0 || IsControl(character)))
            return;
        i += character.size();
    }
}

}

std::string EscapedText(std::string_view text)
{
    std::string out;
    Walk(text, [&](std::string_view character, bool escape) {
        if (escape)
            AppendEscaped(out, character);
        else
            out += character;
        return true;
    });
    return out;
}

std::string ShownValue(std::string_view text)
{
    std::string out;
    std::size_t characters = 0;
    std::size_t taken = 0;
    Walk(text, [&](std::string_view character, bool escape) {
        if (characters == shownCharacters)
            return false;
        if (escape)
            AppendEscaped(out, character);
        else
            out += character;
        ++characters;
        taken += character.size();
        return true;
    });
    if (taken < text.size())
        out += " ... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}
