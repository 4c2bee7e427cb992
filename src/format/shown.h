#pragma once

#include <string>
#include <string_view>

// Outside text as a message may show it: every control byte (C0, DEL, and the UTF-8 forms of NEL,
// U+2028 and U+2029) and every byte that is not part of valid UTF-8 written as \xNN, so that a value
// can neither cut a message short nor drive the terminal it is printed on.
std::string EscapedText(std::string_view text);

// EscapedText of at most the first 60 characters of a value, with " ... (N bytes in all)" after a
// value that was cut, so that a message stays one readable line whatever the file held.
std::string ShownValue(std::string_view text);
