#pragma once

#include <stdexcept>

// Text or bytes that do not have the expected form.
class FormatError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing or broken content file. The message starts with "file:line: ".
class ContentError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The app cannot start. The message is one line meant for the player.
class StartupError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};
