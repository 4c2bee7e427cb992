#pragma once

#include <stdexcept>
#include <string>

// The one kind of failure that ends a run: its text is the whole message shown to the user after
// "humpzone: ", naming what failed and where (file, line, field, value).
class RunFailure : public std::runtime_error {
public:
    explicit RunFailure(const std::string& message) : std::runtime_error(message) {}
};
