#pragma once

// The author's contact address, shown in the report's header box and on the drawing's author line.
inline constexpr const char* authorEmail = "talsebek@example.com";
